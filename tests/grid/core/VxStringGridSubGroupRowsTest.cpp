// Every road that lands a row inside a grouped and sub-grouped grid gives it the level of where it lands: each node
// that spans a row adds one to its level, so a record in a sub-group stands one indent deeper than one under its
// group alone, and a save and load gives the same outline back. The undo of a paste takes back its texts, not its
// rows.
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/GridNodes.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// 1 A, 2 x, 3 r1, 4 r2, 5 y, 6 r3, 7 B, 8 w, 9 r5, 10 z, 11 r4: groups A and B by column 2, sub-groups by column 3;
// with Footer a floating footer's row last.
void BuildGrouped(TVxStringGrid& g, bool Footer)
{
    const QStringList cat{"A", "A", "A", "B", "B"}, sub{"x", "x", "y", "z", "w"};
    g.SetColCount(5);
    g.SetRowCount(int(cat.size()) + (Footer ? 2 : 1));
    for (int r = 1; r <= cat.size(); ++r) {
        g.SetCells(1, r, QStringLiteral("r%1").arg(r));
        g.SetCells(2, r, cat[r - 1]);
        g.SetCells(3, r, sub[r - 1]);
    }
    g.FloatingFooter().SetVisible(Footer);
    g.Group(2);
    g.SubGroup(2);
}

QString Label(TVxStringGrid& g, int r)
{
    const QString label = g.AllCells(1, r) + g.AllCells(3, r);
    return label.isEmpty() ? QStringLiteral("_") : label;
}

// Every real row: a header as [label level], a record as "label level in <innermost header>". A row whose level
// is not the count of the nodes spanning it is marked "!".
QString Outline(TVxStringGrid& g)
{
    QStringList out;
    const TGridNodes& n = g.Nodes();
    const int total = g.TotalRowCount();
    for (int r = 1; r < total; ++r) {
        int spanning = 0, inner = -1;
        for (int k = 1; k <= r; ++k)
            if (n.IsNode(k) && r < n.NodeEnd(k)) {
                ++spanning;
                inner = k;
            }
        const QString level = QStringLiteral("%1%2").arg(n.RowLevel(r)).arg(n.RowLevel(r) == spanning ? "" : "!");
        out << (n.IsNode(r) ? QStringLiteral("[%1 %2]").arg(Label(g, r), level)
                            : QStringLiteral("%1 %2 in %3").arg(Label(g, r), level, inner > 0 ? Label(g, inner) : "-"));
    }
    return out.join(u',');
}

// Ctrl+V as the keyboard gives it, its character the control code, so that no editor opens with a "v".
void PasteKey(TVxStringGrid& g)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(g.viewport(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(g.viewport(), &release);
}

} // namespace

TEST(VxStringGridSubGroupRows, ARowLandedInASubGroupTakesItsLevelOnEveryRoad)
{
    struct Road {
        const char* name;
        std::function<void(TVxStringGrid&)> go;
        const char* landed;   // the new rows, in order: "label level in header"; the footer's row is one of them
        bool footer = false;
    };
    const auto insertKey = [](int Row, TInsertPosition Position) {
        return [Row, Position](TVxStringGrid& g) {
            g.Navigation().SetAllowInsertRow(true);
            g.Navigation().SetInsertPosition(Position);
            g.FocusCell(1, Row);
            QTest::keyClick(g.viewport(), Qt::Key_Insert);
        };
    };
    const auto paste = [](int Row, TClipboardPasteAction Action) {
        return [Row, Action](TVxStringGrid& g) {
            g.SetOptions(g.Options() | TGridOption::goEditing);
            g.Navigation().SetAllowClipboardShortCuts(true);
            g.Navigation().SetClipboardPasteAction(Action);
            QApplication::clipboard()->setText("p1\np2\n");
            g.FocusCell(1, Row);
            PasteKey(g);
        };
    };
    const Road roads[] = {
        {"InsertRows among x's records", [](TVxStringGrid& g) { g.InsertRows(3, 1); }, "_ 2 in x"},
        {"InsertRows at the sub-header x", [](TVxStringGrid& g) { g.InsertRows(2, 1); }, "_ 1 in A"},
        {"InsertRows at the group header B", [](TVxStringGrid& g) { g.InsertRows(7, 1); }, "_ 2 in y"},
        {"InsertRows at the sub-header z", [](TVxStringGrid& g) { g.InsertRows(10, 1); }, "_ 2 in w"},
        {"InsertRows under a filter", [](TVxStringGrid& g) {
             TFilterData* f = g.Filter().Add();
             f->Column = 1;
             f->Condition = "!r2";
             g.SetFilterActive(true);
             g.InsertRows(4, 1);
             g.SetFilterActive(false);
         }, "_ 2 in x"},
        {"AddRow", [](TVxStringGrid& g) { g.AddRow(); }, "_ 2 in z"},
        {"AddRow, B closed", [](TVxStringGrid& g) {
             g.ContractNode(7);
             g.AddRow();
             g.ExpandNode(7);
         }, "_ 2 in z"},
        {"AddRow, z closed", [](TVxStringGrid& g) {
             g.ContractNode(10);
             g.AddRow();
             g.ExpandNode(10);
         }, "_ 2 in z"},
        {"AddRow, r3 hidden", [](TVxStringGrid& g) {
             g.HideRow(6);
             g.AddRow();
             g.UnHideRowsAll();
         }, "_ 2 in z"},
        {"RowCount grown", [](TVxStringGrid& g) { g.SetRowCount(g.RowCount() + 1); }, "_ 2 in z"},
        {"Down on the last record", [](TVxStringGrid& g) {
             g.Navigation().SetAppendOnArrowDown(true);
             g.FocusCell(1, 11);
             QTest::keyClick(g.viewport(), Qt::Key_Down);
         }, "_ 2 in z"},
        {"AddRow before the floating footer", [](TVxStringGrid& g) { g.AddRow(); }, "_ 2 in z,_ 0 in -", true},
        {"Down on the last record before the floating footer", [](TVxStringGrid& g) {
             g.Navigation().SetAppendOnArrowDown(true);
             g.FocusCell(1, 11);
             QTest::keyClick(g.viewport(), Qt::Key_Down);
         }, "_ 2 in z,_ 0 in -", true},
        {"Insert before r1", insertKey(3, TInsertPosition::pInsertBefore), "_ 2 in x"},
        {"Insert after r2", insertKey(4, TInsertPosition::pInsertAfter), "_ 2 in x"},
        {"Insert after r4, the last", insertKey(11, TInsertPosition::pInsertAfter), "_ 2 in z"},
        {"Insert after the sub-header z", insertKey(10, TInsertPosition::pInsertAfter), "_ 2 in z"},
        {"Ctrl+V past the last record", paste(11, TClipboardPasteAction::paReplace), "p1 2 in z,p2 2 in z"},
        {"Ctrl+V inserting at r1", paste(3, TClipboardPasteAction::paInsert), "p1 2 in x,p2 2 in x"},
        {"InsertChildRow below x", [](TVxStringGrid& g) { g.InsertChildRow(2, 1); }, "_ 2 in x"},
        {"Ctrl+V inserting at r1, undone", [paste](TVxStringGrid& g) {
             ZIveDoziVadeZizi undo;
             g.SetUndoRedo(&undo);
             paste(3, TClipboardPasteAction::paInsert)(g);
             undo.Undo();
             g.SetUndoRedo(nullptr);
         }, "_ 2 in x,_ 2 in x"},
        {"Ctrl+V inserting at r1, undone and redone", [paste](TVxStringGrid& g) {
             ZIveDoziVadeZizi undo;
             g.SetUndoRedo(&undo);
             paste(3, TClipboardPasteAction::paInsert)(g);
             undo.Undo();
             undo.Redo();
             g.SetUndoRedo(nullptr);
         }, "p1 2 in x,p2 2 in x"},
    };
    QTemporaryDir dir;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        TVxStringGrid g;
        BuildGrouped(g, road.footer);
        g.resize(500, 400);
        g.show();
        g.setFocus();
        road.go(g);
        const QString outline = Outline(g);
        EXPECT_FALSE(outline.contains(u'!')) << outline.toStdString();
        QStringList landed;
        for (const QString& row : outline.split(u','))
            if (!row.startsWith(u'[') && !QRegularExpression("^r\\d ").match(row).hasMatch())
                landed << row;
        EXPECT_EQ(landed.join(u',').toStdString(), road.landed) << outline.toStdString();
        EXPECT_EQ(CheckConsistency(g).toStdString(), "");
        const QString file = dir.filePath("grouped.bin");
        g.SaveToBinFile(file);
        TVxStringGrid loaded;   // a footed grid's file holds its records; the loading grid's footer adds its row
        loaded.FloatingFooter().SetVisible(road.footer);
        loaded.LoadFromBinFile(file);
        EXPECT_EQ(Outline(loaded), outline);
    }
}
