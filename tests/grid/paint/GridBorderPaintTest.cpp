// The border the styled looks draw around the grid, as it shows on screen.
#include "grid/core/VxStringGrid.h"
#include "platform/Types.h"
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

// A styled look draws a one-pixel BorderColor outline on the grid's outer edge; with FitCellsInGrid it stands one
// pixel inside, the outer edge taking the colour of the window behind; the standard look and a flat grid keep the
// frame's own.
TEST(GridBorderPaint, StyledLooksOutlineTheGridInTheirBorderColour)
{
    struct Case {
        const char* name;
        TGridLook look;
        bool flat, fit;
        bool outerIsBorder, innerIsBorder;
    };
    const Case cases[] = {
        {"XP", TGridLook::glXP, false, false, true, false},
        {"Office 2007, fit", TGridLook::glOffice2007, false, true, false, true},
        {"standard", TGridLook::glStandard, false, false, false, false},
        {"XP, flat", TGridLook::glXP, true, false, false, false},
    };
    const TColor border = 0x3060C0;   // a colour no frame of Qt's draws
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog form;
        form.resize(500, 300);
        auto* g = new TVxStringGrid(&form);
        g->SetRowCount(5);
        g->setGeometry(10, 10, 400, 200);   // room for every cell: no scroll bar stands over the edge
        g->SetLook(c.look);
        g->SetFlat(c.flat);
        g->SetFitCellsInGrid(c.fit);
        g->SetBorderColor(border);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QImage shown = g->grab().toImage();
        const QColor want = ToQColor(border);
        const auto at = [&](int x, int y) { return shown.pixelColor(x, y); };
        for (const QPoint p : {QPoint(0, 100), QPoint(200, 0), QPoint(shown.width() - 1, 100),
                               QPoint(200, shown.height() - 1)})
            EXPECT_EQ(at(p.x(), p.y()) == want, c.outerIsBorder) << p.x() << "," << p.y();
        for (const QPoint p : {QPoint(1, 100), QPoint(200, 1), QPoint(shown.width() - 2, 100),
                               QPoint(200, shown.height() - 2)})
            EXPECT_EQ(at(p.x(), p.y()) == want, c.innerIsBorder) << p.x() << "," << p.y();
        if (c.fit) {
            EXPECT_EQ(at(0, 100), form.palette().color(form.backgroundRole()));
        }
    }
}
