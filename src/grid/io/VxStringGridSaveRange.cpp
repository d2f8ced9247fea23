// The rectangle every writer exports and the text it writes for a cell.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/CellGraphic.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/model/GridText.h"
#include "grid/model/RichText.h"
#include "grid/edit/editors/VxRichEdit.h"
#include "grid/foundation/VxCheckBox.h"
#include <algorithm>

// Works out an inclusive block of shown columns and rows, leaving out fixed columns, fixed rows
// and footers unless SaveFixedCells or the matching SaveFixedCols or SaveFixedRows asks for them.
// A writer loops over that block, turns its loop column into the grid's own column with FileCol,
// and hands that column and the shown row to SaveCellText. SavedEndCol and FileCol belong
// together: both follow SaveHiddenCells, one lengthening the loop by the hidden columns, the other
// then taking the index as it is.
int TVxStringGrid::SaveStartCol() const
{
    return SaveFixedCells() || SaveFixedCols() ? 0 : FixedCols();
}

int TVxStringGrid::SaveStartRow() const
{
    return SaveFixedCells() || SaveFixedRows() ? 0 : FixedRows();
}

int TVxStringGrid::SaveEndCol() const
{
    return SaveFixedCells() || SaveFixedCols() ? ColCount() - 1 : ColCount() - FixedRightCols() - 1;
}

int TVxStringGrid::SaveEndRow() const
{
    return SaveFixedCells() || SaveFixedRows() ? RowCount() - 1 : RowCount() - FixedFooters() - 1;
}

TGridExportState TVxStringGridPrivate::RowExportState(const TGridRect& R)
{
    // Without fixed rows a Top of 0 would pass the second test, and an export of the whole grid
    // would count as a part; Top > 0 rules that out.
    const bool part = (R.Top > 0 && R.Top >= q->FixedRows()) || R.Bottom < q->RowCount() - q->FixedFooters() - 1;
    return part ? TGridExportState::esExportSelRow : TGridExportState::esExportNewRow;
}

int TVxStringGridPrivate::SavedEndCol() const
{
    return q->SaveEndCol() + (q->SaveHiddenCells() ? q->NumHiddenColumns() : 0);
}

int TVxStringGridPrivate::FileEndRow() const
{
    return std::min(q->SaveEndRow(), RecordsEnd() - 1);
}

TRealCol TVxStringGridPrivate::FileCol(int Col) const
{
    return q->SaveHiddenCells() ? TRealCol(Col) : RealOf(TShownCol(Col));
}

TRect TVxStringGridPrivate::RealCellsRect(const TGridRect& Shown) const
{
    return TRect{RealOf(TShownCol(Shown.Left)).Value(), Shown.Top, RealOf(TShownCol(Shown.Right)).Value(),
                 Shown.Bottom};
}

int TVxStringGrid::SaveColCount() const { return SaveEndCol() - SaveStartCol() + 1; }
int TVxStringGrid::SaveRowCount() const { return SaveEndRow() - SaveStartRow() + 1; }

void TVxStringGrid::SaveCellText(int ACol, int ARow, QString& Value)
{
    Value = SaveVirtCells() ? GetFormattedCell(ACol, ARow) : CellsView(ACol, ARow);
    if (Value.isEmpty()) {
        // A check box without text is written as its state.
        bool checked = false;
        const TCellType type = GetCellType(ACol, ARow);
        // The state is looked up by the real row, while the calls around it take the shown ARow.
        if (type == TCellType::ctCheckBox && GetCheckBoxState(ACol, d->RealOf(TShownRow(ARow)).Value(), checked))
            Value = checked ? CheckTrue() : CheckFalse();
        else if (type == TCellType::ctTriStateCheckBox &&
                 GetCellGraphic(ACol, ARow)->CellCheckBoxState() == TCheckBoxState::cbChecked)
            Value = CheckTrue();
    }
    if (ClassifyCellText(Value, false) == TCellTextKind::ctkRich) {
        if (SaveWithRTF()) {
            Value = RichTextOnOneLine(Value);
        } else {
            Value = RichTextToPlainText(Value);
        }
    }
    else if (!SaveWithHTML() && Value.contains(QLatin1Char('<')))
        Value = MiniHtmlToPlainText(Value);
    // The handler comes last, so it sees the converted text, and what it leaves in Value goes to
    // the caller unchanged.
    if (OnSaveCell)
        OnSaveCell(this, ACol, ARow, Value);
}
