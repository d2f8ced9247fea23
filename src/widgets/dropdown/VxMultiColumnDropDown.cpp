/*
 * Keeps an edit and a pop-up grid agreeing on one selected item. Opening loads the grid from the
 * items, moves it to the current item's row and remembers the index; a key, click or typed letter
 * in the list then writes the chosen item's lookup text to the edit. Closing either restores the
 * remembered index or takes the picked row. FShowing marks row moves the code makes itself, so
 * that they are not taken as picks. While the list is closed, stepping keys, the wheel and
 * completion work on the same index.
 */
#include "widgets/dropdown/VxMultiColumnDropDown.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/PopupPanels.h"
#include <QKeyEvent>
#include <algorithm>

using namespace VxMultiColumn;

namespace {
// The keys the pop-up's list keeps for itself unless Alt is held.
bool IsListKey(std::uint16_t Key, TShiftState Shift)
{
    return (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) &&
           !Shift.testFlag(TShiftStateItem::ssAlt);
}

} // namespace

TVxMultiColumnDropDown::TVxMultiColumnDropDown(QWidget* AOwner)
    : TVxCustomDropDown(AOwner),
      FItems(std::make_unique<TDropDownItems>(this)),
      FColumns(std::make_unique<TDropDownColumns>(this))
{
    FHeaderFont.SetColor(0x723708);
    SetDropDownColor(0xFFFFFF);
    SetDropDownHeight(200);
}

TVxMultiColumnDropDown::~TVxMultiColumnDropDown() = default;

QString TVxMultiColumnDropDown::LookupText(int Index) const
{
    return ItemColumnText(*FItems, Index, FLookupColumn);
}

void TVxMultiColumnDropDown::SetItemIndex(int Value)
{
    // Only the upper end is refused: with 3 items, 3 is ignored and 2 is taken. A negative value
    // goes through, becomes the index and empties the text.
    if (Value >= FItems->Count())
        return;
    // The index is stored before the text, so code run by SetText already reads the new item.
    FItemIndex = Value;
    SetText(Value >= 0 ? LookupText(Value) : QString());
}

int TVxMultiColumnDropDown::GetItemIndex(const QString& Value) const
{
    return FItems->IndexInColumn(FLookupColumn, Value);
}

void TVxMultiColumnDropDown::UpdateLookupItems()
{
    // The Return key and completion search this flat copy and not the items. SetLookupColumn does
    // not refill it, so a changed column shows in it after the next EndUpdate.
    FillLookupItems(FLookupItems, *FItems, FLookupColumn);
}

// ---- colours ----

void TVxMultiColumnDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    ListLineColors(Value, FLineColor, FFixedLineColor);
    TVxCustomDropDown::SetSelectionColorStyle(Value);
}

void TVxMultiColumnDropDown::OwnStartValues()
{
    ListStartColours(*this);
}

void TVxMultiColumnDropDown::SetComponentStyle(TZarnStyle AStyle)
{
    TVxCustomDropDown::SetComponentStyle(AStyle);
    ApplyListDropDownStyle(*this, AStyle, true);
}

// ---- the pop-up ----

void TVxMultiColumnDropDown::CreateDropDownForm()
{
    TVxCustomDropDown::CreateDropDownForm();
    // The grid is kept from one opening to the next. FVxColGrid is a QPointer and turns null when
    // its form is deleted, and then a new grid is built here.
    if (FVxColGrid)
        return;
    FVxColGrid = new TVxColGrid(DropDownForm());
    FVxColGrid->SetVxDropDown(this);
    FVxColGrid->setGeometry(0, 0, FVxColGrid->width(), 180);
    FVxColGrid->SetColor(DropDownColor());
    FVxColGrid->OnSelectCell = [this](QObject*, int, int ARow, bool&) {
        // A row move is a pick only when the user makes it by key or click; moves made while
        // opening or searching, and wheel turns, leave the edit alone.
        if (!FVxColGrid->MouseWheelSelection() && !FShowing)
            PickRow(ARow);
    };
    FVxColGrid->OnSelect = [this](QObject*) { GridSelect(); };
    SetControl(FVxColGrid);
}

void TVxMultiColumnDropDown::DoBeforeDropDown()
{
    TVxCustomDropDown::DoBeforeDropDown();
    DropDownForm()->SetCancelOnDeActivate(false);
    // Raised before loading, because filling the grid and setting its row can report a selection.
    // It stays up until DoShowDropDown has placed the row or found the list closed.
    FShowing = true;
    FVxColGrid->LoadFromDropDown();
    FVxColGrid->SetOptions(FVxColGrid->Options() | TGridOption::goThumbTracking);
    FVxColGrid->SetColor(DropDownColor());
    // A single row is the header alone. Otherwise item 4 selects row 5, and no item (-1) gives 0,
    // which is raised to the first row below the fixed ones.
    if (FVxColGrid->RowCount() > 1)
        FVxColGrid->SetRow(std::max(FItemIndex + 1, FVxColGrid->FixedRows()));
    // FItemIndex moves with each pick while the list is open, so a cancel needs this copy to
    // return to.
    FOldItemIndex = FItemIndex;
    FLookupEntry.clear();
}

void TVxMultiColumnDropDown::UpdateDropDownSize()
{
    TVxCustomDropDown::UpdateDropDownSize();
    // The grid is as wide as its columns need and the form adds a border on both sides: 240 with a
    // border of 1 makes 242.
    if (FDropDownAutoWidth && DropDownForm()) {
        FVxColGrid->resize(FVxColGrid->TotalWidth(), FVxColGrid->height());
        DropDownForm()->resize(FVxColGrid->width() + 2 * DropDownBorderWidth(), DropDownForm()->height());
    }
}

void TVxMultiColumnDropDown::AdjustDropDownHeight(int& Height)
{
    Height = SnappedDropDownHeight(Height, PopupChromeHeight(DropDownForm()), FHeaderHeight, FDropDownRowHeight, 2);
}

void TVxMultiColumnDropDown::DoShowDropDown()
{
    TVxCustomDropDown::DoShowDropDown();
    // The inherited call can leave the list closed. The flag has to drop here too, or later row
    // moves would not count as picks.
    if (!DroppedDown()) {
        FShowing = false;
        return;
    }
    SizeColumnsToDropDown();
    if (FVxColGrid->RowCount() > 1) {
        FVxColGrid->SetRow(FItemIndex + 1 > 0 ? FItemIndex + 1 : 1);
        // An empty rectangle is taken as a row out of view. The top row is then chosen so that the
        // row comes last: row 20 with 8 visible rows gives 13, but never less than the first row
        // below the fixed ones.
        const TRect r = FVxColGrid->CellRect(0, FVxColGrid->Row());
        if (r.Right <= r.Left || r.Bottom <= r.Top)
            FVxColGrid->SetTopRow(std::max(FVxColGrid->FixedRows(),
                                           FVxColGrid->Row() - FVxColGrid->VisibleRowCount() + 1));
    }
    FShowing = false;
    // The row it opens on is the pick while the field shows it: a value in no row (an empty cell too) is no row's.
    FPickedRow = FVxColGrid->Row();
    // The list takes the keyboard: the arrows move its row, letters search it.
    FVxColGrid->setFocusPolicy(Qt::StrongFocus);
    FVxColGrid->setFocus(Qt::PopupFocusReason);
}

void TVxMultiColumnDropDown::DoFormSizing()
{
    SizeColumnsToDropDown();
}

void TVxMultiColumnDropDown::SizeColumnsToDropDown()
{
    // Runs on opening and again while the form is sized, so the widths collected below are those
    // the grid has at that moment, not the ones set on the columns.
    if (!FColumnSizeWithDropDown || !FVxColGrid || FVxColGrid->ColCount() == 0 || FColumns->Count() == 0)
        return;
    FVxColGrid->SetScrollBars(TScrollStyle::ssVertical);
    std::vector<int> widths;
    for (int i = 0; i < FVxColGrid->ColCount(); ++i)
        widths.push_back(FVxColGrid->ColWidths(i));
    ShareListColumns(*FVxColGrid, widths, DropDownForm()->width());
}

void TVxMultiColumnDropDown::PickRow(int Row)
{
    // Row 3 is item 2. Row 0, the header, would give -1 and empty the edit.
    FPickedRow = Row;
    SetItemIndex(Row - 1);
}

// What every end of the open list but a cancel takes, whatever ends it: the item of the row the user picked while
// the field still shows it; -1 when the field shows anything else, which then stands as it is.
int TVxMultiColumnDropDown::PickedItem() const
{
    // The row is checked against the grid as it is now, which may have been reloaded or made anew
    // since the pick.
    if (!FVxColGrid || FPickedRow < FVxColGrid->FixedRows() || FPickedRow >= FVxColGrid->RowCount())
        return -1;
    return LookupText(FPickedRow - 1) == Text() ? FPickedRow - 1 : -1;
}

void TVxMultiColumnDropDown::GridSelect()
{
    // The list closes as confirmed before the event, so a handler reads the final index and text.
    DoHideDropDown(false);
    if (OnSelect)
        OnSelect(this);
}

void TVxMultiColumnDropDown::DoHideDropDown(bool Cancelled)
{
    // With no pop-up on screen there is no pick to take, and a repeated cancel must not bring back
    // an old index.
    if (!DropDownForm() || !DropDownForm()->isVisible()) {
        TVxCustomDropDown::DoHideDropDown(Cancelled);
        return;
    }
    TVxCustomDropDown::DoHideDropDown(Cancelled);
    if (Cancelled) {
        // When nothing was selected at opening, the remembered -1 empties the edit.
        SetItemIndex(FOldItemIndex);
    } else if (const int item = PickedItem(); item >= 0) {
        SetItemIndex(item);
        FOldItemIndex = FItemIndex;
    }
}

// ---- keys ----

void TVxMultiColumnDropDown::Select(int Index)
{
    // Steps past an end stay there: with 5 items, 5 becomes 4 and -1 becomes 0. An empty list is
    // kept out because std::clamp needs a lower bound no greater than the upper, which would be
    // -1.
    if (FItems->Count() > 0)
        SetItemIndex(std::clamp(Index, 0, FItems->Count() - 1));
}

void TVxMultiColumnDropDown::keyPressEvent(QKeyEvent* e)
{
    // Held until this method ends, so it spans everything the inherited key handling sets off.
    const auto typing = FCompletion.Typing();
    TVxCustomDropDown::keyPressEvent(e);
}

void TVxMultiColumnDropDown::Change()
{
    // The inherited Change is passed in and not called here, which leaves it to the completion
    // when to run it around its own work on the text.
    FCompletion.Change(*this, FLookupItems, [this] { TVxCustomDropDown::Change(); },
                       [this](bool Modified) { SetModifiedState(Modified); }, FItemIndex);
}

// The completed item shows in its own letter case once the key is up.
void TVxMultiColumnDropDown::keyReleaseEvent(QKeyEvent* e)
{
    TVxCustomDropDown::keyReleaseEvent(e);
    FCompletion.KeyUp(*this, [this](int Item) { SetItemIndex(Item); });
}

bool TVxMultiColumnDropDown::EditKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (FLookupColumn >= 0 && FItems->Count() > 0 && Key != VK_RETURN)
        FCompletion.KeyDown(Key);
    if (FLookupColumn >= 0 && FItems->Count() > 0 && Key == VK_RETURN) {
        // An exact match goes before one that differs only in letter case: with "abc" and "ABC"
        // listed, typing "ABC" takes the second. Text found in no item leaves the index as it was.
        const int found = int(FLookupItems.indexOf(Text()));
        const int index = found >= 0 ? found : IndexIgnoringCase(FLookupItems, Text());
        if (index >= 0)
            SetItemIndex(index);
    }
    // The closed edit steps through the items whether or not the edit itself uses the key.
    const bool unused = TVxCustomDropDown::EditKeyDown(Key, Shift);
    // The inherited handler may have changed the text, so the index is looked up again from what
    // the edit shows now. Text of no item gives -1 and empties the edit.
    if (Key == VK_ESCAPE && FLookupColumn >= 0 && FItems->Count() > 0)
        SetItemIndex(GetItemIndex(Text()));
    if (DroppedDown() || !isEnabled() || Shift.testFlag(TShiftStateItem::ssAlt) || FItems->Count() == 0)
        return unused;
    const std::optional<int> to = SteppedItem(Key, FItemIndex, FItems->Count(), !EditorEnabled());
    if (!to)
        return unused;
    SetItemIndex(*to);
    // A zero key and a false result mark the key as used, so the edit does not act on it as well.
    Key = 0;
    return false;
}

void TVxMultiColumnDropDown::DoWheelNext()
{
    TVxCustomDropDown::DoWheelNext();
    // With nothing selected, a wheel turn in either direction starts at the first item; after that
    // Select stops at the ends.
    if (!DroppedDown() && FItems->Count() > 0)
        Select(FItemIndex < 0 ? 0 : FItemIndex + 1);
}

void TVxMultiColumnDropDown::DoWheelPrevious()
{
    TVxCustomDropDown::DoWheelPrevious();
    if (!DroppedDown() && FItems->Count() > 0)
        Select(FItemIndex < 0 ? 0 : FItemIndex - 1);
}

void TVxMultiColumnDropDown::DoControlKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // Keys held back here are left to the focused grid, which moves its row with them.
    if (!IsListKey(Key, Shift))
        TVxCustomDropDown::DoControlKeyDown(Key, Shift);
}

void TVxMultiColumnDropDown::DoControlKeyUp(std::uint16_t& Key, TShiftState Shift)
{
    if (!IsListKey(Key, Shift))
        TVxCustomDropDown::DoControlKeyUp(Key, Shift);
}

void TVxMultiColumnDropDown::DoControlKeyPress(QChar& Key)
{
    // Return and Escape end the list through the inherited handling and must not become search
    // text.
    if (Key == QChar(13) || Key == QChar(27)) {
        TVxCustomDropDown::DoControlKeyPress(Key);
        return;
    }
    if (FVxColGrid->Options().testFlag(TGridOption::goEditing))
        return;
    const int found = LookupChar(Key);
    if (found < 0) {
        FLookupEntry.clear();
    } else {
        // With one fixed row, item 5 is row 6. The list scrolls only when that row is out of view,
        // so a find among the visible rows does not shift it.
        const int row = found + FVxColGrid->FixedRows();
        if (row < FVxColGrid->TopRow() || row >= FVxColGrid->TopRow() + FVxColGrid->VisibleRowCount())
            FVxColGrid->SetTopRow(row);
        FShowing = true;   // the row follows the item; the item is already taken
        FVxColGrid->SetRow(row);
        FVxColGrid->SetCol(0);
        FShowing = false;
        // The row handler was muted, so the pick is noted by hand; otherwise closing would compare
        // the edit with the row picked before.
        FPickedRow = row;
    }
    Key = QChar();
}

int TVxMultiColumnDropDown::MatchLookupText(const QString& Text) const
{
    if (!FVxColGrid)
        return -1;
    return FirstItemStartingWith(*FItems, FLookupColumn, Text, FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

int TVxMultiColumnDropDown::LookupChar(QChar Ch)
{
    if (Ch == QChar(8)) {
        // Backspace starts a new search and shortens the shown text by one character.
        FLookupEntry.clear();
        DropLastCharacter(*this);
        return -1;
    }
    if (Ch != QChar(9))
        FLookupEntry += Ch;
    // The longer entry is tried first: after "b", typing "e" looks for "be". If no item starts
    // with it, "e" alone begins a new search, and if that fails too the item stays and the entry
    // is emptied.
    int found = MatchLookupText(FLookupEntry);
    if (found >= 0) {
        FItemIndex = found;
        const QString text = LookupText(found);
        SetText(text);
        // The part not typed yet is selected: "be" found in "Berlin" selects 4 characters from
        // position 2.
        setSelection(int(FLookupEntry.size()), int(text.size() - FLookupEntry.size()));
        return found;
    }
    found = MatchLookupText(QString(Ch));
    if (found >= 0) {
        FItemIndex = found;
        SetText(LookupText(found));
        FLookupEntry = QString(Ch);
        return found;
    }
    FLookupEntry.clear();
    return -1;
}

VxMultiColumn::TVxColGrid* TVxMultiColumnDropDown::ColGrid()
{
    // Builds the form on demand, so a program can reach the grid before the first opening.
    if (!FVxColGrid)
        CreateDropDownForm();
    return FVxColGrid;
}
