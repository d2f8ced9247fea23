// A grid given colour tones takes the Metro kind of scroll bars, its own thin bars along its edges, and its editors
// and floating footer take the tones; a style puts the platform's bars back.
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/VxStyleIF.h"
#include "grid/interaction/GridAuxWindows.h"
#include "grid/interaction/SearchPanel.h"
#include "grid/core/FloatingFooterPanel.h"
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TColorTones Tones()
{
    TColorTones t;
    t.Background = {0xFAFAFA, 0xA0A0A0, 0x101010};
    t.Foreground = {0x646464, 0x555555, 0xFEFEFE};
    t.Selected = {0x0000C0, 0x000080, 0xFFFFFF};
    t.Hover = {0xD0D0D0, 0xB0B0B0, 0x202020};
    return t;
}

// 40 rows of 20 pixels in a grid 300 high: a page is a dozen rows.
struct ShownGrid : TVxStringGrid {
    ShownGrid()
    {
        SetColCount(12);
        SetRowCount(40);
        SetDefaultRowHeight(20);
        resize(400, 300);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
    // The bars have no meta-object of their own: findChildren's cast would take every custom control.
    QList<TScrollControl*> Bars() const
    {
        QList<TScrollControl*> bars;
        for (QWidget* w : findChildren<QWidget*>())
            if (auto* bar = dynamic_cast<TScrollControl*>(w))
                bars << bar;
        return bars;
    }
};

TEST(MetroScrollBars, TonesMakeTheThinBarsAndAStyleGivesThePlatformsBack)
{
    ShownGrid g;
    ASSERT_TRUE(g.Bars().isEmpty());
    g.SetColorTones(Tones());
    EXPECT_EQ(g.ScrollType(), TScrollType::ssMetro);
    const QList<TScrollControl*> bars = g.Bars();
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(g.ScrollBars(), TScrollStyle::ssNone);
    EXPECT_FALSE(g.verticalScrollBar()->isVisible());
    const QRect inside = g.contentsRect();
    TScrollControl* vertical = bars[0]->width() < bars[0]->height() ? bars[0] : bars[1];
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_EQ(vertical->geometry(), QRect(inside.right() - 5, inside.top(), 6, inside.height()));
    EXPECT_EQ(vertical->focusPolicy(), Qt::NoFocus);

    // A click below the thumb turns a page, as on the platform's bar; the thumb follows.
    const int before = g.TopRow();
    const TScrollThumb thumb = vertical->Thumb();
    ASSERT_TRUE(thumb.Shown);
    QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(3, thumb.Pos + thumb.Size + 5));
    EXPECT_EQ(g.TopRow(), before + g.VisibleRowCount());
    EXPECT_GT(vertical->Thumb().Pos, thumb.Pos);

    g.SetComponentStyle(TZarnStyle::tsWindowsVista);
    EXPECT_EQ(g.ScrollType(), TScrollType::ssNormal);
    EXPECT_TRUE(g.Bars().isEmpty());
    EXPECT_EQ(g.ScrollBars(), TScrollStyle::ssBoth);
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.verticalScrollBar()->isVisible(); }, 5000));
}

TEST(MetroScrollBars, TheEditorsAndTheFloatingFooterTakeTheTones)
{
    ShownGrid g;
    g.FloatingFooter().SetVisible(true);
    const TColorTones t = Tones();
    g.SetColorTones(t);
    EXPECT_EQ(g.FloatingFooter().Color(), t.Foreground.BrushColor);
    for (TEditButtonColors* button : std::initializer_list<TEditButtonColors*>{
             g.EditBtn()->Button(), g.EditCombo(), g.SpinEdit()->Button(), g.DatePicker()}) {
        EXPECT_EQ(button->ButtonColor(), t.Background.BrushColor);
        EXPECT_EQ(button->ButtonColorHot(), t.Hover.BrushColor);
        EXPECT_EQ(button->ButtonColorDown(), t.Selected.BrushColor);
        EXPECT_EQ(button->ButtonBorderColor(), t.Background.BorderColor);
    }
    EXPECT_EQ(g.EditCombo()->BorderColor(), g.Color());
    EXPECT_EQ(g.DatePicker()->BorderColor(), t.Background.BrushColor);
    EXPECT_TRUE(g.DatePicker()->MetroStyle());
}

// The bars stand beside the panels below the cells, as aligned controls stack: the bottom bar lies above the
// floating footer and the search strip, so the find edit is whole and a click on the strip where the bar lay
// reaches the strip and never pages sideways.
TEST(MetroScrollBars, TheBarsStandAboveTheFloatingFooterAndTheSearchStrip)
{
    ShownGrid g;
    g.SetColCount(30);
    g.SetColorTones(Tones());
    g.FloatingFooter().SetVisible(true);
    g.SearchFooter().SetVisible(true);
    const QList<TScrollControl*> bars = g.Bars();
    ASSERT_EQ(bars.size(), 2);
    TScrollControl* vertical = bars[0]->width() < bars[0]->height() ? bars[0] : bars[1];
    TScrollControl* across = vertical == bars[0] ? bars[1] : bars[0];
    ASSERT_NE(g.SearchPanel(), nullptr);
    ASSERT_NE(g.FooterPanel(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.SearchPanel()->isVisible() && g.FooterPanel()->isVisible(); }));
    const QRect strip = g.SearchPanel()->geometry();
    const QRect footer = g.FooterPanel()->geometry();
    const QRect find(g.SearchPanel()->Edit()->mapTo(&g, QPoint(0, 0)), g.SearchPanel()->Edit()->size());
    for (TScrollControl* bar : {vertical, across}) {
        EXPECT_FALSE(bar->geometry().intersects(strip)) << bar->geometry().y() << " " << strip.y();
        EXPECT_FALSE(bar->geometry().intersects(footer)) << bar->geometry().y() << " " << footer.y();
        EXPECT_FALSE(bar->geometry().intersects(find));
    }
    EXPECT_EQ(across->geometry().bottom() + 1, footer.top());
    EXPECT_EQ(vertical->geometry().bottom(), across->geometry().bottom());

    // Where the bar lay, right of its thumb and at the grid's bottom edge: the strip takes the click.
    const TScrollThumb thumb = across->Thumb();
    ASSERT_TRUE(thumb.Shown);
    const QPoint at(across->x() + thumb.Pos + thumb.Size + 5, g.contentsRect().bottom() - 1);
    QWidget* under = g.childAt(at);
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under == g.SearchPanel() || g.SearchPanel()->isAncestorOf(under));
    const int left = g.LeftCol();
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&g, at));
    EXPECT_EQ(g.LeftCol(), left);
}

} // namespace
