#include "grid/edit/editors/VxRichEdit.h"
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/edit/EditSession.h"
#include "platform/KeyCodes.h"
#include <QApplication>
#include <QKeyEvent>

namespace {
constexpr int kTwipsPerHalfPoint = 10;
}

TVxRichEdit::TVxRichEdit(TVxStringGrid* AGrid, bool Inplace) : TRichEdit(AGrid), FGrid(AGrid), FInplace(Inplace)
{
    OnRequestResize = [this](QSize Size) { RequestResize(Size); };
}

void TVxRichEdit::SetSelOffset(int Twips)
{
    ApplySelFormat([Twips](TRichFormat& f) { f.Offset = Twips / kTwipsPerHalfPoint; });
}

int TVxRichEdit::SelOffset() const { return SelAttributes().Offset * kTwipsPerHalfPoint; }

void TVxRichEdit::RequestResize(QSize Size)
{
    FReqWidth = Size.width();
    FReqHeight = Size.height();
    if (!FInplace || FLocked || !isVisible() || !FGrid->SizeWhileTyping().Height())
        return;
    const int h = Size.height();
    const int row = FGrid->Row();
    const TRect cell = FGrid->CellRect(FGrid->Col(), row);
    if (FGrid->RowHeights(row) < h + 5 && cell.Top + h + 5 <= FGrid->height()) {
        resize(width(), h + 9);
        FGrid->SetRowHeights(row, h + 10);
        if (FGrid->OnEndRowSize)
            FGrid->OnEndRowSize(FGrid, row);
    }
}

void TVxRichEdit::keyPressEvent(QKeyEvent* e)
{
    if (!FInplace || FGrid->EditCtrl() != this) {
        TRichEdit::keyPressEvent(e);
        return;
    }
    const std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    const TShiftState shift = ShiftStateFromQt(e->modifiers());
    const bool lines = FGrid->WordWrap() || FGrid->Multilinecells();
    e->accept();
    const bool plainTab = key == VK_TAB && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (key == VK_TAB && e->modifiers().testFlag(Qt::ControlModifier)) {
        // Tab and Shift+Tab leave the rich text as they leave the memo: Ctrl+Tab types the tab.
        insertPlainText(QStringLiteral("\t"));
    } else if (plainTab && !FGrid->Options().testFlag(TGridOption::goTabs)) {
        // The edit ends before the focus moves on, or the editor would stay open over its cell.
        FGrid->EditSession().LeaveByTab(e->key() == Qt::Key_Backtab || shift.testFlag(TShiftStateItem::ssShift));
    } else if (plainTab) {
        FGrid->HideInplaceEdit();
        FGrid->setFocus(Qt::OtherFocusReason);
        FGrid->EditSession().EndKey(key, shift);
        FGrid->ShowInplaceEdit();
    } else if ((key == VK_UP || key == VK_DOWN) && !lines) {
        FGrid->DoneInplaceEdit(key, shift);
    } else if (key == VK_ESCAPE) {
        FCancelled = true;
        FGrid->HideInplaceEdit();
        FGrid->setFocus(Qt::OtherFocusReason);
    } else if (key == VK_RETURN && !(lines && shift.testFlag(TShiftStateItem::ssShift))) {
        // Shift+Enter starts a new paragraph in a grid of several lines a cell.
        FGrid->DoneInplaceEdit(key, shift);
    } else if (const QChar turned = e->text().size() == 1 ? FGrid->EditSession().TypedChar(
                                        e->text().front(), e->modifiers().testFlag(Qt::KeypadModifier))
                                                          : QChar();
               !turned.isNull() && turned != e->text().front()) {
        // The keypad's decimal key types the locale's separator here too.
        insertPlainText(QString(turned));
    } else {
        TRichEdit::keyPressEvent(e);
    }
}

void TVxRichEdit::focusOutEvent(QFocusEvent* e)
{
    TRichEdit::focusOutEvent(e);
    if (!FInplace || FGrid->EditSession().InvokedFocusChange() || !isVisible())
        return;
    // Another control taking the focus ends the edit too, or the editor would stay open over its cell; a pop-up of
    // the editor's own (its context menu) does not.
    const QWidget* to = QApplication::focusWidget();
    if (to && !isAncestorOf(to) && e->reason() != Qt::PopupFocusReason)
        FGrid->HideInplaceEdit();
}
