// The floating footer of the program's own (OnFooterCalc) over a column edited with the track bar, the calculator
// or the time picker follows what the edit leaves, however it ends.
#include "GridDropDownFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/model/GridText.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// The column's texts over the rows the footer counts, joined.
QString Joined(TVxStringGrid& g, int ACol)
{
    QStringList texts;
    // The last row is left out because it is the footer itself. Counting it would feed the
    // footer's old text into its own new value.
    for (int r = g.FixedRows(); r < g.RowCount() - 1; ++r)
        texts << g.Cells(ACol, r);
    return texts.join(u'|');
}

} // namespace

// Each pairing of a column with an ending gets a fresh grid, so one ending can't leave behind a
// footer that suits the next.
TEST(DropDownCustomFooter, FollowsEveryEndOfTheEdit)
{
    const struct {
        int col;
        const char* start;
        const char* typed;   // over the whole value
    } kinds[] = {{2, "5", "9"}, {kCalcCol, "5", "9"}, {kTimeCol, "10:15:30", "235959"}};
    struct End {
        const char* name;
        std::function<void(DropDownGrid&)> take;
    };
    const End ends[] = {
        {"Enter", [](DropDownGrid& f) { f.Press(Qt::Key_Return); }},
        {"Tab", [](DropDownGrid& f) { f.Press(Qt::Key_Tab); }},
        {"a click on another cell",
         [](DropDownGrid& f) {
             QTest::mouseClick(f.g->viewport(), Qt::LeftButton, {}, f.g->CellRect(kListCol, 3).toQRect().center());
         }},
        {"the wheel", [](DropDownGrid& f) { f.Wheel(f.g->viewport(), 1); }},
    };
    for (const auto& k : kinds)
        for (const End& end : ends) {
            SCOPED_TRACE(testing::Message() << "column " << k.col << ", " << end.name);
            DropDownGrid f;
            TVxStringGrid& g = *f.g;
            g.SetOptions(g.Options() | TGridOption::goTabs);
            g.SetRowCount(6);
            // The colons give way to the locale's time separator, so the cells hold a time in the
            // form the locale uses. The plain "5" has none and passes unchanged.
            const QString start = QString::fromLatin1(k.start).replace(u':', TimeSeparatorChar());
            for (int r = 1; r < 5; ++r)
                g.SetCells(k.col, r, start);
            // The handler joins the cells as they stand when it is called, and the check below
            // joins them the same way. The two differ only while the footer shows a text worked
            // out before the last change.
            g.OnFooterCalc = [&g](QObject*, int ACol, int, QString& Value) { Value = Joined(g, ACol); };
            g.FloatingFooter().SetVisible(true);
            g.FloatingFooter().SetColumnCalc(k.col, TColumnCalcType::acCUSTOM);
            const auto follows = [&] { return g.Cells(k.col, g.RowCount() - 1) == Joined(g, k.col); };
            // The footer must match before the edit starts, or a match afterwards would prove
            // nothing about the edit. With one fixed row, column 2 starts as 5|5|5|5, and a 9
            // written to row 2 makes it 5|9|5|5.
            ASSERT_TRUE(QTest::qWaitFor(follows, 2000));
            f.Go(k.col, 2);
            f.Press(Qt::Key_F2);
            // The edit mode alone is not enough: the focus must have left the grid too, so that
            // Ctrl+A and the typed keys go to the editor.
            ASSERT_TRUE(QTest::qWaitFor([&] { return g.EditMode() && !f.GridFocused(); }, 3000));
            f.Press(Qt::Key_A, Qt::ControlModifier);
            f.Press(k.typed);
            end.take(f);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !g.EditMode(); }, 3000));
            // Without a changed cell the old footer would still match, and the last check would
            // pass for nothing.
            EXPECT_NE(g.Cells(k.col, 2), start) << "the keys changed nothing";
            EXPECT_TRUE(QTest::qWaitFor(follows, 2000))
                << g.Cells(k.col, g.RowCount() - 1).toStdString() << ", its handler " << Joined(g, k.col).toStdString();
        }
}
