/*
 * Drives a shown string grid's search strip with synthetic keys and clicks, and checks what the
 * grid, the strip and the program's handlers report back. Nearly every test builds a fresh
 * FooterGrid, so no state carries from one to the next. Settings go in through SearchFooter(),
 * input goes to the controls that Panel() hands out, and results are read from SearchCell(),
 * Row(), the cell texts and the callbacks. Handlers and options are set before the keys are sent,
 * because the strip searches on each change of the edit's text. Points are written column first,
 * then row.
 */
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/VxCheckBox.h"
#include "grid/foundation/VxGridButton.h"
#include "grid/interaction/SearchPanel.h"
#include "grid/model/GridFilter.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QAction>
#include <functional>
#include <utility>
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Grid fixture whose constructor leaves the strip made and visible, which Panel() relies on: it
// dereferences SearchPanel() with no null check. Hiding the footer later does not remove the
// strip, so Panel() still works then. With 30 rows in a height of 300, a resize or the strip
// itself changes how many rows fit.
struct FooterGrid : TVxStringGrid {
    FooterGrid()
    {
        SetColCount(4);
        SetRowCount(30);
        resize(600, 300);
        show();
        SearchFooter().SetVisible(true);
    }
    TSearchPanel& Panel() { return *SearchPanel(); }
};

} // namespace

TEST(SearchPanel, ShownBelowTheCellsOnlyWhenTheFooterIsVisible)
{
    FooterGrid g;
    EXPECT_TRUE(g.Panel().isVisible());
    EXPECT_EQ(g.Panel().height(), TSearchPanel::PanelHeight);
    EXPECT_EQ(g.Panel().geometry().top(), g.height() - TSearchPanel::PanelHeight);
    // QRect::bottom() is top + height - 1, the last pixel row inside the viewport, so a strictly
    // greater top means that the two do not overlap by even one pixel.
    EXPECT_GT(g.Panel().geometry().top(), g.viewport()->geometry().bottom()) << "it covers no cell";
    const int cellsHeight = g.viewport()->height();
    g.resize(600, 400);
    EXPECT_EQ(g.Panel().geometry().top(), g.height() - TSearchPanel::PanelHeight);
    g.SearchFooter().SetVisible(false);
    EXPECT_FALSE(g.Panel().isVisible());
    // The height is measured at 300 with the strip showing. Growing the grid to 400 adds 100, and
    // hiding the strip gives its own PanelHeight back to the cells.
    EXPECT_EQ(g.viewport()->height(), cellsHeight + 100 + TSearchPanel::PanelHeight);
}

TEST(SearchPanel, FindButtonsFollowTheEditText)
{
    FooterGrid g;
    TSearchPanel& p = g.Panel();
    int changes = 0;
    p.OnEditChange = [&](QObject*) { ++changes; };
    // Reads the three buttons afresh at each call, in the order forward, backward, highlight, so
    // one comparison covers them all.
    auto enabled = [&] {
        return std::vector<bool>{p.ForwardButton()->isEnabled(), p.BackwardButton()->isEnabled(),
                                 p.HiliteButton()->isEnabled()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    QTest::keyClicks(p.Edit(), "ab");
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    p.Edit()->clear();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    // One call for "a", one for "ab" and one for the clear: the handler hears changes made by code
    // as well as typed ones.
    EXPECT_EQ(changes, 3);
}

TEST(SearchPanel, EnterFindsForwardCtrlEnterBackwardAndNeitherTypes)
{
    FooterGrid g;
    TSearchPanel& p = g.Panel();
    QStringList clicks;
    p.OnForwardClick = [&](QObject*) { clicks << "next"; };
    p.OnBackwardClick = [&](QObject*) { clicks << "previous"; };
    QTest::keyClicks(p.Edit(), "x");
    QTest::keyClick(p.Edit(), Qt::Key_Return);
    // Qt has two key codes here, Key_Return for the main key and Key_Enter for the keypad. Using
    // one for each direction covers both.
    QTest::keyClick(p.Edit(), Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_EQ(clicks, (QStringList{"next", "previous"}));
    // The text is still the single typed letter, so both keys were used up as commands and left
    // nothing in the edit.
    EXPECT_EQ(p.Edit()->text(), "x");
}

TEST(SearchPanel, HiddenButtonsKeepTheirPlacesAndTheMatchCaseBoxMovesUp)
{
    FooterGrid g;
    TSearchPanel& p = g.Panel();
    // The positions 235, 330 and 425 lie 95 apart, one step for each control. Hiding the highlight
    // button moves the match-case box back one step, 425 - 95 = 330.
    EXPECT_EQ(p.MatchCase()->x(), 425);
    g.SearchFooter().SetShowHighLight(false);
    EXPECT_EQ(p.MatchCase()->x(), 330);
    // A button switched off by the footer is recognised by its height of 0, not by isVisible().
    EXPECT_EQ(p.HiliteButton()->height(), 0);
    g.SearchFooter().SetShowFindNext(false);
    // Only the match-case box closes up. The backward button stays at 235 although the button
    // before it is gone, so its place is left empty.
    EXPECT_EQ(p.BackwardButton()->x(), 235);
    EXPECT_EQ(p.ForwardButton()->height(), 0);
    EXPECT_EQ(p.BackwardButton()->height(), 23);
}

TEST(SearchPanel, RightToLeftPutsTheCloseButtonAtTheRightEdge)
{
    FooterGrid g;
    g.setLayoutDirection(Qt::RightToLeft);
    // The layout is asked for directly after the direction changes, so the geometry read next does
    // not depend on when a layout event arrives.
    g.Panel().LayoutChildren();
    // QRect::right() is left + width - 1, so adding 1 gives the true outer edge, which lies 5
    // pixels inside the strip's right side.
    EXPECT_EQ(g.Panel().ExitButton()->geometry().right() + 1, g.Panel().width() - 5);
}

TEST(SearchPanel, HidingTheFooterWithHighlightDownRemovesTheHighlights)
{
    FooterGrid g;
    g.SetCells(1, 1, "abc");
    g.HilightInGrid(false, false, "b");
    // Highlighting changes the text that Cells() returns. This confirms that the mark is there
    // first; otherwise the final comparison would hold even if nothing had been removed.
    ASSERT_NE(g.Cells(1, 1), "abc");
    // The button is put down by code because the marks came from HilightInGrid, not from a click.
    // The case under test is hiding the footer while the button is down.
    g.Panel().HiliteButton()->SetDown(true);
    g.SearchFooter().SetVisible(false);
    EXPECT_EQ(g.Cells(1, 1), "abc");
}

TEST(SearchPanel, TypingFindsEnterGoesOnCtrlEnterGoesBack)
{
    FooterGrid g;
    g.SetCells(1, 2, "apple");
    g.SetCells(2, 5, "pineapple");
    g.SetCells(3, 9, "grape");
    std::vector<TSearchAction> actions;
    g.OnSearchFooterAction = [&](QObject*, const QString&, int, int, TSearchAction a) { actions.push_back(a); };
    TSearchPanel& p = g.Panel();
    QTest::keyClicks(p.Edit(), "apple");
    // "apple" also occurs inside "pineapple" at (2,5). The first find stays at (1,2), since each
    // longer text is searched again as a first find and does not move on from the last match.
    EXPECT_EQ(g.SearchCell(), (TPoint{1, 2}));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(actions, std::vector<TSearchAction>(5, TSearchAction::saFindFirst)) << "one per typed letter";
    QTest::keyClick(p.Edit(), Qt::Key_Return);
    EXPECT_EQ(g.SearchCell(), (TPoint{2, 5}));
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(actions.back(), TSearchAction::saFindNext);
    QTest::keyClick(p.Edit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(g.SearchCell(), (TPoint{1, 2}));
    EXPECT_EQ(actions.back(), TSearchAction::saFindPrevious);
    // Checked before the failing text is typed, so that the red seen afterwards can only come from
    // the miss.
    EXPECT_NE(p.Edit()->palette().color(QPalette::Base), ToQColor(clRed));
    // The letters are added to what is there, making "applezz", which no cell holds. A failed
    // search resets SearchCell() to (-1,-1).
    QTest::keyClicks(p.Edit(), "zz");
    EXPECT_EQ(g.SearchCell(), (TPoint{-1, -1}));
    EXPECT_EQ(p.Edit()->palette().color(QPalette::Base), ToQColor(clRed));

    // The program is told of each typed text first and may search by itself instead.
    QStringList told;
    g.OnSearchEditChange = [&](QObject*, const QString& Value, bool& DefaultSearch) {
        told << Value;
        DefaultSearch = false;
    };
    // Clearing the edit is itself a change and reaches the handler, so the list is emptied after
    // it. Otherwise an empty string would stand before "g" in the comparison below.
    p.Edit()->clear();
    told.clear();
    // "gr" would match "grape" in row 9, so a current row still at 1 shows that the grid did not
    // search.
    g.SetRow(1);
    QTest::keyClicks(p.Edit(), "gr");
    EXPECT_EQ(told, (QStringList{"g", "gr"}));
    EXPECT_EQ(g.Row(), 1) << "no search of the grid's own";
}

// A long search pasted into the strip over a long cell, by each of the strip's roads: as typed, with case counted,
// the highlight clicked, and typed with the highlight down (tags ignored). Each reads a cell once, whatever the
// two hold: a search that nearly matches everywhere took time of cell x search.
TEST(SearchPanel, ALongSearchReadsEachCellOnce)
{
    FooterGrid g;
    QApplication::setActiveWindow(&g);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    // The search is 1000 a's, a b and 1000 a's, 2001 characters in all. In a cell of 20000 a's
    // each of the 18000 possible starts agrees for 1000 characters before it fails, about 18
    // million comparisons if each start is tried anew.
    constexpr int n = 20000, m = 2000;
    const QString half(m / 2, u'a');
    g.SetCells(1, 1, QString(n, u'a'));
    // Differs from the search only in the case of its middle letter, so it is found while case is
    // ignored and missed once case counts.
    g.SetCells(2, 3, half + u'B' + half);
    const QString search = half + u'b' + half;
    TSearchPanel& p = g.Panel();
    // FilterSteps() is a running count, so the cost of an action is the difference between the
    // readings before and after it.
    const auto stepsOf = [](const auto& action) {
        const qint64 before = FilterSteps();
        action();
        return FilterSteps() - before;
    };
    // Pasting brings the whole text in one change, where typing it would start a search for each
    // of its 2001 letters. A failed ASSERT in here leaves only the lambda, not the test.
    const auto paste = [&] {
        p.Edit()->clear();
        QGuiApplication::clipboard()->setText(search);
        QTest::keyClick(p.Edit(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(p.Edit()->text(), search);
    };
    const auto expectLinear = [&](const char* road, qint64 steps) {
        // The lower bound guards the upper one: a search that skipped the long cell, or did not go
        // through the counter, would otherwise pass with a tiny count.
        EXPECT_GE(steps, n) << road << ": the long cell read by the counted search";
        // The limit is 8 * (20000 + 4000) = 192000 steps. That leaves room for several passes over
        // cell and search, yet is far below the millions that restarting at each character would
        // take.
        EXPECT_LE(steps, 8 * (n + 2 * m)) << road;
    };
    expectLinear("typed", stepsOf(paste));
    EXPECT_EQ(g.SearchCell(), (TPoint{2, 3}));
    QTest::mouseClick(p.MatchCase(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(p.MatchCase()->Checked());
    expectLinear("case counted", stepsOf(paste));
    EXPECT_EQ(g.SearchCell(), (TPoint{-1, -1}));
    // Switches case counting off again, so that the cell with the capital B matches in the steps
    // that follow.
    QTest::mouseClick(p.MatchCase(), Qt::LeftButton, {}, QPoint(5, 5));
    // Pasted outside stepsOf, so that the next count holds the work of the highlight click alone.
    paste();
    expectLinear("highlight clicked", stepsOf([&] { QTest::mouseClick(p.HiliteButton(), Qt::LeftButton, {}, QPoint(5, 5)); }));
    ASSERT_TRUE(p.HiliteButton()->Down());
    EXPECT_NE(g.Cells(2, 3), half + u'B' + half) << "marked";
    expectLinear("typed with the highlight down", stepsOf(paste));
    EXPECT_EQ(g.SearchCell(), (TPoint{2, 3}));
}

TEST(SearchPanel, CloseTellsAndHidesTheFooter)
{
    FooterGrid g;
    int closes = 0;
    g.OnSearchFooterClose = [&](QObject*) { ++closes; };
    // A real click on the button, so the whole path is covered: the program's handler runs once,
    // the footer's setting turns off and the strip disappears with it.
    QTest::mouseClick(g.Panel().ExitButton(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(g.SearchFooter().Visible());
    EXPECT_FALSE(g.Panel().isVisible());
}

TEST(SearchPanel, CtrlFInTheGridFocusesTheSearchEditOnlyWhenTheFooterShows)
{
    FooterGrid g;
    g.setFocus();
    QTest::keyClick(g.viewport(), Qt::Key_F, Qt::ControlModifier);
    // focusWidget() names the child that last took focus within the grid, even if the window is
    // not active. That is why this test does not wait for activation.
    EXPECT_EQ(g.focusWidget(), g.Panel().Edit());

    FooterGrid hidden;
    hidden.SearchFooter().SetVisible(false);
    hidden.setFocus();
    QTest::keyClick(hidden.viewport(), Qt::Key_F, Qt::ControlModifier);
    // The hidden grid still has its strip and edit, so this compares against a real widget and
    // shows that the shortcut left the focus elsewhere.
    EXPECT_NE(hidden.focusWidget(), hidden.Panel().Edit());
}

// A control of the strip that a program deleted through its getter is made again where the grid next reaches
// it, dressed by the footer's settings, and the strip works by the user's keys and clicks as before.
TEST(SearchPanel, AControlAProgramDeletedIsMadeAgain)
{
    // Holds getters rather than pointers, because every round has a new grid and the control must
    // be looked up in that grid's own strip.
    const std::pair<const char*, std::function<QWidget*(TSearchPanel&)>> controls[] = {
        {"edit", [](TSearchPanel& p) { return p.Edit(); }},
        {"find next", [](TSearchPanel& p) { return p.ForwardButton(); }},
        {"find previous", [](TSearchPanel& p) { return p.BackwardButton(); }},
        {"close", [](TSearchPanel& p) { return p.ExitButton(); }},
        {"highlight", [](TSearchPanel& p) { return p.HiliteButton(); }},
        {"match case", [](TSearchPanel& p) { return p.MatchCase(); }},
    };
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        FooterGrid g;
        g.SetCells(1, 2, "apple");
        g.SetCells(2, 5, "pineapple");
        // Set before the control is deleted, so a remade button can show "Onward" only by taking
        // it from the footer's settings.
        g.SearchFooter().SetFindNextCaption("Onward");
        delete control(g.Panel());
        g.setFocus();
        QTest::keyClick(g.viewport(), Qt::Key_F, Qt::ControlModifier);
        TSearchPanel& p = g.Panel();
        ASSERT_EQ(g.focusWidget(), p.Edit());
        // Typing and then clicking forward shows that remade controls are connected again, not
        // just present: the edit must start a search and the button must move on to the second
        // match.
        QTest::keyClicks(p.Edit(), "apple");
        EXPECT_EQ(g.SearchCell(), (TPoint{1, 2}));
        QTest::mouseClick(p.ForwardButton(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(g.SearchCell(), (TPoint{2, 5}));
        EXPECT_EQ(p.ForwardButton()->Caption(), "Onward");
        // Height is checked along with visibility because a button that the footer switches off is
        // squeezed to height 0.
        for (QWidget* w : {static_cast<QWidget*>(p.Edit()), static_cast<QWidget*>(p.ForwardButton()),
                           static_cast<QWidget*>(p.HiliteButton()), static_cast<QWidget*>(p.MatchCase())})
            EXPECT_TRUE(w->isVisible() && w->height() > 0) << w->metaObject()->className();
    }
}

// Typing into the footer with hidden rows searched finds a record inside a closed group: the group opens and the
// record becomes current, in view.
TEST(SearchPanel, TypingFindsARecordInAClosedGroupAndOpensIt)
{
    FooterGrid g;
    g.SetRowCount(10);
    g.SetFixedRows(1);
    const char* groups[] = {"A", "A", "B", "B", "C", "C", "C", "D", "D"};
    for (int r = 1; r < 10; ++r) {
        // Rows 5, 6 and 7 get "C", so the record "n6" in row 6 lies in the group that is closed
        // below.
        g.SetCells(1, r, groups[r - 1]);
        g.SetCells(2, r, QStringLiteral("n%1").arg(r));
    }
    g.SearchFooter().SetSearchHiddenRows(true);
    // Grouping inserts node rows and shifts the records, so row numbers from before this call no
    // longer apply. The loop below finds the node of C by its text.
    g.Group(1);
    int closedC = -1;
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
        if (g.IsNode(r) && g.Cells(1, r).startsWith("C"))
            closedC = r;
    ASSERT_GE(closedC, 0);
    // True means closed here. The search has to turn it to false, which the assertion after typing
    // checks.
    g.SetNodeState(closedC, true);
    // Starts at the first row below the header, so the current row reaches "n6" only through the
    // search.
    g.SetRow(g.FixedRows());
    QTest::keyClicks(g.Panel().Edit(), "n6");
    ASSERT_FALSE(g.GetNodeState(closedC));
    EXPECT_EQ(g.Cells(1, g.Row()), "n6") << "the found record is current";   // Group moves the grouped column
    EXPECT_GE(g.Row(), g.TopRow());
    EXPECT_LT(g.Row(), g.TopRow() + g.VisibleRowCount());
}

// The program hears once that the strip is made, laid out with the footer's captions, when the footer first shows.
TEST(SearchPanel, TheProgramHearsWhenTheStripIsMade)
{
    // A plain grid is used because FooterGrid shows its footer in the constructor, before a
    // handler could be attached.
    TVxStringGrid g;
    g.resize(600, 300);
    g.show();
    g.SearchFooter().SetFindNextCaption("Next one");
    QStringList heard;
    g.OnCreatedSearchFooter = [&](QObject* Sender) {
        // Reads the caption during the callback, which shows that the strip can already be reached
        // through the grid and is dressed by then.
        heard << (Sender == &g ? g.SearchPanel()->ForwardButton()->Caption() : QStringLiteral("other sender"));
    };
    g.SearchFooter().SetVisible(true);
    g.SearchFooter().SetVisible(false);
    g.SearchFooter().SetVisible(true);
    EXPECT_EQ(heard, QStringList{"Next one"});
}

// A program's action linked to the footer's find-next button and match-case box: the controls take its texts and
// state, follow its changes while they still show what it had, and a click or the space bar runs it.
TEST(SearchPanel, AProgramsActionsRunOnTheFooterButtonAndTheMatchCaseBox)
{
    FooterGrid g;
    // The window has to be active for the hasFocus() wait near the end, since a widget in an
    // inactive window does not report focus.
    QApplication::setActiveWindow(&g);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    TSearchPanel& p = g.Panel();
    QStringList footer;
    p.OnForwardClick = [&](QObject*) { footer << "next"; };
    QAction find(QStringLiteral("&Find it"));
    find.setToolTip(QStringLiteral("Find the record"));
    int finds = 0;
    QObject::connect(&find, &QAction::triggered, [&] { ++finds; });
    TVxGridButton& next = *p.ForwardButton();
    next.SetAction(&find);
    EXPECT_EQ(next.Action(), &find);
    EXPECT_EQ(next.Caption(), "&Find it");
    EXPECT_EQ(next.Hint(), "Find the record");

    QTest::keyClicks(p.Edit(), "x");             // the footer enables its find buttons for a text
    ASSERT_TRUE(next.isEnabled());
    QTest::mouseClick(&next, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(finds, 1);
    EXPECT_TRUE(footer.isEmpty()) << "the action runs in place of the click's handler";

    find.setText(QStringLiteral("Next"));
    EXPECT_EQ(next.Caption(), "Next");
    next.SetCaption(QStringLiteral("Mine"));     // set on the button itself: the action no longer writes it
    find.setText(QStringLiteral("Other"));
    EXPECT_EQ(next.Caption(), "Mine");

    // The button follows the action's enabled state, so the click below is ignored. The count of
    // finds, still 1 afterwards, confirms it.
    find.setEnabled(false);
    EXPECT_FALSE(next.isEnabled());
    QTest::mouseClick(&next, Qt::LeftButton, {}, QPoint(5, 5));
    find.setVisible(false);
    EXPECT_FALSE(next.isVisible());
    find.setVisible(true);
    find.setEnabled(true);
    EXPECT_TRUE(next.isEnabled());
    EXPECT_EQ(finds, 1);

    next.OnClick = [&](QObject*) { footer << "own"; };   // a handler set after linking runs instead
    QTest::mouseClick(&next, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(footer, QStringList{"own"});
    EXPECT_EQ(finds, 1);

    QAction matchCase(QStringLiteral("Match &case"));
    matchCase.setCheckable(true);
    int toggles = 0;
    QObject::connect(&matchCase, &QAction::triggered, [&] { ++toggles; });
    TVxCheckBox& box = *p.MatchCase();
    box.SetAction(&matchCase);
    EXPECT_EQ(box.Caption(), "Match &case");
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(box.Checked());
    EXPECT_TRUE(matchCase.isChecked());
    // The click gives the box focus, and the space bar is sent only once that has happened. The
    // space then toggles the box back, so toggles goes from 1 to 2 and both checked states return
    // to false.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.hasFocus(); }, 5000));
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(box.Checked());
    EXPECT_FALSE(matchCase.isChecked());

    {
        // Destroyed at the end of this block while still linked. The box must drop its pointer by
        // itself, or the click that follows would reach a dead action.
        QAction gone(QStringLiteral("Gone"));
        box.SetAction(&gone);
    }
    EXPECT_EQ(box.Action(), nullptr);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));   // nothing left to run; the box still toggles
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(toggles, 2);
}

// "ab" typed with each of the footer's options: the match each allows, told to the program as the first find.
// ab stands in the header (1,0), and in cab (2,2), abd (3,3) and abc (1,4).
TEST(SearchPanel, TypingFindsWhatEachFooterOptionAllows)
{
    struct Case {
        const char* name;
        std::function<void(TSearchFooter&)> set;
        TPoint found;
    };
    // By columns, column 1 is read downwards and gives (1,4). By rows, row 2 comes first and gives
    // (2,2), but "cab" does not begin with "ab", so matching at the start moves on to (3,3). The
    // header's "ab" wins only when fixed cells are included.
    const Case cases[] = {
        {"column by column", [](TSearchFooter&) {}, {1, 4}},
        {"row by row", [](TSearchFooter& f) { f.SetSearchDirection(TSearchDirection::sdLeftRight); }, {2, 2}},
        {"row by row, at the start only",
         [](TSearchFooter& f) {
             f.SetSearchDirection(TSearchDirection::sdLeftRight);
             f.SetSearchMatchStart(true);
         },
         {3, 3}},
        {"in column 3", [](TSearchFooter& f) { f.SetSearchColumn(3); }, {3, 3}},
        {"in the current column 2", [](TSearchFooter& f) { f.SetSearchActiveColumnOnly(true); }, {2, 2}},
        {"with the fixed cells", [](TSearchFooter& f) { f.SetSearchFixedCells(true); }, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FooterGrid g;
        g.SetCells(1, 0, "ab");
        g.SetCells(2, 2, "cab");
        g.SetCells(3, 3, "abd");
        g.SetCells(1, 4, "abc");
        // Needed by the case that searches the current column only. The first case still finds
        // column 1, so a first find does not begin at the current cell.
        g.SetCol(2);
        c.set(g.SearchFooter());
        std::vector<std::pair<TPoint, TSearchAction>> told;
        g.OnSearchFooterAction = [&](QObject*, const QString& Value, int ACol, int ARow, TSearchAction a) {
            // The letter "a" reports a find of its own. Keeping only the reports for the full text
            // leaves exactly one entry to compare.
            if (Value == "ab")
                told.emplace_back(TPoint{ACol, ARow}, a);
        };
        QTest::keyClicks(g.Panel().Edit(), "ab");
        EXPECT_EQ(g.SearchCell(), c.found);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, c.found);
        EXPECT_EQ(told[0].second, TSearchAction::saFindFirst);
    }
}

// Typing marks every match while the highlight button is down (pressed by a click) or AlwaysHighLight is on, in
// the search column alone when one is set; each further letter marks the longer text only.
TEST(SearchPanel, TypingHighlightsWhenTheButtonIsDownOrAlways)
{
    struct Case {
        const char* name;
        bool press, always;
        // -1 sets no search column, so matches in all columns are marked.
        int column;
        std::vector<bool> marked;   // cells (1,2), (2,3), (3,4)
    };
    const Case cases[] = {
        {"neither", false, false, -1, {false, false, false}},
        {"button down", true, false, -1, {true, true, false}},
        {"always", false, true, -1, {true, true, false}},
        {"always, column 2 only", false, true, 2, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FooterGrid g;
        g.SetCells(1, 2, "xab");
        g.SetCells(2, 3, "abc");
        // Contains "a" but not "ab": it is marked after the first letter and must lose its mark
        // after the second.
        g.SetCells(3, 4, "axb");
        g.SearchFooter().SetAlwaysHighLight(c.always);
        g.SearchFooter().SetSearchColumn(c.column);
        TSearchPanel& p = g.Panel();
        QTest::keyClicks(p.Edit(), "a");
        if (c.press) {
            QTest::mouseClick(p.HiliteButton(), Qt::LeftButton, {}, QPoint(5, 5));
            ASSERT_TRUE(p.HiliteButton()->Down());
            EXPECT_NE(g.Cells(3, 4), "axb") << "the click marks the text typed so far";
        }
        QTest::keyClicks(p.Edit(), "b");
        // A cell counts as marked when its text differs from what was stored, since the marks
        // become part of the text.
        const std::vector<bool> marked{g.Cells(1, 2) != "xab", g.Cells(2, 3) != "abc", g.Cells(3, 4) != "axb"};
        EXPECT_EQ(marked, c.marked);
        p.Edit()->clear();
        if (c.press || c.always) {
            // This cell is the one checked because it is marked in all the cases that highlight,
            // including the one limited to column 2.
            EXPECT_EQ(g.Cells(2, 3), "abc") << "an emptied edit marks nothing";
        }
    }
}

// A match in the last record, found by typing, stands whole in view above the strip.
TEST(SearchPanel, TypingFindsTheLastRecordInViewAboveTheStrip)
{
    FooterGrid g;
    // Rows count from 0, so 29 is the last of the 30 and starts out below the visible part.
    // Finding it forces the grid to scroll.
    g.SetCells(2, 29, "last");
    QTest::keyClicks(g.Panel().Edit(), "last");
    ASSERT_EQ(g.Row(), 29);
    const TRect R = g.CellRect(2, 29);
    // An empty rectangle would satisfy the two limits below without the cell being in view.
    EXPECT_GT(R.Bottom, R.Top);
    EXPECT_LE(R.Bottom, g.viewport()->height());
    // CellRect() is relative to the viewport while the strip's geometry is relative to the grid,
    // so the bottom edge is mapped into the grid before the two are compared.
    EXPECT_LE(g.viewport()->mapTo(&g, QPoint(0, R.Bottom)).y(), g.Panel().geometry().top());
}

// The grid's AutoThemeAdapt goes to its search strip, whose buttons draw flat in the theme's way, and back.
TEST(SearchPanel, TheGridsThemeAdaptationReachesTheStripsButtons)
{
    FooterGrid g;
    TSearchPanel& p = g.Panel();
    // True comes first, so the second round checks that buttons already made flat return to their
    // former look.
    for (const bool adapt : {true, false}) {
        SCOPED_TRACE(adapt);
        g.SetAutoThemeAdapt(adapt);
        EXPECT_EQ(g.SearchFooter().AutoThemeAdapt(), adapt);
        for (TVxGridButton* b : {p.ForwardButton(), p.BackwardButton(), p.HiliteButton()}) {
            EXPECT_EQ(b->AutoThemeAdapt(), adapt);
            EXPECT_EQ(b->Flat(), adapt);
        }
    }
}
