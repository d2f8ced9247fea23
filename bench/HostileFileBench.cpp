// The grid's readers on the hostile shapes of file that once ran them quadratic, at growing sizes: each should
// take time in proportion to the file (compare the time per byte across sizes). Then the files that cost a decoder
// far more than their size, through each door that reads them, with the most memory each held (peak_MB).
#include "BenchMain.h"
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "core/ProjectFile.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "descfiles/UBACnet_EDE_File.h"
#include "grid/foundation/FilePicture.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/foundation/PictureContainer.h"
#include "grid/foundation/PictureReader.h"
#include "grid/io/GridDatabase.h"
#include "grid/io/XlsWorkbook.h"
#include "grid/io/XlsxWorkbook.h"
#include "grid/io/ZipArchive.h"
#include "grid/model/IntList.h"
#include "grid/model/RowFilter.h"
#include "platform/Canvas.h"
#include "platform/LocaleFormats.h"
#include "support/HostileFiles.h"

#include <QApplication>
#include <QImage>
#include <QtEndian>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <stdexcept>

namespace {

void Write(const QString& Path, const QByteArray& Bytes)
{
    QFile f(Path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(Bytes);
}

QByteArray ManyAttributes(int64_t Count)
{
    QByteArray tag = "<r";
    for (int64_t i = 0; i < Count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"1\"";
    return tag + "/>";
}

// One cell of 4 M and 16 M escapable characters through every door that takes a cell's text and rewrites it: each
// door's time per character should stay the same from the smaller to the larger (a replace of one text by
// another, chained or in a loop, made it grow with the cell; 16 M took minutes).
enum TCellDoor {
    cdCsvSave, cdCsvLoad, cdTextSave, cdTextLoad, cdXmlSave, cdXmlLoad, cdHtmlSave, cdFixedSave, cdFixedLoad,
    cdAsciiSave, cdWorkbookSave, cdWorkbookLoad, cdCopy, cdPaste, cdHtmlMeasure, cdHtmlPaint, cdHtmlFind,
    cdTextMeasure, cdPrintSettingsSave, cdDateRead, cdDoors
};
const char* const Cell_Door_Names[cdDoors] = {
    "CSV save", "CSV load", "text save", "text load", "XML save", "XML load", "HTML save", "fixed-width save",
    "fixed-width load", "ASCII save", "workbook save", "workbook load", "clipboard copy", "clipboard paste",
    "mini-HTML measure", "mini-HTML paint", "mini-HTML find marks", "multi-line text measure",
    "print settings INI save", "date read, Greek day periods"};

// Every character one a door escapes: quotes, line breaks, markup, the grid's own "$amp;".
QString EscapableCell(qsizetype Count)
{
    return QStringLiteral("\"<&>\r\n$amp;~\t").repeated(Count / 12);
}

// What the mini-HTML of a cell rewrites: entities, tags, placeholders, line breaks, a match marked.
QString EscapableHtmlCell(qsizetype Count)
{
    return QStringLiteral("&lt;&amp;<B>&nbsp;<#a>~\r&gt;</B>").repeated(Count / 32);
}

void BM_CellTextGrowth(benchmark::State& state)
{
    const auto door = TCellDoor(state.range(0));
    state.SetLabel(Cell_Door_Names[door]);
    const bool html = door == cdHtmlMeasure || door == cdHtmlPaint || door == cdHtmlFind;
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    const QString cell = html                  ? EscapableHtmlCell(qsizetype(state.range(1)))
                         : door == cdDateRead ? (greek.amText() + u' ' + greek.pmText() + u' ').repeated(state.range(1) / 10)
                                              : EscapableCell(qsizetype(state.range(1)));
    QTemporaryDir dir;
    const QString file = dir.filePath(door == cdWorkbookSave || door == cdWorkbookLoad ? "cell.xlsx" : "cell.txt");
    TVxStringGrid g;
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetColCount(1);
    g.SetRowCount(1);
    g.SetCells(0, 0, cell);
    g.HTMLSettings().SetConvertSpecialChars(true);
    TIntList widths(0, 0);
    widths.Add(int(cell.size()));
    // What a load door reads: the file its own save writes.
    switch (door) {
    case cdCsvLoad: g.SaveToCSV(file, true); break;
    case cdTextLoad: g.SaveToFile(file, true); break;
    case cdXmlLoad: g.SaveToXML(file, QStringLiteral("l"), QStringLiteral("r"), nullptr, true); break;
    case cdFixedLoad: g.SaveToFixed(file, widths); break;
    case cdWorkbookLoad: g.SaveToXLS(file, true); break;
    case cdPaste: g.CopyToClipBoard(); break;
    default: break;
    }
    for (auto _ : state) {
        TVxStringGrid back;
        back.SetFixedCols(0);
        back.SetFixedRows(0);
        switch (door) {
        case cdCsvSave: g.SaveToCSV(file, true); break;
        case cdCsvLoad: back.LoadFromCSV(file); break;
        case cdTextSave: g.SaveToFile(file, true); break;
        case cdTextLoad: back.LoadFromFile(file); break;
        case cdXmlSave: g.SaveToXML(file, QStringLiteral("l"), QStringLiteral("r"), nullptr, true); break;
        case cdXmlLoad: back.LoadFromXML(file, false, false); break;
        case cdHtmlSave: g.SaveToHTML(file, false, true); break;
        case cdFixedSave: g.SaveToFixed(file, widths); break;
        case cdFixedLoad: {
            TIntList positions(0, 0);
            positions.Add(1);
            positions.Add(int(cell.size()) + 1);
            back.LoadFromFixed(file, positions);
            break;
        }
        case cdAsciiSave: g.SaveToASCII(file, true); break;
        case cdWorkbookSave: g.SaveToXLS(file, true); break;
        case cdWorkbookLoad: back.LoadFromXLS(file); break;
        case cdCopy: g.CopyToClipBoard(); break;
        case cdHtmlMeasure:
        case cdHtmlPaint: {
            // The cell's height is measured over all its lines; without its line breaks a paint lays out and draws
            // one line of every run.
            QImage surface(200, 40, QImage::Format_RGB32);
            TCanvas canvas(&surface);
            TMiniHtmlParams params;
            params.Rect = Rect(0, 0, 200, 40);
            params.CheckHeight = door == cdHtmlMeasure;
            params.WordWrap = true;   // a run ends at a blank, looked for up to the next tag
            TMiniHtmlResult result;
            RenderMiniHtml(canvas, door == cdHtmlMeasure ? cell : QString(cell).remove(u'\r'), params, result);
            break;
        }
        case cdHtmlFind: {
            QString marked;
            MarkMatchesInHtml(cell, QStringLiteral("~"), QStringLiteral("HI"), marked, false);
            break;
        }
        case cdTextMeasure: {
            QImage surface(8, 8, QImage::Format_RGB32);
            TCanvas canvas(&surface);
            TRect r = Rect(0, 0, 200, 40);
            canvas.DrawText(cell, r, DT_CALCRECT | DT_NOPREFIX);
            break;
        }
        case cdDateRead: {
            // What a date editor reads of its cell: the locale's day-period words are read as the C locale's.
            const QLocale saved;
            QLocale::setDefault(greek);
            benchmark::DoNotOptimize(ReadDate(cell, QStringLiteral("d/M/yy")));
            QLocale::setDefault(saved);
            break;
        }
        case cdPrintSettingsSave:
            g.PrintSettings().SetTitleText(cell);
            g.SavePrintSettings(file, QStringLiteral("Print"));
            break;
        case cdPaste:
            back.SetOptions(back.Options() | TGridOption::goEditing);
            back.PasteFromClipboard();
            if (back.Cells(0, 0).size() < cell.size())
                state.SkipWithError("the paste did not take the cell");
            break;
        case cdDoors: break;
        }
    }
    state.counters["s_per_char"] = benchmark::Counter(
        double(cell.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CellTextGrowth)
    ->ArgsProduct({benchmark::CreateDenseRange(0, cdDoors - 1, 1), {4 << 20, 16 << 20}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The program's own text files at 4 M and just under the 16 MB they may hold, each of escapable characters: a
// language file of many short lines (CR LF, "=", comments), a project table file with one row whose value is
// all markup, one read with an element of references, and the description file that carries the project's name
// as it stands (its separators and line breaks made blanks and commas). Time per character should not grow.
enum TFileDoor { fdLanguageLoad, fdProjectWrite, fdProjectRead, fdEdeWrite, fdFileDoors };
const char* const File_Door_Names[fdFileDoors] = {"language load", "project file write", "project file read",
                                                  "EDE write"};

void BM_FileTextGrowth(benchmark::State& state)
{
    const auto door = TFileDoor(state.range(0));
    state.SetLabel(File_Door_Names[door]);
    const qsizetype size = qsizetype(state.range(1)) - 64;
    QTemporaryDir dir;
    const QString file = dir.filePath("file");
    Set_Project_File_Paths(dir.path());
    Set_Default_Language();
    QString text;
    switch (door) {
    case fdLanguageLoad: {
        const QByteArray line = "STR1 = a=b/#/c\\t\r\n\r";
        Write(file, line.repeated(size / line.size()));
        break;
    }
    case fdProjectWrite:
    case fdProjectRead:
        // Each markup character is written as a reference of 4 to 6: the file stays under its bound.
        text = QStringLiteral("<&>\"'ab\r\n\tcdefghijklmnopqrstuvwxyz012345").repeated(size / 40);
        break;
    default: text = QStringLiteral(";\r\n;a\"b,c").repeated(size / 10); break;
    }
    // A row's value is one start tag, which the reader's guard bounds: the long text stands in an element.
    if (door == fdProjectRead) {
        const QByteArray unit = "&lt;&amp;&gt;&quot;&apos;&#13;&#10;&#9;abcdefghijklmnopqrstuvwxyz01234";
        Write(file, "<ParGen><Name>" + unit.repeated(size / unit.size()) + "</Name></ParGen>");
    }
    Project_Name = text;
    for (auto _ : state) {
        QString error;
        bool ok = true;
        switch (door) {
        case fdLanguageLoad: ok = Load_Language_File(file, &error); break;
        case fdProjectWrite: {
            TTableWriter w(QStringLiteral("Table"), {QStringLiteral("Value")});
            w.Add_Row({text});
            ok = Save_File_Told(file, w.Finish(), &error);
            break;
        }
        case fdProjectRead: {
            Xml::TElement root;
            ok = Load_Project_File(file, root, &error) == TProjectFileLoad::Loaded;
            break;
        }
        case fdEdeWrite: ok = Create_EDE_File(file, &error); break;
        case fdFileDoors: break;
        }
        if (!ok)
            state.SkipWithError(error.toUtf8().constData());
    }
    Project_Name.clear();
    state.counters["s_per_char"] = benchmark::Counter(
        double(size), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FileTextGrowth)
    ->ArgsProduct({benchmark::CreateDenseRange(0, fdFileDoors - 1, 1), {4 << 20, 16 << 20}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A quote left open on the first line: every later line belongs to one record.
void BM_CsvOpenQuote(benchmark::State& state)
{
    QByteArray text = "a,\"open\r\n";
    while (text.size() < state.range(0))
        text += "0123456789\r\n";
    QTemporaryDir dir;
    Write(dir.filePath("open.csv"), text);
    for (auto _ : state) {
        TVxStringGrid g;
        g.LoadFromCSV(dir.filePath("open.csv"));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CsvOpenQuote)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// One field of a single character repeated, as a CSV file holds it (quoted where it must be) and loaded, and as a
// cell saved: a plain field, doubled quotes, backslash-escaped quotes, vertical tabs (line breaks), tildes (line
// breaks of the Java variant), tabs and line ends inside quotes. Each should take a few times the plain field's
// time per byte, at every size.
struct TLongField {
    const char* Name;
    QByteArray Field;   // the field's text in the file, for a field of Count characters (Count times Unit)
    QByteArray Unit;
    QString Cell;       // the cell saved
    bool Java = false;
};

TLongField LongField(int64_t Kind, int64_t Count)
{
    const qsizetype n = qsizetype(Count);
    switch (Kind) {
    case 1:
        return {"quotes", "\"" + QByteArray("\"\"").repeated(n) + "\"", "\"", QString(n, u'"')};
    case 2:
        return {"backslash quotes", "\"" + QByteArray("\\\"").repeated(n) + "\"", "\\\"", QString(n, u'"')};
    case 3:
        return {"vertical tabs", QByteArray(n, '\x0b'), "\x0b", QStringLiteral("\r\n").repeated(n)};
    case 4:
        return {"tildes", QByteArray(n, '~'), "~", QStringLiteral("\r\n").repeated(n), true};
    case 5:
        return {"tabs", QByteArray(n, '\t'), "\t", QString(n, u'\t')};
    case 6:
        return {"line ends", "\"" + QByteArray("\r\n").repeated(n) + "\"", "\r\n", QStringLiteral("\r\n").repeated(n)};
    default:
        return {"plain", QByteArray(n, 'x'), "x", QString(n, u'x')};
    }
}

void BM_CsvLongFieldLoad(benchmark::State& state)
{
    const TLongField field = LongField(state.range(0), state.range(1));
    state.SetLabel(field.Name);
    const QByteArray text = "a;" + field.Field + ";b\r\n";
    QTemporaryDir dir;
    Write(dir.filePath("long.csv"), text);
    for (auto _ : state) {
        TVxStringGrid g;
        g.SetJavaCSV(field.Java);
        g.SetDelimiter(u';');
        g.LoadFromCSV(dir.filePath("long.csv"));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CsvLongFieldLoad)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {1 << 20, 10 << 20}})
    ->Unit(benchmark::kMillisecond);

void BM_CsvLongFieldSave(benchmark::State& state)
{
    const TLongField field = LongField(state.range(0), state.range(1));
    state.SetLabel(field.Name);
    QTemporaryDir dir;
    TVxStringGrid g;
    g.SetJavaCSV(field.Java);
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetColCount(1);
    g.SetRowCount(1);
    g.SetCells(0, 0, field.Cell);
    for (auto _ : state)
        g.SaveToCSV(dir.filePath("long.csv"), true);
    state.SetBytesProcessed(state.iterations() * field.Cell.size() * 2);
}
BENCHMARK(BM_CsvLongFieldSave)
    ->ArgsProduct({{0, 1, 3, 4, 6}, {1 << 20, 10 << 20}})
    ->Unit(benchmark::kMillisecond);

// The same long cells through the grid's other own files: its text file, XML, a workbook and HTML, each saved and
// (but HTML) loaded back, beside the plain field; and markup characters, which XML and HTML write as references.
enum TOwnFormat { ofText, ofXml, ofWorkbook, ofHtml };

QString OwnFormatCell(int64_t Kind, qsizetype Count)
{
    return Kind == 7 ? QStringLiteral("<&>").repeated(Count / 3) : LongField(Kind, Count).Cell;
}

void BM_OwnFileLongField(benchmark::State& state)
{
    const auto format = TOwnFormat(state.range(0));
    const QString cell = OwnFormatCell(state.range(1), qsizetype(state.range(2)));
    state.SetLabel(state.range(1) == 7 ? "markup" : LongField(state.range(1), 0).Name);
    QTemporaryDir dir;
    const QString file = dir.filePath(format == ofWorkbook ? "long.xlsx" : "long.txt");
    TVxStringGrid g;
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetColCount(2);
    g.SetRowCount(1);
    g.SetCells(0, 0, cell);
    g.SetCells(1, 0, QStringLiteral("b"));
    for (auto _ : state) {
        switch (format) {
        case ofText: g.SaveToFile(file, true); break;
        case ofXml: g.SaveToXML(file, QStringLiteral("l"), QStringLiteral("r"), nullptr, true); break;
        case ofWorkbook: g.SaveToXLS(file, true); break;
        case ofHtml: g.SaveToHTML(file, false, true); break;
        }
        TVxStringGrid back;
        switch (format) {
        case ofText: back.LoadFromFile(file); break;
        case ofXml: back.LoadFromXML(file, false, false); break;
        case ofWorkbook: back.LoadFromXLS(file); break;
        case ofHtml: break;
        }
    }
    state.SetBytesProcessed(state.iterations() * cell.size() * 2);
}
BENCHMARK(BM_OwnFileLongField)
    ->ArgsProduct({{ofText, ofXml, ofWorkbook, ofHtml}, {0, 1, 3, 5, 6, 7}, {1 << 20, 4 << 20}})
    ->Unit(benchmark::kMillisecond);

// One tag of very many attributes in the grid's XML: refused by the guard before the parser sees it.
void BM_GridXmlManyAttributes(benchmark::State& state)
{
    const QByteArray text = "<l>" + ManyAttributes(state.range(0)) + "</l>";
    QTemporaryDir dir;
    Write(dir.filePath("many.xml"), text);
    for (auto _ : state) {
        TVxStringGrid g;
        try {
            g.LoadFromXML(dir.filePath("many.xml"), false, false);
        } catch (const std::runtime_error&) {
        }
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_GridXmlManyAttributes)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// The same tag in a workbook's sheet.
void BM_WorkbookManyAttributes(benchmark::State& state)
{
    const QByteArray book = *ReplaceZipEntries(NewXlsxWorkbook("S", {{"a"}}, QLocale::c()),
                                               {{"xl/worksheets/sheet1.xml",
                                                 "<worksheet><sheetData>" + ManyAttributes(state.range(0)) +
                                                     "</sheetData></worksheet>"}});
    for (auto _ : state) {
        try {
            TXlsxWorkbook(book).ReadSheet(0, QLocale::c());
        } catch (const std::runtime_error&) {
        }
    }
    state.SetBytesProcessed(state.iterations() * book.size());
}
BENCHMARK(BM_WorkbookManyAttributes)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// A visual-properties file of many lines: read once for all its properties.
void BM_VisualPropsManyLines(benchmark::State& state)
{
    QTemporaryDir dir;
    TVxStringGrid source;
    source.SaveVisualProps(dir.filePath("props.txt"));
    QFile f(dir.filePath("props.txt"));
    f.open(QIODevice::Append);
    for (int64_t i = 0; i < state.range(0); ++i)
        f.write("Unknown" + QByteArray::number(i) + "=v\r\n");
    f.close();
    for (auto _ : state) {
        TVxStringGrid g;
        g.LoadVisualProps(dir.filePath("props.txt"));
    }
}
BENCHMARK(BM_VisualPropsManyLines)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The peak of the process's resident memory is set back, so that what one run holds shows as its own peak.
qint64 ResidentPeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

void ResetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A column filter of 4 M and 16 M characters, in the cell it tests or in its condition, applied as a user applies
// it: the time per character should stay the same from the smaller to the larger (a "*" tried every tail of the
// cell, cubic with more stars; a group was read by a call on a copy of its text, 4 GB at 16,000 levels), with the
// most memory the filter held (peak_MB; a condition of plain terms held 170 bytes a character). Groups nested
// deeper than a condition may nest are refused once the reading reaches that depth.
enum TConditionDoor {
    cnStarsInCell, cnStarsOverWords, cnContainsNoCase, cnNestedAnd, cnNestedOr, cnNestedGroups, cnNestedLeft,
    cnWrapped, cnPlainTerms, cnConditionDoors
};
const char* const Condition_Door_Names[cnConditionDoors] = {
    "*a*b over a cell of a", "*e*t* over a cell of words", "a pattern of a tenth, case not counted",
    "a&(a&(... a))", "a|(a|(... b))", "(a)&((a)&(... (a)))", "((a)&a)&a...", "((((a))))", "a|a|a..."};

// The cell's text and the condition that filters it.
std::pair<QString, QString> ConditionCase(TConditionDoor Door, qsizetype Size)
{
    switch (Door) {
    case cnStarsInCell: return {QString(Size, u'a'), QStringLiteral("*a*b")};
    case cnStarsOverWords: return {QStringLiteral("error ").repeated(Size / 6), QStringLiteral("*e*t*")};
    case cnContainsNoCase: return {QString(Size, u'a'), QStringLiteral("*B") + QString(Size / 10, u'a') + u'*'};
    case cnNestedAnd: return {QStringLiteral("a"), QStringLiteral("a&(").repeated(Size / 4) + u'a' + QString(Size / 4, u')')};
    case cnNestedOr: return {QStringLiteral("a"), QStringLiteral("a|(").repeated(Size / 4) + u'b' + QString(Size / 4, u')')};
    case cnNestedGroups:
        return {QStringLiteral("a"), QStringLiteral("(a)&(").repeated(Size / 6) + "(a)" + QString(Size / 6, u')')};
    case cnNestedLeft:
        return {QStringLiteral("a"), QString(Size / 4, u'(') + "(a)" + QStringLiteral("&a)").repeated(Size / 4)};
    case cnWrapped: return {QStringLiteral("a"), QString(Size / 2, u'(') + u'a' + QString(Size / 2, u')')};
    case cnPlainTerms: return {QStringLiteral("b"), QStringLiteral("a|").repeated(Size / 2) + u'b'};
    case cnConditionDoors: break;
    }
    return {};
}

void BM_FilterConditionGrowth(benchmark::State& state)
{
    const auto door = TConditionDoor(state.range(0));
    state.SetLabel(Condition_Door_Names[door]);
    // A few characters under the size: a condition of 16 M characters is the longest read.
    const auto [cell, condition] = ConditionCase(door, qsizetype(state.range(1)) - 16);
    qint64 peak = 0;
    bool shown = false;
    for (auto _ : state) {
        TVxStringGrid g;
        g.SetColCount(1);
        g.SetRowCount(2);
        g.SetCells(0, 1, cell);
        ResetResidentPeak();
        const qint64 before = ResidentPeakKb();
        TFilterData* item = g.Filter().Add();
        item->Column = 0;
        item->Condition = condition;
        item->CaseSensitive = door != cnContainsNoCase;
        g.SetFilterActive(true);
        peak = std::max(peak, ResidentPeakKb() - before);
        shown = g.Cells(0, g.FixedRows()) == cell;
    }
    state.counters["cell_shown"] = shown;
    state.counters["peak_MB"] = double(peak) / 1024;
    state.counters["s_per_char"] = benchmark::Counter(double(std::max(cell.size(), condition.size())),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_FilterConditionGrowth)
    ->ArgsProduct({benchmark::CreateDenseRange(0, cnConditionDoors - 1, 1), {4 << 20, 16 << 20}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---- files that cost a decoder far more than their size ----

struct THostileFile {
    const char* Name;
    std::function<QByteArray()> Make;
};

const THostileFile kHostileFiles[] = {
    {"png, text 300 MB", [] { return hostile::GreyPng(16, 8, 0x80, {hostile::PngTextChunk(150 << 20), hostile::PngTextChunk(150 << 20)}); }},
    {"png, text 15 GB", [] { return hostile::GreyPng(16, 8, 0x80, {hostile::PngTextChunk(qint64(15) << 30)}); }},
    {"png, 1 GB past its row", [] { return hostile::GreyPng(1, 1, 9, {}, qint64(1) << 30); }},
    {"png, 15 GB past its row", [] { return hostile::GreyPng(1, 1, 9, {}, qint64(15) << 30); }},
    {"ico, entry 5600 x 5600", [] { return hostile::IconOf(hostile::MonoIconEntry(5600, 5600), 0, 0); }},
    {"ico, entry 8000 x 8000", [] { return hostile::IconOf(hostile::MonoIconEntry(8000, 8000), 0, 0); }},
    {"ico, png entry, text 300 MB",
     [] { return hostile::IconOf(hostile::GreyPng(16, 8, 0x80, {hostile::PngTextChunk(150 << 20), hostile::PngTextChunk(150 << 20)}), 16, 8); }},
};

// Each door a picture file comes in by: a picture cell's bytes, a file picture (read, then painted ten times), a
// picture of the HTML cells, a bitmap read from a file (the image picker's).
enum class TDoor { PictureCell, FilePicture, HtmlPicture, BitmapFile };

void BM_HostilePicture(benchmark::State& state)
{
    const THostileFile& file = kHostileFiles[state.range(0)];
    const auto door = TDoor(state.range(1));
    const QByteArray bytes = file.Make();
    QTemporaryDir dir;
    Write(dir.filePath("picture"), bytes);
    qint64 peak = 0;
    for (auto _ : state) {
        ResetResidentPeak();
        const qint64 before = ResidentPeakKb();
        switch (door) {
        case TDoor::PictureCell: benchmark::DoNotOptimize(ReadPicture(bytes)); break;
        case TDoor::FilePicture: {
            TFilePicture picture;
            picture.SetFilename(dir.filePath("picture"));
            QImage surface(64, 64, QImage::Format_RGB32);
            TCanvas canvas(&surface);
            for (int paint = 0; paint < 10; ++paint)
                picture.DrawPicture(canvas, Rect(0, 0, 64, 64));
            break;
        }
        case TDoor::HtmlPicture: {
            THTMLPicture picture;
            picture.LoadFromFile(dir.filePath("picture"));
            break;
        }
        case TDoor::BitmapFile: benchmark::DoNotOptimize(ReadPictureFile(dir.filePath("picture"))); break;
        }
        peak = std::max(peak, ResidentPeakKb() - before);
    }
    state.counters["peak_MB"] = double(peak) / 1024;
    state.counters["file_KB"] = double(bytes.size()) / 1024;
    state.SetLabel(file.Name);
}
BENCHMARK(BM_HostilePicture)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3}})
    ->ArgNames({"file", "door"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A block of 25 icon cells, each stating 5600 x 5600 in its entry, loaded as a paste, a drop or a load does.
void BM_HostileIconBlock(benchmark::State& state)
{
    TVxStringGrid source;
    source.SetColCount(5);
    source.SetRowCount(5);
    QImage icon(5, 3, QImage::Format_ARGB32);
    icon.fill(qRgb(0, 0, 255));
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            source.CreateIcon(c, r, TCellHAlign::haLeft, TCellVAlign::vaTop)->SetImage(icon);
    QByteArray stream = source.SaveToBinStream();
    const QByteArray directory("\0\0\1\0\1\0\x05\x03", 8);
    for (qsizetype at = stream.indexOf(directory); at >= 0; at = stream.indexOf(directory, at + 1)) {
        stream[at + 6] = 0;
        stream[at + 7] = 0;
        qToLittleEndian<qint32>(5600, stream.data() + at + 22 + 4);
        qToLittleEndian<qint32>(2 * 5600, stream.data() + at + 22 + 8);
    }
    qint64 peak = 0;
    for (auto _ : state) {
        ResetResidentPeak();
        const qint64 before = ResidentPeakKb();
        TVxStringGrid g;
        g.SetColCount(5);
        g.SetRowCount(5);
        try {
            g.LoadFromBinStream(stream);
        } catch (const std::runtime_error&) {
        }
        peak = std::max(peak, ResidentPeakKb() - before);
    }
    state.counters["peak_MB"] = double(peak) / 1024;
    state.counters["file_KB"] = double(stream.size()) / 1024;
}
BENCHMARK(BM_HostileIconBlock)->Iterations(1)->Unit(benchmark::kMillisecond);

// One number format of many characters on 20,000 number cells of an old workbook.
void BM_XlsLongNumberFormat(benchmark::State& state)
{
    const QByteArray book = hostile::LongFormatWorkbook(int(state.range(0)), 20000);
    for (auto _ : state)
        benchmark::DoNotOptimize(TXlsWorkbook(book).ReadSheet(0, QLocale::c()));
    state.counters["file_KB"] = double(book.size()) / 1024;
}
BENCHMARK(BM_XlsLongNumberFormat)->Arg(0)->Arg(8000)->Arg(60000)->Unit(benchmark::kMillisecond);

// A database of a few kilobytes whose generated column searches a text of range(0) characters for one of a
// hundredth of that: one call of the engine, under a 20 s deadline.
void BM_DatabaseOneLongSearch(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("search.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec("CREATE TABLE t (n, found AS (instr(printf('%.*c', n, 'a'), printf('%.*c', n / 100, 'a') || 'b')))");
        q.exec(QStringLiteral("INSERT INTO t VALUES (%1)").arg(state.range(0)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(RunDatabaseQuery(path, QStringLiteral("SELECT * FROM t"), QLocale::c()));
        } catch (const std::runtime_error&) {
        }
    }
}
BENCHMARK(BM_DatabaseOneLongSearch)->Arg(4000000)->Arg(20000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
