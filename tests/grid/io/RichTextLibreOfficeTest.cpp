// Rich text judged by LibreOffice: the rich edit's RTF read by Writer (to text and to a document whose runs are
// compared), also as the grid exports it, and Writer's RTF of a formatted document read by the rich edit.
#include "LibreOffice.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/ZipArchive.h"
#include "platform/RichEdit.h"
#include "platform/Types.h"
#include "support/QStringPrinter.h"
#include <QXmlStreamReader>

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

// Bold and italic reach Writer on complex-script runs too: it draws Hebrew and Arabic, Thai and Devanagari with
// the complex script's weight and posture. Read back by our reader, the runs are as written.
TEST_F(LibreOfficeRtf, ItReadsBoldAndItalicOfRightToLeftRuns)
{
    TRichFormat bold, italic, plain;
    bold.Bold = true;
    italic.Italic = true;
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), arabic = QStringLiteral("\u0633\u0644\u0627\u0645");
    TRichDocument doc;
    doc.Append(hebrew, bold);
    doc.Append(u" and ", plain);
    doc.Append(arabic, italic);
    const QString thai = QStringLiteral("\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35");
    const QString devanagari = QStringLiteral("\u0928\u092E\u0938\u094D\u0924\u0947");
    doc.Append(u" ", plain);
    doc.Append(thai, bold);
    doc.Append(u" ", plain);
    doc.Append(devanagari, italic);
    doc.Append(u" done", plain);
    const QString rtf = WriteRichText(doc);
    EXPECT_EQ(ReadRichText(rtf).Runs, doc.Runs);
    Write("rtl.rtf", rtf.toLatin1());
    Convert("docx:MS Word 2007 XML", {Path("rtl.rtf")});
    QFile docx(Path("out/rtl.docx"));
    ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
    TZipReader zip(docx.readAll());
    const std::optional<QByteArray> body = zip.Read("word/document.xml");
    ASSERT_TRUE(body);
    // Per run: its text and whether the complex script's bold and italic are on.
    struct Run {
        QString Text;
        bool BoldCs = false, ItalicCs = false;
    };
    std::vector<Run> runs;
    QXmlStreamReader xml(*body);
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.qualifiedName();
        const bool on = xml.attributes().value("w:val") != u"false" && xml.attributes().value("w:val") != u"0";
        if (xml.isStartElement() && name == u"w:r")
            runs.emplace_back();
        else if (xml.isStartElement() && name == u"w:bCs" && !runs.empty())
            runs.back().BoldCs = on;
        else if (xml.isStartElement() && name == u"w:iCs" && !runs.empty())
            runs.back().ItalicCs = on;
        else if (xml.isStartElement() && name == u"w:t" && !runs.empty())
            runs.back().Text += xml.readElementText();
    }
    const auto find = [&](const QString& Text) -> const Run* {
        for (const Run& r : runs)
            if (r.Text.contains(Text))
                return &r;
        return nullptr;
    };
    const Run* h = find(hebrew);
    const Run* a = find(arabic);
    const Run* d = find(QStringLiteral("done"));
    const Run* t = find(thai);
    const Run* v = find(devanagari);
    ASSERT_TRUE(h && a && d && t && v) << body->toStdString();
    EXPECT_TRUE(h->BoldCs);
    EXPECT_FALSE(h->ItalicCs);
    EXPECT_TRUE(a->ItalicCs);
    EXPECT_FALSE(a->BoldCs);
    EXPECT_TRUE(t->BoldCs);
    EXPECT_FALSE(t->ItalicCs);
    EXPECT_TRUE(v->ItalicCs);
    EXPECT_FALSE(v->BoldCs);
    EXPECT_FALSE(d->BoldCs || d->ItalicCs);
}
