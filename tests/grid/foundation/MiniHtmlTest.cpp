/*
 * Checks the string side of the mini HTML code, with no canvas involved: colours, entities,
 * preparation of the text, tag and attribute reading, form controls, and plain text with search
 * marks. Most rules sit in case tables that a test loops over, and SCOPED_TRACE names the failing
 * input. The control tests share one constant form string, so a test that edits it works on a
 * copy. The tests keep no other state between them and can run in any order.
 */
#include "grid/foundation/MiniHtml.h"
#include <gtest/gtest.h>

namespace {

// TColor keeps red in the lowest byte, so clred is 0x0000FF and clnavy, a dark blue, is 0x800000.
// Values with 0xFF in the top byte are system colours that carry an index instead of channels. An
// unknown name yields 0, the same value as black, so the result alone cannot tell the two apart.
struct ColorNameCase { const char* name; TColor value; };
const ColorNameCase kColorNames[] = {
    {"clred", 0x0000FF}, {"clnavy", 0x800000}, {"clmaroon", 0x000080}, {"clteal", 0x808000},
    {"cl3ddkshadow", 0xFF000015}, {"clgraytext", 0xFF000011}, {"clinfobk", 0xFF000018},
    {"clbackground", 0xFF000001}, {"clhighlighttext", 0xFF00000E},
    {"clNavy", 0},   // exact comparison: callers lower-case first
    {"navy", 0}, {"", 0},
};

TEST(MiniHtmlColors, NameTable)
{
    for (const auto& c : kColorNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorFromHtmlName(QString::fromLatin1(c.name)), c.value);
    }
}

TEST(MiniHtmlColors, HexReadsOnlyDigitsAndCapitals)
{
    // HTML writes red first while TColor keeps it lowest, so the outer pairs change places:
    // #00FF80 has no red, green FF and blue 80, which gives 0x80FF00.
    EXPECT_EQ(ColorFromHtmlHex("#FF0000"), 0x0000FFu);
    EXPECT_EQ(ColorFromHtmlHex("#00FF80"), 0x80FF00u);
    EXPECT_EQ(ColorFromHtmlHex("#12"), 0x12u);       // missing pairs read 0
    // 'f' reads as 102 - 55 = 47, so the red pair is 16 * 47 + 47 = 799 and spills into green.
    EXPECT_EQ(ColorFromHtmlHex("#ff0000"), 799u);
}

TEST(MiniHtmlEntities, EncodeDecode)
{
    EXPECT_EQ(EncodeHtmlEntities("a<b&c>\"d", false), "a&lt;b&amp;c&gt;&quot;d");
    EXPECT_EQ(EncodeHtmlEntities("*amp;", false), "&amp;");
    // The ampersand must not be decoded ahead of the other entities: that would turn this input
    // into &lt; first and then into a bare less-than sign.
    EXPECT_EQ(DecodeHtmlEntities("&amp;lt;", false), "&lt;");   // the encoded form of "&lt;" comes back as "&lt;"
    EXPECT_EQ(DecodeHtmlEntities("&lt;&gt;&quot;", false), "<>\"");
    // The second argument widens the set from the markup characters to accented letters and
    // symbols; with false, as in the next check, an accented letter passes through unchanged.
    EXPECT_EQ(EncodeHtmlEntities("é€«", true), "&eacute;&euro;&laquo;");
    EXPECT_EQ(EncodeHtmlEntities("é", false), "é");
    EXPECT_EQ(DecodeHtmlEntities("&Eacute;&eacute;&Aring;&raquo;", true), QString("ÉéÅ»"));;
    EXPECT_EQ(DecodeHtmlEntities("&EACUTE;", true), "&EACUTE;");   // entity names keep their letter case
    // Decoding must undo encoding when both get the same flag; the plain word checks that text
    // without special characters is left as it is.
    for (const char* text : {"àÀøØçÇ©®€«»\"<&>", "plain"}) {
        SCOPED_TRACE(text);
        const QString s = QString::fromUtf8(text);
        EXPECT_EQ(DecodeHtmlEntities(EncodeHtmlEntities(s, true), true), s);
    }
    // Each blank is replaced on its own, so a run of two keeps its width instead of collapsing.
    EXPECT_EQ(SpacesToNbsp("a b  c"), "a&nbsp;b&nbsp;&nbsp;c");
}

// Raw markup and the text expected after preparation. In &amp;quot; the first entity becomes two
// ampersands, the second of these joins quot; and turns into a quote, which leaves one ampersand
// and a quote. A carriage return with line feed becomes a BR tag, while a lone line feed
// disappears.
struct PrepareCase { const char* in; const char* out; };
const PrepareCase kPrepare[] = {
    {"a&AMP;b", "a&&b"},                 // fixed entities ignore case; the doubled ampersand draws as one
    {"&quot;x&Quot;", "\"x\""},          // one occurrence per entity per pass, passes repeat
    {"a&euro;&trade;", "a\u20AC\u2122"},
    {"&amp;quot;&amp;amp;", "&\"&&&"},     // the "&" a replacement writes can start the next entity
    {"&reg;&amp;reg;&reg;", "\u00AE&\u00AE\u00AE"},
    {"&nbsp;&lt;", "&nbsp;&lt;"},        // left for the runs
    {"a<#3>b", "a#3b"},
    {"x<#name", "x#name"},
    {"<#a<#b>c>d", "#a#bcd"},             // each placeholder takes the next ">" no earlier one took
    {"<#a<>#b>", "#a#b"},                 // a ">" taken from between "<" and "#" leaves a placeholder
    {"<<#x>", "<#x"},                     // the "<" before a taken one stays
    {"&AmP;amp;amp;&amp;&quot;", "&&&&&&\""},
    {"one\r\ntwo", "one<BR>two"},
    {"one\ntwo", "onetwo"},
};

TEST(MiniHtmlPrepare, Cases)
{
    for (const auto& c : kPrepare) {
        SCOPED_TRACE(c.in);
        // The table holds UTF-8 bytes for characters such as the euro sign, so both sides are
        // converted explicitly.
        EXPECT_EQ(PrepareMiniHtml(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
    // These entities are decoded per run, after the tags have been recognised; a less-than sign
    // decoded earlier could be read as the start of a tag. Letter case counts here, unlike for the
    // entities replaced during preparation.
    EXPECT_EQ(DecodeHtmlRunEntities("a&nbsp;&lt;b&gt;&NBSP;"), "a <b>&NBSP;");
}

// The value is checked for invalid input too, since the number read up to the offending character
// is still returned.
struct NumberCase { const char* in; int value; bool valid; };
// Leading blanks are skipped, but a trailing one makes the number invalid. For the eleven nines
// reading stops after nine digits, because a tenth would exceed the range of a 32-bit int.
const NumberCase kNumbers[] = {
    {"12", 12, true}, {"  -7", -7, true}, {"+3", 3, true}, {"$1F", 31, true}, {"0x10", 16, true},
    {"12px", 12, false}, {"-12px", 12, false}, {"", 0, false}, {"abc", 0, false}, {"3 ", 3, false},
    {"99999999999", 999999999, false},
};

TEST(MiniHtmlNumbers, Cases)
{
    for (const auto& c : kNumbers) {
        SCOPED_TRACE(c.in);
        // Starting from the opposite of the expected flag makes the check fail if HtmlNumber
        // leaves it unwritten.
        bool valid = !c.valid;
        EXPECT_EQ(HtmlNumber(c.in, &valid), c.value);
        EXPECT_EQ(valid, c.valid);
    }
}

struct TagCase { const char* text; THtmlTag tag; bool closing; };
// Tag names match in either letter case. Some matches are loose: PRE counts as P, and a closing
// SUP reports htSub, so code acting on a closing htSub must end superscript as well.
const TagCase kTags[] = {
    {"<A HREF=\"x\">", THtmlTag::htA, false}, {"<b>", THtmlTag::htB, false}, {"<br>", THtmlTag::htBR, false},
    {"<BLINK>", THtmlTag::htBlink, false}, {"<BODY>", THtmlTag::htBody, false},
    {"<BX>", THtmlTag::htUnknown, false},
    {"<CENTER>", THtmlTag::htControl, false},    // any tag starting with C is a control
    {"<E>", THtmlTag::htE, false}, {"<FONT>", THtmlTag::htFont, false}, {"<hi>", THtmlTag::htHI, false},
    {"<HR>", THtmlTag::htHR, false}, {"<HX>", THtmlTag::htUnknown, false},
    {"<I>", THtmlTag::htI, false}, {"<IND x=\"4\">", THtmlTag::htInd, false},
    {"<IMG SRC=\"a\">", THtmlTag::htImg, false}, {"<LI>", THtmlTag::htLI, false},
    {"<PRE>", THtmlTag::htP, false}, {"<R a=\"9\">", THtmlTag::htR, false}, {"<S>", THtmlTag::htS, false},
    {"<SHAD>", THtmlTag::htShad, false}, {"<sub>", THtmlTag::htSub, false}, {"<SUP>", THtmlTag::htSup, false},
    {"<SUBX>", THtmlTag::htUnknown, false}, {"<U>", THtmlTag::htU, false}, {"<UL>", THtmlTag::htUL, false},
    {"<Z>", THtmlTag::htZ, false}, {"<Q>", THtmlTag::htUnknown, false},
    {"</A>", THtmlTag::htA, true}, {"</B>", THtmlTag::htB, true}, {"</BODY>", THtmlTag::htBlink, true},
    {"</E>", THtmlTag::htE, true}, {"</FONT>", THtmlTag::htFont, true}, {"</HI>", THtmlTag::htHI, true},
    {"</IMG>", THtmlTag::htI, true},              // any closing I switches italic off
    {"</LI>", THtmlTag::htLI, true}, {"</P>", THtmlTag::htP, true}, {"</R>", THtmlTag::htR, true},
    {"</SUP>", THtmlTag::htSub, true}, {"</SHAD>", THtmlTag::htShad, true}, {"</S>", THtmlTag::htS, true},
    {"</U>", THtmlTag::htU, true}, {"</UL>", THtmlTag::htUL, true}, {"</Z>", THtmlTag::htZ, true},
    {"</>", THtmlTag::htUnknown, false},          // too short to be closing
};

TEST(MiniHtmlTags, Classification)
{
    for (const auto& c : kTags) {
        SCOPED_TRACE(c.text);
        const THtmlTagKind k = ClassifyHtmlTag(c.text);
        EXPECT_EQ(k.Tag, c.tag);
        EXPECT_EQ(k.Closing, c.closing);
    }
}

TEST(MiniHtmlTags, FontAttributes)
{
    THtmlFontTag f = ReadHtmlFontTag("<FONT face=\"Arial\" color=\"#ff0000\" bgcolor=\"clNavy\" size=\"9\">");
    EXPECT_EQ(f.Face, "ARIAL");                    // values arrive in capitals
    // Because the value is in capitals by now, small hex digits read correctly here, whereas
    // ColorFromHtmlHex given them directly returns 799 for the same colour.
    EXPECT_EQ(f.Color, std::optional<TColor>(0x0000FF));
    EXPECT_EQ(f.BgColor, std::optional<TColor>(0x800000));
    // A size of 9 is kept as it is, while the small HTML sizes are converted: 3 gives 12 and 5
    // gives 16.
    EXPECT_EQ(f.Size, std::optional<int>(9));

    f = ReadHtmlFontTag("<FONT bgcolor=\"navy\" size=\"3\">");
    EXPECT_FALSE(f.Color.has_value());             // BGCOLOR is not taken for COLOR
    // An unknown name still sets the colour, to the 0 that the name table returns. An empty value,
    // tested below, leaves it unset.
    EXPECT_EQ(f.BgColor, std::optional<TColor>(clBlack));
    EXPECT_EQ(f.Size, std::optional<int>(12));

    EXPECT_EQ(ReadHtmlFontTag("<FONT color=\"#00FF00\" size=3>").Size, std::optional<int>(12));
    f = ReadHtmlFontTag("<FONT color=\"\">");
    EXPECT_FALSE(f.Color.has_value());
    EXPECT_FALSE(f.Size.has_value());
    EXPECT_EQ(ReadHtmlFontTag("<FONT size=5>").Size, std::optional<int>(16));
}

TEST(MiniHtmlTags, ParagraphBodyAndLetterAttributes)
{
    EXPECT_EQ(ReadHtmlParagraphTag("<P align=\"center right\">").Align, THtmlAlign::haCenter);
    EXPECT_EQ(ReadHtmlParagraphTag("<P align=\"left right\">").Align, THtmlAlign::haLeft);
    const THtmlParagraphTag p = ReadHtmlParagraphTag("<P indent=\"20\" bgcolor=\"#0000FF\">");
    // A missing ALIGN stays distinguishable from an explicit left.
    EXPECT_FALSE(p.Align.has_value());
    EXPECT_EQ(p.Indent, std::optional<int>(20));
    EXPECT_EQ(p.BgColor, 0xFF0000u);
    // A paragraph without a background reports clNone rather than an empty optional, so callers
    // must compare with clNone.
    EXPECT_EQ(ReadHtmlParagraphTag("<P>").BgColor, clNone);

    THtmlBodyTag b = ReadHtmlBodyTag("<BODY background=\"pic1\" bgcolor=\"#00FF00 clRed\">");
    EXPECT_EQ(b.Background, "pic1");
    EXPECT_EQ(b.BgColor, std::optional<TColor>(0x00FF00));   // the hex colour wins over the name
    EXPECT_EQ(ReadHtmlBodyTag("<BODY bgcolor=\"clYellow\">").BgColor, std::optional<TColor>(0x00FFFF));
    // Here a name without the cl prefix gives no colour at all, unlike in the FONT tag, where it
    // gives black.
    EXPECT_FALSE(ReadHtmlBodyTag("<BODY bgcolor=\"yellow\">").BgColor.has_value());

    EXPECT_EQ(HtmlLetterValue("<IND X=\"40\">", 'x'), "40");
    EXPECT_EQ(HtmlLetterValue("<R a=\"90\">", 'a'), "90");
    EXPECT_EQ(HtmlTagValue("<A href=\"Http://X\" title=\"Hi\">", "HREF", true), "Http://X");
    EXPECT_EQ(HtmlTagValue("<A href=x>", "HREF", true), "");  // unquoted reads empty
}

// ---- Controls ----

const QString kForm = "Name <CONTROL TYPE=\"edit\" ID=\"n1\" VALUE=\"Bob\" WIDTH=\"80\" HEIGHT=\"30\" MAXLEN=\"12\">"
                      " <control type=\"CHECK\" id=\"c1\" value=\"true\" width=\"16\">"
                      " <CONTROL TYPE=\"COMBO\" ID=\"n2\" VALUE=\"x\" WIDTH=\"60\" PROP=\"a&amp;b\">"
                      " <CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\" WIDTH=\"16\">"
                      " <CONTROL TYPE=\"BUTTON\" ID=\"b1\" VALUE=\"Go\" WIDTH=\"40\"> end";

TEST(MiniHtmlControls, ParseAndLookups)
{
    QString type, id, value, width, height, prop, maxLen;
    // The text passed in starts after the tag name. TYPE is put in capitals, ID keeps its letter
    // case, and VALUE is decoded, accented letters included.
    ParseHtmlControlTag(" TYPE=\"password\" ID=\"Pw\" VALUE=\"&lt;&eacute;\" WIDTH=\"50\" PROP=\"p\">", type, id,
                        value, width, height, prop, maxLen);
    EXPECT_EQ(type, "PASSWORD");
    EXPECT_EQ(id, "Pw");
    EXPECT_EQ(value, "<é");
    EXPECT_EQ(width, "50");
    EXPECT_EQ(height, "");
    EXPECT_EQ(prop, "p");

    // The opening of the tag is enough; no closing bracket is needed.
    EXPECT_TRUE(HasHtmlControls("x<control"));
    EXPECT_FALSE(HasHtmlControls("x<contro"));
    EXPECT_TRUE(GetHtmlControlValue(kForm, "c1", value));
    EXPECT_EQ(value, "true");
    EXPECT_FALSE(GetHtmlControlValue(kForm, "C1", value));       // IDs compare exactly
    EXPECT_EQ(GetHtmlControlProp(kForm, "n2"), "a&b");
    EXPECT_EQ(GetHtmlControlMaxLen(kForm, "n1"), 12);
    // 0 stands both for a control without MAXLEN and for an ID that does not exist.
    EXPECT_EQ(GetHtmlControlMaxLen(kForm, "n2"), 0);
    EXPECT_EQ(GetHtmlControlMaxLen(kForm, "none"), 0);
    EXPECT_EQ(NextHtmlEditControl(kForm, ""), "n1");
    // The search passes over the check box between the two fields: edit and combo controls count,
    // while check, radio and button controls do not.
    EXPECT_EQ(NextHtmlEditControl(kForm, "n1"), "n2");
    EXPECT_EQ(NextHtmlEditControl(kForm, "n2"), "");              // the last edit field
    EXPECT_EQ(NextHtmlEditControl(kForm, "missing"), "");
}

TEST(MiniHtmlControls, RewriteDropsHeightAndEncodesValue)
{
    // SetHtmlControlValue edits the string in place, hence the copy. For an unknown ID it returns
    // false and changes nothing.
    QString s = kForm;
    EXPECT_FALSE(SetHtmlControlValue(s, "zz", "v"));
    EXPECT_EQ(s, kForm);
    ASSERT_TRUE(SetHtmlControlValue(s, "n1", "a<b"));
    // The tag is rebuilt from its parsed attributes in a fixed order, with TYPE in capitals, so
    // its original spelling is lost. The text around it, including the next control in small
    // letters, stays as it was.
    EXPECT_TRUE(s.startsWith("Name <CONTROL ID=\"n1\" VALUE=\"a&lt;b\" WIDTH=\"80\" TYPE=\"EDIT\" MAXLEN=\"12\">"
                             " <control type=\"CHECK\""));
    QString value;
    EXPECT_TRUE(GetHtmlControlValue(s, "n1", value));
    EXPECT_EQ(value, "a<b");
    ASSERT_TRUE(SetHtmlControlValue(s, "n2", "é"));
    // PROP was decoded when the tag was parsed, so it has to be encoded again on writing to
    // survive repeated edits.
    EXPECT_TRUE(s.contains("<CONTROL ID=\"n2\" VALUE=\"&eacute;\" WIDTH=\"60\" TYPE=\"COMBO\" PROP=\"a&amp;b\">"));
    EXPECT_TRUE(s.endsWith(" end"));

    // Unlike SetHtmlControlValue, this returns a new string and leaves its argument alone.
    const QString reset = ResetHtmlRadioControls(kForm);
    EXPECT_TRUE(GetHtmlControlValue(reset, "r1", value));
    EXPECT_EQ(value, "FALSE");
    EXPECT_TRUE(GetHtmlControlValue(reset, "c1", value));
    EXPECT_EQ(value, "true");                                       // check boxes are left alone
}

// ---- Plain text and marks ----

TEST(MiniHtmlText, PlainText)
{
    EXPECT_EQ(MiniHtmlToPlainText("<B>a</B><br>b"), "a\r\nb");
    EXPECT_EQ(MiniHtmlToPlainText("a<HR>b<i>c"), "a\r\nbc");
    // A less-than sign with no closing bracket after it is kept as text, together with what
    // follows.
    EXPECT_EQ(MiniHtmlToPlainText("a<b"), "a<b");
    EXPECT_EQ(MiniHtmlToPlainText("x<b>y<z"), "xy<z");
    EXPECT_EQ(MiniHtmlToPlainText("&amp;"), "&amp;");               // entities are not decoded
}

// Matches are sought in the visible text and the marks are then placed in the markup. In the bold
// word between x and y, the opening mark goes right after the x, ahead of the bold tag, and the
// closing one right after the d, so marks and tags can overlap instead of nesting.
struct MarkCase { const char* text; const char* find; bool caseSensitive; const char* marked; };
const MarkCase kMarks[] = {
    {"abab", "ab", true, "<hi>ab</hi>ab"},                   // a match right after the previous one is skipped
    {"ab ab", "ab", true, "<hi>ab</hi> <hi>ab</hi>"},
    {"abxab", "ab", true, "<hi>ab</hi>x<hi>ab</hi>"},
    {"x<b>word</b>y", "word", true, "x<hi><b>word</hi></b>y"},
    {"<b>word</b>", "word", true, "<hi><b>word</b></hi>"},   // after the last visible character: the end
    {"Hello", "hello", true, "Hello"},
    {"Hello", "hello", false, "<hi>Hello</hi>"},
    {"a < b", "b", true, "a &lt; <hi>b</hi>"},               // a stray "<" turns the text into escaped plain text
    {"a > b<i>c</i>", "a", true, "<hi>a</hi> &gt; b&lt;i&gt;c&lt;/i&gt;"},  // tags after a stray ">" stay text
    {"abc", "", true, "abc"},
};

TEST(MiniHtmlText, MarkAndUnmark)
{
    for (const auto& c : kMarks) {
        SCOPED_TRACE(c.text);
        QString marked;
        // The result is filled even when nothing matches or the search text is empty; it is then
        // the input itself.
        MarkMatchesInHtml(c.text, c.find, "hi", marked, c.caseSensitive);
        EXPECT_EQ(marked, c.marked);
    }
    // Only marks of the given tag are removed, in either letter case, so E marks stay. The
    // entities are decoded as well, which reverses the escaping that marking applies to text with
    // stray brackets.
    EXPECT_EQ(UnmarkMatchesInHtml("a &lt; <HI>b</hi><e>c</e>", "hi"), "a < b<e>c</e>");
}

} // namespace
