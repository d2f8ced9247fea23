#include "grid/model/RichText.h"
#include "grid/model/CodePage.h"
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace {
// Groups whose text is never shown: tables, document information, pictures and embedded objects.
bool IsSkippedDestination(QStringView Word)
{
    static const char* const kDestinations[] = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
        "colorschememapping", "latentstyles", "datastore", "fldinst", "filetbl", "revtbl", "pgdsctbl", "footnote",
        "annotation", "bkmkstart", "bkmkend", "xe", "tc", "shp", "nonshppict", "ftnsep", "ftnsepc", "aftnsep",
        "aftnsepc", "falt", "panose", "template", "private"};
    for (const char* d : kDestinations)
        if (Word == QLatin1String(d))
            return true;
    return false;
}

// Control words that stand for one character.
char16_t SymbolOf(QStringView Word)
{
    static const struct {
        const char* Word;
        char16_t Char;
    } kSymbols[] = {{"par", u'\n'},       {"sect", u'\n'},      {"page", u'\n'},       {"line", 0x2028},
                    {"tab", u'\t'},       {"emdash", 0x2014},   {"endash", 0x2013},    {"bullet", 0x2022},
                    {"lquote", 0x2018},   {"rquote", 0x2019},   {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
    for (const auto& s : kSymbols)
        if (Word == QLatin1String(s.Word))
            return s.Char;
    return 0;
}

enum class TDestination { dText, dSkip, dFontTable, dColorTable };

// Whether a character is kept, by the reader and the writer alike: control characters carry nothing, except tabs
// and paragraph marks in the text.
bool KeptChar(char16_t C, bool InTable)
{
    return C >= 0x20 || (!InTable && (C == u'\n' || C == u'\t'));
}

// The value a control word's number stands for, in the reader and in the writer alike, so that what is written
// reads back as it was written: larger numbers as the largest, a size of none or below as the default one.
int RtfNumber(long long Number)
{
    return int(std::clamp(Number, -1000000LL, 1000000LL));
}
int RtfFontSize(long long HalfPoints)
{
    const int value = RtfNumber(HalfPoints);
    return value > 0 ? std::min(value, 3276) : 24;
}

// The Windows code pages a document or a font can name. Symbol fonts keep each byte as it is; a page not
// known here reads as 1252.
constexpr int kSymbolPage = 42;
constexpr int kKnownPages[] = {437, 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 28591};

int KnownPage(long long Page)
{
    return std::find(std::begin(kKnownPages), std::end(kKnownPages), Page) != std::end(kKnownPages) ? int(Page) : 1252;
}

// The page of a font's \fcharset; 0 where the document's page holds (the default charset, or one not known here).
int CharsetPage(long long Charset)
{
    static const struct {
        int Charset, Page;
    } kCharsets[] = {{0, 1252},    {2, kSymbolPage}, {128, 932},  {129, 949},  {134, 936},  {136, 950},
                     {161, 1253},  {162, 1254},      {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
                     {204, 1251},  {222, 874},       {238, 1250}};
    for (const auto& c : kCharsets)
        if (c.Charset == Charset)
            return c.Page;
    return 0;
}

// A byte that a double-byte page pairs with the byte after it.
bool IsLeadByte(int Page, unsigned char Byte)
{
    if (Page == 932)
        return (Byte >= 0x81 && Byte <= 0x9F) || (Byte >= 0xE0 && Byte <= 0xFC);
    return (Page == 936 || Page == 949 || Page == 950) && Byte >= 0x81 && Byte <= 0xFE;
}

// The character format inside the reader: fonts and colours as table indexes until a run is made.
struct TCharState {
    int Font = -1;
    int Size = 24;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    // \ab and \ai: bold and italic of the associated font, kept per direction: after \rtlch they are the complex
    // script's, which right-to-left text takes; after \ltrch the double-byte text's (\dbch). Index: RightToLeft.
    bool AssocBold[2] = {}, AssocItalic[2] = {};
    bool RightToLeft = false;
    bool DoubleByte = false;
    int Color = 0, Back = 0;
    int Offset = 0;
    TRichScript Script = TRichScript::rsNormal;
    friend bool operator==(const TCharState&, const TCharState&) = default;
};

struct TGroupState {
    TCharState Chars;
    TDestination Destination = TDestination::dText;
    int FallbackChars = 1;   // \ucN: characters that follow each \uN for readers without Unicode
};

bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
int HexValue(QChar c)
{
    if (IsDigit(c))
        return c.unicode() - u'0';
    const char16_t l = c.toLower().unicode();
    return l >= u'a' && l <= u'f' ? l - u'a' + 10 : -1;
}

class TRtfReader {
public:
    explicit TRtfReader(QStringView Rtf) : R(Rtf), N(Rtf.size()) {}
    TRichDocument Read();

private:
    void Put(QChar c);
    void PutByte(unsigned char b);
    void Emit(QChar c);
    QChar Decode(QByteArrayView Bytes, int Page);
    int TextPage() const;
    void ControlWord(QStringView Word, bool HasNumber, long long Number, bool WasGroupStart);
    void ControlSymbol(QChar s, bool WasGroupStart);
    TRichFormat Resolve(const TCharState& s) const;
    TGroupState& Top() { return Groups.back(); }

    QStringView R;
    qsizetype N;
    qsizetype I = 0;
    TRichDocument Doc;
    std::vector<TGroupState> Groups{TGroupState{}};
    int Depth = 0;                  // groups open, also those past the depth limit
    int ToSkip = 0;                 // fallback characters still to drop after a \uN
    int Page = 1252;                // \ansicpg
    std::map<int, QStringDecoder> Decoders;   // the pages beyond CodePageChar's, made on first use
    unsigned char Lead = 0;         // a lead byte waiting for its trail byte, 0 when none
    int LeadPage = 0;
    int DefaultFont = -1;
    std::map<int, QString> Fonts;
    std::map<int, int> FontPages;   // of the fonts whose charset names a page
    int FontNumber = -1;            // the font table entry being read
    QString FontName;
    std::vector<TColor> Colors;     // index 0 and entries without components are kRichAutoColor
    int Red = -1, Green = -1, Blue = -1;
    TCharState RunState;            // the format of the last run, to join text of one format
    bool HasRun = false;
};

TRichFormat TRtfReader::Resolve(const TCharState& s) const
{
    TRichFormat f;
    const auto font = Fonts.find(s.Font < 0 ? DefaultFont : s.Font);
    if (font != Fonts.end())
        f.FontName = font->second;
    f.FontSize = s.Size;
    const bool associated = s.RightToLeft || s.DoubleByte;
    f.Bold = s.Bold || (associated && s.AssocBold[s.RightToLeft]);
    f.Italic = s.Italic || (associated && s.AssocItalic[s.RightToLeft]);
    f.Underline = s.Underline;
    f.StrikeOut = s.StrikeOut;
    auto color = [&](int index) { return index > 0 && index < int(Colors.size()) ? Colors[index] : kRichAutoColor; };
    f.Color = color(s.Color);
    f.BackColor = color(s.Back);
    f.Offset = s.Offset;
    f.Script = s.Script;
    return f;
}

int TRtfReader::TextPage() const
{
    const TGroupState& g = Groups.back();
    const int font = g.Destination == TDestination::dFontTable ? FontNumber
                     : g.Chars.Font < 0                        ? DefaultFont
                                                                : g.Chars.Font;
    const auto page = FontPages.find(font);
    return page == FontPages.end() ? Page : page->second;
}

QChar TRtfReader::Decode(QByteArrayView Bytes, int Page)
{
    if (Page == 1252 || Page == 437 || Page == 28591 || Page == kSymbolPage)
        return CodePageChar(uchar(Bytes.front()), Page == 437     ? TCodePage::cpOem437
                                                  : Page == 1252 ? TCodePage::cpAnsi1252
                                                                 : TCodePage::cpLatin1);
    auto decoder = Decoders.find(Page);
    if (decoder == Decoders.end())
        decoder = Decoders.emplace(Page, QStringDecoder(QStringLiteral("windows-%1").arg(Page).toLatin1().constData())).first;
    const QString text = decoder->second.isValid() ? decoder->second(Bytes) : QString();
    decoder->second.resetState();
    return text.size() == 1 ? text.front() : QChar(QChar::ReplacementCharacter);
}

// A byte of the page the text stands in: a double-byte page's lead byte waits for the byte after it.
void TRtfReader::PutByte(unsigned char b)
{
    if (ToSkip > 0) {
        --ToSkip;
        return;
    }
    if (Lead) {
        const char pair[2] = {char(Lead), char(b)};
        Lead = 0;
        Emit(Decode(QByteArrayView(pair, 2), LeadPage));
        return;
    }
    const int page = TextPage();
    if (IsLeadByte(page, b)) {
        Lead = b;
        LeadPage = page;
        return;
    }
    Emit(Decode(QByteArrayView(reinterpret_cast<const char*>(&b), 1), page));
}

void TRtfReader::Put(QChar c)
{
    if (ToSkip > 0) {
        --ToSkip;
        return;
    }
    Lead = 0;   // a lead byte without its trail byte is dropped
    Emit(c);
}

void TRtfReader::Emit(QChar c)
{
    switch (Top().Destination) {
    case TDestination::dSkip:
        return;
    case TDestination::dFontTable:
        if (c == u';') {
            if (FontNumber >= 0)
                Fonts[FontNumber] = FontName.trimmed();
            FontName.clear();
        } else if (KeptChar(c.unicode(), true)) {
            FontName += c;
        }
        return;
    case TDestination::dColorTable:
        if (c == u';') {
            Colors.push_back(Red < 0 && Green < 0 && Blue < 0
                                 ? kRichAutoColor
                                 : RGB(std::max(Red, 0), std::max(Green, 0), std::max(Blue, 0)));
            Red = Green = Blue = -1;
        }
        return;
    case TDestination::dText:
        if (!KeptChar(c.unicode(), false))
            return;
        break;
    }
    if (!HasRun || !(RunState == Top().Chars)) {
        Doc.Runs.push_back(TRichRun{QString(), Resolve(Top().Chars)});
        RunState = Top().Chars;
        HasRun = true;
    }
    Doc.Runs.back().Text += c;
}

void TRtfReader::ControlSymbol(QChar s, bool WasGroupStart)
{
    if (s == u'\'') {
        const int hi = I < N ? HexValue(R[I]) : -1, lo = I + 1 < N ? HexValue(R[I + 1]) : -1;
        if (hi >= 0 && lo >= 0)
            PutByte(static_cast<unsigned char>(hi * 16 + lo));
        I += hi < 0 ? 0 : lo < 0 ? 1 : 2;   // a cut escape is dropped whole
    } else if (s == u'*') {
        if (WasGroupStart)
            Top().Destination = TDestination::dSkip;
    } else if (s == u'\\' || s == u'{' || s == u'}') {
        if (Lead)
            PutByte(uchar(s.unicode()));   // a trail byte that needed its escape
        else
            Put(s);
    } else if (s == u'~') {
        Put(QChar(0x00A0));
    } else if (s == u'_') {
        Put(u'-');
    } else if (s == u'\r' || s == u'\n') {
        Put(u'\n');
    }
}

void TRtfReader::ControlWord(QStringView Word, bool HasNumber, long long Number, bool WasGroupStart)
{
    TGroupState& g = Top();
    TCharState& c = g.Chars;
    const bool on = !HasNumber || Number != 0;
    const int value = RtfNumber(Number);
    Lead = 0;
    if (WasGroupStart && IsSkippedDestination(Word)) {
        g.Destination = TDestination::dSkip;
    } else if (Word == u"fonttbl") {
        g.Destination = TDestination::dFontTable;
    } else if (Word == u"colortbl") {
        g.Destination = TDestination::dColorTable;
    } else if (const char16_t symbol = SymbolOf(Word)) {
        Put(QChar(symbol));
    } else if (Word == u"bin" && HasNumber) {
        I += std::min<qsizetype>(std::max(0LL, Number), N - I);   // raw bytes, never text
    } else if (Word == u"uc" && HasNumber) {
        g.FallbackChars = std::clamp(value, 0, 16);
    } else if (Word == u"u" && HasNumber) {
        Put(QChar(Number < -32768 || Number > 65535 ? char16_t(0xFFFD)
                                                     : char16_t(Number < 0 ? Number + 65536 : Number)));
        ToSkip = g.FallbackChars;
    } else if (Word == u"ansicpg" && HasNumber) {
        Page = KnownPage(Number);
    } else if (Word == u"fcharset" && HasNumber) {
        if (g.Destination == TDestination::dFontTable && FontNumber >= 0 && CharsetPage(Number))
            FontPages[FontNumber] = CharsetPage(Number);
    } else if (Word == u"deff" && HasNumber) {
        DefaultFont = value;
    } else if (Word == u"f" && HasNumber) {
        if (g.Destination == TDestination::dFontTable)
            FontNumber = value, FontName.clear();
        else
            c.Font = value;
    } else if (Word == u"red" || Word == u"green" || Word == u"blue") {
        (Word == u"red" ? Red : Word == u"green" ? Green : Blue) = std::clamp(value, 0, 255);
    } else if (Word == u"plain") {
        c = TCharState{};
    } else if (Word == u"b") {
        c.Bold = on;
    } else if (Word == u"i") {
        c.Italic = on;
    } else if (Word == u"ab") {
        c.AssocBold[c.RightToLeft] = on;
    } else if (Word == u"ai") {
        c.AssocItalic[c.RightToLeft] = on;
    } else if (Word == u"rtlch" || Word == u"ltrch") {
        c.RightToLeft = Word == u"rtlch";
    } else if (Word == u"dbch" || Word == u"loch" || Word == u"hich") {
        c.DoubleByte = Word == u"dbch";
    } else if (Word == u"ulnone") {
        c.Underline = false;
    } else if (Word == u"ul" || Word == u"uld" || Word == u"uldash" || Word == u"uldb" || Word == u"ulw"
               || Word == u"ulwave" || Word == u"ulth" || Word == u"uldashd" || Word == u"uldashdd") {
        c.Underline = on;
    } else if (Word == u"strike" || Word == u"striked") {
        c.StrikeOut = on;
    } else if (Word == u"fs" && HasNumber) {
        c.Size = RtfFontSize(value);
    } else if (Word == u"cf") {
        c.Color = value;
    } else if (Word == u"cb" || Word == u"highlight" || Word == u"chcbpat") {
        c.Back = value;
    } else if (Word == u"super") {
        c.Script = TRichScript::rsSuperscript;
    } else if (Word == u"sub") {
        c.Script = TRichScript::rsSubscript;
    } else if (Word == u"nosupersub") {
        c.Script = TRichScript::rsNormal;
    } else if (Word == u"up") {
        c.Offset = HasNumber ? value : 6;
    } else if (Word == u"dn") {
        c.Offset = -(HasNumber ? value : 6);
    }
}

TRichDocument TRtfReader::Read()
{
    bool groupStart = false;
    while (I < N) {
        const QChar ch = R[I];
        const bool wasGroupStart = groupStart;
        groupStart = false;
        if (ch == u'{' || ch == u'}')
            Lead = 0;
        if (ch == u'{') {
            if (++Depth > kMaxRichDepth) {
                Doc.Complete = false;
                break;
            }
            Groups.push_back(Groups.back());
            groupStart = true;
            ++I;
            continue;
        }
        if (ch == u'}') {
            if (Groups.size() > 1) {
                Groups.pop_back();
                --Depth;
            }
            ToSkip = 0;
            ++I;
            continue;
        }
        if (ch == u'\r' || ch == u'\n') {
            groupStart = wasGroupStart;   // a line break is no character of the document
            ++I;
            continue;
        }
        if (ch != u'\\') {
            // A byte of the page; after a lead byte a plain character is its trail byte.
            if (ch.unicode() <= 0xFF && (ch.unicode() >= 0x80 || (Lead && ch.unicode() >= 0x40)))
                PutByte(uchar(ch.unicode()));
            else
                Put(ch);
            ++I;
            continue;
        }
        if (I + 1 >= N)
            break;
        const QChar s = R[I + 1];
        if (!IsLetter(s)) {
            I += 2;
            ControlSymbol(s, wasGroupStart);
            continue;
        }
        qsizetype end = I + 1;
        while (end < N && IsLetter(R[end]))
            ++end;
        const QStringView word = R.mid(I + 1, end - I - 1);
        bool hasNumber = false;
        long long number = 0;
        bool negative = false;
        if (end < N && R[end] == u'-' && end + 1 < N && IsDigit(R[end + 1]))
            negative = true, ++end;
        // Numbers are at most 10 digits in the format; more are read past without growing the value.
        for (int digits = 0; end < N && IsDigit(R[end]); ++end, ++digits) {
            hasNumber = true;
            if (digits < 10)
                number = number * 10 + (R[end].unicode() - u'0');
        }
        if (negative)
            number = -number;
        if (end < N && R[end] == u' ')
            ++end;   // the delimiter belongs to the word
        I = end;
        ControlWord(word, hasNumber, number, wasGroupStart);
    }
    if (Groups.size() > 1)
        Doc.Complete = false;
    // Every writer ends the last paragraph with a mark the text does not hold.
    if (!Doc.Runs.empty() && Doc.Runs.back().Text.endsWith(u'\n')) {
        Doc.Runs.back().Text.chop(1);
        if (Doc.Runs.back().Text.isEmpty())
            Doc.Runs.pop_back();
    }
    return std::move(Doc);
}

// A table of the writer: each distinct font or colour once, in order of first use, found by its hash.
template <typename T>
class TWriterTable {
public:
    int IndexOf(const T& Value)
    {
        const auto it = Index.constFind(Value);
        if (it != Index.cend())
            return *it;
        Index.insert(Value, int(List.size()));
        List.push_back(Value);
        return int(List.size()) - 1;
    }
    const std::vector<T>& Entries() const { return List; }

private:
    std::vector<T> List;
    QHash<T, int> Index;
};

// Text that other readers draw with the complex script's properties: the right-to-left scripts, and the shaped
// scripts of South and South-East Asia (Devanagari and the other Indic scripts, Thai, Lao, Tibetan, Myanmar, Khmer).
bool HasComplexScript(const QString& Text)
{
    return std::any_of(Text.cbegin(), Text.cend(), [](QChar c) {
        const QChar::Script script = c.script();
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL ||
               (script >= QChar::Script_Devanagari && script <= QChar::Script_Myanmar) ||
               script == QChar::Script_Khmer;
    });
}

// A font's name as the table keeps it and the reader reads it back: no ";", which ends an entry, no control
// character, and no space around it.
QString KeptFontName(const QString& Name)
{
    QString kept;
    for (const QChar c : Name)
        if (c != u';' && KeptChar(c.unicode(), true))
            kept += c;
    return kept.trimmed();
}

void WriteChar(QString& Out, char16_t c, bool InTable)
{
    if (!KeptChar(c, InTable))
        return;
    if (c == u'\\' || c == u'{' || c == u'}') {
        Out += u'\\';
        Out += QChar(c);
    } else if (c >= 0x20 && c < 0x7F) {
        Out += QChar(c);
    } else if (!InTable && c == u'\n') {
        Out += QLatin1String("\\par ");
    } else if (!InTable && c == 0x2028) {
        Out += QLatin1String("\\line ");
    } else if (!InTable && c == u'\t') {
        Out += QLatin1String("\\tab ");
    } else if (!InTable && c == 0x00A0) {
        Out += QLatin1String("\\~");
    } else if (const int b = CodePageByte(c, TCodePage::cpAnsi1252); b >= 0x80) {
        Out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
    } else {
        Out += QStringLiteral("\\u%1?").arg(int(std::int16_t(c)));
    }
}
} // namespace

void TRichDocument::Append(QStringView Text, const TRichFormat& Format)
{
    if (Text.isEmpty())
        return;
    if (!Runs.empty() && Runs.back().Format == Format)
        Runs.back().Text += Text;
    else
        Runs.push_back(TRichRun{Text.toString(), Format});
}

QString TRichDocument::PlainText() const
{
    QString out;
    for (const TRichRun& run : Runs)
        for (const QChar c : run.Text)
            if (c == u'\n' || c.unicode() == 0x2028)
                out += QLatin1String("\r\n");
            else
                out += c;
    return out;
}

TRichDocument ReadRichText(QStringView Rtf)
{
    return TRtfReader(Rtf).Read();
}

QString WriteRichText(const TRichDocument& Document)
{
    TWriterTable<QString> fonts;
    TWriterTable<TColor> colors;
    colors.IndexOf(kRichAutoColor);   // entry 0: the reader's default
    // The control words of a run's format. Complex adds the complex script's associated properties: other readers
    // draw Hebrew, Arabic, Thai or Devanagari with their size, weight and posture; \ltrch keeps the run's own
    // direction after them.
    const auto formatWords = [&](const TRichFormat& f, bool Complex) {
        QString words = QStringLiteral("\\plain");
        // The default font is no entry of the table: other readers would take an unnamed entry for a font of
        // that name.
        if (const QString font = KeptFontName(f.FontName); !font.isEmpty())
            words += QStringLiteral("\\f%1").arg(fonts.IndexOf(font));
        const int size = RtfFontSize(f.FontSize);
        words += QStringLiteral("\\fs%1").arg(size);
        if (Complex) {
            words += QStringLiteral("\\rtlch\\afs%1").arg(size);
            if (f.Bold)
                words += QLatin1String("\\ab");
            if (f.Italic)
                words += QLatin1String("\\ai");
            words += QLatin1String("\\ltrch");
        }
        if (f.Bold)
            words += QLatin1String("\\b");
        if (f.Italic)
            words += QLatin1String("\\i");
        if (f.Underline)
            words += QLatin1String("\\ul");
        if (f.StrikeOut)
            words += QLatin1String("\\strike");
        // A colour is entered as the table writes it, its red, green and blue: two that differ past them (a system
        // colour beside its index as red) read back as one.
        const auto color = [&](TColor c) { return colors.IndexOf(RGB(GetRValue(c), GetGValue(c), GetBValue(c))); };
        if (f.Color != kRichAutoColor)
            words += QStringLiteral("\\cf%1").arg(color(f.Color));
        if (f.BackColor != kRichAutoColor)
            words += QStringLiteral("\\highlight%1").arg(color(f.BackColor));
        if (f.Script != TRichScript::rsNormal)
            words += f.Script == TRichScript::rsSuperscript ? QLatin1String("\\super") : QLatin1String("\\sub");
        if (const int offset = RtfNumber(f.Offset); offset != 0)
            words += QStringLiteral("\\%1%2").arg(offset > 0 ? QLatin1String("up") : QLatin1String("dn")).arg(std::abs(offset));
        return words;
    };
    // Runs whose formats are written alike read back as one run: they are written as one, whose script is that of
    // all its text, so that what is read back writes the same again.
    struct TPiece {
        const TRichFormat* Format;
        QString Words;
        QString Text;
    };
    std::vector<TPiece> pieces;
    for (const TRichRun& run : Document.Runs) {
        // A run that writes no character reads back as none: its format would stand in the file alone.
        if (std::none_of(run.Text.cbegin(), run.Text.cend(), [](QChar c) { return KeptChar(c.unicode(), false); }))
            continue;
        QString words = formatWords(run.Format, false);
        if (!pieces.empty() && pieces.back().Words == words)
            pieces.back().Text += run.Text;
        else
            pieces.push_back(TPiece{&run.Format, std::move(words), run.Text});
    }
    QString body;
    for (const TPiece& piece : pieces) {
        body += HasComplexScript(piece.Text) ? formatWords(*piece.Format, true) : piece.Words;
        body += u' ';
        for (const QChar c : piece.Text)
            WriteChar(body, c.unicode(), false);
    }
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl");
    for (std::size_t i = 0; i < fonts.Entries().size(); ++i) {
        out += QStringLiteral("{\\f%1\\fnil ").arg(i);
        for (const QChar c : fonts.Entries()[i])
            WriteChar(out, c.unicode(), true);
        out += QLatin1String(";}");
    }
    out += QLatin1String("}\r\n{\\colortbl ;");
    for (std::size_t i = 1; i < colors.Entries().size(); ++i)
        out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                   .arg(GetRValue(colors.Entries()[i]))
                   .arg(GetGValue(colors.Entries()[i]))
                   .arg(GetBValue(colors.Entries()[i]));
    out += QLatin1String("}\r\n\\pard ");
    out += body;
    out += QLatin1String("\\par\r\n}\r\n");
    return out;
}

QString RichTextForExchange(QStringView Rtf)
{
    return WriteRichText(ReadRichText(Rtf));
}

QString RichTextOnOneLine(QStringView Rtf)
{
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    QString out;
    out.reserve(Rtf.size());
    for (qsizetype i = 0; i < Rtf.size();) {
        const QChar c = Rtf[i];
        if (isBreak(c)) {
            ++i;
            continue;
        }
        if (c != u'\\' || i + 1 >= Rtf.size()) {
            out += c;
            ++i;
            continue;
        }
        const QChar next = Rtf[i + 1];
        if (isBreak(next)) {
            out += QLatin1String("\\par ");
            i += 2;
            continue;
        }
        if (!IsLetter(next)) {
            out += Rtf.mid(i, 2);   // a control symbol, an escaped backslash or brace included
            i += 2;
            continue;
        }
        // A control word as the reader takes it: letters, then a number that may start with a minus.
        qsizetype end = i + 1;
        while (end < Rtf.size() && IsLetter(Rtf[end]))
            ++end;
        if (end + 1 < Rtf.size() && Rtf[end] == u'-' && IsDigit(Rtf[end + 1]))
            ++end;
        while (end < Rtf.size() && IsDigit(Rtf[end]))
            ++end;
        out += Rtf.mid(i, end - i);
        // A minus here is text: with the breaks after it gone, a digit must not make it the word's number.
        if (end < Rtf.size() && (isBreak(Rtf[end]) || Rtf[end] == u'-'))
            out += u' ';
        i = end;
    }
    return out;
}

QString RichTextToPlainText(const QString& Rtf)
{
    return ReadRichText(Rtf).PlainText();
}
