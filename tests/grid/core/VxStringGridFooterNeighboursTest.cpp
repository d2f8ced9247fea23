// The steps beside the footer's door that change what a cell counts, each taken on a footed grid with a merged range
// alive: sorts, Assign, the grid's own files and streams, ClearRect, hidden columns and rows, and their undo. The
// test build's self-check compares every footer read with a recount; a program's own footer, which it skips, is
// compared here with what its handler gives over the rows as they stand.
#include "RecordsFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/IntList.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// These are the columns as the grid is built. A hidden, moved or removed column shifts the ones
// after it, so a check made after a step looks a column up by caption or by footer kind, not by
// these numbers.
constexpr int kKey = 1, kVal = 2, kCust = 3, kCat = 4, kRecords = 10;
// The fixed-width save and load both use this number. If only one of them changed, the load would
// cut the lines at the wrong places.
constexpr int kFixedWidth = 8;   // every text of a record fits

// A header row, records k1..k10 valued 3, 6, 9, 1, 4, 7, 10, 2, 5, 8 in Val and 10, 20, ... 100 in Cust, Cat A and
// B in turn; the footer shows Kind of Val and the program's own footer under Cust, the column's texts joined. Val
// and Cust of records 4..6 are merged, Val's base 1: the Val footer counts 44 of the column's 55.
struct FootedRange {
    TVxStringGrid g;
    ZIveDoziVadeZizi undo;
    // Merged false builds the same grid without the range, for a step that must bring the range in
    // from elsewhere. The footer handler set here captures this, so the object has to stay where
    // it was built; the steps take it by reference.
    explicit FootedRange(TColumnCalcType Kind, bool Merged = true)
    {
        g.SetColCount(5);
        g.SetRowCount(kRecords + 2);
        // Each of 1..10 stands once, so the sum is 55. The order is mixed, so a sort of Val moves
        // records. The minimum 1 is the base of the range in row 4, and the maximum 10 stands in
        // row 7, just below the range.
        const int vals[kRecords] = {3, 6, 9, 1, 4, 7, 10, 2, 5, 8};
        g.SetCells(kKey, 0, "Key");
        g.SetCells(kVal, 0, "Val");
        g.SetCells(kCust, 0, "Cust");
        g.SetCells(kCat, 0, "Cat");
        for (int r = 1; r <= kRecords; ++r) {
            g.SetCells(kKey, r, QStringLiteral("k%1").arg(r));
            g.SetCells(kVal, r, QString::number(vals[r - 1]));
            g.SetCells(kCust, r, QString::number(r * 10));
            g.SetCells(kCat, r, r % 2 ? "A" : "B");
        }
        // The handler and ExpectFooterHolds share Joined, so the footer shown can be compared with
        // what the same reading gives at that moment.
        g.OnFooterCalc = [this](QObject*, int c, int ARow, QString& Value) { Value = Joined(c, ARow); };
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(kVal, Kind);
        g.FloatingFooter().SetColumnCalc(kCust, TColumnCalcType::acCUSTOM);
        g.SetUndoRedo(&undo);
        // Two columns wide and three rows high from row 4. The values 4 and 7 of records 5 and 6
        // are covered and drop out of the sum: 55 - 4 - 7 = 44.
        if (Merged)
            g.MergeCells(kVal, 4, 2, 3);
    }
    // The texts of column c above ARow; past the shown rows the grid names the real ones, hidden ones too.
    QString Joined(int c, int ARow)
    {
        // The shown footer stands in row RowCount() - 1, so a larger ARow means that hidden rows
        // are counted. With records 4..6 hidden RowCount() is 9 and the footer stands in row 8;
        // ARow is then 8 + 3 = 11, and rows 1..10 are read through AllCells.
        const bool real = ARow > g.RowCount() - 1;
        QStringList texts;
        // The header rows are skipped and ARow itself is left out, so the footer never joins its
        // own text.
        for (int r = g.FixedRows(); r < ARow; ++r)
            texts << (real ? g.AllCells(c, r) : g.Cells(c, r));
        return texts.join(u'|');
    }
    // Searches the shown columns only and gives -1 when the caption is not among them, as for a
    // hidden Val. A step that ends with Val hidden therefore has to leave its expected sum empty.
    int ColumnOf(const QString& Caption)
    {
        for (int c = 0; c < g.ColCount(); ++c)
            if (g.Cells(c, 0) == Caption)
                return c;
        return -1;
    }
    // The last shown row is worked out on each call, because steps hide, insert and remove rows.
    QString Footer(int c) { return g.Cells(c, g.RowCount() - 1); }
    // Every footer read (the self-check judges the counted kinds) and the program's own footer beside what its
    // handler gives now.
    void ExpectFooterHolds()
    {
        for (int c = 0; c < g.ColCount(); ++c)
            Footer(c);
        // The program's own footer is found by its kind, since a step may have moved Cust or
        // removed it. With no such column the loop compares nothing.
        for (int cust = 0; cust < g.ColCount(); ++cust) {
            if (g.ColumnCalc(cust) != TColumnCalcType::acCUSTOM)
                continue;
            // Builds the row number that Joined expects: the shown footer row, plus the hidden
            // rows when the footer counts them. Without the addition Joined would read only the
            // shown records.
            const int hidden = g.FloatingFooter().CalculateHiddenRows() ? g.NumHiddenRows() : 0;
            EXPECT_EQ(Footer(cust).toStdString(), Joined(cust, g.RowCount() - 1 + hidden).toStdString());
        }
        // An empty text means that the check has nothing to report. It runs after the reads above,
        // so it sees the grid with its footer texts already made.
        EXPECT_EQ(CheckConsistency(g), "");
    }
    // Steps that send keys or mouse clicks call this first, because the grid needs an active
    // window and the focus to get them. A failed ASSERT here marks the test as failed but returns
    // from this method only.
    void Show()
    {
        g.resize(600, 400);
        g.show();
        QApplication::setActiveWindow(&g);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        g.setFocus();
    }
    // The user's Delete over Val from record Row and the Downs records below it, Val and Cust.
    void DeleteByKeys(int Row, int Downs)
    {
        Show();
        // The two options are added to those already set, so the rest of the grid's behaviour
        // stays as it was. Range selection is what lets the Shift and arrow keys below grow the
        // selection from the focused cell.
        g.SetOptions(g.Options() | TGridOption::goEditing | TGridOption::goRangeSelect);
        g.FocusCell(kVal, Row);
        for (int i = 0; i < Downs; ++i)
            QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&g, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&g, Qt::Key_Delete);
    }
    void ClickHeader(int c)
    {
        // The middle of the header cell is taken from its present rectangle, so the click stays
        // clear of the column borders whatever the widths are. It goes to the viewport, which is
        // the widget that receives the mouse in a scrolling view.
        const TRect rc = g.CellRect(c, 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2));
    }
};

// The program's own kind is not listed because each FootedRange already carries it under Cust,
// whatever kind Val has.
constexpr TColumnCalcType kKinds[] = {TColumnCalcType::acSUM, TColumnCalcType::acAVG,    TColumnCalcType::acCOUNT,
                                      TColumnCalcType::acMIN, TColumnCalcType::acMAX,    TColumnCalcType::acSTDDEV,
                                      TColumnCalcType::acDISTINCT};

// A step, and the Val footer's SUM after it where it is plain (empty where the step's own rules decide).
struct Neighbour {
    const char* name;
    // Returns void because the ASSERT macros used in the steps need it. A failed one ends the
    // step, and the test then goes on to its closing checks.
    std::function<void(FootedRange&)> step;
    // Never null: the test looks at the first character to see whether there is a sum to compare.
    // It is compared for acSUM only, as the footer's full text, so the decimals belong to it.
    const char* sum;
};

// The grid saved by Save and loaded back by Load into itself.
Neighbour RoundTrip(const char* Name, const std::function<void(TVxStringGrid&, const QString&)>& Save,
                    const std::function<void(TVxStringGrid&, const QString&)>& Load)
{
    // Save and Load are captured by value because the step is kept in a static list and runs long
    // after this call has returned. Name is kept as a bare pointer, so it must be a literal.
    return {Name,
            [Save, Load](FootedRange& t) {
                // Read before the save, so the check after the load compares with the kind the
                // grid had and not with one the load may have set.
                const TColumnCalcType kind = t.g.ColumnCalc(kVal);
                // The directory and the file in it are removed when the step ends, so each run
                // begins with an empty one.
                QTemporaryDir dir;
                const QString file = dir.filePath("grid");
                Save(t.g, file);
                // With SUM the footer goes from 44 to 44 - 6 + 60 = 98. A load that brought the 6
                // back without a recount would leave 98 standing.
                t.g.SetCells(kVal, 2, "60");   // the footer moved on before the load brings the saved cells back
                t.ExpectFooterHolds();
                Load(t.g, file);
                // The footer's kinds are the grid's, not the file's: they count the loaded cells.
                EXPECT_EQ(t.g.ColumnCalc(kVal), kind);
                EXPECT_EQ(t.g.ColumnCalc(kCust), TColumnCalcType::acCUSTOM);
                // One header row, ten records and one footer row make 12.
                EXPECT_EQ(t.g.RowCount(), kRecords + 2) << "the saved footer's row came back as a record";
            },
            ""};
}

// The list is built on the first call and shared by all kinds; the steps keep no state, since each
// gets a fresh FootedRange. A step may end on a change without checking it, because the test
// checks the footer after each step. The checks inside a step are for the states in between, which
// the next change would hide. A new step should follow the same pattern.
const std::vector<Neighbour>& Neighbours()
{
    static const std::vector<Neighbour> steps = {
        {"the program's sort of Val", [](FootedRange& t) { t.g.Sort(kVal, TSortDirection::sdAscending); }, ""},
        {"the program's sort of Key, descending", [](FootedRange& t) { t.g.Sort(kKey, TSortDirection::sdDescending); },
         ""},
        {"SortByColumn of Cust", [](FootedRange& t) { t.g.SortByColumn(kCust); }, ""},
        {"QSortIndexed by Val then Key",
         [](FootedRange& t) {
             t.g.SortIndexes().AddIndex(kVal, false);
             t.g.SortIndexes().AddIndex(kKey, true);
             t.g.QSortIndexed();
         },
         ""},
        {"a header click on Val, and another",
         [](FootedRange& t) {
             t.Show();
             t.g.SortSettings().SetShow(true);
             t.ClickHeader(kVal);
             t.ExpectFooterHolds();
             t.ClickHeader(kVal);
         },
         ""},
        {"a header click on Val of a grid grouped by Cat",
         [](FootedRange& t) {
             t.Show();
             t.g.Group(kCat);
             t.ExpectFooterHolds();
             t.g.SortSettings().SetShow(true);
             t.ClickHeader(kVal);
             t.ExpectFooterHolds();
             // The group is taken apart as the last change, so the test's closing check sees the
             // plain rows again.
             t.g.UnGroup();
         },
         ""},
        {"a group's button closing and opening a group that holds a range, its rows not counted while closed",
         [](FootedRange& t) {
             t.Show();
             t.g.FloatingFooter().SetCalculateHiddenRows(false);
             t.g.Group(kCat);   // A: header row 1, k1 k3 k5 k7 k9
             // Row 1 is the header of group A and row 2 is k1, so rows 3 and 4 are k3 and k5. The
             // 9 of k3 becomes the base and the 4 of k5 is covered.
             t.g.MergeCells(kVal, 3, 2, 2);   // Val and Cust of k3 and k5
             t.ExpectFooterHolds();
             const TRect header = t.g.CellRect(0, 1);
             // The button stands at the left end of the group's row, so x is a fixed 10, while y
             // is the middle of the row as it is drawn now.
             const QPoint glyph(10, (header.Top + header.Bottom) / 2);
             QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, glyph);
             // True means closed. The assertion proves that the click hit the button; without it a
             // missed click would leave the group open and the step would test nothing.
             ASSERT_TRUE(t.g.GetNodeState(1));
             t.ExpectFooterHolds();
             QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, glyph);
             ASSERT_FALSE(t.g.GetNodeState(1));
             t.ExpectFooterHolds();
             t.g.UnGroup();
         },
         ""},
        {"Assign into a footed grid and back",
         [](FootedRange& t) {
             FootedRange other(TColumnCalcType::acMAX);
             // 90 is larger than any other value, so the maximum shown in this grid differs from
             // what the assigned cells give.
             other.g.SetCells(kVal, 1, "90");
             other.ExpectFooterHolds();
             other.g.Assign(&t.g);
             other.ExpectFooterHolds();
             // The write is made in the other grid only, so the first grid can learn of the 60
             // only through the Assign that follows.
             other.g.SetCells(kVal, 2, "60");   // 6 -> 60
             t.g.Assign(&other.g);
         },
         ""},
        // AssignCells writes the raw texts, covered cells too: a split after it counts what they hold now.
        {"AssignCells over the range, then split, merged again, assigned again and split",
         [](FootedRange& t) {
             // A grid without a range or a footer, with 100..700 in rows 1..7 of Val, so the
             // assigned values are easy to tell from the old ones.
             TVxStringGrid plain;
             plain.SetColCount(5);
             plain.SetRowCount(8);
             for (int r = 1; r < 8; ++r)
                 plain.SetCells(kVal, r, QString::number(r * 100));
             t.g.AssignCells(&plain);
             t.ExpectFooterHolds();
             // Rows 5 and 6 were covered when 500 and 600 were written there. The split makes them
             // count, so the footer has to know the texts written under the range.
             t.g.SplitCells(kVal, 4);
             t.ExpectFooterHolds();
             t.g.MergeCells(kVal, 4, 2, 3);
             t.ExpectFooterHolds();
             // Only the covered row 5 differs from the first assignment, 4 in place of 500. The
             // footer must not count it while the range stands, and must count 4, not 500, once
             // everything is split.
             plain.SetCells(kVal, 5, "4");
             t.g.AssignCells(&plain);
             t.ExpectFooterHolds();
             t.g.SplitAllCells();
         },
         ""},
        {"Assign of a plain grid into the footed one",
         [](FootedRange& t) {
             // Fewer rows than the footed grid, no range and no footer of its own, so nothing in
             // the source matches the layout it is assigned over.
             TVxStringGrid plain;
             plain.SetColCount(5);
             plain.SetRowCount(6);
             for (int r = 1; r < 6; ++r)
                 plain.SetCells(kVal, r, QString::number(r * 100));
             t.g.Assign(&plain);
         },
         ""},
        RoundTrip(
            "the native file", [](TVxStringGrid& g, const QString& f) { g.SaveToFile(f, false); },
            [](TVxStringGrid& g, const QString& f) { g.LoadFromFile(f); }),
        RoundTrip(
            "the native stream",
            [](TVxStringGrid& g, const QString& f) {
                // The file is closed when the lambda returns, so everything is written out before
                // the load opens it again.
                QFile file(f);
                file.open(QIODevice::WriteOnly);
                g.SaveToStream(file);
            },
            [](TVxStringGrid& g, const QString& f) {
                QFile file(f);
                file.open(QIODevice::ReadOnly);
                g.LoadFromStream(file);
            }),
        RoundTrip(
            "the binary file", [](TVxStringGrid& g, const QString& f) { g.SaveToBinFile(f); },
            [](TVxStringGrid& g, const QString& f) { g.LoadFromBinFile(f); }),
        // A whole load sets the grid's rows from the file, the footer's after them.
        RoundTrip(
            "the binary file into the grid grown meanwhile",
            [](TVxStringGrid& g, const QString& f) { g.SaveToBinFile(f); },
            [](TVxStringGrid& g, const QString& f) {
                // The grid has 15 rows when the load begins. RoundTrip then expects 12, so the
                // three added rows must not survive.
                g.SetRowCount(g.RowCount() + 3);
                g.LoadFromBinFile(f);
            }),
        {"the binary stream of the range's rectangle placed back over it",
         [](FootedRange& t) {
             // Rows 3..7 take one row more than the range on either side, so the block holds the
             // whole range along with cells outside it.
             const QByteArray block = t.g.SaveRectToBinStream(TGridRect{kVal, 3, kCust, 7});
             t.g.SetCells(kVal, 3, "90");   // 9 -> 90, brought back by the block
             t.ExpectFooterHolds();
             // The block goes back to the corner it was taken from, so each cell lands on itself.
             ASSERT_TRUE(t.g.LoadAtPointFromBinStream(TPoint{kVal, 3}, block));
         },
         ""},
        {"a block holding the range pasted over a footed grid that never merged",
         [](FootedRange& t) {
             // Built without a range, so the merged cell found after the paste can only have come
             // with the block.
             FootedRange plain(t.g.ColumnCalc(kVal), false);
             const QByteArray block = t.g.SaveRectToBinStream({kVal, 3, kCust, 7});
             ASSERT_TRUE(plain.g.LoadAtPointFromBinStream(TPoint{kVal, 3}, block));
             EXPECT_TRUE(plain.g.IsMergedCell(kVal, 5));
             plain.ExpectFooterHolds();
             // The result is passed on to t, because the test's closing check looks at that grid
             // only.
             t.g.Assign(&plain.g);
         },
         ""},
        RoundTrip(
            "CSV", [](TVxStringGrid& g, const QString& f) { g.SaveToCSV(f); },
            [](TVxStringGrid& g, const QString& f) { g.LoadFromCSV(f); }),
        RoundTrip(
            "XML", [](TVxStringGrid& g, const QString& f) { g.SaveToXML(f, "list", "record", nullptr, false); },
            [](TVxStringGrid& g, const QString& f) { g.LoadFromXML(f, false, false); }),
        RoundTrip(
            "fixed width",
            [](TVxStringGrid& g, const QString& f) {
                TIntList widths(0, 0);
                for (int c = 0; c < g.ColCount(); ++c)
                    widths.Add(kFixedWidth);
                g.SaveToFixed(f, widths);
            },
            [](TVxStringGrid& g, const QString& f) {
                // Positions count from 1, and there is one more of them than columns, which closes
                // the last column: for five columns 1, 9, 17, 25, 33 and 41.
                TIntList positions(0, 0);
                for (int c = 0; c <= g.ColCount(); ++c)
                    positions.Add(1 + c * kFixedWidth);
                g.LoadFromFixed(f, positions);
            }),
        {"ClearRect over the range", [](FootedRange& t) { t.g.ClearRect(kVal, 4, kCust, 6); }, "43.00"},
        {"ClearRect over the range's base alone", [](FootedRange& t) { t.g.ClearRect(kVal, 4, kVal, 4); }, ""},
        {"ClearRect over the range's last rows", [](FootedRange& t) { t.g.ClearRect(kVal, 5, kCust, 7); }, ""},
        {"ClearRect over Cust's part of the range", [](FootedRange& t) { t.g.ClearRect(kCust, 3, kCust, 8); }, ""},
        // The range outlives a clear of texts alone: a shorter range made after it must not hide it from a cut.
        {"ClearRect of every cell with ClearTextOnly, the values written again, a short range made and a row moved "
         "from the range past it",
         [](FootedRange& t) {
             t.g.SetClearTextOnly(true);
             // This clears the header and the footer row too. The caption Val has to be written
             // again below, or the test could not find the column for its closing sum.
             t.g.ClearRect(0, 0, t.g.ColCount() - 1, t.g.RowCount() - 1);
             EXPECT_TRUE(t.g.IsMergedCell(kVal, 5));
             const int vals[kRecords] = {3, 6, 9, 1, 4, 7, 10, 2, 5, 8};
             t.g.SetCells(kVal, 0, "Val");
             for (int r = 1; r <= kRecords; ++r)
                 t.g.SetCells(kVal, r, QString::number(vals[r - 1]));
             t.ExpectFooterHolds();
             // The short range lies in rows 9 and 10 of Key, lower than the tall one and in
             // another column. The move that follows must still find the tall range, although the
             // newest one is only two rows high.
             t.g.MergeCells(kKey, 9, 1, 2);
             t.ExpectFooterHolds();
             t.g.MoveRow(6, 9);
             EXPECT_FALSE(t.g.IsMergedCell(kVal, 5));
         },
         "50.00"},   // the range's writes went to its base, 7 last: 55 - 1 - 4 - 7 + 7
        {"QUnSort back to the order before a sort of Val",
         [](FootedRange& t) {
             // Called before the sort, because QUnSort goes back to the order held here.
             t.g.InitSortXRef();
             t.g.Sort(kVal, TSortDirection::sdAscending);
             t.ExpectFooterHolds();
             t.g.QUnSort();
         },
         ""},
        {"QuickSort of Key over records 5..9, part of the range", [](FootedRange& t) { t.g.QuickSort(kKey, 5, 9); },
         ""},
        {"MergeColumnCells of Cat counted, a record moved out of a run",
         [](FootedRange& t) {
             // Records 1..5 get A and 6..10 get B, so the merge of equal neighbours makes two runs
             // of five.
             for (int r = 1; r <= kRecords; ++r)
                 t.g.SetCells(kCat, r, r < 6 ? "A" : "B");
             t.g.MergeColumnCells(kCat, true);
             // Cat gets a counted footer of the kind under test, so the self-check judges its
             // merged runs as well. The move below takes record 3 out of the A run and into the B
             // run.
             t.g.FloatingFooter().SetColumnCalc(kCat, t.g.ColumnCalc(kVal));
             t.ExpectFooterHolds();
             t.g.MoveRow(3, 9);
         },
         ""},
        {"every range split, a taller one made and cut far below its base",
         [](FootedRange& t) {
             t.g.SplitAllCells();
             t.ExpectFooterHolds();
             t.g.MergeCells(kVal, 2, 2, 8);
             t.ExpectFooterHolds();
             // Row 8 is six rows below the base and inside the range of rows 2..9. Taking it out
             // undoes the range, so all ten values count again: 55.
             t.g.MoveRow(8, 10);
             EXPECT_FALSE(t.g.IsMergedCell(kVal, 3));
         },
         "55.00"},
        // A range over hidden rows, the hidden ones not counted: cut by moves, removals and inserts, by the program
        // and by the user's drag and Insert key.
        {"the base hidden, a covered record moved far",
         [](FootedRange& t) {
             t.g.FloatingFooter().SetCalculateHiddenRows(false);
             t.g.HideRow(4);
             t.ExpectFooterHolds();
             // With record 4 hidden, shown row 4 is record 5, a covered one. The range is cut
             // while its base is out of sight.
             t.g.MoveRow(4, 9);
             t.ExpectFooterHolds();
             t.g.UnHideRowsAll();
         },
         ""},
        {"the base hidden, a covered record dragged far by its header",
         [](FootedRange& t) {
             t.Show();
             t.g.SetOptions(t.g.Options() | TGridOption::goRowMoving);
             t.g.FloatingFooter().SetCalculateHiddenRows(false);
             t.g.HideRow(4);
             t.ExpectFooterHolds();
             records_fixture::DragRowHeader(t.g, 4, 8);
             // Proves that the drag moved the covered record; otherwise the rest of the step would
             // check an unchanged grid.
             ASSERT_EQ(t.g.Cells(kKey, 8), "k5");
             t.ExpectFooterHolds();
             t.g.UnHideRowsAll();
         },
         ""},
        {"the covered rows hidden, the base removed",
         [](FootedRange& t) {
             t.g.FloatingFooter().SetCalculateHiddenRows(false);
             t.g.HideRows(5, 6);
             t.ExpectFooterHolds();
             // The base goes while the rows it covers are hidden. Showing them again afterwards
             // tests what the two cells left behind count.
             t.g.RemoveRows(4, 1);
             t.ExpectFooterHolds();
             t.g.UnHideRowsAll();
         },
         ""},
        {"a covered row hidden, the Insert key inside the range",
         [](FootedRange& t) {
             t.Show();
             t.g.Navigation().SetAllowInsertRow(true);
             t.g.Navigation().SetInsertPosition(TInsertPosition::pInsertBefore);
             t.g.FloatingFooter().SetCalculateHiddenRows(false);
             t.g.HideRow(5);
             t.ExpectFooterHolds();
             t.g.FocusCell(kKey, 5);   // record 7, below the hidden one
             QTest::keyClick(&t.g, Qt::Key_Insert);
             // Hiding one row takes the count from 12 to 11 and the inserted row brings it back to
             // 12, so the key did insert.
             ASSERT_EQ(t.g.RowCount(), kRecords + 2);
             t.ExpectFooterHolds();
             t.g.UnHideRowsAll();
         },
         ""},
        {"a covered row hidden, a sort of Val",
         [](FootedRange& t) {
             t.g.FloatingFooter().SetCalculateHiddenRows(false);
             t.g.HideRow(5);
             t.ExpectFooterHolds();
             t.g.Sort(kVal, TSortDirection::sdDescending);
             t.ExpectFooterHolds();
             t.g.UnHideRowsAll();
         },
         ""},
        {"a range made over hidden rows, shown again and cut",
         [](FootedRange& t) {
             t.g.SplitAllCells();
             t.g.FloatingFooter().SetCalculateHiddenRows(false);
             t.g.HideRows(3, 7);
             t.ExpectFooterHolds();
             t.g.MergeCells(kVal, 2, 1, 2);   // records 2 and 8, over the five hidden between
             t.ExpectFooterHolds();
             t.g.UnHideRowsAll();
             t.ExpectFooterHolds();
             // Record 7 was hidden when the range was made between records 2 and 8. Once shown it
             // lies inside the range, so moving it away must cut the range.
             t.g.MoveRow(7, 10);
             EXPECT_FALSE(t.g.IsMergedCell(kVal, 3));
         },
         ""},
        // Val, the base's column, hidden while a column step cuts the range or a covered cell is written.
        {"Val hidden, Cust moved before Key",
         [](FootedRange& t) {
             t.g.HideColumn(kVal);
             t.ExpectFooterHolds();
             // With Val hidden, Cust is the second shown column. The two steps below pass 3, which
             // is the number of Cust with the hidden Val counted.
             t.g.MoveColumn(2, 1);
             t.ExpectFooterHolds();
             t.g.UnHideColumnsAll();
         },
         ""},
        {"Val hidden, a column inserted between Val and Cust",
         [](FootedRange& t) {
             t.g.HideColumn(kVal);
             t.ExpectFooterHolds();
             t.g.InsertCols(3, 1);
             t.ExpectFooterHolds();
             t.g.UnHideColumnsAll();
         },
         ""},
        {"Val hidden, Cust removed",
         [](FootedRange& t) {
             t.g.HideColumn(kVal);
             t.ExpectFooterHolds();
             t.g.RemoveCols(3, 1);
             t.ExpectFooterHolds();
             t.g.UnHideColumnsAll();
         },
         ""},
        // Undo writes each cell it names, covered or not, across merges and splits.
        {"a covered cell's write undone after a split and redone after the merge again",
         [](FootedRange& t) {
             t.g.SetCells(kVal, 5, "40");
             // The change is entered in the undo list by hand, with the old and the new text,
             // beside the program's own write. The undo will name row 5 whether or not that cell
             // is covered by then.
             t.undo.RegisterChange(kVal, 5, "4", "40");
             t.ExpectFooterHolds();
             t.g.SplitCells(kVal, 4);
             t.ExpectFooterHolds();
             t.undo.Undo();
             t.ExpectFooterHolds();
             t.g.MergeCells(kVal, 4, 2, 3);
             t.ExpectFooterHolds();
             // Row 5 is covered again by now, so the 40 goes under the range. The undo that ends
             // the step takes it out again.
             t.undo.Redo();
             t.ExpectFooterHolds();
             t.undo.Undo();
         },
         ""},
        {"a write made before the merge undone into a covered cell, then split",
         [](FootedRange& t) {
             t.g.SplitAllCells();
             // No range stands at this moment, so the write lands in row 5 itself, and SUM is 55 -
             // 4 + 40 = 91 until the merge covers it.
             t.g.SetCells(kVal, 5, "40");
             t.undo.RegisterChange(kVal, 5, "4", "40");
             t.ExpectFooterHolds();
             t.g.MergeCells(kVal, 4, 2, 3);
             t.ExpectFooterHolds();
             // The 4 comes back while row 5 is covered. The split below then has to count this 4;
             // a footer that had kept the 40 would be off by 36.
             t.undo.Undo();
             t.ExpectFooterHolds();
             t.g.SplitCells(kVal, 4);
             t.ExpectFooterHolds();
             t.undo.Redo();
         },
         ""},
        {"Delete over a selection holding the range, undone and redone",
         [](FootedRange& t) {
             t.DeleteByKeys(3, 2);
             t.ExpectFooterHolds();
             t.undo.Undo();
             t.ExpectFooterHolds();
             t.undo.Redo();
         },
         ""},
        {"Val, the base's column, hidden", [](FootedRange& t) { t.g.HideColumn(kVal); }, ""},
        {"Val hidden and shown again",
         [](FootedRange& t) {
             t.g.HideColumn(kVal);
             t.ExpectFooterHolds();
             // The write does not touch Val, so its sum is still 44 when the column is shown
             // again.
             t.g.SetCells(kCust, 1, "15");
             t.ExpectFooterHolds();
             t.g.UnHideColumn(kVal);
         },
         "44.00"},
        {"Key hidden, the range's columns shown one place left, and shown again",
         [](FootedRange& t) {
             t.g.HideColumn(kKey);
             t.ExpectFooterHolds();
             t.g.UnHideColumnsAll();
         },
         "44.00"},
        {"the range's rows hidden, counted", [](FootedRange& t) { t.g.HideRows(4, 6); }, "44.00"},
        {"the range's rows hidden, not counted",
         [](FootedRange& t) {
             t.g.FloatingFooter().SetCalculateHiddenRows(false);
             // Records 5 and 6 were covered and did not count before, so leaving hidden rows out
             // takes nothing more away: 44 stays.
             t.g.HideRows(5, 6);
         },
         "44.00"},
        {"the range's base row hidden and a covered cell written",
         [](FootedRange& t) {
             t.g.FloatingFooter().SetCalculateHiddenRows(false);
             t.g.HideRow(4);
             t.ExpectFooterHolds();
             t.g.SetCells(kVal, 4, "50");   // the shown row 4 is record 5, a covered cell
             t.ExpectFooterHolds();
             t.g.UnHideRowsAll();
         },
         ""},
        {"the float format changed after the footer was read",
         [](FootedRange& t) { t.g.SetFloatFormat(QStringLiteral("%.1f")); }, "44.0"},
        {"a display hook set after the footer was read",
         [](FootedRange& t) {
             // The footer counts the texts as shown, so a 0 added to each makes every value ten
             // times as large: 44 becomes 440. The row limits keep the header and the footer's own
             // text unchanged. No recount is asked for; setting the hook has to be enough.
             t.g.OnGetDisplText = [](QObject*, int c, int r, QString& Value) {
                 if (c == kVal && r >= 1 && r <= kRecords)
                     Value += u'0';
             };
         },
         "440.00"},
        {"a display hook set after the footer was read, and taken off",
         [](FootedRange& t) {
             t.g.OnGetDisplText = [](QObject*, int c, int r, QString& Value) {
                 if (c == kVal && r >= 1 && r <= kRecords)
                     Value += u'0';
             };
             t.ExpectFooterHolds();
             // Taking the hook off has to bring back the plain values too, so the sum returns from
             // 440 to 44.
             t.g.OnGetDisplText = nullptr;
         },
         "44.00"},
        {"Delete over the range's base, its rows hidden, undone",
         [](FootedRange& t) {
             t.DeleteByKeys(4, 0);
             t.g.FloatingFooter().SetCalculateHiddenRows(false);
             t.g.HideRows(3, 5);
             t.ExpectFooterHolds();
             // The undo writes into rows that are hidden and not counted at that moment. Once they
             // are shown, the base is 1 again and the sum is 44.
             t.undo.Undo();
             t.ExpectFooterHolds();
             t.g.UnHideRowsAll();
         },
         "44.00"},
    };
    return steps;
}

} // namespace

// Each kind runs each step on a new grid, so no step depends on the one before it. The footer is
// checked before the step as well, which separates a fault in the setup from one in the step.
TEST(FooterNeighbours, EveryStepThatChangesWhatACellCountsOnAFootedRange)
{
    // The expected sums are written with a decimal point, so the locale is fixed for the whole
    // test.
    const LocaleScope locale = DotDecimals();
    for (const TColumnCalcType kind : kKinds)
        for (const Neighbour& n : Neighbours()) {
            SCOPED_TRACE(testing::Message() << n.name << ", kind " << int(kind));
            FootedRange t(kind);
            // The steps rely on the range being there; without it they would pass without testing
            // anything.
            ASSERT_TRUE(t.g.IsMergedCell(kVal, 5));
            if (kind == TColumnCalcType::acSUM) {
                ASSERT_EQ(t.Footer(kVal), "44.00");
            }
            t.ExpectFooterHolds();
            n.step(t);
            t.ExpectFooterHolds();
            if (kind == TColumnCalcType::acSUM && *n.sum) {
                // The column is found by caption because a step may have shifted it.
                EXPECT_EQ(t.Footer(t.ColumnOf("Val")).toStdString(), n.sum);
            }
        }
}
