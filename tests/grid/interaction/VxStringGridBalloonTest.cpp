#include "InteractionTestGrid.h"
#include "grid/core/GridCellObjects.h"
#include "grid/core/GridSettings.h"
#include "grid/interaction/GridAuxWindows.h"
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>

namespace {
QPoint CellPoint(const TVxStringGrid& g, int c, int r)
{
    const TRect rc = g.CellRect(c, r);
    return {rc.Left + 5, rc.Top + 5};
}

TBalloonWindow* BalloonOf(QWidget& g)
{
    for (QObject* child : g.children())
        if (auto* tip = dynamic_cast<TBalloonWindow*>(child))
            return tip;
    return nullptr;
}

// A grid with balloons that come quickly, the way a user switches them on, and stay until the pointer moves on.
// A balloon opens below and right of the pointer: the tests move up and left from one, or far away, so that the
// pointer never lands on it.
struct BalloonGrid : TestGrid {
    explicit BalloonGrid(int Initial = 20)
    {
        Balloon().SetInitialDelay(Initial);
        Balloon().SetReshowDelay(20);
        Balloon().SetAutoHideDelay(kStays);
        Balloon().SetEnable(true);
        EXPECT_TRUE(MovePointerAway(viewport()));   // an earlier test may have left it on a cell
    }
    static constexpr int kStays = 60000;
};

struct Shown {
    QString Title;
    QString Text;
    int Icon = -1;
};

// The pointer comes to rest on a cell; answers what the balloon shows there (an empty record when none came).
Shown RestOn(TestGrid& g, int c, int r)
{
    EXPECT_TRUE(MovePointer(g.viewport(), CellPoint(g, c, r)));
    TBalloonWindow* tip = BalloonOf(g);
    if (!tip || !QTest::qWaitFor([&] { return tip->isVisible(); }, 5000))
        return {};
    return {tip->Title(), tip->Text(), tip->Icon()};
}

// Pixels of red text, whatever the background it was smoothed into.
int RedPixels(const QImage& Image)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QColor c = Image.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 100 && c.blue() < 60;
        }
    return n;
}
} // namespace

TEST(GridBalloons, RestingOnACellShowsItsTextUnderABlankInfoTitle)
{
    {
        // Not before the pointer has rested: a rest longer than the test never ends in it, however slow the machine.
        BalloonGrid waiting(BalloonGrid::kStays);
        waiting.SetCells(2, 3, "text");
        ASSERT_TRUE(MovePointer(waiting.viewport(), CellPoint(waiting, 2, 3)));
        TBalloonWindow* tip = BalloonOf(waiting);
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(QTest::qWaitFor([&] { return tip->isVisible(); }, 300));
    }
    BalloonGrid g;
    g.SetCells(2, 3, "\r\n\tfirst\tsecond");
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    g.setFocus();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(MovePointer(g.viewport(), CellPoint(g, 2, 3)));
    TBalloonWindow* tip = BalloonOf(g);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 5000));
    EXPECT_EQ(tip->Title(), " ");
    EXPECT_EQ(tip->Text(), "first second");
    EXPECT_EQ(tip->Icon(), int(TBalloonIcon::biInfo));
    EXPECT_TRUE(tip->isWindow());
    EXPECT_TRUE(tip->windowFlags().testFlag(Qt::ToolTip));
    EXPECT_TRUE(tip->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_EQ(QApplication::activeWindow(), &g);
    EXPECT_LE(tip->width(), 300);
    // Below the pointer, not on it.
    EXPECT_GT(tip->y(), g.viewport()->mapToGlobal(CellPoint(g, 2, 3)).y());
    // The pointer keeps to the cell: the balloon stays.
    ASSERT_TRUE(MovePointer(g.viewport(), CellPoint(g, 2, 3) + QPoint(3, 0)));
    EXPECT_TRUE(tip->isVisible());
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, CellPoint(g, 2, 3));
    EXPECT_FALSE(tip->isVisible());
}

// Marked-up cells show their plain text in the balloon, as the cell shows it.
TEST(GridBalloons, RichAndMiniHtmlCellsShowTheirPlainText)
{
    BalloonGrid g;
    g.SetCells(2, 3, "{\\rtf1\\ansi plain {\\b bold}}");
    g.SetCells(4, 3, "<b>marked</b> up");
    EXPECT_EQ(RestOn(g, 2, 3).Text.trimmed(), "plain bold");
    EXPECT_EQ(RestOn(g, 4, 3).Text, "marked up");
}

// With a column hidden inside a merged range, the balloon is the one of the cell the pointer rests on.
TEST(GridBalloons, AMergedRangeWithAHiddenColumnGivesTheCellUnderThePointer)
{
    BalloonGrid g;
    for (int c = 1; c <= 4; ++c)
        g.SetCells(c, 3, QStringLiteral("real %1").arg(c));
    g.MergeCells(1, 3, 3, 1);
    g.HideColumn(2);
    EXPECT_EQ(RestOn(g, 3, 3).Text, "real 4");   // the first cell right of the range
    EXPECT_TRUE(MovePointer(g.viewport(), QPoint(2, 2)));
    EXPECT_EQ(RestOn(g, 2, 3).Text, "real 1");   // the range's last shown column
}

TEST(GridBalloons, OwnBalloonThenTheEventGiveTitleTextAndIcon)
{
    BalloonGrid g;
    g.SetCells(1, 1, "cell");
    g.AddBalloon(1, 1, "Own title", "Own text", TBalloonIcon::biWarning);
    Shown s = RestOn(g, 1, 1);
    EXPECT_EQ(s.Title, "Own title");
    EXPECT_EQ(s.Text, "Own text");
    EXPECT_EQ(s.Icon, int(TBalloonIcon::biWarning));

    int seenIcon = -1, givenIcon = 0;
    TGridCoord seenCell{-1, -1};
    g.OnCellBalloon = [&](QObject*, int ACol, int ARow, QString& ATitle, QString& AText, int& AIcon) {
        seenCell = {ACol, ARow};
        seenIcon = AIcon;
        AIcon = givenIcon;
        ATitle = "Event";
        AText += " & more";
    };
    // Icons outside none..error show none.
    const std::pair<int, int> icons[] = {{3, 3}, {0, 0}, {1, 1}, {4, 0}, {-1, 0}};
    for (const auto& [given, shown] : icons) {
        SCOPED_TRACE(given);
        givenIcon = given;
        RestOn(g, 5, 8);   // away first: the balloon of (1, 1) comes again only after the pointer left it
        s = RestOn(g, 1, 1);
        EXPECT_EQ(s.Title, "Event");
        EXPECT_EQ(s.Text, "Own text & more");
        EXPECT_EQ(s.Icon, shown);
        EXPECT_EQ(seenCell, (TGridCoord{1, 1}));
        EXPECT_EQ(seenIcon, int(TBalloonIcon::biWarning));
    }
}

TEST(GridBalloons, LongTitlesAndTextsAreCutWhoeverGaveThem)
{
    BalloonGrid g;
    g.SetCells(4, 6, QString(3000, QLatin1Char('x')));
    EXPECT_EQ(RestOn(g, 4, 6).Text, QString(2045, QLatin1Char('x')) + "...");

    g.AddBalloon(2, 4, QString(150, QLatin1Char('t')), QString(3000, QLatin1Char('y')), TBalloonIcon::biInfo);
    Shown s = RestOn(g, 2, 4);
    EXPECT_EQ(s.Title, QString(97, QLatin1Char('t')) + "...");
    EXPECT_EQ(s.Text, QString(2045, QLatin1Char('y')) + "...");
    EXPECT_LE(BalloonOf(g)->width(), 300);

    g.OnCellBalloon = [](QObject*, int, int, QString&, QString& AText, int&) { AText = QString(2500, QLatin1Char('z')); };
    EXPECT_EQ(RestOn(g, 1, 1).Text, QString(2045, QLatin1Char('z')) + "...");
}

TEST(GridBalloons, ColoursApplyAtEachBalloonAndTransparencyMakesTheOpacity)
{
    TestGrid g;
    g.Balloon().SetInitialDelay(20);
    g.Balloon().SetReshowDelay(20);
    g.Balloon().SetAutoHideDelay(BalloonGrid::kStays);
    g.Balloon().SetTransparency(64);
    g.Balloon().SetEnable(true);
    g.SetCells(3, 4, "WWWWWW");
    g.SetCells(1, 1, "WWWWWW");

    RestOn(g, 3, 4);
    TBalloonWindow* tip = BalloonOf(g);
    ASSERT_TRUE(tip && tip->isVisible());
    EXPECT_DOUBLE_EQ(tip->windowOpacity(), 191 / 255.0);
    QImage plain = tip->grab().toImage();
    EXPECT_EQ(plain.pixelColor(3, plain.height() - 3), ToQColor(clInfoBk));

    g.Balloon().SetTextColor(clRed);
    g.Balloon().SetBackgroundColor(clYellow);
    RestOn(g, 1, 1);
    ASSERT_TRUE(tip->isVisible());
    const QImage coloured = tip->grab().toImage();
    EXPECT_EQ(coloured.pixelColor(3, coloured.height() - 3), ToQColor(clYellow));
    // The text itself, inside the frame, is written in the text colour.
    EXPECT_GT(RedPixels(coloured.copy(2, 2, coloured.width() - 4, coloured.height() - 4)), 10);
    EXPECT_EQ(RedPixels(plain), 0);

    const QPointer<TBalloonWindow> old = tip;
    g.Balloon().SetEnable(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }, 5000));   // the old window goes at the loop's next turn
    g.Balloon().SetTransparency(0);
    g.Balloon().SetEnable(true);
    RestOn(g, 3, 4);
    ASSERT_NE(BalloonOf(g), nullptr);
    EXPECT_DOUBLE_EQ(BalloonOf(g)->windowOpacity(), 1.0);
}

TEST(GridBalloons, AnotherCellTakesTheBalloonAwayAndTheDelaysHold)
{
    TestGrid g;
    // The delays left to the system would follow the initial one: 60 ms to reshow, 3 s to stay.
    g.Balloon().SetInitialDelay(300);
    g.Balloon().SetReshowDelay(3000);
    g.Balloon().SetAutoHideDelay(150);
    g.Balloon().SetEnable(true);
    g.SetCells(1, 1, "one");
    g.SetCells(3, 4, "two");
    ASSERT_TRUE(MovePointerAway(g.viewport()));
    ASSERT_TRUE(MovePointer(g.viewport(), CellPoint(g, 1, 1)));
    TBalloonWindow* tip = BalloonOf(g);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 5000));
    // The pointer keeps to the cell: the balloon stays until its time is up, well before the system's.
    ASSERT_TRUE(MovePointer(g.viewport(), CellPoint(g, 1, 1) + QPoint(3, 0)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tip->isVisible(); }, 2500));
    // Gone by its time, it does not come back while the pointer stays (twice the initial delay).
    ASSERT_TRUE(MovePointer(g.viewport(), CellPoint(g, 1, 1) + QPoint(1, 1)));
    EXPECT_FALSE(QTest::qWaitFor([&] { return tip->isVisible(); }, 600));

    // Shown again, then taken away at once by another cell; the next one waits for the reshow delay.
    const QPointer<TBalloonWindow> old = tip;
    g.Balloon().SetEnable(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }, 5000));
    g.Balloon().SetAutoHideDelay(-1);
    g.Balloon().SetEnable(true);
    tip = BalloonOf(g);
    ASSERT_TRUE(MovePointer(g.viewport(), CellPoint(g, 3, 4)));
    ASSERT_TRUE(tip && QTest::qWaitFor([&] { return tip->isVisible(); }, 5000));
    EXPECT_EQ(tip->Text(), "two");
    ASSERT_TRUE(MovePointer(g.viewport(), CellPoint(g, 1, 1)));
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(QTest::qWaitFor([&] { return tip->isVisible(); }, 600));
}

TEST(GridBalloons, EnablingMakesTheWindowAndDisablingDestroysIt)
{
    TestGrid g;
    g.SetCells(1, 1, "one");
    g.SetCells(3, 4, "two");
    EXPECT_EQ(BalloonOf(g), nullptr);
    g.Balloon().SetInitialDelay(20);
    g.Balloon().SetAutoHideDelay(BalloonGrid::kStays);
    g.Balloon().SetEnable(true);
    QPointer<TBalloonWindow> first = BalloonOf(g);
    ASSERT_FALSE(first.isNull());
    ASSERT_TRUE(MovePointerAway(g.viewport()));   // an earlier test may have left the pointer on (1,1)
    EXPECT_EQ(RestOn(g, 1, 1).Text, "one");

    g.Balloon().SetEnable(false);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 5000));
    EXPECT_EQ(BalloonOf(g), nullptr);

    g.Balloon().SetEnable(true);
    ASSERT_NE(BalloonOf(g), nullptr);
    EXPECT_EQ(RestOn(g, 3, 4).Text, "two");
}

TEST(GridBalloons, SwitchedOnWhileLoadingTheWindowComesWithTheGridsOwn)
{
    TVxStringGrid g;
    g.BeginLoading();
    g.Balloon().SetEnable(true);
    EXPECT_EQ(BalloonOf(g), nullptr);
    g.show();
    EXPECT_NE(BalloonOf(g), nullptr);
}

TEST(GridBalloons, SettingsAssignKeepsTransparencyAndEnableFiresItsEvent)
{
    TBalloonSettings a, b;
    a.SetTextColor(clRed);
    a.SetInitialDelay(200);
    a.SetTransparency(40);
    int changes = 0;
    b.OnEnableChange = [&](QObject*) { ++changes; };
    a.SetEnable(true);
    b.Assign(&a);
    EXPECT_EQ(b.TextColor(), clRed);
    EXPECT_EQ(b.InitialDelay(), 200);
    EXPECT_TRUE(b.Enable());
    EXPECT_EQ(b.Transparency(), 0);
    EXPECT_EQ(changes, 0);
    b.SetEnable(false);
    EXPECT_EQ(changes, 1);
}

// A balloon shown from the grid of a drop-down goes with the drop-down when Escape closes it.
TEST(GridBalloons, HideWithTheirGridsWindow)
{
    QWidget popup(nullptr, Qt::Popup);
    popup.resize(420, 250);
    auto* g = new TVxStringGrid(&popup);
    g->resize(420, 250);
    g->SetColCount(6);
    g->SetRowCount(20);
    g->SetCells(1, 1, "one");
    g->Balloon().SetInitialDelay(20);
    g->Balloon().SetAutoHideDelay(BalloonGrid::kStays);
    g->Balloon().SetEnable(true);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    ASSERT_TRUE(MovePointerAway(g->viewport()));
    ASSERT_TRUE(MovePointer(g->viewport(), CellPoint(*g, 1, 1)));
    TBalloonWindow* tip = BalloonOf(*g);
    ASSERT_TRUE(tip && QTest::qWaitFor([&] { return tip->isVisible(); }, 5000));
    QTest::keyClick(&popup, Qt::Key_Escape);
    ASSERT_FALSE(popup.isVisible());
    EXPECT_FALSE(tip->isVisible());
}

// A password cell shows outside itself only what it paints: the hint of a cut-off text or of every cell, and the
// balloon, give the password characters, never the text.
TEST(GridBalloons, APasswordCellShowsOnlyWhatItPaintsOutsideItself)
{
    const QString secret = QStringLiteral("Secret9pw");
    const QString shown(secret.size(), u'#');
    const auto passwordGrid = [&](TestGrid& g) {
        g.SetPasswordChar(u'#');
        g.SetColWidths(2, 30);   // narrower than the text
        g.SetCells(2, 3, secret);
        g.OnIsPasswordCell = [](QObject*, int, int ACol, bool& IsPassword) { IsPassword = ACol == 2; };
    };
    // The tool-tip request the pointer resting on the cell brings the viewport, and the tip shown for it.
    const auto tipAt = [](TestGrid& g, int ACol, int ARow) {
        const TRect r = g.CellRect(ACol, ARow);
        const QPoint at(r.Left + 3, r.Top + 3);
        QHelpEvent help(QEvent::ToolTip, at, g.viewport()->mapToGlobal(at));
        QApplication::sendEvent(g.viewport(), &help);
        const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return text;
    };
    for (const bool allCells : {true, false}) {
        SCOPED_TRACE(allCells ? "HintShowCells" : "HintShowLargeText");
        TestGrid g;
        passwordGrid(g);
        if (allCells)
            g.SetHintShowCells(true);
        else
            g.SetHintShowLargeText(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        EXPECT_EQ(tipAt(g, 2, 3), shown);
    }
    BalloonGrid g;
    passwordGrid(g);
    EXPECT_EQ(RestOn(g, 2, 3).Text, shown);
}
