#pragma once
// Reading and writing the program's XML files.
// Readers take the document's root element, whatever declaration, comments or processing
// instructions stand before it. Writers put no declaration and no indentation, attributes
// in the order given, and the "SW_VERSION = ..." comment after the root at document level.
#include "platform/SaveFile.h"
#include "platform/UserFile.h"
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>
#include <optional>
#include <vector>

namespace Xml {

enum class LoadResult { Ok, Missing, Malformed };

// An element as the program's readers see it, read in one pass.
struct TElement {
    QString Name;
    // Its character data and that of the elements inside it, in order; a run of blanks alone is dropped
    // unless it stands in a CDATA section. The document's texts are kept once, in one text all its elements
    // share; for the root it is the text of every element inside it.
    QString Text() const;
    // Its attributes in file order: their names, and their values laid end to end in one text (a table
    // of thousands of rows stays a few allocations a row).
    struct TAttribute {
        QString Name;
        qsizetype Start = 0;
        qsizetype Length = 0;
    };
    std::vector<TAttribute> Attributes;
    QString Attribute_Values;
    std::vector<TElement> Elements;   // its child elements, in file order

    std::shared_ptr<const QString> Document_Text;   // where Text() reads from
    qsizetype Text_Start = 0;
    qsizetype Text_End = 0;
};

// The guard every reader of XML puts before its parser: elements nested more than Max_Depth deep, a start
// tag of more than Max_Attributes attributes or longer than Max_Start_Tag characters would cost the parser
// time or stack far past any file of ours, and so would a document type with declarations of its own (an
// internal subset, an entity or attribute-list declaration). Nothing when the text passes; else the reason
// and its place.
inline constexpr int Max_Depth = 256;
inline constexpr qsizetype Max_Attributes = 256;
// A start tag as long as any file of ours: a table row is one tag holding its values, and the parser reads a long
// value in linear time. Shorter, a row the program wrote would be refused when the file is opened again.
inline constexpr qsizetype Max_Start_Tag = Max_User_File_Size;
struct TRefusal {
    QString Why;
    qint64 Line = 1;
    qint64 Column = 1;
    QString Message() const;   // "<why> (line <n>, column <m>)", as the parser places its errors
};
std::optional<TRefusal> Refusal(QStringView text);

// A document as every reader of XML takes it, passed by the guard. UTF-8 (with a mark or a declaration naming
// UTF-8 at most) stays the bytes it is, checked as bytes; any other encoding is decoded once into Text (by its
// byte-order mark, else by the encoding its declaration names). The parser is handed the same bytes or text,
// on which it switches to no other encoding, so it reads the characters the guard read. Nothing, with the
// reason, for an encoding the program does not know, bytes not valid in theirs, or a text the guard refuses.
struct TChecked {
    QByteArray Bytes;
    QString Text;
    bool Decoded = false;   // Text holds the document, not Bytes
};
std::optional<TChecked> Checked(const QByteArray& bytes, TRefusal& refusal);
// The same text as UTF-8, its declaration naming UTF-8, for a parser that takes bytes.
std::optional<QByteArray> Checked_Utf8(const QByteArray& bytes, TRefusal& refusal);

// The parser over a checked text. A document without a type of its own cannot grow as it is read, so Next
// (readNext, counted) raises an error once the characters and attribute values handed over add up past the
// text's own length: the second line behind the guard.
class TReader : public QXmlStreamReader {
public:
    explicit TReader(const QString& text) : QXmlStreamReader(text), FLeft(text.size()) {}
    // Over UTF-8 bytes, their count bounds the characters handed over: UTF-8 takes a byte or more for each.
    explicit TReader(const TChecked& checked);
    TokenType Next();

private:
    qsizetype FLeft;
};

// What a reader does with the tokens of one pass. Depth 0 is the root element.
class TTokens {
public:
    virtual ~TTokens() = default;
    // The reader stands on the element's start tag.
    virtual void Start(const QXmlStreamReader& reader, int depth) = 0;
    virtual void End(int /*depth*/) {}
    // Character data or an entity reference inside the element `depth` deep (-1: outside the root).
    virtual void Characters(const QXmlStreamReader& /*reader*/, int /*depth*/) {}
};

// One pass over `bytes`, behind the guard, handing every token to `tokens`. Errors as for Parse; the tokens
// handed over before an error are then to be dropped.
LoadResult Read(const QByteArray& bytes, TTokens& tokens, QString* error = nullptr);
// The same from a file, as Load reads it.
LoadResult Read_File(const QString& path, TTokens& tokens, QString* error = nullptr);

// Reads `bytes` into the document's root element (replacing what `root` held). Not well-formed XML, or XML
// the guard refuses, is Malformed with the reason and place in `error`; `root` is then empty.
LoadResult Parse(const QByteArray& bytes, TElement& root, QString* error = nullptr);

// The same from a file. A file that is missing, unreadable, not a regular file or larger than
// Max_User_File_Size is Missing, with the reason in `error`.
LoadResult Load(const QString& path, TElement& root, QString* error = nullptr);

// First child element of `parent` with that name; null when missing or when `parent` is null.
const TElement* Child(const TElement* parent, QAnyStringView name);

// Text of the child element `name`, or `def` when the element is missing.
QString ChildText(const TElement* parent, QAnyStringView name, const QString& def = QString());

// An attribute only when present.
std::optional<QString> Attribute(const TElement& element, QAnyStringView name);

} // namespace Xml

namespace Xml {
// A character XML 1.0 holds (its Char production): tab, line feed, carriage return and every other from the
// blank on but the surrogates and U+FFFE, U+FFFF.
bool Holds_Char(char32_t ch);
// The text as a file can hold it: each character XML has no place for is left out, as the stream writer leaves
// it out, and an unpaired surrogate, which has no UTF-8 and stopped the writer half way, becomes U+FFFD.
QString Holdable(const QString& text);
// The first unit of the text that a file cannot hold as it stands (what Holdable leaves out or replaces), -1 when
// there is none: the one rule of every text a user types that reaches a file.
qsizetype First_Unheld(QStringView text);
} // namespace Xml

class XmlWriter {
public:
    explicit XmlWriter(const QString& rootName);
    ~XmlWriter();

    void StartElement(const QString& name);
    void Attribute(const QString& name, const QString& value);
    void EndElement();
    void TextElement(const QString& name, const QString& text);

    // Closes the root and appends `comment` at document level when it is not empty; later calls return
    // the same bytes.
    QByteArray Finish(const QString& comment = QString());
    // Finish, then write the file whole or not at all; false with why, also when the stream writer failed.
    bool Save(const QString& path, const QString& comment = QString(), TSaveFailure* failure = nullptr);

private:
    QByteArray FData;
    std::unique_ptr<QXmlStreamWriter> FWriter;
    int FDepth = 0;
    bool FFinished = false;
};
