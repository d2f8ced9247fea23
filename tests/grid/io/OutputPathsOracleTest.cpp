// Random sequences of row, column, sort, filter, hide, node, group, merge and undo operations on a small string
// grid, checked after every step against a model of the records the user sees and by the grid's own check of its
// records. Every output path of the grid (cell
// painting, column auto-size, clipboard, CSV, HTML, XML, native and binary streams, the print page engine that
// PrintDraw runs, Find) must give what the same path gives on a plain grid that holds just the model's rows.
#include "grid/core/GridFind.h"
#include "grid/core/GridSettings.h"
#include "grid/core/SortSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/io/RecordingPrintCanvas.h"
#include "grid/model/RowFilter.h"
#include "support/QStringPrinter.h"
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <gtest/gtest.h>

namespace {
constexpr int kDataCols = 3;   // column ids 1 key (unique), 2 letter (repeats), 3 text of varying length

struct Record {
    QString cells[kDataCols + 1];   // by column id; [0] unused
};

QString KeyOf(int id) { return QStringLiteral("k%1").arg(id, 2, 10, QLatin1Char('0')); }

bool IsKey(const QString& text)
{
    static const QRegularExpression key(QStringLiteral("^k\\d\\d$"));
    return key.match(text).hasMatch();
}

// The grid as the user sees it: shown columns (ids, in order) and shown rows (texts per shown column).
struct Table {
    QStringList header;
    std::vector<QStringList> rows;
    bool operator==(const Table&) const = default;
};

// Reads every output path of a grid into one text, so that two grids compare as a whole.
struct Outputs {
    std::map<std::string, QByteArray> of;
};

Outputs Read(TVxStringGrid& g, const QString& dir, const QStringList& probes)
{
    Outputs o;
    // What a cell paints, for the first rows in view.
    for (int r = 1; r < std::min(g.RowCount(), 5); ++r)
        for (int c = 1; c < g.ColCount(); ++c) {
            QImage image(90, 20, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                TCanvas canvas(&image);
                g.PaintCell(&canvas, c, r, Rect(0, 0, 90, 20), TGridDrawState());
            }
            o.of[QStringLiteral("paint %1,%2").arg(c).arg(r).toStdString()] =
                QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        }
    QByteArray widths;
    for (int c = 1; c < g.ColCount(); ++c) {
        g.AutoSizeCol(c, 4);
        widths += QByteArray::number(g.ColWidths(c)) + ' ';
    }
    o.of["AutoSizeCol"] = widths;
    g.CopyToClipBoard();
    o.of["clipboard"] = QGuiApplication::clipboard()->text().toUtf8();
    const auto file = [&](const QString& name) {
        QFile f(dir + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    };
    g.SaveToCSV(dir + "/out.csv");
    o.of["CSV"] = file("/out.csv");
    o.of["HTML"] = g.SaveToHTMLString(dir).toUtf8();
    g.SaveToXML(dir + "/out.xml", "list", "record", nullptr, true);
    o.of["XML"] = file("/out.xml");
    // The streams also carry the outline and cell properties: what they hold is read back as texts.
    const auto texts = [](TVxStringGrid& t) {
        QByteArray out;
        for (int r = 0; r < t.RowCount(); ++r) {
            for (int c = 0; c < t.ColCount(); ++c)
                out += t.Cells(c, r).toUtf8() + '|';
            out += '\n';
        }
        return out;
    };
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    g.SaveToStream(stream);
    stream.seek(0);
    TVxStringGrid fromStream;
    fromStream.LoadFromStream(stream);
    o.of["stream"] = texts(fromStream);
    TVxStringGrid fromBinary;
    fromBinary.LoadFromBinStream(g.SaveToBinStream());
    o.of["binary stream"] = texts(fromBinary);
    {
        RecordingPrintCanvas canvas;
        PreviewWholeGrid(g, canvas, false, 2000, 4000);
        o.of["print"] = canvas.TextsOn(0).join(u'|').toUtf8();
    }
    QByteArray found;
    for (const QString& probe : probes) {
        const TPoint at = g.FindFirst(probe, TFindParams{TFindParameters::fnMatchFull});
        found += QByteArray::number(at.X) + ',' + QByteArray::number(at.Y) + ' ';
    }
    o.of["Find"] = found;
    return o;
}

struct Oracle {
    std::mt19937& rng;
    QStringList log;
    std::map<int, Record> records;   // every live record by id, shown or not
    std::vector<int> colOrder{1, 2, 3};   // column ids in the grid's real order
    std::vector<int> hiddenCols;          // column ids hidden
    std::vector<int> shown;               // record ids, top to bottom; empty while the table is adopted
    bool structured = false;              // nodes or a grouping: the table is read back, then checked
    bool filtered = false;
    bool merged = false;   // ranges were made: the outputs of a grid with cell properties are not a plain grid's
    Table adopted;
    struct UndoEntry { int id, col; QString before, after; };
    std::vector<UndoEntry> undoStack;
    int nextId = 0;
    TVxStringGrid g;
    ZIveDoziVadeZizi undo;

    explicit Oracle(std::mt19937& r) : rng(r)
    {
        g.SetColCount(kDataCols + 1);
        g.SetFixedCols(1);
        g.SetFixedRows(1);
        g.SetRowCount(1);
        g.SetCells(1, 0, "Key");
        g.SetCells(2, 0, "Letter");
        g.SetCells(3, 0, "Text");
        g.SetFixedRowAlways(true);
        g.SetOptions(g.Options() | TGridOption::goEditing);   // pastes reach the cells
        g.SetUndoRedo(&undo);
        const int n = 4 + Pick(6);
        g.SetRowCount(1 + n);
        for (int i = 0; i < n; ++i) {
            shown.push_back(NewRecord());
            WriteRow(i + 1, shown.back());
        }
    }

    int Pick(int n) { return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(rng) : 0; }

    int NewRecord()
    {
        const int id = nextId++;
        Record rec;
        rec.cells[1] = KeyOf(id);
        rec.cells[2] = QString(QChar(u'A' + Pick(3)));
        rec.cells[3] = QStringLiteral("t%1 ").arg(id) + QString(Pick(4) * 9, u'w');
        records[id] = rec;
        return id;
    }
    int RealCol(int colId) const
    {
        return 1 + int(std::find(colOrder.begin(), colOrder.end(), colId) - colOrder.begin());
    }
    bool Hidden(int colId) const
    {
        return std::find(hiddenCols.begin(), hiddenCols.end(), colId) != hiddenCols.end();
    }
    std::vector<int> ShownCols() const
    {
        std::vector<int> out;
        for (int id : colOrder)
            if (!Hidden(id))
                out.push_back(id);
        return out;
    }
    void WriteRow(int r, int id)
    {
        for (int col = 1; col <= kDataCols; ++col)
            g.SetCells(RealCol(col), r, records[id].cells[col]);
    }
    int DataRows() const { return structured ? int(adopted.rows.size()) : int(shown.size()); }

    // The table the model says is shown.
    Table Expected() const
    {
        if (structured)
            return adopted;
        Table t;
        const std::vector<int> cols = ShownCols();
        for (int id : cols)
            t.header << QStringList{"", "Key", "Letter", "Text"}[id];
        for (int id : shown) {
            QStringList row;
            for (int col : cols)
                row << records.at(id).cells[col];
            t.rows.push_back(row);
        }
        return t;
    }

    // The grid's own shown table, as Cells reads it; a cell of a merged range other than its base shows the base's
    // text, perhaps another record's while the base row is hidden, so it reads as empty here.
    Table ReadGrid()
    {
        Table t;
        for (int c = 1; c < g.ColCount(); ++c)
            t.header << g.Cells(g.RealColIndex(c), 0);
        for (int r = 1; r < g.RowCount(); ++r) {
            QStringList row;
            for (int c = 1; c < g.ColCount(); ++c) {
                const TPoint cell{g.RealColIndex(c), g.RealRowIndex(r)};
                row << (g.RangeTextCell(cell.X, cell.Y) != cell ? QString() : g.Cells(cell.X, r));
            }
            t.rows.push_back(row);
        }
        return t;
    }

    // A structured grid is read back: every row that carries a key must be that record whole, in the shown columns
    // the grid still has, and no record may show twice.
    void Adopt()
    {
        adopted = ReadGrid();
        std::vector<int> seen;
        for (const QStringList& row : adopted.rows) {
            const auto key = std::find_if(row.begin(), row.end(), IsKey);
            if (key == row.end())
                continue;
            const int id = key->mid(1).toInt();
            ASSERT_TRUE(records.count(id)) << "a removed record is shown: " << key->toStdString();
            ASSERT_EQ(std::count(seen.begin(), seen.end(), id), 0) << "shown twice: " << key->toStdString();
            seen.push_back(id);
            for (const QString& text : row) {
                const Record& rec = records[id];
                const bool own = text.isEmpty() || std::find(std::begin(rec.cells), std::end(rec.cells), text) !=
                                                       std::end(rec.cells);
                ASSERT_TRUE(own) << key->toStdString() << " shows " << text.toStdString();
            }
        }
    }

    void Step()
    {
        const int rows = g.RowCount() - 1;
        const int displ = 1 + Pick(std::max(rows, 1));
        switch (Pick(19)) {
        case 0:
            if (structured)
                break;
            log << QStringLiteral("InsertRows(%1,1)").arg(displ);
            g.InsertRows(displ, 1);
            shown.insert(shown.begin() + std::min(displ - 1, int(shown.size())), NewRecord());
            WriteRow(displ, shown[std::size_t(std::min(displ - 1, int(shown.size()) - 1))]);
            break;
        case 1:
            if (structured || rows < 2)
                break;
            log << QStringLiteral("RemoveRows(%1,1)").arg(displ);
            records.erase(shown[std::size_t(displ - 1)]);
            shown.erase(shown.begin() + (displ - 1));
            g.RemoveRows(displ, 1);
            break;
        case 2: {
            if (structured || rows < 2)
                break;
            const int to = 1 + Pick(rows);
            log << QStringLiteral("MoveRow(%1,%2)").arg(displ).arg(to);
            g.MoveRow(displ, to);
            const int id = shown[std::size_t(displ - 1)];
            shown.erase(shown.begin() + (displ - 1));
            shown.insert(shown.begin() + (to - 1), id);
            break;
        }
        case 3: {
            // With columns hidden as well: the shown columns move, the hidden ones keep their places among them.
            if (structured)
                break;
            const std::vector<int> cols = ShownCols();
            const int from = 1 + Pick(int(cols.size())), to = 1 + Pick(int(cols.size()));
            log << QStringLiteral("MoveColumn(shown %1,%2)").arg(from).arg(to);
            g.MoveColumn(from, to);
            const int realFrom = RealCol(cols[std::size_t(from - 1)]), realTo = RealCol(cols[std::size_t(to - 1)]);
            const int id = colOrder[std::size_t(realFrom - 1)];
            colOrder.erase(colOrder.begin() + (realFrom - 1));
            colOrder.insert(colOrder.begin() + (realTo - 1), id);
            break;
        }
        case 4: {
            // Through merged ranges and nodes as well: then read back.
            if (Hidden(1) || g.GroupColumn() != -1)
                break;
            const bool down = Pick(2) == 1;
            log << QStringLiteral("Sort(key, %1)").arg(down ? "down" : "up");
            g.Sort(g.DisplColIndex(RealCol(1)), down ? TSortDirection::sdDescending : TSortDirection::sdAscending);
            std::sort(shown.begin(), shown.end(), [&](int a, int b) { return down ? a > b : a < b; });
            break;
        }
        case 5: {
            if (structured)
                break;
            if (filtered)
                structured = true;   // a new filter over an old one: read back
            filtered = true;
            const QString condition = QStringList{"A", "!B", "C", "Z"}[Pick(4)];   // Z keeps nothing
            log << QStringLiteral("Filter(letter, %1)").arg(condition);
            g.Filter().Clear();
            TFilterData* item = g.Filter().Add();
            item->Column = RealCol(2);
            item->Condition = condition;
            g.ApplyFilter();
            const QString letter = condition.right(1);
            const bool negate = condition.startsWith(u'!');
            if (!structured)
                std::erase_if(shown, [&](int id) { return (records[id].cells[2] == letter) == negate; });
            break;
        }
        case 6:
            log << "RemoveAllFilters";
            g.RemoveAllFilters();
            filtered = false;
            structured = true;
            break;
        case 7:
            if (rows < 2)
                break;
            log << QStringLiteral("HideRow(shown %1)").arg(displ);
            g.HideRow(g.RealRowIndex(displ));
            if (!structured)
                shown.erase(shown.begin() + (displ - 1));
            break;
        case 8:
            log << "UnHideRowsAll";
            g.UnHideRowsAll();
            structured = true;
            break;
        case 9: {
            // Around a sorted or merged column too; not inside a grouping, where the grouped column is out.
            if (g.GroupColumn() != -1 || ShownCols().size() < 2)
                break;
            const int c = 1 + Pick(g.ColCount() - 1);
            log << QStringLiteral("HideColumn(shown %1)").arg(c);
            hiddenCols.push_back(ShownCols()[std::size_t(c - 1)]);
            g.HideColumn(g.RealColIndex(c));
            break;
        }
        case 10:
            if (g.GroupColumn() != -1)
                break;
            log << "UnHideColumnsAll";
            g.UnHideColumnsAll();
            hiddenCols.clear();
            break;
        case 11: {
            // Inside a grouping and with columns hidden as well: UnGroup leaves a node the user made a data row.
            if (g.IsNode(displ) || rows < 2)
                break;
            const int span = 2 + Pick(3);
            log << QStringLiteral("AddNode(%1,%2)").arg(displ).arg(span);
            g.AddNode(g.RealRowIndex(displ), span);
            structured = true;
            break;
        }
        case 12: {
            // RemoveAllNodes inside a grouping as well: UnGroup still finds the rows Group made.
            const int what = Pick(5);
            log << QStringList{"ContractNode", "ExpandNode", "ContractAll", "ExpandAll", "RemoveAllNodes"}[what] +
                       QStringLiteral("(%1)").arg(displ);
            if (what == 0)
                g.ContractNode(g.RealRowIndex(displ));
            else if (what == 1)
                g.ExpandNode(g.RealRowIndex(displ));
            else if (what == 4)
                g.RemoveAllNodes();
            else
                what == 2 ? g.ContractAll() : g.ExpandAll();
            structured = true;
            break;
        }
        case 13:
            // Over merged ranges as well, where a range across the grouped column is split, and with columns
            // hidden, the grouped one too.
            log << "Group(letter)";
            g.Group(RealCol(2));
            structured = true;
            break;
        case 14:
            log << "UnGroup";
            g.UnGroup();
            break;
        case 15: {
            // A range over rows and columns of shown data cells, over part of another range as well: that one is
            // split first.
            if (rows < 2 || g.ColCount() < 3)
                break;
            const int c = 1 + Pick(g.ColCount() - 2);
            const int spanX = 1 + Pick(g.ColCount() - c), spanY = 2 + Pick(2);
            log << QStringLiteral("MergeCells(shown %1,%2, %3x%4)").arg(c).arg(displ).arg(spanX).arg(spanY);
            g.MergeCells(g.RealColIndex(c), displ, spanX, spanY);
            merged = structured = true;
            break;
        }
        case 16:
            log << "SplitAllCells";
            g.SplitAllCells();
            break;
        default: {
            if (structured || rows < 1 || Hidden(3) || merged) {
                // Over merged ranges as well: an undo into a covered cell writes that cell, not the range's base.
                if (!undoStack.empty()) {
                    log << "Undo";
                    const UndoEntry e = undoStack.back();
                    undoStack.pop_back();
                    undo.Undo();
                    if (records.count(e.id) && records[e.id].cells[e.col] == e.after)
                        records[e.id].cells[e.col] = e.before;
                }
                break;
            }
            // An edit the undo list keeps: a paste into the text cell of a shown row.
            const int id = shown[std::size_t(displ - 1)];
            const QString text = QStringLiteral("e%1").arg(Pick(1000)) + QString(Pick(3) * 11, u'x');
            log << QStringLiteral("Paste(text of shown %1, %2)").arg(displ).arg(text);
            int pastedRows = 0, pastedCols = 0;
            g.PasteTextBlock(g.DisplColIndex(RealCol(3)), displ, pastedRows, pastedCols, text);
            undoStack.push_back({id, 3, records[id].cells[3], text});
            records[id].cells[3] = text;
            break;
        }
        }
        if (structured)
            Adopt();
    }

    // Back to predicting once no node or group is left: the shown records and the column order are read back.
    void Resync()
    {
        if (!structured || merged || g.GroupColumn() != -1 || g.ColCount() != kDataCols + 1 || !hiddenCols.empty())
            return;
        if (g.HasNodes())
            return;
        std::vector<int> order;
        for (int c = 1; c <= kDataCols; ++c)
            order.push_back(int(QStringList{"", "Key", "Letter", "Text"}.indexOf(g.Cells(c, 0))));
        std::vector<int> ids;
        for (const QStringList& row : adopted.rows) {
            const auto key = std::find_if(row.begin(), row.end(), IsKey);
            if (key == row.end())
                return;
            ids.push_back(key->mid(1).toInt());
        }
        colOrder = order;
        shown = ids;
        structured = false;
    }
};

// A plain grid holding just the table: one fixed row and column, the same widths, nothing hidden.
void FillPlain(TVxStringGrid& p, const Table& t, TVxStringGrid& g)
{
    p.SetColCount(int(t.header.size()) + 1);
    p.SetRowCount(int(t.rows.size()) + 1);
    p.SetFixedCols(1);
    p.SetFixedRowAlways(true);
    p.SetFixedRows(1);
    for (int c = 1; c < p.ColCount(); ++c) {
        p.SetColWidths(c, g.ColWidths(c));
        p.SetCells(c, 0, t.header[c - 1]);
        for (int r = 1; r < p.RowCount(); ++r)
            p.SetCells(c, r, t.rows[std::size_t(r - 1)][c - 1]);
    }
}

std::string Show(const Table& t)
{
    QStringList lines{t.header.join(u'|')};
    for (const QStringList& row : t.rows)
        lines << row.join(u'|');
    return lines.join(QStringLiteral(" / ")).toStdString();
}
} // namespace

// What a plain grid is filled from: its outputs are the same while this is.
struct PlainInput {
    Table table;
    std::vector<int> widths;
    QStringList probes;
    bool operator==(const PlainInput&) const = default;
};

// Many short sequences, each from a fresh grid so that more first meetings of two operations are tried; split in
// blocks that run side by side.
constexpr int kSequencesPerBlock = 50;

class OutputPathsOracle : public ::testing::TestWithParam<int> {};

TEST_P(OutputPathsOracle, EveryOutputPathReadsTheShownRecords)
{
    // In memory where there is such a folder: every export is written and synced, thousands of times.
    const auto dir = QDir("/dev/shm").exists() ? std::make_unique<QTemporaryDir>("/dev/shm/oracle-XXXXXX")
                                                : std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    int steps = 0;
    const int first = GetParam() * kSequencesPerBlock;
    for (int sequence = first; sequence < first + kSequencesPerBlock; ++sequence) {
        std::mt19937 rng(65 + sequence);
        Oracle o(rng);
        // Many steps leave the shown table as it was: the plain grid's outputs are then those of the last step.
        PlainInput plainInput;
        Outputs want;
        for (int i = 0; i < 10; ++i, ++steps) {
            o.Step();
            ASSERT_EQ(CheckConsistency(o.g), QString())
                << "sequence " << sequence << ": " << o.log.join(", ").toStdString();
            o.Resync();
            if (::testing::Test::HasFatalFailure())
                FAIL() << "sequence " << sequence << ": " << o.log.join(", ").toStdString();
            const Table expected = o.Expected();
            const Table cells = o.ReadGrid();
            ASSERT_EQ(Show(cells), Show(expected)) << "Cells after " << o.log.join(", ").toStdString();
            // Group over the one shown column leaves no normal column, and a plain grid cannot be made without one.
            if (o.merged || expected.header.isEmpty())
                continue;
            // Probe keys of every record, shown or not, so that Find shows where each one is found.
            PlainInput now{expected, {}, {}};
            for (int c = 1; c <= int(expected.header.size()); ++c)
                now.widths.push_back(o.g.ColWidths(c));
            for (const auto& [id, rec] : o.records)
                now.probes << rec.cells[1];
            if (want.of.empty() || !(now == plainInput)) {
                TVxStringGrid plain;
                FillPlain(plain, expected, o.g);
                want = Read(plain, dir->path(), now.probes);
                plainInput = now;
            }
            const Outputs got = Read(o.g, dir->path(), now.probes);
            for (const auto& [path, bytes] : want.of)
                ASSERT_TRUE(got.of.at(path) == bytes)
                    << got.of.at(path).left(600).toStdString() << "\n wanted " << bytes.left(600).toStdString() << "\n"
                    << path << " after " << o.log.join(", ").toStdString() << "\n shown: " << Show(expected);
        }
    }
    EXPECT_EQ(steps, kSequencesPerBlock * 10);
}

INSTANTIATE_TEST_SUITE_P(Sequences, OutputPathsOracle, ::testing::Range(0, 4));
