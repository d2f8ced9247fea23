// Every road a rich-text cell takes out of the grid and back: export with and without SaveWithRTF, the "Rich
// Text Format" clipboard format both ways, a dropped rich text, and the printed page.
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/DragDrop.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/interaction/GridDragDrop.h"
#include "platform/RichEdit.h"
#include "support/DropRunner.h"
#include "support/FileDialogRecorder.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {
// What a rich edit of another program would hand over: bold red "Hi", a paragraph, italic "there".
QString BoldRedRtf()
{
    TRichDocument doc;
    TRichFormat bold;
    bold.Bold = true;
    bold.Color = RGB(255, 0, 0);
    TRichFormat italic;
    italic.Italic = true;
    doc.Append(u"Hi\n", bold);
    doc.Append(u"there", italic);
    TRichEdit edit;
    edit.SetRichDocument(doc);
    return edit.SaveToRtf();
}

TRichDocument ReadBack(const QString& Rtf)
{
    TRichEdit fresh;
    fresh.LoadFromRtf(Rtf);
    return fresh.RichDocument();
}

void ExpectBoldRed(const TRichDocument& doc)
{
    EXPECT_EQ(doc.PlainText(), QStringLiteral("Hi\r\nthere"));
    ASSERT_FALSE(doc.Runs.empty());
    EXPECT_TRUE(doc.Runs.front().Format.Bold);
    EXPECT_EQ(doc.Runs.front().Format.Color, RGB(255, 0, 0));
    EXPECT_TRUE(doc.Runs.back().Format.Italic);
}

struct Grid : TVxStringGrid {
    Grid()
    {
        SetColCount(3);
        SetRowCount(4);
        SetOptions(Options() | TGridOption::goEditing);
        resize(400, 200);
        show();
    }
};
} // namespace

TEST(RichTextRoads, ExportGivesThePlainTextOrWithSaveWithRTFTheRichTextOnOneLine)
{
    Grid g;
    g.SetCells(1, 1, BoldRedRtf());
    QString value;
    g.SaveCellText(1, 1, value);
    EXPECT_EQ(value, QStringLiteral("Hi\r\nthere"));
    g.SetSaveWithRTF(true);
    g.SaveCellText(1, 1, value);
    EXPECT_FALSE(value.contains(u'\r') || value.contains(u'\n'));
    ExpectBoldRed(ReadBack(value));
}

// SaveWithRTF writes a rich cell on one line. Every export reads it back with all its paragraphs and runs: the
// grid's own text, whose paragraphs share one format, and another writer's, which breaks its lines after
// control words.
TEST(RichTextRoads, SaveWithRTFKeepsEveryParagraphThroughEachExport)
{
    using Save = std::function<void(TVxStringGrid&, const QString&)>;
    const struct {
        const char* Name;
        Save Write, Read;
    } roads[] = {
        {"csv", [](TVxStringGrid& g, const QString& f) { g.SaveToCSV(f); },
         [](TVxStringGrid& g, const QString& f) { g.LoadFromCSV(f); }},
        {"native", [](TVxStringGrid& g, const QString& f) { g.SaveToFile(f); },
         [](TVxStringGrid& g, const QString& f) { g.LoadFromFile(f); }},
        {"xml", [](TVxStringGrid& g, const QString& f) { g.SaveToXML(f, "LIST", "ROW", nullptr, true); },
         [](TVxStringGrid& g, const QString& f) { g.LoadFromXML(f, false, false); }},
        {"clipboard", [](TVxStringGrid& g, const QString&) { g.CopySelectionToClipboard(); },
         [](TVxStringGrid& g, const QString&) { g.PasteSelectionFromClipboard(); }},
    };
    TRichDocument ours;
    TRichFormat bold;
    bold.Bold = true;
    ours.Append(u"one\ntwo", TRichFormat{});
    ours.Append(u"\nthree", bold);
    const QString texts[] = {WriteRichText(ours), QStringLiteral("{\\rtf1\\ansi one\\par\r\ntwo\\par\r\n{\\b\r\nthree}}")};
    QTemporaryDir dir;
    for (const auto& road : roads)
        for (const QString& text : texts) {
            SCOPED_TRACE(testing::Message() << road.Name << ' ' << text.toStdString());
            TVxStringGrid g, back;
            for (TVxStringGrid* grid : {&g, &back}) {
                grid->SetFixedCols(0);
                grid->SetFixedRows(0);
                grid->SetColCount(2);
                grid->SetRowCount(1);
                grid->SetOptions(grid->Options() | TGridOption::goEditing);
                grid->SetSelection(TGridRect{0, 0, 0, 0});
            }
            g.SetSaveWithRTF(true);
            g.SetCells(0, 0, text);
            const QString file = dir.filePath(QStringLiteral("rich.") + road.Name);
            road.Write(g, file);
            road.Read(back, file);
            const TRichDocument read = ReadRichText(back.Cells(0, 0));
            EXPECT_EQ(read.PlainText(), QStringLiteral("one\r\ntwo\r\nthree")) << back.Cells(0, 0).toStdString();
            EXPECT_EQ(read.Runs, ReadRichText(text).Runs);
        }
}

TEST(RichTextRoads, ClipboardCarriesTheRichTextBothWays)
{
    Grid source;
    source.Navigation().SetAllowRTFClipboard(true);
    source.SetCells(1, 1, BoldRedRtf());
    source.SetSelection(TGridRect{1, 1, 1, 1});
    source.CopySelectionToClipboard();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), QStringLiteral("\"Hi\nthere\""));   // a cell of lines, quoted as spreadsheets take it
    QByteArray rtf = data->data(DragFormatMimeType(CF_RTF_NAME));
    ASSERT_TRUE(rtf.endsWith('\0'));
    rtf.chop(1);
    ExpectBoldRed(ReadBack(QString::fromLatin1(rtf)));
    // Other programs of the desktop read it under its MIME type.
    EXPECT_EQ(data->data(CF_RTF_MIME), rtf);

    Grid target;
    target.Navigation().SetAllowRTFClipboard(true);
    target.SetSelection(TGridRect{2, 2, 2, 2});
    target.PasteSelectionFromClipboard();
    ExpectBoldRed(ReadBack(target.Cells(2, 2)));
    EXPECT_EQ(target.RichCellPlainText(2, 2), QStringLiteral("Hi\r\nthere"));
}

// A rich cell set by a program may hold characters past Latin-1 raw: the copied rich text carries each of them
// 7-bit. LibreOffice copies bold and italic East Asian text as double-byte runs (\dbch) whose bold and italic are
// those of their associated font (\ab, \ai); \ab before a Latin run (\loch) leaves that run plain.
TEST(RichTextRoads, ClipboardRichTextKeepsEveryCharacterAndTheEastAsianFormats)
{
    Grid source;
    source.Navigation().SetAllowRTFClipboard(true);
    source.SetCells(1, 1, QStringLiteral("{\\rtf1\\ansi Ωμέγα {\\b bold} 日本\\par}"));
    source.SetSelection(TGridRect{1, 1, 1, 1});
    source.CopySelectionToClipboard();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    for (const QString& type : {QString::fromLatin1(CF_RTF_MIME), DragFormatMimeType(CF_RTF_NAME)}) {
        SCOPED_TRACE(type.toStdString());
        QByteArray rtf = data->data(type);
        if (rtf.endsWith('\0'))
            rtf.chop(1);
        EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char b) { return b > 0; })) << rtf.toStdString();
        const TRichDocument copied = ReadRichText(QString::fromLatin1(rtf));
        EXPECT_EQ(copied.PlainText(), QStringLiteral("Ωμέγα bold 日本")) << rtf.toStdString();
        QString bold;
        for (const TRichRun& run : copied.Runs)
            if (run.Format.Bold)
                bold += run.Text;
        EXPECT_EQ(bold, QStringLiteral("bold"));
    }

    // As LibreOffice Writer puts it on the clipboard.
    const QByteArray libreOffice =
        "{\\rtf1\\ansi\\deff4\\adeflang1025\r\n"
        "{\\fonttbl{\\f4\\fswiss\\fprq2\\fcharset0 Liberation Sans;}{\\f5\\fnil\\fprq2\\fcharset0 Noto Sans CJK SC;}}\r\n"
        "\\pard\\plain \\s27\\loch\\sb0\\sa283\\ql\\ltrpar{\\loch\r\n"
        "a }{\\dbch\\ab\\dbch\r\n"
        "\\u26085\\'3f\\u26412\\'3f }{\\loch\\b\\loch\r\n"
        "bold}{\\ab\\loch\\loch\r\n"
        " latin }{\\dbch\\ai\\dbch\r\n"
        "\\u26412\\'3f}\r\n"
        "\\par }";
    auto* pasted = new QMimeData;
    pasted->setText(QStringLiteral("a 日本 bold latin 本"));
    pasted->setData(CF_RTF_MIME, libreOffice);
    QGuiApplication::clipboard()->setMimeData(pasted);
    Grid target;
    target.Navigation().SetAllowRTFClipboard(true);
    target.SetSelection(TGridRect{2, 2, 2, 2});
    target.PasteSelectionFromClipboard();
    const TRichDocument doc = ReadRichText(target.Cells(2, 2));
    EXPECT_EQ(doc.PlainText(), QStringLiteral("a 日本 bold latin 本"));
    QString bold, italic;
    for (const TRichRun& run : doc.Runs) {
        if (run.Format.Bold)
            bold += run.Text;
        if (run.Format.Italic)
            italic += run.Text;
    }
    EXPECT_EQ(bold, QStringLiteral("日本 bold"));
    EXPECT_EQ(italic, QStringLiteral("本"));
}

// What another program of the desktop copies: its rich text under the MIME type, beside the plain text.
TEST(RichTextRoads, APastedRichTextOfAnotherProgramBecomesTheCellsText)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "AllowRTFClipboard" : "without");
        auto* data = new QMimeData;
        data->setText(QStringLiteral("plain"));
        data->setData(CF_RTF_MIME, BoldRedRtf().toLatin1());
        QGuiApplication::clipboard()->setMimeData(data);
        Grid g;
        g.Navigation().SetAllowRTFClipboard(on);
        g.SetSelection(TGridRect{2, 2, 2, 2});
        g.PasteSelectionFromClipboard();
        if (on)
            ExpectBoldRed(ReadBack(g.Cells(2, 2)));
        else
            EXPECT_EQ(g.Cells(2, 2), QStringLiteral("plain"));
    }
}

TEST(RichTextRoads, ADroppedRichTextBecomesTheCellsTextWithOleDropRTF)
{
    // The grid's own format, and the MIME type the desktop's programs drag.
    for (const QString& type : {DragFormatMimeType(CF_RTF_NAME), QString::fromLatin1(CF_RTF_MIME)})
        for (bool on : {false, true}) {
            SCOPED_TRACE((on ? "OleDropRTF " : "without ") + type.toStdString());
            Grid g;
            g.DragDropSettings().SetOleDropTarget(true);
            g.DragDropSettings().SetOleDropRTF(on);
            QMimeData data;
            data.setText(QStringLiteral("plain"));
            const bool named = type == DragFormatMimeType(CF_RTF_NAME);   // which ends with a NUL
            data.setData(type, BoldRedRtf().toLatin1() + (named ? QByteArray(1, '\0') : QByteArray()));
            const TRect r = g.CalcCellRect(1, 2);
            DeliverDrop(g.viewport(), QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), &data, Qt::CopyAction);
            if (on)
                ExpectBoldRed(ReadBack(g.Cells(1, 2)));
            else
                EXPECT_EQ(g.Cells(1, 2), QStringLiteral("plain"));
        }
}

namespace {
// A program of the desktop that takes rich text dropped on it under the MIME type alone.
struct RtfDropTarget : QWidget {
    RtfDropTarget()
    {
        setAcceptDrops(true);
        resize(100, 100);
    }
    void dragEnterEvent(QDragEnterEvent* e) override { e->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent* e) override
    {
        Formats = e->mimeData()->formats();
        Rtf = e->mimeData()->data(CF_RTF_MIME);
        e->acceptProposedAction();
    }
    QStringList Formats;
    QByteArray Rtf;
};
} // namespace

TEST(RichTextRoads, ADraggedRichCellReachesOtherProgramsAsRichText)
{
    Grid g;
    g.DragDropSettings().SetOleDropSource(true);
    g.DragDropSettings().SetOleDropRTF(true);
    g.SetCells(1, 1, BoldRedRtf());
    g.SetCells(2, 1, QStringLiteral("plain"));
    for (const int col : {1, 2}) {
        SCOPED_TRACE(col);
        g.SetSelection(TGridRect{col, 1, col, 1});
        RtfDropTarget other;
        EventDropRunner runner(&other, QPoint(50, 50));
        g.StartOleDrag(1, col);
        ASSERT_EQ(runner.Drags(), 1);
        if (col == 1)
            ExpectBoldRed(ReadBack(QString::fromLatin1(other.Rtf)));
        else
            EXPECT_FALSE(other.Formats.contains(CF_RTF_MIME)) << "a plain cell is no rich text";
    }
    // With a plain column hidden before it, the rich cell stands at shown column 1: the drag offers its text.
    g.SetCells(1, 1, QStringLiteral("plain"));
    g.SetCells(2, 1, BoldRedRtf());
    g.HideColumn(1);
    g.SetSelection(TGridRect{1, 1, 1, 1});
    RtfDropTarget other;
    EventDropRunner runner(&other, QPoint(50, 50));
    g.StartOleDrag(1, 1);
    ASSERT_EQ(runner.Drags(), 1);
    ExpectBoldRed(ReadBack(QString::fromLatin1(other.Rtf)));
}

// On paper the cell is drawn as on the screen, also when it is the selected current cell: its red run is red on
// the page, its text is the page's text.
TEST(RichTextRoads, PrintedWithItsFormatting)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is set up here; printing would go to it";
    QTemporaryDir dir;
    FileDialogRecorder dialogs;
    const QString pdf = dir.filePath("rich.pdf");
    dialogs.choose(pdf);
    TVxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(3);
    g.SetColWidths(1, 300);
    g.SetCells(1, 1, BoldRedRtf());
    g.SetCells(1, 2, QStringLiteral("plain cell"));
    g.PrintSettings().SetNoAutoSize(true);
    g.Print();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QLatin1String("Hi"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("there"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QLatin1String("rtf1"))) << printed.toStdString();
    QProcess picture;
    picture.start("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1", pdf, dir.filePath("page")});
    ASSERT_TRUE(picture.waitForFinished(30000));
    const QImage page(dir.filePath("page-1.png"));
    ASSERT_FALSE(page.isNull());
    int red = 0, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90)
                ++red, top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_GT(red, 20);
    // Only the first line, "Hi", is red: a band of one line's height.
    EXPECT_LT(bottom - top, 30);
}
