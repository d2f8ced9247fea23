#include "grid/model/CodePage.h"
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

namespace {

// High halves of the pages; 0 marks a byte the page leaves unused (it then reads as the C1 control of
// its number, so that no byte is lost on reading).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021, 0x2C6, 0x2030, 0x160, 0x2039, 0x152, 0, 0x17D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0, 0x17E, 0x178,
};
constexpr char16_t kCp437High[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x20A7, 0x192,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0x2310, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x3B1, 0xDF, 0x393, 0x3C0, 0x3A3, 0x3C3, 0xB5, 0x3C4, 0x3A6, 0x398, 0x3A9, 0x3B4, 0x221E, 0x3C6, 0x3B5, 0x2229,
    0x2261, 0xB1, 0x2265, 0x2264, 0x2320, 0x2321, 0xF7, 0x2248, 0xB0, 0x2219, 0xB7, 0x221A, 0x207F, 0xB2, 0x25A0, 0xA0,
};

// One character of Text from index i on (a surrogate pair counts once); i moves past it.
char32_t NextChar(QStringView Text, qsizetype& i)
{
    const QChar c = Text.at(i++);
    if (c.isHighSurrogate() && i < Text.size() && Text.at(i).isLowSurrogate())
        return QChar::surrogateToUcs4(c, Text.at(i++));
    return c.unicode();
}

} // namespace

char16_t CodePageChar(unsigned char Byte, TCodePage Page)
{
    if (Byte < 0x80)
        return Byte;
    switch (Page) {
    case TCodePage::cpAnsi1252:
        return Byte < 0xA0 && kCp1252High[Byte - 0x80] ? kCp1252High[Byte - 0x80] : char16_t(Byte);
    case TCodePage::cpOem437:
        return kCp437High[Byte - 0x80];
    case TCodePage::cpLatin1:
        break;
    case TCodePage::cpAscii:
        return u'?';
    }
    return Byte;
}

int CodePageByte(char16_t Ch, TCodePage Page)
{
    if (Ch < 0x80)
        return Ch;
    if (Page == TCodePage::cpLatin1)
        return Ch <= 0xFF ? Ch : -1;
    if (Page == TCodePage::cpAscii)
        return -1;
    if (Page == TCodePage::cpAnsi1252 && Ch >= 0xA0 && Ch <= 0xFF)
        return Ch;
    for (int b = 0x80; b < 0x100; ++b)
        if (CodePageChar(static_cast<unsigned char>(b), Page) == Ch)
            return b;
    return -1;
}

namespace {

// What the page lacks becomes "?", or a decimal character reference; appended to Bytes.
void EncodeInto(QByteArray& Bytes, QStringView Text, TCodePage Page, bool References)
{
    const QChar* text = Text.data();
    for (qsizetype i = 0; i < Text.size();) {
        // A run of ASCII, as most text is, is written at once: each page keeps it as it stands.
        qsizetype end = i;
        while (end < Text.size() && text[end].unicode() < 0x80)
            ++end;
        if (end > i) {
            const qsizetype at = Bytes.size();
            Bytes.resize(at + (end - i));
            std::transform(text + i, text + end, Bytes.data() + at, [](QChar c) { return char(c.unicode()); });
            i = end;
            continue;
        }
        const char32_t ch = NextChar(Text, i);
        const int b = ch > 0xFFFF ? -1 : CodePageByte(char16_t(ch), Page);
        if (b >= 0)
            Bytes.append(char(b));
        else if (References)
            Bytes += "&#" + QByteArray::number(quint32(ch)) + ';';
        else
            Bytes.append('?');
    }
}

QByteArray Encode(const QString& Text, TCodePage Page, bool References)
{
    QByteArray bytes;
    bytes.reserve(Text.size());
    EncodeInto(bytes, Text, Page, References);
    return bytes;
}

} // namespace

QByteArray EncodeCodePage(const QString& Text, TCodePage Page)
{
    return Encode(Text, Page, false);
}

QByteArray EncodeCodePageWithReferences(const QString& Text, TCodePage Page)
{
    return Encode(Text, Page, true);
}

void AppendCodePage(QByteArray& Bytes, QStringView Text, TCodePage Page)
{
    EncodeInto(Bytes, Text, Page, false);
}

QString DecodeCodePage(const QByteArray& Bytes, TCodePage Page)
{
    QString text(Bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : Bytes)
        *out++ = QChar(CodePageChar(static_cast<unsigned char>(b), Page));
    return text;
}

bool CodePageOfName(const QString& Name, TCodePage& Page)
{
    const QString n = Name.trimmed().toLower();
    if (n == QLatin1String("iso-8859-1") || n == QLatin1String("latin1") || n == QLatin1String("iso_8859-1")) {
        Page = TCodePage::cpLatin1;
        return true;
    }
    if (n == QLatin1String("windows-1252") || n == QLatin1String("cp1252")) {
        Page = TCodePage::cpAnsi1252;
        return true;
    }
    if (n == QLatin1String("us-ascii") || n == QLatin1String("ascii")) {
        Page = TCodePage::cpAscii;
        return true;
    }
    if (n == QLatin1String("ibm437") || n == QLatin1String("cp437")) {
        Page = TCodePage::cpOem437;
        return true;
    }
    return false;
}

namespace {

struct TMark {
    const char* Bytes;
    int Size;
    TTextForm Form;
};
// Longest first: UTF-32LE's mark starts as UTF-16LE's does.
constexpr TMark kMarks[] = {
    {"\x00\x00\xFE\xFF", 4, TTextForm::tfUtf32Be}, {"\xFF\xFE\x00\x00", 4, TTextForm::tfUtf32Le},
    {"\xEF\xBB\xBF", 3, TTextForm::tfUtf8},        {"\xFE\xFF", 2, TTextForm::tfUtf16Be},
    {"\xFF\xFE", 2, TTextForm::tfUtf16Le},
};
// Marks of forms not read here: their text would read as garbage in any form that is.
constexpr struct {
    const char* Bytes;
    const char* Name;
} kUnreadMarks[] = {
    {"+/v8", "UTF-7"}, {"+/v9", "UTF-7"}, {"+/v+", "UTF-7"}, {"+/v/", "UTF-7"}, {"\xF7\x64\x4C", "UTF-1"},
    {"\xDD\x73\x66\x73", "UTF-EBCDIC"}, {"\x0E\xFE\xFF", "SCSU"}, {"\xFB\xEE\x28", "BOCU-1"},
    {"\x84\x31\x95\x33", "GB18030"},
};

int UnitSize(TTextForm Form)
{
    switch (Form) {
    case TTextForm::tfUtf16Le:
    case TTextForm::tfUtf16Be:
        return 2;
    case TTextForm::tfUtf32Le:
    case TTextForm::tfUtf32Be:
        return 4;
    case TTextForm::tfPage:
    case TTextForm::tfUtf8:
        break;
    }
    return 1;
}

QStringConverter::Encoding Encoding(TTextForm Form)
{
    switch (Form) {
    case TTextForm::tfUtf16Le:
        return QStringConverter::Utf16LE;
    case TTextForm::tfUtf16Be:
        return QStringConverter::Utf16BE;
    case TTextForm::tfUtf32Le:
        return QStringConverter::Utf32LE;
    case TTextForm::tfUtf32Be:
        return QStringConverter::Utf32BE;
    case TTextForm::tfPage:
    case TTextForm::tfUtf8:
        break;
    }
    return QStringConverter::Utf8;
}

bool IsUtf32(TTextForm Form)
{
    return Form == TTextForm::tfUtf32Le || Form == TTextForm::tfUtf32Be;
}

// UTF-32 read unit by unit, with what makes it not UTF-32 (Fault) when it is not: Qt's decoder passes a surrogate
// written as a unit, and two of them then read as one character. At is the offset of Bytes in the file.
struct TUtf32 {
    QString Text;
    QString Fault;
};
TUtf32 DecodeUtf32(QByteArrayView Bytes, TTextForm Form, qsizetype At)
{
    const bool big = Form == TTextForm::tfUtf32Be;
    TUtf32 out;
    const qsizetype units = Bytes.size() / 4;
    out.Text.reserve(units);
    for (qsizetype i = 0; i < units; ++i) {
        char32_t unit = 0;
        for (int k = 0; k < 4; ++k)
            unit |= char32_t(uchar(Bytes[i * 4 + (big ? 3 - k : k)])) << (8 * k);
        if (unit > 0x10FFFF || QChar::isSurrogate(unit)) {
            // The words are made for the wrong unit only: made for every unit they cost more than the reading.
            out.Fault = QStringLiteral("the unit at byte %1 (%2)").arg(At + i * 4).arg(unit, 8, 16, QLatin1Char('0')) +
                        (unit > 0x10FFFF ? QStringLiteral(" is past U+10FFFF")
                                         : QStringLiteral(" is half of a UTF-16 pair, no character"));
            return out;
        }
        for (const char16_t c : QChar::fromUcs4(unit))
            out.Text += QChar(c);
    }
    if (Bytes.size() % 4 != 0)
        out.Fault = QStringLiteral("it ends %1 bytes into a unit, as a file cut short does").arg(Bytes.size() % 4);
    return out;
}

// Whether the whole units look as UTF-32 text does: half of them at least characters below U+10000, their two
// high bytes zero. UTF-16 text has such a unit only where a U+0000 follows a character.
bool LooksUtf32(QByteArrayView Bytes, TTextForm Form)
{
    const int high = Form == TTextForm::tfUtf32Be ? 0 : 2;
    qsizetype below = 0;
    const qsizetype units = Bytes.size() / 4;
    for (qsizetype i = 0; i < units; ++i)
        below += Bytes[i * 4 + high] == '\0' && Bytes[i * 4 + high + 1] == '\0';
    return units > 0 && below * 2 >= units;
}

// The bytes as the Unicode form; nothing when they are not that form whole. A mark left at the start stays.
std::optional<QString> DecodeForm(QByteArrayView Bytes, TTextForm Form)
{
    if (IsUtf32(Form)) {
        TUtf32 utf32 = DecodeUtf32(Bytes, Form, 0);
        return utf32.Fault.isEmpty() ? std::optional<QString>(std::move(utf32.Text)) : std::nullopt;
    }
    if (Bytes.size() % UnitSize(Form) != 0)
        return std::nullopt;
    QStringDecoder decoder(Encoding(Form), QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(Bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (LoneSurrogateAt(text) >= 0)
        return std::nullopt;
    return text;
}

// UTF-16 or UTF-32 without a mark, told by where its zero bytes stand: the high bytes of the characters below
// U+0100 (digits, delimiters, line breaks) in one order, hardly any in the other. Text of long CJK runs has few
// of them, but its line breaks say the order.
std::optional<TTextFile> UnmarkedWide(const QByteArray& Bytes)
{
    if (!Bytes.contains('\0'))
        return std::nullopt;
    // Planes 4 to 13 hold no character: UTF-16 of one-character lines ("0" LF "1" LF) is valid UTF-32 of them.
    const auto text = [](const QString& S) {
        for (qsizetype i = 0; i + 1 < S.size(); ++i)
            if (S.at(i).isHighSurrogate()) {
                const char32_t c = QChar::surrogateToUcs4(S.at(i), S.at(i + 1));
                if (c >= 0x40000 && c < 0xE0000)
                    return false;
            }
        return true;
    };
    for (const TTextForm form : {TTextForm::tfUtf32Le, TTextForm::tfUtf32Be}) {
        const TUtf32 utf32 = DecodeUtf32(Bytes, form, 0);
        if (utf32.Fault.isEmpty() && text(utf32.Text))
            return TTextFile{utf32.Text, form, false, {}};
        if (!utf32.Fault.isEmpty() && LooksUtf32(Bytes, form))
            return TTextFile{{}, form, false,
                             QStringLiteral("its zero bytes say it is %1 text, but %2").arg(TextFormName(form), utf32.Fault)};
    }
    if (Bytes.size() % 2 != 0)
        return std::nullopt;
    qsizetype zeroEven = 0, zeroOdd = 0;
    for (qsizetype i = 0; i < Bytes.size(); ++i)
        if (Bytes[i] == '\0')
            ++(i % 2 ? zeroOdd : zeroEven);
    const qsizetype units = Bytes.size() / 2;
    const qsizetype high = std::max(zeroOdd, zeroEven), low = std::min(zeroOdd, zeroEven);
    const TTextForm form = zeroOdd > zeroEven ? TTextForm::tfUtf16Le : TTextForm::tfUtf16Be;
    const bool lineBreaks = Bytes.contains(form == TTextForm::tfUtf16Le ? QByteArrayView("\n\0", 2) : QByteArrayView("\0\n", 2));
    if ((high * 4 < units && !lineBreaks) || low * 8 > high)
        return std::nullopt;
    QStringDecoder decoder(Encoding(form), QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString wide = decoder.decode(Bytes);
    if (const qsizetype at = LoneSurrogateAt(wide); at >= 0)
        return TTextFile{{}, form, false,
                         QStringLiteral("its zero bytes say it is %1 text, but the unit at byte %2 (%3) is half of a "
                                        "UTF-16 pair, no character")
                             .arg(TextFormName(form))
                             .arg(at * 2)
                             .arg(wide.at(at).unicode(), 4, 16, QLatin1Char('0'))};
    return TTextFile{std::move(wide), form, false, {}};
}

} // namespace

qsizetype LoneSurrogateAt(QStringView Text)
{
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c.isLowSurrogate() || (c.isHighSurrogate() && (i + 1 == Text.size() || !Text.at(i + 1).isLowSurrogate())))
            return i;
        i += c.isHighSurrogate();
    }
    return -1;
}

QString TextFormName(TTextForm Form, TCodePage Page)
{
    switch (Form) {
    case TTextForm::tfPage:
        break;
    case TTextForm::tfUtf8:
        return QStringLiteral("UTF-8");
    case TTextForm::tfUtf16Le:
        return QStringLiteral("UTF-16 little-endian");
    case TTextForm::tfUtf16Be:
        return QStringLiteral("UTF-16 big-endian");
    case TTextForm::tfUtf32Le:
        return QStringLiteral("UTF-32 little-endian");
    case TTextForm::tfUtf32Be:
        return QStringLiteral("UTF-32 big-endian");
    }
    switch (Page) {
    case TCodePage::cpOem437:
        return QStringLiteral("code page 437");
    case TCodePage::cpLatin1:
        return QStringLiteral("ISO-8859-1");
    case TCodePage::cpAscii:
        return QStringLiteral("ASCII");
    case TCodePage::cpAnsi1252:
        break;
    }
    return QStringLiteral("Windows-1252");
}

TTextFile ReadTextFile(const QByteArray& Bytes, TCodePage Page)
{
    for (const auto& unread : kUnreadMarks)
        if (Bytes.startsWith(unread.Bytes))
            return {{}, TTextForm::tfPage, true,
                    QStringLiteral("it starts with the byte-order mark of %1, a form of Unicode not read here")
                        .arg(QLatin1String(unread.Name))};
    for (const TMark& mark : kMarks) {
        const QByteArrayView bytes(mark.Bytes, mark.Size);
        if (!Bytes.startsWith(bytes))
            continue;
        const QByteArrayView rest = QByteArrayView(Bytes).sliced(mark.Size);
        const QString refused = QStringLiteral("it starts with the byte-order mark of %1, but what follows is not %1 text")
                                    .arg(TextFormName(mark.Form));
        if (IsUtf32(mark.Form)) {
            const TUtf32 utf32 = DecodeUtf32(rest, mark.Form, mark.Size);
            if (utf32.Fault.isEmpty())
                return {utf32.Text, mark.Form, true, {}};
            // A UTF-16LE text whose first character is U+0000 starts as UTF-32LE's mark does.
            if (mark.Form == TTextForm::tfUtf32Le && !LooksUtf32(rest, mark.Form))
                continue;
            return {{}, mark.Form, true, refused + QStringLiteral(": ") + utf32.Fault};
        }
        if (const std::optional<QString> text = DecodeForm(rest, mark.Form))
            return {*text, mark.Form, true, {}};
        return {{}, mark.Form, true, refused};
    }
    if (std::optional<TTextFile> wide = UnmarkedWide(Bytes))
        return *wide;
    // Text that is valid UTF-8 (as today's spreadsheets write it) is read as such; 8-bit text with accented
    // letters is hardly ever valid UTF-8.
    if (const std::optional<QString> text = DecodeForm(Bytes, TTextForm::tfUtf8))
        return {*text, TTextForm::tfUtf8, false, {}};
    return {DecodeCodePage(Bytes, Page), TTextForm::tfPage, false, {}};
}

QByteArray EncodeTextForm(const QString& Text, TTextForm Form, bool Mark, TCodePage Page)
{
    if (Form == TTextForm::tfPage)
        return EncodeCodePage(Text, Page);
    QStringEncoder encoder(Encoding(Form), Mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(Text);
}

QByteArray Utf16LeWithBom(const QString& Text)
{
    return EncodeTextForm(Text, TTextForm::tfUtf16Le, true);
}

QByteArray Utf8WithBom(const QString& Text)
{
    return EncodeTextForm(Text, TTextForm::tfUtf8, true);
}
