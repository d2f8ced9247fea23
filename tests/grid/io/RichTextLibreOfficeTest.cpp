// Rich text judged by LibreOffice: the rich edit's RTF read by Writer (to text and to a document whose runs are
// compared), also as the grid exports it, and Writer's RTF of a formatted document read by the rich edit.
#include "LibreOffice.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/ZipArchive.h"
#include "platform/RichEdit.h"
#include "platform/Types.h"
#include "support/QStringPrinter.h"
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// Text with what both sides must keep of its format: bold, italic and colour.
struct Piece {
    QString Text;
    bool Bold = false, Italic = false;
    QString Color = {};   // "RRGGBB"; empty for the automatic colour
    friend bool operator==(const Piece&, const Piece&) = default;
};

std::ostream& operator<<(std::ostream& os, const Piece& p)
{
    return os << '"' << p.Text.toStdString() << '"' << (p.Bold ? " b" : "") << (p.Italic ? " i" : "") << ' '
              << p.Color.toStdString();
}

// Runs cut up otherwise by either side join again.
void Add(std::vector<Piece>& Pieces, const Piece& P)
{
    if (P.Text.isEmpty())
        return;
    Piece key = P, last = Pieces.empty() ? Piece{} : Pieces.back();
    key.Text = last.Text = QString();
    if (!Pieces.empty() && key == last)
        Pieces.back().Text += P.Text;
    else
        Pieces.push_back(P);
}

QString ColorText(TColor C)
{
    return C == kRichAutoColor ? QString()
                               : QStringLiteral("%1%2%3")
                                     .arg(GetRValue(C), 2, 16, QLatin1Char('0'))
                                     .arg(GetGValue(C), 2, 16, QLatin1Char('0'))
                                     .arg(GetBValue(C), 2, 16, QLatin1Char('0'))
                                     .toUpper();
}

std::vector<Piece> Pieces(const TRichDocument& Doc)
{
    std::vector<Piece> pieces;
    for (const TRichRun& r : Doc.Runs)
        Add(pieces, {r.Text, r.Format.Bold, r.Format.Italic, ColorText(r.Format.Color)});
    return pieces;
}

// The runs of a word-processing document's body, a paragraph mark between its paragraphs, and the fonts the
// runs name.
std::vector<Piece> DocxPieces(const QByteArray& DocumentXml, QStringList& Fonts)
{
    std::vector<Piece> pieces;
    QXmlStreamReader xml(DocumentXml);
    Piece run;
    bool firstParagraph = true;
    const auto on = [&] { return xml.attributes().value("w:val") != u"false" && xml.attributes().value("w:val") != u"0"; };
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.qualifiedName();
        if (xml.isStartElement()) {
            if (name == u"w:p" && !std::exchange(firstParagraph, false))
                Add(pieces, {"\n"});
            else if (name == u"w:r")
                run = Piece{};
            else if (name == u"w:b")
                run.Bold = on();
            else if (name == u"w:i")
                run.Italic = on();
            else if (name == u"w:color" && xml.attributes().value("w:val") != u"auto")
                run.Color = xml.attributes().value("w:val").toString().toUpper();
            else if (name == u"w:t")
                run.Text += xml.readElementText();
            else if (name == u"w:tab")
                run.Text += u'\t';
            else if (name == u"w:rFonts" && !Fonts.contains(xml.attributes().value("w:ascii")))
                Fonts << xml.attributes().value("w:ascii").toString();
        } else if (xml.isEndElement() && name == u"w:r") {
            Add(pieces, run);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pieces;
}

// The same of a word-processing document file.
std::vector<Piece> DocxFilePieces(const QString& Path, QStringList& Fonts)
{
    QFile docx(Path);
    if (!docx.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no document " << Path.toStdString();
        return {};
    }
    TZipReader zip(docx.readAll());
    const std::optional<QByteArray> body = zip.Read("word/document.xml");
    if (!body) {
        ADD_FAILURE() << zip.Why().toStdString();
        return {};
    }
    return DocxPieces(*body, Fonts);
}

TRichDocument DocumentOf(const std::vector<Piece>& Pieces)
{
    TRichDocument doc;
    for (const Piece& p : Pieces) {
        TRichFormat f;
        f.Bold = p.Bold;
        f.Italic = p.Italic;
        if (!p.Color.isEmpty())
            f.Color = RGB(p.Color.left(2).toInt(nullptr, 16), p.Color.mid(2, 2).toInt(nullptr, 16),
                          p.Color.right(2).toInt(nullptr, 16));
        if (p.Italic && !p.Bold)
            f.FontName = QStringLiteral("Courier New");
        doc.Append(p.Text, f);
    }
    return doc;
}

// The same text and formats on both roads, two paragraphs, characters of the code page and beyond it.
const std::vector<Piece> Expected{{"Plain "},
                                  {"bold", true},
                                  {" and "},
                                  {"italic", false, true},
                                  {", "},
                                  {"red", false, false, "FF0000"},
                                  {" café € αβ 日本\n"},
                                  {"blue", true, true, "0000FF"}};

} // namespace

// Each group of conversions runs as a suite of its own, side by side with the others.
struct LibreOfficeRtf : LibreOffice {};

TEST_F(LibreOfficeRtf, ItReadsTheRtfOfTheRichEdit)
{
    TRichEdit edit;
    edit.SetRichDocument(DocumentOf(Expected));
    const QString rtf = edit.SaveToRtf();
    Write("ours.rtf", rtf.toLatin1());
    Convert("txt:Text (encoded):UTF8,LF,,,", {Path("ours.rtf")});
    Convert("docx:MS Word 2007 XML", {Path("ours.rtf")});

    EXPECT_EQ(Text("out/ours.txt"), QStringLiteral("Plain bold and italic, red café € αβ 日本\nblue"));
    QStringList fonts;
    EXPECT_EQ(DocxFilePieces(Path("out/ours.docx"), fonts), Expected) << rtf.toStdString();
    // The other runs take the document's default font.
    EXPECT_EQ(fonts, QStringList{"Courier New"});
}

// A rich cell exported on one line with SaveWithRTF and read back from the CSV file: Writer finds every
// paragraph, also of one format, and the same runs.
TEST_F(LibreOfficeRtf, ItReadsTheRtfTheGridExports)
{
    std::vector<Piece> expected{{"one\ntwo "}, {"bold", true}, {"\nthree\n"}, {"red", false, false, "FF0000"}};
    TRichEdit edit;
    edit.SetRichDocument(DocumentOf(expected));
    TVxStringGrid g, back;
    for (TVxStringGrid* grid : {&g, &back}) {
        grid->SetFixedCols(0);
        grid->SetFixedRows(0);
        grid->SetColCount(1);
        grid->SetRowCount(1);
    }
    g.SetCells(0, 0, edit.SaveToRtf());
    g.SetSaveWithRTF(true);
    g.SaveToCSV(Path("grid.csv"));
    // The colour table's semicolons would outvote the commas, of which a one-column file has none, in a guess.
    back.SetDelimiter(QLatin1Char(','));
    back.LoadFromCSV(Path("grid.csv"));
    Write("grid.rtf", back.Cells(0, 0).toLatin1());
    Convert("docx:MS Word 2007 XML", {Path("grid.rtf")});
    QStringList fonts;
    EXPECT_EQ(DocxFilePieces(Path("out/grid.docx"), fonts), expected) << back.Cells(0, 0).toStdString();
}

TEST_F(LibreOfficeRtf, TheRichEditReadsItsRtf)
{
    Write("theirs.html", "<html><head><meta charset=\"utf-8\"></head><body><p>Plain <b>bold</b> and <i>italic</i>, "
                         "<span style=\"color:#ff0000\">red</span> café € αβ 日本</p>"
                         "<p><b><i><span style=\"color:#0000ff\">blue</span></i></b></p></body></html>");
    Convert("rtf:Rich Text Format", {Path("theirs.html")}, {"--infilter=HTML (StarWriter)"});
    QFile f(Path("out/theirs.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes as a cell holds them: one character per byte.
    const QString rtf = QString::fromLatin1(f.readAll());

    TRichEdit edit;
    edit.LoadFromRtf(rtf);
    EXPECT_EQ(edit.PlainText(), QStringLiteral("Plain bold and italic, red café € αβ 日本\r\nblue"));
    EXPECT_EQ(Pieces(edit.RichDocument()), Expected) << rtf.toStdString();
}

// Size, bold and italic reach Writer on complex-script runs too: it draws Hebrew and Arabic, Thai and Devanagari
// with the complex script's size, weight and posture. Read back by our reader, the runs are as written.
TEST_F(LibreOfficeRtf, ItReadsSizeBoldAndItalicOfComplexScriptRuns)
{
    struct Run {
        QString Text;
        bool Bold = false, Italic = false;
        int HalfPoints = 24;
    };
    const std::vector<Run> written{
        {QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), true},                        // Hebrew
        {QStringLiteral(" and ")},
        {QStringLiteral("\u0633\u0644\u0627\u0645"), false, true, 32},              // Arabic
        {QStringLiteral(" ")},
        {QStringLiteral("\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35"), true, false, 40},  // Thai
        {QStringLiteral(" ")},
        {QStringLiteral("\u0928\u092E\u0938\u094D\u0924\u0947"), false, true},    // Devanagari
        {QStringLiteral(" ")},
        {QStringLiteral("\u0E44\u0E17\u0E22"), false, false, 40},                    // Thai, neither bold nor italic
        {QStringLiteral(" done"), false, false, 20},
    };
    TRichDocument doc;
    for (const Run& r : written) {
        TRichFormat f;
        f.Bold = r.Bold;
        f.Italic = r.Italic;
        f.FontSize = r.HalfPoints;
        doc.Append(r.Text, f);
    }
    const QString rtf = WriteRichText(doc);
    EXPECT_EQ(ReadRichText(rtf).Runs, doc.Runs);
    Write("rtl.rtf", rtf.toLatin1());
    Convert("docx:MS Word 2007 XML", {Path("rtl.rtf")});
    QFile docx(Path("out/rtl.docx"));
    ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
    TZipReader zip(docx.readAll());
    const std::optional<QByteArray> body = zip.Read("word/document.xml");
    ASSERT_TRUE(body);
    // Per run of the document: its text, the complex script's bold and italic, and its size in half-points
    // (the document's default where the run states none).
    std::vector<Run> read;
    QXmlStreamReader xml(*body);
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.qualifiedName();
        const QStringView val = xml.attributes().value("w:val");
        const bool on = val != u"false" && val != u"0";
        if (xml.isStartElement() && name == u"w:r")
            read.emplace_back().HalfPoints = 0;
        else if (xml.isStartElement() && name == u"w:bCs" && !read.empty())
            read.back().Bold = on;
        else if (xml.isStartElement() && name == u"w:iCs" && !read.empty())
            read.back().Italic = on;
        else if (xml.isStartElement() && name == u"w:szCs" && !read.empty())
            read.back().HalfPoints = val.toInt();
        else if (xml.isStartElement() && name == u"w:t" && !read.empty())
            read.back().Text += xml.readElementText();
    }
    for (const Run& w : written) {
        if (w.Text.front().unicode() < 0x80)
            continue;   // the Latin runs between them
        SCOPED_TRACE(w.Text.toStdString());
        const auto r = std::find_if(read.begin(), read.end(), [&](const Run& x) { return x.Text.contains(w.Text); });
        ASSERT_NE(r, read.end()) << body->toStdString();
        EXPECT_EQ(r->Bold, w.Bold);
        EXPECT_EQ(r->Italic, w.Italic);
        EXPECT_EQ(r->HalfPoints, w.HalfPoints) << rtf.toStdString();
    }
    const auto done = std::find_if(read.begin(), read.end(), [](const Run& x) { return x.Text.contains(u"done"); });
    ASSERT_NE(done, read.end());
    EXPECT_FALSE(done->Bold || done->Italic);
}
