/*
 * Finds, reads, edits and builds the XML parts of a ZIP package. The way in is the package's own
 * relationship part, which names the main document; XML parts come through ReadXmlPart, whose
 * guard runs before a stream reader sees the text. Edits never write a document out anew: the
 * reader only supplies offsets, and the string is cut or extended there, so reader and string must
 * hold the same text. Failures in a part come back as an empty optional, where ReadOfficeFile
 * throws.
 */
#include "grid/io/OfficePackage.h"
#include "grid/io/GridLimits.h"
#include "grid/io/OfficeFileKind.h"
#include "grid/io/ZipArchive.h"
#include "grid/model/TextSwap.h"
#include "platform/UserFile.h"
#include "platform/XmlDoc.h"
#include <QDir>
#include <QXmlStreamReader>
#include <stdexcept>

QString RelationshipsPartOf(const QString& Part)
{
    // Without a slash this is -1, so slash + 1 is 0: the folder is empty and the whole name goes
    // behind "_rels/".
    const qsizetype slash = Part.lastIndexOf(QLatin1Char('/'));
    return Part.left(slash + 1) + QStringLiteral("_rels/") + Part.mid(slash + 1) + QStringLiteral(".rels");
}

std::optional<QString> ReadXmlPart(TZipReader& Zip, const QString& Part, QString& Why)
{
    const std::optional<QByteArray> bytes = Zip.Read(Part);
    if (!bytes) {
        Why = Zip.Why();
        return std::nullopt;
    }
    Xml::TRefusal refusal;
    const std::optional<QByteArray> text = Xml::Checked_Utf8(*bytes, refusal);
    if (!text) {
        Why = QStringLiteral("the part %1 holds %2").arg(Part, refusal.Message());
        return std::nullopt;
    }
    return QString::fromUtf8(*text);
}

QString NoPackageReason(const QByteArray& Bytes, const TZipReader& Zip)
{
    // The bytes are tested before the ZIP reader's reason is used, so that a binary workbook is
    // reported as one and not as a bad archive.
    if (const int version = OldBiffVersion(Bytes))
        return OldBiffReason(version);
    if (IsXlsWorkbook(Bytes))
        return QStringLiteral("it is in the binary format of Office 97-2003, which is not supported");
    if (!Zip.Why().isEmpty())
        return Zip.Why();
    return QStringLiteral("it is no ZIP archive, or a damaged one");
}

std::optional<QList<TRelationship>> ReadRelationships(TZipReader& Zip, const QString& Part, QString& Why)
{
    const QString relsPart = RelationshipsPartOf(Part);
    QList<TRelationship> result;
    if (!Zip.Contains(relsPart))
        return result;
    const std::optional<QString> text = ReadXmlPart(Zip, relsPart, Why);
    if (!text)
        return std::nullopt;
    const QString folder = Part.left(Part.lastIndexOf(QLatin1Char('/')) + 1);
    Xml::TReader xml(*text);
    while (!xml.atEnd()) {
        if (xml.Next() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
            continue;
        TRelationship r;
        r.Id = AttributeByLocalName(xml, u"Id");
        r.Type = AttributeByLocalName(xml, u"Type");
        const QString target = AttributeByLocalName(xml, u"Target");
        // An external target is an address outside the package; resolved against the folder it
        // would pass for a part name.
        if (AttributeByLocalName(xml, u"TargetMode") == QLatin1String("External"))
            continue;
        // For the part "xl/workbook.xml", "worksheets/sheet1.xml" becomes
        // "xl/worksheets/sheet1.xml", "../docProps/app.xml" becomes "docProps/app.xml" and
        // "/xl/styles.xml" becomes "xl/styles.xml".
        r.Target = QDir::cleanPath(target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target);
        result << r;
    }
    // An error also ends the loop, so the list may be partial by now; it is dropped rather than
    // returned.
    if (xml.hasError()) {
        Why = QStringLiteral("the part %1 is damaged: %2").arg(relsPart, xml.errorString());
        return std::nullopt;
    }
    return result;
}

bool IsRelationshipType(const TRelationship& Relationship, QStringView Kind)
{
    // The slash makes the whole last segment count: the kind "sheet" does not match a type ending
    // in "/worksheet".
    return Relationship.Type.endsWith(QLatin1Char('/') + Kind.toString());
}

QString MainDocumentPart(TZipReader& Zip, const QString& Fallback)
{
    // The reason is not passed on: a broken relationship part leads to Fallback just as a missing
    // one does.
    QString why;
    if (const auto rels = ReadRelationships(Zip, QString(), why))
        for (const TRelationship& r : *rels)
            if (IsRelationshipType(r, u"officeDocument"))
                return r.Target;
    return Fallback;
}

QString AttributeByLocalName(const QXmlStreamReader& Xml, QStringView Name)
{
    for (const QXmlStreamAttribute& a : Xml.attributes())
        if (a.name() == Name)
            return a.value().toString();
    return QString();
}

QString PrefixOf(QStringView QualifiedName)
{
    const qsizetype colon = QualifiedName.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : QualifiedName.left(colon + 1).toString();
}

// The reader must stand on a start or end tag. Its offset is just past the '>', so the search runs
// back from there: after the second tag of "<a><b>" the offset is 6 and the result 3.
qsizetype TagStart(const QString& Xml, const QXmlStreamReader& Reader)
{
    // '<' cannot stand inside a tag, so the last one before the offset opens it.
    return Xml.lastIndexOf(QLatin1Char('<'), qsizetype(Reader.characterOffset()) - 1);
}

QString XmlEscaped(const QString& Text)
{
    QString out;
    out.reserve(Text.size());
    // Whole code points are tested, not UTF-16 units: a character beyond U+FFFF is valid in XML,
    // while either half of its pair is not.
    for (const char32_t ch : Text.toUcs4()) {
        if (!Xml::Holds_Char(ch))
            continue;
        switch (ch) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += QString::fromUcs4(&ch, 1);
        }
    }
    return out;
}

std::optional<QString> InsertBeforeRootEnd(const QString& Xml, const QString& Name, const QString& Attributes)
{
    Xml::TReader reader(Xml);
    qsizetype rootEnd = -1;
    int depth = 0;
    QString prefix;
    while (!reader.atEnd()) {
        reader.Next();
        // Only the root's start finds depth 0 and only its end brings it back there: "<a><b/></a>"
        // runs through 1, 2, 1, 0.
        if (reader.isStartElement() && depth++ == 0)
            prefix = PrefixOf(reader.qualifiedName());
        else if (reader.isEndElement() && --depth == 0)
            rootEnd = TagStart(Xml, reader);
    }
    if (reader.hasError() || rootEnd < 0 || Xml.mid(rootEnd, 2) != QLatin1String("</"))
        return std::nullopt;   // an empty root element "<Types/>" has no closing tag to insert at
    // The root's prefix, declared on the root, puts the element in its namespace ("<pr:Relationships ...>").
    QString result = Xml;
    // Attributes goes in as it stands, so its values must be escaped already. The three strings
    // are filled in at once, which leaves a "%1" inside one of them alone.
    result.insert(rootEnd, QStringLiteral("<%1%2 %3/>").arg(prefix, Name, Attributes));
    return result;
}

std::optional<QString> WithoutElements(const QString& Xml, QStringView Name, QStringView Attribute, const QString& Value)
{
    Xml::TReader reader(Xml);
    // Spans are gathered first and removed together at the end, as a removal during the walk would
    // shift the offsets the reader still has to report.
    QList<QPair<qsizetype, qsizetype>> spans;
    qsizetype start = -1;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.Next();
        // An element without the attribute compares as an empty string, so it matches only an
        // empty Value.
        if (token == QXmlStreamReader::StartElement && start < 0 && reader.name() == Name &&
            AttributeByLocalName(reader, Attribute).compare(Value, Qt::CaseInsensitive) == 0)
            start = TagStart(Xml, reader);
        else if (token == QXmlStreamReader::EndElement && start >= 0 && reader.name() == Name) {
            // The offset is past the closing '>', so the span takes the end tag too. For
            // "<Override .../>" start and end are reported for the one tag, and the span is
            // exactly that tag.
            spans.append({start, qsizetype(reader.characterOffset())});
            start = -1;
        }
    }
    if (reader.hasError())
        return std::nullopt;
    return WithoutSpans(Xml, spans);
}

QByteArray ReadOfficeFile(const QString& FileName)
{
    QByteArray bytes;
    QString reason;
    if (!Read_User_File(FileName, bytes, &reason, Max_Grid_File_Size))
        throw std::runtime_error(
            QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(FileName), reason).toStdString());
    return bytes;
}

QByteArray XmlPart(const QString& Body)
{
    // Body must not bring a declaration of its own, since XML allows just one, at the very start.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") + Body.toUtf8();
}

std::optional<QByteArray> NewOfficePackage(const QString& MainPart, const QList<TNewPart>& Parts)
{
    QString types = QStringLiteral(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>");
    // The two defaults go by extension and already cover relationship parts, which is why an empty
    // ContentType needs no override. Names carry no leading slash; it is added here.
    for (const TNewPart& part : Parts)
        if (!part.ContentType.isEmpty())
            types += QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>").arg(part.Name, part.ContentType);
    // MainPart has to be the name of one of Parts: it becomes the target that MainDocumentPart
    // later follows from the package root.
    TZipEntries entries{
        {QStringLiteral("[Content_Types].xml"), XmlPart(types + QStringLiteral("</Types>"))},
        {QStringLiteral("_rels/.rels"),
         XmlPart(QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                "2006/relationships/officeDocument\" Target=\"%1\"/></Relationships>").arg(MainPart))},
    };
    // The bytes are stored as given, so an XML part must already have its declaration from
    // XmlPart.
    for (const TNewPart& part : Parts)
        entries << qMakePair(part.Name, part.Bytes);
    return NewZipArchive(entries);
}
