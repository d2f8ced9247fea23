/*
 * Shapes a table window's grid and moves rows between it and lists of cell texts. Entry r - 1 of a
 * row list is grid row r, and its cell c - 1 is real column c, since row 0 holds the headers and
 * column 0 the row numbers. Whole rows are written and read over shown and hidden columns alike,
 * so a hidden column keeps its place in the lists.
 */
#include "tables/TableGrid.h"

#include "grid/core/VxColumnGrid.h"
#include "grid/foundation/GridOptionGroups.h"

#include <algorithm>

void Shape_Table_Grid(TVxColumnGrid& Grid, const std::vector<TTableColumn>& columns)
{
    Grid.SetOptions(Grid.Options() | TGridOption::goEditing | TGridOption::goColSizing | TGridOption::goRangeSelect |
                    TGridOption::goVertLine | TGridOption::goHorzLine);
    Grid.SetColCount(static_cast<int>(columns.size()));
    Grid.SetFixedCols(1);
    Grid.SetFixedRows(1);
    Grid.SetRowHeights(0, 22);
    // A value picked from a list is the cell's at once, as a click on a choice in the tables always was.
    Grid.MouseActions().SetDirectComboClose(true);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        TGridColumnItem* item = Grid.Columns().Items(c);
        const TTableColumn& column = columns[c];
        item->SetEditor(column.Editor);
        item->SetComboItems(column.Items);
        item->SetWidth(column.Width);
        // The tint given for column 0 is not used: the row numbers keep the grid's own colour.
        if (c > 0)
            item->SetColor(column.Tint);
    }
}

void Reset_Table_Rows(TVxStringGrid& Grid, int rows, const QString& first)
{
    Put_Table_Rows(Grid, rows, {}, first);
}

void Put_Table_Rows(TVxStringGrid& Grid, int capacity, const TTableRows& rows, const QString& first)
{
    const int n = Grid.ColCount() + Grid.NumHiddenColumns();
    const int loaded = static_cast<int>(rows.size());
    // With a capacity of 64 and 3 loaded rows, rows 4 to 64 get only their number and `first`;
    // with 70 loaded rows the loop runs on to 70.
    for (int r = 1; r <= std::max(capacity, loaded); ++r) {
        Grid.SetCells(0, r, QString::number(r));
        const QStringList* cells = r <= loaded ? &rows[static_cast<std::size_t>(r - 1)] : nullptr;
        // A loaded row with fewer cells than the grid has columns leaves the others empty, which
        // clears what stood there before.
        for (int c = 1; c < n; ++c)
            Grid.SetCells(c, r, cells && c <= cells->size() ? (*cells)[c - 1] : c == 1 ? first : QString());
    }
}

void Fill_Table_Rows(TVxStringGrid& Grid, const TTableRows& rows)
{
    // Cells that `rows` does not cover are left as they are; Put_Table_Rows is the one that clears
    // them.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            Grid.SetCells(c + 1, r + 1, rows[r][c]);
}

TTableRows Table_Rows(TVxStringGrid& Grid, int rows)
{
    const int n = Grid.ColCount() + Grid.NumHiddenColumns();
    TTableRows result;
    result.reserve(rows);
    for (int r = 1; r <= rows; ++r) {
        QStringList cells;
        cells.reserve(n - 1);
        for (int c = 1; c < n; ++c)
            cells.append(Grid.Cells(c, r));
        result.push_back(std::move(cells));
    }
    return result;
}

void Bind_Cell_Clicks(TVxStringGrid& Grid, TCellClick Click, TCellClick DblClick)
{
    // The second press of a double click comes with ssDouble.
    Grid.OnMouseDown = [&Grid, Click = std::move(Click), DblClick = std::move(DblClick)](
                           QObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        // A negative coordinate means the press hit no cell.
        const TGridCoord cell = Grid.MouseCoord(X, Y);
        if (Button != TMouseButton::mbLeft || cell.X < 0 || cell.Y < 0)
            return;
        if (Shift.testFlag(TShiftStateItem::ssDouble))
            DblClick(cell.Y, cell.X);
        else
            Click(cell.Y, cell.X);
    };
}

void Select_Row_On_Number(TVxStringGrid& Grid, int ARow, int ACol)
{
    if (ACol == 0 && ARow >= Grid.FixedRows())
        Grid.SelectRows(ARow, 1);
}
