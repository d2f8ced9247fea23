// The grid in the grid drop-down's pop-up.
#include "grid/foundation/GridOptionGroups.h"
#include "widgets/dropdown/VxCustomGridDropDown.h"
#include <QKeyEvent>
#include <QWheelEvent>

namespace VxGridDropDown {

// What a data row's first cell refers to: the index of the item the row shows, which moves with the row.
class TVxColGrid::TRowItem : public TObject {
public:
    explicit TRowItem(int Index) : FIndex(Index) {}
    int Index() const { return FIndex; }

private:
    // Position in the items collection; the header's tag carries -1, which RowItem then returns
    // for row 0.
    int FIndex;
};

TVxColGrid::TVxColGrid(QWidget* AOwner)
    : TVxStringGrid(AOwner),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FHeaderItem(std::make_unique<TRowItem>(-1))
{
    SetFixedRowAlways(true);
    SetFixedRows(1);
    SetFixedCols(0);
    SetOptions((Options() | TGridOption::goHorzLine | TGridOption::goRowSelect) & ~TGridOptions(TGridOption::goRangeSelect));
    setFrameShape(QFrame::NoFrame);
}

TVxColGrid::~TVxColGrid() = default;

// Tags are made on demand, so slot i holds the tag for item i: asking for 3 on an empty list makes
// 0 to 3. FRowItems owns them and cells get plain pointers, which stay good when the list grows
// because only the owning pointers move.
TObject* TVxColGrid::ItemTag(int Index)
{
    while (int(FRowItems.size()) <= Index)
        FRowItems.push_back(std::make_unique<TRowItem>(int(FRowItems.size())));
    return FRowItems[std::size_t(Index)].get();
}

// An untagged row answers with its own row number, which counts the header; data row 1 gives 1
// untagged but 0 with the tag from FillFromItems.
int TVxColGrid::RowItem(int ARow) const
{
    const auto* tag = dynamic_cast<const TRowItem*>(GetObjectEx(0, ARow));
    return tag ? tag->Index() : ARow;
}

int TVxColGrid::ItemRow(int Index) const
{
    // Rows can be moved, so the item is searched by tag: item 2 dragged to the top is found in row
    // 1.
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const auto* tag = dynamic_cast<const TRowItem*>(GetObjectEx(0, r));
        if (tag && tag->Index() == Index)
            return r;
    }
    return -1;
}

void TVxColGrid::LoadFromDropDown(TCustomVxGridDropDown* DropDown)
{
    if (!DropDown)
        return;
    // The sizing steps at the end read FVxDropDown without a null check, so the link is made
    // first.
    SetVxDropDown(DropDown);
    const TCustomVxGridDropDown& d = *DropDown;
    FColumns->Assign(d.Columns());
    // Columns only grow here; FillFromItems sets the exact count.
    if (ColCount() < FColumns->Count())
        SetColCount(FColumns->Count());
    if (d.UseItems())
        SetRowCount(d.Items().Count() + 1);
    for (int i = 0; i < FColumns->Count(); ++i)
        SetColWidths(i, (*FColumns)[i].Width());
    SetHoverRow(d.HoverRow());
    SetHoverRowColor(d.HoverRowColor());
    SetHoverRowColorTo(d.HoverRowColorTo());
    SetDefaultRowHeight(d.DropDownRowHeight());
    SetRowHeights(0, d.HeaderHeight());
    TGridOptions o = Options();
    o.setFlag(TGridOption::goColSizing, d.ColumnSizing());
    o.setFlag(TGridOption::goColMoving, d.ColumnMoving());
    o.setFlag(TGridOption::goRowSizing, d.RowSizing());
    o.setFlag(TGridOption::goRowMoving, d.RowMoving());
    SetOptions(o);
    if (d.AutoSizeColumns()) {
        if (d.UseItems())
            AutoSizeItemColumns();
        else
            TVxStringGrid::AutoSizeColumns(true, 4);
    }
    // Runs last because wrapped heights depend on the final column widths, which auto-sizing may
    // just have changed.
    AutoSizeWrappedRows();
}

void TVxColGrid::FillFromItems()
{
    if (!FVxDropDown)
        return;
    const TDropDownItems& items = FVxDropDown->Items();
    SetColCount(FColumns->Count());
    for (int c = 0; c < FColumns->Count(); ++c) {
        SetCellEx(c, 0, (*FColumns)[c].Header());
        SetObjectEx(c, 0, FHeaderItem.get());
    }
    // With no items the row count stays as it was.
    if (items.Count() > 0)
        SetRowCount(FixedRows() + items.Count());
    for (int k = 0; k < items.Count(); ++k) {
        for (int c = 0; c < FColumns->Count(); ++c) {
            QString text;
            items[k].ColumnText(c, text);
            SetCellEx(c, k + 1, text);
        }
        SetObjectEx(0, k + 1, ItemTag(k));
    }
}

int TVxColGrid::TotalWidth() const
{
    int w = 0;
    for (int i = 0; i < ColCount(); ++i)
        w += ColWidths(i);
    // The second argument is true when every row fits, for example 9 visible plus 1 fixed out of
    // 10.
    return ListTotalWidth(w, VisibleRowCount() + FixedRows() == RowCount());
}

void TVxColGrid::AutoSizeItemColumns()
{
    ::AutoSizeItemColumns(*FColumns, FVxDropDown->Items(), FVxDropDown->Images(), *this);
}

void TVxColGrid::AutoSizeWrappedRows()
{
    if (!AnyWordwrap(*FColumns))
        return;
    std::vector<int> widths;
    for (int c = 0; c < ColCount(); ++c)
        widths.push_back(ColWidths(c));
    const TDropDownItems& items = FVxDropDown->Items();
    // Row 1 pairs with item 0, the order in which FillFromItems writes them.
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetRowHeights(r, WrappedRowHeight(*FColumns, items.GetItem(r - 1), ColCount(), widths, FVxDropDown->Images()));
}

void TVxColGrid::DoSelect()
{
    if (OnSelect)
        OnSelect(this);
}

void TVxColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TVxStringGrid::MouseUp(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft)
        return;
    int c = -1;
    int r = -1;
    MouseToCell(X, Y, c, r);
    if (c >= 0 && r >= FixedRows() && r < RowCount() && !HasCheckBox(c, r)) {
        if (FVxDropDown)
            FVxDropDown->GridSelectCell(r);   // a click picks the row it falls on, the current one too
        DoSelect();
    }
}

void TVxColGrid::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if ((Key == VK_UP || Key == VK_DOWN) && Shift.testFlag(TShiftStateItem::ssAlt))
        return;   // the edit's: it closes the pop-up
    if (Key == VK_RETURN) {
        // The base gets key 0, so it does not act on Return, while the caller's Key stays
        // VK_RETURN.
        std::uint16_t none = 0;
        TVxStringGrid::KeyDown(none, Shift);
        DoSelect();
        return;
    }
    TVxStringGrid::KeyDown(Key, Shift);
}

void TVxColGrid::wheelEvent(QWheelEvent* e)
{
    // The flag is up only while the base handles the wheel, so a selection change made in that
    // time can be told from others.
    FMouseWheelSelection = true;
    TVxStringGrid::wheelEvent(e);
    FMouseWheelSelection = false;
}

bool TVxColGrid::WMChar(QChar& Key)
{
    return Key == QChar(13) || TVxStringGrid::WMChar(Key);
}

// Tab stays in the grid and does nothing.
bool TVxColGrid::event(QEvent* e)
{
    // Caught here because QWidget::event would turn Tab into a focus change before any key handler
    // saw it.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return true;
    }
    return TVxStringGrid::event(e);
}

} // namespace VxGridDropDown
