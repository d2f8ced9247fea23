#pragma once
// What .xlsx and .docx files share: parts in a ZIP container, found through relationship parts, and XML
// that is edited by inserting text at a tag, so everything around the insertion stays as it was.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class QXmlStreamReader;
class TZipReader;

struct TRelationship {
    QString Id;
    QString Type;     // compared by its last segment, which transitional and strict files share
    QString Target;   // the part name, resolved against the source part, without a leading "/"
};

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" (the package) -> "_rels/.rels".
QString RelationshipsPartOf(const QString& Part);
// An XML part, decoded and passed through the guard every reader of XML passes first, its declaration naming
// UTF-8 (as it is written back), for an Xml::TReader. Nothing when the part cannot be read or the guard refuses
// it, with the reason in Why, naming the part.
std::optional<QString> ReadXmlPart(TZipReader& Zip, const QString& Part, QString& Why);
// Why a file given as a package is none: an older binary format, what the reader refused it for, or no whole
// archive.
QString NoPackageReason(const QByteArray& Bytes, const TZipReader& Zip);
// The relationships of Part; none when it has no relationship part. Nothing when that part is broken, with
// the reason in Why.
std::optional<QList<TRelationship>> ReadRelationships(TZipReader& Zip, const QString& Part, QString& Why);
bool IsRelationshipType(const TRelationship& Relationship, QStringView Kind);   // Kind: "worksheet", ...
// The target of the package's officeDocument relationship, or Fallback.
QString MainDocumentPart(TZipReader& Zip, const QString& Fallback);

// Attribute of the current element by local name, whatever its prefix.
QString AttributeByLocalName(const QXmlStreamReader& Xml, QStringView Name);
// "w:body" -> "w:"; "body" -> "".
QString PrefixOf(QStringView QualifiedName);
// Where the tag just read starts: the reader reports the offset after it.
qsizetype TagStart(const QString& Xml, const QXmlStreamReader& Reader);

// Text for element content and attribute values: &, <, >, " escaped; characters XML cannot hold dropped.
QString XmlEscaped(const QString& Text);

// Xml with an empty element Name holding Attributes inserted just before the closing tag of its root element, in
// the root's namespace; nothing when Xml is no well-formed document.
std::optional<QString> InsertBeforeRootEnd(const QString& Xml, const QString& Name, const QString& Attributes);

// Xml without the elements Name whose attribute Attribute (by local name) is Value, without case; nothing when Xml
// is no well-formed document.
std::optional<QString> WithoutElements(const QString& Xml, QStringView Name, QStringView Attribute, const QString& Value);

// An XML part: the declaration, then Body in UTF-8.
QByteArray XmlPart(const QString& Body);

struct TNewPart {
    QString Name;          // "xl/workbook.xml"
    QString ContentType;   // empty for relationship parts
    QByteArray Bytes;
};
// A new package of Parts, MainPart its office document; nothing when the archive cannot be put together.
std::optional<QByteArray> NewOfficePackage(const QString& MainPart, const QList<TNewPart>& Parts);

// The whole file, for the office readers; a file that cannot be read raises its reason, naming the file.
QByteArray ReadOfficeFile(const QString& FileName);
