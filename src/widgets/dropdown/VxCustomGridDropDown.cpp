/*
 * Runs an edit whose pop-up list is a grid and keeps text, item index and grid row in step. With
 * FUseItems the values come from the item list, otherwise from the grid's own cells.
 * CreateDropDownForm makes the grid, DoBeforeDropDown loads and binds it at each opening, and
 * DoShowDropDown sizes and focuses it. Row changes come back through GridSelectCell;
 * DoHideDropDown takes the picked row or restores the index saved at the opening. Typed characters
 * are gathered in FLookupEntry and searched by LookupChar.
 */
#include "widgets/dropdown/VxCustomGridDropDown.h"
#include "grid/core/SortSettings.h"
#include "grid/foundation/GridOptionGroups.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/PopupPanels.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <utility>

using namespace VxGridDropDown;

namespace {

// The keys the pop-up's grid keeps for itself unless Alt is held.
bool IsGridKey(std::uint16_t Key, TShiftState Shift)
{
    return (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP || Key == VK_DOWN) &&
           !Shift.testFlag(TShiftStateItem::ssAlt);
}

// Does nothing for an unassigned event, so reference parameters such as Allow or CanEdit keep the
// value the grid passed in.
template <typename Event, typename... Args>
void Fire(const Event& Own, Args&&... args)
{
    if (Own)
        Own(std::forward<Args>(args)...);
}

// Passes a grid event on to the drop-down's event of the same type when that is assigned.
template <typename Event>
void Relay(Event& GridEvent, const Event& Own)
{
    // Holds a reference to the drop-down's event, not a copy: a handler assigned later is heard
    // too, but the drop-down has to outlive the grid's calls. The arguments go on as named
    // variables, so a handler's changes reach the grid.
    GridEvent = [&Own](auto&&... args) { Fire(Own, args...); };
}

// Holds the pop-up open while a handler runs: a window the handler opens takes the activation without closing it.
class TBlockPopupActivate {
public:
    explicit TBlockPopupActivate(TDropDownForm* Form) : FForm(Form)
    {
        if (FForm)
            FForm->SetBlockActivate(true);
    }
    // The QPointer is null if the handler destroyed the form, and then there is nothing left to
    // release.
    ~TBlockPopupActivate()
    {
        if (FForm)
            FForm->SetBlockActivate(false);
    }
    // A copy would release the hold a second time, while the first object still needs it.
    TBlockPopupActivate(const TBlockPopupActivate&) = delete;
    TBlockPopupActivate& operator=(const TBlockPopupActivate&) = delete;

private:
    QPointer<TDropDownForm> FForm;   // a handler may close the drop-down
};

// Points a grid event at one of the drop-down's overridable relays.
template <typename Event, typename Self, typename... Args>
void RelayTo(Event& GridEvent, Self* Owner, void (Self::*Relay)(Args...))
{
    // Args come from the relay's own signature, so reference parameters stay references and their
    // results return to the grid. Calling through the member pointer still finds an override in a
    // derived class.
    GridEvent = [Owner, Relay](Args... args) { (Owner->*Relay)(std::forward<Args>(args)...); };
}
} // namespace

TCustomVxGridDropDown::TCustomVxGridDropDown(QWidget* AOwner)
    : TVxCustomDropDown(AOwner),
      FItems(std::make_unique<TDropDownItems>(this)),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FSearchFooter(std::make_unique<TSearchFooter>(false)),
      FBands(std::make_unique<TBands>()),
      FNavigation(std::make_unique<TNavigation>()),
      FMouseActions(std::make_unique<TMouseActions>())
{
    FHeaderFont.SetColor(0x723708);
    SetDropDownColor(0xFFFFFF);
    SetDropDownHeight(200);
    // Set here and not just on the grid, because DoBeforeDropDown copies these settings over the
    // grid's at each opening.
    FNavigation->SetHomeEndKey(THomeEndAction::heFirstLastRow);
}

TCustomVxGridDropDown::~TCustomVxGridDropDown() = default;

// Typing into the edit is allowed for dsDropDown and for no other style.
void TCustomVxGridDropDown::SetStyle(TDropDownStyle Value)
{
    FStyle = Value;
    SetEditorEnabled(Value == TDropDownStyle::dsDropDown);
}

void TCustomVxGridDropDown::SetGridImages(TCustomImageList* Value)
{
    // Kept in the field as well, since the grid may not exist yet; DoBeforeDropDown hands it over
    // again.
    FGridImages = Value;
    if (FVxColGrid)
        FVxColGrid->SetGridImages(Value);
}

QString TCustomVxGridDropDown::LookupText(int Index) const
{
    return ItemColumnText(*FItems, Index, FLookupColumn);
}

void TCustomVxGridDropDown::SetItemIndex(int Value)
{
    // Writes the text even when the index stays the same. Enter in EditKeyDown relies on this to
    // replace typed text by the item's own spelling. A negative index empties the text, one past
    // the end is ignored.
    if (FUseItems) {
        if (Value >= FItems->Count())
            return;
        FItemIndex = Value;
        SetText(Value >= 0 ? LookupText(Value) : QString());
        return;
    }
    // Without a grid there are no cells to take a text from, so just the number is kept.
    if (!FVxColGrid) {
        FItemIndex = Value;
        return;
    }
    // Unlike the item list above, an unchanged index returns without touching the text.
    if (Value == FItemIndex || Value >= FVxColGrid->RowCount())
        return;
    FItemIndex = Value;
    SetText(Value >= 0 ? FVxColGrid->Cells(FLookupColumn, Value + 1) : QString());
}

// Counts the rows below the fixed ones when the grid holds the data. Before the grid exists that
// is 0, which makes Select and the key stepping do nothing.
int TCustomVxGridDropDown::GetItemCount() const
{
    if (FUseItems)
        return FItems->Count();
    return FVxColGrid ? FVxColGrid->RowCount() - FVxColGrid->FixedRows() : 0;
}

// The grid knows which item a row shows, and after a sort that is no longer the row's position.
// Without a grid, or past its last row, the row number comes back unchanged.
int TCustomVxGridDropDown::RowToItem(int Row) const
{
    return FVxColGrid && Row < FVxColGrid->RowCount() ? FVxColGrid->RowItem(Row) : Row;
}

// When no row is found this falls back to FItemIndex, which may be -1. The callers therefore test
// the result against the grid's rows before they use it.
int TCustomVxGridDropDown::ItemToRow(int Index) const
{
    const int row = FVxColGrid && Index >= 0 ? FVxColGrid->ItemRow(Index) : -1;
    return row >= 0 ? row : FItemIndex;
}

// Row means two things: an item index with FUseItems, otherwise a grid row that counts the fixed
// rows. With one fixed row, a match in the first data row gives 1, and LookupChar takes the 1 off
// for the item index. An empty text matches nothing, and a miss leaves FullText empty and Row at
// -1.
bool TCustomVxGridDropDown::MatchLookupText(const QString& Text, QString& FullText, int& Row) const
{
    FullText.clear();
    Row = -1;
    if (Text.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (FUseItems) {
        Row = FirstItemStartingWith(*FItems, FLookupColumn, Text, cs);
        if (Row >= 0)
            FullText = LookupText(Row);
        return Row >= 0;
    }
    if (!FVxColGrid)
        return false;
    for (int r = FVxColGrid->FixedRows(); r < FVxColGrid->RowCount(); ++r) {
        const QString s = FVxColGrid->Cells(FLookupColumn, r);
        if (s.startsWith(Text, cs)) {
            Row = r;
            FullText = s;
            return true;
        }
    }
    return false;
}

// EditKeyDown uses a position in this list as an item index, so the list has to follow the items
// in number and order.
void TCustomVxGridDropDown::UpdateLookupItems()
{
    FillLookupItems(FLookupItems, *FItems, FLookupColumn);
}

// ---- colours ----

void TCustomVxGridDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    ListLineColors(Value, FLineColor, FFixedLineColor);
    TVxCustomDropDown::SetSelectionColorStyle(Value);
}

void TCustomVxGridDropDown::OwnStartValues()
{
    ListStartColours(*this);
}

void TCustomVxGridDropDown::SetComponentStyle(TZarnStyle AStyle)
{
    TVxCustomDropDown::SetComponentStyle(AStyle);
    ApplyListDropDownStyle(*this, AStyle, false);
}

// ---- the pop-up ----

void TCustomVxGridDropDown::CreateDropDownForm()
{
    TVxCustomDropDown::CreateDropDownForm();
    // Later calls keep the existing grid, and with it what the application has set on it through
    // GetGrid.
    if (FVxColGrid)
        return;
    // The form is the grid's parent and deletes it along with itself.
    FVxColGrid = new TVxColGrid(DropDownForm());
    FVxColGrid->SetVxDropDown(this);
    FVxColGrid->setGeometry(0, 0, FVxColGrid->width(), 180);
    FVxColGrid->SetColor(DropDownColor());
    FVxColGrid->Navigation().SetHomeEndKey(THomeEndAction::heFirstLastRow);
    SetControl(FVxColGrid);
}

// Runs at each opening, after the grid is loaded and before its first row is set, so that the row
// changes of the opening already find their handlers.
void TCustomVxGridDropDown::BindGridEvents()
{
    TVxColGrid& g = *FVxColGrid;
    Relay(g.OnCheckBoxClick, OnGridCheckBoxClick);
    g.OnSelect = [this](QObject*) { GridSelect(); };
    // The item selected before a sort is found again in its new row after it.
    g.OnCanSort = [this](QObject* Sender, int ACol, bool& DoSort) {
        FTempItemIndex = FItemIndex;
        DoGridCanSort(Sender, ACol, DoSort);
    };
    g.OnClickSort = [this](QObject* Sender, int ACol) {
        // Runs once the rows have been reordered. The remembered item is looked up in its new row,
        // and the grid is put on it before the application hears of the sort.
        const int row = ItemToRow(FTempItemIndex);
        if (row >= 0 && row < FVxColGrid->RowCount())
            FVxColGrid->SetRow(row);
        DoGridClickSort(Sender, ACol);
    };
    // Of the arguments just the row counts; the column and the permission flag are left alone.
    g.OnSelectCell = [this](QObject*, int, int ARow, bool&) { GridSelectCell(ARow); };
    using D = TCustomVxGridDropDown;
    RelayTo(g.OnGetAlignment, this, &D::DoGridGetAlignment);
    RelayTo(g.OnGetCellColor, this, &D::DoGridGetCellColor);
    RelayTo(g.OnGetFloatFormat, this, &D::DoGridGetFloatFormat);
    RelayTo(g.OnTopLeftChanged, this, &D::DoGridTopLeftChanged);
    RelayTo(g.OnAnchorClick, this, &D::DoGridAnchorClick);
    RelayTo(g.OnAnchorHint, this, &D::DoGridAnchorHint);
    RelayTo(g.OnButtonClick, this, &D::DoGridButtonClick);
    RelayTo(g.OnColumnSize, this, &D::DoGridColumnSize);
    RelayTo(g.OnColumnSizing, this, &D::DoGridColumnSizing);
    RelayTo(g.OnEndColumnSize, this, &D::DoGridEndColumnSize);
    RelayTo(g.OnRowSizing, this, &D::DoGridRowSizing);
    RelayTo(g.OnEndRowSize, this, &D::DoGridEndRowSize);
    RelayTo(g.OnRowMoved, this, &D::DoGridRowMoved);
    RelayTo(g.OnColumnMoved, this, &D::DoGridColumnMoved);
    RelayTo(g.OnCellBalloon, this, &D::DoGridCellBalloon);
    RelayTo(g.OnGetCellGradient, this, &D::DoGridGetCellGradient);
    RelayTo(g.OnGetEditorType, this, &D::DoGridGetEditorType);
    RelayTo(g.OnCanEditCell, this, &D::DoGridCanEditCell);
    RelayTo(g.OnEllipsClick, this, &D::DoGridEllipsClick);
    RelayTo(g.OnGetFormat, this, &D::DoGridGetFormat);
    RelayTo(g.OnGridHint, this, &D::DoGridHint);
    RelayTo(g.OnMouseMove, this, &D::DoGridMouseMove);
    RelayTo(g.OnMouseDown, this, &D::DoGridMouseDown);
    RelayTo(g.OnMouseUp, this, &D::DoGridMouseUp);
    RelayTo(g.OnRightClickCell, this, &D::DoGridRightClickCell);
    RelayTo(g.OnScrollHint, this, &D::DoGridScrollHint);
    RelayTo(g.OnSearchEditChange, this, &D::DoGridSearchEditChange);
    RelayTo(g.OnAnchorEnter, this, &D::DoGridAnchorEnter);
    RelayTo(g.OnAnchorExit, this, &D::DoGridAnchorExit);
    // Drawn by the application only when it asked before the opening: the grid paints faster without.
    if (OnGridCustomCellDraw)
        RelayTo(g.OnCustomCellDraw, this, &D::DoGridCustomCellDraw);
    // Asked again at each opening, so a handler assigned while the list is open is heard from the
    // next one. If it is taken away later the relay stays bound, and Fire then does nothing.
    if (OnGridCustomCellBkgDraw)
        RelayTo(g.OnCustomCellBkgDraw, this, &D::DoGridCustomCellBkgDraw);
    RelayTo(g.OnGetDisplText, this, &D::DoGridGetDisplText);
    RelayTo(g.OnGetEditorProp, this, &D::DoGridGetEditorProp);
    RelayTo(g.OnRowSize, this, &D::DoGridRowSize);
    RelayTo(g.OnRowMove, this, &D::DoGridRowMove);
    RelayTo(g.OnRowMoving, this, &D::DoGridRowMoving);
    RelayTo(g.OnColumnMove, this, &D::DoGridColumnMove);
    RelayTo(g.OnColumnMoving, this, &D::DoGridColumnMoving);
    RelayTo(g.OnAutoAddRow, this, &D::DoGridAutoAddRow);
    RelayTo(g.OnAutoInsertRow, this, &D::DoGridInsertRow);
    RelayTo(g.OnAutoInsertCol, this, &D::DoGridInsertCol);
    RelayTo(g.OnAutoDeleteRow, this, &D::DoGridDeleteRow);
    RelayTo(g.OnCanAddRow, this, &D::DoGridCanAddRow);
    RelayTo(g.OnCanInsertRow, this, &D::DoGridCanInsertRow);
    RelayTo(g.OnCanDeleteRow, this, &D::DoGridCanDeleteRow);
}

void TCustomVxGridDropDown::DoGridAnchorClick(QObject* Sender, int ARow, int ACol, const QString& Anchor, bool& AutoHandle)
{
    // Declared before the handler is called and destroyed after it returns, so the hold covers the
    // whole call. DoGridButtonClick and DoGridEllipsClick do the same.
    const TBlockPopupActivate block(DropDownForm());
    Fire(OnGridAnchorClick, Sender, ARow, ACol, Anchor, AutoHandle);
}

void TCustomVxGridDropDown::DoGridAnchorHint(QObject* Sender, int ARow, int ACol, QString& Anchor)
{
    Fire(OnGridAnchorHint, Sender, ARow, ACol, Anchor);
}

void TCustomVxGridDropDown::DoGridButtonClick(QObject* Sender, int ACol, int ARow)
{
    const TBlockPopupActivate block(DropDownForm());
    Fire(OnGridButtonClick, Sender, ACol, ARow);
}

void TCustomVxGridDropDown::DoGridColumnSize(QObject* Sender, int ACol, bool& Allow)
{
    Fire(OnGridColumnSize, Sender, ACol, Allow);
}

void TCustomVxGridDropDown::DoGridColumnSizing(QObject* Sender, int ACol, int ColumnSize)
{
    Fire(OnGridColumnSizing, Sender, ACol, ColumnSize);
}

void TCustomVxGridDropDown::DoGridEndColumnSize(QObject* Sender, int ACol)
{
    Fire(OnGridEndColumnSize, Sender, ACol);
}

void TCustomVxGridDropDown::DoGridRowSizing(QObject* Sender, int ARow, int RowSize)
{
    Fire(OnGridRowSizing, Sender, ARow, RowSize);
}

void TCustomVxGridDropDown::DoGridEndRowSize(QObject* Sender, int ARow)
{
    Fire(OnGridEndRowSize, Sender, ARow);
}

void TCustomVxGridDropDown::DoGridRowMoved(QObject* Sender, int FromIndex, int ToIndex)
{
    Fire(OnGridRowMoved, Sender, FromIndex, ToIndex);
}

void TCustomVxGridDropDown::DoGridColumnMoved(QObject* Sender, int FromIndex, int ToIndex)
{
    Fire(OnGridColumnMoved, Sender, FromIndex, ToIndex);
}

void TCustomVxGridDropDown::DoGridCellBalloon(QObject* Sender, int ACol, int ARow, QString& ATitle, QString& AText, int& AIcon)
{
    Fire(OnGridCellBalloon, Sender, ACol, ARow, ATitle, AText, AIcon);
}

void TCustomVxGridDropDown::DoGridGetCellGradient(QObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo, TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD)
{
    Fire(OnGridGetCellGradient, Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD);
}

void TCustomVxGridDropDown::DoGridGetEditorType(QObject* Sender, int ACol, int ARow, TEditorType& AEditor)
{
    Fire(OnGridGetEditorType, Sender, ACol, ARow, AEditor);
}

// The row comes before the column here but after it in DoGridGetEditorType just above. Both are
// int, so a swapped pair would compile without complaint; keep to the order of the signature when
// adding a relay.
void TCustomVxGridDropDown::DoGridCanEditCell(QObject* Sender, int ARow, int ACol, bool& CanEdit)
{
    Fire(OnGridCanEditCell, Sender, ARow, ACol, CanEdit);
}

void TCustomVxGridDropDown::DoGridEllipsClick(QObject* Sender, int ACol, int ARow, QString& S)
{
    const TBlockPopupActivate block(DropDownForm());
    Fire(OnGridEllipsClick, Sender, ACol, ARow, S);
}

void TCustomVxGridDropDown::DoGridGetFormat(QObject* Sender, int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix)
{
    Fire(OnGridGetFormat, Sender, ACol, AStyle, aPrefix, aSuffix);
}

void TCustomVxGridDropDown::DoGridHint(QObject* Sender, int ARow, int ACol, QString& hintstr)
{
    Fire(OnGridHint, Sender, ARow, ACol, hintstr);
}

void TCustomVxGridDropDown::DoGridMouseMove(QObject* Sender, TShiftState Shift, int X, int Y)
{
    Fire(OnGridMouseMove, Sender, Shift, X, Y);
}

void TCustomVxGridDropDown::DoGridMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Fire(OnGridMouseDown, Sender, Button, Shift, X, Y);
}

void TCustomVxGridDropDown::DoGridMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Fire(OnGridMouseUp, Sender, Button, Shift, X, Y);
}

void TCustomVxGridDropDown::DoGridRightClickCell(QObject* Sender, int ARow, int ACol)
{
    Fire(OnGridRightClickCell, Sender, ARow, ACol);
}

void TCustomVxGridDropDown::DoGridScrollHint(QObject* Sender, int ARow, QString& hintstr)
{
    Fire(OnGridScrollHint, Sender, ARow, hintstr);
}

void TCustomVxGridDropDown::DoGridSearchEditChange(QObject* Sender, const QString& Value, bool& DefaultSearch)
{
    Fire(OnGridSearchEditChange, Sender, Value, DefaultSearch);
}

// The column's own alignment goes in first and the application's handler runs last, so the handler
// has the final word. Grid columns beyond FColumns keep what the grid passed in.
void TCustomVxGridDropDown::DoGridGetAlignment(QObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                                               TVAlignment& VAlign)
{
    if (ACol < FColumns->Count())
        HAlign = (*FColumns)[ACol].Alignment();
    Fire(OnGridGetAlignment, Sender, ARow, ACol, HAlign, VAlign);
}
void TCustomVxGridDropDown::DoGridGetCellColor(QObject* Sender, int ARow, int ACol, TGridDrawState AState,
                                               TBrush* ABrush, TFont* AFont)
{
    // The column's colour is the default that a handler may still replace. The brush may be null,
    // and the handler then gets that null too.
    if (ACol < FColumns->Count() && ABrush)
        ABrush->SetColor((*FColumns)[ACol].Color());
    Fire(OnGridGetCellColor, Sender, ARow, ACol, AState, ABrush, AFont);
}
void TCustomVxGridDropDown::DoGridGetFloatFormat(QObject* Sender, int ACol, int ARow, bool& IsFloat,
                                                 QString& FloatFormat)
{
    // Emptied first, so without a handler the grid gets an empty format whatever it passed in.
    FloatFormat.clear();
    Fire(OnGridGetFloatFormat, Sender, ACol, ARow, IsFloat, FloatFormat);
}
// The handler gets the drop-down as sender, not the grid as in most of the other relays.
void TCustomVxGridDropDown::DoGridTopLeftChanged(QObject*)
{
    Fire(OnGridTopLeftChanged, this);
}
// The selected item has been remembered by the time this runs, whether or not the handler then
// allows the sort.
void TCustomVxGridDropDown::DoGridCanSort(QObject* Sender, int ACol, bool& DoSort)
{
    Fire(OnGridCanSort, Sender, ACol, DoSort);
}
void TCustomVxGridDropDown::DoGridClickSort(QObject* Sender, int ACol)
{
    Fire(OnGridClickSort, Sender, ACol);
}
// Not bound to the grid like the relays above: DoControlKeyDown calls it with the drop-down as
// sender. DoGridKeyUp and DoGridKeyPress are reached the same way.
void TCustomVxGridDropDown::DoGridKeyDown(QObject* Sender, std::uint16_t& Key, TShiftState Shift)
{
    Fire(OnGridKeyDown, Sender, Key, Shift);
}
void TCustomVxGridDropDown::DoGridKeyUp(QObject* Sender, std::uint16_t& Key, TShiftState Shift)
{
    Fire(OnGridKeyUp, Sender, Key, Shift);
}
void TCustomVxGridDropDown::DoGridKeyPress(QObject* Sender, QChar& Key)
{
    Fire(OnGridKeyPress, Sender, Key);
}

void TCustomVxGridDropDown::DoGridAnchorEnter(QObject* Sender, int ARow, int ACol, const QString& Anchor)
{
    Fire(OnGridAnchorEnter, Sender, ARow, ACol, Anchor);
}
void TCustomVxGridDropDown::DoGridAnchorExit(QObject* Sender, int ARow, int ACol, const QString& Anchor)
{
    Fire(OnGridAnchorExit, Sender, ARow, ACol, Anchor);
}
void TCustomVxGridDropDown::DoGridCustomCompare(QObject* Sender, const QString& Str1, const QString& Str2, int& Res)
{
    Fire(OnGridCustomCompare, Sender, Str1, Str2, Res);
}
void TCustomVxGridDropDown::DoGridRawCompare(QObject* Sender, int ACol, int Row1, int Row2, int& Res)
{
    Fire(OnGridRawCompare, Sender, ACol, Row1, Row2, Res);
}
void TCustomVxGridDropDown::DoGridCustomCellDraw(QObject* Sender, TCanvas* Canvas, int ACol, int ARow,
                                                 TGridDrawState AState, TRect ARect, bool Printing)
{
    Fire(OnGridCustomCellDraw, Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}
void TCustomVxGridDropDown::DoGridCustomCellBkgDraw(QObject* Sender, TCanvas* Canvas, int ACol, int ARow,
                                                    TGridDrawState AState, TRect ARect, bool Printing)
{
    Fire(OnGridCustomCellBkgDraw, Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}
void TCustomVxGridDropDown::DoGridGetDisplText(QObject* Sender, int ACol, int ARow, QString& Value)
{
    Fire(OnGridGetDiplText, Sender, ACol, ARow, Value);
}
void TCustomVxGridDropDown::DoGridGetEditorProp(QObject* Sender, int ACol, int ARow, QObject* AEditLink)
{
    Fire(OnGridGetEditorProp, Sender, ACol, ARow, AEditLink);
}
void TCustomVxGridDropDown::DoGridRowSize(QObject* Sender, int ARow, bool& Allow)
{
    Fire(OnGridRowSize, Sender, ARow, Allow);
}
void TCustomVxGridDropDown::DoGridRowMove(QObject* Sender, int ARow, bool& Allow)
{
    Fire(OnGridRowMove, Sender, ARow, Allow);
}
void TCustomVxGridDropDown::DoGridRowMoving(QObject* Sender, int ARow, bool& Allow)
{
    Fire(OnGridRowMoving, Sender, ARow, Allow);
}
void TCustomVxGridDropDown::DoGridColumnMove(QObject* Sender, int ACol, bool& Allow)
{
    Fire(OnGridColumnMove, Sender, ACol, Allow);
}
void TCustomVxGridDropDown::DoGridColumnMoving(QObject* Sender, int ACol, bool& Allow)
{
    Fire(OnGridColumnMoving, Sender, ACol, Allow);
}
void TCustomVxGridDropDown::DoGridSpinClick(QObject* Sender, int ACol, int ARow, int AValue, bool UpDown)
{
    Fire(OnGridSpinClick, Sender, ACol, ARow, AValue, UpDown);
}
void TCustomVxGridDropDown::DoGridAutoAddRow(QObject* Sender, int ARow)
{
    Fire(OnGridAutoAddRow, Sender, ARow);
}
void TCustomVxGridDropDown::DoGridInsertRow(QObject* Sender, int ARow)
{
    Fire(OnGridInsertRow, Sender, ARow);
}
void TCustomVxGridDropDown::DoGridInsertCol(QObject* Sender, int ACol)
{
    Fire(OnGridInsertCol, Sender, ACol);
}
void TCustomVxGridDropDown::DoGridDeleteRow(QObject* Sender, int ARow)
{
    Fire(OnGridDeleteRow, Sender, ARow);
}
void TCustomVxGridDropDown::DoGridCanAddRow(QObject* Sender, bool& CanAdd)
{
    Fire(OnGridCanAddRow, Sender, CanAdd);
}
void TCustomVxGridDropDown::DoGridCanInsertRow(QObject* Sender, int ARow, bool& CanInsert)
{
    Fire(OnGridCanInsertRow, Sender, ARow, CanInsert);
}
void TCustomVxGridDropDown::DoGridCanDeleteRow(QObject* Sender, int ARow, bool& CanDelete)
{
    Fire(OnGridCanDeleteRow, Sender, ARow, CanDelete);
}

// Prepares the grid anew for each opening. The load comes first and the drop-down's own settings
// go on top of it; the events are bound before rows are filled and a row is chosen.
void TCustomVxGridDropDown::DoBeforeDropDown()
{
    DropDownForm()->SetCancelOnDeActivate(false);
    TVxColGrid& g = *FVxColGrid;
    g.LoadFromDropDown(this);
    g.SetColor(DropDownColor());
    g.SortSettings().SetShow(FSorting != TGridSorting::gsNone);
    g.SortSettings().SetIndexShow(FSorting == TGridSorting::gsMultiColumn);
    BindGridEvents();
    g.SearchFooter().Assign(FSearchFooter.get());
    g.MouseActions().Assign(FMouseActions.get());
    g.Navigation().Assign(FNavigation.get());
    g.Bands().Assign(FBands.get());
    // Keeps the grid's other options, adds thumb tracking and lets the two fields decide on row
    // selection and editing.
    TGridOptions o = g.Options() | TGridOption::goThumbTracking;
    o.setFlag(TGridOption::goRowSelect, FRowSelect);
    o.setFlag(TGridOption::goEditing, FGridEditable);
    g.SetOptions(o);
    g.SetGridImages(FGridImages);
    g.SetComponentStyle(GetComponentStyle());
    if (FUseItems) {
        // The base's part runs before the filling here and at the very end in the other mode, so
        // once per opening either way.
        TVxCustomDropDown::DoBeforeDropDown();
        // One header row on top of the items: 5 items make 6 rows, with the data in rows 1 to 5.
        // With no items the header alone is left, and no row is chosen below.
        g.SetRowCount(FItems->Count() + 1);
        g.SetFixedRows(1);
        g.FillFromItems();
        const int r = ItemToRow(FItemIndex);
        const bool inRows = r >= g.FixedRows() && r < g.RowCount();
        // Index and text can differ after typing. The row counts as selected while the text is
        // still the item's own; otherwise it is merely shown, with the select event unhooked.
        if (inRows && LookupText(FItemIndex) == Text()) {
            g.SetRow(r);
        } else if (g.RowCount() > g.FixedRows()) {
            // A value in no row opens on the row it begins, else the first, not where the last opening was left;
            // showing it picks nothing and leaves the value.
            const auto select = std::exchange(g.OnSelectCell, nullptr);
            g.SetRow(inRows ? r : g.FixedRows());
            g.OnSelectCell = select;
        }
    } else {
        QString full;
        int row = -1;
        // Without the item list a match is already a grid row and needs no conversion. If no cell
        // starts with the text, the first data row is used.
        g.SetRow(MatchLookupText(Text(), full, row) ? row : g.FixedRows());
    }
    // Puts the rows back into the order of the sort column if one is chosen and sorting is on.
    if (g.SortSettings().Column() >= 0 && g.SortSettings().Show())
        g.QSort();
    // This is the index a cancelled close returns to.
    FOldItemIndex = FItemIndex;
    if (!FUseItems)
        TVxCustomDropDown::DoBeforeDropDown();
}

void TCustomVxGridDropDown::UpdateDropDownSize()
{
    TVxCustomDropDown::UpdateDropDownSize();
    // Fits the pop-up to the columns: the grid gets their total width, the form that plus a border
    // on both sides, so 200 with a border of 1 gives 202. The height stays as the base set it.
    if (FDropDownAutoWidth && DropDownForm()) {
        FVxColGrid->resize(FVxColGrid->TotalWidth(), FVxColGrid->height());
        DropDownForm()->resize(FVxColGrid->width() + 2 * DropDownBorderWidth(), DropDownForm()->height());
    }
}

void TCustomVxGridDropDown::AdjustDropDownHeight(int& Height)
{
    Height = SnappedDropDownHeight(Height, PopupChromeHeight(DropDownForm()), FHeaderHeight, FDropDownRowHeight, 6);
}

void TCustomVxGridDropDown::DoShowDropDown()
{
    TVxCustomDropDown::DoShowDropDown();
    TVxColGrid& g = *FVxColGrid;
    // Grid data may have more columns than were described. The missing ones are added so that
    // sizing, alignment and colour find an entry for each grid column.
    if (!FUseItems)
        while (FColumns->Count() < g.ColCount())
            FColumns->Add();
    // If the base did not open the list there is nothing to size, scroll or focus.
    if (!DroppedDown())
        return;
    SizeColumnsToDropDown();
    const int visible = g.VisibleRowCount();
    // Scrolls when the rows do not all fit and the current one is out of view: with 51 rows, 8 of
    // them visible from row 1, row 30 becomes the top row.
    if (visible + g.FixedRows() < g.RowCount() && (g.TopRow() + visible < g.Row() || g.Row() < g.TopRow()))
        g.SetTopRow(g.Row());
    // The row it opens on is the pick while the field shows it: a value in no row (an empty cell too) is no row's.
    FSelRow = g.Row();
    // The grid needs a focus policy that accepts the keyboard before it is given the focus.
    g.setFocusPolicy(Qt::StrongFocus);
    g.setFocus(Qt::PopupFocusReason);
}

void TCustomVxGridDropDown::DoFormSizing()
{
    SizeColumnsToDropDown();
}

// Starts from the widths set on the columns, not from those the grid has now, so resizing the
// pop-up repeatedly does not scale widths that were already scaled.
void TCustomVxGridDropDown::SizeColumnsToDropDown()
{
    if (!FColumnSizeWithDropDown || !FVxColGrid || FColumns->Count() == 0)
        return;
    TVxColGrid& g = *FVxColGrid;
    // The columns are made to share the form's width, so a horizontal bar is not wanted.
    g.SetScrollBars(TScrollStyle::ssVertical);
    std::vector<int> widths;
    for (int i = 0; i < g.ColCount(); ++i)
        widths.push_back(i < FColumns->Count() ? (*FColumns)[i].Width() : g.ColWidths(i));
    ShareListColumns(g, widths, DropDownForm()->width());
}

void TCustomVxGridDropDown::GridSelectCell(int ARow)
{
    // Wheel moves neither change the value nor count as a pick: FSelRow stays at the row chosen
    // before.
    if (FVxColGrid->MouseWheelSelection())
        return;
    FSelRow = ARow;
    if (FUseItems) {
        SetItemIndex(RowToItem(ARow));
    } else {
        // The text is written first and on its own, because SetItemIndex leaves it alone when the
        // index has not changed, for instance after the user typed over it. The index counts from
        // the first row below the fixed ones: with one fixed row, row 3 is index 2.
        SetText(FVxColGrid->Cells(FLookupColumn, ARow));
        SetItemIndex(ARow - FVxColGrid->FixedRows());
    }
}

// What every end of the open list but a cancel takes, whatever ends it: the item (grid mode: the data row) of the
// row the user picked while the field still shows it; -1 when the field shows anything else, which then stands.
int TCustomVxGridDropDown::PickedItem() const
{
    TVxColGrid* g = FVxColGrid;
    // The range tests come before the cell is read, since a filter may have removed rows after
    // FSelRow was noted.
    if (!g || FLookupColumn < 0 || FSelRow < g->FixedRows() || FSelRow >= g->RowCount() ||
        g->Cells(FLookupColumn, FSelRow) != Text())
        return -1;
    return FUseItems ? RowToItem(FSelRow) : FSelRow - g->FixedRows();
}

// The value is settled first, then the list closes, then the handler runs and finds the final
// state. An editable grid stays open, so that its cells can be worked on.
void TCustomVxGridDropDown::GridSelect()
{
    if (const int item = PickedItem(); item >= 0)
        SetItemIndex(item);
    if (!FGridEditable)
        DoHideDropDown(false);
    if (OnSelect)
        OnSelect(this);
}

void TCustomVxGridDropDown::DoHideDropDown(bool Cancelled)
{
    // Has to come before the base's call, which hides the form and would make the visibility test
    // fail. A call while the list is already closed neither takes nor restores a value.
    if (DropDownForm() && DropDownForm()->isVisible()) {
        if (Cancelled) {
            SetItemIndex(FOldItemIndex);
        } else {
            // With no picked row the text that was typed stands. Whatever holds now becomes the
            // value to return to.
            if (const int item = PickedItem(); item >= 0)
                SetItemIndex(item);
            FOldItemIndex = FItemIndex;
        }
    }
    TVxCustomDropDown::DoHideDropDown(Cancelled);
    // The base's cancel puts back the text of the opening, which the item restored above already shows.
}

// ---- keys ----

void TCustomVxGridDropDown::Select(int Index)
{
    // Limits the index to the list, so the wheel stops at both ends: with 5 items, 5 becomes 4 and
    // -1 becomes 0.
    const int count = GetItemCount();
    if (count > 0)
        SetItemIndex(std::clamp(Index, 0, count - 1));
}

bool TCustomVxGridDropDown::EditKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    TVxColGrid* g = FVxColGrid;
    // Enter while a cell is being edited ends the cell edit and takes the lookup text of that row.
    // The editor is closed first, so that the cell holds the new text when it is read. Setting Key
    // to 0 keeps Enter from doing anything more.
    if (g && g->Options().testFlag(TGridOption::goEditing) && g->EditMode() && Key == VK_RETURN &&
        !Shift.testFlag(TShiftStateItem::ssShift)) {
        g->HideInplaceEdit();
        SetText(g->Cells(FLookupColumn, g->Row()));
        SetItemIndex(g->Row() - g->FixedRows());
        Key = 0;
        return false;
    }
    const bool items = FLookupColumn >= 0 && FItems->Count() > 0;
    if (items && Key != VK_RETURN)
        FCompletion.KeyDown(Key);
    // Enter turns a typed text that matches an item, whatever its letter case, into that item.
    // This happens before the base sees the key.
    if (items && Key == VK_RETURN) {
        const int found = IndexIgnoringCase(FLookupItems, Text());
        if (found >= 0)
            SetItemIndex(found);
    }
    // The empty shift state is on purpose: these keys end the running search even with Alt held.
    if (items && (Key == VK_ESCAPE || IsGridKey(Key, TShiftState()) || Key == VK_LEFT || Key == VK_RIGHT))
        FLookupEntry.clear();
    // The closed edit steps through the items whether or not the edit itself uses the key.
    const bool unused = TVxCustomDropDown::EditKeyDown(Key, Shift);
    // Comes after the base has dealt with Escape, so the index is taken from the text it left.
    // This search is exact and case-sensitive, and gives -1 when no item has the text.
    if (items && Key == VK_ESCAPE)
        SetItemIndex(int(FLookupItems.indexOf(Text())));
    // From here on just the closed edit is served. An open list, a disabled control, Alt or an
    // empty list leaves the key to the base's answer.
    if (DroppedDown() || !isEnabled() || Shift.testFlag(TShiftStateItem::ssAlt) || GetItemCount() == 0)
        return unused;
    const bool list = FStyle == TDropDownStyle::dsDropDownList && !Shift.testFlag(TShiftStateItem::ssShift);
    const std::optional<int> to = SteppedItem(Key, FItemIndex, GetItemCount(), list);
    // No value means that the key is not one that steps.
    if (!to)
        return unused;
    SetItemIndex(*to);
    // The value has moved on by key, so the next typed character begins a new search; the key
    // itself is used up.
    FLookupEntry.clear();
    Key = 0;
    return false;
}

// A character typed in the closed edit is completed from the lookup list, searches too, and may open the pop-up.
void TCustomVxGridDropDown::keyPressEvent(QKeyEvent* e)
{
    {
        // Lives just for this block, so that Change() runs under it while the base inserts the
        // character, but the text that LookupChar sets below falls outside it.
        const auto typing = FCompletion.Typing();
        TVxCustomDropDown::keyPressEvent(e);
    }
    // Ctrl together with Alt is not a shortcut here, since AltGr arrives that way on Windows and
    // types real characters.
    const bool shortcut = (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    // Backspace, Enter and the like are not printable and end here, as does typing while the list
    // is open.
    if (e->text().isEmpty() || DroppedDown() || !e->text().at(0).isPrint() || shortcut)
        return;
    LookupChar(e->text().at(0));
    if (FAutoShowDropDown)
        ShowDropDown();
}

void TCustomVxGridDropDown::Change()
{
    // The base's Change() is not called directly but handed over as a callback, so the completion
    // decides when it runs.
    FCompletion.Change(*this, FLookupItems, [this] { TVxCustomDropDown::Change(); },
                       [this](bool Modified) { SetModifiedState(Modified); }, FItemIndex);
}

// The completed item shows in its own letter case once the key is up.
void TCustomVxGridDropDown::keyReleaseEvent(QKeyEvent* e)
{
    TVxCustomDropDown::keyReleaseEvent(e);
    FCompletion.KeyUp(*this, [this](int Item) { SetItemIndex(Item); });
}

// Filter and search text go together: rows hidden by an earlier narrowing search would not fit an
// empty search text.
void TCustomVxGridDropDown::DoEnter()
{
    TVxCustomDropDown::DoEnter();
    if (FVxColGrid)
        FVxColGrid->RemoveAllFilters();
    FLookupEntry.clear();
}

void TCustomVxGridDropDown::DoWheelNext()
{
    TVxCustomDropDown::DoWheelNext();
    // Over the open pop-up the wheel is the grid's: it moves the row without selecting.
    if (!DroppedDown())
        Select(FItemIndex < 0 ? 0 : FItemIndex + 1);
}

void TCustomVxGridDropDown::DoWheelPrevious()
{
    TVxCustomDropDown::DoWheelPrevious();
    // With nothing selected both wheel directions start at the first item; at item 0, Select turns
    // -1 back into 0.
    if (!DroppedDown())
        Select(FItemIndex < 0 ? 0 : FItemIndex - 1);
}

// Movement keys are kept from the base so that they are left to the grid. The application's event
// comes last and for all keys, and can still change Key.
void TCustomVxGridDropDown::DoControlKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (!IsGridKey(Key, Shift))
        TVxCustomDropDown::DoControlKeyDown(Key, Shift);
    DoGridKeyDown(this, Key, Shift);
}

void TCustomVxGridDropDown::DoControlKeyUp(std::uint16_t& Key, TShiftState Shift)
{
    // Moving in the grid ends the running search, so the next character starts a new one.
    if (IsGridKey(Key, Shift))
        FLookupEntry.clear();
    else
        TVxCustomDropDown::DoControlKeyUp(Key, Shift);
    DoGridKeyUp(this, Key, Shift);
}

void TCustomVxGridDropDown::DoControlKeyPress(QChar& Key)
{
    TVxColGrid& g = *FVxColGrid;
    const bool alt = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    const bool editing = g.Options().testFlag(TGridOption::goEditing);
    // Enter and Escape without Alt are not search text, and in an editable grid no typed character
    // is.
    if (((Key == QChar(13) || Key == QChar(27)) && !alt) || editing) {
        FLookupEntry.clear();
    } else {
        int row = LookupChar(Key);
        // An item is shown in the row that holds it, wherever a sort has put it.
        if (row >= 0 && FUseItems && FLookupMethod == TLookupMethod::lmLookup)
            row = ItemToRow(row);
        // Catches -1 as well as the row LookupChar returns when narrowing has left no data rows;
        // the search then starts over.
        if (row < g.FixedRows() || row >= g.RowCount()) {
            FLookupEntry.clear();
        } else {
            // Puts the found row at the top when the rows do not all fit; otherwise they are in
            // view anyway.
            if (g.VisibleRowCount() + g.FixedRows() < g.RowCount())
                g.SetTopRow(row);
            g.SetRow(row);
            g.SetCol(0);
            g.RepaintRow(row);
        }
    }
    // Called before Key is cleared below, so the handler still sees the character.
    DoGridKeyPress(this, Key);
    // An editable grid types the character into its cell.
    if (!editing)
        Key = QChar();
}

// Adds a character to the search text and applies it. The result is a grid row in grid mode and
// after narrowing, an item index when FUseItems looks up, and -1 for no match; DoControlKeyPress
// converts the item index to a row.
int TCustomVxGridDropDown::LookupChar(QChar Ch)
{
    if (FLookupMethod == TLookupMethod::lmNone)
        return -1;
    if (Ch == QChar(8)) {
        // Backspace starts a new search and shortens the shown text by one character.
        FLookupEntry.clear();
        DropLastCharacter(*this);
        return -1;
    }
    if (Ch != QChar(9))
        FLookupEntry += Ch;
    // Spaces at the ends are left out of the search but stay in the entry. After "New " the search
    // is for "New", while the selection in "New York" starts at 4.
    const QString s = FLookupEntry.trimmed();
    const bool editable = FStyle == TDropDownStyle::dsDropDown;
    if (FLookupMethod == TLookupMethod::lmNarrowDown) {
        TVxColGrid& g = *FVxColGrid;
        // Nothing left to search for, so all rows come back.
        if (s.isEmpty()) {
            g.RemoveAllFilters();
        } else {
            // Keeps the header row in place whatever the filter hides.
            g.SetFixedRowAlways(true);
            g.NarrowDown(s, FLookupColumn);
            if (editable && g.RowCount() > g.FixedRows()) {
                const QString text = g.Cells(FLookupColumn, g.FixedRows());
                SetText(text);
                // Shows the first remaining row and selects the part not yet typed, so the next
                // character replaces it: "be" with "Berlin" selects 4 characters from position 2.
                setSelection(int(FLookupEntry.size()), int(text.size() - FLookupEntry.size()));
            }
        }
        // Returned even if no data row is left; the caller has to compare it with RowCount.
        return g.FixedRows();
    }
    QString full;
    int row = -1;
    if (MatchLookupText(s, full, row)) {
        // The match is an item index with FUseItems but a grid row otherwise, so the fixed rows
        // are taken off. The field is set directly and the text follows from the match itself.
        FItemIndex = FUseItems || !FVxColGrid ? row : row - FVxColGrid->FixedRows();
        SetText(full);
        if (editable)
            setSelection(int(FLookupEntry.size()), int(full.size() - FLookupEntry.size()));
        return row;
    }
    // An editable text may be something that is not in the list, so a miss leaves both it and the
    // search text as they are.
    if (editable)
        return -1;
    // A list-only edit tries the character as the start of a new search. With "Bern" and "Rome"
    // and letter case ignored, "b" finds Bern; "br" finds nothing, but "r" alone finds Rome and
    // becomes the search text.
    if (MatchLookupText(QString(Ch), full, row)) {
        FItemIndex = FUseItems || !FVxColGrid ? row : row - FVxColGrid->FixedRows();
        SetText(full);
        FLookupEntry = QString(Ch);
        return row;
    }
    // Not even the single character matches: the value stays, and the next key starts from
    // nothing.
    FLookupEntry.clear();
    return -1;
}

VxGridDropDown::TVxColGrid* TCustomVxGridDropDown::GetGrid()
{
    // Makes the pop-up on first use, so the grid can be set up before the list has ever been
    // opened.
    if (!FVxColGrid)
        CreateDropDownForm();
    return FVxColGrid;
}
