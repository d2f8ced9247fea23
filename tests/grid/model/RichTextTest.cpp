#include "grid/model/RichText.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>
#include <limits>

TEST(RichTextToPlainText, Cases)
{
    struct Case {
        const char* rtf;
        QString plain;
    };
    const Case cases[] = {
        // What a rich-text editor writes: tables and the document's settings are no text.
        {R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}}{\colortbl ;\red255\green0\blue0;})"
         R"({\*\generator Riched20 10.0;}\viewkind4\uc1\pard\cf1\f0\fs20 Hello \b world\b0\par
Second\line line\par
})",
         QStringLiteral("Hello world\r\nSecond\r\nline")},
        {R"({\rtf1 caf\'e9 \'80 \'9f})", QStringLiteral("café € Ÿ")},
        {R"({\rtf1 \u8364?\u-3?x\uc0\u946 y})", QStringLiteral("€\uFFFDxβy")},
        {R"({\rtf1{\uc2\u8364??}ab})", QStringLiteral("€ab")},
        {R"({\rtf1 a\\b\{c\}\~d\_e\tab f})", QStringLiteral("a\\b{c}\u00A0d-e\tf")},
        {R"({\rtf1 {\b bold} {\*\unknown dropped}{\pict\pngblip 89504e47}kept})", QStringLiteral("bold kept")},
        {"{\\rtf1 a{\r\n\\*\\unknown dropped}{\n\\info dropped}b}", QStringLiteral("ab")},   // after a line break too
        {R"({\rtf1 a\bin3 }}}b})", QStringLiteral("ab")},
        {R"({\rtf1 x\fs99999999999999999999 y})", QStringLiteral("xy")},
        // Damaged markup still gives what text there is, without running past the end.
        {R"({\rtf1 open {\i group)", QStringLiteral("open group")},
        {R"(}} close\)", QStringLiteral(" close")},
        {R"({\rtf1 a\'4)", QStringLiteral("a")},
        {"", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(RichTextToPlainText(QString::fromUtf8(c.rtf)), c.plain);
    }
}

namespace {
TRichFormat Plain() { return TRichFormat{}; }
TRichFormat With(void (*change)(TRichFormat&))
{
    TRichFormat f;
    change(f);
    return f;
}

// Runs written, read and written again give the same RTF, and their text reads back whole but for the control
// characters that carry nothing (all but tabs and paragraph marks).
void ExpectTheSameRtfReadBack(const std::vector<TRichRun>& Runs)
{
    TRichDocument doc;
    doc.Runs = Runs;
    const QString rtf = WriteRichText(doc);
    const TRichDocument back = ReadRichText(rtf);
    const auto text = [](const TRichDocument& Document) {
        QString all;
        for (const TRichRun& r : Document.Runs)
            for (const QChar c : r.Text)
                if (c.unicode() >= 0x20 || c == u'\n' || c == u'\t')
                    all += c;
        return all;
    };
    EXPECT_EQ(text(back), text(doc));
    EXPECT_EQ(WriteRichText(back).toStdString(), rtf.toStdString());
}
} // namespace

TEST(ReadRichText, RunsCarryTheFormatsOfficeProgramsWrite)
{
    const char* rtf =
        R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman{\*\panose 0} Times New Roman;}})"
        R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}{\stylesheet{\s1 Heading;}})"
        R"(\pard\plain\fs20 a{\b b}{\i\f1 c}\ul d\ulnone{\strike e}{\cf1 f}{\highlight2 g}{\super h}{\sub i}{\up4 j}{\dn4 k}\par})";
    const TRichDocument doc = ReadRichText(QString::fromUtf8(rtf));
    EXPECT_TRUE(doc.Complete);
    auto f = [](auto change) {
        TRichFormat x;
        x.FontName = QStringLiteral("Arial");
        x.FontSize = 20;
        change(x);
        return x;
    };
    const std::vector<TRichRun> expected = {
        {"a", f([](TRichFormat&) {})},
        {"b", f([](TRichFormat& x) { x.Bold = true; })},
        {"c", f([](TRichFormat& x) { x.Italic = true, x.FontName = QStringLiteral("Times New Roman"); })},
        {"d", f([](TRichFormat& x) { x.Underline = true; })},
        {"e", f([](TRichFormat& x) { x.StrikeOut = true; })},
        {"f", f([](TRichFormat& x) { x.Color = RGB(255, 0, 0); })},
        {"g", f([](TRichFormat& x) { x.BackColor = RGB(0, 0, 255); })},
        {"h", f([](TRichFormat& x) { x.Script = TRichScript::rsSuperscript; })},
        {"i", f([](TRichFormat& x) { x.Script = TRichScript::rsSubscript; })},
        {"j", f([](TRichFormat& x) { x.Offset = 4; })},
        {"k", f([](TRichFormat& x) { x.Offset = -4; })},
    };
    EXPECT_EQ(doc.Runs, expected);
}

TEST(ReadRichText, CodePageOfTheDocument)
{
    EXPECT_EQ(RichTextToPlainText(QStringLiteral(R"({\rtf1\ansi\ansicpg437 \'82\'e1})")), QStringLiteral("éß"));
    EXPECT_EQ(RichTextToPlainText(QStringLiteral(R"({\rtf1\ansi\ansicpg28591 \'80})")), QStringLiteral("\u0080"));
    // A literal byte above 127 is a byte of the page too (the cell string holds one byte per character).
    EXPECT_EQ(RichTextToPlainText(QString::fromLatin1("{\\rtf1 \x80}")), QStringLiteral("€"));
}

TEST(WriteRichText, ReadsBackAsWrittenIn7BitAscii)
{
    TRichDocument doc;
    TRichFormat bold = With([](TRichFormat& f) { f.Bold = true, f.FontName = QStringLiteral("Courier New"); });
    TRichFormat red = With([](TRichFormat& f) { f.Color = RGB(200, 10, 20), f.FontSize = 30, f.Underline = true; });
    TRichFormat raised = With([](TRichFormat& f) { f.Offset = 4, f.Script = TRichScript::rsSuperscript; });
    TRichFormat marked = With([](TRichFormat& f) { f.BackColor = RGB(1, 2, 3), f.Italic = true, f.StrikeOut = true; });
    doc.Append(u"plain {braces} \\ café € ", Plain());
    doc.Append(u"bold\ttab\u2028line", bold);
    doc.Append(u"\nαβγ 😀", red);
    doc.Append(u"2", raised);
    doc.Append(u"x\u00A0y", marked);
    const QString rtf = WriteRichText(doc);
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << rtf.toStdString();
    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi")));
    // Runs in the default font name none: the table holds only fonts with a name.
    EXPECT_TRUE(rtf.contains(QLatin1String("{\\fonttbl{\\f0\\fnil Courier New;}}"))) << rtf.toStdString();
    const TRichDocument back = ReadRichText(rtf);
    EXPECT_TRUE(back.Complete);
    EXPECT_EQ(back.Runs, doc.Runs);
    EXPECT_EQ(back.PlainText(), QStringLiteral("plain {braces} \\ café € bold\ttab\r\nline\r\nαβγ 😀2x\u00A0y"));
    EXPECT_EQ(ReadRichText(WriteRichText(TRichDocument{})).Runs, std::vector<TRichRun>{});
}

// A bold or italic run that mixes Latin with a shaped or right-to-left script in one cell reads back whole, its
// weight and posture on both sides, next to a plain run.
TEST(WriteRichText, MixedScriptRunsReadBackWithTheirWeightAndPosture)
{
    TRichFormat bold = With([](TRichFormat& f) { f.Bold = true; });
    TRichFormat italic = With([](TRichFormat& f) { f.Italic = true; });
    TRichFormat both = With([](TRichFormat& f) { f.Bold = true, f.Italic = true; });
    const struct {
        const char16_t* Text;
        TRichFormat Format;
    } cases[] = {
        {u"Hello \u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 world", bold},
        {u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35abc", italic},
        {u"x \u0928\u092E\u0938\u094D\u0924\u0947 \u05E9\u05DC\u05D5\u05DD y", both},
    };
    for (const auto& c : cases) {
        TRichDocument doc;
        doc.Append(u"plain ", Plain());
        doc.Append(c.Text, c.Format);
        doc.Append(u" end", Plain());
        const QString rtf = WriteRichText(doc);
        SCOPED_TRACE(rtf.toStdString());
        EXPECT_EQ(ReadRichText(rtf).Runs, doc.Runs);
    }
}

// Runs that the file cannot tell apart (one format, or fonts whose names differ only by what a font table cannot
// keep) read back as one run: Latin beside Hebrew or Thai in them was written under a new \plain at each change of
// script, so the text read back wrote other RTF. What is written, read and written again is the same RTF.
TEST(WriteRichText, RunsTheFileCannotTellApartWriteTheSameRtfWhenReadBack)
{
    const auto font = [](const QString& Name) {
        TRichFormat f = Plain();
        f.FontName = Name, f.Bold = true;
        return f;
    };
    const auto run = [](const char16_t* Text, const TRichFormat& Format) { return TRichRun{QString::fromUtf16(Text), Format}; };
    const struct {
        const char* What;
        std::vector<TRichRun> Runs;
    } documents[] = {
        {"one format", {run(u"abc ", Plain()), run(u"\u05E9\u05DC\u05D5\u05DD", Plain()), run(u" def", Plain())}},
        {"one format, Thai first", {run(u"\u0E2A\u0E27\u0E31", font("Tahoma")), run(u"xyz", font("Tahoma"))}},
        {"a name with \";\"", {run(u"abc", font("Arial")), run(u"\u05D0\u05D1", font("Ari;al"))}},
        {"a name with spaces", {run(u"\u0928\u092E", font(" Arial ")), run(u"abc", font("Arial")), run(u"d", font("\tArial"))}},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.What);
        ExpectTheSameRtfReadBack(d.Runs);
    }
}

// Documents from the rich edit or a caller, not from the reader: sizes and offsets past the range the reader takes
// (a size of none was written as \fs0 and read back as the default; a lowering by the lowest int overflowed),
// colours past red, green and blue (a system colour and its index as red took two entries that read back alike),
// fonts whose names the table escapes, runs that write no character (empty, or control characters alone: their
// format stood in the file alone and read back as nothing), paragraph marks at the edges of runs, a surrogate pair
// split between runs.
// What is written, read and written again is the same RTF, and the text reads back whole.
TEST(WriteRichText, FormatsAndTextsPastWhatTheFileKeepsWriteWhatReadsBack)
{
    const auto run = [](const char16_t* Text, void (*Change)(TRichFormat&)) {
        return TRichRun{QString::fromUtf16(Text), With(Change)};
    };
    const auto plain = [](TRichFormat&) {};
    const auto bold = [](TRichFormat& f) { f.Bold = true; };
    const struct {
        const char* What;
        std::vector<TRichRun> Runs;
    } documents[] = {
        {"no size", {run(u"a", [](TRichFormat& f) { f.FontSize = 0; }), run(u"b", plain)}},
        {"a size below none", {run(u"a", [](TRichFormat& f) { f.FontSize = -2; })}},
        {"the largest size", {run(u"a", [](TRichFormat& f) { f.FontSize = 3276; })}},
        {"a size past the largest", {run(u"a", [](TRichFormat& f) { f.FontSize = 4000; }), run(u"b", plain)}},
        {"an offset past the largest", {run(u"a", [](TRichFormat& f) { f.Offset = 2000000; })}},
        {"a lowering past the largest", {run(u"a", [](TRichFormat& f) { f.Offset = -1000001; })}},
        {"the lowest offset", {run(u"a", [](TRichFormat& f) { f.Offset = std::numeric_limits<int>::min(); })}},
        {"a system colour beside its red",
         {run(u"a", [](TRichFormat& f) { f.Color = 0xFF000008; }), run(u"b", [](TRichFormat& f) { f.Color = 8; })}},
        {"a background past red, green and blue", {run(u"a", [](TRichFormat& f) { f.BackColor = 0x20FFFFFF; })}},
        {"fonts the table escapes",
         {run(u"a", [](TRichFormat& f) { f.FontName = QStringLiteral("{Br\\ace}"); }),
          run(u"b", [](TRichFormat& f) { f.FontName = QStringLiteral("Caf\u00E9\u00A0Sans"); }),
          run(u"c", [](TRichFormat& f) { f.FontName = QStringLiteral("\u65E5\u672C \U0001F600 \xD800"); }),
          run(u"d", [](TRichFormat& f) { f.FontName = QStringLiteral("; \t"); })}},
        {"an empty run", {run(u"a", plain), run(u"", bold), run(u"b", plain)}},
        {"control characters alone", {run(u"a", plain), run(u"\x01\r\x1F", bold), run(u"b", plain)}},
        {"an empty run last", {run(u"a\n", plain), run(u"", bold)}},
        {"paragraph marks at the edges", {run(u"\n", bold), run(u"a\n", plain), run(u"\n", bold)}},
        {"a surrogate pair split", {run(u"x\xD83D", bold), run(u"\xDE00y\xDC00", plain)}},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.What);
        ExpectTheSameRtfReadBack(d.Runs);
    }
}

// Exports write a rich text on one line. What the writer gives must read the same with its line breaks gone;
// another writer's text, made one line by RichTextOnOneLine, too.
TEST(WriteRichText, ParagraphsOfOneFormatSurviveTheLossOfLineBreaks)
{
    TRichDocument doc;
    doc.Append(u"one\ntwo\n\nthree\u2028four\tfive", Plain());
    doc.Append(u"\nsix", With([](TRichFormat& f) { f.Bold = true; }));
    QString rtf = WriteRichText(doc);
    rtf.remove(u'\r').remove(u'\n');
    EXPECT_EQ(ReadRichText(rtf).Runs, doc.Runs) << rtf.toStdString();
}

TEST(RichTextOnOneLine, ReadsAsTheTextWithItsLineBreaks)
{
    const char* const cases[] = {
        "{\\rtf1 one\\par\r\ntwo\\par\r\n}",
        "{\\rtf1 {\\b\r\n1}\\fs\r\n20 x\\li-\n5y\\par-\r\nz}",   // numbers, a minus, a minus as text
        "{\\rtf1 a\\\r\nb\\\nc}",                                       // a break escaped: a paragraph
        "{\\rtf1 \\\\par\r\nx\\{\r\n\\'e9\r\n\\par\r\n y}",            // symbols and text stay as they were
        "{\\rtf1 a{\r\n\\*\\unknown hidden}b}",                            // a destination after a break
        "\\",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        const QString rtf = QString::fromLatin1(c);
        const QString line = RichTextOnOneLine(rtf);
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << line.toStdString();
        EXPECT_EQ(ReadRichText(line).Runs, ReadRichText(rtf).Runs) << line.toStdString();
    }
    EXPECT_EQ(RichTextToPlainText(RichTextOnOneLine(QStringLiteral("{\\rtf1 one\\par\r\ntwo}"))),
              QStringLiteral("one\r\ntwo"));
}

TEST(ReadRichText, DamagedInputGivesTheTextSoFarInLinearTime)
{
    const QString deep = QStringLiteral("{\\rtf1 a") + QString(100000, u'{') + QStringLiteral("b") + QString(100000, u'}');
    TRichDocument doc = ReadRichText(deep);
    EXPECT_FALSE(doc.Complete);
    EXPECT_EQ(doc.PlainText(), QStringLiteral("a"));

    doc = ReadRichText(QStringLiteral("{\\rtf1 {\\b cut"));
    EXPECT_FALSE(doc.Complete);
    EXPECT_EQ(doc.PlainText(), QStringLiteral("cut"));

    // A huge \bin declares bytes that are not there; nothing is reserved for them.
    doc = ReadRichText(QStringLiteral("{\\rtf1 x\\bin2147483647 abc}"));
    EXPECT_EQ(doc.PlainText(), QStringLiteral("x"));

    EXPECT_EQ(RichTextToPlainText(QStringLiteral("{\\rtf1 \\u70000?\\u-40000?\\u65535?}")), QStringLiteral("\uFFFD\uFFFD\uFFFF"));
    EXPECT_EQ(RichTextToPlainText(QStringLiteral("{\\rtf1 \\unknownword12 \\zzz a\\fs-99999999999 b}")), QStringLiteral("ab"));
}

struct CharsetCase {
    int Charset;
    const char* Body;       // the text in font 1, which has the charset
    const char16_t* Text;
};
const CharsetCase kCharsetCases[] = {
    {0, R"(\'e1\'80)", u"á€"},
    {1, R"(\'e1)", u"б"},                          // the default charset: the document's page (1251 here)
    {2, R"(\'e1\'80)", u"á\u0080"},                 // a symbol font keeps its bytes
    {77, R"(\'e1)", u"б"},                         // a charset not known here: the document's page
    {128, R"(\'82\'a0\'83e\'81\\a)", u"あテ―a"},  // trail bytes also as plain and escaped characters
    {128, R"(\'b1)", u"ｱ"},                         // a single byte of a double-byte page
    {129, R"(\'b0\'a1)", u"가"},
    {134, R"(\'c4\'e3)", u"你"},
    {136, R"(\'a7A)", u"你"},
    {161, R"(\'e1)", u"α"},
    {162, R"(\'fd)", u"ı"},
    {163, R"(\'f0)", u"đ"},
    {177, R"(\'e0)", u"א"},
    {178, R"(\'c7)", u"ا"},
    {186, R"(\'e0)", u"ą"},
    {204, R"(\'e1)", u"б"},
    {222, R"(\'a1)", u"ก"},
    {238, R"(\'e8)", u"č"},
    {128, R"(\'82\par \'82)", u"\r\n"},             // a lead byte without its trail byte is dropped
    {128, R"(\uc2\u12354\'82\'a0\'82\'a0)", u"ああ"}, // \ucN counts the bytes of the fallback
};

TEST(ReadRichText, FontCharsetDecidesTheCodePageOfItsText)
{
    for (const CharsetCase& c : kCharsetCases) {
        SCOPED_TRACE(c.Charset);
        SCOPED_TRACE(c.Body);
        const QString rtf = QStringLiteral(R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0 Arial;}{\f1\fcharset%1 X;}})"
                                           R"(\f1 %2\f0 \'e1})")
                                .arg(c.Charset)
                                .arg(QLatin1String(c.Body));
        // Font 0 names no charset: the document's page.
        EXPECT_EQ(RichTextToPlainText(rtf), QString::fromUtf16(c.Text) + QStringLiteral("б"));
    }
    // A font name in its own double-byte page.
    const TRichDocument doc = ReadRichText(QStringLiteral(R"({\rtf1{\fonttbl{\f0\fcharset128 \'82\'6c\'82\'72 Mincho;}}\f0 x})"));
    ASSERT_EQ(doc.Runs.size(), 1u);
    EXPECT_EQ(doc.Runs[0].Format.FontName, QStringLiteral("ＭＳ Mincho"));
}

// \ab and \ai belong to the direction they follow: complex-script bold after \rtlch leaves double-byte text as it
// is, bold after \ltrch makes it bold, and right-to-left text takes its own.
TEST(ReadRichText, AssociatedBoldAndItalicFollowTheirDirection)
{
    const struct {
        const char* Body;
        bool Bold, Italic;
    } cases[] = {
        {R"(\rtlch\ab\ai \ltrch\dbch )", false, false},   // as a word processor writes normal Japanese
        {R"(\rtlch\ab \ltrch\ab\dbch )", true, false},
        {R"(\ltrch\ai\dbch )", false, true},
        {R"(\ltrch\ab\loch )", false, false},             // not double-byte: the associated font is not its own
        {R"(\ltrch\ab \rtlch\dbch )", false, false},      // right-to-left text takes the complex script's, unset
        {R"(\ltrch\dbch \rtlch\ab\ai )", true, true},
        {R"(\rtlch\ab\ltrch\ab0\dbch )", false, false},   // switched off on its own side only
        {R"(\rtlch\ab\ltrch\ab\plain\dbch )", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Body);
        const TRichDocument doc =
            ReadRichText(QStringLiteral(R"({\rtf1\uc0{%1\u26085\u26412 x}})").arg(QLatin1String(c.Body)));
        ASSERT_EQ(doc.Runs.size(), 1u);
        EXPECT_EQ(doc.Runs[0].Text, QStringLiteral("日本x"));
        EXPECT_EQ(doc.Runs[0].Format.Bold, c.Bold);
        EXPECT_EQ(doc.Runs[0].Format.Italic, c.Italic);
    }
}
