// Rows hidden by every road (hiding, the filter, a closed node), with a column hidden as well: every output path
// of the grid (painting, auto-size, the exports read back, a copied selection, the print page engine) must give
// the records the user sees, in their order, with their own formats, display texts, colours and check boxes.
// The records and what each of them shows are the model; the grid is only asked to produce them.
#include "grid/core/GridSettings.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/CellProperties.h"
#include "grid/io/GridCells.h"
#include "grid/paint/ControlLook.h"
#include "grid/io/RecordingPrintCanvas.h"
#include "grid/io/ZipArchive.h"
#include "grid/model/IntList.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QXmlStreamReader>
#include <functional>
#include <set>
#include <gtest/gtest.h>

namespace {

// Columns by role; the hooks find a column's role by its header, so they follow it whatever is hidden.
enum TRole { rId, rKey, rNum, rText, rCheck, kRoles };
const QStringList kHeaders{"#", "Key", "Num", "Text", "Check"};

constexpr int kRecords = 8;
constexpr int kLongRecord = 3;     // its text is the widest of its column
constexpr int kHookedRecord = 5;   // OnGetCellColor paints it red
constexpr int kPropsRecord = 6;    // its text cell has a green background of its own
constexpr int kTallRecord = 7;     // its key cell has a large font of its own
constexpr TColor kHookColor = RGB(255, 0, 0);
constexpr TColor kPropsColor = RGB(0, 160, 0);

QString StoredText(int id, int role)
{
    switch (role) {
    case rId:
        return QString::number(id);
    case rKey:
        return QStringLiteral("r%1c1").arg(id);
    case rNum:
        return QStringLiteral("%1.5").arg(id);
    case rText:
        return QStringLiteral("r%1c3").arg(id) + (id == kLongRecord ? QString(30, u'W') : QString());
    default:
        return QString();   // the check box cell holds no text
    }
}

bool Checked(int id) { return id % 2 == 1; }

// What the user sees in a record's cell: the number through the record's float format, the text through the
// display hook (which names the record of its row), a check box as its state.
QString ShownText(int id, int role, const QString& checkTrue, const QString& checkFalse)
{
    switch (role) {
    case rNum:
        return QString::number(id + 0.5, 'f', id % 2 == 0 ? 2 : 3);
    case rText:
        return StoredText(id, rText) + QStringLiteral("@") + StoredText(id, rKey);
    case rCheck:
        return Checked(id) ? checkTrue : checkFalse;
    default:
        return StoredText(id, role);
    }
}

using Table = QList<QStringList>;

// A plain white grid with one fixed row and column, no frame and no scroll bars, so pictures compare exactly.
void PlainGrid(TVxStringGrid& g, int cols, int rows, int colWidth, QSize size)
{
    g.SetColCount(cols);
    g.SetRowCount(rows);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetDefaultColWidth(colWidth);
    g.SetDefaultRowHeight(22);
    g.SetColor(clWhite);
    g.SetLook(TGridLook::glStandard);
    g.setFrameShape(QFrame::NoFrame);
    g.SetScrollBars(TScrollStyle::ssNone);
    g.resize(size);
}

// A grid of the given records and column roles, with the hooks that read their own row's record.
struct HookedGrid {
    TVxStringGrid g;
    std::vector<int> roles;

    HookedGrid(const std::vector<int>& ids, std::vector<int> columnRoles) : roles(std::move(columnRoles))
    {
        PlainGrid(g, int(roles.size()), int(ids.size()) + 1, 70, QSize(420, 260));
        for (int c = 0; c < int(roles.size()); ++c)
            g.SetCells(c, 0, kHeaders[roles[std::size_t(c)]]);
        for (int i = 0; i < int(ids.size()); ++i)
            Fill(i + 1, ids[std::size_t(i)]);
        g.OnGetFloatFormat = [this](QObject*, int ACol, int ARow, bool& IsFloat, QString& Format) {
            if (Role(ACol) == rNum && ARow > 0)
                Format = RecordOf(ARow) % 2 == 0 ? QStringLiteral("%.2f") : QStringLiteral("%.3f");
            else
                IsFloat = false;
        };
        g.OnGetDisplText = [this](QObject*, int ACol, int ARow, QString& Value) {
            if (Role(ACol) == rText && ARow > 0)
                Value += QStringLiteral("@") + StoredText(RecordOf(ARow), rKey);
        };
        g.OnGetCellColor = [this](QObject*, int ARow, int ACol, TGridDrawState, TBrush* ABrush, TFont*) {
            if (ARow > 0 && ACol > 0 && RecordOf(ARow) == kHookedRecord)
                ABrush->SetColor(kHookColor);
        };
    }
    void Fill(int r, int id)
    {
        for (int c = 0; c < int(roles.size()); ++c) {
            const int role = roles[std::size_t(c)];
            if (role == rCheck)
                g.AddCheckBox(c, r, Checked(id), false);
            else
                g.SetCells(c, r, StoredText(id, role));
        }
        if (id == kPropsRecord)
            g.SetColors(RealOf(rText), r, kPropsColor);
        if (id == kTallRecord)
            g.GetCellProperties(RealOf(rKey), r)->SetFontSize(20);
    }
    // Real column of a role, read from the store: hidden columns stay there.
    int RealOf(int role) const { return int(std::find(roles.begin(), roles.end(), role) - roles.begin()); }
    int Role(int realCol) const { return int(kHeaders.indexOf(g.GetGridCell(realCol, 0))); }
    // The record of a shown row, as an application's hook finds it: by the key its row holds.
    int RecordOf(int ARow) const { return g.GetGridCell(RealOf(rKey), ARow).mid(1).section(u'c', 0, 0).toInt(); }
};

struct Road {
    const char* name;
    std::function<void(TVxStringGrid&)> hide;
    std::vector<int> shown;     // record ids the user sees, in order
    int hiddenRole = -1;        // a column hidden as well
};

const std::vector<int> kAllRoles{rId, rKey, rNum, rText, rCheck};

std::vector<Road> Roads()
{
    return {
        {"HideRows", [](TVxStringGrid& g) { g.HideRows(2, 3); }, {1, 4, 5, 6, 7, 8}},
        {"HideRow twice", [](TVxStringGrid& g) {
             g.HideRow(1);
             g.HideRow(4);
         }, {2, 3, 5, 6, 7, 8}},
        {"filter", [](TVxStringGrid& g) {
             TFilterData* f = g.Filter().Add();
             f->Column = std::int16_t(rNum);
             f->Condition = QStringLiteral(">4");
             g.SetFilterActive(true);
         }, {4, 5, 6, 7, 8}},
        {"closed node", [](TVxStringGrid& g) {
             g.AddNode(1, 4);
             g.ContractNode(1);
         }, {1, 5, 6, 7, 8}},
        {"hidden column and rows", [](TVxStringGrid& g) {
             g.HideColumn(rNum);
             g.HideRows(2, 4);
         }, {1, 5, 6, 7, 8}, rNum},
    };
}

struct Case {
    Road road;
    HookedGrid grid{[] {
        std::vector<int> all;
        for (int id = 1; id <= kRecords; ++id)
            all.push_back(id);
        return all;
    }(), kAllRoles};
    std::vector<int> roles;   // the shown columns' roles

    explicit Case(Road r, const std::function<void(TVxStringGrid&)>& before = {}) : road(std::move(r))
    {
        if (before)
            before(grid.g);
        road.hide(grid.g);
        for (int role : kAllRoles)
            if (role != road.hiddenRole)
                roles.push_back(role);
    }
    TVxStringGrid& g() { return grid.g; }
    // The user's table: header and shown records, in the shown columns.
    Table Expected(int fromRow = 0, int fromCol = 0)
    {
        Table t;
        QStringList header;
        for (int role : roles)
            header << kHeaders[role];
        t << header;
        for (int id : road.shown) {
            QStringList row;
            for (int role : roles)
                row << ShownText(id, role, g().CheckTrue(), g().CheckFalse());
            t << row;
        }
        Table cut;
        for (int r = fromRow; r < t.size(); ++r)
            cut << t[r].mid(fromCol);
        return cut;
    }
    std::string Where() const { return std::string("road ") + road.name; }
};

// A grid to read a file into: its cells grow to what the file holds.
struct ReadBack : TVxStringGrid {
    ReadBack()
    {
        SetFixedRows(0);
        SetFixedCols(0);
        SetColCount(1);
        SetRowCount(1);
    }
};

std::string Show(const Table& t)
{
    QStringList lines;
    for (const QStringList& row : t)
        lines << row.join(u'|');
    return lines.join(QStringLiteral(" / ")).toStdString();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts of an HTML table, row by row.
Table HtmlCells(const QString& html)
{
    Table t;
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto rows = row.globalMatch(html); rows.hasNext();) {
        QStringList cells;
        const QString inner = rows.next().captured(1);
        for (auto cs = cell.globalMatch(inner); cs.hasNext();)
            cells << cs.next().captured(1).remove(tag).replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).trimmed();
        t << cells;
    }
    return t;
}

// The paragraphs' texts of the table cells of a word-processing document.
Table DocxCells(const QString& path)
{
    TZipReader zip(ReadFile(path));
    QXmlStreamReader x(zip.Read(QStringLiteral("word/document.xml")).value_or(QByteArray()));
    Table t;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"tr")
            t << QStringList();
        else if (x.isStartElement() && x.name() == u"tc" && !t.isEmpty())
            t.last() << QString();
        else if (x.isStartElement() && x.name() == u"t" && !t.isEmpty() && !t.last().isEmpty())
            t.last().last() += x.readElementText();
    }
    return t;
}

// Records of an XML export: one list of field texts per record element.
Table XmlRecords(const QByteArray& bytes)
{
    QXmlStreamReader x(bytes);
    Table t;
    int depth = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++depth;
            if (depth == 2)
                t << QStringList();
            else if (depth == 3) {
                t.last() << x.readElementText();
                --depth;
            }
        } else if (x.isEndElement())
            --depth;
    }
    return t;
}

class HiddenRowsOutput : public ::testing::TestWithParam<int> {
protected:
    Case c{Roads()[std::size_t(GetParam())]};
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.path() + u'/' + QLatin1String(name); }
};

// The displayed texts and check boxes of the shown rows.
Table ShownCells(Case& c)
{
    Table cells;
    for (int r = 0; r < c.g().RowCount(); ++r) {
        QStringList row;
        for (int col = 0; col < c.g().ColCount(); ++col) {
            const int real = c.g().RealColIndex(col);
            bool checked = false;
            if (c.roles[std::size_t(col)] == rCheck && r > 0)
                row << (c.g().GetCheckBoxState(real, c.g().RealRowIndex(r), checked)
                            ? (checked ? c.g().CheckTrue() : c.g().CheckFalse())
                            : QStringLiteral("no check box"));
            else
                row << c.g().GetFormattedCell(real, r);
        }
        cells << row;
    }
    return cells;
}

TEST_P(HiddenRowsOutput, CellsShowTheRecords)
{
    // The road itself: the displayed texts and check boxes are those of the shown records.
    EXPECT_EQ(Show(ShownCells(c)), Show(c.Expected())) << c.Where();
}

// Delete removes the record the user is on, whatever is hidden above it.
TEST_P(HiddenRowsOutput, DeleteKeyRemovesTheCurrentRecord)
{
    c.g().Navigation().SetAllowDeleteRow(true);
    c.g().SetRow(2);
    QTest::keyClick(c.g().viewport(), Qt::Key_Delete);
    c.road.shown.erase(c.road.shown.begin() + 1);
    EXPECT_EQ(Show(ShownCells(c)), Show(c.Expected())) << c.Where();
}

// A search through the hidden rows reads each record's text as its display hook makes it, hidden or not, finds
// it at its real row and leaves what is shown as it was; a replace writes back each record's own text.
TEST_P(HiddenRowsOutput, FindAndReplaceOverHiddenRowsReadEachRecord)
{
    using fn = TFindParameters;
    const TFindParams params{fn::fnIncludeHiddenRows, fn::fnMatchFull, fn::fnMatchCase};
    const int text = c.g().DisplColIndex(c.grid.RealOf(rText));
    const auto recordText = [](int id, int keyOf) {
        return StoredText(id, rText) + QStringLiteral("@") + StoredText(keyOf, rKey);
    };
    for (int id = 1; id <= kRecords; ++id) {
        EXPECT_EQ(c.g().FindFirst(recordText(id, id), params), Point(text, id)) << "record " << id << ", " << c.Where();
        EXPECT_EQ(c.g().FindFirst(recordText(id, id % kRecords + 1), params), Point(-1, -1))
            << "record " << id << " with the next one's key, " << c.Where();
    }
    EXPECT_EQ(Show(ShownCells(c)), Show(c.Expected())) << "after the search, " << c.Where();

    c.g().Replace(QStringLiteral("@"), QStringLiteral("#"), TFindParams{fn::fnIncludeHiddenRows, fn::fnMatchCase});
    for (int id = 1; id <= kRecords; ++id) {
        const QString written = StoredText(id, rText) + QStringLiteral("#") + StoredText(id, rKey);
        EXPECT_EQ(c.g().FindFirst(written + QStringLiteral("@") + StoredText(id, rKey), params), Point(text, id))
            << "record " << id << " after the replace, " << c.Where();
    }
}

TEST_P(HiddenRowsOutput, TextExportsReadBackAsTheShownRecords)
{
    const Table want = c.Expected();
    const auto check = [&](const char* what, const Table& got) {
        EXPECT_EQ(Show(got), Show(want)) << what << ", " << c.Where();
    };
    {
        c.g().SaveToCSV(Path("out.csv"));
        ReadBack back;
        back.LoadFromCSV(Path("out.csv"));
        check("CSV", AllCells(back));
    }
    {
        c.g().SaveToFile(Path("out.txt"));
        ReadBack back;
        back.LoadFromFile(Path("out.txt"));
        check("native text", AllCells(back));
    }
    {
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        c.g().SaveToStream(stream);
        stream.seek(0);
        ReadBack back;
        back.LoadFromStream(stream);
        check("native stream", AllCells(back));
    }
    {
        TIntList widths(0, 0);
        for (int col = 0; col < c.g().ColCount(); ++col)
            widths.Add(48);
        c.g().SaveToFixed(Path("out.fix"), widths);
        TIntList positions(0, 0);
        for (int col = 0; col <= c.g().ColCount(); ++col)
            positions.Add(col * 48 + 1);   // where each field starts and the last ends, counted from 1
        ReadBack back;
        back.LoadFromFixed(Path("out.fix"), positions);
        check("fixed width", AllCells(back));
    }
    {
        c.g().SaveToASCII(Path("out.asc"));
        Table got;
        for (const QString& line : QString::fromUtf8(ReadFile(Path("out.asc"))).split(QStringLiteral("\r\n"),
                                                                                       Qt::SkipEmptyParts))
            got << line.split(u' ', Qt::SkipEmptyParts);
        check("ASCII", got);
    }
    check("HTML", HtmlCells(c.g().SaveToHTMLString(dir.path())));
    {
        c.g().SaveToXML(Path("out.xml"), "list", "record", nullptr, true);
        check("XML", XmlRecords(ReadFile(Path("out.xml"))));
    }
    {
        c.g().SaveToDOC(Path("out.docx"), true);
        check("docx", DocxCells(Path("out.docx")));
    }
}

TEST_P(HiddenRowsOutput, WorkbookAndBinaryStreamHoldTheShownRecords)
{
    Table want = c.Expected();
    {
        c.g().SaveToXLS(Path("out.xlsx"), true);
        ReadBack back;
        back.LoadFromXLS(Path("out.xlsx"));
        Table got = AllCells(back);
        // A workbook keeps numbers as numbers: the read-back number is compared by value.
        const int num = int(std::find(c.roles.begin(), c.roles.end(), int(rNum)) - c.roles.begin());
        for (int r = 1; r < got.size() && r < want.size() && num < int(c.roles.size()); ++r)
            if (got[r][num].toDouble() == want[r][num].toDouble())
                got[r][num] = want[r][num];
        EXPECT_EQ(Show(got), Show(want)) << "xlsx, " << c.Where();
    }
    {
        ReadBack back;
        back.LoadFromBinStream(c.g().SaveToBinStream());
        // The grid's own stream carries each cell as the grid reads it (through the display hook, before any
        // export format) and the cell objects; check boxes travel as graphics, not as texts.
        Table stored;
        for (const QStringList& row : want)
            stored << row;
        for (int r = 1; r < stored.size(); ++r)
            for (int col = 0; col < int(c.roles.size()); ++col) {
                const int role = c.roles[std::size_t(col)], id = c.road.shown[std::size_t(r - 1)];
                stored[r][col] = role == rCheck ? QString() : role == rText ? ShownText(id, role, {}, {})
                                                                              : StoredText(id, role);
            }
        EXPECT_EQ(Show(AllCells(back)), Show(stored)) << "binary stream, " << c.Where();
        const int text = int(std::find(c.roles.begin(), c.roles.end(), int(rText)) - c.roles.begin());
        for (int r = 1; r < std::min(back.RowCount(), int(want.size())); ++r) {
            const int id = c.road.shown[std::size_t(r - 1)];
            EXPECT_EQ(back.Colors(text, r), id == kPropsRecord ? kPropsColor : clNone) << "row " << r << ", " << c.Where();
        }
    }
}

TEST_P(HiddenRowsOutput, CopiedSelectionHoldsTheShownRecords)
{
    // Shown rows 2..4, columns 1..3.
    c.g().SelectCells(1, 2, 3, 4);
    c.g().CopySelectionToClipboard();
    const Table want = c.Expected(2, 1);
    QString expected;
    for (int r = 0; r < 3; ++r)
        expected += want[r].mid(0, 3).join(u'\t') + QStringLiteral("\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected) << c.Where();
}

TEST_P(HiddenRowsOutput, PrintedPageHoldsTheShownRecords)
{
    RecordingPrintCanvas canvas;
    PreviewWholeGrid(c.g(), canvas, false, 4000, 8000);
    QStringList want;
    for (const QStringList& row : c.Expected())
        for (int col = 0; col < row.size(); ++col)
            if (c.roles[std::size_t(col)] != rCheck || row[col] == kHeaders[rCheck])
                want << row[col];
    EXPECT_EQ(canvas.TextsOn(0).join(u'|'), want.join(u'|')) << c.Where();
}

// Painting and sizing are measured against the same grid built with only the shown records and columns.
TEST_P(HiddenRowsOutput, PaintsAndSizesAsAGridOfTheShownRecords)
{
    HookedGrid plain(c.road.shown, c.roles);
    const QImage got = c.g().viewport()->grab().toImage();
    const QImage want = plain.g.viewport()->grab().toImage();
    ASSERT_EQ(c.g().RowCount(), plain.g.RowCount()) << c.Where();
    for (int r = 1; r < plain.g.RowCount(); ++r)
        for (int col = 1; col < plain.g.ColCount(); ++col) {
            const QRect box = plain.g.CellRect(col, r).toQRect();
            EXPECT_TRUE(got.copy(box) == want.copy(box))
                << "cell " << col << "," << r << " (record " << c.road.shown[std::size_t(r - 1)] << "), "
                << c.Where();
        }
    for (int col = 1; col < plain.g.ColCount(); ++col) {
        c.g().AutoSizeCol(col, 0);
        plain.g.AutoSizeCol(col, 0);
        EXPECT_EQ(c.g().ColWidths(col), plain.g.ColWidths(col)) << "column " << col << ", " << c.Where();
    }
    for (int r = 1; r < plain.g.RowCount(); ++r) {
        c.g().AutoSizeRow(r, 0);
        plain.g.AutoSizeRow(r, 0);
        EXPECT_EQ(c.g().RowHeights(r), plain.g.RowHeights(r)) << "row " << r << ", " << c.Where();
    }
}

// With SaveHiddenCells the hidden column is written in its place, still beside the shown records only.
TEST(HiddenRowsOutputSaveHidden, HiddenColumnIsWrittenForTheShownRecords)
{
    Case c(Roads()[4]);   // Num hidden, records 2 to 4 hidden
    c.g().SetSaveHiddenCells(true);
    c.roles = kAllRoles;
    const Table want = c.Expected();
    QTemporaryDir dir;
    c.g().SaveToCSV(dir.filePath("out.csv"));
    ReadBack csv;
    csv.LoadFromCSV(dir.filePath("out.csv"));
    EXPECT_EQ(Show(AllCells(csv)), Show(want)) << "CSV";
    c.g().SaveToXML(dir.filePath("out.xml"), "list", "record", nullptr, true);
    EXPECT_EQ(Show(XmlRecords(ReadFile(dir.filePath("out.xml")))), Show(want)) << "XML";
    c.g().SaveToFile(dir.filePath("out.txt"));
    ReadBack native;
    native.LoadFromFile(dir.filePath("out.txt"));
    EXPECT_EQ(Show(AllCells(native)), Show(want)) << "native text";
}

// Rows marked under disjunct row selection keep their marks on their records (RowSelectPersistent): the marked
// records, not the rows standing at their real numbers, are painted selected, copied and printed.
TEST(HiddenRowsOutputMarked, MarkedRecordsArePaintedCopiedAndPrinted)
{
    Case c(Roads()[0]);   // records 2 and 3 hidden: shown 1, 4, 5, 6, 7, 8
    TVxStringGrid& g = c.g();
    g.MouseActions().SetDisjunctRowSelect(true);
    g.MouseActions().SetRowSelectPersistent(true);
    g.SetSelectionColor(RGB(0, 0, 200));
    g.SelectRows(2, 1);   // record 4
    g.SelectRows(4, 1);   // record 6
    const std::vector<int> marked{4, 6};
    const auto isMarked = [&](int id) { return std::find(marked.begin(), marked.end(), id) != marked.end(); };

    const QImage shot = g.viewport()->grab().toImage();
    for (int r = 1; r < g.RowCount(); ++r) {
        const int id = c.road.shown[std::size_t(r - 1)];
        const QRect box = g.CellRect(1, r).toQRect();
        const TColor at = FromQColor(shot.pixelColor(box.right() - 2, box.center().y()));
        const bool blue = GetBValue(at) > GetRValue(at) + 60 && GetBValue(at) > GetGValue(at) + 60;
        EXPECT_EQ(blue, isMarked(id)) << "row " << r << ", record " << id;
    }

    g.CopySelectionToClipboard();
    QStringList copied = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList keys;
    for (const QString& line : copied)
        keys << line.split(u'\t').value(0);   // the copy starts at the first normal column
    EXPECT_EQ(keys, (QStringList{"r4c1", "r6c1"}));

    RecordingPrintCanvas canvas;
    PreviewWholeGrid(g, canvas, true, 4000, 8000);
    QStringList printedKeys;
    for (const QString& text : canvas.TextsOn(0))
        if (QRegularExpression(QStringLiteral("^r\\d+c1$")).match(text).hasMatch())
            printedKeys << text;
    EXPECT_EQ(printedKeys, (QStringList{"r4c1", "r6c1"}));
}

// While the button is held on a record under disjunct row selection, the pressed cell shows the selection
// colours; at the release the whole record is selected.
TEST(HiddenRowsOutputMarked, HeldPressShowsThePressedCellSelected)
{
    Case c(Roads()[0]);   // records 2 and 3 hidden: shown 1, 4, 5, 6, 7, 8
    TVxStringGrid& g = c.g();
    g.MouseActions().SetDisjunctRowSelect(true);
    g.SetSelectionColor(RGB(0, 0, 200));
    const int pressedRow = 2;   // record 4
    const auto blueCells = [&] {
        const QImage shot = g.viewport()->grab().toImage();
        std::vector<std::pair<int, int>> blue;
        for (int r = 1; r < g.RowCount(); ++r)
            for (int col = 1; col < g.ColCount(); ++col) {
                const QRect box = g.CellRect(col, r).toQRect();
                const TColor at = FromQColor(shot.pixelColor(box.right() - 2, box.center().y()));
                if (GetBValue(at) > GetRValue(at) + 60 && GetBValue(at) > GetGValue(at) + 60)
                    blue.emplace_back(col, r);
            }
        return blue;
    };
    const QPoint at = g.CellRect(1, pressedRow).toQRect().center();
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(blueCells(), (std::vector<std::pair<int, int>>{{1, pressedRow}})) << "held";
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at);
    std::vector<std::pair<int, int>> row;
    for (int col = 1; col < g.ColCount(); ++col)
        row.emplace_back(col, pressedRow);
    EXPECT_EQ(blueCells(), row) << "released";
}

// A record disabled before its neighbours were hidden keeps the disabled look; the records around it do not.
TEST_P(HiddenRowsOutput, DisabledRecordKeepsItsDisabledFont)
{
    constexpr TColor kDisabled = RGB(255, 0, 255);
    Case d(Roads()[std::size_t(GetParam())], [](TVxStringGrid& g) {
        g.SetUseDisabledFont(true);
        g.SetDisabledFontColor(kDisabled);
        g.SetRowEnabled(kTallRecord, false);   // nothing hidden yet: its row is its number
    });
    const QImage shot = d.g().viewport()->grab().toImage();
    for (int r = 1; r < d.g().RowCount(); ++r) {
        const int id = d.road.shown[std::size_t(r - 1)];
        EXPECT_EQ(d.g().GetRowEnabled(r), id != kTallRecord) << "row " << r << ", " << d.Where();
        const QImage cell = shot.copy(d.g().CellRect(d.g().DisplColIndex(d.grid.RealOf(rText)), r).toQRect());
        bool disabledText = false;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                disabledText = disabledText || FromQColor(cell.pixelColor(x, y)) == kDisabled;
        EXPECT_EQ(disabledText, id == kTallRecord) << "row " << r << ", record " << id << ", " << d.Where();
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, HiddenRowsOutput, ::testing::Range(0, int(Roads().size())));

// ---- merged ranges over hidden rows and columns

// A grid of records (rows) and fields (columns), every cell "r<record>c<field>", with one merged range; a model
// grid holds only the shown records and fields, with the range over what is shown of it.
struct MergeGrid {
    TVxStringGrid g;
    MergeGrid(const std::vector<int>& records, const std::vector<int>& fields, TRect merge)
    {
        PlainGrid(g, int(fields.size()), int(records.size()), 60, QSize(420, 240));
        for (int r = 0; r < int(records.size()); ++r)
            for (int c = 0; c < int(fields.size()); ++c)
                g.SetCells(c, r, QStringLiteral("r%1c%2").arg(records[std::size_t(r)]).arg(fields[std::size_t(c)]));
        if (merge.Left >= 0)
            g.MergeCells(merge.Left, merge.Top, merge.Right - merge.Left + 1, merge.Bottom - merge.Top + 1);
        // The cursor on the last record, which no case hides: it stays on its record as rows above it hide and
        // show, so the pictures differ only where the ranges do.
        g.SetRow(int(records.size()) - 1);
    }
};

// What the user gets from a grid: its picture and what it exports, copies and prints.
struct Outputs {
    QImage picture;
    QString html, csv, printed;
};

Outputs OutputsOf(TVxStringGrid& g)
{
    Outputs o;
    o.picture = g.viewport()->grab().toImage();
    QTemporaryDir dir;
    o.html = g.SaveToHTMLString(dir.path());
    g.SaveToCSV(dir.filePath("out.csv"));
    o.csv = QString::fromUtf8(ReadFile(dir.filePath("out.csv")));
    RecordingPrintCanvas canvas;
    PreviewWholeGrid(g, canvas, false, 4000, 8000);
    o.printed = canvas.TextsOn(0).join(u'|');
    return o;
}

void ExpectSameOutputs(TVxStringGrid& got, TVxStringGrid& model, const std::string& where, bool picture = true)
{
    const Outputs a = OutputsOf(got), b = OutputsOf(model);
    EXPECT_TRUE(!picture || a.picture == b.picture) << "picture, " << where;
    EXPECT_EQ(a.html.toStdString(), b.html.toStdString()) << "HTML, " << where;
    EXPECT_EQ(a.csv.toStdString(), b.csv.toStdString()) << "CSV, " << where;
    EXPECT_EQ(a.printed.toStdString(), b.printed.toStdString()) << "print, " << where;
}

struct MergeCase {
    const char* name;
    TRect merge;                                   // real columns and rows, inclusive
    std::function<void(TVxStringGrid&)> hide, show;
    std::vector<int> records, fields;              // what stays shown
    TRect shownMerge;                              // in the model's display columns and rows
    const char* baseText = nullptr;                // what the model's range shows, when not its own base's text
};

std::vector<int> Upto(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i);
    return v;
}

std::vector<MergeCase> MergeCases()
{
    const auto filterOut = [](int record) {
        return [record](TVxStringGrid& g) {
            TIntList rows(0, 0);
            rows.Add(record);
            g.HideRowList(rows);
        };
    };
    const auto unfilter = [](TVxStringGrid& g) { g.UnHideRowList(); };
    const auto showRows = [](TVxStringGrid& g) { g.UnHideRowsAll(); };
    const auto showCols = [](TVxStringGrid& g) { g.UnHideColumnsAll(); };
    return {
        {"row inside the range hidden", {2, 2, 2, 4}, [](TVxStringGrid& g) { g.HideRow(3); }, showRows,
         {0, 1, 2, 4, 5, 6}, Upto(5), {2, 2, 2, 3}},
        {"last row of the range hidden", {2, 2, 2, 4}, [](TVxStringGrid& g) { g.HideRow(4); }, showRows,
         {0, 1, 2, 3, 5, 6}, Upto(5), {2, 2, 2, 3}},
        {"row above the range hidden", {2, 2, 2, 4}, [](TVxStringGrid& g) { g.HideRow(1); }, showRows,
         {0, 2, 3, 4, 5, 6}, Upto(5), {2, 1, 2, 3}},
        // The first shown cell of the range stands where the range is drawn, with its hidden base cell's text.
        {"base row hidden", {2, 2, 3, 4}, [](TVxStringGrid& g) { g.HideRow(2); }, showRows,
         {0, 1, 3, 4, 5, 6}, Upto(5), {2, 2, 3, 3}, "r2c2"},
        {"all but one row hidden", {2, 2, 2, 4}, [](TVxStringGrid& g) { g.HideRows(3, 4); }, showRows,
         {0, 1, 2, 5, 6}, Upto(5), {2, 2, 2, 2}},
        {"row filtered out", {2, 2, 2, 4}, filterOut(3), unfilter, {0, 1, 2, 4, 5, 6}, Upto(5), {2, 2, 2, 3}},
        {"column inside the range hidden", {1, 2, 3, 2}, [](TVxStringGrid& g) { g.HideColumn(2); }, showCols,
         Upto(7), {0, 1, 3, 4}, {1, 2, 2, 2}},
        {"column inside a block range hidden", {1, 2, 3, 4}, [](TVxStringGrid& g) { g.HideColumn(2); }, showCols,
         Upto(7), {0, 1, 3, 4}, {1, 2, 2, 4}},
        // A hidden base column leaves the range its base cell's text, whichever of its columns shows.
        {"base column hidden", {1, 2, 3, 3}, [](TVxStringGrid& g) { g.HideColumn(1); }, showCols,
         Upto(7), {0, 2, 3, 4}, {1, 2, 2, 3}, "r2c1"},
        {"column and row hidden", {1, 2, 3, 4}, [](TVxStringGrid& g) {
             g.HideColumn(2);
             g.HideRow(3);
         }, [](TVxStringGrid& g) {
             g.UnHideRowsAll();
             g.UnHideColumnsAll();
         }, {0, 1, 2, 4, 5, 6}, {0, 1, 3, 4}, {1, 2, 2, 3}},
    };
}

// A merged range shows the text of its base over its shown rows and columns only, never the text of a cell
// outside it; showing the rows and columns again gives the range back as it was.
TEST(HiddenRowsOutputMerged, RangeShowsOverItsShownCellsAndComesBackWhole)
{
    for (const MergeCase& mc : MergeCases()) {
        MergeGrid grid(Upto(7), Upto(5), mc.merge);
        mc.hide(grid.g);
        MergeGrid model(mc.records, mc.fields, mc.shownMerge);
        if (mc.baseText)
            model.g.SetCells(mc.shownMerge.Left, mc.shownMerge.Top, mc.baseText);
        ExpectSameOutputs(grid.g, model.g, mc.name);
        mc.show(grid.g);
        MergeGrid whole(Upto(7), Upto(5), mc.merge);
        ExpectSameOutputs(grid.g, whole.g, std::string(mc.name) + ", shown again");
    }
}

// Merged while a row of it is hidden, the range takes that row in when it is shown; split while it is hidden,
// the row comes back unmerged too.
TEST(HiddenRowsOutputMerged, MergeAndSplitWhileARowIsHiddenTakeItIn)
{
    const TRect none{-1, -1, -1, -1};
    MergeGrid grid(Upto(7), Upto(5), none);
    grid.g.HideRow(3);
    grid.g.MergeCells(2, 2, 1, 2);
    MergeGrid model({0, 1, 2, 4, 5, 6}, Upto(5), {2, 2, 2, 3});
    ExpectSameOutputs(grid.g, model.g, "merged");
    grid.g.UnHideRowsAll();
    MergeGrid whole(Upto(7), Upto(5), {2, 2, 2, 4});
    ExpectSameOutputs(grid.g, whole.g, "merged, shown again");

    grid.g.HideRow(3);
    grid.g.SplitCells(2, 3);
    grid.g.UnHideRowsAll();
    whole.g.SplitCells(2, 2);
    ExpectSameOutputs(grid.g, whole.g, "split, shown again");
}

// ---- a merged range with a column hidden inside it, against a grid that never had that column

// Real column 2 hidden inside a block range (columns 1..3, rows 2..4) and inside a range of one row; the model
// has fields 0, 1, 3 and 4 with the ranges over the fields it shows.
struct HiddenColumnCase {
    const char* name;
    TRect merge, shownMerge;
};

const std::vector<HiddenColumnCase> kHiddenColumnCases{
    {"block range", {1, 2, 3, 4}, {1, 2, 2, 4}},
    {"one-row range", {1, 2, 3, 2}, {1, 2, 2, 2}},
};

struct HiddenColumnGrids {
    MergeGrid grid, model;
    explicit HiddenColumnGrids(const HiddenColumnCase& hc)
        : grid(Upto(7), Upto(5), hc.merge), model(Upto(7), {0, 1, 3, 4}, hc.shownMerge)
    {
        grid.g.HideColumn(2);
    }
};

// The extent queries of the block range: FullCell in real columns, ShownFullCell in display columns, CellExt in
// shown columns; a cell right of the range is its own.
TEST(HiddenRowsOutputMergedHiddenColumn, ExtentQueriesCountTheShownColumns)
{
    HiddenColumnGrids gs(kHiddenColumnCases[0]);
    const TVxStringGrid& g = gs.grid.g;
    for (const int real : {1, 2, 3})
        EXPECT_EQ(g.FullCell(real, 3), Rect(1, 2, 3, 4)) << "real column " << real;
    EXPECT_EQ(g.CellExt(1, 2), Point(1, 2));
    EXPECT_EQ(g.CellExt(3, 4), Point(0, 0));
    EXPECT_EQ(g.ShownFullCell(2, 3), Rect(1, 2, 2, 4));
    EXPECT_EQ(g.ShownFullCell(3, 3), Rect(3, 3, 3, 3));
    EXPECT_EQ(g.FullCell(4, 3), Rect(4, 3, 4, 3));
}

// What the user sees of the current cell after each step: the cell, the selection and the picture.
struct Stop {
    std::string step;
    int col, row;
    TGridRect sel;
    int selectedCols, selectedRows;
    QImage picture;
};

std::vector<Stop> ClickAndWalk(TVxStringGrid& g, QPoint cell, const std::vector<std::pair<Qt::Key, const char*>>& keys)
{
    g.SetSelectionRectangle(true);
    g.SetOptions(g.Options() | TGridOption::goTabs);
    g.show();
    QApplication::setActiveWindow(&g);
    g.setFocus();
    std::vector<Stop> stops;
    const auto stop = [&](std::string step) {
        stops.push_back({std::move(step), g.Col(), g.Row(), g.Selection(), g.SelectedColCount(), g.SelectedRowCount(),
                         g.viewport()->grab().toImage()});
    };
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(cell.x(), cell.y()).toQRect().center());
    stop("click");
    for (const auto& [key, name] : keys) {
        QTest::keyClick(&g, key);
        stop(name);
    }
    g.hide();
    return stops;
}

// Clicked into and walked with the keys, the range takes the current cell and the selection block exactly as the
// model's range does, and is painted so.
TEST(HiddenRowsOutputMergedHiddenColumn, CurrentCellAndSelectionFollowTheShownRange)
{
    const std::vector<std::pair<Qt::Key, const char*>> keys{
        {Qt::Key_Right, "right"}, {Qt::Key_Left, "left"}, {Qt::Key_Left, "left again"}, {Qt::Key_Right, "right"},
        {Qt::Key_Right, "right out"}, {Qt::Key_Left, "left in"}, {Qt::Key_Tab, "tab out"}, {Qt::Key_Left, "left in"},
        {Qt::Key_Down, "down"}, {Qt::Key_Down, "down out"}, {Qt::Key_Up, "up in"}, {Qt::Key_Tab, "tab"},
        {Qt::Key_Tab, "tab again"}};
    for (const HiddenColumnCase& hc : kHiddenColumnCases)
        for (const QPoint cell : {QPoint(2, 2), QPoint(2, 4), QPoint(3, 3)}) {
            HiddenColumnGrids gs(hc);
            const std::vector<Stop> got = ClickAndWalk(gs.grid.g, cell, keys), want = ClickAndWalk(gs.model.g, cell, keys);
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                const std::string where = std::string(hc.name) + ", from " + std::to_string(cell.x()) + "," +
                                          std::to_string(cell.y()) + ", " + got[i].step;
                EXPECT_EQ(Point(got[i].col, got[i].row), Point(want[i].col, want[i].row)) << where;
                EXPECT_EQ(Rect(got[i].sel.Left, got[i].sel.Top, got[i].sel.Right, got[i].sel.Bottom),
                          Rect(want[i].sel.Left, want[i].sel.Top, want[i].sel.Right, want[i].sel.Bottom))
                    << where;
                EXPECT_EQ(Point(got[i].selectedCols, got[i].selectedRows),
                          Point(want[i].selectedCols, want[i].selectedRows))
                    << "selected columns and rows, " << where;
                EXPECT_TRUE(got[i].picture == want[i].picture) << "picture, " << where;
            }
        }
}

// Cells picked one by one with the mouse are the cells clicked, in display columns, a range by its base.
TEST(HiddenRowsOutputMergedHiddenColumn, CellsPickedOneByOneAreTheShownCells)
{
    const auto pick = [](TVxStringGrid& g) {
        g.MouseActions().SetDisjunctCellSelect(true);
        g.show();
        QApplication::setActiveWindow(&g);
        for (const QPoint cell : {QPoint(3, 3), QPoint(2, 4), QPoint(3, 5)}) {
            const QRect box = g.CellRect(cell.x(), cell.y()).toQRect();
            QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, box.topLeft() + QPoint(4, 4));
        }
        std::vector<std::pair<int, int>> picked;
        for (int i = 0; i < g.SelectedCellsCount(); ++i)
            picked.emplace_back(g.SelectedCell(i).X, g.SelectedCell(i).Y);
        g.hide();
        return picked;
    };
    for (const HiddenColumnCase& hc : kHiddenColumnCases) {
        HiddenColumnGrids gs(hc);
        EXPECT_EQ(pick(gs.grid.g), pick(gs.model.g)) << hc.name;
    }
}

// Clearing, sizing and sorting act on what is shown of the range as on the model's range; shown again, the column
// finds the range as a grid that never hid it has it after the same action.
TEST(HiddenRowsOutputMergedHiddenColumn, ClearSizeAndSortActOnTheShownRange)
{
    // A column of the model named in a grid's own terms: its real column and its display column.
    struct Columns {
        std::function<int(int)> real, shown;
    };
    struct Action {
        const char* name;
        std::function<void(TVxStringGrid&, const Columns&)> act;
        // Sizing depends on what is shown, and the sort mark stays on its display column: once the column is
        // back, only the contents are compared, or nothing.
        enum { kWhole, kContents, kNothing } shownAgain = kWhole;
    };
    const auto sortByHeader = [](int col, int clicks) {
        return [col, clicks](TVxStringGrid& g, const Columns& at) {
            g.SortSettings().SetShow(true);
            for (int i = 0; i < clicks; ++i)
                QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(at.shown(col), 0).toQRect().center());
        };
    };
    const std::vector<Action> actions{
        {"row cleared", [](TVxStringGrid& g, const Columns&) { g.ClearRows(3, 1); }},
        {"base row cleared", [](TVxStringGrid& g, const Columns&) { g.ClearRows(2, 1); }},
        {"last column of the range cleared", [](TVxStringGrid& g, const Columns& at) { g.ClearCols(at.real(2), 1); }},
        {"column after the range cleared", [](TVxStringGrid& g, const Columns& at) { g.ClearCols(at.real(3), 1); }},
        {"columns auto-sized", [](TVxStringGrid& g, const Columns& at) {
             g.SetCells(at.real(1), 2, QStringLiteral("a text wider than one column"));
             g.AutoSizeColumns(false, 0);
         }, Action::kNothing},
        {"sorted down by a column of the range", sortByHeader(2, 2), Action::kContents},
        {"sorted down by the column after it", sortByHeader(3, 2), Action::kContents},
    };
    const auto same = [](int col) { return col; };
    const auto skipHidden = [](int col) { return col < 2 ? col : col + 1; };
    for (const HiddenColumnCase& hc : kHiddenColumnCases)
        for (const Action& a : actions) {
            const std::string where = std::string(hc.name) + ", " + a.name;
            HiddenColumnGrids gs(hc);
            TVxStringGrid& g = gs.grid.g;
            a.act(g, {skipHidden, same});
            a.act(gs.model.g, {same, same});
            ExpectSameOutputs(g, gs.model.g, where);
            for (int col = 0; col < gs.model.g.ColCount(); ++col)
                EXPECT_EQ(g.ColWidths(col), gs.model.g.ColWidths(col)) << "width of column " << col << ", " << where;
            if (a.shownAgain == Action::kNothing)
                continue;
            g.UnHideColumnsAll();
            MergeGrid whole(Upto(7), Upto(5), hc.merge);
            a.act(whole.g, {skipHidden, skipHidden});
            ExpectSameOutputs(g, whole.g, where + ", shown again", a.shownAgain == Action::kWhole);
        }
}

// ---- modified marks over hidden rows

// Records 1..8 under a header row; the key column sorts them in reverse (record 1 has the largest key). The
// column-0 mark of ShowModified is the model's test: a shown row is marked exactly when its record was changed.
struct ModifiedGrid {
    static constexpr int kKey = 1, kCheck = 2, kNote = 3;
    static constexpr TColor kMark = RGB(255, 0, 255);
    TVxStringGrid g;
    std::set<int> modified;   // the records the user changed

    ModifiedGrid()
    {
        g.SetColCount(4);
        g.SetRowCount(9);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetDefaultRowHeight(22);
        g.SetColor(clWhite);
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.ShowModified().SetEnabled(true);
        g.ShowModified().SetColor(kMark);
        g.Navigation().SetAllowInsertRow(true);
        g.Navigation().SetInsertPosition(TInsertPosition::pInsertBefore);
        g.SortSettings().SetShow(true);
        g.setFrameShape(QFrame::NoFrame);
        g.SetScrollBars(TScrollStyle::ssNone);
        g.resize(400, 300);
        g.show();
        QApplication::setActiveWindow(&g);
        g.setFocus();
        for (int id = 1; id <= 8; ++id) {
            g.SetCells(kKey, id, QStringLiteral("k%1").arg(9 - id));
            g.AddCheckBox(kCheck, id, false, false);
        }
    }
    int RecordOf(int row) const
    {
        const QString key = g.GetGridCell(kKey, row);
        return key.isEmpty() ? 0 : 9 - key.mid(1).toInt();
    }
    int RowOf(int record) const
    {
        for (int r = 1; r < g.RowCount(); ++r)
            if (RecordOf(r) == record)
                return r;
        return -1;
    }
    QPoint Centre(int c, int r) { return g.CellRect(c, r).toQRect().center(); }
    void Expect(const std::string& step)
    {
        const QImage shot = g.viewport()->grab().toImage();
        for (int r = 1; r < g.RowCount(); ++r) {
            const QRect cell = g.CellRect(0, r).toQRect();
            const bool marked = FromQColor(shot.pixelColor(cell.right() - 2, cell.center().y())) == kMark;
            EXPECT_EQ(marked, modified.count(RecordOf(r)) == 1) << step << ": row " << r << ", record " << RecordOf(r);
        }
    }
};

// The mark follows its record whatever the user does while rows are hidden: edit, tick, insert, remove, sort.
TEST(HiddenRowsOutputModified, MarksFollowTheirRecords)
{
    ModifiedGrid m;
    TVxStringGrid& g = m.g;
    g.HideRow(2);

    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, m.Centre(ModifiedGrid::kNote, m.RowOf(3)));
    QTest::keyClicks(g.viewport(), QStringLiteral("x"));   // typing opens the editor
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    m.modified.insert(3);
    m.Expect("edited");

    const QRect box = g.CellRect(ModifiedGrid::kCheck, m.RowOf(5)).toQRect();   // the box stands at the left
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, {box.left() + 9, box.center().y()});
    bool ticked = false;
    ASSERT_TRUE(g.GetCheckBoxState(ModifiedGrid::kCheck, 5, ticked) && ticked) << "ticked by mouse";
    m.modified.insert(5);
    m.Expect("ticked by mouse");

    g.SetCol(ModifiedGrid::kCheck);
    g.SetRow(m.RowOf(7));
    QTest::keyClick(g.viewport(), Qt::Key_Space);
    m.modified.insert(7);
    m.Expect("ticked by key");

    g.SetRow(m.RowOf(4));
    QTest::keyClick(g.viewport(), Qt::Key_Insert);
    m.Expect("row inserted");

    g.RemoveRows(m.RowOf(6), 1);
    m.Expect("row removed");

    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, m.Centre(ModifiedGrid::kKey, 0));
    ASSERT_EQ(m.RecordOf(g.RowCount() - 1), 1) << "sorted by key";
    m.Expect("sorted");

    g.UnHideRowsAll();
    m.Expect("shown again");
}

} // namespace
