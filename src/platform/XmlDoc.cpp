#include "platform/XmlDoc.h"
#include "grid/model/CodePage.h"
#include "platform/ReasonText.h"
#include "platform/SaveFile.h"
#include "platform/TextUnits.h"
#include "platform/UserFile.h"
#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

namespace Xml {

namespace {

// The same few names stand on every row: share one copy of each instead of allocating it again.
class TNames {
public:
    QString Get(QStringView name)
    {
        for (const QString& known : FNames)
            if (known == name)
                return known;
        if (FNames.size() < 64)
            FNames.push_back(name.toString());
        return name.toString();
    }

private:
    std::vector<QString> FNames;
};

QString Place(const QXmlStreamReader& reader)
{
    return Reason_Text(TReasonText::XmlPlace).arg(reader.lineNumber()).arg(reader.columnNumber());
}

// Qt's own words of a parse error are English whatever the program's language: its kind is said instead.
QString Parse_Error(const QXmlStreamReader& reader)
{
    switch (reader.error()) {
    case QXmlStreamReader::CustomError:
        return reader.errorString();
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return Reason_Text(TReasonText::XmlEndsEarly);
    default:
        return Reason_Text(TReasonText::XmlNotWellFormed);
    }
}

// A text is scanned as UTF-16 units or as UTF-8 bytes: markup is ASCII, and no byte of a UTF-8 sequence is.
char16_t Code(QChar c) { return c.unicode(); }
char16_t Code(char c) { return char16_t(uchar(c)); }

// Where the ASCII character c next stands from `from` on, -1 when nowhere.
qsizetype Find(QStringView text, char16_t c, qsizetype from) { return text.indexOf(QChar(c), from); }
qsizetype Find(QByteArrayView text, char16_t c, qsizetype from) { return text.indexOf(char(c), from); }

// The UTF-16 units a unit of the text stands for: a UTF-8 sequence counts at its first byte, two from four.
int Units(QChar) { return 1; }
int Units(char c) { return (uchar(c) & 0xC0) == 0x80 ? 0 : uchar(c) >= 0xF0 ? 2 : 1; }

// The refusal at offset At, placed as the parser places its errors.
template <typename View>
TRefusal Placed(View text, qsizetype At, const QString& Why)
{
    TRefusal r{Why};
    for (qsizetype k = 0; k < At; r.Column += Units(text[k]), ++k)
        if (Code(text[k]) == u'\n')
            ++r.Line, r.Column = 0;
    return r;
}

// The parser checks each attribute against all before it, so a tag with tens of thousands of them takes
// seconds, and a reader that keeps a tree pays stack and memory for every level. One pass over the tags finds
// the first past the limits: comments, CDATA sections and instructions are passed over, and a '<' cannot
// stand anywhere else outside a tag.
template <typename View>
std::optional<TRefusal> Scan(View text)
{
    const qsizetype n = text.size();
    const auto at = [&](qsizetype k) { return k < n ? Code(text[k]) : char16_t(0); };
    const auto starts = [&](qsizetype k, const char* word) {
        for (; *word; ++word, ++k)
            if (at(k) != char16_t(*word))
                return false;
        return true;
    };
    const auto skip_to = [&](qsizetype k, const char* end) {
        while (k < n && !starts(k, end))
            ++k;
        return k;
    };
    int depth = 0;
    for (qsizetype i = 0; i < n; ++i) {
        i = Find(text, u'<', i);
        if (i < 0)
            break;
        if (starts(i, "<!--")) {
            i = skip_to(i + 4, "-->");
        } else if (starts(i, "<![CDATA[")) {
            i = skip_to(i + 9, "]]>");
        } else if (starts(i, "<?")) {
            i = skip_to(i + 2, "?>");
        } else if (at(i + 1) == u'/') {
            --depth;
        } else if (at(i + 1) == u'!') {
            // A document type of its own multiplies text through entities and attributes through defaults;
            // no file of ours has one. A bare "<!DOCTYPE name ...>" naming an outside file is harmless.
            qsizetype k = i + 2;
            if (starts(i, "<!DOCTYPE"))
                for (; k < n && at(k) != u'>' && at(k) != u'['; ++k)
                    if (at(k) == u'"' || at(k) == u'\'') {
                        const qsizetype end = Find(text, at(k), k + 1);
                        k = end < 0 ? n - 1 : end;
                    }
            if (at(k) != u'>')
                return Placed(text, i, Reason_Text(TReasonText::XmlDocumentType));
            i = k;
        } else {
            qsizetype attributes = 0, k = i + 1;
            for (; k < n && at(k) != u'>'; ++k) {
                const char16_t c = at(k);
                if (c == u'"' || c == u'\'') {
                    // A quoted value holds no markup: on to its closing quote, the last character if none. Values
                    // are mostly a few characters, too short to be worth a library search each.
                    qsizetype end = k + 1;
                    while (end < n && at(end) != c)
                        ++end;
                    k = end < n ? end : n - 1;
                } else if (c == u'=') {
                    ++attributes;
                }
                if (attributes > Max_Attributes || k - i > Max_Start_Tag)
                    return Placed(text, i,
                                  Reason_Text(TReasonText::XmlStartTagTooLarge)
                                      .arg(Max_Attributes)
                                      .arg(Max_Start_Tag));
            }
            if (at(k - 1) != u'/' && ++depth > Max_Depth)
                return Placed(text, i, Reason_Text(TReasonText::XmlTooDeep).arg(Max_Depth));
            i = k;
        }
    }
    return std::nullopt;
}

} // namespace

QString TRefusal::Message() const
{
    return Why + Reason_Text(TReasonText::XmlPlace).arg(Line).arg(Column);
}

namespace {

// The declaration at the head of a text: its length up to its '>', and the encoding it names.
struct TDeclaration {
    qsizetype Length = 0;
    QString Encoding;
};

TDeclaration Declaration(QStringView text)
{
    if (!text.startsWith(u"<?xml"))
        return {};
    // The whole declaration, however long: the parser follows an encoding named after any run of blanks.
    static const QRegularExpression declared(QStringLiteral(R"(^<\?xml[^>]*\bencoding\s*=\s*["']([^"']+)["'])"));
    const qsizetype end = text.indexOf(u'>');
    if (end < 0)
        return {};
    return {end + 1, declared.match(text.first(end + 1)).captured(1)};
}

// The bytes as the parser would read them: with a byte-order mark in its encoding. Without one it reads the
// declaration as its '<' stands (UTF-16 and UTF-32 told from the encodings that keep ASCII as it is) and
// switches to the encoding the declaration names for all after it, so that is done here too.
std::optional<QString> Decoded(const QByteArray& bytes, TRefusal& refusal)
{
    const auto decode = [&](QStringDecoder decoder, QByteArrayView part, const QString& name) -> std::optional<QString> {
        QString text = decoder(part);
        if (decoder.hasError()) {
            refusal = {Reason_Text(TReasonText::XmlNotValidText).arg(name)};
            return std::nullopt;
        }
        // Qt's decoders pass half of a UTF-16 pair alone, which no writer of text can give back.
        const qsizetype lone = LoneSurrogateAt(text);
        if (lone < 0)
            return text;
        const qsizetype lineStart = text.lastIndexOf(u'\n', lone) + 1;
        refusal = {Reason_Text(TReasonText::XmlHalfPair)
                       .arg(name)
                       .arg(text.at(lone).unicode(), 4, 16, QLatin1Char('0')),
                   1 + QStringView(text).first(lone).count(u'\n'), 1 + lone - lineStart};
        return std::nullopt;
    };
    const QStringConverter::Encoding head =
        QStringConverter::encodingForData(bytes, '<').value_or(QStringConverter::Utf8);
    const QString head_name = QString::fromLatin1(QStringConverter::nameForEncoding(head));
    if (QStringConverter::encodingForData(bytes))
        return decode(QStringDecoder(head), bytes, head_name);
    // The declaration ends at the first '>', a few bytes on in the wider encodings.
    const qsizetype end = bytes.indexOf('>');
    const QByteArrayView start = QByteArrayView(bytes).first(end < 0 ? 0 : std::min(bytes.size(), end + 4));
    const QString start_text = QStringDecoder(head)(start);
    const TDeclaration declaration = Declaration(start_text);
    if (declaration.Encoding.isEmpty())
        return decode(QStringDecoder(head), bytes, head_name);
    QStringDecoder rest(declaration.Encoding.toLatin1().constData());
    if (!rest.isValid()) {
        refusal = {Reason_Text(TReasonText::XmlUnknownEncoding).arg(declaration.Encoding)};
        return std::nullopt;
    }
    const QString declared = start_text.first(declaration.Length);
    const QByteArray declared_bytes = QStringEncoder(head)(declared);
    if (declared_bytes.size() > start.size() || start.first(declared_bytes.size()) != declared_bytes) {
        refusal = {Reason_Text(TReasonText::XmlNotValidText).arg(head_name)};
        return std::nullopt;
    }
    const std::optional<QString> after =
        decode(std::move(rest), QByteArrayView(bytes).sliced(declared_bytes.size()), declaration.Encoding);
    if (!after)
        return std::nullopt;
    return declared + *after;
}

// UTF-8 the parser reads as it stands: no byte-order mark but UTF-8's, and a declaration, if any, naming UTF-8.
bool Plain_Utf8(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (marked ? *marked != QStringConverter::Utf8
               : QStringConverter::encodingForData(bytes, '<').value_or(QStringConverter::Utf8) != QStringConverter::Utf8)
        return false;
    const QByteArrayView text = QByteArrayView(bytes).sliced(marked ? 3 : 0);
    const qsizetype end = text.startsWith("<?xml") ? text.indexOf('>') : -1;
    const QString encoding = Declaration(QString::fromLatin1(text.first(end + 1))).Encoding;
    return encoding.isEmpty() || encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<TChecked> Checked(const QByteArray& bytes, TRefusal& refusal)
{
    std::optional<TRefusal> refused;
    TChecked checked;
    // UTF-8 is checked as bytes and handed over as it stands: no text of twice its size is made of it.
    if (Plain_Utf8(bytes)) {
        if (!QByteArrayView(bytes).isValidUtf8()) {
            refusal = {Reason_Text(TReasonText::XmlNotUtf8)};
            return std::nullopt;
        }
        checked.Bytes = bytes;
        refused = Scan(QByteArrayView(bytes));
    } else {
        std::optional<QString> text = Decoded(bytes, refusal);
        if (!text)
            return std::nullopt;
        checked.Text = *std::move(text);
        checked.Decoded = true;
        refused = Scan(QStringView(checked.Text));
    }
    if (refused) {
        refusal = *std::move(refused);
        return std::nullopt;
    }
    return checked;
}

std::optional<QByteArray> Checked_Utf8(const QByteArray& bytes, TRefusal& refusal)
{
    std::optional<TChecked> checked = Checked(bytes, refusal);
    if (!checked)
        return std::nullopt;
    if (!checked->Decoded)
        return std::move(checked->Bytes);
    std::optional<QString> text = std::move(checked->Text);
    // A parser handed bytes would switch to the encoding the declaration names: it is made to name these.
    const QString name = Declaration(*text).Encoding;
    if (!name.isEmpty() && name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
        const qsizetype at = text->indexOf(name, text->indexOf(QLatin1String("encoding")));
        text->replace(at, name.size(), QStringLiteral("UTF-8"));
    }
    return text->toUtf8();
}

TReader::TReader(const TChecked& checked)
    : QXmlStreamReader(), FLeft(checked.Decoded ? checked.Text.size() : checked.Bytes.size())
{
    if (checked.Decoded)
        addData(checked.Text);
    else
        addData(checked.Bytes);
}

QXmlStreamReader::TokenType TReader::Next()
{
    const TokenType token = readNext();
    if (token == Characters || token == EntityReference)
        FLeft -= text().size();
    else if (token == StartElement)
        for (const QXmlStreamAttribute& a : attributes())
            FLeft -= a.value().size();
    if (FLeft < 0 && !hasError())
        raiseError(Reason_Text(TReasonText::XmlGrows));
    return token;
}

std::optional<TRefusal> Refusal(QStringView text)
{
    return Scan(text);
}

QString TElement::Text() const
{
    return Document_Text ? Document_Text->mid(Text_Start, Text_End - Text_Start) : QString();
}

namespace {

// The element tree: every element's text is a stretch of one shared text, as an element's own text and that
// of the elements inside it lie together, so nothing is copied into the elements around it.
class TTreeTokens : public TTokens {
public:
    explicit TTreeTokens(TElement& root) : FRoot(root) {}

    void Start(const QXmlStreamReader& reader, int depth) override
    {
        TElement* e = &FRoot;
        if (depth > 0) {
            FOpen.back()->Elements.emplace_back();
            e = &FOpen.back()->Elements.back();
        }
        e->Name = FNames.Get(reader.qualifiedName());
        const QXmlStreamAttributes attributes = reader.attributes();
        e->Attributes.reserve(static_cast<std::size_t>(attributes.size()));
        qsizetype length = 0;
        for (const QXmlStreamAttribute& a : attributes)
            length += a.value().size();
        e->Attribute_Values.reserve(length);
        for (const QXmlStreamAttribute& a : attributes) {
            e->Attributes.push_back({FNames.Get(a.qualifiedName()), e->Attribute_Values.size(), a.value().size()});
            e->Attribute_Values += a.value();
        }
        e->Document_Text = FText;
        e->Text_Start = FText->size();
        FOpen.push_back(e);
    }
    void End(int) override
    {
        FOpen.back()->Text_End = FText->size();
        FOpen.pop_back();
    }
    void Characters(const QXmlStreamReader& reader, int depth) override
    {
        if (reader.isCharacters() && reader.isWhitespace() && !reader.isCDATA())
            return;
        if (depth > 0)   // text between the root's elements belongs to none of them
            *FText += reader.text();
    }
    void Finish() { FText->squeeze(); }

private:
    TElement& FRoot;
    const std::shared_ptr<QString> FText = std::make_shared<QString>();
    std::vector<TElement*> FOpen;
    TNames FNames;
};

} // namespace

LoadResult Read(const QByteArray& bytes, TTokens& tokens, QString* error)
{
    TRefusal refusal;
    const std::optional<TChecked> checked = Checked(bytes, refusal);
    if (!checked) {
        if (error)
            *error = refusal.Message();
        return LoadResult::Malformed;
    }
    TReader reader(*checked);
    // Element and attribute names are taken as written, prefixes and all.
    reader.setNamespaceProcessing(false);
    int depth = -1;
    bool seen_root = false;
    QString message;
    while (message.isEmpty() && !reader.atEnd()) {
        switch (reader.Next()) {
        case QXmlStreamReader::StartElement:
            // The guard counts the tags as written; an entity could still open elements past them.
            if (depth + 1 >= Max_Depth) {
                message = Reason_Text(TReasonText::XmlTooDeep).arg(Max_Depth) + Place(reader);
                break;
            }
            // Attributes as the parser hands them over: the guard counted them as written.
            if (reader.attributes().size() > Max_Attributes) {
                message = Reason_Text(TReasonText::XmlTooManyAttributes).arg(Max_Attributes) + Place(reader);
                break;
            }
            seen_root = true;
            tokens.Start(reader, ++depth);
            break;
        case QXmlStreamReader::EndElement:
            tokens.End(depth--);
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            tokens.Characters(reader, depth);
            break;
        default:
            break;
        }
    }
    if (message.isEmpty() && reader.hasError())
        message = Parse_Error(reader) + Place(reader);
    if (message.isEmpty() && !seen_root)
        message = Reason_Text(TReasonText::XmlNoRoot) + Place(reader);
    if (message.isEmpty())
        return LoadResult::Ok;
    if (error)
        *error = message;
    return LoadResult::Malformed;
}

LoadResult Read_File(const QString& path, TTokens& tokens, QString* error)
{
    QByteArray bytes;
    if (!Read_User_File(path, bytes, error))
        return LoadResult::Missing;
    return Read(bytes, tokens, error);
}

namespace {

template <typename ReadIt>
LoadResult Into_Tree(TElement& root, ReadIt read)
{
    root = TElement();
    TTreeTokens tree(root);
    const LoadResult result = read(tree);
    if (result == LoadResult::Ok)
        tree.Finish();
    else
        root = TElement();
    return result;
}

} // namespace

LoadResult Parse(const QByteArray& bytes, TElement& root, QString* error)
{
    return Into_Tree(root, [&](TTokens& tree) { return Read(bytes, tree, error); });
}

LoadResult Load(const QString& path, TElement& root, QString* error)
{
    return Into_Tree(root, [&](TTokens& tree) { return Read_File(path, tree, error); });
}

const TElement* Child(const TElement* parent, QAnyStringView name)
{
    if (parent)
        for (const TElement& e : parent->Elements)
            if (e.Name == name)
                return &e;
    return nullptr;
}

QString ChildText(const TElement* parent, QAnyStringView name, const QString& def)
{
    const TElement* e = Child(parent, name);
    return e ? e->Text() : def;
}

std::optional<QString> Attribute(const TElement& element, QAnyStringView name)
{
    for (const TElement::TAttribute& a : element.Attributes)
        if (a.Name == name)
            return element.Attribute_Values.mid(a.Start, a.Length);
    return std::nullopt;
}

} // namespace Xml

namespace Xml {

bool Holds_Char(char32_t ch)
{
    return ch == 0x9 || ch == 0xA || ch == 0xD || (ch >= 0x20 && ch <= 0xD7FF) || (ch >= 0xE000 && ch <= 0xFFFD) ||
           (ch >= 0x10000 && ch <= 0x10FFFF);
}

QString Holdable(const QString& text)
{
    return Whole_Characters(text, &Holds_Char);
}

qsizetype First_Unheld(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            if (!Holds_Char(QChar::surrogateToUcs4(c, text[++i])))
                return i - 1;
        } else if (!Holds_Char(c.unicode())) {   // half of a pair alone too
            return i;
        }
    }
    return -1;
}

} // namespace Xml

XmlWriter::XmlWriter(const QString& rootName)
    : FWriter(std::make_unique<QXmlStreamWriter>(&FData))
{
    FWriter->setAutoFormatting(false);
    FWriter->writeStartElement(rootName);
    FDepth = 1;
}

XmlWriter::~XmlWriter() = default;

void XmlWriter::StartElement(const QString& name)
{
    FWriter->writeStartElement(name);
    ++FDepth;
}
void XmlWriter::Attribute(const QString& name, const QString& value)
{
    FWriter->writeAttribute(name, Xml::Holdable(value));
}
void XmlWriter::EndElement()
{
    FWriter->writeEndElement();
    --FDepth;
}
void XmlWriter::TextElement(const QString& name, const QString& value)
{
    const QString text = Xml::Holdable(value);
    const bool blank = text.trimmed().isEmpty();
    if (text.isEmpty() || (!blank && !text.contains(QLatin1Char('\r'))))
        return FWriter->writeTextElement(name, text);
    FWriter->writeStartElement(name);
    // A reader turns a CR written as it is, with the LF after it, into a LF: it is written as a reference. The
    // reader drops a text of blanks alone, but keeps it in a CDATA section.
    const QStringList parts = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            FWriter->writeEntityReference(QStringLiteral("#13"));
        if (parts[i].isEmpty())
            continue;
        if (blank)
            FWriter->writeCDATA(parts[i]);
        else
            FWriter->writeCharacters(parts[i]);
    }
    FWriter->writeEndElement();
}

QByteArray XmlWriter::Finish(const QString& comment)
{
    // A second call (Finish, then Save) must not append the comment again.
    if (FFinished)
        return FData;
    FFinished = true;
    // writeEndDocument would add a line break; close the open elements one by one instead.
    for (; FDepth > 0; --FDepth)
        FWriter->writeEndElement();
    if (!comment.isEmpty())
        FWriter->writeComment(Xml::Holdable(comment));
    return FData;
}

bool XmlWriter::Save(const QString& path, const QString& comment, TSaveFailure* failure)
{
    const QByteArray bytes = Finish(comment);
    // A file the stream writer gave up on half way would not be read again.
    if (FWriter->hasError()) {
        if (failure)
            *failure = TSaveFailure{TSaveFailure::TKind::kNoContent, QDir::toNativeSeparators(path), {}, {}};
        return false;
    }
    return SaveWholeFileTold(path, bytes, failure);
}
