/*
 * Checks the item selector's layout, hit testing, caption lookup, selection, hot item and
 * scrolling. TVxCustomItemSelector is the scrolling host that holds items and settings, and its
 * panel reads them from the host and answers for cell positions. Most geometry tests add items
 * first and then fix the cell size through FixCell, so expected rectangles follow from simple
 * sums. Selection tests count OnItemSelect calls as well as reading the index, because some index
 * changes are silent.
 */
#include "platform/ImageList.h"
#include "support/PointerMove.h"
#include "support/QStringPrinter.h"
#include "widgets/dropdown/VxItemSelector.h"
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// These items have captions only, with no colour or image set.
void AddItems(TVxCustomItemSelector& s, const QStringList& captions)
{
    for (const QString& c : captions)
        s.Items().Add()->SetCaption(c);
}

// Gives captionless items in steps of grey: item 1 is 0x101010 and item 2 is 0x202020. Up to 16
// items the value stays within three colour bytes.
void AddColors(TVxCustomItemSelector& s, int count)
{
    for (int i = 0; i < count; ++i)
        s.Items().Add()->SetColor(TColor(i * 0x101010));
}

// A selector whose cells are fixed at Width x Height.
void FixCell(TVxCustomItemSelector& s, int Width, int Height)
{
    // The sizes are captured by value because the handler outlives this call.
    s.OnItemSize = [=](QObject*, TSize& size) { size = {Width, Height}; };
    // The handler has its say only during a layout, so one is run here. Without it the cells would
    // keep the size they had before.
    s.UpdateSelectorPanel();
}
} // namespace

// With no items the selector falls back to a size of 100 x 50, and asking for a cell that does not
// exist gives a rectangle of -1s instead of failing.
TEST(ItemSelector, EmptySelector)
{
    TVxCustomItemSelector s;
    EXPECT_EQ(s.GetSelectorSize(), (TSize{100, 50}));
    EXPECT_EQ(s.GetVisibleItemCount(), 0);
    EXPECT_FALSE(s.LookupItem(QStringLiteral("A")));
    EXPECT_EQ(s.ItemIndex(), -1);
    EXPECT_EQ(s.Panel()->GetItemRect(0), Rect(-1, -1, -1, -1));
}

// A panel takes its settings from its parent, so the constructor throws for a null parent or a
// plain widget.
TEST(ItemSelector, PanelOnlyForAHost)
{
    QWidget other;
    EXPECT_THROW(TCustomItemSelector panel(&other), std::runtime_error);
    EXPECT_THROW(TCustomItemSelector panel(nullptr), std::runtime_error);
    TVxCustomItemSelector host;
    EXPECT_NO_THROW(TCustomItemSelector panel(&host));
}

// The panel reads its host's settings and the host's item colours: what the host is set to shows there.
TEST(ItemSelector, PanelReadsItsHostsSettings)
{
    TVxCustomItemSelector host;
    TCustomImageList images;
    host.SetColumns(3);
    host.SetSelectorType(TSelectorType::stColor);
    host.SetItemLayout(TItemLayout::ilCaptionTop);
    host.SetImages(&images);
    host.SetColorBoxWidth(20);
    host.SetColorBoxHeight(10);
    host.ItemAppearance().SetColorStyle(TSelectionColorStyle::scWindowsVista);
    host.ItemAppearance().ColorHotTo = 0x123456;
    AddColors(host, 2);
    const TCustomItemSelector& panel = *host.Panel();
    EXPECT_EQ(panel.Columns(), 3);
    // The addresses are compared: the panel shares the host's collection and has no copy to keep
    // in step.
    EXPECT_EQ(&panel.Items(), &host.Items());
    EXPECT_EQ(panel.SelectorType(), TSelectorType::stColor);
    EXPECT_EQ(panel.ItemLayout(), TItemLayout::ilCaptionTop);
    EXPECT_EQ(panel.Images(), &images);
    EXPECT_EQ(panel.ColorBoxWidth(), 20);
    EXPECT_EQ(panel.ColorBoxHeight(), 10);
    EXPECT_EQ(panel.ItemColorStyle(), TSelectionColorStyle::scWindowsVista);
    EXPECT_EQ(panel.ItemColorHot(), host.ItemAppearance().ColorHot);
    EXPECT_EQ(panel.ItemColorHotTo(), 0x123456u);
    EXPECT_EQ(panel.ItemColorSelected(), host.ItemAppearance().ColorSelected);
    EXPECT_EQ(panel.ItemColorSelectedTo(), host.ItemAppearance().ColorSelectedTo);
}

// One grid to lay out: panel is the selector size expected for count items in the given columns.
struct LayoutCase {
    const char* name;
    int columns, count;
    TSize panel;
    TRect last;   // the last item's cell
};

// A cell's left edge is 2 + 30 * column and its top 2 + 20 * row. Item 6 of seven in three columns
// is in row 2, column 0, so it starts at (2, 42). The width counts only columns in use: two items
// in four columns give 2 + 2 * 30 + 2 = 64.
TEST(ItemSelector, LayoutOfCellsAndPanel)
{
    // Cells of 30 x 20 from (2, 2); the panel reaches 2 pixels past the rightmost and the last row.
    const LayoutCase cases[] = {
        {"one column", 1, 3, {34, 64}, Rect(2, 42, 32, 62)},
        {"three columns, seven items: three rows, the last with one cell", 3, 7, {94, 64}, Rect(2, 42, 32, 62)},
        {"a short row only", 4, 2, {64, 24}, Rect(32, 2, 62, 22)},
        {"rows filled exactly", 2, 4, {64, 44}, Rect(32, 22, 62, 42)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVxCustomItemSelector s;
        s.SetColumns(c.columns);
        AddColors(s, c.count);
        FixCell(s, 30, 20);
        EXPECT_EQ(s.GetSelectorSize(), c.panel);
        EXPECT_EQ(s.Panel()->GetItemRect(c.count - 1), c.last);
    }
    TVxCustomItemSelector s;
    s.SetColumns(0);   // ignored
    EXPECT_EQ(s.Columns(), 1);
}

// One item to measure: cell is the expected size, and imageList tells whether the selector is
// given a list of 24 x 24 images.
struct SizeCase {
    const char* name;
    TSelectorType type;
    TItemLayout layout;
    int boxWidth, boxHeight;
    bool imageList;
    TSize cell;
};

// The content size plus 8 each way gives the cell: a 20 x 10 colour box makes 28 x 18, a 24-pixel
// image 32 x 32. In the last case the item has an image index but there is no list, so only the
// margins remain.
TEST(ItemSelector, CellSizeWithoutCaptions)
{
    // 4-pixel inner margins around the content; no caption gap without a caption.
    const SizeCase cases[] = {
        {"colour box right", TSelectorType::stColor, TItemLayout::ilCaptionRight, 14, 14, false, {22, 22}},
        {"colour box top", TSelectorType::stColor, TItemLayout::ilCaptionTop, 20, 10, false, {28, 18}},
        {"image list images", TSelectorType::stImage, TItemLayout::ilCaptionLeft, 14, 14, true, {32, 32}},
        {"no content at all", TSelectorType::stImage, TItemLayout::ilCaptionBottom, 14, 14, false, {8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCustomImageList images(24, 24);
        TVxCustomItemSelector s;
        s.SetSelectorType(c.type);
        s.SetItemLayout(c.layout);
        s.SetColorBoxWidth(c.boxWidth);
        s.SetColorBoxHeight(c.boxHeight);
        if (c.imageList)
            s.SetImages(&images);
        s.Items().Add()->SetImageIndex(0);
        s.UpdateSelectorPanel();
        const TRect r = s.Panel()->GetItemRect(0);
        EXPECT_EQ((TSize{r.Width(), r.Height()}), c.cell);
    }
}

// The item has both a 16 x 16 list image and a 40 x 30 picture. The cell is 48 x 38, the picture
// plus its margins; the list image would have given 24 x 24.
TEST(ItemSelector, PictureTakesPrecedenceInTheCellSize)
{
    TCustomImageList images(16, 16);
    TVxCustomItemSelector s;
    s.SetImages(&images);
    TSelectorItem* item = s.Items().Add();
    item->SetImageIndex(0);
    TBitmap picture(40, 30);
    item->SetImage(picture);
    s.UpdateSelectorPanel();
    EXPECT_EQ(s.Panel()->GetItemRect(0), Rect(2, 2, 2 + 48, 2 + 38));
}

// Changing the item layout leaves the cells as they are, while changing the colour box width lays
// them out again. Only the box's width is altered, so the new height comes from the caption now
// standing above the box.
TEST(ItemSelector, LayoutChangeWaitsForTheNextLayout)
{
    TVxCustomItemSelector s;
    s.SetSelectorType(TSelectorType::stColor);
    AddItems(s, {QStringLiteral("Apple")});
    const TRect before = s.Panel()->GetItemRect(0);
    s.SetItemLayout(TItemLayout::ilCaptionTop);
    EXPECT_EQ(s.Panel()->GetItemRect(0), before);
    s.SetColorBoxWidth(15);
    EXPECT_NE(s.Panel()->GetItemRect(0).Height(), before.Height());
}

// Right and bottom edges belong to the next cell: (31, 21) is still item 0, but x = 32 is item 1.
// The margin, the space past the last column and the empty ninth slot at (62, 42) give -1.
TEST(ItemSelector, HitTestAndVisibleCount)
{
    TVxCustomItemSelector s;
    s.SetColumns(3);
    AddColors(s, 8);
    FixCell(s, 30, 20);
    const struct {
        TPoint at;
        int item;
    } hits[] = {
        {{2, 2}, 0}, {{31, 21}, 0}, {{32, 2}, 1}, {{1, 1}, -1}, {{92, 2}, -1}, {{2, 22}, 3}, {{62, 42}, -1},
        {{32, 42}, 7},
    };
    for (const auto& h : hits) {
        SCOPED_TRACE(testing::Message() << h.at.X << "," << h.at.Y);
        EXPECT_EQ(s.Panel()->ItemAtPoint(h.at.X, h.at.Y), h.item);
    }
    s.resize(120, 45);
    // Only whole rows count: 45 / 20 is 2 in integer division, and two rows of three make 6.
    EXPECT_EQ(s.GetVisibleItemCount(), 45 / 20 * 3);
}

// Captions are compared without markup or leading blanks and in upper case, but the search text is
// taken as it is, so "ap" finds nothing. The cases share one selector and depend on their order: a
// failed or empty search keeps item 2 from the case before and reports nothing, leaving three
// reports for three finds.
TEST(ItemSelector, LookupByPlainUpperCaseCaption)
{
    TVxCustomItemSelector s;
    AddItems(s, {QStringLiteral("<b>Apple</b>"), QStringLiteral("  apricot"), QStringLiteral("Banana")});
    int selects = 0;
    s.OnItemSelect = [&](QObject*) { ++selects; };
    const struct {
        const char* search;
        bool found;
        int item;
    } cases[] = {
        {"AP", true, 0}, {"APR", true, 1}, {"B", true, 2}, {"", false, 2}, {"ap", false, 2}, {"APX", false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(s.LookupItem(QString::fromLatin1(c.search)), c.found);
        EXPECT_EQ(s.ItemIndex(), c.item);
    }
    EXPECT_EQ(selects, 3);
}

// A move that cannot go further is not reported. The three reports come from the first
// SelectPrevious, SelectLast and the repeated SetItemIndex(2); clearing with -1 adds none.
TEST(ItemSelector, SelectionAndHotMovesStopAtTheEnds)
{
    TVxCustomItemSelector s;
    AddColors(s, 3);
    int selects = 0;
    s.OnItemSelect = [&](QObject*) { ++selects; };
    s.SelectPrevious();
    EXPECT_EQ(s.ItemIndex(), 0);   // nothing selected: item 0
    s.SelectPrevious();
    EXPECT_EQ(s.ItemIndex(), 0);
    s.SelectLast();
    s.SelectNext();
    EXPECT_EQ(s.ItemIndex(), 2);
    s.SetItemIndex(2);   // the same item again still tells
    EXPECT_EQ(selects, 3);
    s.SetItemIndex(-1);
    EXPECT_EQ(selects, 3);
    // The hot item moves apart from the selection. It starts at none, so four steps give 0, 1, 2
    // and 2 again.
    s.HotNext();
    s.HotNext();
    s.HotNext();
    s.HotNext();
    EXPECT_EQ(s.ItemHot(), 2);
    s.HotPrevious();
    EXPECT_EQ(s.ItemHot(), 1);
}

// Four cells of 20 pixels in one column fill y from 2 to 82, so y = 50 is item 2, y = 30 is item 1
// and y = 95 is below them all. The right button selects like the left, and a click outside the
// items keeps the selection.
TEST(ItemSelector, MouseMakesHotShowsHintAndSelects)
{
    TVxCustomItemSelector s;
    s.resize(200, 100);
    AddColors(s, 4);
    s.Items()[2].SetHint(QStringLiteral("third"));
    FixCell(s, 30, 20);
    s.show();
    // Pointer moves need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    int selects = 0;
    s.OnItemSelect = [&](QObject* sender) {
        EXPECT_EQ(sender, &s);
        ++selects;
    };
    QWidget* panel = s.Panel();
    ASSERT_TRUE(MovePointer(panel, QPoint(10, 50)));
    EXPECT_EQ(s.ItemHot(), 2);
    EXPECT_EQ(panel->toolTip(), QStringLiteral("third"));
    ASSERT_TRUE(MovePointer(panel, QPoint(60, 95)));   // below the items
    EXPECT_EQ(s.ItemHot(), -1);
    QTest::mouseClick(panel, Qt::RightButton, Qt::NoModifier, QPoint(10, 30));
    EXPECT_EQ(s.ItemIndex(), 1);
    EXPECT_EQ(selects, 1);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(60, 95));
    EXPECT_EQ(s.ItemIndex(), 1);
}

// Ten rows of 20 plus the margins make 204 pixels, more than the 100-pixel selector can show.
// Adding the panel's y, which is negative once scrolled, turns a cell's position into client
// coordinates.
TEST(ItemSelector, ScrollsTheItemIntoView)
{
    TVxCustomItemSelector s;
    s.resize(120, 100);
    AddColors(s, 10);
    FixCell(s, 30, 20);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    ASSERT_TRUE(s.VertScrollBarVisible());
    const int client = s.viewport()->height();
    s.SetItemIndex(9);   // bottom meets the client bottom
    EXPECT_EQ(s.Panel()->GetItemRect(9).Bottom + s.Panel()->y(), client);
    // Item 0 starts at 2 in the panel, so the panel ends at y = -2 with its top margin scrolled
    // out of view.
    s.SetItemIndex(0);   // top meets the client top
    EXPECT_EQ(s.Panel()->GetItemRect(0).Top + s.Panel()->y(), 0);
}
