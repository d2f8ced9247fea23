/*
 * Builds the search strip below the grid's cells, wires it to the grid and runs the searches it
 * asks for. User actions travel from the strip's children through the panel's notify events, which
 * the grid's private part assigns, to the grid's search methods; these read the text and the
 * button states back from the panel and the rest from the footer settings. SearchFooterChanged
 * carries the settings the other way, making the panel when it is first to be shown and dressing
 * it again when a child had to be remade. The text-change search, the find buttons and the
 * highlight toggle share the panel's edit, and the first two also share Find.FSearchCell, from
 * which a find step goes on.
 */
#include "grid/interaction/SearchPanel.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/VxCheckBox.h"
#include "grid/foundation/VxGridButton.h"
#include "grid/core/FloatingFooter.h"
#include "grid/paint/ControlLook.h"
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

// Button in the class takes the kind as an int and casts it back, because this type is known to
// this source file alone.
enum class TGlyph { Down, Up, Close, CloseHot, CloseDown, Highlight };

// The footer's glyphs, drawn here rather than shipped as pictures; disabled ones are grey.
TBitmap Glyph(TGlyph Kind, bool Disabled)
{
    // The close cross fills the 14 by 14 place that LayoutChildren gives the exit button; the
    // others are drawn on 16 by 16.
    const int size = Kind == TGlyph::Close || Kind == TGlyph::CloseHot || Kind == TGlyph::CloseDown ? 14 : 16;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = Disabled ? QColor(160, 160, 160) : QColor(30, 90, 170);
    QPainterPath arrow;
    switch (Kind) {
    case TGlyph::Down:
        arrow.moveTo(3, 5), arrow.lineTo(13, 5), arrow.lineTo(8, 12), arrow.closeSubpath();
        p.fillPath(arrow, ink);
        break;
    case TGlyph::Up:
        arrow.moveTo(3, 11), arrow.lineTo(13, 11), arrow.lineTo(8, 4), arrow.closeSubpath();
        p.fillPath(arrow, ink);
        break;
    case TGlyph::Close:
    case TGlyph::CloseHot:
    case TGlyph::CloseDown: {
        // The plain cross stays transparent behind; the hot and pressed ones differ from it only
        // by this fill.
        if (Kind != TGlyph::Close)
            p.fillRect(image.rect(), Kind == TGlyph::CloseHot ? QColor(255, 220, 200) : QColor(230, 160, 130));
        p.setPen(QPen(QColor(90, 90, 90), 2));
        p.drawLine(3, 3, 11, 11);
        p.drawLine(11, 3, 3, 11);
        break;
    }
    case TGlyph::Highlight:
        p.fillRect(QRect(2, 9, 12, 5), Disabled ? ink : QColor(255, 230, 0));
        p.setPen(QPen(ink, 2));
        p.drawLine(5, 10, 11, 3);
        break;
    }
    // Painting has to end before the image is handed to the bitmap, as the painter still holds it
    // until then.
    p.end();
    TBitmap bitmap;
    bitmap.SetImage(image);
    return bitmap;
}

void SetGlyphs(TVxGridButton* Button, TGlyph Kind)
{
    Button->SetGlyph(Glyph(Kind, false));
    Button->SetGlyphDisabled(Glyph(Kind, true));
}

} // namespace

// ---- TRetEdit ----

TRetEdit::TRetEdit(QWidget* AOwner) : QLineEdit(AOwner) {}

void TRetEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Of all keys, just the two return keys get here, so OnKeyPress hears of no ordinary typing.
    // It runs before the return event.
    QChar ch(13);
    if (OnKeyPress)
        OnKeyPress(this, ch);
    // Both choices are members, so the reference binds to the handler itself and copies nothing.
    const TNotifyEvent& event = e->modifiers().testFlag(Qt::ControlModifier) ? OnCtrlReturn : OnReturn;
    if (event)
        event(this);
    e->accept();
}

// ---- TSearchPanel ----

TSearchPanel::TSearchPanel(TVxStringGrid* AOwner) : TCustomControl(AOwner), FGrid(AOwner)
{
    // While FBuilt is false the getters just make and set up their child, with no layout and no
    // OnChildMade. LayoutChildren calls all six getters, so running it for each new child here
    // would nest the making of the others.
    Edit();
    ForwardButton();
    BackwardButton();
    HiliteButton();
    ExitButton();
    MatchCase();
    FBuilt = true;
    LayoutChildren();
    hide();
    // The panel watches the grid and its viewport for size changes, see eventFilter. It keeps the
    // viewport pointer to tell whose event arrived.
    AOwner->installEventFilter(this);
    FViewport = AOwner->viewport();
    FViewport->installEventFilter(this);
}

// Shared body of the child getters. A QPointer turns null when its widget is deleted, so the next
// getter call comes past the first test and makes the child anew with the same setup. A getter can
// therefore lay out the strip and call back into the grid, even when it is called just to read a
// state.
template <class W, class Setup>
W* TSearchPanel::Child(QPointer<W>& Field, Setup&& setup)
{
    if (Field)
        return Field;
    // The field is filled before LayoutChildren and OnChildMade run, since both come back through
    // the getters and would otherwise make this child again without end.
    Field = new W(this);
    W* made = Field;
    setup(*made);
    if (FBuilt) {
        // Qt doesn't show a child that is added to an already visible parent, so a remade one
        // needs its own show. LayoutChildren follows because it gives a hidden button no height.
        made->show();
        LayoutChildren();
        if (OnChildMade)
            OnChildMade(this);
    }
    return made;
}

TRetEdit* TSearchPanel::Edit()
{
    return Child(FEdit, [this](TRetEdit& e) {
        e.setFixedWidth(110);
        QObject::connect(&e, &QLineEdit::textChanged, this, [this] { EditChanged(); });
        // The handler is looked up when the key is pressed, not now: the grid assigns the panel's
        // events after the constructor has made the edit.
        e.OnReturn = [this](QObject*) {
            if (OnForwardClick)
                OnForwardClick(this);
        };
        e.OnCtrlReturn = [this](QObject*) {
            if (OnBackwardClick)
                OnBackwardClick(this);
        };
    });
}

// A find or highlight button, enabled while there is something to find.
TVxGridButton* TSearchPanel::Button(QPointer<TVxGridButton>& Field, TNotifyEvent TSearchPanel::*Event, int Kind)
{
    // Event points to a member, so the click finds whichever handler the panel holds at that time.
    return Child(Field, [this, Event, Kind](TVxGridButton& b) {
        SetGlyphs(&b, TGlyph(Kind));
        if (TGlyph(Kind) == TGlyph::Highlight)
            b.SetStyle(TVxGridButtonStyle::tasCheck);
        // Reads FEdit directly, since Edit() would create a missing edit from within a button's
        // setup. Without an edit the button starts disabled, and EditChanged enables it with the
        // first text.
        b.SetEnabled(FEdit && !FEdit->text().isEmpty());
        b.OnClick = [this, Event](QObject*) {
            if (this->*Event)
                (this->*Event)(this);
        };
    });
}

TVxGridButton* TSearchPanel::ForwardButton()
{
    return Button(FForwardButton, &TSearchPanel::OnForwardClick, int(TGlyph::Down));
}

TVxGridButton* TSearchPanel::BackwardButton()
{
    return Button(FBackwardButton, &TSearchPanel::OnBackwardClick, int(TGlyph::Up));
}

TVxGridButton* TSearchPanel::ExitButton()
{
    // Closing doesn't depend on the search text, so this button skips Button() with its enabling
    // and has no disabled glyph.
    return Child(FExitButton, [this](TVxGridButton& b) {
        b.SetGlyph(Glyph(TGlyph::Close, false));
        b.SetGlyphHot(Glyph(TGlyph::CloseHot, false));
        b.SetGlyphDown(Glyph(TGlyph::CloseDown, false));
        b.SetShowCaption(false);
        b.OnClick = [this](QObject*) {
            if (OnExitClick)
                OnExitClick(this);
        };
    });
}

TVxGridButton* TSearchPanel::HiliteButton()
{
    return Button(FHiliteButton, &TSearchPanel::OnHighlightClick, int(TGlyph::Highlight));
}

TVxCheckBox* TSearchPanel::MatchCase()
{
    // No click handler is set: the box is read when a search or a highlight runs, so ticking it
    // doesn't start one from here.
    return Child(FMatchCase, [](TVxCheckBox& b) { b.SetTransparent(true); });
}

void TSearchPanel::SetColorTo(TColor Value)
{
    SetProperty(FColorTo, Value, [this] { Invalidate(); });
}

void TSearchPanel::SetCaptions(const QString& FindNext, const QString& FindPrev, const QString& MatchCase,
                               const QString& HighLight)
{
    ForwardButton()->SetCaption(FindNext);
    BackwardButton()->SetCaption(FindPrev);
    // The parameter MatchCase hides the getter of that name, hence the this.
    this->MatchCase()->SetCaption(MatchCase);
    HiliteButton()->SetCaption(HighLight);
}

void TSearchPanel::SetHints(const QString& FindNext, const QString& FindPrev, const QString& Close,
                            const QString& Highlight)
{
    ForwardButton()->SetHint(FindNext);
    BackwardButton()->SetHint(FindPrev);
    ExitButton()->SetHint(Close);
    HiliteButton()->SetHint(Highlight);
}

void TSearchPanel::Place(QWidget* Child, int Left, int Top, int Width, int Height)
{
    // Right to left, Left is the distance from the right edge. In a strip 500 wide the edit with
    // Left 25 and Width 110 goes to 500 - 110 - 25 = 365, and so ends 25 before the edge.
    const int left = layoutDirection() == Qt::RightToLeft ? width() - Width - Left : Left;
    Child->setGeometry(left, Top, Width, Height);
}

// Hidden buttons keep their places and only lose their height; the match-case box moves up to the
// highlight button's place when that is hidden.
void TSearchPanel::LayoutChildren()
{
    // Asks whether the child is shown within the panel, not on screen: isVisible would be false
    // for all of them while the panel itself is hidden, and would flatten the buttons.
    const auto height = [](QWidget* w, int shown) { return w->isVisibleTo(w->parentWidget()) ? shown : 0; };
    // The edit takes its height from its size hint, so it follows the font that
    // SearchFooterChanged sets.
    Place(Edit(), 25, 6, 110, Edit()->sizeHint().height());
    Place(ForwardButton(), 140, 5, 90, height(ForwardButton(), 23));
    Place(BackwardButton(), 235, 5, 90, height(BackwardButton(), 23));
    Place(ExitButton(), 5, 7, 14, height(ExitButton(), 14));
    Place(HiliteButton(), 330, 5, 90, height(HiliteButton(), 23));
    const bool hilite = HiliteButton()->isVisibleTo(this);
    // The buttons are 90 wide with gaps of 5: 140, 235, 330, and then 425 for this box. With the
    // highlight button hidden it starts at 330 instead. It is at least 120 wide, more when its
    // caption asks for it.
    Place(MatchCase(), hilite ? 425 : 330, 8, std::max(MatchCase()->sizeHint().width(), 120), height(MatchCase(), 18));
}

// The strip is the lowest of the rooms below the cells, as wide as they are: on the grid's lower edge, or above the
// horizontal scroll bar while one shows; the scroll bars stay free to click.
void TSearchPanel::FollowGrid()
{
    const int h = isVisibleTo(FGrid) ? PanelHeight : 0;
    // The bar lies in a container of the scroll area, so its position is mapped to the grid before
    // use. With the bar's top at 383, a visible strip of 32 runs from 351 to 383; without a bar
    // the grid's height takes the place of 383.
    const QScrollBar* bar = FGrid->horizontalScrollBar();
    const int bottom = bar->isVisibleTo(FGrid) ? bar->mapTo(FGrid, QPoint(0, 0)).y() : FGrid->height();
    const QRect cells = FGrid->viewport()->geometry();
    setGeometry(cells.left(), bottom - h, cells.width(), h);
}

bool TSearchPanel::eventFilter(QObject* watched, QEvent* e)
{
    // The viewport settles after the grid's own resize handling; both are followed.
    if (e->type() == QEvent::Resize && (watched == FGrid || watched == FViewport))
        FollowGrid();
    // The event is only observed; returning true would keep the grid and the viewport from
    // handling their own resize.
    return false;
}

void TSearchPanel::resizeEvent(QResizeEvent* e)
{
    TCustomControl::resizeEvent(e);
    // Positions counted from the left don't depend on the width; mirrored ones do and have to be
    // worked out again.
    if (layoutDirection() == Qt::RightToLeft)
        LayoutChildren();
}

void TSearchPanel::EditChanged()
{
    // The buttons are switched before the event goes out, so a handler finds them already matching
    // the text.
    const bool any = !Edit()->text().isEmpty();
    for (TVxGridButton* b : {ForwardButton(), BackwardButton(), HiliteButton()})
        b->SetEnabled(any);
    if (OnEditChange)
        OnEditChange(this);
}

void TSearchPanel::Paint()
{
    TCanvas& c = Canvas();
    const TRect r = ClientRect();
    if (FColorTo == clNone) {
        c.Brush().SetColor(Color());
        c.Pen().SetColor(Color());
        c.FillRect(r);
    } else {
        // 32 bands from the panel colour down to ColorTo.
        const QColor from = ToQColor(Color()), to = ToQColor(FColorTo);
        // Dividing by 31 makes the first band exactly the panel colour and the last exactly
        // ColorTo. The edges multiply before dividing, so each band starts where the one before
        // ended: at height 40, band 3 runs from 40 * 3 / 32 = 3 to 40 * 4 / 32 = 5, and no row is
        // left out.
        for (int i = 0; i < 32; ++i) {
            const double t = i / 31.0;
            const QColor band = QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                                                 float(from.greenF() + (to.greenF() - from.greenF()) * t),
                                                 float(from.blueF() + (to.blueF() - from.blueF()) * t));
            c.Brush().SetColor(FromQColor(band));
            c.FillRect(TRect{r.Left, r.Top + r.Height() * i / 32, r.Right, r.Top + r.Height() * (i + 1) / 32});
        }
    }
    // A line in the grid's own line colour parts the strip from what lies above it.
    c.Pen().SetColor(FGrid->GridLineColor());
    c.MoveTo(0, 0);
    c.LineTo(Width(), 0);
}

// ---- The grid's side ----

TSearchPanel* TVxStringGridPrivate::SearchPanel()
{
    // At design time no panel is made, so the result can be null there.
    if (Aux.FSearchPanel || q->IsDesigning())
        return Aux.FSearchPanel;
    auto* p = new TSearchPanel(q);
    p->hide();   // until the footer shows: made before the grid shows, it would show with it
    p->OnEditChange = [this](QObject*) { q->SearchEditChange(); };
    p->OnForwardClick = [this](QObject*) { q->SearchFindNext(); };
    p->OnBackwardClick = [this](QObject*) { q->SearchFindPrevious(); };
    p->OnHighlightClick = [this](QObject*) { q->SearchHighlightClick(); };
    p->OnExitClick = [this](QObject*) { q->SearchFooterClose(); };
    p->OnChildMade = [this](QObject*) { q->SearchFooterChanged(); };
    // Has to be stored before SearchFooterChanged runs: that method looks here, and with a visible
    // footer and no panel it would call back to make another one.
    Aux.FSearchPanel = p;
    q->SearchFooterChanged();
    // Fired after the settings are applied, so the program's changes come on top of them. A later
    // SearchFooterChanged writes captions, hints, colours, font and visibility from the settings
    // again.
    if (q->OnCreatedSearchFooter)
        q->OnCreatedSearchFooter(q);
    return p;
}

void TVxStringGrid::SearchFooterChanged()
{
    if (d->Shared.FLoading || IsDesigning())
        return;
    TSearchFooter& sf = *d->Shared.FSearchFooter;
    if (!d->Aux.FSearchPanel && sf.Visible()) {
        d->SearchPanel();   // which comes back here to dress it
        return;
    }
    TSearchPanel* p = d->Aux.FSearchPanel;
    // Compares the panel's old visibility with the wanted one, so it has to stand before the
    // setVisible call below. Marks are taken away when a shown strip with its highlight button
    // down is about to go, and on every pass with AlwaysHighLight.
    if ((p && p->HiliteButton()->Down() && p->isVisibleTo(this) && !sf.Visible()) || sf.AlwaysHighLight())
        UnHilightInGrid(false);
    if (p) {
        p->SetColor(sf.Color());
        p->SetColorTo(sf.ColorTo());
        p->SetFont(sf.Font());
        p->SetCaptions(sf.FindNextCaption(), sf.FindPrevCaption(), sf.MatchCaseCaption(), sf.HighLightCaption());
        p->SetHints(sf.HintFindNext(), sf.HintFindPrev(), sf.HintClose(), sf.HintHighlight());
        const TControlStyle style = d->Shared.FControlLook->ControlStyle();
        // AutoThemeAdapt overrules the control look: with it on, the buttons are flat and the XP
        // style is off, whatever the look says.
        const bool themed =
            !sf.AutoThemeAdapt() && (style == TControlStyle::csWinXP || style == TControlStyle::csTheme);
        for (TVxGridButton* b : {p->ForwardButton(), p->BackwardButton(), p->HiliteButton()}) {
            b->SetAutoXPStyle(themed);
            b->SetFlat(sf.AutoThemeAdapt() || style == TControlStyle::csFlat);
            b->SetAutoThemeAdapt(sf.AutoThemeAdapt());
        }
        p->HiliteButton()->setVisible(sf.ShowHighLight());
        p->ExitButton()->setVisible(sf.ShowClose());
        p->MatchCase()->setVisible(sf.ShowMatchCase());
        p->BackwardButton()->setVisible(sf.ShowFindPrev());
        p->ForwardButton()->setVisible(sf.ShowFindNext());
        // Comes after the setVisible calls, because heights and the place of the match-case box
        // depend on which children are shown.
        p->LayoutChildren();
        p->setVisible(sf.Visible());
    }
    // Also runs without a panel, and last, when the strip's visibility is settled.
    d->PlaceBelowCells();
}

// ---- Searching from the strip ----

TFindParams TVxStringGridPrivate::SearchFooterParams(bool ForEditChange)
{
    const TSearchFooter& sf = *Shared.FSearchFooter;
    TFindParams p{TFindParameters::fnAutoGoto};
    if (SearchPanel()->HiliteButton()->Down())
        p.Include(TFindParameters::fnIgnoreHTMLTags);
    if (SearchPanel()->MatchCase()->Checked())
        p.Include(TFindParameters::fnMatchCase);
    if (sf.SearchActiveColumnOnly())
        p.Include(TFindParameters::fnFindInCurrentCol);
    if (sf.SearchMatchStart())
        p.Include(TFindParameters::fnMatchStart);
    // Fixed cells and hidden rows are searched only when the text changes; the find buttons pass
    // false and leave both flags out.
    if (ForEditChange && sf.SearchFixedCells())
        p.Include(TFindParameters::fnIncludeFixed);
    if (ForEditChange && sf.SearchHiddenRows())
        p.Include(TFindParameters::fnIncludeHiddenRows);
    if (sf.SearchDirection() == TSearchDirection::sdLeftRight)
        p.Include(TFindParameters::fnDirectionLeftRight);
    // Besides setting the flag this changes the grid's find column. A column outside the grid,
    // such as 5 with a ColCount of 5 or the -1 that stands for no column, adds no restriction.
    if (sf.SearchColumn() >= 0 && sf.SearchColumn() < q->ColCount()) {
        q->SetFindCol(sf.SearchColumn());
        p.Include(TFindParameters::fnFindInPresetCol);
    }
    return p;
}

namespace {

// The edit repaints its colour only when its size changes.
void ColorEdit(QLineEdit* Edit, const QColor& Color)
{
    QPalette pal = Edit->palette();
    pal.setColor(QPalette::Base, Color);
    Edit->setPalette(pal);
    Edit->resize(Edit->width() + 1, Edit->height());
    Edit->resize(Edit->width() - 1, Edit->height());
}

} // namespace

void TVxStringGrid::SearchEditChange()
{
    const TSearchFooter& sf = *d->Shared.FSearchFooter;
    const QString text = d->SearchPanel()->Edit()->text();
    // The program can search by itself: clearing this flag in the event ends the method before
    // marks, colour or found cell are touched.
    bool defaultSearch = true;
    if (OnSearchEditChange)
        OnSearchEditChange(this, text, defaultSearch);
    if (!defaultSearch || !sf.AutoSearch())
        return;
    const TFindParams params = d->SearchFooterParams(true);
    const bool hilite = d->SearchPanel()->HiliteButton()->Down() || sf.AlwaysHighLight();
    const bool matchCase = d->SearchPanel()->MatchCase()->Checked();
    auto unhilite = [&] {
        if (sf.SearchColumn() != -1)
            UnHilightInCol(false, sf.SearchColumn());
        else
            UnHilightInGrid(false);
    };
    // Marks of the previous text go before the new search and before the returns below, so neither
    // an empty text nor a miss leaves old ones standing.
    if (hilite)
        unhilite();
    // Taken from the panel, not from the edit, whose own base colour may still be the red of an
    // earlier miss.
    const QColor window = d->SearchPanel()->palette().color(QPalette::Active, QPalette::Base);
    if (text.isEmpty()) {
        ColorEdit(d->SearchPanel()->Edit(), window);
        return;
    }
    // Each change of the text searches from the start again, not from the last match. A negative X
    // in the result means nothing was found; the action event below reports that case too.
    d->Find.FSearchCell = Find(TPoint{-1, -1}, text, params);
    DoSearchFooterAction(text, d->Find.FSearchCell.X, d->Find.FSearchCell.Y, TSearchAction::saFindFirst);
    if (d->Find.FSearchCell.X < 0) {
        ColorEdit(d->SearchPanel()->Edit(), ToQColor(clRed));
        return;
    }
    ColorEdit(d->SearchPanel()->Edit(), window);
    // The match is kept in real rows when hidden ones are searched; the view follows where it shows.
    if (const TPoint at = d->ShowFoundCell(d->Find.FSearchCell, params); at.X >= 0 && at.Y >= 0)
        ScrollInView(at.X, at.Y);
    // Reached only after a hit. As in unhilite, a SearchColumn of -1 means the whole grid.
    if (hilite) {
        if (sf.SearchColumn() != -1)
            HilightInCol(false, matchCase, sf.SearchColumn(), text);
        else
            HilightInGrid(false, matchCase, text);
    }
}

void TVxStringGridPrivate::SearchFooterStep(bool Backward)
{
    TSearchFooter& sf = *Shared.FSearchFooter;
    const QString text = SearchPanel()->Edit()->text();
    // Without AutoSearch no search ran while typing, so the first step with a new text starts at
    // the beginning. A second press finds the text equal to LastSearch and goes on from the found
    // cell. With AutoSearch, SearchEditChange has already set the starting cell.
    if (!sf.AutoSearch() && text != sf.LastSearch()) {
        Find.FSearchCell = TPoint{-1, -1};
        sf.SetLastSearch(text);
    }
    TFindParams params = SearchFooterParams(false);
    if (Backward)
        params.Include(TFindParameters::fnBackward);
    // Keeps the found row clear of the strip and a floating footer.
    auto keepClear = [&] {
        // A visible floating footer counts as one more covered row. With TopRow 10, 8 visible rows
        // and no such footer the limit is 10 + 8 - 2 = 16, so a current row of 17 moves TopRow to
        // 12; with the footer, row 16 does so already. A grid whose rows all fit is left alone.
        const int a = Order.FFloatingFooter->Visible() ? 1 : 0;
        if (q->TopRow() + q->VisibleRowCount() - 2 - a < q->Row() &&
            q->VisibleRowCount() + q->FixedRows() + a < q->RowCount())
            q->SetTopRow(q->TopRow() + 2);
    };
    // The result replaces the starting cell even on a miss, so the next step sets out from what
    // Find returned here.
    Find.FSearchCell = q->Find(Find.FSearchCell, text, params);
    if (Backward)
        keepClear();
    // Going backward the correction comes before this scroll, going forward after it, so
    // ScrollInView has the last word only on the way back.
    if (Find.FSearchCell.X >= 0)
        q->ScrollInView(Find.FSearchCell.X, Find.FSearchCell.Y);
    if (!Backward)
        keepClear();
    q->DoSearchFooterAction(text, Find.FSearchCell.X, Find.FSearchCell.Y,
                         Backward ? TSearchAction::saFindPrevious : TSearchAction::saFindNext);
    SearchPanel()->Invalidate();
}

void TVxStringGrid::SearchFindNext()
{
    d->SearchFooterStep(false);
}

void TVxStringGrid::SearchFindPrevious()
{
    d->SearchFooterStep(true);
}

void TVxStringGrid::SearchHighlightClick()
{
    const TSearchFooter& sf = *d->Shared.FSearchFooter;
    const QString text = d->SearchPanel()->Edit()->text();
    const bool matchCase = d->SearchPanel()->MatchCase()->Checked();
    // The toggle's state is taken as the one after the click: down puts the marks on, up removes
    // them. No search runs and the current match stays.
    if (d->SearchPanel()->HiliteButton()->Down()) {
        if (sf.SearchColumn() != -1)
            HilightInCol(false, matchCase, sf.SearchColumn(), text);
        else
            HilightInGrid(false, matchCase, text);
    } else if (sf.SearchColumn() != -1) {
        UnHilightInCol(false, sf.SearchColumn());
    } else {
        UnHilightInGrid(false);
    }
}

void TVxStringGrid::SearchFooterClose()
{
    // The handler runs while the footer setting is still unchanged, and it gets no flag to prevent
    // the closing.
    if (OnSearchFooterClose)
        OnSearchFooterClose(this);
    d->Shared.FSearchFooter->SetVisible(false);
}

