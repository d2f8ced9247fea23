#include "platform/XmlDoc.h"
#include "platform/SaveFile.h"
#include "support/HeapBytes.h"
#include "support/PeakMemory.h"
#include "support/HostileXml.h"
#include "support/QStringPrinter.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class XmlFile : public testing::Test {
protected:
    Xml::LoadResult LoadText(const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("f.xml"));
        EXPECT_TRUE(SaveWholeFile(path, content));
        return Xml::Load(path, doc, &error);
    }

    QTemporaryDir dir;
    Xml::TElement doc;
    QString error;
};

} // namespace

TEST_F(XmlFile, ReadsChildrenTextAndAttributes)
{
    ASSERT_EQ(LoadText("<Par_Gen><BACnet_Type>1</BACnet_Type><Empty/><row a=\"x\" b=\"\"/><row a=\"y\"/></Par_Gen>"
                       "<!--SW_VERSION = 1.001-->"),
              Xml::LoadResult::Ok);
    const Xml::TElement* root = &doc;
    EXPECT_EQ(root->Name, QStringLiteral("Par_Gen"));
    EXPECT_EQ(Xml::ChildText(root, QStringLiteral("BACnet_Type"), QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_EQ(Xml::ChildText(root, QStringLiteral("Missing"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(Xml::ChildText(root, QStringLiteral("Empty"), QStringLiteral("dflt")), QString());
    EXPECT_EQ(Xml::Child(root, QStringLiteral("Missing")), nullptr);
    EXPECT_EQ(Xml::Child(nullptr, QStringLiteral("row")), nullptr);

    const std::vector<Xml::TElement>& all = root->Elements;
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(Xml::Attribute(all[2], QStringLiteral("a")), std::optional<QString>(QStringLiteral("x")));
    EXPECT_EQ(Xml::Attribute(all[2], QStringLiteral("b")), std::optional<QString>(QString()));  // present, empty
    EXPECT_EQ(Xml::Attribute(all[3], QStringLiteral("b")), std::nullopt);
    EXPECT_EQ(Xml::Attribute(Xml::TElement(), QStringLiteral("a")), std::nullopt);
}

// What the program's files hold reads as the document model read it: blanks alone dropped unless in a
// CDATA section, text of nested elements joined, entities resolved, names with their prefixes.
TEST_F(XmlFile, TextsReadAsWritten)
{
    ASSERT_EQ(LoadText("<R><A>  </A><B><![CDATA[  ]]></B><C> x &amp; &lt;y&gt; </C><D>a<i>b</i>c</D>"
                       "<p:E q:f=\"1\">&#233;</p:E></R>"),
              Xml::LoadResult::Ok);
    EXPECT_EQ(Xml::ChildText(&doc, QStringLiteral("A"), QStringLiteral("d")), QString());
    EXPECT_EQ(Xml::ChildText(&doc, QStringLiteral("B")), QStringLiteral("  "));
    EXPECT_EQ(Xml::ChildText(&doc, QStringLiteral("C")), QStringLiteral(" x & <y> "));
    EXPECT_EQ(Xml::ChildText(&doc, QStringLiteral("D")), QStringLiteral("abc"));
    const Xml::TElement* e = Xml::Child(&doc, QStringLiteral("p:E"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text(), QStringLiteral("\u00e9"));
    EXPECT_EQ(Xml::Attribute(*e, QStringLiteral("q:f")), std::optional<QString>(QStringLiteral("1")));
}

// Most editors and tools write a declaration, and people add comments: the root is found behind them.
TEST_F(XmlFile, TheRootElementIsFoundBehindDeclarationCommentsAndInstructions)
{
    const QByteArray starts[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Par_Gen><A>1</A></Par_Gen>",
        "<!--note--><Par_Gen><A>1</A></Par_Gen>",
        "<?xml version=\"1.0\"?>\n<!-- a -->\n<?style type=\"x\"?>\n<!DOCTYPE Par_Gen>\n<Par_Gen><A>1</A></Par_Gen>\n<!--end-->",
    };
    for (const QByteArray& content : starts) {
        SCOPED_TRACE(content.constData());
        ASSERT_EQ(LoadText(content), Xml::LoadResult::Ok);
        EXPECT_EQ(doc.Name, QStringLiteral("Par_Gen"));
        EXPECT_EQ(Xml::ChildText(&doc, QStringLiteral("A"), QStringLiteral("d")), QStringLiteral("1"));
    }
}

TEST_F(XmlFile, MissingAndMalformedFilesLeaveAnEmptyDocument)
{
    ASSERT_EQ(LoadText("<a><b>1</b></a>"), Xml::LoadResult::Ok);
    EXPECT_EQ(Xml::Load(dir.filePath(QStringLiteral("none.xml")), doc, &error), Xml::LoadResult::Missing);
    EXPECT_TRUE(doc.Name.isEmpty());

    for (const QByteArray& content : {QByteArray("<a><b></a>"), QByteArray(), QByteArray("\x00\x01\x02", 3)}) {
        ASSERT_EQ(LoadText("<a/>"), Xml::LoadResult::Ok);
        error.clear();
        EXPECT_EQ(LoadText(content), Xml::LoadResult::Malformed);
        EXPECT_TRUE(doc.Name.isEmpty() && doc.Elements.empty());
        EXPECT_FALSE(error.isEmpty());
    }
}

// Building a DOM of a deeply nested file took minutes: such a file is refused at once.
TEST_F(XmlFile, DeeplyNestedFileIsMalformedNotAStall)
{
    const auto nested = [](int depth, bool closed) {
        return QByteArray("<a>").repeated(depth) + (closed ? QByteArray("</a>").repeated(depth) : QByteArray());
    };
    ASSERT_EQ(LoadText(nested(256, true)), Xml::LoadResult::Ok);
    EXPECT_EQ(doc.Name, QStringLiteral("a"));

    for (const QByteArray& content : {nested(257, true), nested(300000, true), nested(300000, false)}) {
        error.clear();
        EXPECT_EQ(LoadText(content), Xml::LoadResult::Malformed);
        EXPECT_TRUE(doc.Name.isEmpty() && doc.Elements.empty());
        EXPECT_TRUE(error.startsWith(QStringLiteral("elements nested more than 256 deep (line 1, column "))) << error.toStdString();
    }
}

// The parser is quadratic in the attributes of one tag (80,000 took ten seconds): a tag past what any file
// of the program holds is refused before it is parsed, wherever it stands; markup inside comments and CDATA
// sections is no tag. A long tag of few attributes is a row the program wrote: one of 1.1 MB was refused.
TEST_F(XmlFile, AStartTagWithTooManyAttributesOrTooLongIsMalformed)
{
    const auto tag = [](int attributes, const QByteArray& value = "v") {
        QByteArray t = "<row";
        for (int i = 0; i < attributes; ++i)
            t += " a" + QByteArray::number(i) + "=\"" + value + "\"";
        return t + "/>";
    };
    const QByteArray many = tag(257), quoted = tag(300, "'>");
    for (const QByteArray& content :
         {"<R>" + tag(256) + "<!--" + many + "--><![CDATA[" + many + "]]><?p " + many + "?></R>",
          "<R a='>=' b=\"'\">" + tag(1, QByteArray(1100000, 'x')) + "</R>"}) {
        EXPECT_EQ(LoadText(content), Xml::LoadResult::Ok) << error.toStdString();
        EXPECT_EQ(doc.Elements.size(), 1u);
    }
    const QString utf16 = QStringLiteral("<R>\n") + QString::fromLatin1(many) + QStringLiteral("</R>");
    QByteArray utf16Bytes("\xff\xfe");
    utf16Bytes += QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
    for (const QByteArray& content : {"<R>\n" + many + "</R>", "<R>\n" + quoted + "</R>", many, utf16Bytes}) {
        error.clear();
        EXPECT_EQ(LoadText(content), Xml::LoadResult::Malformed);
        EXPECT_TRUE(doc.Name.isEmpty());
        EXPECT_TRUE(error.startsWith(QStringLiteral("a start tag with more than 256 attributes or longer than "
                                                    "16777216 characters (line ")))
            << error.toStdString();
    }
    // Only text handed over in memory, a workbook's part, can hold a tag longer than a file of ours.
    const std::optional<Xml::TRefusal> long_tag =
        Xml::Refusal(QString::fromLatin1("<R>\n" + tag(1, QByteArray(Xml::Max_Start_Tag, 'x')) + "</R>"));
    ASSERT_TRUE(long_tag.has_value());
    EXPECT_EQ(long_tag->Message(), QStringLiteral("a start tag with more than 256 attributes or longer than "
                                                  "16777216 characters (line 2, column 1)"));
}

// A document type of its own multiplied a 304 KB file into 400 M characters through entities, and gave every
// element thousands of attributes through defaults: each of its forms is refused before the parser runs, a
// document type that only names the root still reads.
TEST_F(XmlFile, ADocumentTypeWithDeclarationsOfItsOwnIsMalformed)
{
    const QByteArray laughs = "<!DOCTYPE R [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n"
                              "<R><A>&b;&b;&b;</A></R>";
    QByteArray defaults = "<!DOCTYPE R [<!ATTLIST A";
    for (int i = 0; i < 300; ++i)
        defaults += " a" + QByteArray::number(i) + " CDATA \"v\"";
    defaults += ">]>\n<R><A/></R>";
    const QString utf16 = QString::fromLatin1(laughs);
    QByteArray utf16Bytes("\xff\xfe");
    utf16Bytes += QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
    const struct {
        QByteArray content;
        const char* place;
    } cases[] = {
        {laughs, "(line 1, column 1)"},
        {defaults, "(line 1, column 1)"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE R []><R/>", "(line 2, column 1)"},                  // empty subset
        {"<!DOCTYPE R SYSTEM \"r.dtd\" [<!ENTITY e \"x\">]><R>&e;</R>", "(line 1, column 1)"},
        {"<!DOCTYPE R [<!ENTITY % p \"<!ENTITY e 'x'>\"> %p;]><R/>", "(line 1, column 1)"},   // parameter entity
        {"<!-- x -->\n<!ENTITY e \"x\"><R/>", "(line 2, column 1)"},                            // outside a DOCTYPE
        {"<!ATTLIST R a CDATA \"v\"><R/>", "(line 1, column 1)"},
        {utf16Bytes, "(line 1, column 1)"},
        // The parser decodes UTF-7 through ICU, in which '<' may be "+ADw-": the guard reads the text it decodes.
        {"<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-!DOCTYPE R +AFsAPA-!ENTITY e +ACI-xxxxxxxx+ACIAPgBd-+AD4APA-R"
         "+AD4-+ACY-e+ADsAJg-e+ADsAPA-/R+AD4-",
         "(line 1, column 39)"},
        {"<?xml version=\"1.0\"" + QByteArray(300, ' ') + "encoding=\"UTF-7\"?>+ADw-!DOCTYPE R +AFsAPA-!ENTITY e "
         "+ACI-x+ACIAPgBd-+AD4APA-R+AD4-+ACY-e+ADsAPA-/R+AD4-",
         "(line 1, column 338)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.left(60).constData());
        error.clear();
        EXPECT_EQ(LoadText(c.content), Xml::LoadResult::Malformed);
        EXPECT_TRUE(doc.Name.isEmpty());
        EXPECT_EQ(error, QStringLiteral("a document type with declarations of its own ") + QLatin1String(c.place)) << error.toStdString();
    }
    for (const QByteArray& content : {QByteArray("<!DOCTYPE R SYSTEM \"a[b].dtd\"><R><A>1</A></R>"),
                                      QByteArray("<!DOCTYPE R PUBLIC '-//x//y' 'r>.dtd'><R><A>1</A></R>"),
                                      QByteArray("<R><A><![CDATA[<!DOCTYPE R [<!ENTITY e 'x'>]>]]>1</A><!--<!ENTITY-->"
                                                 "</R>")}) {
        SCOPED_TRACE(content.constData());
        EXPECT_EQ(LoadText(content), Xml::LoadResult::Ok) << error.toStdString();
        EXPECT_TRUE(Xml::ChildText(&doc, QStringLiteral("A")).endsWith(QLatin1Char('1')));
    }
}

TEST(XmlWriter, NoDeclarationNoIndentationAttributesInOrderCommentAfterRoot)
{
    XmlWriter w(QStringLiteral("IEC61850_Variables"));
    w.StartElement(QStringLiteral("row"));
    w.Attribute(QStringLiteral("Zeta"), QStringLiteral("1"));
    w.Attribute(QStringLiteral("Alpha"), QStringLiteral("a<b&\"c\""));
    w.Attribute(QStringLiteral("Mid"), QString());
    w.EndElement();
    w.TextElement(QStringLiteral("Name"), QStringLiteral("\u00e8 & <x>"));
    EXPECT_EQ(w.Finish(QStringLiteral("SW_VERSION = 1.001")),
              QByteArray("<IEC61850_Variables><row Zeta=\"1\" Alpha=\"a&lt;b&amp;&quot;c&quot;\" Mid=\"\"/>"
                         "<Name>\xC3\xA8 &amp; &lt;x&gt;</Name></IEC61850_Variables><!--SW_VERSION = 1.001-->"));
}

TEST(XmlWriter, SaveClosesOpenElementsAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xml"));
    XmlWriter w(QStringLiteral("Root"));
    w.StartElement(QStringLiteral("Open"));
    w.TextElement(QStringLiteral("Deep"), QStringLiteral("v"));
    ASSERT_TRUE(w.Save(path, QStringLiteral("SW_VERSION = 1.000")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<Root><Open><Deep>v</Deep></Open></Root><!--SW_VERSION = 1.000-->"));

    Xml::TElement doc;
    ASSERT_EQ(Xml::Load(path, doc), Xml::LoadResult::Ok);
    EXPECT_EQ(Xml::ChildText(Xml::Child(&doc, QStringLiteral("Open")), QStringLiteral("Deep")), QStringLiteral("v"));

    XmlWriter bad(QStringLiteral("Root"));
    EXPECT_FALSE(bad.Save(dir.filePath(QStringLiteral("no/such/t.xml"))));
}

// An unpaired surrogate stopped the stream writer half way, "...Mnemonic=\"\"/></></></><!---->", and the file
// was saved as written: the next load could not read it. Every value now comes back as the reader reads it.
TEST(XmlWriter, ATextXmlCannotHoldIsMadeHoldableAndTheFileReadsBack)
{
    const QChar high(0xD83D), low(0xDE00);
    const struct {
        QString value, read;
    } cases[] = {
        {QStringLiteral("a") + high + QStringLiteral("b"), QStringLiteral("a\uFFFDb")},
        {QStringLiteral("a") + low + high, QStringLiteral("a\uFFFD\uFFFD")},
        {QString(high) + low, QStringLiteral("\U0001F600")},
        {QStringLiteral("a\x01\x1F\uFFFE\uFFFFb\t"), QStringLiteral("ab\t")},   // left out, as the stream writer does
        {QString(high), QStringLiteral("\uFFFD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read.toStdString());
        EXPECT_EQ(Xml::Holdable(c.value), c.read);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.xml"));
        XmlWriter w(QStringLiteral("Root"));
        w.StartElement(QStringLiteral("row"));
        w.Attribute(QStringLiteral("Mnemonic"), c.value);
        w.EndElement();
        w.TextElement(QStringLiteral("Text"), c.value);
        TSaveFailure failure;
        ASSERT_TRUE(w.Save(path, c.value, &failure)) << Save_Failure_Text(failure).toStdString();
        QString error;
        Xml::TElement doc;
        ASSERT_EQ(Xml::Load(path, doc, &error), Xml::LoadResult::Ok) << error.toStdString();
        const Xml::TElement* row = Xml::Child(&doc, QStringLiteral("row"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Xml::Attribute(*row, QStringLiteral("Mnemonic")), c.read);
        EXPECT_EQ(Xml::ChildText(&doc, QStringLiteral("Text")), c.read.trimmed().isEmpty() ? QString() : c.read);
    }
}

TEST(XmlWriter, NoCommentWhenNoneIsGivenAndFinishingTwiceAddsNothing)
{
    XmlWriter w(QStringLiteral("Root"));
    EXPECT_EQ(w.Finish(), QByteArray("<Root/>"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xml"));
    XmlWriter twice(QStringLiteral("Root"));
    const QByteArray first = twice.Finish(QStringLiteral("SW_VERSION = 1.001"));
    ASSERT_TRUE(twice.Save(path, QStringLiteral("SW_VERSION = 1.001")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
    EXPECT_EQ(first, QByteArray("<Root/><!--SW_VERSION = 1.001-->"));
}

// An element's text is its own and that of the elements inside it; each is kept once, however deep it stands,
// so a document costs a small multiple of its size.
TEST(XmlParse, EachTextIsKeptOnceWhateverTheNesting)
{
    const QByteArray words(2000, 'w');
    QByteArray content;
    for (int i = 0; i < 128; ++i)
        content += "<e>" + words;
    for (int i = 0; i < 128; ++i)
        content += "</e>";
    Xml::TElement root;
    const std::ptrdiff_t held = HeapGrowth([&] { ASSERT_EQ(Xml::Parse(content, root), Xml::LoadResult::Ok); });
    EXPECT_LT(held, 8 * content.size());   // copied into every element around it, it was 60 times the file
    const Xml::TElement* inner = &root;
    for (int i = 0; i < 126; ++i)
        inner = &inner->Elements.front();
    EXPECT_EQ(inner->Text(), QString::fromLatin1(words + words));
    EXPECT_EQ(root.Elements.front().Text().size(), 127 * words.size());
}

TEST_F(XmlFile, TheGuardReadsTheCharactersTheParserReadsWhateverTheDeclaredEncoding)
{
    // A declaration of the encoding the bytes are in, no byte-order mark: the guard read the bytes as ASCII,
    // the parser as declared.
    const QString bomb = Entity_Bomb(QStringLiteral("R"));
    for (const char* name : {"UTF-16LE", "UTF-16BE", "UTF-16", "UTF-32", "UTF-32LE", "UTF-32BE", "ISO-8859-1"})
        for (const bool ascii_declaration : {true, false}) {
            SCOPED_TRACE(std::string(name) + (ascii_declaration ? ", declared in ASCII" : ""));
            const QByteArray bytes = Declared_In(name, bomb, ascii_declaration);
            ExpectPeakUnder(1 << 20, "an entity bomb", [&] {
                EXPECT_EQ(LoadText(bytes), Xml::LoadResult::Malformed);
            });
            EXPECT_EQ(error, QStringLiteral("a document type with declarations of its own (line 2, column 1)"));
            // The same encoding without the entities reads as written.
            const QString plain = QStringLiteral("<R><A>\u00e9t\u00e9</A></R>");
            EXPECT_EQ(LoadText(Declared_In(name, plain, ascii_declaration)), Xml::LoadResult::Ok) << error.toStdString();
            EXPECT_EQ(Xml::ChildText(&doc, QStringLiteral("A")), QStringLiteral("\u00e9t\u00e9"));
        }
    // A byte-order mark settles the encoding, whatever the declaration names.
    EXPECT_EQ(LoadText("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16LE\"?><R><A>\xC3\xA9</A></R>"),
              Xml::LoadResult::Ok)
        << error.toStdString();
    EXPECT_EQ(Xml::ChildText(&doc, QStringLiteral("A")), QStringLiteral("\u00e9"));
    const struct {
        QByteArray content;
        const char* error;
    } refused[] = {
        {"<?xml version=\"1.0\" encoding=\"no-such-encoding\"?><R/>",
         "text in the encoding \"no-such-encoding\", which is not known (line 1, column 1)"},
        {"<R><A>\xC3</A></R>", "text that is not valid UTF-8 (line 1, column 1)"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(LoadText(c.content), Xml::LoadResult::Malformed);
        EXPECT_EQ(error, QLatin1String(c.error));
    }
}

TEST(XmlReader, ATextThatGrowsPastItsOwnLengthIsRefusedAsItIsRead)
{
    // Past the guard, as if it had missed the entities: the reader itself stops.
    // Within the parser's own limit of characters an entity may grow to.
    const QString ten_a = QStringLiteral("&a;").repeated(10), ten_b = QStringLiteral("&b;").repeated(10);
    Xml::TReader reader(
        QStringLiteral("<!DOCTYPE R [<!ENTITY a \"%1\"><!ENTITY b \"%2\"><!ENTITY c \"%3\">]><R>&c;</R>")
            .arg(QString(40, u'a'), ten_a, ten_b));
    while (!reader.atEnd())
        reader.Next();
    EXPECT_EQ(reader.errorString(), QStringLiteral("text that grows past the file's own length as it is read"));
    Xml::TReader plain(QStringLiteral("<R a=\"&amp;&lt;\">&amp;&amp;<![CDATA[x]]></R>"));
    while (!plain.atEnd())
        plain.Next();
    EXPECT_FALSE(plain.hasError()) << plain.errorString().toStdString();
}
