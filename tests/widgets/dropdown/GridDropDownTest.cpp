#include "DropDownFixture.h"
#include "support/QStringPrinter.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "grid/core/SortSettings.h"
#include "grid/model/GridFilter.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/VxCustomGridDropDown.h"
#include "widgets/dropdown/VxMultiColumnDropDown.h"
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace VxGridDropDown;

namespace {
// A shown grid drop-down in item mode with two columns, one item per name: the name and its length.
template <typename D = TCustomVxGridDropDown>
struct GridWindowOf : DropDownWindow<D> {
    D& d = *this->edit;
    explicit GridWindowOf(const QStringList& names = {QStringLiteral("Cherry"), QStringLiteral("Abcd"),
                                                    QStringLiteral("Axe"), QStringLiteral("Banana")})
    {
        for (const char* header : {"Name", "Length"})
            d.Columns().Add()->SetHeader(QString::fromLatin1(header));
        for (const QString& name : names)
            d.Items().Add()->SetText({name, QString::number(name.size())});
        d.EndUpdate();
        d.DropDownHeader().SetVisible(false);
        d.DropDownFooter().SetVisible(false);
    }
    TVxColGrid* Grid() const { return d.GetGrid(); }
    void Open()
    {
        QTest::keyClick(&d, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(d.DroppedDown());
    }
    // A click on the header of column c sorts the grid by it.
    void ClickHeader(int c)
    {
        const TRect r = Grid()->CellRect(c, 0);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 5, r.Top + 5));
    }
};
using GridWindow = GridWindowOf<>;
} // namespace

TEST(GridDropDown, PopupHeightSnapsToWholeRowsBelowTheHeader)
{
    struct Case { int height, chrome, header, row, snapped; };
    const Case cases[] = {
        {200, 0, 25, 22, 185},   // seven rows
        {203, 0, 25, 22, 207},   // room for an eighth
        {200, 30, 25, 22, 193},  // the pop-up's own header and footer come first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(SnappedDropDownHeight(c.height, c.chrome, c.header, c.row, 6), c.snapped);
    }
    GridWindow w;
    w.Open();
    EXPECT_EQ(w.d.DropDownForm()->height(), 185) << "the default 200 as shown";
}

TEST(GridDropDown, OpenGridListsTheItemsUnderTheirHeadersWithTheItemIndexOfEachRow)
{
    GridWindow w;
    w.d.SetItemIndex(2);
    EXPECT_EQ(w.d.Text(), QStringLiteral("Axe"));
    w.Open();
    TVxColGrid* g = w.Grid();
    EXPECT_EQ(g->RowCount(), 5);
    EXPECT_EQ(g->ColCount(), 2);
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(g->Cells(1, 4), QStringLiteral("6"));
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(g->RowItem(r), r - 1);
    EXPECT_EQ(g->Row(), 3) << "the selected item's row";

    // Moving through the rows changes the text at once; Esc goes back to the item of the opening.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(w.d.Text(), QStringLiteral("Banana"));
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.ItemIndex(), 2);
    EXPECT_EQ(w.d.Text(), QStringLiteral("Axe"));

    // Return in the grid takes its row.
    w.Open();
    QTest::keyClick(g, Qt::Key_Up);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.ItemIndex(), 1);
    EXPECT_EQ(w.d.Text(), QStringLiteral("Abcd"));
}

TEST(GridDropDown, AfterTheUserSortsRowsKeepTheirItems)
{
    GridWindow w;
    w.d.SetSorting(TGridSorting::gsSingleColumn);
    w.d.SetItemIndex(0);   // Cherry, the first row before the sort
    w.Open();
    TVxColGrid* g = w.Grid();
    w.ClickHeader(0);
    ASSERT_EQ(g->Cells(0, 1), QStringLiteral("Abcd")) << "sorted by name";
    EXPECT_EQ(g->Cells(0, g->Row()), QStringLiteral("Cherry")) << "the item selected before the sort stays current";

    // A click on a row selects the item that row shows, not the item of the row's number.
    const TRect r = g->CellRect(0, 4);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 5, r.Top + 5));
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.Text(), g->Cells(0, 4));
    EXPECT_EQ(w.d.ItemIndex(), g->RowItem(4));
    EXPECT_EQ(w.d.Items()[w.d.ItemIndex()].Text().first(), w.d.Text());
}

TEST(GridDropDown, TypeAheadInASortedGridSelectsTheItemAndItsRow)
{
    GridWindow w;
    w.d.SetSorting(TGridSorting::gsSingleColumn);
    w.Open();
    TVxColGrid* g = w.Grid();
    w.ClickHeader(0);
    w.ClickHeader(0);   // descending: Cherry, Banana, Axe, Abcd
    ASSERT_EQ(g->Cells(0, 1), QStringLiteral("Cherry"));
    g->setFocus();
    QTest::keyClicks(g, QStringLiteral("ax"));
    EXPECT_EQ(w.d.ItemIndex(), 2);
    EXPECT_EQ(w.d.Text(), QStringLiteral("Axe"));
    EXPECT_EQ(g->Cells(0, g->Row()), QStringLiteral("Axe")) << "the row that shows the item";
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_FALSE(w.d.DroppedDown());
    EXPECT_EQ(w.d.Text(), QStringLiteral("Axe"));
    EXPECT_EQ(w.d.ItemIndex(), 2);
}

TEST(GridDropDown, LookupMethodsOfTheOpenGrid)
{
    // List style: when nothing begins with the search text and the new character, the character alone searches.
    {
        GridWindow w;
        w.d.SetStyle(TDropDownStyle::dsDropDownList);
        w.Open();
        QTest::keyClicks(w.Grid(), QStringLiteral("abc"));
        EXPECT_EQ(w.d.Text(), QStringLiteral("Abcd"));
        QTest::keyClicks(w.Grid(), QStringLiteral("b"));
        EXPECT_EQ(w.d.Text(), QStringLiteral("Banana")) << "the search starts again from the character";
    }
    {
        GridWindow w;
        w.d.SetLookupMethod(TLookupMethod::lmNarrowDown);
        w.Open();
        QTest::keyClicks(w.Grid(), QStringLiteral("AN"));
        TVxColGrid* g = w.Grid();
        ASSERT_EQ(g->RowCount(), 2) << "only Banana contains an";
        EXPECT_EQ(g->Cells(0, 1), QStringLiteral("Banana"));
        QTest::keyClick(g, Qt::Key_Home);   // a navigation key empties the search text
        QTest::keyClick(g, Qt::Key_X);
        ASSERT_EQ(g->RowCount(), 2) << "a text that does not go on from the last filters all rows anew";
        EXPECT_EQ(g->Cells(0, 1), QStringLiteral("Axe"));
        QTest::keyClick(g, Qt::Key_Home);
        QTest::keyClick(g, Qt::Key_Space);
        EXPECT_EQ(g->RowCount(), 5) << "a blank search shows all rows again";
    }
    {
        GridWindow w;
        w.d.SetLookupMethod(TLookupMethod::lmNone);
        w.d.SetItemIndex(0);
        w.Open();
        QTest::keyClicks(w.Grid(), QStringLiteral("ba"));
        EXPECT_EQ(w.Grid()->Row(), 1);
        EXPECT_EQ(w.d.ItemIndex(), 0);
    }
}

// The user's road: the open grid narrows down as the user types, over an item holding a note of 160,000
// characters. Each key filters in steps in proportion to the note (the "t" of "e*t" took 15.6 s).
TEST(GridDropDown, NarrowingDownOverALongItemTakesStepsInProportionToIt)
{
    const QString note = QStringLiteral("error ").repeated(160000 / 6);
    GridWindow w({QStringLiteral("Beet"), note, QStringLiteral("Axe")});
    w.d.SetLookupMethod(TLookupMethod::lmNarrowDown);
    w.Open();
    TVxColGrid* g = w.Grid();
    const struct { char key; int rows; } typed[] = {{'e', 4}, {'*', 4}, {'t', 2}};   // the header row and the items
    for (const auto& t : typed) {
        SCOPED_TRACE(t.key);
        const qint64 before = FilterSteps();
        QTest::keyClick(g, t.key);
        EXPECT_LE(FilterSteps() - before, 8 * note.size());
        ASSERT_EQ(g->RowCount(), t.rows);
    }
    EXPECT_EQ(g->Cells(0, 1), QStringLiteral("Beet"));
}

TEST(GridDropDown, WheelOverTheOpenGridMovesWithoutSelecting)
{
    GridWindow w;
    w.d.SetItemIndex(1);
    w.Open();
    TVxColGrid* g = w.Grid();
    QWheelEvent wheel(QPointF(5, 40), g->viewport()->mapToGlobal(QPointF(5, 40)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g->viewport(), &wheel);
    EXPECT_NE(g->Row(), 2) << "the wheel moved the row";
    EXPECT_EQ(w.d.ItemIndex(), 1);
    w.d.HideDropDown(false);
    EXPECT_EQ(w.d.ItemIndex(), 1) << "a closing after a wheel turn only keeps the old item";
}

TEST(GridDropDown, KeysOfTheClosedEditStepThroughTheItems)
{
    struct Case { int from; Qt::Key key; TDropDownStyle style; int to; };
    const Case cases[] = {
        {5, Qt::Key_PageDown, TDropDownStyle::dsDropDown, 7},      {-1, Qt::Key_PageDown, TDropDownStyle::dsDropDown, 0},
        {5, Qt::Key_PageUp, TDropDownStyle::dsDropDown, 0},        {7, Qt::Key_Down, TDropDownStyle::dsDropDown, 7},
        {3, Qt::Key_Home, TDropDownStyle::dsDropDown, 3},          {3, Qt::Key_End, TDropDownStyle::dsDropDown, 3},
        {3, Qt::Key_Home, TDropDownStyle::dsDropDownList, 0},      {3, Qt::Key_End, TDropDownStyle::dsDropDownList, 7},
    };
    QStringList names;
    for (int i = 0; i < 8; ++i)
        names << QStringLiteral("item %1").arg(i);
    GridWindow w(names);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, key %2").arg(c.from).arg(c.key).toStdString());
        w.d.SetStyle(c.style);
        w.d.SetItemIndex(c.from);
        QTest::keyClick(&w.d, c.key);
        EXPECT_EQ(w.d.ItemIndex(), c.to);
    }
}

TEST(GridDropDown, GridModeReadsTheApplicationsRows)
{
    GridWindow w(QStringList{});
    w.d.Columns().Clear();
    w.d.Columns().Add();
    w.d.Columns().Add();
    w.d.SetUseItems(false);
    TVxColGrid* g = w.Grid();
    g->SetColCount(5);
    g->SetRowCount(4);
    const char* rows[] = {"Code", "A1", "B2", "C3"};
    for (int r = 0; r < 4; ++r)
        g->SetCells(0, r, QString::fromLatin1(rows[r]));
    w.d.SetItemIndex(1);
    EXPECT_EQ(w.d.Text(), QStringLiteral("B2"));
    w.Open();
    EXPECT_EQ(w.d.Columns().Count(), 5) << "a definition for each of the grid's columns";
    EXPECT_EQ(g->Row(), 2);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(w.d.ItemIndex(), 2);
    EXPECT_EQ(w.d.Text(), QStringLiteral("C3"));
}

TEST(GridDropDown, TheOpenGridsMouseEventsArePassedOn)
{
    GridWindow w;
    QStringList told;
    QObject* sender = nullptr;
    w.d.OnGridMouseDown = [&](QObject* Sender, TMouseButton, TShiftState, int, int) {
        sender = Sender;
        told << QStringLiteral("down");
    };
    w.d.OnGridMouseUp = [&](QObject*, TMouseButton, TShiftState, int, int) { told << QStringLiteral("up"); };
    w.Open();
    TVxColGrid* grid = w.Grid();
    const TRect r = grid->CellRect(0, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 5, r.Top + 5));
    EXPECT_EQ(told, (QStringList{"down", "up"}));
    EXPECT_EQ(sender, grid);
    EXPECT_FALSE(w.d.DroppedDown()) << "and the click still picks the row";
    EXPECT_EQ(w.d.ItemIndex(), 1);
}

namespace {
// A descendant that keeps the second column where it is, whatever the application says.
class PinnedColumnDropDown : public TCustomVxGridDropDown {
public:
    using TCustomVxGridDropDown::TCustomVxGridDropDown;
    QList<int> asked;

protected:
    void DoGridColumnMoving(QObject* Sender, int ACol, bool& Allow) override
    {
        asked << ACol;
        TCustomVxGridDropDown::DoGridColumnMoving(Sender, ACol, Allow);
        Allow = Allow && ACol != 1;
    }
};
} // namespace

// Drags the header of the open grid's first column onto the second; the drop-down's events tell what they see.
template <typename W>
QStringList DragFirstHeaderOntoSecond(W& w)
{
    QStringList told;
    w.d.SetColumnMoving(true);
    w.d.OnGridColumnMove = [&told, &w](QObject* Sender, int ACol, bool&) {
        told << QStringLiteral("move %1%2").arg(ACol).arg(Sender == w.Grid() ? "" : " (other sender)");
    };
    w.d.OnGridColumnMoving = [&told](QObject*, int ACol, bool&) { told << QStringLiteral("moving %1").arg(ACol); };
    w.Open();
    TVxColGrid* grid = w.Grid();
    const TRect from = grid->CellRect(0, 0);
    const TRect to = grid->CellRect(1, 0);
    const QPoint press(from.Left + 10, from.Top + 5), drop(to.Left + 10, to.Top + 5);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, press);
    QMouseEvent move(QEvent::MouseMove, drop, grid->viewport()->mapToGlobal(drop), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, drop);
    return told;
}

// A header dragged in the open grid reaches the drop-down's move events through relays a descendant overrides.
TEST(GridDropDown, TheOpenGridsMoveEventsPassThroughOverridableRelays)
{
    GridWindow plain;
    EXPECT_EQ(DragFirstHeaderOntoSecond(plain), (QStringList{"move 0", "moving 1"}));
    EXPECT_EQ(plain.Grid()->Cells(1, 0), "Name");

    GridWindowOf<PinnedColumnDropDown> pinned;
    EXPECT_EQ(DragFirstHeaderOntoSecond(pinned), (QStringList{"move 0", "moving 1"}));
    EXPECT_EQ(pinned.d.asked, QList<int>{1});
    EXPECT_EQ(pinned.Grid()->Cells(1, 0), "Length") << "the descendant kept the column in place";
}

namespace {
// A descendant that hears the open grid's mouse and keys through the relays it overrides.
class ListeningDropDown : public TCustomVxGridDropDown {
public:
    using TCustomVxGridDropDown::TCustomVxGridDropDown;
    QStringList heard;

protected:
    void DoGridMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        heard << QStringLiteral("mouse down");
        TCustomVxGridDropDown::DoGridMouseDown(Sender, Button, Shift, X, Y);
    }
    void DoGridKeyDown(QObject* Sender, std::uint16_t& Key, TShiftState Shift) override
    {
        heard << QStringLiteral("key %1").arg(Key);
        TCustomVxGridDropDown::DoGridKeyDown(Sender, Key, Shift);
    }
};
} // namespace

TEST(GridDropDown, TheGridsMouseAndKeysReachOverridableRelaysAndALinkHandlerHoldsThePopupOpen)
{
    GridWindowOf<ListeningDropDown> w({QStringLiteral("<a href=\"site\">Link</a>"), QStringLiteral("Plain")});
    QStringList appHeard;
    w.d.OnGridMouseDown = [&](QObject*, TMouseButton, TShiftState, int, int) { appHeard << "mouse down"; };
    bool heldDuringHandler = false;
    w.d.OnGridAnchorClick = [&](QObject*, int, int, const QString& Anchor, bool& AutoHandle) {
        heldDuringHandler = w.d.DropDownForm()->BlockActivate();
        appHeard << Anchor;
        AutoHandle = false;
    };
    w.Open();
    TVxColGrid* grid = w.Grid();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_TRUE(w.d.heard.contains(QStringLiteral("key %1").arg(0x28))) << w.d.heard.join(", ").toStdString();

    const auto click = [&](int Row) {
        const TRect r = w.Grid()->CellRect(0, Row);
        QTest::mouseClick(w.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(r.Left + 8, r.Top + r.Height() / 2));
    };
    click(2);
    EXPECT_TRUE(w.d.heard.contains(QStringLiteral("mouse down")));
    EXPECT_TRUE(appHeard.contains(QStringLiteral("mouse down"))) << "the override passed it on";

    if (!w.d.DroppedDown())
        w.Open();
    click(1);
    ASSERT_TRUE(appHeard.contains(QStringLiteral("site"))) << appHeard.join(", ").toStdString();
    EXPECT_TRUE(heldDuringHandler);
    EXPECT_FALSE(w.d.DropDownForm()->BlockActivate()) << "released after the handler";
}

// Typing in the closed edit completes from the items' lookup texts, in any letter case or, with MatchCase, in the
// typed one; the completed item is selected once the key is up, its own text shown and the added tail selected.
// Backspace takes the tail away without completing again. The type-ahead is off, so only the completion acts.
TEST(GridDropDown, TypingInTheClosedEditCompletesInTheLetterCaseMatchCaseAsks)
{
    const struct {
        bool matchCase;
        const char* typed;
        const char* text;
        const char* tail;
        int item;
    } cases[] = {
        {false, "A", "apple", "pple", 0},  {true, "A", "Apricot", "pricot", 1}, {false, "apr", "Apricot", "icot", 1},
        {true, "B", "B", "", -1},        {true, "b", "banana", "anana", 2},   {false, "x", "x", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.matchCase ? "MatchCase, \"" : "\"") << c.typed << "\"");
        GridWindow w({QStringLiteral("apple"), QStringLiteral("Apricot"), QStringLiteral("banana")});
        w.d.SetLookupMethod(TLookupMethod::lmNone);
        w.d.SetMatchCase(c.matchCase);
        QTest::keyClicks(&w.d, QString::fromLatin1(c.typed));
        EXPECT_EQ(w.d.Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(w.d.selectedText(), QString::fromLatin1(c.tail));
        EXPECT_EQ(w.d.ItemIndex(), c.item);
        if (c.item < 0)
            continue;
        QTest::keyClick(&w.d, Qt::Key_Backspace);
        EXPECT_EQ(w.d.Text(), QString::fromLatin1(c.text).left(int(strlen(c.typed))))
            << "the tail goes and nothing completes it again";
    }
}

// The look the second set-up phase applies must not take a new control's own colours: both list drop-downs start
// with a white-to-grey header, their light item lines and a white list.
template <typename D>
void ExpectStartColours()
{
    QWidget window;
    D& d = *CreateDropDown<D>(&window);
    EXPECT_EQ(d.HeaderColor(), 0xFFFFFFu);
    EXPECT_EQ(d.HeaderColorTo(), 0x808080u);
    EXPECT_EQ(d.LineColor(), 0xF1EDEBu);
    EXPECT_EQ(d.FixedLineColor(), 0xD1BBA4u);
    EXPECT_EQ(d.HeaderFont().Color(), 0x723708u);
    EXPECT_EQ(d.DropDownColor(), 0xFFFFFFu);
    EXPECT_EQ(d.DropDownHeight(), 200);
}

TEST(GridDropDown, ANewControlKeepsItsOwnHeaderAndLineColoursOverTheLook)
{
    ExpectStartColours<TCustomVxGridDropDown>();
    ExpectStartColours<TVxMultiColumnDropDown>();
}

TEST(GridDropDown, VersionReadsTheGridDropDownsOwnNumber)
{
    QWidget window;
    EXPECT_EQ(CreateDropDown<TCustomVxGridDropDown>(&window)->Version(), QStringLiteral("6.0.1.1"));
    EXPECT_EQ(CreateDropDown<TVxCustomDropDown>(&window)->Version(), QStringLiteral("1.2.1.4"));
}
