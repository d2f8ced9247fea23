// The floating footer follows each change of a cell of a calculated column, whatever road made it, at the cost of
// the change: a typed value however its edit ends, every key typed, a program's write, an undo; no kind reads
// another row.
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/RowFilter.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A header row, Records rows valued 1 .. Records in column 1, and the footer row showing Kind of column 1.
struct FooterGrid {
    TVxStringGrid g;
    explicit FooterGrid(int Records, TColumnCalcType Kind)
    {
        g.SetColCount(3);
        g.SetRowCount(Records + 2);
        for (int r = 1; r <= Records; ++r) {
            g.SetCells(1, r, QString::number(r));
            g.SetCells(2, r, QStringLiteral("k%1").arg(r));
        }
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(1, Kind);
    }
    QString Footer() { return g.Cells(1, g.RowCount() - 1); }
    // What reading the column whole gives, in the footer's format.
    QString Whole(TColumnCalcType Kind)
    {
        const int last = g.RowCount() - 2;
        double v = 0;
        switch (Kind) {
        case TColumnCalcType::acSUM: v = g.ColumnSum(1, 1, last); break;
        case TColumnCalcType::acAVG: v = g.ColumnAvg(1, 1, last); break;
        case TColumnCalcType::acMIN: v = g.ColumnMin(1, 1, last); break;
        case TColumnCalcType::acDISTINCT: v = g.ColumnDistinct(1, 1, last); break;
        case TColumnCalcType::acSTDDEV: v = g.ColumnStdDev(1, 1, last); break;
        case TColumnCalcType::acCOUNT: return QString::number(last);
        case TColumnCalcType::acCUSTOM: return QString::number(g.ColumnSum(1, 1, last), 'f', 2);
        default: v = g.ColumnMax(1, 1, last); break;
        }
        return QString::number(v, 'f', 2);
    }
    // The program's own footer value: the column's sum, read by the handler itself, each call counted.
    int customCalls = 0;
    void SumByHand()
    {
        g.OnFooterCalc = [this](QObject*, int ACol, int, QString& Value) {
            ++customCalls;
            Value = QString::number(g.ColumnSum(ACol, 1, g.RowCount() - 2), 'f', 2);
        };
        g.CalcFooter(-1);
    }
};

// "9" typed over 5 in a summed column of 1 .. 10: every end of the edit that writes the value, Ctrl+Home among them,
// leaves the footer at 59.00; Escape leaves it at 55.00.
TEST(VxStringGridFooterFollows, EveryEndOfATypedEditRecalculates)
{
    const LocaleScope locale = DotDecimals();
    struct EndCase {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* footer;
    };
    const EndCase cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, "59.00"},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "59.00"},
        {"Down", Qt::Key_Down, Qt::NoModifier, "59.00"},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, "59.00"},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "55.00"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        FooterGrid t(10, TColumnCalcType::acSUM);
        t.g.resize(400, 400);
        t.g.show();
        QApplication::setActiveWindow(&t.g);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t.g));
        ASSERT_EQ(t.Footer(), "55.00");
        t.g.setFocus();
        t.g.FocusCell(1, 5);
        QTest::keyClick(&t.g, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, &t.g);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "9");
        QTest::keyClick(editor, c.key, c.mods);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g.EditorMode() || QApplication::focusWidget() == &t.g; }));
        EXPECT_EQ(t.Footer(), c.footer);
    }
}

// A change of a middle cell by the program, by a paste or by undo: the footer agrees with reading the column whole,
// and no kind reads a row to follow it, also when the value changed was the extreme or stood in the first row.
TEST(VxStringGridFooterFollows, AChangeCostsTheChangeNotTheColumn)
{
    const LocaleScope locale = DotDecimals();
    struct ChangeCase {
        TColumnCalcType kind;
        int row;
        const char* value;
    };
    const ChangeCase cases[] = {
        {TColumnCalcType::acSUM, 500, "7"},
        {TColumnCalcType::acSUM, 1000, "x"},   // a text counts as nothing
        {TColumnCalcType::acAVG, 3, ""},
        {TColumnCalcType::acMAX, 500, "600"},
        {TColumnCalcType::acMAX, 500, "5000"},   // a new maximum
        {TColumnCalcType::acMAX, 1000, "3"},     // the maximum lowered
        {TColumnCalcType::acMIN, 2, "-1"},
        {TColumnCalcType::acMIN, 2, "700"},      // the minimum stands in row 1
        {TColumnCalcType::acMIN, 1, "700"},      // the first row, where the reading starts
        {TColumnCalcType::acMIN, 1, "x"},        // no number where the reading starts: no minimum
        {TColumnCalcType::acDISTINCT, 500, "7"},   // a value that stands twice now
        {TColumnCalcType::acDISTINCT, 500, "new"},
        {TColumnCalcType::acSTDDEV, 500, "2000"},
        {TColumnCalcType::acSTDDEV, 1, "x"},       // a text: no spread
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " row " << c.row << " '" << c.value << "'");
        FooterGrid t(1000, c.kind);
        ZIveDoziVadeZizi undo;
        undo.SetGrid(&t.g);
        t.g.SetUndoRedo(&undo);
        ASSERT_EQ(t.Footer(), t.Whole(c.kind));
        const QString old = t.g.Cells(1, c.row);
        const QString footerBefore = t.Footer();
        long long before = FooterRowsRead(t.g);
        t.g.PasteCellText(1, c.row, c.value);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(FooterRowsRead(t.g) - before, 0) << "rows read";
        if (QString(c.value) != "x" || (c.kind != TColumnCalcType::acMIN && c.kind != TColumnCalcType::acSTDDEV))
            EXPECT_EQ(t.Footer(), t.Whole(c.kind));
        else   // the column holds no value: the footer keeps the last it had
            EXPECT_THROW(t.Whole(c.kind), EVxGridError);
        before = FooterRowsRead(t.g);
        undo.Undo();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(t.g.Cells(1, c.row), old);
        EXPECT_EQ(t.Footer(), footerBefore);
        EXPECT_EQ(FooterRowsRead(t.g) - before, 0) << "rows read";
    }
}

// Every kind kept by difference, at 1000 rows: each key typed into a cell writes it, and the footer follows each key
// and the commit reading no row; so does a program writing the cells of the column one after the other. A count
// reads no value at all. The program's own value needs its whole column by its nature: its handler is asked once a
// key and once for the program's burst of writes, never once a row.
TEST(VxStringGridFooterFollows, EveryKindFollowsEveryKeyAndEveryWriteReadingNoRow)
{
    const LocaleScope locale = DotDecimals();
    const TColumnCalcType kinds[] = {TColumnCalcType::acSUM,   TColumnCalcType::acAVG,      TColumnCalcType::acMIN,
                                     TColumnCalcType::acMAX,   TColumnCalcType::acDISTINCT, TColumnCalcType::acSTDDEV,
                                     TColumnCalcType::acCOUNT, TColumnCalcType::acCUSTOM};
    for (const TColumnCalcType kind : kinds)
        for (const int row : {1, 5, 12}) {   // in view: row 1 the minimum
            SCOPED_TRACE(testing::Message() << int(kind) << " row " << row);
            FooterGrid t(1000, kind);
            const bool custom = kind == TColumnCalcType::acCUSTOM;
            if (custom)
                t.SumByHand();
            t.g.resize(400, 400);
            t.g.show();
            QApplication::setActiveWindow(&t.g);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&t.g));
            t.g.setFocus();
            t.g.FocusCell(1, row);
            QTest::keyClick(&t.g, Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != &t.g; }));
            QWidget* editor = QApplication::focusWidget();
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            const long long before = FooterRowsRead(t.g);
            for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
                const int calls = t.customCalls;
                const QString was = t.g.Cells(1, row);
                QTest::keyClicks(editor, key);
                QCoreApplication::sendPostedEvents();
                EXPECT_EQ(t.Footer(), t.Whole(kind)) << "after " << key;
                if (custom) {   // "1" typed over row 1's own 1 changes nothing
                    EXPECT_EQ(t.customCalls - calls, t.g.Cells(1, row) != was ? 1 : 0) << "after " << key;
                }
            }
            int calls = t.customCalls;
            QTest::keyClick(editor, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g.EditorMode(); }));
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(t.g.Cells(1, row), "123456789");
            EXPECT_EQ(t.Footer(), t.Whole(kind));
            EXPECT_LE(t.customCalls - calls, 1) << "calls committing";
            EXPECT_EQ(FooterRowsRead(t.g) - before, 0) << "rows read typing and committing";
            const long long written = FooterRowsRead(t.g);
            calls = t.customCalls;
            for (int r = 1; r <= 1000; r += 1 + r % 7)
                t.g.SetCells(1, r, QString::number(r % 10));
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(FooterRowsRead(t.g) - written, 0) << "rows read by the program's writes";
            EXPECT_EQ(t.Footer(), t.Whole(kind));
            if (custom) {
                EXPECT_EQ(t.customCalls - calls, 1) << "calls for the burst of writes";
            }
        }
}

// The footer's text is made when it is read, not at each write: a program that reads the footer cell right after a
// write, by any door, before the event loop turns, reads the new value; so does a change of rows made right after,
// which moves the footer row. The texts are read as the locale reads numbers: separators, signs, exponents, and
// texts that are no number (counted as nothing), each sum checked against one read by hand with QString::toDouble.
TEST(VxStringGridFooterFollows, AReadRightAfterAWriteReadsTheNewValue)
{
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "comma decimals" : "dot decimals");
        const LocaleScope locale = comma ? CommaDecimals() : DotDecimals();
        const QChar dec = comma ? u',' : u'.', group = comma ? u'.' : u',';
        const auto byHand = [&](QString s) {
            s = s.trimmed();
            s.remove(group);
            if (s.isEmpty() || s == "-")
                return 0.0;
            s.replace(dec, u'.');
            bool ok = false;
            const double v = s.toDouble(&ok);
            return ok ? v : 0.0;
        };
        FooterGrid t(50, TColumnCalcType::acSUM);
        QRandomGenerator random(comma ? 7 : 3);
        const QString alphabet = QStringLiteral("0123456789.,-eE+ x");
        const auto sumByHand = [&] {
            double sum = 0;
            for (int r = 1; r <= t.g.RowCount() - 2; ++r)
                sum += byHand(t.g.Cells(1, r));
            return sum;
        };
        struct Door {
            const char* name;
            std::function<QString()> read;
        };
        const Door doors[] = {
            {"Cells", [&] { return t.g.Cells(1, t.g.RowCount() - 1); }},
            {"AllGridCells", [&] { return t.g.AllGridCells(1, t.g.RealRowIndex(t.g.RowCount() - 1)); }},
            {"a row inserted", [&] {
                 t.g.InsertRows(3, 1);
                 return t.g.Cells(1, t.g.RowCount() - 1);
             }},
            {"an empty row inserted and removed", [&] {
                 t.g.InsertRows(3, 1);
                 t.g.RemoveRows(3, 1);
                 return t.g.Cells(1, t.g.RowCount() - 1);
             }},
        };
        for (int step = 0; step < 400; ++step) {
            const Door& door = doors[step % 4];
            SCOPED_TRACE(testing::Message() << "step " << step << " " << door.name);
            QString text;
            do {   // a sum kept by difference keeps no digits a huge value took away
                text.clear();
                for (int n = 1 + random.bounded(6); n > 0; --n)
                    text += alphabet[random.bounded(int(alphabet.size()))];
            } while (std::abs(byHand(text)) > 1e6);
            t.g.SetCells(1, 1 + random.bounded(t.g.RowCount() - 2), text);
            const QString read = door.read();
            ASSERT_TRUE(read.contains(dec)) << read.toStdString();
            ASSERT_NEAR(byHand(read), sumByHand(), 0.0051) << "after writing '" << text.toStdString() << "'";
        }
    }
}

// A program filling a column while a range is merged in the grid: a count of distinct values, which reads every
// row as it shows, follows each write by difference, reading no row of the column.
TEST(VxStringGridFooterFollows, AColumnReadWholeFollowsABurstOfWritesOnce)
{
    const LocaleScope locale = DotDecimals();
    FooterGrid t(1000, TColumnCalcType::acDISTINCT);
    t.g.MergeCells(2, 1, 1, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Footer() == "1000.00"; }));
    const long long before = FooterRowsRead(t.g);
    for (int r = 1; r <= 1000; ++r)
        t.g.SetCells(1, r, QString::number(r % 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Footer() == "10.00"; }));
    EXPECT_EQ(FooterRowsRead(t.g) - before, 0);
}

// The footer writes its value as Qt's own formatter writes the number, halves rounded away from zero: a value just
// off a half (1.005 is stored a little below it), a small negative value, a value too large to scale, many digits,
// whole values and values whose product with the digits' scale only rounds to a whole one (0.1), and a format that
// is not "%.<n>f". Qt's text is the judge.
TEST(VxStringGridFooterFollows, TheValueIsWrittenAsQtFormatsIt)
{
    const LocaleScope locale = DotDecimals();
    struct Case {
        const char* text;
        const char* format;
        int digits;   // Qt's 'f' with these digits; -1: the format's own text, given
        const char* own;
    };
    const Case cases[] = {
        {"0.125", "%.2f", 2, ""},   {"-0.125", "%.2f", 2, ""},   {"2.5", "%.0f", 0, ""},
        {"-2.5", "%.0f", 0, ""},    {"1.005", "%.2f", 2, ""},    {"-0.001", "%.2f", 2, ""},
        {"0.0625", "%.3f", 3, ""},  {"1e17", "%.2f", 2, ""},     {"4503599627370495.5", "%.0f", 0, ""},
        {"12.345", "%.9f", 9, ""},  {"12.345", "%.10f", 10, ""}, {"7.25", "%g", -1, "7.25"},
        {"7", "%.0f", 0, ""},       {"5", "%.9f", 9, ""},        {"-1234567.891", "%.3f", 3, ""},
        {"99.995", "%.2f", 2, ""},  {"10", "%.1f", 1, ""},       {"123456789012.5", "%.1f", 1, ""},
        {"0.1", "%.2f", 2, ""},     {"-42", "%.2f", 2, ""},      {"123456789", "%.3f", 3, ""},
        {"45035996273704.95", "%.2f", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " as " << c.format);
        FooterGrid t(1, TColumnCalcType::acSUM);
        t.g.SetFloatFormat(c.format);
        t.g.SetCells(1, 1, c.text);
        EXPECT_EQ(t.Footer(), c.digits >= 0 ? QString::number(QString(c.text).toDouble(), 'f', c.digits) : c.own);
    }
}

// A value kept by difference reads each text as reading the column whole does: every spelling of a number counts
// (an exponent, a tag, blanks, a sign, a thousand separator) and no word does, a unit after a number included.
TEST(VxStringGridFooterFollows, EveryTextCountsAsTheWholeColumnReadsIt)
{
    const LocaleScope locale = DotDecimals();
    for (const TColumnCalcType kind : {TColumnCalcType::acSUM, TColumnCalcType::acAVG}) {
        FooterGrid t(3, kind);
        (void)t.Footer();   // read whole once: the writes below are followed
        for (const char* text : {"1e2", " 1e2 ", "<b>7</b>", " 4 ", "+6", "-3", "1,000", "2.5", "abc", "5 kg",
                                 "Nr. 4", "", "12345678901234567", "-0", "inf", "8", " nan", "9", "-Infinity", "1"}) {
            SCOPED_TRACE(text);
            t.g.SetCells(1, 2, QString::fromUtf8(text));
            EXPECT_EQ(t.Footer(), t.Whole(kind));
        }
    }
}

// Every other footer kind (count, average, minimum, maximum, distinct values, the program's own) follows every road
// that changes a cell or the rows it counts, one after the other on one grid: a typed edit, a paste and a cut by
// their keys, undo and redo of the cut, a program's write, a sort, a filter, rows hidden and rows removed. After
// each the footer shows what reading the shown rows whole gives (hidden rows not counted).
TEST(VxStringGridFooterFollows, EveryKindFollowsEveryRoad)
{
    const LocaleScope locale = DotDecimals();
    const TColumnCalcType kinds[] = {TColumnCalcType::acCOUNT, TColumnCalcType::acAVG, TColumnCalcType::acMIN,
                                     TColumnCalcType::acMAX, TColumnCalcType::acDISTINCT, TColumnCalcType::acCUSTOM};
    for (const TColumnCalcType kind : kinds) {
        SCOPED_TRACE(int(kind));
        FooterGrid t(12, kind);
        TVxStringGrid& g = t.g;
        g.FloatingFooter().SetCalculateHiddenRows(false);
        // The program's own: the column's values joined, so that any change of a counted cell shows.
        g.OnFooterCalc = [&g](QObject*, int ACol, int, QString& Value) {
            QStringList values;
            for (int r = g.FixedRows(); r < g.RowCount() - 1; ++r)
                values << g.Cells(ACol, r);
            Value = values.join(u',');
        };
        g.CalcFooter(-1);
        ZIveDoziVadeZizi undo;
        undo.SetGrid(&g);
        g.SetUndoRedo(&undo);
        g.Navigation().SetAllowClipboardShortCuts(true);
        g.resize(400, 600);
        g.show();
        QApplication::setActiveWindow(&g);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        g.setFocus();
        const auto whole = [&]() -> QString {
            const int last = g.RowCount() - 2;
            try {
            switch (kind) {
            case TColumnCalcType::acCOUNT: return QString::number(last - g.FixedRows() + 1);
            case TColumnCalcType::acAVG: return QString::number(g.ColumnAvg(1, 1, last), 'f', 2);
            case TColumnCalcType::acMIN: return QString::number(g.ColumnMin(1, 1, last), 'f', 2);
            case TColumnCalcType::acMAX: return QString::number(g.ColumnMax(1, 1, last), 'f', 2);
            case TColumnCalcType::acDISTINCT: return QString::number(g.ColumnDistinct(1, 1, last), 'f', 2);
            default: {
                QString v;
                g.OnFooterCalc(&g, 1, last + 1, v);
                return v;
            }
            }
            } catch (const EVxGridError&) {
                return "a cell that holds no number";
            }
        };
        // Ctrl with a letter, carrying the control character a keyboard gives with it (Ctrl+V is 0x16).
        const auto key = [&g](int Row, Qt::Key Key) {
            g.FocusCell(1, Row);
            QTest::sendKeyEvent(QTest::Click, &g, Key, QString(QChar(Key - Qt::Key_A + 1)), Qt::ControlModifier);
        };
        struct Road {
            const char* name;
            std::function<void()> take;
        };
        const Road roads[] = {
            {"typed edit over the maximum", [&] {
                 g.FocusCell(1, 12);
                 QTest::keyClick(&g, Qt::Key_F2);
                 QWidget* editor = QApplication::focusWidget();
                 QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClicks(editor, "3");
                 QTest::keyClick(editor, Qt::Key_Return);
                 ASSERT_TRUE(QTest::qWaitFor([&] { return !g.EditorMode(); }));
             }},
            {"copy of row 7, pasted over the minimum", [&] {
                 key(7, Qt::Key_C);
                 key(1, Qt::Key_V);
             }},
            {"cut of row 4", [&] { key(4, Qt::Key_X); }},
            {"undo", [&] { undo.Undo(); }},
            {"redo", [&] { undo.Redo(); }},
            {"a program's write", [&] { g.SetCells(1, 6, "-4"); }},
            {"sort", [&] { g.SortByColumn(2); }},
            {"filter", [&] {
                 TFilterData* item = g.Filter().Add();
                 item->Column = 2;
                 item->Condition = "!k1*";
                 g.SetFilterActive(true);
             }},
            {"a row hidden", [&] { g.HideRow(g.RealRowIndex(2)); }},
            {"rows removed", [&] { g.RemoveRows(2, 2); }},
            {"everything shown again", [&] {
                 g.SetFilterActive(false);
                 g.UnHideRowsAll();
             }},
        };
        ASSERT_EQ(t.Footer(), whole());
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            const QString before = whole();
            road.take();
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.Footer() == whole(); }))
                << t.Footer().toStdString() << " against " << whole().toStdString() << ", was " << before.toStdString();
            EXPECT_EQ(CheckConsistency(g), QString());
        }
    }
}

} // namespace

namespace {

// Every cell a grid holds, row by row, for comparing what a file brought back.
QString AllTexts(TVxStringGrid& G)
{
    QString out;
    for (int r = 0; r < G.RowCount(); ++r) {
        for (int c = 0; c < G.ColCount(); ++c)
            out += G.Cells(c, r) + u'\t';
        out += u'\n';
    }
    return out;
}

QString Painted(const QImage& Image)
{
    return QString::number(qHashBits(Image.constBits(), std::size_t(Image.sizeInBytes())));
}

} // namespace

// The footer's text made late is what every reader of the grid meets first: each door, asked straight after a
// program's write with no read and no turn of the event loop between, gives what it gives once the footer cell was
// read, and that differs from what it gave before the write.
TEST(VxStringGridFooterFollows, EveryDoorMeetsTheFooterTextOfTheLastWrite)
{
    const LocaleScope locale = DotDecimals();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    using TDoor = std::function<QString(TVxStringGrid&)>;
    const auto loadedBack = [&](auto save, auto load) {
        return [&dir, save, load](TVxStringGrid& g) {
            const QString path = dir.filePath(QStringLiteral("doors"));
            QFile::remove(path);
            save(g, path);
            TVxStringGrid back;
            load(back, path);
            return AllTexts(back);
        };
    };
    const std::pair<const char*, TDoor> doors[] = {
        {"AllCells", [](TVxStringGrid& g) { return g.AllCells(1, g.RealRowIndex(g.RowCount() - 1)); }},
        {"Rows", [](TVxStringGrid& g) { return g.Rows(g.RowCount() - 1).at(1).Text; }},
        {"SaveToFile", loadedBack([](TVxStringGrid& g, const QString& p) { g.SaveToFile(p); },
                                  [](TVxStringGrid& g, const QString& p) { g.LoadFromFile(p); })},
        {"SaveToCSV", loadedBack([](TVxStringGrid& g, const QString& p) { g.SaveToCSV(p); },
                                 [](TVxStringGrid& g, const QString& p) { g.LoadFromCSV(p); })},
        {"SaveToXLS", loadedBack([](TVxStringGrid& g, const QString& p) { g.SaveToXLS(p, true); },
                                 [](TVxStringGrid& g, const QString& p) { g.LoadFromXLS(p); })},
        {"paint", [](TVxStringGrid& g) { return Painted(g.grab().toImage()); }},
        {"print", [](TVxStringGrid& g) {
             QImage image(600, 800, QImage::Format_RGB32);
             image.fill(Qt::white);
             QPainter p(&image);
             g.PrintPreview(&p, TRect(0, 0, 600, 800));
             p.end();
             return Painted(image);
         }},
    };
    for (const TColumnCalcType kind : {TColumnCalcType::acSUM, TColumnCalcType::acSTDDEV})
        for (const auto& [name, door] : doors) {
            SCOPED_TRACE(testing::Message() << name << " kind " << int(kind));
            FooterGrid late(50, kind), read(50, kind);
            for (FooterGrid* t : {&late, &read}) {
                t->g.resize(400, 300);
                t->g.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&t->g));
                QCoreApplication::sendPostedEvents();
            }
            const QString before = door(late.g);
            for (FooterGrid* t : {&late, &read}) {
                t->g.SetCells(1, 7, QStringLiteral("1000"));
                t->g.SetCells(1, 8, QStringLiteral("2000"));
            }
            EXPECT_EQ(read.Footer(), read.Whole(kind));
            const QString afterRead = door(read.g);
            EXPECT_EQ(door(late.g), afterRead);
            EXPECT_NE(afterRead, before);
        }
}
