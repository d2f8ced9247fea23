/*
 * Provides the filter button's settings, the lists that drop down from it and a window that avoids
 * taking focus. A shown list watches the whole application for mouse presses and ends in one of
 * two ways: Cancel or Choose. Both hide the list before calling the handler, so the handler finds
 * it already closed.
 */
#include "grid/interaction/FilterDropDown.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

// ---- TFilterDropDown ----

TFilterDropDown::TFilterDropDown() : FGlyph(std::make_unique<TBitmap>()), FGlyphActive(std::make_unique<TBitmap>()) {}

TFilterDropDown::~TFilterDropDown() = default;

void TFilterDropDown::Assign(const TFilterDropDown& Source)
{
    // Plain fields go first because each glyph setter raises OnChange. The handler thus runs
    // twice, and its first call still sees the old active glyph.
    FColor = Source.FColor;
    FColumnWidth = Source.FColumnWidth;
    FFont = Source.FFont;
    FHeight = Source.FHeight;
    FWidth = Source.FWidth;
    SetGlyph(*Source.FGlyph);
    SetGlyphActive(*Source.FGlyphActive);
}

void TFilterDropDown::SetGlyph(const TBitmap& Value)
{
    FGlyph->Assign(Value);
    if (OnChange)
        OnChange(this);
}

void TFilterDropDown::SetGlyphActive(const TBitmap& Value)
{
    FGlyphActive->Assign(Value);
    if (OnChange)
        OnChange(this);
}

// ---- The lists ----

TDropListBase::TDropListBase(QWidget* AOwner) : QListWidget(AOwner)
{
    resize(0, 0);
    hide();
}

void TDropListBase::showEvent(QShowEvent* e)
{
    QListWidget::showEvent(e);
    // Installed on the application, not a parent, so that presses on other widgets are seen too;
    // hideEvent removes it again.
    qApp->installEventFilter(this);
}

void TDropListBase::hideEvent(QHideEvent* e)
{
    qApp->removeEventFilter(this);
    // A direct hide() leaves isHidden() true, so Cancel and Choose do not trigger the check below.
    // The queued call waits until this hide event is over.
    QListWidget::hideEvent(e);
    // Hidden with its window, the list closes: it does not come back open with the window.
    if (!e->spontaneous() && !isHidden())
        QMetaObject::invokeMethod(this, [this] { Cancel(); }, Qt::QueuedConnection);
}

void TDropListBase::Cancel()
{
    hide();
    if (OnCancel)
        OnCancel(this);
}

// Escape closes the list alone, not the dialog around it.
void TDropListBase::keyPressEvent(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape) {
        QListWidget::keyPressEvent(e);
        return;
    }
    Cancel();
    e->accept();
}

bool TDropListBase::eventFilter(QObject*, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonPress || !isVisible())
        return false;
    // Presses arrive for other widgets as well, so the position is compared in global coordinates.
    // Returning false lets the press still reach its target.
    const QPoint global = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    if (!rect().contains(mapFromGlobal(global)))
        Cancel();
    return false;
}

void TDropList::Choose()
{
    // The row passed on is -1 when the list has no current item.
    hide();
    if (OnSelect)
        OnSelect(this, currentRow());
}

void TDropList::keyPressEvent(QKeyEvent* e)
{
    TDropListBase::keyPressEvent(e);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        Choose();
}

void TDropList::mouseReleaseEvent(QMouseEvent* e)
{
    QListWidget::mouseReleaseEvent(e);
    Choose();
}

TDropCheckList::TDropCheckList(QWidget* AOwner) : TDropListBase(AOwner)
{
    // Ticking leaves the list open, and -1 says no single row was chosen; CheckedItems gives the
    // full set. itemChanged also fires for other item edits, such as a new text.
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (OnSelect)
            OnSelect(this, -1);
    });
}

std::vector<int> TDropCheckList::CheckedItems() const
{
    std::vector<int> checked;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            checked.push_back(i);
    return checked;
}

// ---- TNoActiveForm ----

TNoActiveForm::TNoActiveForm(QWidget* AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false);   // takes no clicks either
}

// Where the window system activates it anyway, the activation goes straight back to the owner's window.
bool TNoActiveForm::event(QEvent* e)
{
    // Without a parent there is no window to hand the activation to.
    if (e->type() == QEvent::WindowActivate && parentWidget())
        parentWidget()->window()->activateWindow();
    return QWidget::event(e);
}
