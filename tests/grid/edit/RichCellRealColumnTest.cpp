// A rich-text cell behind a hidden column: its editor, the screen and the paper take the cell itself, never the
// hidden neighbour that holds its display index as a real one.
#include "grid/core/VxStringGrid.h"
#include "grid/edit/editors/VxRichEdit.h"
#include "grid/foundation/GridOptionGroups.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QString kNeighbour = QStringLiteral(R"({\rtf1\ansi neighbour\par})");
const QString kOwn = QStringLiteral(R"({\rtf1\ansi own\par})");

// Column 1 holds the neighbour, hidden; column 2 the rich cell, shown as column 1.
void Fill(TVxStringGrid& g, bool WithNeighbour)
{
    g.SetColCount(WithNeighbour ? 4 : 3);
    g.SetRowCount(3);
    g.SetOptions(g.Options() | TGridOption::goEditing);
    const int own = WithNeighbour ? 2 : 1;
    g.SetCells(own, 1, kOwn);
    if (WithNeighbour) {
        g.SetCells(1, 1, kNeighbour);
        g.HideColumn(1);
    }
    g.resize(300, 120);
}
} // namespace

TEST(RichCellBehindAHiddenColumn, F2OpensAndEnterStoresTheCellsOwnText)
{
    TVxStringGrid g;
    Fill(g, true);
    g.OnGetEditorType = [](QObject*, int, int, TEditorType& e) { e = TEditorType::edRichEdit; };
    g.show();
    QApplication::setActiveWindow(&g);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    g.SetCol(1);
    g.SetRow(1);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == g.GetInplaceRichEdit(); }, 5000));
    EXPECT_EQ(g.GetInplaceRichEdit()->PlainText().trimmed(), "own");
    QTest::keyClick(g.GetInplaceRichEdit(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(g.GetInplaceRichEdit(), QStringLiteral(" more"));
    QTest::keyClick(g.GetInplaceRichEdit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g.GetInplaceRichEdit()->isVisible(); }, 5000));
    EXPECT_EQ(g.AllGridCells(1, 1), kNeighbour);
    EXPECT_EQ(g.RichCellPlainText(2, 1).simplified(), "own more");
    g.HideCellEdit();
}

// The screen draws the cell as a grid without the hidden column draws it.
TEST(RichCellBehindAHiddenColumn, PaintsTheCellsOwnText)
{
    TVxStringGrid hidden, plain;
    Fill(hidden, true);
    Fill(plain, false);
    const TRect cell = hidden.CellRect(1, 1);
    ASSERT_EQ(cell.toQRect(), plain.CellRect(1, 1).toQRect());
    const QImage a = hidden.viewport()->grab(cell.toQRect()).toImage();
    const QImage b = plain.viewport()->grab(cell.toQRect()).toImage();
    EXPECT_TRUE(a == b);
}
