// The design-time helper panel: what a click on each of its entries does, where its entries begin and end,
// and that it shows only at design time.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "platform/Canvas.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// 8 columns and 16 rows, more than the 400 x 300 client holds, so that cells lie under the panel.
class DesignGrid : public TVxStringGrid {
public:
    explicit DesignGrid(bool ADesigning = true) : Designing(ADesigning)
    {
        SetColCount(8);
        SetRowCount(16);
        resize(400, 300);
        show();
    }
    bool IsDesigning() override { return Designing; }
    using TVxStringGrid::DesignHelperHitTest;

    QWidget* View() { return viewport(); }
    int R() { return viewport()->width(); }
    int B() { return viewport()->height(); }
    // The panel's measures from its font, as a user's eye would place them.
    int H() { return 4 * FontHeight() + 18; }
    int Line() { return FontHeight() + 2; }
    static int FontHeight() { return PanelFont().height(); }
    static int TextWidth(const QString& s) { return PanelFont().horizontalAdvance(s); }
    // Entry 1..3's middle, a little inside its left end; the close glyph's middle.
    QPoint Entry(int n) { return {R() - 140, B() - H() + 4 + n * Line() + Line() / 2}; }
    QPoint Close() { return {R() - 8, B() - H() + 8}; }

    void Click(QPoint p) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, p); }
    void Move(QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, p, viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &e);
    }
    QImage Shot(const QRect& r) { return viewport()->grab(r).toImage().convertToFormat(QImage::Format_RGB32); }
    QImage PanelShot() { return Shot(QRect(R() - 150, B() - H(), 150, H())); }
    bool Editing() const { return Options().testFlag(TGridOption::goEditing); }

    bool Designing;

private:
    static QFontMetrics PanelFont()
    {
        TFont f;
        f.SetName("Tahoma");
        f.SetSize(8);
        return QFontMetrics(f.toQFont());
    }
};

int CountColor(const QImage& img, QColor c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

QMenu* OpenMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

TEST(DesignHelper, ClicksOnAllowEditAndColumnNumbersSwitchThem)
{
    DesignGrid g;
    ASSERT_FALSE(g.Editing());
    g.Click(g.Entry(1));
    EXPECT_TRUE(g.Editing());
    g.Click(g.Entry(1));
    EXPECT_FALSE(g.Editing());

    // The column numbers show in row 0 in grey, right-aligned: switched off, the header cell loses them.
    const TRect cell = g.CellRect(3, 0);
    const QRect header(cell.Left, cell.Top, cell.Right - cell.Left, cell.Bottom - cell.Top);
    const QColor grey(128, 128, 128);
    const QImage withNumbers = g.Shot(header);
    g.Click(g.Entry(2));
    const QImage without = g.Shot(header);
    EXPECT_GT(CountColor(withNumbers, grey), CountColor(without, grey));
    DesignGrid running(false);
    EXPECT_EQ(running.Shot(header), without);
    g.Click(g.Entry(2));
    EXPECT_EQ(g.Shot(header), withNumbers);
    EXPECT_EQ(OpenMenu(), nullptr);
}

TEST(DesignHelper, LookEntryOpensTheLookMenuAndAPickSetsTheLook)
{
    DesignGrid g;
    g.SetLook(TGridLook::glVista);
    g.Click(g.Entry(3));
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts, checked;
    for (QAction* a : menu->actions()) {
        texts << a->text();
        if (a->isChecked())
            checked << a->text();
    }
    EXPECT_EQ(texts, QStringList({"Standard", "Soft", "Classic", "Zarn", "ListView", "Office 2007", "Windows XP",
                                  "Windows Vista", "Windows 7"}));
    EXPECT_EQ(checked, QStringList{"Windows Vista"});

    // Each entry stands for its own look: a pick of each sets it.
    const struct {
        int index;
        TGridLook look;
    } picks[] = {{0, TGridLook::glStandard}, {4, TGridLook::glListView}, {5, TGridLook::glOffice2007},
                 {6, TGridLook::glXP},       {8, TGridLook::glWin7},     {1, TGridLook::glSoft}};
    for (const auto& p : picks) {
        if (!menu) {
            g.Click(g.Entry(3));
            menu = OpenMenu();
            ASSERT_NE(menu, nullptr);
        }
        QAction* a = menu->actions().at(p.index);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        EXPECT_EQ(g.Look(), p.look) << a->text().toStdString();
        EXPECT_EQ(OpenMenu(), nullptr);
        menu = nullptr;
    }

    // Escape leaves the look as it was.
    g.Click(g.Entry(3));
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(g.Look(), TGridLook::glSoft);
}

TEST(DesignHelper, CloseHidesThePanelAndItsPlaceIsCellsAgain)
{
    DesignGrid g;
    DesignGrid running(false);
    const QImage open = g.PanelShot();
    EXPECT_NE(open, running.PanelShot());
    // The panel's frame at its bottom-left corner, its tooltip colour inside.
    const QColor info = ToQColor(ColorToRGB(clInfoBk));
    EXPECT_EQ(open.pixelColor(0, open.height() - 1), QColor(128, 128, 128));
    EXPECT_EQ(open.pixelColor(2, open.height() - 3), info);

    // The click selects the cell under it as well, so the place is compared by the panel's colour.
    g.Click(g.Close());
    EXPECT_FALSE(g.ShowDesignHelper());
    EXPECT_EQ(CountColor(g.PanelShot(), info), 0);
    g.Click(g.Entry(1));
    EXPECT_FALSE(g.Editing());
}

TEST(DesignHelper, AGridAtRunTimeTreatsTheClickAsOnACell)
{
    DesignGrid g(false);
    const QPoint p = g.Entry(1);
    const TGridCoord cell = g.MouseCoord(p.x(), p.y());
    ASSERT_GE(cell.X, g.FixedCols());
    g.Click(p);
    EXPECT_FALSE(g.Editing());
    EXPECT_EQ(g.Col(), cell.X);
    EXPECT_EQ(g.Row(), cell.Y);
    g.Click(g.Entry(3));
    EXPECT_EQ(OpenMenu(), nullptr);
}

TEST(DesignHelper, HitTestAtTheEntriesBorders)
{
    DesignGrid g;
    const int R = g.R(), B = g.B(), H = g.H(), line = g.Line();
    const int editEnd = R - 132 + DesignGrid::TextWidth("Allow edit");
    const int numbersEnd = R - 132 + DesignGrid::TextWidth("Column numbers");
    const int lookEnd = R - 150 + DesignGrid::TextWidth("Set look: Standard");
    const int top1 = B + line - H + 4, top2 = top1 + line, top3 = top2 + line;
    const struct {
        int x, y, expected;
    } cases[] = {
        {R - 15, B - H + 1, 4},       {R - 1, B - H + 15, 4},    {R - 16, B - H + 8, -1},
        {R - 8, B - H, -1},           {R - 8, B - H + 16, -1},
        {R - 149, top1 + 1, 1},       {editEnd - 1, top1 + line - 1, 1},
        {R - 150, top1 + 1, -1},      {editEnd, top1 + 1, -1},   {R - 140, top1, -1},
        {R - 140, top2, -1},          {R - 140, top2 + 1, 2},    {numbersEnd - 1, top2 + line - 1, 2},
        {numbersEnd, top2 + 1, -1},   {R - 140, top3 + 1, 3},    {lookEnd - 1, top3 + line - 1, 3},
        {lookEnd, top3 + 1, -1},      {R - 140, top3 + line, -1}, {10, 10, -1},
    };
    g.SetLook(TGridLook::glStandard);
    for (const auto& c : cases)
        EXPECT_EQ(g.DesignHelperHitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
    // The look entry is as wide as the look's name.
    g.SetLook(TGridLook::glOffice2007);
    EXPECT_EQ(g.DesignHelperHitTest(lookEnd, top3 + 1), 3);
}

TEST(DesignHelper, TheEntryUnderTheMouseIsUnderlined)
{
    DesignGrid g;
    const QImage plain = g.PanelShot();
    g.Move(g.Entry(2));
    const QImage hovered = g.PanelShot();
    EXPECT_GT(CountColor(hovered, QColor(0, 0, 128)), CountColor(plain, QColor(0, 0, 128)));
    g.Move(QPoint(10, 10));
    EXPECT_EQ(g.PanelShot(), plain);
}

} // namespace
