#include "grid/core/CellGraphic.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/DragDrop.h"
#include "grid/foundation/FilePicture.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/io/GridLimits.h"
#include "grid/model/GridText.h"
#include "grid/paint/ControlLook.h"
#include "platform/Canvas.h"
#include "support/LocaleScope.h"
#include "support/MessageBoxRecorder.h"
#include "support/PeakMemory.h"
#include "support/QStringPrinter.h"
#include "CopiedBytes.h"
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// An editable grid without fixed cells whose clipboard keys work, shown so that keys reach it.
struct ClipGrid : TVxStringGrid {
    ClipGrid(int Cols, int Rows)
    {
        SetFixedCols(0);
        SetFixedRows(0);
        SetColCount(Cols);
        SetRowCount(Rows);
        SetOptions(Options() | TGridOption::goEditing);
        Navigation().SetAllowClipboardShortCuts(true);
        resize(400, 300);
        show();
    }
    void Fill(const QList<QStringList>& Rows, int Left = 0, int Top = 0)
    {
        for (int r = 0; r < Rows.size(); ++r)
            for (int c = 0; c < Rows[r].size(); ++c)
                SetCells(Left + c, Top + r, Rows[r][c]);
    }
    QStringList Line(int Row, int From, int To)
    {
        QStringList cells;
        for (int c = From; c <= To; ++c)
            cells << Cells(c, Row);
        return cells;
    }
    QStringList Column(int Col, int From, int To)
    {
        QStringList cells;
        for (int r = From; r <= To; ++r)
            cells << Cells(Col, r);
        return cells;
    }
    // Ctrl with a letter, carrying the control character a keyboard gives with it (Ctrl+V is 0x16).
    void Key(int Key)
    {
        QTest::sendKeyEvent(QTest::Click, this, Qt::Key(Key), QString(QChar(Key - Qt::Key_A + 1)), Qt::ControlModifier);
    }
};

// Keeps the export notifications the grid sends.
struct NotedClipGrid : ClipGrid {
    using ClipGrid::ClipGrid;
    void ExportNotification(TGridExportState AState, int ARow) override { Notes.push_back({int(AState), ARow}); }
    std::vector<std::pair<int, int>> Notes;
};

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

void PutText(const QString& Text) { QGuiApplication::clipboard()->setText(Text); }

struct BudgetScope {
    explicit BudgetScope(qint64 Bytes) { SetGridLoadBudgetBytes(Bytes); }
    ~BudgetScope() { SetGridLoadBudgetBytes(0); }
};

QByteArray Saved(const QImage& Image, const char* Format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(Image.save(&buffer, Format));
    return bytes;
}

// A PNG of 16 bits a channel, Side pixels square: its decoder makes 8 bytes a pixel.
QByteArray WidePng(int Side)
{
    QImage image(Side, Side, QImage::Format_RGBA64);
    image.fill(QColor(10, 200, 30, 255));
    const QByteArray png = Saved(image, "PNG");
    EXPECT_EQ(quint8(png[24]), 16);   // the bit depth in its header
    return png;
}

// An icon file whose one picture is Png.
QByteArray IconOf(const QByteArray& Png)
{
    QByteArray icon(22, '\0');
    auto* d = reinterpret_cast<uchar*>(icon.data());
    qToLittleEndian<quint16>(1, d + 2);   // an icon
    qToLittleEndian<quint16>(1, d + 4);   // one picture
    qToLittleEndian<quint16>(1, d + 10);
    qToLittleEndian<quint16>(32, d + 12);
    qToLittleEndian<quint32>(quint32(Png.size()), d + 14);
    qToLittleEndian<quint32>(22, d + 18);
    return icon + Png;
}

QString CellsType() { return DragFormatMimeType(CF_GRIDCELLS_NAME); }

// How often a file is opened while it is watched.
class TOpenCount {
public:
    explicit TOpenCount(const QString& File)
        : FNotes(inotify_init1(IN_NONBLOCK)),
          FWatch(inotify_add_watch(FNotes, QFile::encodeName(File).constData(), IN_OPEN))
    {
    }
    ~TOpenCount() { ::close(FNotes); }
    bool Watching() const { return FNotes >= 0 && FWatch >= 0; }
    int Opened()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(FNotes, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
                FOpened += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
        return FOpened;
    }

private:
    int FNotes;
    int FWatch;
    int FOpened = 0;
};


} // namespace

TEST(VxStringGridClipboard, CopyGivesSpreadsheetText)
{
    ClipGrid g(3, 3);
    g.Fill({{"a", "b", "c"}, {"two\r\nlines", "say \"hi\"", "tab\there"}, {"\"lead", "x", "y"}});
    g.SetSelection(TGridRect{0, 0, 1, 0});
    g.Key(Qt::Key_C);
    EXPECT_EQ(ClipboardText(), "a\tb");   // one row: no line end

    // One quoting step: quotes around, inner quotes doubled, each line break one LF.
    g.SetSelection(TGridRect{0, 1, 2, 2});
    g.Key(Qt::Key_C);
    EXPECT_EQ(ClipboardText(), "\"two\nlines\"\tsay \"hi\"\t\"tab\there\"\r\n\"\"\"lead\"\tx\ty\r\n");

    g.SetExcelClipboardFormat(true);   // old spreadsheets take a vertical tab for the line break
    g.SetSelection(TGridRect{0, 1, 0, 1});
    g.Key(Qt::Key_C);
    EXPECT_EQ(ClipboardText(), "\"two\x0blines\"");
}

TEST(VxStringGridClipboard, RoundTripThroughTheClipboardKeepsEveryText)
{
    const QList<QStringList> cells = {{"two\r\nlines", "say \"hi\"", "tab\there"}, {"\"lead", "", "Grüße €"}};
    ClipGrid a(3, 2), b(5, 4);
    a.Fill(cells);
    a.SetSelection(TGridRect{0, 0, 2, 1});
    a.Key(Qt::Key_C);
    b.SetSelection(TGridRect{1, 1, 1, 1});
    b.Key(Qt::Key_V);
    EXPECT_EQ(b.Line(1, 1, 3), cells[0]);
    EXPECT_EQ(b.Line(2, 1, 3), cells[1]);
    EXPECT_EQ(b.Cells(1, 3), "");   // the final line break opens no row
}

TEST(VxStringGridClipboard, PasteOfSpreadsheetText)
{
    ClipGrid g(2, 2);
    // As a spreadsheet puts it: quoted cells with line breaks and doubled quotes, CR LF or LF after rows.
    PutText("\"multi\nline\"\t\"say \"\"hi\"\"\"\nplain\t\"odd\r\n");
    g.SetSelection(TGridRect{0, 0, 0, 0});
    g.Key(Qt::Key_V);
    EXPECT_EQ(g.Line(0, 0, 1), (QStringList{"multi\r\nline", "say \"hi\""}));
    EXPECT_EQ(g.Line(1, 0, 1), (QStringList{"plain", "\"odd"}));   // a quote without its partner is text
}

TEST(VxStringGridClipboard, PasteGrowsOrStopsAtTheEdge)
{
    for (const bool grow : {true, false}) {
        SCOPED_TRACE(grow);
        ClipGrid g(2, 3);
        g.Navigation().SetAllowClipboardRowGrow(grow);
        g.Navigation().SetAllowClipboardColGrow(grow);
        PutText("1\t2\t3\r\n4\t5\t6\r\n7\t8\t9\r\n");
        g.SetSelection(TGridRect{0, 2, 0, 2});
        g.Key(Qt::Key_V);
        EXPECT_EQ(g.RowCount(), grow ? 5 : 3);
        EXPECT_EQ(g.ColCount(), grow ? 3 : 2);
        EXPECT_EQ(g.Cells(1, 2), "2");
        EXPECT_EQ(g.Cells(0, 4), grow ? "7" : "");
    }
}

TEST(VxStringGridClipboard, EditabilityVetoAndInsert)
{
    ClipGrid g(2, 3);
    g.Fill({{"r0", "keep"}});
    g.OnCanEditCell = [](QObject*, int ARow, int ACol, bool& CanEdit) { CanEdit = !(ACol == 1 && ARow == 0); };
    QStringList after;
    g.OnClipboardBeforePasteCell = [](QObject*, int ACol, int, QString& Value, bool& Allow) {
        Allow = Value != "no";
        if (ACol == 0)
            Value = Value.toUpper();
    };
    g.OnClipboardAfterPasteCell = [&](QObject*, int ACol, int ARow, const QString& Value) {
        after << QStringLiteral("%1,%2:%3").arg(ACol).arg(ARow).arg(Value);
    };
    PutText("a\tb\r\nno\tc\r\n");
    g.SetSelection(TGridRect{0, 0, 0, 0});
    g.Key(Qt::Key_V);
    EXPECT_EQ(g.Line(0, 0, 1), (QStringList{"A", "keep"}));   // (1, 0) is read-only
    EXPECT_EQ(g.Line(1, 0, 1), (QStringList{"", "c"}));       // "no" is vetoed
    EXPECT_EQ(after, (QStringList{"0,0:A", "1,1:c"}));

    g.OnClipboardBeforePasteCell = nullptr;
    g.Navigation().SetClipboardPasteAction(TClipboardPasteAction::paInsert);
    PutText("x\r\ny\r\n");
    g.SetSelection(TGridRect{0, 1, 0, 1});
    g.Key(Qt::Key_V);
    EXPECT_EQ(g.Column(0, 0, 4), (QStringList{"A", "x", "y", "", ""}));   // two rows inserted before row 1
}

TEST(VxStringGridClipboard, AWideTextIsOfferedDecodedAndStoredWide)
{
    ClipGrid g(2, 1);
    QStringList before, after;
    g.OnClipboardBeforePasteCell = [&](QObject*, int, int, QString& Value, bool&) { before << "plain " + Value; };
    g.OnClipboardAfterPasteCell = [&](QObject*, int, int, const QString& Value) { after << "plain " + Value; };
    g.OnClipboardBeforePasteWideCell = [&](QObject*, int, int, QString& Value, bool&) {
        before << "wide " + Value;
        Value += QStringLiteral("ω");
    };
    g.OnClipboardAfterPasteWideCell = [&](QObject*, int, int, const QString& Value) { after << "wide " + Value; };
    PutText(EncodeWideCellText(QStringLiteral("Ωж")) + "\tplain");
    g.SetSelection(TGridRect{0, 0, 0, 0});
    g.Key(Qt::Key_V);
    EXPECT_EQ(before, (QStringList{QStringLiteral("wide Ωж"), "plain plain"}));
    EXPECT_EQ(after, (QStringList{QStringLiteral("wide Ωжω"), "plain plain"}));
    EXPECT_EQ(g.Cells(0, 0), EncodeWideCellText(QStringLiteral("Ωжω")));
    EXPECT_EQ(g.Cells(1, 0), "plain");
}

TEST(VxStringGridClipboard, CutLeavesReadOnlyCells)
{
    ClipGrid g(2, 1);
    g.Fill({{"a", "b"}});
    g.OnCanEditCell = [](QObject*, int, int ACol, bool& CanEdit) { CanEdit = ACol == 0; };
    g.SetSelection(TGridRect{0, 0, 1, 0});
    g.Key(Qt::Key_X);
    EXPECT_EQ(ClipboardText(), "a\tb");
    EXPECT_EQ(g.Line(0, 0, 1), (QStringList{"", "b"}));
}

// The cut frees the cut cells' objects, and only theirs: a hidden column inside the selection keeps its own.
TEST(VxStringGridClipboard, ACutAcrossAHiddenColumnLeavesItsCells)
{
    ClipGrid g(3, 1);
    g.Navigation().SetAllowFmtClipboard(true);
    g.Fill({{"a", "hidden", "c"}});
    g.SetColors(0, 0, clRed);
    g.AddCheckBox(1, 0, true, false);
    g.SetColors(2, 0, clBlue);
    g.HideColumn(1);
    std::vector<TRect> changed;
    g.OnCellsChanged = [&](QObject*, const TRect& R) { changed.push_back(R); };
    g.SetSelection(TGridRect{0, 0, 1, 0});
    g.Key(Qt::Key_X);
    EXPECT_EQ(ClipboardText(), "a\tc");
    EXPECT_EQ(changed, (std::vector<TRect>{TRect{0, 0, 2, 0}}));   // real columns, as a paste reports them
    g.UnHideColumn(1);
    EXPECT_EQ(g.Line(0, 0, 2), (QStringList{"", "hidden", ""}));
    EXPECT_TRUE(g.HasCheckBox(1, 0));
    EXPECT_FALSE(g.HasCellProperties(0, 0));
    EXPECT_FALSE(g.HasCellProperties(2, 0));
}

// The marked columns of a disjunct column selection are the ones cut, whatever is hidden before them.
TEST(VxStringGridClipboard, ACutOfMarkedColumnsBesideAHiddenColumnClearsThoseColumns)
{
    ClipGrid g(3, 2);
    g.MouseActions().SetDisjunctColSelect(true);
    g.Fill({{"a", "hidden", "c"}, {"d", "h2", "f"}});
    g.HideColumn(1);
    g.SetColSelect(1, true);
    g.Key(Qt::Key_X);
    g.UnHideColumn(1);
    EXPECT_EQ(g.Line(0, 0, 2), (QStringList{"a", "hidden", ""}));
    EXPECT_EQ(g.Line(1, 0, 2), (QStringList{"d", "h2", ""}));
}

TEST(VxStringGridClipboard, SmartFill)
{
    struct Case {
        const char* what;
        QString text;
        TGridRect sel;
        QStringList filled;   // the selection's cells, row by row
    };
    const Case cases[] = {
        {"one value fills all", "1", {0, 0, 0, 4}, {"1", "1", "1", "1", "1"}},
        {"integers continue", "1\r\n3\r\n", {0, 0, 0, 4}, {"1", "3", "5", "7", "9"}},
        {"a one-row block repeats by its width", "a\tb", {0, 0, 3, 0}, {"a", "b", "a", "b"}},
        {"a column block repeats by its height", "a\r\nb\r\nc\r\n", {0, 0, 0, 4}, {"a", "b", "c", "a", "b"}},
        {"one line into several rows", "p\tq", {0, 0, 1, 2}, {"p", "q", "p", "q", "p", "q"}},
        {"dates a month apart continue monthly", "15.01.2024\r\n15.02.2024\r\n", {0, 0, 0, 4},
         {"15.01.2024", "15.02.2024", "15.03.2024", "15.04.2024", "15.05.2024"}},
        {"dates a year apart continue yearly", "29.02.2016\r\n29.02.2020\r\n", {0, 0, 0, 3},
         {"29.02.2016", "29.02.2020", "29.02.2024", "29.02.2028"}},
        {"mixed parts go on by the days between", "30.12.2024\r\n01.01.2025\r\n", {0, 0, 0, 3},
         {"30.12.2024", "01.01.2025", "03.01.2025", "05.01.2025"}},
        {"a date that does not exist ends the series", "31.01.2023\r\n31.03.2023\r\n", {0, 0, 0, 4},
         {"31.01.2023", "31.03.2023", "31.05.2023", "31.07.2023", ""}},
        {"times continue by their difference", "08:00:00\r\n08:45:00\r\n", {0, 0, 0, 3},
         {"08:00:00", "08:45:00", "09:30:00", "10:15:00"}},
        {"days going back go on back", "20.01.2024\r\n18.01.2024\r\n", {0, 0, 0, 3},
         {"20.01.2024", "18.01.2024", "16.01.2024", "14.01.2024"}},
        {"months going back go on back", "15.03.2024\r\n15.02.2024\r\n", {0, 0, 0, 3},
         {"15.03.2024", "15.02.2024", "15.01.2024", "15.12.2023"}},
    };
    const LocaleScope locale = CommaDecimals();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipGrid g(4, 5);
        g.Navigation().SetAllowSmartClipboard(true);
        PutText(c.text);
        g.SetSelection(c.sel);
        g.Key(Qt::Key_V);
        QStringList got;
        for (int r = c.sel.Top; r <= c.sel.Bottom; ++r)
            got << g.Line(r, c.sel.Left, c.sel.Right);
        EXPECT_EQ(got, c.filled);
    }
}

TEST(VxStringGridClipboard, OwnFormatCarriesColoursBetweenGrids)
{
    ClipGrid a(2, 2), b(3, 3);
    a.Navigation().SetAllowFmtClipboard(true);
    b.Navigation().SetAllowFmtClipboard(true);
    a.Fill({{"red", "plain"}});
    a.GetCellProperties(0, 0)->SetBrushColor(0x0000FF);
    a.SetSelection(TGridRect{0, 0, 1, 0});
    a.Key(Qt::Key_C);
    EXPECT_EQ(ClipboardText(), "red\tplain");   // other programs still get the text
    // The grid's own format is the bare cell stream: the 8-byte head belongs to drags alone.
    const QByteArray own = QGuiApplication::clipboard()->mimeData()->data(DragFormatMimeType(CF_GRIDCELLS_NAME));
    EXPECT_EQ(own, a.SaveRectToBinStream(TGridRect{0, 0, 1, 0}));
    b.SetSelection(TGridRect{1, 2, 1, 2});
    b.Key(Qt::Key_V);
    EXPECT_EQ(b.Line(2, 1, 2), (QStringList{"red", "plain"}));
    ASSERT_TRUE(b.HasCellProperties(1, 2));
    EXPECT_EQ(b.GetCellProperties(1, 2)->BrushColor(), TColor(0x0000FF));
}

TEST(VxStringGridClipboard, AMergedCellAtACornerIsCopiedWhole)
{
    ClipGrid a(4, 3), b(4, 3);
    a.Navigation().SetAllowFmtClipboard(true);
    b.Navigation().SetAllowFmtClipboard(true);
    a.Fill({{"a", "b", "c", "d"}, {"e", "M", "", "x"}, {"i", "", "", "y"}});
    a.MergeCells(1, 1, 2, 2);
    a.SetSelection(TGridRect{2, 2, 3, 2});   // from inside the merged cell to its right neighbour
    a.Key(Qt::Key_C);
    EXPECT_EQ(ClipboardText(), "M\tM\tx\r\nM\tM\ty\r\n");
    b.SetSelection(TGridRect{0, 0, 0, 0});
    b.Key(Qt::Key_V);
    EXPECT_EQ(b.CellSpan(0, 0).X, 1);
    EXPECT_EQ(b.CellSpan(0, 0).Y, 1);
    EXPECT_EQ(b.Line(0, 0, 2), (QStringList{"M", "M", "x"}));
    EXPECT_EQ(b.Line(1, 0, 2), (QStringList{"M", "M", "y"}));
}

TEST(VxStringGridClipboard, AWholeGridsCellsArePastedWhereThePasteIsMade)
{
    ClipGrid a(2, 2), b(3, 4);
    a.Navigation().SetAllowFmtClipboard(true);
    b.Navigation().SetAllowFmtClipboard(true);
    a.Fill({{"1", "2"}, {"3", "4"}});
    b.Fill({{"k", "k", "k"}, {"k", "k", "k"}, {"k", "k", "k"}, {"k", "k", "k"}});
    a.SetSelection(TGridRect{0, 0, 1, 1});   // every cell of the grid
    a.Key(Qt::Key_C);
    b.SetSelection(TGridRect{1, 2, 1, 2});
    b.Key(Qt::Key_V);
    EXPECT_EQ(b.ColCount(), 3);
    EXPECT_EQ(b.RowCount(), 4);
    EXPECT_EQ(b.Column(0, 0, 3), (QStringList{"k", "k", "k", "k"}));
    EXPECT_EQ(b.Line(2, 0, 2), (QStringList{"k", "1", "2"}));
    EXPECT_EQ(b.Line(3, 0, 2), (QStringList{"k", "3", "4"}));

    b.Navigation().SetAllowClipboardRowGrow(false);   // at the last row only the first row fits
    b.SetSelection(TGridRect{0, 3, 0, 3});
    b.Key(Qt::Key_V);
    EXPECT_EQ(b.RowCount(), 4);
    EXPECT_EQ(b.Line(3, 0, 2), (QStringList{"1", "2", "4"}));
}

TEST(VxStringGridClipboard, PastedRowsGoAboveAFooterShownFromTheLastRow)
{
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "the grid's own format" : "text");
        ClipGrid a(2, 3), b(2, 3);
        a.Navigation().SetAllowFmtClipboard(own);
        b.Navigation().SetAllowFmtClipboard(own);
        a.Fill({{"1", "2"}, {"3", "4"}, {"5", "6"}});
        b.Fill({{"a", "b"}, {"c", "d"}, {"sum", "7"}});
        b.FloatingFooter().SetVisible(true);
        a.SetSelection(TGridRect{0, 0, 1, 2});
        a.Key(Qt::Key_C);
        b.SetSelection(TGridRect{0, 1, 0, 1});
        b.Key(Qt::Key_V);
        EXPECT_EQ(b.RowCount(), 5);
        EXPECT_EQ(b.Column(0, 0, 4), (QStringList{"a", "1", "3", "5", "sum"}));
        EXPECT_EQ(b.Cells(1, 4), "7");
    }
}

namespace {
using Notes = std::vector<std::pair<int, int>>;

// Each copied row is announced while the copy is sized (3 for a part of the rows, 1 for all of them) and again
// (1) while its text is built; a disjunct row selection copies and announces its rows alone.
TEST(VxStringGridClipboard, ACopyAnnouncesItsRowsWhileSizedAndAgainWhileBuilt)
{
    NotedClipGrid g(3, 4);
    g.Fill({{"a0", "b0", "c0"}, {"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}});
    g.SetSelection(TGridRect{0, 1, 1, 2});
    g.Key(Qt::Key_C);
    EXPECT_EQ(ClipboardText(), "a1\tb1\r\na2\tb2\r\n");
    EXPECT_EQ(g.Notes, (Notes{{0, -1}, {3, 1}, {3, 2}, {1, 1}, {1, 2}, {2, -1}}));

    g.Notes.clear();
    g.SetSelection(TGridRect{0, 0, 2, 3});
    g.Key(Qt::Key_X);
    EXPECT_EQ(g.Notes, (Notes{{0, -1}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, -1}}));

    g.Fill({{"a0", "b0", "c0"}, {"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}});
    g.MouseActions().SetDisjunctRowSelect(true);
    g.SetRowSelect(1, true);
    g.SetRowSelect(3, true);
    g.Notes.clear();
    g.Key(Qt::Key_C);
    EXPECT_EQ(ClipboardText(), "a1\tb1\tc1\r\na3\tb3\tc3\r\n");
    EXPECT_EQ(g.Notes, (Notes{{0, -1}, {1, 1}, {1, 3}, {1, 1}, {1, 3}, {2, -1}}));
}

// With the smart clipboard a block pasted into a single selected cell is pasted once; there is nothing further
// to fill (the fill read past the one cell it had).
// A series is written as the grid shows its numbers and read in the grid's own date format.
TEST(VxStringGridClipboard, SmartFillSeriesInTheGridsOwnFormats)
{
    struct Case {
        const char* what;
        QLocale locale;
        QString floatFormat, text;
        QStringList filled;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates), slovak(QLocale::Slovak, QLocale::Slovakia);
    const Case cases[] = {
        {"thousands", english, "%.1n", "1000.5\r\n2000.5\r\n", {"1000.5", "2000.5", "3,000.5", "4,000.5"}},
        {"width and digits", english, "%8.2f", "1.5\r\n2.5\r\n", {"1.5", "2.5", "    3.50", "    4.50"}},
        {"a date format with blanks", slovak, "%.2f", "20. 1. 2024\r\n22. 1. 2024\r\n",
         {"20. 1. 2024", "22. 1. 2024", "24. 1. 2024", "26. 1. 2024"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QLocale saved;
        QLocale::setDefault(c.locale);
        ClipGrid g(1, 4);
        g.SetFloatFormat(c.floatFormat);
        g.Navigation().SetAllowSmartClipboard(true);
        PutText(c.text);
        g.SetSelection(TGridRect{0, 0, 0, 3});
        g.Key(Qt::Key_V);
        EXPECT_EQ(g.Column(0, 0, 3), c.filled);
        QLocale::setDefault(saved);
    }
}

TEST(VxStringGridClipboard, ABlockPastedIntoOneCellWithTheSmartClipboardIsPastedOnce)
{
    for (const QString& text : {QStringLiteral("1\t3"), QStringLiteral("1\r\n3\r\n")}) {
        SCOPED_TRACE(text.toStdString());
        ClipGrid g(3, 3);
        g.Navigation().SetAllowSmartClipboard(true);
        PutText(text);
        g.SetSelection(TGridRect{1, 1, 1, 1});
        g.Key(Qt::Key_V);
        const bool row = text.contains('\t');
        EXPECT_EQ(g.Line(1, 0, 2), (QStringList{"", "1", row ? "3" : ""}));
        EXPECT_EQ(g.Column(1, 0, 2), (QStringList{"", "1", row ? "" : "3"}));
    }
}

// A cut of the selection and a paste are one undo step each, and both mark the rows they changed as modified.
TEST(VxStringGridClipboard, CutAndPasteAreOneUndoStepEachAndMarkTheirRows)
{
    ClipGrid g(3, 4);
    ZIveDoziVadeZizi undo;
    g.SetUndoRedo(&undo);
    g.ShowModified().SetEnabled(true);
    g.Fill({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
    std::vector<TRect> changed;
    g.OnCellsChanged = [&](QObject*, const TRect& R) { changed.push_back(R); };
    g.SetSelection(TGridRect{0, 0, 1, 1});
    g.Key(Qt::Key_X);
    EXPECT_EQ(g.Line(0, 0, 2), (QStringList{"", "", "c"}));
    EXPECT_EQ(g.Line(1, 0, 2), (QStringList{"", "", "f"}));
    EXPECT_EQ(changed, (std::vector<TRect>{TRect{0, 0, 1, 1}}));
    EXPECT_TRUE(g.GetRowModified(0) && g.GetRowModified(1));
    EXPECT_FALSE(g.GetRowModified(2));

    g.SetSelection(TGridRect{1, 2, 1, 2});
    g.Key(Qt::Key_V);
    EXPECT_EQ(g.Line(2, 0, 2), (QStringList{"g", "a", "b"}));
    EXPECT_EQ(g.Line(3, 0, 2), (QStringList{"", "d", "e"}));
    EXPECT_TRUE(g.GetRowModified(2) && g.GetRowModified(3));

    undo.Undo();
    EXPECT_EQ(g.Line(2, 0, 2), (QStringList{"g", "h", "i"}));
    EXPECT_EQ(g.Line(3, 0, 2), (QStringList{"", "", ""}));
    undo.Undo();
    EXPECT_EQ(g.Line(0, 0, 2), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(g.Line(1, 0, 2), (QStringList{"d", "e", "f"}));
}

// Keeps what each paste reports to CellsPasted.
struct PasteReportingGrid : ClipGrid {
    PasteReportingGrid(int Cols, int Rows) : ClipGrid(Cols, Rows) { Navigation().SetAllowFmtClipboard(true); }
    void CellsPasted(TPoint TopLeft, const TGridRect& R, TClipOperation LastOp) override
    {
        Reports.push_back({TopLeft, R, LastOp});
        ClipGrid::CellsPasted(TopLeft, R, LastOp);
    }
    struct Report {
        TPoint TopLeft;
        TGridRect R;
        TClipOperation Op;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> Reports;
};

// The grid's own format: a paste into the grid it was cut from is told where the cells came from and that they
// were cut; another grid is not told where they came from. With the insert action the copied rows are inserted
// before they land.
TEST(VxStringGridClipboard, TheOwnFormatTellsItsOwnGridWhereItCameFromAndInsertsItsRows)
{
    PasteReportingGrid a(3, 4), b(3, 3);
    const QList<QStringList> cells = {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}, {"j", "k", "l"}};
    a.Fill(cells);
    a.SetSelection(TGridRect{1, 1, 2, 2});
    a.Key(Qt::Key_X);
    a.SetSelection(TGridRect{0, 3, 0, 3});
    a.Key(Qt::Key_V);
    EXPECT_EQ(a.Reports, (std::vector<PasteReportingGrid::Report>{{{1, 1}, {0, 3, 1, 4}, TClipOperation::coCut}}));
    EXPECT_EQ(a.RowCount(), 5);
    EXPECT_EQ(a.Line(3, 0, 2), (QStringList{"e", "f", "l"}));
    EXPECT_EQ(a.Line(4, 0, 2), (QStringList{"h", "i", ""}));

    b.Fill(cells.mid(0, 3));
    b.Navigation().SetClipboardPasteAction(TClipboardPasteAction::paInsert);
    b.SetSelection(TGridRect{1, 1, 1, 1});
    b.Key(Qt::Key_V);
    // Its own last operation: it has cut nothing.
    EXPECT_EQ(b.Reports, (std::vector<PasteReportingGrid::Report>{{{-1, -1}, {1, 1, 2, 2}, TClipOperation::coCopy}}));
    EXPECT_EQ(b.RowCount(), 5);
    EXPECT_EQ(b.Column(0, 0, 4), (QStringList{"a", "", "", "d", "g"}));
    EXPECT_EQ(b.Line(1, 1, 2), (QStringList{"e", "f"}));
    EXPECT_EQ(b.Line(2, 1, 2), (QStringList{"h", "i"}));
    EXPECT_EQ(b.Line(3, 1, 2), (QStringList{"e", "f"}));
}
} // namespace

// 120 cells went through a budget of 60: the grid's own format is counted before anything is pasted.
TEST(VxStringGridClipboard, TheOwnFormatKeepsTheLoadBudget)
{
    ClipGrid a(12, 10), b(3, 3);
    a.Navigation().SetAllowFmtClipboard(true);
    b.Navigation().SetAllowFmtClipboard(true);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
            a.SetCells(c, r, QStringLiteral("x"));
    a.SetSelection(TGridRect{0, 0, 11, 9});
    a.Key(Qt::Key_C);
    b.Fill({{"u1", "u2", "u3"}, {"v1", "v2", "v3"}});
    b.SetSelection(TGridRect{0, 0, 0, 0});
    SetGridLoadBudgetBytes(60 * TGridLoadBudget::Item_Bytes);
    MessageBoxRecorder boxes;
    b.Key(Qt::Key_V);
    SetGridLoadBudgetBytes(0);
    EXPECT_EQ(boxes.texts(), QStringList{"The data holds more than a grid takes: its cells and their text need more "
                                         "than the 3840 bytes a load may keep."});
    EXPECT_EQ(b.ColCount(), 3);
    EXPECT_EQ(b.RowCount(), 3);
    EXPECT_EQ(b.Line(0, 0, 2), (QStringList{"u1", "u2", "u3"}));
    EXPECT_EQ(b.Line(1, 0, 2), (QStringList{"v1", "v2", "v3"}));
}

// Nine icon cells of 16-bit pictures were counted at 4 bytes a pixel and held at 8, all of them at once before any
// was applied, and once more as the cells' bitmaps: 1.7 GB on a budget of 1 GB. Each is counted as its decoder
// makes it and kept at 32 bits as it is decoded.
TEST(VxStringGridClipboard, IconsOfSixteenBitPicturesStayWithinTheBudget)
{
    ClipGrid a(4, 1), b(4, 1);
    for (ClipGrid* g : {&a, &b})
        g->Navigation().SetAllowFmtClipboard(true);
    constexpr int Side = 1200;
    QByteArray stream;
    {
        for (int c = 0; c < 4; ++c) {
            TBitmap* icon = a.CreateIcon(c, 0, TCellHAlign::haLeft, TCellVAlign::vaTop);
            QImage small(2, 2, QImage::Format_RGB32);
            small.fill(QColor(c * 40, 0, 0));
            icon->SetImage(small);
        }
        a.SetSelection(TGridRect{0, 0, 3, 0});
        a.Key(Qt::Key_C);
        stream = QGuiApplication::clipboard()->mimeData()->data(CellsType());
        // Each small icon the copy wrote is given a wide picture in its place.
        for (int c = 0; c < 4; ++c) {
            const QByteArray written = Saved(a.CellGraphics(c, 0)->CellIcon().As<TBitmap>()->Image(), "ICO");
            QByteArray counted(4, '\0');
            qToLittleEndian<qint32>(qint32(written.size()), counted.data());
            const qsizetype at = stream.indexOf(counted + written);
            ASSERT_GE(at, 0);
            const QByteArray wide = IconOf(WidePng(Side + c));
            qToLittleEndian<qint32>(qint32(wide.size()), counted.data());
            stream.replace(at, counted.size() + written.size(), counted + wide);
        }
        auto* mime = new QMimeData;
        mime->setData(CellsType(), stream);
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    constexpr qint64 budget = 60 << 20;   // the four at 8 bytes a pixel: 46 MB
    const BudgetScope scope(budget);
    MessageBoxRecorder boxes;
    b.SetSelection(TGridRect{0, 0, 0, 0});
    ExpectPeakUnder(budget, "a pasted block of four icons of 16-bit pictures", [&] { b.Key(Qt::Key_V); });
    EXPECT_EQ(boxes.texts(), QStringList());
    for (int c = 0; c < 4; ++c) {
        const TBitmap* icon = b.CellGraphics(c, 0) ? b.CellGraphics(c, 0)->CellIcon().As<TBitmap>() : nullptr;
        ASSERT_TRUE(icon) << c;
        EXPECT_EQ(icon->Width(), Side + c);
        EXPECT_EQ(icon->Image().depth(), 32);
    }

    // Counted at what the decoder makes, the four pass a budget that counted at 32 bits they fitted.
    const BudgetScope smaller(40 << 20);
    ClipGrid c(4, 1);
    c.Navigation().SetAllowFmtClipboard(true);
    c.SetSelection(TGridRect{0, 0, 0, 0});
    c.Key(Qt::Key_V);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(c.CellGraphics(0, 0));
}

// Fifteen file-picture cells naming one 399 KB PNG decoded it fifteen times and kept each: 1.9 GB. Cells naming
// one file share one decoding, counted once.
TEST(VxStringGridClipboard, CellsNamingOneFileShareOneDecoding)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("wide.png");
    ClipGrid a(5, 3), b(5, 3);
    for (ClipGrid* g : {&a, &b})
        g->Navigation().SetAllowFmtClipboard(true);
    // Named before the file is there: the copy carries the name alone.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            a.CreateFilePicture(c, r, false, TStretchMode::noStretch, 0, TCellHAlign::haLeft, TCellVAlign::vaTop)
                ->SetFilename(file);
    a.SetSelection(TGridRect{0, 0, 4, 2});
    a.Key(Qt::Key_C);
    constexpr int Side = 1500;   // 18 MB as its decoder makes it, 9 MB as it is kept
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(WidePng(Side));
    }
    constexpr qint64 budget = 160 << 20;
    const BudgetScope scope(budget);
    MessageBoxRecorder boxes;
    b.SetSelection(TGridRect{0, 0, 0, 0});
    TOpenCount opens(file);
    ASSERT_TRUE(opens.Watching());
    ExpectPeakUnder(budget, "fifteen cells naming one 16-bit picture", [&] { b.Key(Qt::Key_V); });
    EXPECT_EQ(boxes.texts(), QStringList());
    // The paste reads the block once, and the file once (it parsed the block twice and read the file three times).
    EXPECT_EQ(opens.Opened(), 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            const TFilePicture* picture = b.GetFilePicture(c, r);
            ASSERT_TRUE(picture) << c << "," << r;
            EXPECT_EQ(picture->Filename(), file);
            EXPECT_EQ(picture->Width(), Side);
        }
}

// A cell of a million line breaks or doubled quotes goes through a copy and a paste rewritten in one pass: the
// replaces did it batch by batch, moving the rest of the text each time (minutes for a cell the CSV door loads).
TEST(VxStringGridClipboard, ALongCellIsCopiedAndPastedInOnePass)
{
    constexpr int N = 1 << 20;
    ClipGrid g(1, 1);
    g.SetCells(0, 0, QStringLiteral("\r\n").repeated(N));
    g.SetSelection(TGridRect{0, 0, 0, 0});
    ExpectCopiesLinear("copy of a cell of CR LF", 4 * N, [&] { g.Key(Qt::Key_C); });
    EXPECT_EQ(ClipboardText(), u'"' + QString(N, u'\n') + u'"');

    const struct {
        const char* what;
        QString text;
        QString cell;
    } pastes[] = {
        {"paste of doubled quotes", u'"' + QStringLiteral("\"\"").repeated(N) + u'"', QString(N, u'"')},
        {"paste of lines", u'"' + QStringLiteral("a\n").repeated(N) + u'"', QStringLiteral("a\r\n").repeated(N)},
    };
    for (const auto& p : pastes) {
        PutText(p.text);
        g.SetCells(0, 0, QString());
        ExpectCopiesLinear(p.what, 2 * p.text.size(), [&] { g.Key(Qt::Key_V); });
        EXPECT_TRUE(g.Cells(0, 0) == p.cell) << p.what;
    }
}
