#include "platform/XmlDoc.h"
#include "platform/SaveFile.h"
#include "platform/UserFile.h"
#include <QRegularExpression>
#include <QStringDecoder>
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
    return QStringLiteral(" (line %1, column %2)").arg(reader.lineNumber()).arg(reader.columnNumber());
}

char16_t Code(char c) { return static_cast<unsigned char>(c); }
char16_t Code(QChar c) { return c.unicode(); }

// Where the ASCII character c next stands from `from` on, -1 when nowhere.
qsizetype Find(QByteArrayView text, char16_t c, qsizetype from) { return text.indexOf(static_cast<char>(c), from); }
qsizetype Find(QStringView text, char16_t c, qsizetype from) { return text.indexOf(QChar(c), from); }

// The refusal at offset At, placed as the parser places its errors.
template <typename View>
TRefusal Placed(View text, qsizetype At, const QString& Why)
{
    TRefusal r{Why};
    for (qsizetype k = 0; k < At; ++k, ++r.Column)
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
                return Placed(text, i, QStringLiteral("a document type with declarations of its own"));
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
                                  QStringLiteral("a start tag with more than %1 attributes or longer than %2 characters")
                                      .arg(Max_Attributes)
                                      .arg(Max_Start_Tag));
            }
            if (at(k - 1) != u'/' && ++depth > Max_Depth)
                return Placed(text, i, QStringLiteral("elements nested more than %1 deep").arg(Max_Depth));
            i = k;
        }
    }
    return std::nullopt;
}

} // namespace

QString TRefusal::Message() const
{
    return Why + QStringLiteral(" (line %1, column %2)").arg(Line).arg(Column);
}

std::optional<TRefusal> Refusal(const QByteArray& bytes)
{
    // UTF-16 and UTF-32 files are looked at as text, and so are files declaring an encoding beyond the built-in
    // ones, which the parser decodes through ICU and which may spell markup otherwise (UTF-7 writes '<' as
    // "+ADw-"). Every other encoding the parser takes keeps ASCII as it is.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes, '<');
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decode(*encoding);
        return Refusal(QStringView(QString(decode(bytes))));
    }
    // Only a declaration names an encoding, and the files the program writes have none: they are spared the
    // pattern below, whose compiling a fresh process would pay on its first file.
    QByteArrayView head(bytes);
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    if (!head.startsWith("<?xml"))
        return Scan(QByteArrayView(bytes));
    // The whole declaration, however long: the parser follows an encoding named after any run of blanks.
    static const QRegularExpression declared(
        QStringLiteral(R"(^(?:\x{EF}\x{BB}\x{BF})?<\?xml[^>]*\bencoding\s*=\s*["']([^"']+)["'])"));
    const qsizetype declarationEnd = bytes.indexOf('>');
    const QRegularExpressionMatch match =
        declared.match(QString::fromLatin1(bytes.left(declarationEnd < 0 ? 0 : declarationEnd + 1)));
    const QByteArray name = match.captured(1).toLatin1();
    if (match.hasMatch() && !QStringConverter::encodingForName(name.constData())) {
        QStringDecoder decode(name.constData());
        if (decode.isValid())
            return Refusal(QStringView(QString(decode(bytes))));
    }
    return Scan(QByteArrayView(bytes));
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
    if (const std::optional<TRefusal> refused = Refusal(bytes)) {
        if (error)
            *error = refused->Message();
        return LoadResult::Malformed;
    }
    QXmlStreamReader reader(bytes);
    // Element and attribute names are taken as written, prefixes and all.
    reader.setNamespaceProcessing(false);
    int depth = -1;
    bool seen_root = false;
    QString message;
    while (message.isEmpty() && !reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The guard counts the tags as written; an entity could still open elements past them.
            if (depth + 1 >= Max_Depth) {
                message = QStringLiteral("elements nested more than %1 deep").arg(Max_Depth) + Place(reader);
                break;
            }
            // Attributes as the parser hands them over: the guard counted them as written.
            if (reader.attributes().size() > Max_Attributes) {
                message = QStringLiteral("a start tag with more than %1 attributes").arg(Max_Attributes) + Place(reader);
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
        message = reader.errorString() + Place(reader);
    if (message.isEmpty() && !seen_root)
        message = QStringLiteral("no root element") + Place(reader);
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
void XmlWriter::Attribute(const QString& name, const QString& value) { FWriter->writeAttribute(name, value); }
void XmlWriter::EndElement()
{
    FWriter->writeEndElement();
    --FDepth;
}
void XmlWriter::TextElement(const QString& name, const QString& text)
{
    // The reader drops a text of blanks alone, but keeps it in a CDATA section.
    if (text.isEmpty() || !text.trimmed().isEmpty())
        return FWriter->writeTextElement(name, text);
    FWriter->writeStartElement(name);
    FWriter->writeCDATA(text);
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
        FWriter->writeComment(comment);
    return FData;
}

bool XmlWriter::Save(const QString& path, const QString& comment, QString* error)
{
    return SaveWholeFileTold(path, Finish(comment), error);
}
