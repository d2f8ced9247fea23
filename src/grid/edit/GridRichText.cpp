// The grid's two rich-text controls and the conversions between a cell's text and a rich edit.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/edit/editors/VxRichEdit.h"
#include "grid/model/GridText.h"
#include "grid/model/RichText.h"
#include "platform/Types.h"
#include <QFrame>

// The control is made on the first call and the same one is returned afterwards. It starts hidden,
// with no frame and zero size, so creating it shows nothing over the grid.
TVxRichEdit* TVxStringGrid::GetRichEdit()
{
    if (!d->Edit.FRichEdit) {
        d->Edit.FRichEdit = new TVxRichEdit(this, false);
        d->Edit.FRichEdit->setGeometry(0, 0, 0, 0);
        d->Edit.FRichEdit->setFrameStyle(QFrame::NoFrame);
        d->Edit.FRichEdit->hide();
    }
    return d->Edit.FRichEdit;
}

// Also made on first use, but hidden and disabled, so it can't take focus or keys until a caller
// enables and shows it.
TVxRichEdit* TVxStringGrid::GetInplaceRichEdit()
{
    if (!d->Edit.FInplaceRichEdit) {
        TVxRichEdit* edit = new TVxRichEdit(this, true);
        edit->hide();
        edit->setEnabled(false);
        edit->OnSelectionChange = [this, edit](QObject* Sender) {
            // Selection changes made while the editor is locked are not passed on to the grid.
            if (!edit->Locked())
                RichEditSelChanged(Sender);
        };
        d->Edit.FInplaceRichEdit = edit;
    }
    return d->Edit.FInplaceRichEdit;
}

void TVxStringGrid::CellToRich(int ACol, int ARow, TRichEdit* RichEditor)
{
    RichEditor->LoadFromRtf(Cells(ACol, ARow));
}

QString TVxStringGrid::RichToString(TRichEdit* RichEditor)
{
    // While the grid is being destroyed the control is not touched and the result is empty;
    // RichToCell would then store that empty text.
    if (d->Shared.FDestroying)
        return QString();
    return RichEditor->SaveToRtf();
}

void TVxStringGrid::RichToCell(int ACol, int ARow, TRichEdit* RichEditor)
{
    SetCells(ACol, ARow, RichToString(RichEditor));
}

QString TVxStringGrid::RichCellPlainText(int ACol, int ARow)
{
    const QString text = Cells(ACol, ARow);
    // Text not classed as rich is returned unchanged, without going through the RTF reader.
    if (ClassifyCellText(text, false) != TCellTextKind::ctkRich)
        return text;
    return RichTextToPlainText(text);   // the widget-free reader: no control lays the text out
}
