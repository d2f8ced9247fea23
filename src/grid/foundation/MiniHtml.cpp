/*
 * Reads and rewrites a small HTML dialect held in plain strings, without building a document tree.
 * Tags are recognised by their first letters, and attributes are found by searching an upper-cased
 * copy of the tag for a name and the quoted text after it. Form controls live in the text itself:
 * they are listed by scanning, and a new value is stored by writing the tag anew. Search marks are
 * placed by matching the visible text and mapping the hits back to positions in the source. The
 * entity tables are built once and the two highlight colours are shared by all callers; the rest
 * works on its arguments.
 */
#include "grid/foundation/MiniHtml.h"
#include "grid/model/GridFilter.h"
#include "grid/model/TextSwap.h"
#include <QList>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

TColor gHighlightColor = clHighlight;
TColor gHighlightTextColor = clHighlightText;

struct TNamedColor {
    const char* Name;
    TColor Value;
};
// Names are in lower case because ColorFromHtmlName compares exactly. Plain colours keep red in
// the lowest byte, so clred is 0x0000FF and clblue 0xFF0000.
constexpr std::array<TNamedColor, 40> kColorNames = {{
    {"clred", 0x0000FF},
    {"clblack", 0x000000},
    {"clblue", 0xFF0000},
    {"clgreen", 0x008000},
    {"claqua", 0xFFFF00},
    {"clyellow", 0x00FFFF},
    {"clfuchsia", 0xFF00FF},
    {"clwhite", 0xFFFFFF},
    {"cllime", 0x00FF00},
    {"clsilver", 0xC0C0C0},
    {"clgray", 0x808080},
    {"clolive", 0x008080},
    {"clnavy", 0x800000},
    {"clpurple", 0x800080},
    {"clteal", 0x808000},
    {"clmaroon", 0x000080},
    {"clbackground", 0xFF000001},
    {"clactivecaption", 0xFF000002},
    {"clinactivecaption", 0xFF000003},
    {"clmenu", 0xFF000004},
    {"clwindow", 0xFF000005},
    {"clwindowframe", 0xFF000006},
    {"clmenutext", 0xFF000007},
    {"clwindowtext", 0xFF000008},
    {"clcaptiontext", 0xFF000009},
    {"clactiveborder", 0xFF00000A},
    {"clinactiveborder", 0xFF00000B},
    {"clappworkspace", 0xFF00000C},
    {"clhighlight", 0xFF00000D},
    {"clhighlighttext", 0xFF00000E},
    {"clbtnface", 0xFF00000F},
    {"clbtnshadow", 0xFF000010},
    {"clgraytext", 0xFF000011},
    {"clbtntext", 0xFF000012},
    {"clinactivecaptiontext", 0xFF000013},
    {"clbtnhighlight", 0xFF000014},
    {"cl3ddkshadow", 0xFF000015},
    {"cl3dlight", 0xFF000016},
    {"clinfotext", 0xFF000017},
    {"clinfobk", 0xFF000018},
}};

struct TNamedEntity {
    char16_t Char;
    const char* Entity;
};
// Walked in this order by both encoding and decoding.
constexpr std::array<TNamedEntity, 51> kNamedEntities = {{
    {u'é', "&eacute;"}, {u'è', "&egrave;"}, {u'ë', "&euml;"},   {u'ê', "&ecirc;"},  {u'ó', "&oacute;"},
    {u'ò', "&ograve;"}, {u'ö', "&ouml;"},   {u'ô', "&ocirc;"},  {u'í', "&iacute;"}, {u'ì', "&igrave;"},
    {u'ï', "&iuml;"},   {u'î', "&icirc;"},  {u'ú', "&uacute;"}, {u'ù', "&ugrave;"}, {u'ü', "&uuml;"},
    {u'û', "&ucirc;"},  {u'á', "&aacute;"}, {u'à', "&agrave;"}, {u'ä', "&auml;"},   {u'â', "&acirc;"},
    {u'É', "&Eacute;"}, {u'È', "&Egrave;"}, {u'Ë', "&Euml;"},   {u'Ê', "&Ecirc;"},  {u'Ó', "&Oacute;"},
    {u'Ò', "&Ograve;"}, {u'Ö', "&Ouml;"},   {u'Ô', "&Ocirc;"},  {u'Í', "&Iacute;"}, {u'Ì', "&Igrave;"},
    {u'Ï', "&Iuml;"},   {u'Î', "&Icirc;"},  {u'Ú', "&Uacute;"}, {u'Ù', "&Ugrave;"}, {u'Ü', "&Uuml;"},
    {u'Û', "&Ucirc;"},  {u'Á', "&Aacute;"}, {u'À', "&Agrave;"}, {u'Ä', "&Auml;"},   {u'Â', "&Acirc;"},
    {u'ç', "&ccedil;"}, {u'Ç', "&Ccedil;"}, {u'ø', "&oslash;"}, {u'Ø', "&Oslash;"}, {u'å', "&aring;"},
    {u'Å', "&Aring;"},  {u'©', "&copy;"},   {u'®', "&reg;"},    {u'€', "&euro;"},   {u'«', "&laquo;"},
    {u'»', "&raquo;"},
}};

// Changes ASCII letters alone and keeps the length, so a position found in a folded copy is valid
// in the original.
QChar AsciiUpper(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}

QString AsciiLower(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

// Every occurrence of Pattern (ASCII letters folded) replaced by Replacement.
QString ReplaceAllNoCase(const QString& s, const QString& pattern, const QString& replacement)
{
    // The search runs on folded copies while the output is cut from s, which keeps the letter case
    // of the text between matches.
    const QString up = HtmlAsciiUpper(s);
    const QString pat = HtmlAsciiUpper(pattern);
    QString out;
    int from = 0;
    for (int p = up.indexOf(pat); p >= 0; p = up.indexOf(pat, from)) {
        out += s.mid(from, p - from) + replacement;
        // Continues behind the match in the source, so a replacement is not searched again.
        from = p + pat.size();
    }
    return out + s.mid(from);
}

int HexDigit(QChar c)
{
    // Expects 0 to 9 or upper-case A to F: 'A' is 65 and gives 10. Nothing is checked, so
    // lower-case digits must be folded beforehand.
    const int code = c.unicode();
    return code < 65 ? code - 48 : code - 55;
}

int HexPair(const QString& text, int index)
{
    // A pair that is cut short counts as 0, so "#FF" gives red 255 with green and blue 0.
    if (index + 1 >= text.size())
        return 0;
    return 16 * HexDigit(text[index]) + HexDigit(text[index + 1]);
}

TColor NamedOrHexColor(const QString& value)
{
    // The leading "#" decides; other values are looked up by name, in lower case to suit the
    // table.
    return value.startsWith(u'#') ? ColorFromHtmlHex(value) : ColorFromHtmlName(AsciiLower(value));
}

// A control tag in a text: its "<" and the end just past its ">".
struct TControlRef {
    int Start = 0;
    int End = 0;
    QString CtrlType, ID, Value, Width, Height, Prop, MaxLen;
};

QList<TControlRef> ListControls(const QString& s)
{
    static const QString kOpen = QStringLiteral("<CONTROL ");
    const QString up = HtmlAsciiUpper(s);
    QList<TControlRef> list;
    // The search resumes right after the opening word, not after the tag's end.
    for (int p = up.indexOf(kOpen); p >= 0; p = up.indexOf(kOpen, p + kOpen.size())) {
        TControlRef c;
        c.Start = p;
        const int gt = s.indexOf(u'>', p + kOpen.size());
        // A tag that is never closed reaches to the end of the text.
        c.End = gt < 0 ? s.size() : gt + 1;
        ParseHtmlControlTag(s.mid(p + kOpen.size(), c.End - p - kOpen.size()), c.CtrlType, c.ID, c.Value, c.Width,
                            c.Height, c.Prop, c.MaxLen);
        list.append(c);
    }
    return list;
}

const TControlRef* FindControl(const QList<TControlRef>& list, const QString& id)
{
    // IDs are compared with their letter case, and the first match wins. The result points into
    // list, so the list must outlive it.
    for (const TControlRef& c : list)
        if (c.ID == id)
            return &c;
    return nullptr;
}

// The text outside tags, with the position in S of each of its characters. Tags are removed only while a "<"
// comes before the next ">"; from there on the text stays as it is.
struct TVisibleText {
    QString Text;
    QList<int> Raw;
};

TVisibleText VisibleText(const QString& s)
{
    // For "a<b>c" this gives Text "ac" and Raw {0, 4}. Entities are not decoded: "&lt;" counts as
    // four visible characters.
    TVisibleText v;
    auto take = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            v.Text += s[i];
            v.Raw.append(i);
        }
    };
    int i = 0;
    for (;;) {
        const int lt = s.indexOf(u'<', i);
        const int gt = s.indexOf(u'>', i);
        if (lt < 0 || gt < 0 || gt < lt) {
            take(i, s.size());
            return v;
        }
        take(i, lt);
        i = gt + 1;
    }
}

QString CharUpper(const QString& s)
{
    QString r = s;
    // Works character by character to keep the length; QString::toUpper may turn "ß" into "SS",
    // which would shift the positions matched against Raw.
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

QString EscapeAngles(const QString& s)
{
    return SwappedInOnePass(s, {{u"<", u"&lt;"}, {u">", u"&gt;"}});
}

// The fixed entity whose name (after its "&") starts T at I, letter case ignored; null when none does.
const THtmlFixedEntity* FixedEntityAt(QStringView t, qsizetype i)
{
    for (const THtmlFixedEntity& e : kHtmlFixedEntities) {
        // The + 1 skips the entity's "&", which the caller has already seen.
        const QLatin1String name(e.Entity + 1);
        if (t.size() - i < name.size())
            continue;
        qsizetype k = 0;
        while (k < name.size() && AsciiUpper(t[i + k]) == QLatin1Char(name[k]))
            ++k;
        if (k == name.size())
            return &e;
    }
    return nullptr;
}

// Every fixed entity as its text, letter case ignored, until none is left. The second "&" that "&amp;" writes
// starts an entity with the text after it ("&amp;quot;" is "&\""), so it is held back and read with what follows;
// nothing else written starts or ends one. One pass: replacing in place moved the rest of the text each time.
QString ReplaceFixedEntities(const QString& t)
{
    QString out;
    out.reserve(t.size());
    bool held = false;   // a written "&" stands right before I
    for (qsizetype i = 0; i < t.size();) {
        const THtmlFixedEntity* e = nullptr;
        // A held "&" is not in t at this place, so the name starts at i itself; otherwise it
        // starts after the "&" at i.
        if (held || t[i] == u'&')
            e = FixedEntityAt(t, held ? i : i + 1);
        if (!e) {
            // When nothing matches, the held "&" is written without advancing, and t[i] is looked
            // at again on its own.
            if (held)
                out += u'&';
            else
                out += t[i++];
            held = false;
            continue;
        }
        // The entity's length includes the "&", which was not read from t when it was held.
        i += qsizetype(qstrlen(e->Entity)) - (held ? 1 : 0);
        const QStringView text(e->Text);
        held = text == u"&&";
        out += held ? text.first(1) : text;
    }
    if (held)
        out += u'&';
    return out;
}

// "<#name>" as "#name": each "<#" loses its "<" and the first ">" after it that no earlier one took. A ">" taken
// from between "<" and "#" leaves a "<#" that is taken in turn.
QString DropPlaceholderBrackets(const QString& t)
{
    QString out;
    out.reserve(t.size());
    qsizetype open = 0;   // "<#" whose ">" is still to come
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool hash = i + 1 < t.size() && t[i + 1] == u'#';
        if (c == u'<' && hash) {
            ++open;
        } else if (c == u'>' && open > 0) {
            --open;
            // Dropping the ">" in "<>#" brings "<" and "#" together. In "<#a<>#b>" the first ">"
            // closes the first bracket, the "<" before it is taken back and opens another, and the
            // result is "#a#b".
            if (hash && out.endsWith(u'<')) {
                out.chop(1);
                ++open;
            }
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

void SetHtmlHighlightColors(TColor Color, TColor TextColor)
{
    gHighlightColor = Color;
    gHighlightTextColor = TextColor;
}

TColor HtmlHighlightColor() { return gHighlightColor; }
TColor HtmlHighlightTextColor() { return gHighlightTextColor; }

TColor ColorFromHtmlName(const QString& Name)
{
    // Name must already be in lower case. An unknown name gives black, not an error.
    for (const TNamedColor& c : kColorNames)
        if (Name == QLatin1String(c.Name))
            return c.Value;
    return clBlack;
}

TColor ColorFromHtmlHex(const QString& Text)
{
    // The pairs start at 1, 3 and 5, behind the "#". "#FF8000" gives 255 + 256 * 128 + 0 = 33023,
    // which is 0x0080FF.
    const int r = HexPair(Text, 1);
    const int g = HexPair(Text, 3);
    const int b = HexPair(Text, 5);
    // Characters that are no hex digits give any value; the sum wraps as the 32-bit colour does.
    return TColor(std::uint32_t(r) + 256u * std::uint32_t(g) + 65536u * std::uint32_t(b));
}

namespace {

// The entity swaps of both directions, the fixed ones before the named, built once.
struct TEntitySwaps {
    std::vector<QString> Texts;   // what the named swaps' views look at
    std::vector<TTextSwap> Encode, Decode;
    std::size_t FixedEncode = 0, FixedDecode = 0;   // how many stand before the named ones
};

const TEntitySwaps& EntitySwaps()
{
    static const TEntitySwaps swaps = [] {
        TEntitySwaps s;
        // "&" is written as "*amp;" first and that then as "&amp;", so a "*amp;" of the text reads as "&amp;" too.
        s.Encode = {{u"&", u"&amp;"}, {u"*amp;", u"&amp;"}, {u"\"", u"&quot;"}, {u"<", u"&lt;"}, {u">", u"&gt;"}};
        s.Decode = {{u"&lt;", u"<"}, {u"&gt;", u">"}, {u"&amp;", u"&"}, {u"&quot;", u"\""}};
        s.FixedEncode = s.Encode.size();
        s.FixedDecode = s.Decode.size();
        // Two texts per entity, reserved ahead: ch refers to an element and must stay valid while
        // the second emplace_back runs.
        s.Texts.reserve(2 * kNamedEntities.size());
        for (const TNamedEntity& e : kNamedEntities) {
            const QString& ch = s.Texts.emplace_back(QChar(e.Char));
            const QString& entity = s.Texts.emplace_back(QLatin1String(e.Entity));
            s.Encode.push_back({ch, entity});
            s.Decode.push_back({entity, ch});
        }
        return s;
    }();
    return swaps;
}

} // namespace

QString DecodeHtmlEntities(const QString& S, bool Named)
{
    const TEntitySwaps& s = EntitySwaps();
    // The fixed swaps stand first in the list, so a shorter span is enough to leave the named ones
    // out.
    return SwappedInOnePass(S, std::span(s.Decode).first(Named ? s.Decode.size() : s.FixedDecode));
}

QString EncodeHtmlEntities(const QString& S, bool Named)
{
    const TEntitySwaps& s = EntitySwaps();
    return SwappedInOnePass(S, std::span(s.Encode).first(Named ? s.Encode.size() : s.FixedEncode));
}

QString SpacesToNbsp(const QString& S)
{
    return SwappedInOnePass(S, {{u" ", u"&nbsp;"}});
}

QString HtmlAsciiUpper(const QString& S)
{
    QString r = S;
    for (QChar& c : r)
        c = AsciiUpper(c);
    return r;
}

QString PrepareMiniHtml(const QString& Text)
{
    // Entities go first, because "&lt;#" may turn into a "<#" that the next step has to see.
    QString t = Text.contains(u'&') ? ReplaceFixedEntities(Text) : Text;
    if (t.contains(QLatin1String("<#")))
        t = DropPlaceholderBrackets(t);
    // The carriage return makes the break and the line feed vanishes, so "\r\n" gives a single
    // <BR> and a lone "\n" gives none.
    return SwappedInOnePass(t, {{u"\r", u"<BR>"}, {u"\n", u""}});
}

QString DecodeHtmlRunEntities(const QString& Run)
{
    return SwappedInOnePass(Run, {{u"&nbsp;", u" "}, {u"&lt;", u"<"}, {u"&gt;", u">"}});
}

int HtmlNumber(const QString& Value, bool* Valid)
{
    // Accepts leading spaces, a sign, and hexadecimal after "$" or "0x": "$1F" is 31. Reading
    // stops at the first character that does not fit, so "12px" returns 12 with Valid false.
    int i = 0;
    const int n = Value.size();
    while (i < n && Value[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (Value[i] == u'-' || Value[i] == u'+')) {
        negative = Value[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && Value[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && Value[i] == u'0' && (Value[i + 1] == u'x' || Value[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    long long number = 0;
    int digits = 0;
    for (; i < n; ++i) {
        const char16_t c = AsciiUpper(Value[i]).unicode();
        const int d = c >= u'0' && c <= u'9' ? c - u'0' : base == 16 && c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
        // Also stops before the value would pass INT_MAX: "2147483648" returns 214748364 and is
        // not valid.
        if (d < 0 || number * base + d > INT_MAX)
            break;
        number = number * base + d;
        ++digits;
    }
    const bool valid = digits > 0 && i == n;
    if (Valid)
        *Valid = valid;
    // The sign counts only when the whole text was a number.
    return int(valid && negative ? -number : number);
}

THtmlTagKind ClassifyHtmlTag(const QString& TagText)
{
    THtmlTagKind k;
    const QString t = HtmlAsciiUpper(TagText);
    // TagText starts with its "<", so the letter is at 1, or at 2 behind a slash. "</>" is too
    // short to count as closing.
    k.Closing = t.size() > 3 && t[1] == u'/';
    const int at = k.Closing ? 2 : 1;
    // A missing letter becomes the null character, which matches no case and leaves the tag kind
    // at its default.
    const QChar l = at < t.size() ? t[at] : QChar();
    const QChar n = at + 1 < t.size() ? t[at + 1] : QChar();
    using enum THtmlTag;
    switch (l.unicode()) {
    case 'A': k.Tag = htA; break;
    case 'B':
        if (k.Closing)
            k.Tag = n == u'>' ? htB : htBlink;
        else
            k.Tag = n == u'>' ? htB : n == u'R' ? htBR : n == u'L' ? htBlink : n == u'O' ? htBody : htUnknown;
        break;
    case 'C': k.Tag = k.Closing ? htUnknown : htControl; break;
    case 'E': k.Tag = htE; break;
    case 'F': k.Tag = htFont; break;
    case 'H':
        if (k.Closing)
            k.Tag = htHI;
        else
            k.Tag = n == u'I' ? htHI : n == u'R' ? htHR : htUnknown;
        break;
    case 'I':
        if (k.Closing)
            k.Tag = htI;
        else
            k.Tag = n == u'>' ? htI : n == u'N' ? htInd : n == u'M' ? htImg : htUnknown;
        break;
    case 'L': k.Tag = htLI; break;
    case 'P': k.Tag = htP; break;
    case 'R': k.Tag = htR; break;
    // An opening <SUB> or <SUP> has to match in full, because the two share their first two
    // letters.
    case 'S':
        if (k.Closing)
            k.Tag = n == u'U' ? htSub : n == u'H' ? htShad : htS;
        else if (n == u'>')
            k.Tag = htS;
        else if (n == u'H')
            k.Tag = htShad;
        else if (t.startsWith(QStringLiteral("<SUB>")))
            k.Tag = htSub;
        else if (t.startsWith(QStringLiteral("<SUP>")))
            k.Tag = htSup;
        break;
    case 'U': k.Tag = n == u'>' ? htU : htUL; break;
    case 'Z': k.Tag = htZ; break;
    default: break;
    }
    return k;
}

QString HtmlTagValue(const QString& TagText, const QString& Name, bool KeepCase)
{
    // Name must be in upper case, as it is sought in the folded copy. It matches anywhere, also
    // inside a longer word, and an empty Name matches at the start.
    const QString up = HtmlAsciiUpper(TagText);
    const int p = up.indexOf(Name);
    if (p < 0)
        return {};
    // The value is whatever stands between the next two quotes; without both of them the result is
    // empty. It comes back in upper case unless KeepCase is set.
    const int q1 = up.indexOf(u'"', p + Name.size());
    const int q2 = q1 < 0 ? -1 : up.indexOf(u'"', q1 + 1);
    if (q2 < 0)
        return {};
    return (KeepCase ? TagText : up).mid(q1 + 1, q2 - q1 - 1);
}

THtmlFontTag ReadHtmlFontTag(const QString& TagText)
{
    THtmlFontTag f;
    // Cuts off "<FONT" but keeps the space after it, which the " COLOR" search needs.
    const QString attrs = TagText.mid(5);
    f.Face = HtmlTagValue(attrs, QStringLiteral("FACE"));
    // The leading space keeps this from finding the COLOR inside BGCOLOR.
    if (const QString v = HtmlTagValue(attrs, QStringLiteral(" COLOR")); !v.isEmpty())
        f.Color = NamedOrHexColor(v);
    if (const QString v = HtmlTagValue(attrs, QStringLiteral("BGCOLOR")); !v.isEmpty())
        f.BgColor = NamedOrHexColor(v);
    const QString up = HtmlAsciiUpper(attrs);
    if (const int p = up.indexOf(QStringLiteral("SIZE")); p >= 0) {
        if (const int eq = up.indexOf(u'=', p); eq >= 0) {
            const QString rest = up.mid(eq + 1);
            const int q = rest.indexOf(u'"');
            // HtmlNumber stops at the closing quote or bracket, so the value need not be cut out
            // first. Sizes 1 to 5 are steps, with 3 giving 12; other numbers are taken as they
            // are, so 9 stays 9.
            const int n = HtmlNumber(rest.mid(q < 0 ? 0 : q + 1));
            static constexpr int kSizes[] = {8, 10, 12, 14, 16};
            f.Size = n >= 1 && n <= 5 ? kSizes[n - 1] : n;
        }
    }
    return f;
}

THtmlParagraphTag ReadHtmlParagraphTag(const QString& TagText)
{
    THtmlParagraphTag p;
    const QString up = HtmlAsciiUpper(TagText);
    if (up.contains(QStringLiteral("ALIGN"))) {
        const QString a = HtmlTagValue(TagText, QStringLiteral("ALIGN"));
        if (a.contains(QStringLiteral("RIGHT")))
            p.Align = THtmlAlign::haRight;
        if (a.contains(QStringLiteral("LEFT")))
            p.Align = THtmlAlign::haLeft;
        if (a.contains(QStringLiteral("CENTER")))
            p.Align = THtmlAlign::haCenter;
    }
    // Without the attribute Indent keeps its default; with an unreadable value it becomes 0.
    if (up.contains(QStringLiteral("INDENT")))
        p.Indent = HtmlNumber(HtmlTagValue(TagText, QStringLiteral("INDENT")));
    if (const QString v = HtmlTagValue(TagText, QStringLiteral("BGCOLOR")); !v.isEmpty())
        p.BgColor = NamedOrHexColor(v);
    return p;
}

THtmlBodyTag ReadHtmlBodyTag(const QString& TagText)
{
    THtmlBodyTag b;
    b.Background = HtmlTagValue(TagText, QStringLiteral("BACKGROUND"), true);
    const QString v = HtmlTagValue(TagText, QStringLiteral("BGCOLOR"));
    if (v.contains(QStringLiteral("CL")))
        b.BgColor = ColorFromHtmlName(AsciiLower(v));
    if (v.contains(u'#'))
        b.BgColor = ColorFromHtmlHex(v);
    return b;
}

QString HtmlLetterValue(const QString& TagText, QChar Letter)
{
    // Skips "<" and the tag's own letter, so that this letter is not mistaken for the attribute.
    const QString rest = TagText.mid(2);
    const int p = HtmlAsciiUpper(rest).indexOf(AsciiUpper(Letter));
    if (p < 0)
        return {};
    // Skips the letter and its "=": for <Z T="ab"> and T, the search starts at the first quote and
    // returns ab.
    return HtmlTagValue(rest.mid(p + 2), QString(), true);
}

void ParseHtmlControlTag(const QString& Tag, QString& CtrlType, QString& ID, QString& Value, QString& Width,
                         QString& Height, QString& Prop, QString& MaxLen)
{
    // The type is folded to upper case, which lets callers compare it with "RADIO" and the like;
    // the ID keeps its case for the exact comparison in FindControl.
    CtrlType = HtmlTagValue(Tag, QStringLiteral("TYPE="));
    ID = HtmlTagValue(Tag, QStringLiteral("ID="), true);
    // Undoes the encoding that SetHtmlControlValue applies when it writes a value.
    Value = DecodeHtmlEntities(HtmlTagValue(Tag, QStringLiteral("VALUE="), true), true);
    Width = HtmlTagValue(Tag, QStringLiteral("WIDTH="), true);
    Height = HtmlTagValue(Tag, QStringLiteral("HEIGHT="), true);
    Prop = DecodeHtmlEntities(HtmlTagValue(Tag, QStringLiteral("PROP="), true), true);
    MaxLen = HtmlTagValue(Tag, QStringLiteral("MAXLEN="), true);
}

bool HasHtmlControls(const QString& S)
{
    return HtmlAsciiUpper(S).contains(QStringLiteral("<CONTROL"));
}

QString NextHtmlEditControl(const QString& S, const QString& ID)
{
    const QList<TControlRef> list = ListControls(S);
    qsizetype from = 0;
    if (!ID.isEmpty()) {
        const TControlRef* c = FindControl(list, ID);
        if (!c)
            return {};
        // The pointer's distance from the list's start is the control's index; the search begins
        // one behind it. An empty ID starts with the first control, and an unknown or last one
        // gives an empty result.
        from = (c - list.constData()) + 1;
    }
    for (qsizetype i = from; i < list.size(); ++i) {
        const QString& t = list[i].CtrlType;
        if (t != u"BUTTON" && t != u"CHECK" && t != u"RADIO")
            return list[i].ID;
    }
    return {};
}

QString ResetHtmlRadioControls(const QString& S)
{
    QString r = S;
    // The list comes from S while r changes. That works because just the ID is used:
    // SetHtmlControlValue finds the current positions in r by itself.
    for (const TControlRef& c : ListControls(S))
        if (c.CtrlType == u"RADIO")
            SetHtmlControlValue(r, c.ID, QStringLiteral("FALSE"));
    return r;
}

bool GetHtmlControlValue(const QString& S, const QString& ID, QString& Value)
{
    const QList<TControlRef> list = ListControls(S);
    const TControlRef* c = FindControl(list, ID);
    // Value is left untouched when there is no such control.
    if (!c)
        return false;
    Value = c->Value;
    return true;
}

QString GetHtmlControlProp(const QString& S, const QString& ID)
{
    const QList<TControlRef> list = ListControls(S);
    const TControlRef* c = FindControl(list, ID);
    return c ? c->Prop : QString();
}

int GetHtmlControlMaxLen(const QString& S, const QString& ID)
{
    const QList<TControlRef> list = ListControls(S);
    const TControlRef* c = FindControl(list, ID);
    // A control without MAXLEN gives 0 as well, so the result does not tell it from a missing
    // control.
    return c ? HtmlNumber(c->MaxLen) : 0;
}

bool SetHtmlControlValue(QString& S, const QString& ID, const QString& Value)
{
    const QList<TControlRef> list = ListControls(S);
    const TControlRef* c = FindControl(list, ID);
    if (!c)
        return false;
    auto quoted = [](const QString& v) { return u'"' + v + u'"'; };
    // The tag is written anew, not edited in place. Encoding turns a quote in Value into "&quot;",
    // which would otherwise end the attribute early.
    QString tag = QStringLiteral("CONTROL ID=") + quoted(c->ID) + QStringLiteral(" VALUE=") +
                  quoted(EncodeHtmlEntities(Value, true)) + QStringLiteral(" WIDTH=") + quoted(c->Width) +
                  QStringLiteral(" TYPE=") + quoted(c->CtrlType);
    if (!c->Prop.isEmpty())
        tag += QStringLiteral(" PROP=") + quoted(EncodeHtmlEntities(c->Prop, true));
    if (!c->MaxLen.isEmpty())
        tag += QStringLiteral(" MAXLEN=") + quoted(c->MaxLen);
    // Start + 1 keeps the "<", and End lies past the old ">", so a new one is added.
    S = S.left(c->Start + 1) + tag + u'>' + S.mid(c->End);
    return true;
}

QString MiniHtmlToPlainText(const QString& S)
{
    // Breaks are turned into line ends before the loop, which would drop them along with the other
    // tags.
    QString t = ReplaceAllNoCase(S, QStringLiteral("<BR>"), QStringLiteral("\r\n"));
    t = ReplaceAllNoCase(t, QStringLiteral("<HR>"), QStringLiteral("\r\n"));
    QString out;
    int i = 0;
    for (;;) {
        const int lt = t.indexOf(u'<', i);
        // The ">" is sought from the "<" onward, so a stray one before it stays: "a>b<i>c" gives
        // "a>bc". A "<" that is never closed keeps the rest of the text.
        const int gt = lt < 0 ? -1 : t.indexOf(u'>', lt);
        if (gt < 0)
            return out + t.mid(i);
        out += t.mid(i, lt - i);
        i = gt + 1;
    }
}

void MarkMatchesInHtml(const QString& S, const QString& Find, const QString& Tag, QString& Result,
                       bool CaseSensitive)
{
    // Working on copies and assigning Result last lets a caller pass the same string as S and
    // Result.
    QString s = S;
    QString find = Find;
    // A search longer than the text is in it nowhere: no searcher is made for it, at a cost of the search's length.
    if (find.isEmpty() || find.size() > s.size()) {
        Result = s;
        return;
    }
    TVisibleText visible = VisibleText(s);
    // Angle brackets left in the visible text would be confused with tags. The text is then
    // reduced to its visible part with the brackets escaped, and the search text is escaped to
    // match; the original tags are gone from the result.
    if (TLiteralSearch(Find).IndexIn(s) >= 0 && (visible.Text.contains(u'<') || visible.Text.contains(u'>'))) {
        s = EscapeAngles(visible.Text);
        find = EscapeAngles(Find);
        visible = VisibleText(s);
    }
    // Both foldings keep the length, so an index in haystack is an index in visible.Raw too.
    const QString haystack = CaseSensitive ? visible.Text : CharUpper(visible.Text);
    const TLiteralSearch needle(CaseSensitive ? find : CharUpper(find));
    const qsizetype length = needle.Literal().size();
    const QString open = u'<' + Tag + u'>';
    const QString close = QStringLiteral("</") + Tag + u'>';
    // Right after the k-th visible character, before the tags that follow it; after the last one, the end.
    const auto afterVisible = [&](qsizetype k) -> qsizetype {
        // In "a<b>c" with a match on "c", k = 1 gives Raw[0] + 1 = 1, so the opening mark goes
        // before <b>, and k = 2 gives the end, 5.
        return k == 0 ? 0 : k >= visible.Raw.size() ? s.size() : visible.Raw[k - 1] + 1;
    };
    // Every mark is placed by the text as it was and put in at once: inserting each moved the rest of the text.
    std::vector<TTextSplice> marks;
    // The next search skips one character more than the match, so a match right after it is not marked.
    const auto next = [&](qsizetype from) {
        // The extra skip can take from past the end, where no search is made.
        const qsizetype at = from > haystack.size() ? -1 : needle.IndexIn(QStringView(haystack).mid(from));
        return at < 0 ? -1 : from + at;
    };
    for (qsizetype p = next(0); p >= 0; p = next(p + length + 1)) {
        const qsizetype at = afterVisible(p);
        // Start and end are equal, so the mark is inserted and replaces nothing. Marks are
        // appended in the order of their positions.
        marks.push_back({at, at, open});
        const qsizetype end = afterVisible(p + length);
        marks.push_back({end, end, close});
    }
    Result = marks.empty() ? s : SplicedInOnePass(s, marks);
}

QString UnmarkMatchesInHtml(const QString& S, const QString& Tag)
{
    // Tag must be the one the marks were made with. The last step turns back the escaped brackets,
    // including "&lt;" and "&gt;" that stood in the text before marking.
    QString r = ReplaceAllNoCase(S, u'<' + Tag + u'>', QString());
    r = ReplaceAllNoCase(r, QStringLiteral("</") + Tag + u'>', QString());
    return SwappedInOnePass(r, {{u"&lt;", u"<"}, {u"&gt;", u">"}});
}
