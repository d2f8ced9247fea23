// Cells of every kind in a column right of a hidden column: painting, printing, the clipboard copy, the HTML and
// XML exports and the streams must give the kind's own cell, exactly as on the same grid that never had the hidden
// column. The hidden neighbour holds a cell of its own (text and colour) that a path reading at the wrong column
// would show instead, and a path reading one column off shows the kind's cell in the column after it.
#include "grid/core/SortSettings.h"
#include "grid/core/VxColumnGrid.h"
#include "grid/core/VxStringGrid.h"
#include "grid/paint/ControlLook.h"
#include "grid/paint/GridLook.h"
#include "grid/io/RecordingPrintCanvas.h"
#include "support/QStringPrinter.h"
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <gtest/gtest.h>

namespace {

constexpr int kRow = 1;   // the kind's cell is on the first data row

struct CellKind {
    const char* name;
    std::function<void(TVxStringGrid&, int col)> make;
};

QImage Filled(QRgb color)
{
    QImage image(10, 8, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The program names the editor of the kind's cell by its real column, as every editor question is asked.
void AlwaysVisibleEditor(TVxStringGrid& g, int c, TEditorType Editor)
{
    g.SetCells(c, kRow, "5");
    g.ControlLook().SetDropDownAlwaysVisible(true);
    g.ControlLook().SetSpinButtonsAlwaysVisible(true);
    g.OnGetEditorType = [c, Editor](QObject*, int ACol, int ARow, TEditorType& E) {
        if (ACol == c && ARow == kRow)
            E = Editor;
    };
}

const CellKind kKinds[] = {
    {"check box", [](TVxStringGrid& g, int c) { g.AddCheckBox(c, kRow, true, false); }},
    {"picture",
     [](TVxStringGrid& g, int c) {
         g.CreatePicture(c, kRow, false, TStretchMode::noStretch, 1, TCellHAlign::haLeft, TCellVAlign::vaTop)
             ->SetImage(Filled(qRgb(200, 0, 0)));
     }},
    {"bitmap beside text",
     [](TVxStringGrid& g, int c) {
         g.SetCells(c, kRow, "bmp");
         g.CreateBitmap(c, kRow, false, TCellHAlign::haRight, TCellVAlign::vaCenter)
             ->SetImage(Filled(qRgb(0, 0, 200)));
     }},
    {"mini-HTML", [](TVxStringGrid& g, int c) { g.SetCells(c, kRow, "<b>bo</b> <font color=\"red\">red</font>"); }},
    {"progress",
     [](TVxStringGrid& g, int c) {
         g.SetCells(c, kRow, "40");
         g.AddProgress(c, kRow, clRed, clWhite);
     }},
    {"rich text", [](TVxStringGrid& g, int c) { g.SetCells(c, kRow, R"({\rtf1 plain {\b bold}})"); }},
    {"colours and font",
     [](TVxStringGrid& g, int c) {
         g.SetCells(c, kRow, "coloured");
         g.SetColors(c, kRow, clYellow);
         g.SetFontColors(c, kRow, clBlue);
         g.SetFontStyles(c, kRow, TFontStyles(TFontStyle::fsBold));
     }},
    {"alignment",
     [](TVxStringGrid& g, int c) {
         g.SetCells(c, kRow, "right");
         g.SetAlignments(c, kRow, TAlignment::taRightJustify);
     }},
    {"rotated", [](TVxStringGrid& g, int c) { g.AddRotated(c, kRow, 90, "up"); }},
    {"comment",
     [](TVxStringGrid& g, int c) {
         g.SetCells(c, kRow, "noted");
         g.AddComment(c, kRow, "a note");
     }},
    {"always-visible combo button", [](TVxStringGrid& g, int c) { AlwaysVisibleEditor(g, c, TEditorType::edComboEdit); }},
    {"always-visible spin buttons", [](TVxStringGrid& g, int c) { AlwaysVisibleEditor(g, c, TEditorType::edSpinEdit); }},
    {"sorted header",
     [](TVxStringGrid& g, int c) {
         g.SetLook(TGridLook::glWin7);
         g.Appearance().SortHeaderColor = clYellow;
         g.Appearance().SortHeaderColorTo = clRed;
         g.SortSettings().SetShow(true);
         g.SortSettings().SetColumn(c);
     }},
};

// Where the kind's column stands: the column after it is normal or fixed on the right; a column grid also keeps
// a definition per real column, and the hidden neighbour's has a look of its own.
struct Layout {
    bool ColumnGrid;
    bool FixedRight;
    std::string Name() const
    {
        return std::string(ColumnGrid ? "column grid" : "string grid") + (FixedRight ? ", fixed column after it" : "");
    }
};

std::unique_ptr<TVxStringGrid> MakeGrid(const Layout& L, int Cols)
{
    if (!L.ColumnGrid) {
        auto g = std::make_unique<TVxStringGrid>();
        g->SetColCount(Cols);
        return g;
    }
    auto g = std::make_unique<TVxColumnGrid>();
    g->SetColCount(Cols);
    return g;
}

// A grid with a fixed column, the kind's column and one after it; WithNeighbour puts a column, hidden, between
// the fixed column and the kind's.
std::unique_ptr<TVxStringGrid> Build(const CellKind& kind, const Layout& L, bool WithNeighbour)
{
    const int kindCol = WithNeighbour ? 2 : 1;
    std::unique_ptr<TVxStringGrid> made = MakeGrid(L, kindCol + 2);
    TVxStringGrid& g = *made;
    g.SetRowCount(3);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    g.SetFixedRightCols(L.FixedRight ? 1 : 0);
    g.SetDefaultColWidth(80);
    g.SetDefaultRowHeight(24);
    g.SetColor(clWhite);
    g.SetCells(kindCol, 0, "Kind");
    g.SetCells(kindCol + 1, 0, "After");
    g.SetCells(0, kRow, "1");
    g.SetCells(0, kRow + 1, "2");
    g.SetCells(kindCol, kRow + 1, "below");
    g.SetCells(kindCol + 1, kRow, "after");
    g.SetCells(kindCol + 1, kRow + 1, "after 2");
    kind.make(g, kindCol);
    if (!WithNeighbour)
        return made;
    g.SetCells(1, 0, "Hidden");
    g.SetCells(1, kRow, "neighbour");
    g.SetColors(1, kRow, clLime);
    g.SetCells(1, kRow + 1, "n2");
    if (auto* columns = qobject_cast<TVxColumnGrid*>(&g)) {
        TGridColumnItem& own = *columns->Columns().Items(1);
        own.SetAlignment(TAlignment::taCenter);
        own.SetColor(clLime);
        own.SetPrintBorders({});
    }
    g.HideColumn(1);
    return made;
}

QByteArray Bits(const QImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// The grid as the screen shows it, with the current cell away from the kind's cell.
QByteArray Painted(TVxStringGrid& g)
{
    g.setFrameShape(QFrame::NoFrame);
    g.SetScrollBars(TScrollStyle::ssNone);
    g.resize(300, 90);
    g.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.FocusCell(1, g.RowCount() - 1);
    return Bits(g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

QByteArray Printed(TVxStringGrid& g)
{
    RecordingPrintCanvas canvas;
    PreviewWholeGrid(g, canvas, false, 2000, 4000);
    QByteArray out;
    const auto point = [](TPoint p) { return QStringLiteral("%1,%2 ").arg(p.X).arg(p.Y); };
    const auto box = [&](const TRect& r) { return point({r.Left, r.Top}) + point({r.Right, r.Bottom}); };
    for (const RecordedText& t : canvas.Texts)
        out += (box(t.Box) + t.Text + QStringLiteral(" %1\n").arg(t.Format)).toUtf8();
    for (const RecordedTurnedText& t : canvas.Turned)
        out += (point(t.Origin) + t.Text + QStringLiteral(" turned %1\n").arg(t.Angle)).toUtf8();
    for (const RecordedLine& l : canvas.Lines)
        out += (point(l.From) + point(l.To) + QStringLiteral("line %1\n").arg(l.Width)).toUtf8();
    for (const RecordedPaint& p : canvas.Painted)
        out += box(p.Box).toUtf8() + Bits(p.Image);
    return out;
}

// Every path's output, by path. The streams are read back into a fresh grid and painted there.
std::map<std::string, QByteArray> Outputs(TVxStringGrid& g, const QString& dir)
{
    std::map<std::string, QByteArray> o;
    o["paint"] = Painted(g);
    o["print"] = Printed(g);
    g.CopyToClipBoard();
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    for (const QString& format : clip->formats())
        if (!format.contains(QLatin1String("gridcells")))   // the grid's own block carries the grid's id
            o["clipboard " + format.toStdString()] = clip->data(format);
    o["HTML"] = g.SaveToHTMLString(dir).toUtf8();
    g.SaveToXML(dir + "/out.xml", "list", "record", nullptr, true);
    QFile xml(dir + "/out.xml");
    o["XML"] = xml.open(QIODevice::ReadOnly) ? xml.readAll() : QByteArray("missing");
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    g.SaveToStream(stream);
    stream.seek(0);
    TVxStringGrid fromStream;
    fromStream.SetColor(clWhite);
    fromStream.LoadFromStream(stream);
    o["stream"] = Painted(fromStream);
    TVxStringGrid fromBinary;
    fromBinary.SetColor(clWhite);
    fromBinary.LoadFromBinStream(g.SaveToBinStream());
    o["binary stream"] = Painted(fromBinary);
    return o;
}

} // namespace

TEST(HiddenColumnCellKinds, EveryOutputShowsTheKindsOwnCell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Layout& layout : {Layout{false, false}, Layout{false, true}, Layout{true, false}, Layout{true, true}})
        for (const CellKind& kind : kKinds) {
            SCOPED_TRACE(kind.name + (", " + layout.Name()));
            const auto plain = Build(kind, layout, false), hidden = Build(kind, layout, true);
            ASSERT_EQ(hidden->ColCount(), plain->ColCount());
            const auto want = Outputs(*plain, dir.path());
            const auto got = Outputs(*hidden, dir.path());
            for (const auto& [path, bytes] : want) {
                SCOPED_TRACE(path);
                ASSERT_TRUE(got.count(path));
                EXPECT_TRUE(got.at(path) == bytes) << got.at(path).left(400).toStdString() << "\n wanted "
                                                   << bytes.left(400).toStdString();
            }
        }
}
