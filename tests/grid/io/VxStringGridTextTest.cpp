/*
 * Saves string grids to text formats and loads them back: the native file and stream, fixed-width
 * columns, ASCII tables, and CSV and XML for hidden columns. Saved bytes are compared with stored
 * expected files or literals, and loads usually go into a second grid of another size, so that
 * dimensions and texts must come from the file. Hand-written input covers stray lines, bad counts
 * and sizes beyond the limits, where the grid has to keep what it held. Writer and reader need
 * matching settings, such as fixed cells, hidden columns and column positions, for the texts to
 * land in the same cells.
 */
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/GridLimits.h"
#include "grid/io/GridTextFile.h"
#include "grid/model/IntList.h"
#include "GridCells.h"
#include "GridFileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/QStringPrinter.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TextGrid : TVxStringGrid {
    TextGrid(int Cols, int Rows, const QList<QStringList>& Cells = {})
    {
        FillWithoutFixedCells(*this, Cols, Cells);
        // Set after the fill so that Rows decides the height whatever Cells holds: TextGrid(2,
        // 2000000) passes no cells at all.
        SetRowCount(Rows);
    }
    QList<QStringList> All() { return ::AllCells(*this); }
};

} // namespace

TEST(VxStringGridText, NativeFileGoldenAndRoundTrip)
{
    TextGrid g(3, 2, {{"a", "", "x,y"}, {"", "l1\r\nl2 ü", ""}});
    g.SetColWidths(0, 50);
    g.SetColWidths(1, 60);
    g.SetColWidths(2, 70);
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.txt");
    g.SaveToFile(path);
    EXPECT_EQ(FileBytes(path), ExpectedBytes("native_masked_line_break_and_widths", "expected.txt"));

    for (const bool multi : {true, false}) {
        SCOPED_TRACE(multi);
        TextGrid back(1, 1);
        back.SetMultilinecells(multi);
        back.LoadFromFile(path);
        // The CRLF inside the cell is a cell line break, so a grid without multiline cells keeps
        // just the first line, "l1".
        EXPECT_EQ(back.All(), (QList<QStringList>{{"a", "", "x,y"}, {"", multi ? "l1\r\nl2 ü" : "l1", ""}}));
        EXPECT_EQ(back.ColWidths(2), 70);
    }
    g.SaveToFile(path, true);   // UTF-16 with its mark reads back the same
    TextGrid wide(1, 1);
    wide.SetMultilinecells(true);
    wide.LoadFromFile(path);
    EXPECT_EQ(wide.Cells(1, 1), "l1\r\nl2 ü");
}

TEST(VxStringGridText, NativeFileLinesOutsideTheGridChangeNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.txt");
    // Lines read column, row, text, after a first line with the size, 4 columns by 2 rows. Columns
    // 9 and -1 and row -1 lie outside and are dropped. "3,2" names column 3 and has one field
    // left, which becomes the text "2".
    WriteBytes(path, "4,2\r\ncw 9,100\r\ncw -1,100\r\n-1,0,x\r\n0,-1,y\r\n3,2\r\n9,0,far\r\n1,1,ok\r\n");
    TextGrid g(1, 1);
    g.LoadFromFile(path);
    EXPECT_EQ(g.All(), (QList<QStringList>{{"", "", "", "2"}, {"", "ok", "", ""}}));   // "3,2" has no row: row 0
    // Reading outside the grid gives an empty text, not the dropped "x" or "far".
    EXPECT_EQ(g.Cells(-1, 0), "");
    EXPECT_EQ(g.Cells(9, 0), "");

    // No size line, zero columns and far too many columns share one message, and the load has to
    // fail before it touches the grid's two texts.
    for (const QByteArray& bad : {QByteArray(""), QByteArray("0,5\r\n"), QByteArray("99999999,2\r\n")}) {
        WriteBytes(path, bad);
        TextGrid kept(2, 1, {{"k", "l"}});
        try {
            kept.LoadFromFile(path);
            ADD_FAILURE() << "no exception";
        } catch (const EVxGridError& e) {
            EXPECT_EQ(e.what(), "File contains no data or corrupt file " + path.toStdString());
        }
        EXPECT_EQ(kept.All(), (QList<QStringList>{{"k", "l"}}));
    }
}

TEST(VxStringGridText, ABareLineFeedStaysInItsCell)
{
    // Text pasted from elsewhere may break its lines with LF alone; the file must not take it for a line end.
    const QList<QStringList> cells{{"keep", "a\nb"}, {"x", "y"}};
    TextGrid g(2, 2, cells);
    QTemporaryDir dir;
    const QString path = dir.filePath("lf.txt");
    g.SaveToFile(path);
    for (const bool multi : {true, false}) {
        SCOPED_TRACE(multi);
        TextGrid back(1, 1);
        back.SetMultilinecells(multi);
        back.LoadFromFile(path);
        // Both settings expect the whole text. A lone LF does not count as a cell line break here,
        // unlike the CRLF that cuts a cell to its first line when multiline cells are off.
        EXPECT_EQ(back.All(), cells);
    }
}

// What a grid with a hidden column writes goes back into its shown columns; the hidden one keeps its texts,
// and with SaveHiddenCells it is read back from the file.
// A native file of 2 M rows the grid wrote itself was refused on load as corrupt: rows past the exchange limit
// are bounded by the load budget instead, so one that states more rows than it can keep is refused by that.
TEST(VxStringGridText, ANativeFileOfTwoMillionRowsComesBack)
{
    TextGrid g(2, 2000000);
    // One text in the last row is enough to show that the load reaches row 1999999 without filling
    // the others.
    g.SetCells(1, 1999999, "last");
    QTemporaryDir dir;
    const QString path = dir.filePath("long.txt");
    g.SaveToFile(path);
    TextGrid back(1, 1);
    back.LoadFromFile(path);
    EXPECT_EQ(back.RowCount(), 2000000);
    EXPECT_EQ(back.Cells(1, 1999999), "last");

    // The file is a few bytes long, so the refusal has to come from the 40,000,000 rows it states,
    // not from its size.
    WriteBytes(path, "1,40000000\r\n0,0,x\r\n");
    try {
        back.LoadFromFile(path);
        ADD_FAILURE() << "no exception";
    } catch (const EVxGridError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), HoldsMoreThanAGridTakes(path, TGridLimit::glBudget));
    }
    // The refused load leaves the rows of the earlier successful one in place.
    EXPECT_EQ(back.RowCount(), 2000000);
}

TEST(VxStringGridText, LoadsFillTheShownColumnsAndLeaveAHiddenOneAlone)
{
    const QList<QStringList> cells{{"a", "b", "c", "d"}, {"e", "f", "g", "h"}};
    QTemporaryDir dir;
    const QString path = dir.filePath("grid");
    struct Loader {
        const char* what;
        std::function<void(TVxStringGrid& From, TVxStringGrid& To)> roundTrip;
    };
    const Loader loaders[] = {
        {"native file", [&](TVxStringGrid& f, TVxStringGrid& t) { f.SaveToFile(path); t.LoadFromFile(path); }},
        {"native stream",
         [&](TVxStringGrid& f, TVxStringGrid& t) {
             QBuffer b;
             b.open(QIODevice::ReadWrite);
             f.SaveToStream(b);
             // Writing left the position at the end of the buffer; without going back the load
             // would find nothing to read.
             b.seek(0);
             t.LoadFromStream(b);
         }},
        {"CSV", [&](TVxStringGrid& f, TVxStringGrid& t) { f.SaveToCSV(path); t.LoadFromCSV(path); }},
        {"XML",
         [&](TVxStringGrid& f, TVxStringGrid& t) {
             f.SaveToXML(path, "L", "R", nullptr, true);
             t.LoadFromXML(path, false, false);
         }},
    };
    for (const bool saveHidden : {false, true}) {
        for (const Loader& l : loaders) {
            if (saveHidden && QByteArray(l.what) == "native stream")
                continue;   // the stream never carries hidden columns
            SCOPED_TRACE(QStringLiteral("%1, hidden columns saved: %2").arg(l.what).arg(saveHidden).toStdString());
            // Lower case marks texts from the source and upper case those already in the target,
            // so a result cell shows where it came from.
            TextGrid from(4, 2, cells), to(4, 2, {{"A", "B", "C", "D"}, {"E", "F", "G", "H"}});
            for (TextGrid* g : {&from, &to}) {
                g->HideColumn(1);
                g->SetSaveHiddenCells(saveHidden);
            }
            l.roundTrip(from, to);
            // ColCount leaves out the hidden column, 4 - 1 = 3, and a load must not change that
            // even when the file carries four columns.
            EXPECT_EQ(to.ColCount(), 3);
            // Shown again before the comparison, since the hidden column's texts are what is in
            // question. Without saved hidden cells, a, c and d go to columns 0, 2 and 3 while B
            // stays in column 1.
            to.UnHideColumnsAll();
            const QList<QStringList> kept{{"a", "B", "c", "d"}, {"e", "F", "g", "h"}};
            EXPECT_EQ(to.All(), saveHidden ? cells : kept);
        }
    }
}

TEST(VxStringGridText, LoadingServesNoUserInput)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.txt");
    QByteArray text = "1,200\r\n";
    for (int r = 0; r < 200; ++r)
        text += "0," + QByteArray::number(r) + ",v\r\n";
    WriteBytes(path, text);
    TextGrid g(1, 1);
    bool served = false, servedMidway = false;
    g.OnFileProgress = [&](QObject*, int percent) {
        if (percent == 0)   // as if the user typed or closed the window now
            QMetaObject::invokeMethod(&g, [&] { served = true; }, Qt::QueuedConnection);
        else
            servedMidway = servedMidway || served;
    };
    g.LoadFromFile(path);
    EXPECT_FALSE(servedMidway);
    EXPECT_EQ(g.Cells(0, 199), "v");
    // Waiting handles the pending events, which shows that the call was put off and not lost. It
    // also fails if progress 0 was never reported, as nothing would then have been queued.
    EXPECT_TRUE(QTest::qWaitFor([&] { return served; }, 5000));   // served once the load is over
}

TEST(VxStringGridText, NativeStreamGoldenAndTheDataAfterIt)
{
    TextGrid g(3, 2, {{"hdr", "", ""}, {"", "x,y", ""}});
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    g.SetSaveFixedCells(false);
    g.SetColWidths(0, 50);
    g.SetColWidths(1, 60);
    g.SetColWidths(2, 70);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    g.SaveToStream(buffer);
    EXPECT_EQ(buffer.data(), ExpectedBytes("native_stream_relative_coordinates", "expected.bin"));

    // Placed directly behind the saved block, so a load that reads to the end of the device, or
    // too far ahead, would swallow it.
    buffer.write(QStringLiteral("other data\r\n").toUtf8());
    buffer.seek(0);
    TextGrid h(5, 5);
    // The same fixed column, fixed row and SaveFixedCells as in the writer, so that "x,y" returns
    // to column 1, row 1.
    h.SetFixedCols(1);
    h.SetFixedRows(1);
    h.SetSaveFixedCells(false);
    h.LoadFromStream(buffer);
    EXPECT_EQ(h.ColCount(), 3);
    EXPECT_EQ(h.RowCount(), 2);
    EXPECT_EQ(h.Cells(1, 1), "x,y");
    EXPECT_EQ(h.ColWidths(2), 70);
    EXPECT_EQ(buffer.readAll(), "other data\r\n");   // left where the block ended

    QBuffer bad;
    const QString badLine = QStringLiteral("2,x\r\n");   // a count that is no number
    // The stream text is UTF-16, so the raw code units are handed over, two bytes for each one.
    bad.setData(reinterpret_cast<const char*>(badLine.utf16()), badLine.size() * 2);
    bad.open(QIODevice::ReadOnly);
    EXPECT_THROW(h.LoadFromStream(bad), std::runtime_error);
}

TEST(VxStringGridText, FixedWidthFiles)
{
    TextGrid g(3, 2, {{"abcdef", "xy", "long"}, {"d", "1234567", "ok"}});
    // Two widths for three columns: the save appends 5 to this list, one more than the four
    // characters of "long". "abcdef" is cut to three characters and "1234567" to four.
    TIntList widths(0, 0);
    widths.Add(3);
    widths.Add(4);
    QTemporaryDir dir;
    const QString path = dir.filePath("fixed.txt");
    g.SaveToFixed(path, widths);
    EXPECT_EQ(FileBytes(path), ExpectedBytes("fixed_width_cut_and_padded", "expected.txt"));
    EXPECT_EQ(widths.StrValue(), "3,4,5");   // the third column's width is left in the list

    WriteBytes(path, "abcdefghijkl\r\n  x   y    \r\nthird line\r\n");
    struct Case {
        QList<int> positions;
        bool trim;
        int maxRows;
        QList<QStringList> cells;
    };
    // Positions are one-based starts, and the last one ends the last column, so three positions
    // give two columns. With 1, 5, 11 the first line splits into characters 1-4 "abcd" and 5-10
    // "efghij", and "kl" is left out. MaxRows -1 loads all three lines.
    const Case cases[] = {
        {{1, 5, 11}, true, -1, {{"abcd", "efghij"}, {"x", "y"}, {"thir", "d line"}}},
        {{11, 1, 5}, false, 0, {{"abcd", "efghij"}}},   // sorted first; MaxRows 0 still loads one line
        {{1, 5, 11}, false, 2, {{"abcd", "efghij"}, {"  x ", "  y   "}}},
    };
    for (const Case& c : cases) {
        TextGrid back(1, 1);
        TIntList positions(0, 0);
        for (const int p : c.positions)
            positions.Add(p);
        back.LoadFromFixed(path, positions, c.trim, c.maxRows);
        // The load sorts the caller's own list, so 11, 1, 5 comes back as 1, 5, 11.
        EXPECT_EQ(positions.StrValue(), "1,5,11");
        EXPECT_EQ(back.All(), c.cells);
    }
    TextGrid none(1, 1);
    TIntList positions(0, 0);
    EXPECT_THROW(none.LoadFromFixed(dir.filePath("missing.txt"), positions), EVxGridError);
}

TEST(VxStringGridText, AFixedWidthRecordStaysOneLine)
{
    TextGrid g(2, 2, {{"two\r\nlines", "x"}, {"lf\nonly", "y"}});
    TIntList widths(0, 0);
    widths.Add(9);
    widths.Add(2);
    QTemporaryDir dir;
    const QString path = dir.filePath("fixed.txt");
    g.SaveToFixed(path, widths);
    // A record holds the first line of a cell, whether CRLF or a lone LF ends it, because a break
    // inside a field would split the record. "two" is padded to 9 characters and "x" to 2.
    EXPECT_EQ(FileBytes(path), "two      x \r\nlf       y \r\n");
    TextGrid back(1, 1);
    TIntList positions(0, 0);
    // Starts that match the widths written: 1, then 1 + 9 = 10, and the end mark 10 + 2 = 12.
    for (const int p : {1, 10, 12})
        positions.Add(p);
    back.LoadFromFixed(path, positions, true, -1);
    EXPECT_EQ(back.All(), (QList<QStringList>{{"two", "x"}, {"lf", "y"}}));
}

// A column counts characters: an emoji (two UTF-16 units) takes one place, so the field after it keeps its last
// character, a cut never halves a pair, and what the grid writes in columns reads back and lines up.
TEST(VxStringGridText, FixedAndAsciiColumnsCountCharactersNotUnits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    // The literal is split after the emoji because "ab" would otherwise be read as more digits of
    // the last hex escape. Counted in UTF-16 units, the field from 5 to 9 would be " 1234" and
    // lose its 5.
    WriteBytes(path, "\xf0\x9f\x98\x80" "ab 12345\r\nxyz 67890\r\n");
    TextGrid back(1, 1);
    TIntList positions(0, 0);
    for (const int p : {1, 5, 10})
        positions.Add(p);
    back.LoadFromFixed(path, positions, true, -1);
    EXPECT_EQ(back.All(), (QList<QStringList>{{QString::fromUtf8("😀ab"), "12345"}, {"xyz", "67890"}}));

    TextGrid g(2, 2, {{QString::fromUtf8("😀😀😀"), "x"}, {QString::fromUtf8("a😀"), "y"}});
    TIntList widths(0, 0);
    widths.Add(2);
    widths.Add(1);
    MessageBoxRecorder boxes;   // the page lacks them: written as UTF-8
    // Queued before the save, because the question about the encoding comes up inside SaveToFixed.
    boxes.answerNext({mrYes});
    g.SaveToFixed(path, widths);
    // Width 2 keeps two whole emoji of three, and "a" with one emoji fills it exactly.
    EXPECT_EQ(ReadGridTextFile(path), QString::fromUtf8("😀😀x\r\na😀y\r\n"));

    TextGrid table(2, 2, {{QString::fromUtf8("😀"), "1"}, {"ab", "22"}});
    table.OnGetAlignment = [](QObject*, int, int ACol, TAlignment& HA, TVAlignment&) {
        if (ACol == 1)
            HA = TAlignment::taRightJustify;
    };
    table.SaveToASCII(path, true);
    // Both columns are 3 wide, the longest text of two characters plus a space. The emoji gets two
    // spaces of padding, and the right-aligned "1" has one space before it and the separating one
    // after.
    EXPECT_EQ(ReadGridTextFile(path), QString::fromUtf8("😀   1 \r\nab 22 \r\n"));
}

TEST(VxStringGridText, AsciiTableAlignedWithContinuationLines)
{
    TextGrid g(3, 2, {{"12", "ab", "top\r\nnext"}, {"value", "c", ""}});
    // Needed for "next" to be written on a continuation line of its row.
    g.SetMultilinecells(true);
    g.OnGetAlignment = [](QObject*, int, int ACol, TAlignment& HA, TVAlignment&) {
        if (ACol == 0)
            HA = TAlignment::taRightJustify;
        else if (ACol == 1)
            HA = TAlignment::taCenter;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("table.txt");
    g.SaveToASCII(path);
    EXPECT_EQ(FileBytes(path), ExpectedBytes("ascii_aligned_and_multiline", "expected.txt"));
    g.AppendToASCII(path);
    // Appending keeps the first table and adds the same bytes behind it, with nothing in between.
    EXPECT_EQ(FileBytes(path), ExpectedBytes("ascii_aligned_and_multiline", "expected.txt").repeated(2));
}
