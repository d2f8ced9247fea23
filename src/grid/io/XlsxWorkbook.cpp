/*
 * Reads the texts of worksheet cells out of an XLSX package, and builds the bytes of a new package
 * or of one with a table put into a sheet. The constructor resolves the relationships of the
 * workbook part into a list of sheets in tab order, and ReadSheet walks one worksheet, loading
 * date styles and shared strings when first needed. Writing starts at PutXlsxSheet, which picks
 * WriteIntoSheet or AddSheet; both leave the archive alone and return changed entries and names to
 * remove. Those entries are parsed, spliced into the original bytes and read back before the
 * result is handed out. Refusals leave as std::runtime_error.
 */
#include "grid/io/XlsxWorkbook.h"
#include "grid/io/OfficeFileKind.h"
#include "grid/io/OfficePackage.h"
#include "grid/io/SheetDates.h"
#include "grid/io/XlsxDependants.h"
#include "grid/io/XlsxSheetPut.h"
#include "grid/io/ZipArchive.h"
#include "platform/Types.h"
#include "platform/XmlDoc.h"
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int Max_Sheet_Cols = 16384;      // XFD
constexpr int Max_Sheet_Rows = 1048576;

// Written into the relationship of a new sheet only; the sheets a workbook already has are
// recognized through IsRelationshipType.
const QString Worksheet_Type =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet");
const QString Worksheet_Content_Type =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
// For parts written from nothing. AddSheet takes the URIs from the workbook's own sheet elements
// instead, so that its new element matches them.
const QString Main_Namespace = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString Relationships_Namespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Since this does not return, callers may dereference an optional right after "if (!x)
// Incorrect(why);" without an else branch.
[[noreturn]] void Incorrect(const QString& Why)
{
    throw std::runtime_error((QLatin1String(Incorrect_XLS_File) + QStringLiteral(": ") + Why).toStdString());
}

// xmlns:p="Uri" for the prefix "p:", xmlns="Uri" for none.
QString NamespaceDeclaration(const QString& Prefix, const QString& Uri)
{
    // The prefix comes with its colon, which chopped(1) takes off: "r:" gives xmlns:r.
    const QString name = Prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + Prefix.chopped(1);
    return QStringLiteral("%1=\"%2\"").arg(name, XmlEscaped(Uri));
}

// An XML part of the workbook, or the refusal with its reason.
QString NeedPart(TZipReader& Zip, const QString& Part)
{
    QString why;
    std::optional<QString> text = ReadXmlPart(Zip, Part, why);
    if (!text)
        Incorrect(why);
    return *std::move(text);
}

// Called after a reading loop, not inside it: atEnd() turns true on an error as well as at the end
// of the document, so only hasError() tells a broken part from a finished one.
[[noreturn]] void Damaged(const QString& Part, const QXmlStreamReader& Xml)
{
    Incorrect(QStringLiteral("the part %1 is damaged: %2").arg(Part, Xml.errorString()));
}

// A number cell's value; nothing for one past the range of a double, an error value as an infinity is. Ok is false
// for a text that is no number.
std::optional<double> SheetNumber(const QString& Value, bool& Ok)
{
    const QString text = Value.trimmed();
    const double number = text.toDouble(&Ok);
    if (Ok)
        return number;
    static const QRegularExpression numeric(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!numeric.match(text).hasMatch())
        return number;
    Ok = true;   // past the range: an overflow is an error value, an underflow is 0
    return std::isinf(number) ? std::nullopt : std::optional(0.0);
}

// Spreadsheet strings carry characters XML cannot hold as "_xHHHH_"; a literal "_x" sequence escapes its "_".
bool IsEscapeAt(QStringView Text, qsizetype I)
{
    // An escape takes exactly seven characters, as in "_x000D_", so the length is tested first and
    // the indexes after it stay inside the text.
    if (I + 7 > Text.size() || Text[I] != u'_' || Text[I + 1] != u'x' || Text[I + 6] != u'_')
        return false;
    return std::all_of(Text.begin() + I + 2, Text.begin() + I + 6,
                       [](QChar ch) { return (ch >= u'0' && ch <= u'9') || (ch.toLower() >= u'a' && ch.toLower() <= u'f'); });
}

} // namespace

QString DecodeXString(const QString& Text)
{
    // Most texts hold no escape and are returned as they came, without a copy built character by
    // character.
    if (!Text.contains(QLatin1String("_x")))
        return Text;
    QString out;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (IsEscapeAt(Text, i)) {
            // With the ++i of the loop, this steps over all seven characters. The output is not
            // looked at again, so "_x005F_x000D_" decodes to the literal "_x000D_": its first
            // seven characters give "_", and the "x000D_" left does not start with an underscore.
            out += QChar(char16_t(Text.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 6;
        } else {
            out += Text[i];
        }
    }
    return out;
}

namespace {

// The character data up to the end of the element the reader stands on, that of the elements inside it too.
// Only the counted reads of Xml::TReader are used, so no text grows past the part unnoticed.
QString ElementText(Xml::TReader& Xml)
{
    QString text;
    // The depth starts at 1 for the element whose start tag is already read. On return the reader
    // stands on that element's end tag, so a calling loop that counts depth must not count this
    // element. On broken XML atEnd() ends the loop with the text so far.
    for (int depth = 1; depth > 0 && !Xml.atEnd();) {
        const QXmlStreamReader::TokenType token = Xml.Next();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        else if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference)
            text += Xml.text();
    }
    return text;
}

// Every <t> of a string item, leaving out phonetic runs.
QString ReadStringItem(Xml::TReader& Xml)
{
    QString text;
    // Outside a phonetic run phonetic is 0; inside one it is the depth of its rPh element, so that
    // the end tags of elements within the run do not end it early.
    int depth = 1, phonetic = 0;
    while (depth > 0 && !Xml.atEnd()) {
        const auto token = Xml.Next();
        if (token == QXmlStreamReader::StartElement) {
            if (Xml.name() == QLatin1String("t") && !phonetic) {
                // ElementText reads past the end tag of this <t>, hence the continue before
                // ++depth. A <t> inside a phonetic run takes the other way: it is counted like any
                // element and its text is dropped.
                text += ElementText(Xml);
                continue;
            }
            ++depth;
            if (Xml.name() == QLatin1String("rPh"))
                phonetic = depth;
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == phonetic)
                phonetic = 0;
            --depth;
        }
    }
    return DecodeXString(text);
}

// Cells are numbered from 1 and written at their own place, so short rows and empty texts, for
// which WriteSheetCell writes nothing without a style, do not shift what follows.
QByteArray SheetXml(const TTextTable& Cells, const QLocale& Locale)
{
    // One part of the package, in memory; the workbook reaches the disk whole through WriteGridFile.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("worksheet"));
    xml.writeDefaultNamespace(Main_Namespace);
    qsizetype width = 0;
    for (const QStringList& row : Cells)
        width = std::max(width, row.size());
    // The stated range runs to the widest row: three rows, the longest of four cells, give
    // "A1:D3". ReadSheet takes a range stated from A1 as the sign that blank leading rows and
    // columns belong to the table, so without it a table with an empty first row would read back
    // moved up. A table without cells gets no dimension.
    if (!Cells.isEmpty() && width > 0) {
        xml.writeEmptyElement(QStringLiteral("dimension"));
        xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("A1:%1%2").arg(ColumnLetters(int(width))).arg(Cells.size()));
    }
    xml.writeStartElement(QStringLiteral("sheetData"));
    for (qsizetype r = 0; r < Cells.size(); ++r) {
        xml.writeStartElement(QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
        for (qsizetype c = 0; c < Cells[r].size(); ++c)
            WriteSheetCell(xml, QString(), Cells[r][c], int(c + 1), int(r + 1), Locale);
        xml.writeEndElement();
    }
    // Closes the sheetData and worksheet elements still open too.
    xml.writeEndDocument();
    return bytes;
}

// The workbook's calculation chain left out: its relationship and content type go into Entries; the part's name,
// to be removed, is returned (none when there is no chain).
QStringList WithoutCalcChain(TZipReader& Zip, const QString& WorkbookPart, TZipEntries& Entries)
{
    QString why;
    const std::optional<QList<TRelationship>> rels = ReadRelationships(Zip, WorkbookPart, why);
    if (!rels)
        Incorrect(why);
    QStringList removed;
    for (const TRelationship& r : *rels) {
        if (!IsRelationshipType(r, u"calcChain"))
            continue;
        const QString relsPart = RelationshipsPartOf(WorkbookPart);
        // The relationship is found by its Id and the Override by its part name, which is written
        // there with a leading slash while the relationship's target here has none. Both have to
        // go together with the part: either one left behind would name a part that the package no
        // longer has.
        const std::optional<QString> relsXml =
            WithoutElements(NeedPart(Zip, relsPart), u"Relationship", u"Id", r.Id);
        const std::optional<QString> typesXml = WithoutElements(NeedPart(Zip, QStringLiteral("[Content_Types].xml")),
                                                                u"Override", u"PartName", QLatin1Char('/') + r.Target);
        if (!relsXml || !typesXml)
            Incorrect(QStringLiteral("the part %1 or [Content_Types].xml is damaged").arg(relsPart));
        Entries << qMakePair(relsPart, relsXml->toUtf8())
                << qMakePair(QStringLiteral("[Content_Types].xml"), typesXml->toUtf8());
        removed << r.Target;
    }
    return removed;
}

// The workbook asks to be calculated when it is opened: results its formulas keep of cells the grid wrote over
// are stale, whichever sheet the formulas stand in. The calculation settings stand after the sheets and the
// names, before what the schema puts after them.
QString WithFullCalcOnLoad(const QString& WorkbookXml, const QString& Part)
{
    // The text is edited in place at offsets the reader gives, not written again from its tokens,
    // so whatever stands outside the changed tag keeps its exact form, prefixes and unknown
    // extensions included.
    Xml::TReader xml(WorkbookXml);
    QString prefix;
    qsizetype insertAt = -1;
    int depth = 0;
    static const QStringList after = {QStringLiteral("oleSize"),       QStringLiteral("customWorkbookViews"),
                                      QStringLiteral("pivotCaches"),   QStringLiteral("smartTagPr"),
                                      QStringLiteral("smartTagTypes"), QStringLiteral("webPublishing"),
                                      QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
                                      QStringLiteral("extLst")};
    while (!xml.atEnd()) {
        xml.Next();
        if (xml.isStartElement()) {
            ++depth;
            // The root's prefix, so that a calcPr added below lands in the same namespace as its
            // siblings.
            if (depth == 1)
                prefix = PrefixOf(xml.qualifiedName());
            // Only direct children of the root matter; an element of the same name deeper down,
            // inside an extension for example, is neither changed nor taken for a place to insert.
            if (depth != 2)
                continue;
            if (xml.name() == QLatin1String("calcPr")) {
                const qsizetype start = TagStart(WorkbookXml, xml);
                static const QRegularExpression stated(QStringLiteral("\\s+fullCalcOnLoad\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
                // After a start tag characterOffset() stands just past it, so this is the whole
                // tag. An attribute already there is taken out first, whatever its value, because
                // the same attribute twice is not well-formed XML.
                QString tag = WorkbookXml.mid(start, qsizetype(xml.characterOffset()) - start).remove(stated);
                // The attribute goes right behind "<" and the qualified name: <calcPr calcId="1"
                // fullCalcOnLoad="0"/> becomes <calcPr fullCalcOnLoad="1" calcId="1"/>.
                tag.insert(1 + xml.qualifiedName().size(), QStringLiteral(" fullCalcOnLoad=\"1\""));
                return QString(WorkbookXml).replace(start, qsizetype(xml.characterOffset()) - start, tag);
            }
            // The first of the later elements decides, and insertAt is not moved after that: the
            // settings have to stand before all of them.
            if (insertAt < 0 && after.contains(xml.name().toString()))
                insertAt = TagStart(WorkbookXml, xml);
        } else if (xml.isEndElement()) {
            // With none of the later elements present, the new one becomes the last child of the
            // root.
            if (depth == 1 && insertAt < 0)
                insertAt = TagStart(WorkbookXml, xml);
            --depth;
        }
    }
    if (xml.hasError())
        Damaged(Part, xml);
    if (insertAt < 0)
        Incorrect(QStringLiteral("the part %1 is damaged").arg(Part));
    return QString(WorkbookXml).insert(insertAt, QStringLiteral("<%1calcPr fullCalcOnLoad=\"1\"/>").arg(prefix));
}

} // namespace

// The inverse of DecodeXString: a character XML cannot hold, or the "_" of a text that already
// looks like an escape, is written as "_x", four upper-case hex digits and "_". The literal
// "_x000D_" becomes "_x005F_x000D_", which decodes to the same text again.
QString EncodeXString(const QString& Text)
{
    QString out;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar ch = Text[i];
        // Both halves of a surrogate pair go out unchanged, each seen on its own turn of the loop;
        // a half without its partner is no character and is escaped.
        const bool pairStart = ch.isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate();
        const bool pairEnd = ch.isLowSurrogate() && i > 0 && Text[i - 1].isHighSurrogate();
        // A CR too: a reader of XML takes a CR LF for a LF, as spreadsheets do not.
        const bool invalid = ch.isSurrogate() ? !pairStart && !pairEnd : !Xml::Holds_Char(ch.unicode()) || ch == u'\r';
        if (invalid || IsEscapeAt(Text, i))
            out += QStringLiteral("_x") + QString::number(ch.unicode(), 16).toUpper().rightJustified(4, u'0') + u'_';
        else
            out += ch;
    }
    return out;
}

// Column counts from 1 and the letters have no zero digit, hence the "- 1" in both places. For 28,
// 27 % 26 = 1 gives "B" and 27 / 26 = 1 goes on to give "A", so "AB"; 26 gives "Z" and stops. Zero
// or less gives an empty text.
QString ColumnLetters(int Column)
{
    QString letters;
    for (; Column > 0; Column = (Column - 1) / 26)
        letters.prepend(QChar(u'A' + (Column - 1) % 26));
    return letters;
}

// Splits a reference such as "AB12" into column 28 and row 12, both from 1. Col and Row are
// written even when it returns false, so a caller must not use them then. A "$" or a range is
// refused.
bool ParseCellRef(QStringView Ref, int& Col, int& Row)
{
    qsizetype letters = 0;
    while (letters < Ref.size() && Ref[letters].isLetter())
        ++letters;
    bool ok = false;
    Col = ColumnNumber(Ref.left(letters));
    Row = Ref.mid(letters).toInt(&ok);
    // toInt also takes a sign, so "A+5" would pass without the digit test. That test comes last
    // because front() needs a text that is not empty, which ok has shown by then.
    return ok && Col > 0 && Row >= 1 && Row <= Max_Sheet_Rows && Ref.mid(letters).front().isDigit();
}

// Reads the letters as digits from 1 to 26, in either case: "XFD" is (24 * 26 + 6) * 26 + 4 =
// 16384, the last column. 0 stands for no column: an empty text, more than three letters, a
// character outside A to Z such as "Ä", or a column past the last, as "XFE" is.
int ColumnNumber(QStringView Letters)
{
    if (Letters.isEmpty() || Letters.size() > 3)
        return 0;
    int n = 0;
    for (const QChar ch : Letters) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= Max_Sheet_Cols ? n : 0;
}

// The relationships are read before the workbook part because each sheet element names its part by
// a relationship id only. A workbook that lists no sheet is refused, so FSheets is not empty once
// construction succeeds.
TXlsxWorkbook::TXlsxWorkbook(const QByteArray& Bytes) : FZip(std::make_unique<TZipReader>(Bytes))
{
    if (!FZip->IsOpen())
        Incorrect(NoPackageReason(Bytes, *FZip));
    FWorkbookPart = MainDocumentPart(*FZip, QStringLiteral("xl/workbook.xml"));
    QString why;
    const std::optional<QList<TRelationship>> rels = ReadRelationships(*FZip, FWorkbookPart, why);
    if (!rels)
        Incorrect(why);
    // The pointers lead into rels, which is const and outlives the map.
    QHash<QString, const TRelationship*> byId;
    for (const TRelationship& r : *rels)
        byId.insert(r.Id, &r);
    Xml::TReader xml(NeedPart(*FZip, FWorkbookPart));
    while (!xml.atEnd()) {
        if (xml.Next() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QString date1904 = AttributeByLocalName(xml, u"date1904");
            FDate1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
        } else if (xml.name() == QLatin1String("workbookView") && FSheets.isEmpty()) {
            // The views stand before the sheets, so a workbookView met after the first sheet is
            // passed over. The index counts tabs of all kinds, charts included; a missing or
            // unreadable one is 0 and a negative one is raised to 0.
            FActiveTab = std::max(0, AttributeByLocalName(xml, u"activeTab").toInt());
        } else if (xml.name() == QLatin1String("sheet")) {
            TSheet sheet;
            sheet.Name = AttributeByLocalName(xml, u"name");
            // The last relationship of an id, as a walk over all of them found it.
            if (const TRelationship* r = byId.value(AttributeByLocalName(xml, u"id"))) {
                sheet.Part = r->Target;
                sheet.Worksheet = IsRelationshipType(*r, u"worksheet");
            }
            // A sheet whose relationship is not found is listed all the same, since FActiveTab is
            // a position in this list and leaving one out would shift the tabs behind it.
            FSheets << sheet;
        }
    }
    if (xml.hasError())
        Damaged(FWorkbookPart, xml);
    if (FSheets.isEmpty())
        Incorrect(QStringLiteral("the workbook lists no sheet"));
    for (const TRelationship& r : *rels)
        if (IsRelationshipType(r, u"sharedStrings"))
            FSharedStringsPart = r.Target;
        else if (IsRelationshipType(r, u"styles"))
            FStylesPart = r.Target;
}

// Defaulted here, where TZipReader is a complete type: the unique_ptr that owns it needs that to
// delete it.
TXlsxWorkbook::~TXlsxWorkbook() = default;

// The numbering that ReadSheet takes and ActiveSheet returns is the position in this list, not in
// FSheets, which has charts as well.
QList<TXlsxWorkbook::TSheet> TXlsxWorkbook::Worksheets() const
{
    QList<TSheet> sheets;
    std::copy_if(FSheets.cbegin(), FSheets.cend(), std::back_inserter(sheets), [](const TSheet& s) { return s.Worksheet; });
    return sheets;
}

QStringList TXlsxWorkbook::SheetNames() const
{
    QStringList names;
    for (const TSheet& s : Worksheets())
        names << s.Name;
    return names;
}

// Turns a tab position into a worksheet position by counting the worksheets before it: for the
// tabs worksheet, chart, worksheet and an active tab of 2 it returns 1. An active chart or a tab
// past the list gives -1, which ReadSheet refuses.
int TXlsxWorkbook::ActiveSheet() const
{
    if (FActiveTab >= FSheets.size() || !FSheets[FActiveTab].Worksheet)
        return -1;
    return int(std::count_if(FSheets.cbegin(), FSheets.cbegin() + FActiveTab, [](const TSheet& s) { return s.Worksheet; }));
}

const QStringList& TXlsxWorkbook::SharedStrings()
{
    if (FSharedStrings)
        return *FSharedStrings;
    // Filled once and kept, so the reference returned stays good for later calls. A workbook
    // without the part gets an empty list, and any index into it then counts as unreadable in
    // ReadSheet.
    FSharedStrings.emplace();
    if (FSharedStringsPart.isEmpty())
        return *FSharedStrings;
    Xml::TReader xml(NeedPart(*FZip, FSharedStringsPart));
    qint64 cost = 0;   // each string's header and characters
    // An empty item is appended too, because cells name strings by position and a skipped one
    // would shift those after it. The cost is tested after each string, a five-letter one counting
    // 64 + 10 = 74 bytes, so a small archive that unpacks into a huge list is stopped on the way.
    while (!xml.atEnd())
        if (xml.Next() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
            *FSharedStrings << ReadStringItem(xml);
            cost += 64 + 2 * FSharedStrings->back().size();
            if (cost > Max_Shared_Strings_Bytes)
                Incorrect(QStringLiteral("its shared strings take more than %1 MB").arg(Max_Shared_Strings_Bytes >> 20));
        }
    if (xml.hasError())
        Damaged(FSharedStringsPart, xml);
    return *FSharedStrings;
}

// Builds a list with one entry for each xf of cellXfs, in file order, since the style number of a
// cell is a position in that list.
void TXlsxWorkbook::ReadDateStyles()
{
    FDateStyles.emplace();
    if (FStylesPart.isEmpty())
        return;
    Xml::TReader xml(NeedPart(*FZip, FStylesPart));
    QHash<int, QString> codes;
    // The xf elements of cellStyleXfs have the same name; counting them would shift the positions,
    // so only those between the start and end tags of cellXfs are taken.
    bool cellXfs = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.Next();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            cellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("numFmt"))
            codes.insert(AttributeByLocalName(xml, u"numFmtId").toInt(), AttributeByLocalName(xml, u"formatCode"));
        else if (xml.name() == QLatin1String("cellXfs"))
            cellXfs = true;
        else if (cellXfs && xml.name() == QLatin1String("xf")) {
            // The numFmt elements stand before cellXfs, so the codes are known by now. A built-in
            // format has no numFmt, and its code is passed on as an empty text.
            const int id = AttributeByLocalName(xml, u"numFmtId").toInt();
            *FDateStyles << SheetDateFormat(id, codes.value(id));
        }
    }
    if (xml.hasError())
        Damaged(FStylesPart, xml);
}

// Sorts the cells by row, then column, and sets the bounds around them. The sort is stable, so two
// cells stated for one place keep their file order. With no cells the bounds are left as they
// were.
void FitUsedRange(TSheetCells& Sheet)
{
    std::stable_sort(Sheet.Cells.begin(), Sheet.Cells.end(), [](const TSheetCell& a, const TSheetCell& b) {
        return std::pair(a.Row, a.Col) < std::pair(b.Row, b.Col);
    });
    if (Sheet.Cells.isEmpty())
        return;
    // Sorting by row makes the first and last cells give the top and bottom, but a column bound
    // may sit in any row and takes a walk. Cells D2 and B3 give rows 2 to 3 and columns 2 to 4.
    Sheet.Left = Sheet.Right = Sheet.Cells.front().Col;
    Sheet.Top = Sheet.Cells.front().Row;
    Sheet.Bottom = Sheet.Cells.back().Row;
    for (const TSheetCell& c : Sheet.Cells) {
        Sheet.Left = std::min(Sheet.Left, c.Col);
        Sheet.Right = std::max(Sheet.Right, c.Col);
    }
    // Blank rows and columns before the first cell are kept when the sheet states its range from
    // A1.
    if (Sheet.StatedFromA1)
        Sheet.Left = Sheet.Top = 1;
}

// Only the first ten places are named while each one is counted, so Count may be larger than the
// list.
void NoteCell(QStringList& First, qsizetype& Count, int Col, int Row)
{
    if (First.size() < 10)
        First << ColumnLetters(Col) + QString::number(Row);
    ++Count;
}

void LeaveOutUnreadable(TSheetCells& Sheet, int Col, int Row)
{
    NoteCell(Sheet.Unreadable, Sheet.UnreadableCount, Col, Row);
}

// Widens the box around what has been noted so far and measures the box, not the number of cells:
// A1 and C10 alone take 10 rows and 3 columns. The grown box is kept even when a limit is
// returned, and rows are tested before columns.
std::optional<TGridLimit> TSheetRoomCount::Range(int Left, int Top, int Right, int Bottom)
{
    // Columns count from 1, so 0 here means that nothing has been noted yet.
    if (FLeft > 0) {
        Left = std::min(Left, FLeft), Top = std::min(Top, FTop);
        Right = std::max(Right, FRight), Bottom = std::max(Bottom, FBottom);
    }
    FLeft = Left, FTop = Top, FRight = Right, FBottom = Bottom;
    if (qint64(Bottom) - Top + 1 > FRoom.Rows)
        return TGridLimit::glRows;
    if (qint64(Right) - Left + 1 > FRoom.Cols)
        return TGridLimit::glCols;
    return std::nullopt;
}

// Takes the cell's fixed share and its characters off the bytes left. Using them up exactly is
// still allowed; only a negative rest is over the budget.
std::optional<TGridLimit> TSheetRoomCount::Cell(qsizetype Characters)
{
    FBytes -= TGridLoadBudget::Item_Bytes + Characters * qint64(sizeof(QChar));
    return FBytes < 0 ? std::optional(TGridLimit::glBudget) : std::nullopt;
}

// Goes through the part once, in file order, and turns each cell with a value into the text the
// grid shows. Reaching a limit is no exception: the loop stops, and the cells read so far come
// back with Over set. A row or cell placed outside a sheet, or broken XML, throws.
TSheetCells TXlsxWorkbook::ReadSheet(int Index, const QLocale& Locale, const TSheetRoom& Room)
{
    const QList<TSheet> sheets = Worksheets();
    if (Index < 0 || Index >= sheets.size())
        Incorrect(QStringLiteral("it has no such worksheet (the active sheet may be a chart)"));
    const QString part = sheets[Index].Part;
    Xml::TReader xml(NeedPart(*FZip, part));
    if (!FDateStyles)
        ReadDateStyles();
    TSheetCells result;
    TSheetRoomCount room(Room);
    int row = 0, col = 0;
    while (!xml.atEnd() && !result.Over) {
        if (xml.Next() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            const QString r = AttributeByLocalName(xml, u"r");
            // A row without a number follows the one before it. One whose number cannot be read
            // becomes 0 and is refused below.
            row = r.isEmpty() ? row + 1 : r.toInt();
            col = 0;
            if (row < 1 || row > Max_Sheet_Rows)
                Incorrect(QStringLiteral("the part %1 has a row numbered %2, past the rows of a sheet").arg(part, r));
            continue;
        }
        if (xml.name() == QLatin1String("dimension")) {
            int left = 0, top = 0;
            const QString ref = AttributeByLocalName(xml, u"ref");
            // Only the corner before the colon counts; a reference without a colon is taken whole,
            // as left() does for a negative length.
            result.StatedFromA1 = ParseCellRef(QStringView(ref).left(ref.indexOf(QLatin1Char(':'))), left, top) &&
                                  left == 1 && top == 1;
            // FitUsedRange will start the range at A1, so the room has to be measured from there
            // as well: a first cell at B5 then already takes five rows and two columns.
            if (result.StatedFromA1)
                room.Range(1, 1, 1, 1);
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QString ref = AttributeByLocalName(xml, u"r");
        const QString type = AttributeByLocalName(xml, u"t");
        const QString style = AttributeByLocalName(xml, u"s");
        int cellRow = row;
        // A cell without a reference stands one column right of the one before it, and
        // ParseCellRef writes into the same col, so after "C4" a cell without one is in column D.
        // Such a cell outside any row has no place and is refused.
        if (ref.isEmpty() ? ++col > Max_Sheet_Cols || row < 1 : !ParseCellRef(ref, col, cellRow))
            Incorrect(QStringLiteral("the part %1 has a cell \"%2\" past the cells of a sheet").arg(part, ref));
        std::optional<QString> value, inlineText;
        bool formula = false;
        // The cell's children, up to its end tag.
        while (!xml.atEnd()) {
            // Each branch below reads its child to the child's own end tag, so the first end tag
            // seen here is that of the cell.
            const QXmlStreamReader::TokenType token = xml.Next();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("v"))
                value = ElementText(xml);
            else if (xml.name() == QLatin1String("is"))
                inlineText = ReadStringItem(xml);
            else {
                formula = formula || xml.name() == QLatin1String("f");
                ElementText(xml);
            }
        }
        // An empty value is none: a formula without its result, except that an empty text is a text result
        // (LibreOffice and Excel store "" so).
        const bool emptyText = value && value->isEmpty() && type == QLatin1String("str");
        if (value && value->isEmpty())
            value.reset();
        // An empty text result is left out like a blank cell but is not noted as a missing result,
        // because the formula does have one.
        if (!value && !inlineText) {
            if (formula && !emptyText)
                NoteCell(result.NoResult, result.NoResultCount, col, cellRow);
            continue;   // formatting only, or a formula the grid cannot calculate
        }
        if ((result.Over = room.Range(col, cellRow, col, cellRow)))
            break;
        // Text starts as an empty text. Resetting it marks an error value, or a number too large
        // for a double: the cell stays in the list, without a text. This differs from ok being
        // false, which leaves the cell out and notes its place.
        TSheetCell cell{col, cellRow, QString()};
        bool ok = true;
        if (type == QLatin1String("inlineStr"))
            cell.Text = inlineText.value_or(QString());
        else if (!value)
            ok = false;
        else if (type == QLatin1String("s")) {
            const int i = value->toInt(&ok);
            // The strings are loaded only when a cell first refers to them. An index outside the
            // list makes the cell unreadable and does not stop the sheet.
            ok = ok && i >= 0 && i < SharedStrings().size();
            if (ok)
                cell.Text = SharedStrings()[i];
        } else if (type == QLatin1String("str"))
            cell.Text = DecodeXString(*value);
        else if (type == QLatin1String("d"))
            cell.Text = IsoDateText(DecodeXString(*value));
        else if (type == QLatin1String("b"))
            cell.Text = value->trimmed() == QLatin1String("0") ? QStringLiteral("False") : QStringLiteral("True");
        else if (type == QLatin1String("e"))
            cell.Text.reset();
        else if (const std::optional<double> number = SheetNumber(*value, ok))
            cell.Text = SheetNumberText(*number, formula, FDateStyles->value(style.toInt()), FDate1904, Locale);
        else
            cell.Text.reset();
        if (!ok) {
            LeaveOutUnreadable(result, col, cellRow);
            continue;
        }
        // Charged before the cell is added, so the cell that goes over the budget is not in the
        // result.
        if ((result.Over = room.Cell(cell.Text ? cell.Text->size() : 0)))
            break;
        result.Cells << cell;
    }
    if (xml.hasError())
        Damaged(part, xml);
    FitUsedRange(result);
    return result;
}

// A package of three parts: the workbook, its relationships and one sheet, tied together by the id
// rId1. The one arg() call with several values puts them in at once, so a sheet name that contains
// "%1" is not filled in again.
QByteArray NewXlsxWorkbook(const QString& SheetName, const TTextTable& Cells, const QLocale& Locale)
{
    const std::optional<QByteArray> bytes = NewOfficePackage(
        QStringLiteral("xl/workbook.xml"),
        {{QStringLiteral("xl/workbook.xml"),
          QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"),
          XmlPart(QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><bookViews><workbookView activeTab=\"0\"/>"
                                 "</bookViews><sheets><sheet name=\"%3\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
                      .arg(Main_Namespace, Relationships_Namespace, XmlEscaped(SheetName)))},
         {QStringLiteral("xl/_rels/workbook.xml.rels"), QString(),
          XmlPart(QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                 "<Relationship Id=\"rId1\" Type=\"%1\" Target=\"worksheets/sheet1.xml\"/>"
                                 "</Relationships>").arg(Worksheet_Type))},
         {QStringLiteral("xl/worksheets/sheet1.xml"), Worksheet_Content_Type, SheetXml(Cells, Locale)}});
    if (!bytes)
        throw std::runtime_error("The workbook cannot be put together");
    return *bytes;
}

namespace {


// Each part of the package with its content type: the one an Override names for it, else the one a Default names
// for its extension. Part names and extensions compare without case.
QList<std::pair<QString, QString>> TypedParts(TZipReader& Zip)
{
    QHash<QString, QString> byPart, byExtension;
    const QString types = NeedPart(Zip, QStringLiteral("[Content_Types].xml"));
    Xml::TReader xml(types);
    while (!xml.atEnd()) {
        if (xml.Next() != QXmlStreamReader::StartElement)
            continue;
        const QString type = AttributeByLocalName(xml, u"ContentType").trimmed();
        if (xml.name() == QLatin1String("Override")) {
            // Overrides write part names with a leading slash and the archive's names have none,
            // so it comes off before both are folded to one case.
            QString part = AttributeByLocalName(xml, u"PartName");
            if (part.startsWith(QLatin1Char('/')))
                part.remove(0, 1);
            byPart.insert(part.toCaseFolded(), type);
        } else if (xml.name() == QLatin1String("Default")) {
            byExtension.insert(AttributeByLocalName(xml, u"Extension").toCaseFolded(), type);
        }
    }
    if (xml.hasError())
        Damaged(QStringLiteral("[Content_Types].xml"), xml);
    QList<std::pair<QString, QString>> parts;
    for (const QString& name : Zip.Names()) {
        const QString key = name.toCaseFolded();
        const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
        QString type = byPart.value(key);
        // The dot has to come after the last slash, or a dot in a folder name would pass for an
        // extension; "_rels/.rels" gives "rels". An Override with an empty type does not fall back
        // to the Default, and a part without a type is left out.
        if (!byPart.contains(key) && dot > key.lastIndexOf(QLatin1Char('/')))
            type = byExtension.value(key.mid(dot + 1));
        if (!type.isEmpty())
            parts.push_back({name, type});
    }
    return parts;
}

} // namespace

// Writes Cells over the range from A1 of an existing sheet and gathers the other parts that must
// change with it. The steps build on each other: the tables of the sheet settle the final texts,
// the sheet takes those, and then whatever depends on the written cells is brought up to date.
TXlsxWorkbook::TPut TXlsxWorkbook::WriteIntoSheet(const TSheet& Sheet, const TTextTable& Cells, const QLocale& Locale,
                                                  const QString& FileName)
{
    if (!Sheet.Worksheet || Sheet.Part.isEmpty())
        Incorrect(QStringLiteral("the sheet %1 is a chart, which cannot take cells").arg(Sheet.Name));
    QString why;
    const std::optional<QList<TRelationship>> sheetRels = ReadRelationships(*FZip, Sheet.Part, why);
    if (!sheetRels)
        Incorrect(why);
    // Where a formula may stand: the workbook part, for its defined names, and each worksheet.
    QStringList formulaParts{FWorkbookPart};
    QList<std::pair<QString, QString>> worksheets;
    for (const TSheet& s : FSheets)
        if (s.Worksheet) {
            formulaParts << s.Part;
            if (FZip->Contains(s.Part))
                worksheets.push_back({s.Name, s.Part});
        }
    const QString workbookXml = NeedPart(*FZip, FWorkbookPart);
    // An absent part reads as an empty text here, where NeedPart alone would throw; one that is
    // present but unreadable still throws.
    const auto part = [&](const QString& Part) { return FZip->Contains(Part) ? NeedPart(*FZip, Part) : QString(); };
    const TSheetTables tables = SheetTablesTaking(*sheetRels, Cells, formulaParts, part);
    if (!tables.Refused.isEmpty())
        Incorrect(tables.Refused);
    // From here on tables.Cells replaces Cells: its header texts are the ones the table parts in
    // tables.Entries were written to match.
    const std::optional<TPutSheet> put =
        PutCellsIntoSheet(NeedPart(*FZip, Sheet.Part), tables.Cells, Locale, why, tables.TextCells);
    if (!put)
        Incorrect(QStringLiteral("the part %1 cannot take the cells: %2").arg(Sheet.Part, why));
    TPut result{tables.Entries, {}};
    result.Entries << qMakePair(Sheet.Part, put->Xml)
                   << qMakePair(FWorkbookPart, WithFullCalcOnLoad(workbookXml, FWorkbookPart).toUtf8());
    // What other sheets, charts, pivot caches and links to the workbook itself keep of the cells written, through
    // any chain, is stale.
    // A part whose relationships cannot be read names no table and no link here.
    const auto relationshipsOf = [&](const QString& Part) {
        QString unread;
        return ReadRelationships(*FZip, Part, unread).value_or(QList<TRelationship>());
    };
    // The written sheet is answered from tables.Tables, found above; other worksheets have their
    // table names read from the package.
    const auto tablesOn = [&](const QString& Name) {
        for (const auto& [name, sheetPart] : worksheets)
            if (name.compare(Name, Qt::CaseInsensitive) == 0 && sheetPart != Sheet.Part)
                return SheetTableNames(relationshipsOf(sheetPart), part);
        return tables.Tables;
    };
    const QList<int> selfLinks = SelfLinkNumbers(workbookXml, relationshipsOf(FWorkbookPart), FileName, part);
    const auto bytes = [&](const QString& Part) { return FZip->Read(Part).value_or(QByteArray()); };
    // Takes the links of the workbook to itself as well, which is why selfLinks is worked out
    // first; a formula that goes through such a link depends on the written cells like a direct
    // one.
    const TWriteReach reach(workbookXml, Sheet.Name, tablesOn, selfLinks, worksheets, part, bytes);
    const QList<std::pair<QString, QString>> typed = TypedParts(*FZip);
    result.Entries << FreshDependants(reach, Sheet.Part, worksheets, typed, part)
                   << FreshLinkCopies({Sheet.Name, tables.Cells, tables.TextCells, Locale, FileName}, typed, part);
    // A calculation chain naming a cell that holds no formula any more is damaged content to spreadsheets; they
    // build it again when it is missing.
    if (put->FormulaOverwritten)
        result.Removed << WithoutCalcChain(*FZip, FWorkbookPart, result.Entries);
    return result;
}

// Adds the sheet as the last tab. It takes four entries that have to agree: the new part, its
// content type, the relationship that leads to it and the sheet element that names this
// relationship. Nothing is removed.
TXlsxWorkbook::TPut TXlsxWorkbook::AddSheet(const QString& SheetName, const TTextTable& Cells, const QLocale& Locale)
{
    // A new part, relationship and sheet id that nothing in the workbook uses yet.
    int n = 1;
    while (FZip->Contains(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n)))
        ++n;
    const QString part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
    QString why;
    const std::optional<QList<TRelationship>> rels = ReadRelationships(*FZip, FWorkbookPart, why);
    if (!rels)
        Incorrect(why);
    QStringList ids;
    for (const TRelationship& r : *rels)
        ids << r.Id;
    // Starts one past the number of relationships and goes up while the id is taken: rId1, rId2
    // and rId4 start at 4 and end at rId5.
    int id = int(ids.size()) + 1;
    while (ids.contains(QStringLiteral("rId%1").arg(id)))
        ++id;
    const QString relId = QStringLiteral("rId%1").arg(id);

    QString workbookXml = NeedPart(*FZip, FWorkbookPart);
    Xml::TReader xml(workbookXml);
    int sheetId = 0;
    qsizetype sheetsEnd = -1;
    QString prefix, relPrefix, uri, relUri;
    while (!xml.atEnd()) {
        xml.Next();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            // The new sheet gets the highest id in use plus one, so a gap left by a deleted sheet
            // is not filled: 1 and 5 give 6.
            sheetId = std::max(sheetId, AttributeByLocalName(xml, u"sheetId").toInt());
            prefix = PrefixOf(xml.qualifiedName());
            uri = xml.namespaceUri().toString();
            // The relationship id is known by its local name, as its prefix is up to the writer;
            // sheetId has another local name and does not match. The prefixes of the last sheet
            // are the ones used.
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == QLatin1String("id")) {
                    relPrefix = PrefixOf(a.qualifiedName());
                    relUri = a.namespaceUri().toString();
                }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("sheets")) {
            sheetsEnd = TagStart(workbookXml, xml);
        }
    }
    if (xml.hasError())
        Damaged(FWorkbookPart, xml);
    // An id without a prefix would be in no namespace and name no relationship. The "</" test
    // makes sure that there is a real end tag to insert before, which a self-closing sheets
    // element lacks.
    if (sheetsEnd < 0 || relPrefix.isEmpty() || workbookXml.mid(sheetsEnd, 2) != QLatin1String("</"))
        Incorrect(QStringLiteral("the part %1 has no list of sheets to add to").arg(FWorkbookPart));
    // The new element declares its own prefixes: a writer may declare them on each sheet rather than above.
    workbookXml.insert(sheetsEnd, QStringLiteral("<%1sheet %2 %3 name=\"%4\" sheetId=\"%5\" %6id=\"%7\"/>")
                                      .arg(prefix, NamespaceDeclaration(prefix, uri),
                                           NamespaceDeclaration(relPrefix, relUri), XmlEscaped(SheetName),
                                           QString::number(sheetId + 1), relPrefix, relId));

    const QString relsPart = RelationshipsPartOf(FWorkbookPart);
    const QString folder = FWorkbookPart.left(FWorkbookPart.lastIndexOf(QLatin1Char('/')) + 1);
    // Relationship targets are relative to the folder of the workbook part: with "xl/workbook.xml"
    // the target is "worksheets/sheet2.xml". With the workbook in another folder, a leading slash
    // makes it count from the package root.
    const QString target = part.startsWith(folder) ? part.mid(folder.size()) : QLatin1Char('/') + part;
    const std::optional<QString> relsXml = InsertBeforeRootEnd(
        NeedPart(*FZip, relsPart), QStringLiteral("Relationship"),
        QStringLiteral("Id=\"%1\" Type=\"%2\" Target=\"%3\"").arg(relId, Worksheet_Type, target));
    const std::optional<QString> typesXml = InsertBeforeRootEnd(
        NeedPart(*FZip, QStringLiteral("[Content_Types].xml")), QStringLiteral("Override"),
        QStringLiteral("PartName=\"/%1\" ContentType=\"%2\"").arg(part, Worksheet_Content_Type));
    if (!relsXml || !typesXml)
        Incorrect(QStringLiteral("the part %1 or [Content_Types].xml is damaged").arg(relsPart));
    return {{qMakePair(QStringLiteral("[Content_Types].xml"), typesXml->toUtf8()), qMakePair(relsPart, relsXml->toUtf8()),
             qMakePair(FWorkbookPart, workbookXml.toUtf8()), qMakePair(part, SheetXml(Cells, Locale))},
            {}};
}

// Returns the whole new package or throws; the bytes passed in are not changed, so a failure at
// any step leaves the caller with the workbook it had.
QByteArray PutXlsxSheet(const QByteArray& Workbook, const QString& SheetName, const TTextTable& Cells,
                        const QLocale& Locale, const QString& FileName)
{
    // Tested before the package is opened, so that the message names the format.
    if (IsXlsWorkbook(Workbook))
        Incorrect(QStringLiteral("it is in the binary format of Office 97-2003, which is read but cannot be written into"));
    TXlsxWorkbook book(Workbook);
    // Sheet names compare without case, as in spreadsheets, so "data" writes into "Data". The
    // search covers charts too: a chart of that name is refused by WriteIntoSheet, where AddSheet
    // would give the workbook two sheets of one name.
    const auto same = std::find_if(book.FSheets.cbegin(), book.FSheets.cend(), [&](const TXlsxWorkbook::TSheet& s) {
        return s.Name.compare(SheetName, Qt::CaseInsensitive) == 0;
    });
    const TXlsxWorkbook::TPut put = same != book.FSheets.cend() ? book.WriteIntoSheet(*same, Cells, Locale, FileName)
                                                                 : book.AddSheet(SheetName, Cells, Locale);
    // A part written again that no longer parses would be a damaged file written without a word.
    for (const auto& [name, bytes] : put.Entries) {
        if (!name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) &&
            !name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive))
            continue;
        Xml::TReader xml(QString::fromUtf8(bytes));
        while (!xml.atEnd())
            xml.Next();
        if (xml.hasError())
            Incorrect(QStringLiteral("the part %1 would not be well-formed XML after the write: %2")
                          .arg(name, xml.errorString()));
    }
    // Starts from the original bytes, so entries neither replaced nor removed are carried over
    // from them.
    const std::optional<QByteArray> bytes = ReplaceZipEntries(Workbook, put.Entries, put.Removed);
    if (!bytes)
        Incorrect(QStringLiteral("the archive cannot be written again"));
    // The user's file is replaced only by a workbook that reads back with every sheet it had and the new one.
    QStringList expected = book.SheetNames();
    if (same == book.FSheets.cend())
        expected << SheetName;
    // A result that cannot be opened is treated like one with the wrong sheets: the exception is
    // dropped here and the refusal below is thrown in its place. The comparison covers the names
    // of the worksheets and their order, not their cells.
    try {
        if (TXlsxWorkbook(*bytes).SheetNames() == expected)
            return *bytes;
    } catch (const std::runtime_error&) {
    }
    Incorrect(QStringLiteral("the sheet %1 cannot be added so that the workbook reads back").arg(SheetName));
}
