// Every change of what a cell counts for its column reaches the floating footer through one door: a range cut by a
// row or column step (by the program's calls and by the user's drag of a header), a group calculation's hidden
// rows, a load of the grid's own files, the program ending an edit, and the footer's own switches.
#include "RecordsFixture.h"
#include "FooterRecount.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridGrouping.h"
#include "platform/GridEdit.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A header row, ten records valued 3, 6, 9, 1, 4, 7, 10, 2, 5, 8 in Val (column 2) and 10, 20, ... 100 in Cust
// (column 3), keys in column 1; the footer shows Kind of Val and the program's own footer under Cust, the texts of
// Cust's records 4..6 joined.
struct Footed {
    TVxStringGrid g;
    explicit Footed(TColumnCalcType Kind)
    {
        g.SetColCount(4);
        g.SetRowCount(12);
        const int vals[] = {3, 6, 9, 1, 4, 7, 10, 2, 5, 8};
        for (int r = 1; r <= 10; ++r) {
            g.SetCells(1, r, QStringLiteral("k%1").arg(r));
            g.SetCells(2, r, QString::number(vals[r - 1]));
            g.SetCells(3, r, QString::number(r * 10));
        }
        g.OnFooterCalc = [this](QObject*, int c, int, QString& Value) {
            QStringList texts;
            for (const QString key : {"k4", "k5", "k6"})
                for (int r = g.FixedRows(); r < g.RowCount() - 1; ++r)
                    if (g.Cells(g.RealColIndex(1), r) == key)
                        texts << g.Cells(c, r);
            Value = texts.join(u'|');
        };
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(2, Kind);
        g.FloatingFooter().SetColumnCalc(3, TColumnCalcType::acCUSTOM);
    }
    // Val and Cust of records 4..6, Val's base 1.
    void Merge() { g.MergeCells(2, 4, 2, 3); }
    QString Footer(int c) { return g.Cells(c, g.RowCount() - 1); }
    int ColumnOf(const QString& Caption)
    {
        for (int c = 0; c < g.AllColCount(); ++c)
            if (g.Cells(c, 0) == Caption)
                return c;
        return -1;
    }
    QString Recount(TColumnCalcType Kind, int c) { return FooterRecount(g, Kind, c); }
    void Captions()
    {
        g.SetCells(1, 0, "Key");
        g.SetCells(2, 0, "Val");
        g.SetCells(3, 0, "Cust");
    }
};

constexpr TColumnCalcType kKinds[] = {TColumnCalcType::acSUM, TColumnCalcType::acAVG,     TColumnCalcType::acMIN,
                                      TColumnCalcType::acMAX, TColumnCalcType::acSTDDEV,  TColumnCalcType::acDISTINCT,
                                      TColumnCalcType::acCOUNT};

using TStep = std::function<void(TVxStringGrid&)>;

} // namespace

// A row or column step that cuts a merged range splits it: the cells count for their columns again, and every
// footer over them, the program's own included, says so at the next read with no event-loop turn.
TEST(VxStringGridFooterDoor, AStepThatCutsARangeReachesTheFooter)
{
    const LocaleScope locale = DotDecimals();
    const std::pair<const char*, TStep> steps[] = {
        {"MoveColumn", [](TVxStringGrid& g) { g.MoveColumn(2, 3); }},
        {"SwapColumns", [](TVxStringGrid& g) { g.SwapColumns(2, 3); }},
        {"InsertCols between", [](TVxStringGrid& g) { g.InsertCols(3, 1); }},
        {"MoveRow", [](TVxStringGrid& g) { g.MoveRow(5, 9); }},
        {"SwapRows", [](TVxStringGrid& g) { g.SwapRows(5, 9); }},
        {"MoveRows", [](TVxStringGrid& g) { g.MoveRows(5, 8, 2); }},
    };
    for (const TColumnCalcType kind : kKinds)
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE(testing::Message() << name << " kind " << int(kind));
            Footed t(kind);
            t.Captions();
            t.Merge();
            ASSERT_EQ(t.Footer(2), t.Recount(kind, 2));
            EXPECT_EQ(t.Footer(3), "1|1|1");
            if (kind == TColumnCalcType::acSUM) {
                ASSERT_EQ(t.Footer(2), "44.00");
            }
            step(t.g);
            const int val = t.ColumnOf("Val"), cust = t.ColumnOf("Cust");
            ASSERT_GE(val, 0);
            ASSERT_GE(cust, 0);
            EXPECT_FALSE(t.g.IsMergedCell(val, 4));
            EXPECT_EQ(t.Footer(val), t.Recount(kind, val));
            EXPECT_EQ(t.Footer(cust), "40|50|60");
            if (kind == TColumnCalcType::acSUM) {
                EXPECT_EQ(t.Footer(val), "55.00");
            }
            if (kind == TColumnCalcType::acSTDDEV) {
                EXPECT_EQ(t.Footer(val), "2.87");
            }
            EXPECT_EQ(CheckConsistency(t.g), "");
        }
}

// The same by the user's mouse on a shown grid: the Val header dragged to the last column, record 5 dragged below
// record 9.
TEST(VxStringGridFooterDoor, ADraggedHeaderThatCutsARangeReachesTheFooter)
{
    const LocaleScope locale = DotDecimals();
    for (const bool row : {false, true})
        for (const TColumnCalcType kind : {TColumnCalcType::acSUM, TColumnCalcType::acSTDDEV,
                                           TColumnCalcType::acDISTINCT, TColumnCalcType::acMIN}) {
            SCOPED_TRACE(testing::Message() << (row ? "row" : "column") << " kind " << int(kind));
            Footed t(kind);
            t.Captions();
            t.g.SetOptions(t.g.Options() | TGridOption::goColMoving | TGridOption::goRowMoving);
            t.g.resize(600, 400);
            t.g.show();
            t.Merge();
            ASSERT_EQ(t.Footer(2), t.Recount(kind, 2));
            if (row) {
                records_fixture::DragRowHeader(t.g, 5, 9);
                ASSERT_NE(t.g.Cells(1, 5), "k5") << "the drag moved no row";
            } else {
                records_fixture::DragHeader(t.g, 2, 3, [&t](int c) {
                    const TRect rc = t.g.CellRect(c, 0);
                    return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
                });
                ASSERT_EQ(t.g.Cells(3, 0), "Val") << "the drag moved no column";
            }
            const int val = t.ColumnOf("Val"), cust = t.ColumnOf("Cust");
            EXPECT_FALSE(t.g.IsMergedCell(val, 4));
            EXPECT_EQ(t.Footer(val), t.Recount(kind, val));
            EXPECT_EQ(t.Footer(cust), "40|50|60");
        }
}

// A group sum reaches a hidden summary row in the column it was asked for, a column hidden before it or not.
TEST(VxStringGridFooterDoor, GroupSumWritesAHiddenSummaryRowInItsOwnColumn)
{
    const LocaleScope locale = DotDecimals();
    for (const bool hideChk : {false, true}) {
        SCOPED_TRACE(hideChk ? "Chk hidden" : "every column shown");
        records_fixture::Records t({"A", "A", "B", "B"}, {"Key", "Cat", "Chk"});
        t.g.SetColCount(6);   // Key, Cat, Chk, Num, Word
        t.g.SetCells(4, 0, "Num");
        t.g.SetCells(5, 0, "Word");
        for (int r = 1; r <= 4; ++r) {
            t.g.SetCells(4, r, QString::number(25 * r));
            t.g.SetCells(5, r, QStringLiteral("w%1").arg(r));
        }
        t.g.Grouping().SetSummary(true);
        t.g.Group(2);   // Key, Chk, Num, Word: 1 A, 2 k1, 3 k2, 4 sum, 5 B, 6 k3, 7 k4, 8 sum
        ASSERT_EQ(t.g.Cells(3, 0), "Num");
        if (hideChk)
            t.g.HideColumn(2);
        t.g.HideRow(8);
        t.g.GroupSum(3);
        t.g.UnHideRowsAll();
        if (hideChk)
            t.g.UnHideColumnsAll();
        ASSERT_EQ(t.g.Cells(3, 0), "Num");
        EXPECT_EQ(t.g.Cells(3, 4), "75.00");
        EXPECT_EQ(t.g.Cells(3, 8), "175.00");
        EXPECT_EQ(t.g.Cells(4, 8), "");
        EXPECT_EQ(t.g.Cells(4, 4), "");
    }
}

namespace {

// A grid of 12 rows with the footer shown, summing column 1, that loads Load: every record the file holds stays,
// and the footer's row comes after them.
void ExpectEveryRecordLoaded(const char* Name, const std::function<void(TVxStringGrid&)>& Save,
                             const std::function<void(TVxStringGrid&)>& Load)
{
    SCOPED_TRACE(Name);
    TVxStringGrid source;
    source.SetColCount(2);
    source.SetRowCount(5);
    source.SetCells(1, 0, "Num");
    for (int r = 1; r <= 4; ++r)
        source.SetCells(1, r, QString::number(100 * r));
    Save(source);
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(12);
    g.FloatingFooter().SetVisible(true);
    g.FloatingFooter().SetColumnCalc(1, TColumnCalcType::acSUM);
    Load(g);
    QStringList all;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            all << QString("%1,%2:%3").arg(c).arg(r).arg(g.Cells(c, r));
    SCOPED_TRACE(all.join(' ').toStdString());
    ASSERT_EQ(g.RowCount(), 6);   // the header, four records, the footer's row
    int num = 0;   // a document's cells start at its first column
    while (num < g.ColCount() && g.Cells(num, 0) != "Num")
        ++num;
    QStringList records;
    for (int r = 1; r < g.RowCount() - 1; ++r)
        records << g.Cells(num, r);
    EXPECT_EQ(records, (QStringList{"100", "200", "300", "400"}));
    if (g.ColumnCalc(num) == TColumnCalcType::acSUM) {   // a whole grid's file brings its own cells' properties
        EXPECT_EQ(g.Cells(num, g.RowCount() - 1), "1000.00");
    }
}

} // namespace

// Every loader of the grid's own files and of a workbook keeps every record and adds the footer's row, as the CSV
// loader does.
TEST(VxStringGridFooterDoor, EveryLoaderOfTheGridsOwnFilesKeepsTheLastRecord)
{
    const LocaleScope locale = DotDecimals();
    QTemporaryDir dir;
    const QString native = dir.filePath("grid.txt"), xml = dir.filePath("grid.xml"), book = dir.filePath("book.xlsx"),
                  bin = dir.filePath("grid.bin"), csv = dir.filePath("grid.csv");
    ExpectEveryRecordLoaded(
        "LoadFromFile", [&](TVxStringGrid& g) { g.SaveToFile(native, false); },
        [&](TVxStringGrid& g) { g.LoadFromFile(native); });
    QByteArray bytes;
    ExpectEveryRecordLoaded(
        "LoadFromStream",
        [&](TVxStringGrid& g) {
            QBuffer b(&bytes);
            b.open(QIODevice::WriteOnly);
            g.SaveToStream(b);
        },
        [&](TVxStringGrid& g) {
            QBuffer b(&bytes);
            b.open(QIODevice::ReadOnly);
            g.LoadFromStream(b);
        });
    ExpectEveryRecordLoaded(
        "LoadFromXML", [&](TVxStringGrid& g) { g.SaveToXML(xml, "list", "record", nullptr, false); },
        [&](TVxStringGrid& g) { g.LoadFromXML(xml, false, false); });
    ExpectEveryRecordLoaded(
        "LoadFromXLS", [&](TVxStringGrid& g) { g.SaveToXLS(book, true); },
        [&](TVxStringGrid& g) { g.LoadFromXLS(book); });
    ExpectEveryRecordLoaded(
        "LoadFromBinFile", [&](TVxStringGrid& g) { g.SaveToBinFile(bin); },
        [&](TVxStringGrid& g) { g.LoadFromBinFile(bin); });
    ExpectEveryRecordLoaded(
        "LoadFromCSV", [&](TVxStringGrid& g) { g.SaveToCSV(csv); },
        [&](TVxStringGrid& g) { g.LoadFromCSV(csv); });
}

// The program's EditorMode := False ends the edit as a cursor move does: a value the validator refuses is not
// stored, an accepted one is one undo step and one report of changed cells.
TEST(VxStringGridFooterDoor, TheProgramEndingAnEditValidatesIt)
{
    const LocaleScope locale = DotDecimals();
    for (const bool refuse : {true, false}) {
        SCOPED_TRACE(refuse ? "refused" : "accepted");
        Footed t(TColumnCalcType::acSUM);
        t.g.SetOptions(t.g.Options() | TGridOption::goEditing);
        t.g.resize(600, 400);
        t.g.show();
        int validated = 0, reports = 0;
        t.g.OnCellValidate = [&](QObject*, int, int, QString&, bool& Valid) {
            ++validated;
            Valid = !refuse;
        };
        t.g.OnCellsChanged = [&](QObject*, const TRect&) { ++reports; };
        QApplication::setActiveWindow(&t.g);
        t.g.setFocus();
        t.g.FocusCell(2, 4);
        QCoreApplication::processEvents();
        for (const QChar ch : QStringLiteral("50")) {   // typed over the cell, as a user types
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &t.g;
            QTest::keyClick(target, ch.toLatin1());
        }
        ASSERT_TRUE(t.g.EditorMode());
        reports = 0;
        t.g.SetEditorMode(false);
        EXPECT_EQ(validated, 1);
        if (refuse) {
            EXPECT_EQ(t.g.Cells(2, 4), "1");
            EXPECT_EQ(t.Footer(2), "55.00");
        } else {
            EXPECT_EQ(t.g.Cells(2, 4), "50");
            EXPECT_EQ(t.Footer(2), "104.00");
            EXPECT_EQ(reports, 1);
        }
    }
}

// The footer's switches turned off and on: writes made meanwhile show at once.
TEST(VxStringGridFooterDoor, TheFooterSwitchedOffAndOnShowsTheCurrentTotal)
{
    const LocaleScope locale = DotDecimals();
    const std::pair<const char*, std::function<void(TFloatingFooter&, bool)>> switches[] = {
        {"Visible", [](TFloatingFooter& f, bool on) { f.SetVisible(on); }},
        {"EnableCalculation", [](TFloatingFooter& f, bool on) { f.SetEnableCalculation(on); }},
        {"FooterStyle",
         [](TFloatingFooter& f, bool on) {
             f.SetFooterStyle(on ? TFooterStyle::fsFixedLastRow : TFooterStyle::fsColumnPreview);
         }},
    };
    for (const auto& [name, turn] : switches) {
        SCOPED_TRACE(name);
        Footed t(TColumnCalcType::acSUM);
        ASSERT_EQ(t.Footer(2), "55.00");
        turn(t.g.FloatingFooter(), false);
        t.g.SetCells(2, 4, "35");   // 1 -> 35
        turn(t.g.FloatingFooter(), true);
        EXPECT_EQ(t.Footer(2), "89.00");
    }
    // Hidden rows counted or not: the footer counts the rows the switch says, at once.
    Footed t(TColumnCalcType::acSUM);
    t.g.HideRow(4);   // record 4, valued 1
    EXPECT_EQ(t.Footer(2), "55.00");
    t.g.FloatingFooter().SetCalculateHiddenRows(false);
    EXPECT_EQ(t.Footer(2), "54.00");
    t.g.FloatingFooter().SetCalculateHiddenRows(true);
    EXPECT_EQ(t.Footer(2), "55.00");
}
