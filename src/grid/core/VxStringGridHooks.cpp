/*
 * Connects the grid to the application's events: a method is called with a cell and often a value
 * by reference, sets or adjusts that value by the grid's own rule where there is one, and passes
 * it to the handler if one is assigned. Without a handler the grid's value stands. Some of these
 * answers feed other methods here, such as the password answer that keeps texts out of the filter
 * list. Events differ in argument order, some taking the column first and others the row, so check
 * the call before adding or changing one.
 */
#include "grid/core/VxStringGridPrivate.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/HiddenRows.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridText.h"
#include "grid/paint/CellLookRules.h"
#include "grid/paint/ControlLook.h"
#include <algorithm>

// Each hook applies the grid's own rule first, then lets the application decide through its event.

void TVxStringGrid::DoColorSelect(TColor AColor, const QString& AValue)
{
    // The editor passes no cell, so the event reports the grid's current one.
    if (OnColorSelect)
        OnColorSelect(this, Col(), Row(), AColor, AValue);
}

void TVxStringGrid::DropDownHeaderButtonRelay(QObject*, int ButtonIndex)
{
    // The sender is dropped; the application gets the grid itself and its current cell.
    if (OnDropDownHeaderButtonClick)
        OnDropDownHeaderButtonClick(this, Col(), Row(), ButtonIndex);
}

void TVxStringGrid::DropDownFooterButtonRelay(QObject*, int ButtonIndex)
{
    if (OnDropDownFooterButtonClick)
        OnDropDownFooterButtonClick(this, Col(), Row(), ButtonIndex);
}

void TVxStringGrid::DoImageSelect(int AIndex)
{
    if (OnImageSelect)
        OnImageSelect(this, Col(), Row(), AIndex);
}

void TVxStringGrid::DoCanEditCell(int ACol, int ARow, bool& CanEdit)
{
    // The event takes the row before the column, the reverse of this method's own parameters.
    if (OnCanEditCell)
        OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TVxStringGrid::DoSearchFooterAction(const QString& Value, int ACol, int ARow, TSearchAction SearchAction)
{
    if (OnSearchFooterAction)
        OnSearchFooterAction(this, Value, ACol, ARow, SearchAction);
}

void TVxStringGrid::DoButtonClick(int ACol, int ARow)
{
    if (OnButtonClick)
        OnButtonClick(this, ACol, ARow);
}

void TVxStringGrid::DoExpandClick(int ACol, int ARow, bool Expanded)
{
    if (OnExpandClick)
        OnExpandClick(this, ACol, ARow, Expanded);
    // The height is set after the event and with or without a handler, so a height the handler
    // gives this row is replaced.
    SetRowHeights(ARow, GetExpandHeight(ACol, ARow, Expanded));
}

void TVxStringGrid::DoComboCloseUp(int ARow, int ACol)
{
    if (OnComboCloseUp)
        OnComboCloseUp(this, ARow, ACol);
}

void TVxStringGrid::DoComboDropDown(int ARow, int ACol)
{
    if (OnComboDropDown)
        OnComboDropDown(this, ARow, ACol);
}

// The answer sets the mouse cursor at once; the grid's own Cursor stays.
void TVxStringGrid::DoGetCellCursor(int ACol, int ARow, int X, int Y)
{
    if (!OnGetCellCursor)
        return;
    // The id starts as the grid's own cursor, so a handler that leaves it alone brings that cursor
    // back after another cell changed it. The number is cast unchecked and has to be a Qt cursor
    // shape.
    int cursorId = int(Cursor());
    OnGetCellCursor(this, ACol, ARow, X, Y, cursorId);
    viewport()->setCursor(Qt::CursorShape(cursorId));
}

void TVxStringGrid::GetCellHint(int ACol, int ARow, QString& AHint, QString& AWideHint)
{
    if (OnGridHint)
        OnGridHint(this, ARow, ACol, AHint);
    if (OnGridWideHint)
        OnGridWideHint(this, ARow, ACol, AWideHint);
    // A wide hint wins over the plain one and travels in AHint in encoded form. Text the caller
    // already had in AWideHint counts too if no handler changes it.
    if (!AWideHint.isEmpty())
        AHint = EncodeWideCellText(AWideHint);
}

void TVxStringGrid::GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    // Only the fixed column next to the normal cells counts: with FixedCols at 2 that is column 1.
    // The row test below works the same way.
    const bool headerOfCurrentRow = ARow == Row() && FixedCols() > 0 && ACol == FixedCols() - 1;
    const bool headerOfCurrentCol = ACol == Col() && FixedRows() > 0 && ARow == FixedRows() - 1;
    // The order sets the priority: the active header look first, then the cell's own properties
    // over it, then the event over both. The brush and font are written directly, so neither may
    // be null.
    if (d->Shared.FActiveCellShow && (headerOfCurrentRow || headerOfCurrentCol)) {
        *AFont = *d->Shared.FActiveCellFont;
        ABrush->SetColor(d->Shared.FAppearance.ActiveCellColor);
    }
    if (const TCellProperties* p = d->ExistingProps(ACol, ARow)) {
        // A cell showing a graphic keeps its background to the graphic's painter.
        if (!GraphicOfProps(p) && p->BrushColor() != clNone)
            ABrush->SetColor(p->BrushColor());
        // The font is applied even where a graphic keeps the cell's brush colour from being used.
        ApplyCellPropsFont(*p, *AFont);
    }
    if (OnGetCellColor)
        OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TVxStringGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    // Printing applies neither the active header look nor the cell properties here; the caller's
    // brush and font reach the event as they came.
    if (OnGetCellPrintColor)
        OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TVxStringGrid::GetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders)
{
    const TGrouping& gr = *d->Order.FGrouping;
    // Replaces the whole border set with one side instead of adding to it. A row that passed both
    // tests below would keep only the top line. The pen may be null, and then only the sides are
    // set.
    const auto line = [&](TCellBorder Side, TColor Color, int Width) {
        Borders = TCellBorders{Side};
        if (APen) {
            APen->SetColor(Color);
            APen->SetWidth(Width);
        }
    };
    if (ACol > 0 && gr.HeaderUnderline() && IsNode(ARow))
        line(TCellBorder::cbBottom, gr.HeaderLineColor(), gr.HeaderLineWidth());
    if (ACol > 0 && gr.SummaryLine() && IsSummary(ARow))
        line(TCellBorder::cbTop, gr.SummaryLineColor(), gr.SummaryLineWidth());
    if (OnGetCellBorder)
        OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TVxStringGrid::GetCellPrintBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders)
{
    if (OnGetCellPrintBorder)
        OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}

void TVxStringGrid::DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    // The centring is only a starting value; the event can still change it.
    if (ACol == 0 && d->Shared.FMouseActions->HotmailRowSelect())
        HAlign = TAlignment::taCenter;
    if (OnGetAlignment)
        OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TVxStringGrid::GetColFormat(int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix)
{
    if (OnGetFormat)
        OnGetFormat(this, ACol, AStyle, aPrefix, aSuffix);
}

void TVxStringGrid::GetCellButtonEditor(int ACol, int ARow, TEditorType& AEditor)
{
    // The same event answers here, in GetCellEditor and in IsEditorNone, so a handler may be asked
    // several times about one cell and should answer alike.
    if (OnGetEditorType)
        OnGetEditorType(this, ACol, ARow, AEditor);
}

void TVxStringGrid::GetCellEditor(int ACol, int ARow, TEditorType& AEditor)
{
    if (OnGetEditorType)
        OnGetEditorType(this, ACol, ARow, AEditor);
}

bool TVxStringGrid::IsEditorNone(int ACol, int ARow)
{
    // Starts from edNormal and not from the default editor in the settings, so only a handler can
    // make this true.
    TEditorType editor = TEditorType::edNormal;
    if (OnGetEditorType)
        OnGetEditorType(this, ACol, ARow, editor);
    return editor == TEditorType::edNone;
}

// A grid kept at its fixed rows (columns) still reports them fixed; the event is asked only otherwise.
void TVxStringGrid::IsFixedCell(int ACol, int ARow, bool& IsFixed)
{
    // A true passed in stays true, and the event can add fixed cells but not release one.
    IsFixed = IsFixed ||
              (d->Shared.FFixedRowAlways && ARow <= d->Shared.FFixedRowsMin && RowCount() == d->Shared.FFixedRowsMin) ||
              (d->Shared.FFixedColAlways && ACol < d->Shared.FFixedColsMin && ColCount() == d->Shared.FFixedColsMin) ||
              ACol < FixedCols() || ARow < FixedRows();
    if (!IsFixed && OnIsFixedCell)
        OnIsFixedCell(this, ARow, ACol, IsFixed);
}

void TVxStringGrid::CanEditCell(int ACol, int ARow, bool& CanEdit)
{
    // The checks and the event work on the base cell, so all cells sharing a base get the same
    // answer.
    const TPoint b = BaseCell(ACol, ARow);
    if (CanEdit && d->ExistingProps(b.X, b.Y)) {
        CanEdit = !ReadOnly(b.X, b.Y);
        if (!Options().testFlag(TGridOption::goEditing) && !d->Shared.FMouseActions->RangeSelectAndEdit())
            CanEdit = false;
    }
    // The event has the last word and may allow what the checks above refused.
    if (b.X < AllColCount())
        DoCanEditCell(b.X, b.Y, CanEdit);
    else
        CanEdit = true;
}

void TVxStringGrid::IsPasswordCell(int ACol, int ARow, bool& IsPassword)
{
    if (OnIsPasswordCell)
        OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

bool TVxStringGrid::HidesCellText(int ACol, int ARow)
{
    // There is no rule of the grid's own: without a handler no text is hidden. Marking, unmarking
    // and the filter list all rely on this answer.
    bool password = false;
    IsPasswordCell(ACol, ARow, password);
    return password;
}

void TVxStringGrid::DoGetWordWrap(int ACol, int ARow, bool& WordWrap)
{
    if (OnGetWordWrap)
        OnGetWordWrap(this, ACol, ARow, WordWrap);
}

bool TVxStringGrid::HasComboBox(int ACol, int ARow)
{
    bool result = false;
    // A handler decides alone, starting from false; neither the look setting nor the editor type
    // is then asked.
    if (OnHasComboBox) {
        OnHasComboBox(this, ACol, ARow, result);
        return result;
    }
    if (d->Shared.FControlLook->DropDownAlwaysVisible()) {
        TEditorType editor = d->Settings.DefaultEditor;
        GetCellEditor(ACol, ARow, editor);
        result = editor == TEditorType::edComboEdit || editor == TEditorType::edComboList;
    }
    return result;
}

bool TVxStringGrid::HasSpinEdit(int ACol, int ARow)
{
    // Fixed cells are refused before the event, so a handler cannot give them a spin edit.
    // HasComboBox has no such test.
    if (ACol < FixedCols() || ARow < FixedRows())
        return false;
    bool result = false;
    if (OnHasSpinEdit) {
        OnHasSpinEdit(this, ACol, ARow, result);
        return result;
    }
    if (d->Shared.FControlLook->SpinButtonsAlwaysVisible()) {
        TEditorType editor = d->Settings.DefaultEditor;
        GetCellButtonEditor(ACol, ARow, editor);
        result = editor == TEditorType::edSpinEdit || editor == TEditorType::edFloatSpinEdit ||
                 editor == TEditorType::edTimeSpinEdit || editor == TEditorType::edDateSpinEdit;
    }
    return result;
}

void TVxStringGrid::GetCheckTrue(int ACol, int ARow, QString& Value)
{
    // Whatever the caller passed in Value is overwritten by the setting before the event sees it.
    Value = d->Settings.CheckTrue;
    if (OnGetCheckTrue)
        OnGetCheckTrue(this, ACol, ARow, Value);
}

void TVxStringGrid::GetCheckFalse(int ACol, int ARow, QString& Value)
{
    Value = d->Settings.CheckFalse;
    if (OnGetCheckFalse)
        OnGetCheckFalse(this, ACol, ARow, Value);
}

// The column's distinct values, each shown as itself; one holding a blank carries a quoted condition.
bool TVxStringGrid::BuildColumnFilterList(int ACol)
{
    // The list is shared state and is rebuilt on each call, so a result kept from an earlier
    // column is gone.
    d->Shared.FFilterList.clear();
    if (d->Settings.FilterDropDownAuto &&
        (ACol >= FixedCols() || d->Settings.FilterDropDownColumns == TFilterDropDownColumns::fdAll)) {
        QStringList values;
        const auto add = [&values](QString v) {
            // A cell with New York gives the entry New York="New York", while Paris stays Paris.
            if (v.contains(QLatin1Char(' ')))
                v = v + QStringLiteral("=\"") + v + QLatin1Char('"');
            values << v;
        };
        // A password offers no value.
        for (int r = FixedRows(); r < RowCount() - d->Shared.FFixedFooters; ++r)
            if (!HidesCellText(ACol, r))
                add(Cells(ACol, r).trimmed());
        // A filtered-out row's value stays choosable, so that another value can be picked without clearing first.
        if (!d->Settings.FilterIncremental)
            d->Cells.FHiddenRows->ForEach([&](int Real, int, bool) {
                if (!HidesCellText(ACol, Real))
                    add(AllGridCells(ACol, Real));
            });
        // Sorted without letter case, duplicates ignored as the sorted list does.
        std::stable_sort(values.begin(), values.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        // Comparing with the last entry is enough because sorting put equal values side by side.
        // The sort is stable, so of "Red" and a later "red" the first one read stays.
        for (const QString& v : values)
            if (d->Shared.FFilterList.isEmpty() || d->Shared.FFilterList.last().compare(v, Qt::CaseInsensitive) != 0)
                d->Shared.FFilterList << v;
        // Added after sorting so that it stays on top. It also makes the list non-empty when the
        // column offers no value.
        if (!d->Settings.FilterDropDownClear.isEmpty())
            d->Shared.FFilterList.prepend(d->Settings.FilterDropDownClear);
    }
    // The event is asked even when the automatic list is off, so a handler can fill the list by
    // itself. The result is taken afterwards.
    if (OnGetColumnFilter)
        OnGetColumnFilter(this, ACol, d->Shared.FFilterList);
    return !d->Shared.FFilterList.isEmpty();
}

void TVxStringGrid::DoFixedEdit(int ACol, int ARow, TGridFixedCellEditor& AEditor, QStringList& Values)
{
    if (OnFixedEdit)
        OnFixedEdit(this, ACol, ARow, AEditor, Values);
}

void TVxStringGrid::DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom)
{
    // These looks get the selection repainted as a whole, before the handler runs.
    if (Look() == TGridLook::glVista || Look() == TGridLook::glWin7 || Look() == TGridLook::glOffice2007)
        InvalidateGridRect(Selection());
    d->Shared.FSelectionChanged = true;
    if (OnSelectionChanged)
        OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

void TVxStringGrid::EditorCaretChanged(const QString&, TPoint, int) {}

void TVxStringGrid::DoFilterDone()
{
    if (OnFilterDone)
        OnFilterDone(this);
}

// Formula cells show as stored here.
void TVxStringGrid::CalcFormulaCell(int ACol, int ARow, QString& Value)
{
    Value = Cells(ACol, ARow);
}

void TVxStringGrid::LoadCellText(int ACol, int ARow, const QString& Value)
{
    // A copy, so the handler can change the text before it is stored.
    QString text = Value;
    if (OnLoadCell)
        OnLoadCell(this, ACol, ARow, text);
    SetGridCell(ACol, ARow, text);
}

void TVxStringGrid::ExportNotification(TGridExportState, int) {}

void TVxStringGrid::ImportNotification(TGridImportState, int) {}

bool TVxStringGrid::IsFixed(int ACol, int ARow)
{
    const TPoint b = BaseCell(ACol, ARow);
    // Footers and right columns are tested here because IsFixedCell knows only the top and left
    // ones. With 10 rows and 2 footers, rows 8 and 9 are fixed. The tests above zero keep an index
    // past the end from counting as fixed when there are none.
    if ((d->Shared.FFixedFooters > 0 && b.Y >= RowCount() - d->Shared.FFixedFooters) ||
        (d->Shared.FFixedRightCols > 0 && b.X >= ColCount() - d->Shared.FFixedRightCols))
        return true;
    bool fixed = false;
    IsFixedCell(b.X, b.Y, fixed);
    return fixed;
}

bool TVxStringGrid::CanShowFixedDropDown(int ACol)
{
    bool canShow = true;
    if (OnCanShowFixedDropDown)
        OnCanShowFixedDropDown(this, ACol, canShow);
    return canShow;
}

void TVxStringGrid::DoStartBlockFocus()
{
    if (OnStartBlockFocus)
        OnStartBlockFocus(this);
}

void TVxStringGrid::DoEndBlockFocus()
{
    if (OnEndBlockFocus)
        OnEndBlockFocus(this);
}

void TVxStringGrid::DisableEditing() { SetOptions(Options() & ~TGridOptions(TGridOption::goEditing)); }

TGridRect TVxStringGrid::GetUsedCells()
{
    // Starts inside out, so the first filled cell sets all four sides. Filled cells at column 2,
    // row 1 and column 3, row 2 give 2, 1, 3, 2.
    TGridRect used{ColCount(), RowCount(), -1, -1};
    // The cells shown: the store is indexed by real column, and keeps each row only as far as its last written one.
    for (int r = 0; r < std::min(RowCount(), StoreRowExtent()); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (const int real = RealColIndex(c); real < StoreColExtent(r) && !TStringGrid::Cells(real, r).isEmpty())
                used = {std::min(used.Left, c), std::min(used.Top, r), std::max(used.Right, c),
                        std::max(used.Bottom, r)};
    // An empty grid gives the same rectangle as one with only its first cell filled, so callers
    // cannot tell the two apart by it.
    return used.Right < 0 ? TGridRect{0, 0, 0, 0} : used;
}
