/*
 * Turns cell text into other forms and back: numbers, formulas, line breaks, code pages, links and
 * clipboard HTML. Between calls it keeps only two separator caches, one pair per thread, which
 * follow the default locale. The number routines fetch both separators once and test each
 * character against them. Searches go through Pos or CharPos, which turn Qt's 0-based index and -1
 * into a 1-based place and 0, while replacements of whole strings mostly go through
 * ReplacedInOnePass. Several line-break routines form pairs, so a change to one side has to be
 * made in its partner too.
 */
#include "grid/model/GridText.h"
#include <QFileInfo>
#include <QCoreApplication>
#include "grid/model/CodePage.h"
#include "grid/model/TextSwap.h"
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

constexpr QChar CR = QLatin1Char('\r');
constexpr QChar LF = QLatin1Char('\n');
const QString CRLF = QStringLiteral("\r\n");

// The first character of a locale text that is not a letter: the separator of a date or time format.
QChar FirstSeparatorOf(const QString& format, QChar fallback)
{
    for (QChar c : format)
        if (!c.isLetter())
            return c;
    return fallback;
}

bool IsExponentChar(QChar ch) { return ch == QLatin1Char('e') || ch == QLatin1Char('E'); }

// IsNumberTextChar with the separators read once by the caller.
bool IsNumberTextCharWith(QChar ch, QChar thousand, QChar decimal)
{
    return ch.isNumber() || ch == thousand || ch == decimal || IsExponentChar(ch);
}

// The character of page To whose byte shows C in page From ("?" when From lacks it).
QString Recode(const QString& s, TCodePage from, TCodePage to)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        const int b = CodePageByte(c.unicode(), from);
        out += QChar(CodePageChar(static_cast<unsigned char>(b < 0 ? '?' : b), to));
    }
    return out;
}

// Toolkit's Pos: 0 for an empty part.
int Pos(const QString& sub, const QString& s) { return sub.isEmpty() ? 0 : int(s.indexOf(sub)) + 1; }

// A whole decimal number, optionally signed, nothing else.
bool ToWholeNumber(const QString& s, int& value)
{
    // toInt skips blanks at either end by itself; this test is what makes " 12" fail.
    if (s.isEmpty() || s.front().isSpace() || s.back().isSpace())
        return false;
    bool ok = false;
    value = s.toInt(&ok, 10);
    return ok;
}

} // namespace

// nearbyint follows the current rounding mode, which is ties to even unless the program changes
// it: 2.5 gives 2 and 3.5 gives 4. The rounded value must fit an int, as the cast is undefined
// beyond that.
int Nearest(double x) { return int(std::nearbyint(x)); }

// The character after the hour in the short time format, blanks skipped: a day period or a word may stand before
// the hour ("AP h.mm"). ":" where a letter or a quoted word follows the hour ("HH 'h' mm").
QChar TimeSeparatorChar()
{
    const QString f = QLocale().timeFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    // Each apostrophe flips quoted, so an h inside a literal is not taken for the hour: in "'hora'
    // HH:mm" the scan stops at the first H after the literal, and the next loop then reaches ":".
    for (bool quoted = false; i < f.size() && (quoted || (f[i] != u'h' && f[i] != u'H')); ++i)
        quoted = quoted != (f[i] == u'\'');
    while (i < f.size() && (f[i] == u'h' || f[i] == u'H' || f[i].isSpace()))
        ++i;
    return i < f.size() && !f[i].isLetter() && f[i] != u'\'' ? f[i] : QLatin1Char(':');
}
QChar DateSeparatorChar() { return FirstSeparatorOf(QLocale().dateFormat(QLocale::ShortFormat), QLatin1Char('/')); }
namespace {
// A separator of the default locale, first character of what Of gives (Otherwise where it gives none): asked for
// every number a footer shows or reads, so the answer is kept while the default locale stays the same.
template <typename F>
QChar LocaleSeparator(QLocale& Asked, QChar& Answer, F Of, QChar Otherwise)
{
    // Answer starts null, which forces the first lookup even when the default locale equals the C
    // locale that Asked starts with. Without that test such a program would get a null character
    // back.
    if (const QLocale now; Answer.isNull() || now != Asked) {
        const QString s = Of(now);
        Answer = s.isEmpty() ? Otherwise : s.front();
        Asked = now;
    }
    return Answer;
}
} // namespace
QChar ThousandSeparatorChar()
{
    // Each thread has its own pair, so no lock is needed. DecimalSeparatorChar needs a separate
    // pair, because LocaleSeparator stores just one answer per locale.
    thread_local QLocale asked = QLocale::c();
    thread_local QChar answer;
    return LocaleSeparator(asked, answer, [](const QLocale& l) { return l.groupSeparator(); }, QLatin1Char(','));
}
QChar DecimalSeparatorChar()
{
    thread_local QLocale asked = QLocale::c();
    thread_local QChar answer;
    return LocaleSeparator(asked, answer, [](const QLocale& l) { return l.decimalPoint(); }, QLatin1Char('.'));
}
QString ShortDateFormatText() { return QLocale().dateFormat(QLocale::ShortFormat); }
QString ShortTimeFormatText() { return QLocale().timeFormat(QLocale::ShortFormat); }

QString VersionText(std::int32_t VersionNr)
{
    const auto v = std::uint32_t(VersionNr);
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

std::int32_t GetFileVersion(const QString& FileName)
{
    // Canonical paths resolve links and relative parts, so another spelling of the program's own
    // path still matches. A file that does not exist has an empty canonical path and ends in -1.
    if (!QCoreApplication::instance() || FileName.isEmpty() ||
        QFileInfo(FileName).canonicalFilePath() != QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return -1;
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    // A version without a second part counts as minor 0, so minorOk starts true for it. "3.7.2"
    // gives 3 << 16 | 7 = 196615, the third part being ignored; "3.x" gives -1.
    bool majorOk = false, minorOk = parts.size() < 2;
    const uint major = parts.value(0).toUInt(&majorOk);
    const uint minor = parts.size() < 2 ? 0 : parts[1].toUInt(&minorOk);
    if (!majorOk || !minorOk || major > 0xFFFF || minor > 0xFFFF)
        return -1;
    return std::int32_t((major << 16) | minor);
}

// isNumber accepts every Unicode number character, such as a superscript two, and not just the
// digits 0 to 9.
bool IsNumberChar(QChar ch) { return ch.isNumber(); }
bool IsNumberOrMinus(QChar ch) { return ch.isNumber() || ch == QLatin1Char('-'); }
bool IsNumberTextChar(QChar ch) { return IsNumberTextCharWith(ch, ThousandSeparatorChar(), DecimalSeparatorChar()); }
bool IsPlainNumberChar(QChar ch)
{
    return ch.isNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('.') || IsExponentChar(ch) || ch == QLatin1Char('+');
}
bool IsSignedNumberTextChar(QChar ch)
{
    return IsNumberTextChar(ch) || ch == QLatin1Char('+') || ch == QLatin1Char('-');
}
bool IsWordSeparator(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\'') || ch == QLatin1Char(',') || ch == QLatin1Char('-') ||
           ch == QLatin1Char('.');
}

TNumberTextKind ClassifyNumberText(const QString& S) { return ClassifyNumberTextWith(S, ThousandSeparatorChar(), DecimalSeparatorChar()); }

// Tests three readings in one pass: integer, separated decimal and exponent. Each flag starts true
// and can only be cleared, so the order of the checks inside the loop does not matter. With ","
// and "." as separators, "1,234.5" loses allDigits at the comma and ends as ntDecimal. In "1.5E-3"
// the E clears separatorsOk, but exponentOk survives, so it is ntExponent.
TNumberTextKind ClassifyNumberTextWith(const QString& S, QChar thousand, QChar decimal)
{
    using K = TNumberTextKind;
    if (S.isEmpty())
        return K::ntNotNumber;
    const QChar minus = QLatin1Char('-');
    bool allDigits = true, separatorsOk = true, exponentOk = true, hasExponent = false;
    int lastThousand = -1, decimals = 0, minuses = 0;
    const int n = int(S.size());
    for (int i = 1; i <= n; ++i) {
        const QChar ch = S[i - 1];
        if (!ch.isNumber() && ch != minus)
            allDigits = false;
        if (IsExponentChar(ch)) {
            if (hasExponent)
                exponentOk = false;
            hasExponent = true;
        }
        if (i > 1 && ch == minus)
            allDigits = separatorsOk = false;
        if (i == 1 && IsExponentChar(ch))
            exponentOk = false;
        if (i == n && (IsExponentChar(ch) || ch == QLatin1Char('+') || ch == minus))
            exponentOk = false;
        if (!ch.isNumber() && ch != minus && ch != thousand && ch != decimal)
            separatorsOk = false;
        const bool signedNumberTextChar =
            IsNumberTextCharWith(ch, thousand, decimal) || ch == QLatin1Char('+') || ch == minus;
        // A thousand separator rules out the exponent form, so "1,000E3" is not a number.
        if (!signedNumberTextChar || ch == thousand)
            exponentOk = false;
        if (ch == thousand) {
            // Two thousand separators need at least three characters between them: in "1,234,567"
            // they stand at 2 and 6, a gap of 4, while "1,23,456" has them at 2 and 5 and fails.
            if (lastThousand != -1 && i - lastThousand < 4)
                separatorsOk = false;
            lastThousand = i;
        }
        if (ch == decimal)
            ++decimals;
        if (ch == minus)
            ++minuses;
    }
    K result;
    if (allDigits)
        result = K::ntInteger;
    else {
        result = separatorsOk && !hasExponent ? K::ntDecimal : K::ntNotNumber;
        if (exponentOk && hasExponent)
            result = K::ntExponent;
    }
    const int allowedMinuses = result == K::ntExponent ? 2 : 1;   // mantissa and exponent may both be negative
    if (minuses > allowedMinuses || decimals > 1)
        return K::ntNotNumber;
    return result;
}

// Drops what stands before the number, then copies up to the first character that cannot belong to
// it. With "," and "." as separators, "(1,234.50)" is marked negative by its brackets, loses the
// "(", skips the comma, stops at ")" and gives "-1234.50".
QString ExtractNumberText(const QString& S)
{
    QString s = S.trimmed();
    if (s.isEmpty())
        return QString();
    const QChar thousand = ThousandSeparatorChar();
    const QChar decimal = DecimalSeparatorChar();
    bool negative = s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'));
    // A leading minus is not a number text character, so it is removed here and remembered in
    // negative; the sign is put back at the end. That way a minus behind a currency sign counts as
    // well.
    while (s.size() >= 2 && !IsNumberTextCharWith(s.front(), thousand, decimal)) {
        if (s.front() == QLatin1Char('-'))
            negative = true;
        s.remove(0, 1);
    }
    QString out;
    for (QChar ch : s) {
        // Has to come before the plain number test: where "." is the thousand separator, that test
        // would let it through as a decimal point. So "1.234,5" becomes "1234.5" under such a
        // locale.
        if (ch == thousand)
            continue;
        if (ch == decimal)
            out += QLatin1Char('.');
        else if (IsPlainNumberChar(ch))
            out += ch;
        else
            break;
    }
    return negative ? QLatin1Char('-') + out : out;
}

TCellTextKind ClassifyCellText(const QString& S, bool AllowHtml)
{
    using K = TCellTextKind;
    // Asked of every cell a paint draws: no copy, and one pass for the tags.
    if (S.isEmpty())
        return K::ctkPlain;
    if (S.front() == QLatin1Char('='))
        return K::ctkFormula;
    // Wide text holds the high byte of a character before its low byte, so the first character's
    // low byte is at index 3 and the second's high byte at 4. An encoded "=A1" has "=" and 0 there
    // and counts as a formula; an encoded "=" alone is 4 long and stays wide.
    if (S.startsWith(QLatin1String("|\\")))
        return S.size() > 4 && S[3] == QLatin1Char('=') && S[4].unicode() == 0 ? K::ctkFormula : K::ctkWide;
    if (S.startsWith(QLatin1String("{\\")))
        return K::ctkRich;
    if (!AllowHtml)
        return K::ctkPlain;
    for (qsizetype i = S.indexOf(QLatin1Char('<')); i >= 0 && i + 1 < S.size(); i = S.indexOf(QLatin1Char('<'), i + 1)) {
        const char16_t next = S[i + 1].unicode();
        if (next == u'/' || next == u'B' || next == u'I' || next == u'C')
            return K::ctkHtml;
    }
    return K::ctkPlain;
}

// Each UTF-16 unit becomes two characters below 256, high byte first: U+20AC is stored as 0x20,
// 0xAC. ClassifyCellText and DecodeWideCellText rely on this order and on the two-character
// prefix.
QString EncodeWideCellText(const QString& W)
{
    QString out = QStringLiteral("|\\");
    out.reserve(2 + 2 * W.size());
    for (QChar c : W) {
        out += QChar(c.unicode() >> 8);
        out += QChar(c.unicode() & 0xFF);
    }
    return out;
}

QString DecodeWideCellText(const QString& S)
{
    if (!S.startsWith(QLatin1String("|\\")))
        return S;
    QString out;
    // Stops before an unpaired last character, which is dropped. The 0xFF masks keep a character
    // above 255 from spilling into the other half.
    for (qsizetype i = 2; i + 1 < S.size(); i += 2)
        out += QChar(char16_t(((S[i].unicode() & 0xFF) << 8) | (S[i + 1].unicode() & 0xFF)));
    return out;
}

int WidePos(const QString& Sub, const QString& S) { return Pos(Sub, S); }

bool ParseRCReference(const QString& S, TGridCoord& Cell)
{
    const QString s = S.toUpper();
    if (s.size() < 4 || s.front() != QLatin1Char('R'))
        return false;
    const int c = Pos(QStringLiteral("C"), s);
    if (c == 0)
        return false;
    int row = 0, col = 0;
    // c is the 1-based place of the "C", so mid(c) starts just behind it. "r12c3" has c = 4, which
    // gives row "12" from mid(1, 2) and column "3". Cell is written only after both parts have
    // parsed, so a failure leaves it as it was.
    if (!ToWholeNumber(s.mid(1, c - 2), row) || !ToWholeNumber(s.mid(c), col))
        return false;
    Cell = {col, row};
    return true;
}

bool CellInGridRect(const TGridRect& Rect, int Col, int Row)
{
    // All four edges belong to the rectangle: Left equal to Right is one column, and Right below
    // Left contains nothing.
    return Rect.Left <= Col && Col <= Rect.Right && Rect.Top <= Row && Row <= Rect.Bottom;
}

QString ReplacedInOnePass(const QString& S, QStringView Before, QStringView After, Qt::CaseSensitivity Cs)
{
    // QString::replace moves the rest of the text after each batch of matches: on a long field of them that is
    // quadratic.
    qsizetype at = S.indexOf(Before, 0, Cs);
    // An empty Before has to leave here, since the loop below would match it at the same place
    // forever.
    if (Before.isEmpty() || at < 0)
        return S;
    QString out;
    out.reserve(S.size());
    qsizetype from = 0;
    for (; at >= 0; at = S.indexOf(Before, from, Cs)) {
        out.append(QStringView(S).mid(from, at - from)).append(After);
        // The search goes on behind the match in S and never looks at inserted text, so After may
        // contain Before, as when DoubleQuoteChars turns one quote into two.
        from = at + Before.size();
    }
    out.append(QStringView(S).mid(from));
    return out;
}

QString DoubleQuoteChars(const QString& S)
{
    return ReplacedInOnePass(S, u"\"", u"\"\"");
}

// SubUpper must already be in upper case, because only S is converted.
int PosInUpperCase(const QString& SubUpper, const QString& S) { return Pos(SubUpper, S.toUpper()); }

// P keeps its old value when Ch is missing, whereas VarPos sets it to 0 in that case.
int FindCharPos(QChar Ch, const QString& S, int& P)
{
    const int p = CharPos(Ch, S);
    if (p > 0)
        P = p;
    return p;
}

int CharPos(QChar Ch, const QString& S) { return int(S.indexOf(Ch)) + 1; }

int VarPos(const QString& Sub, const QString& S, int& P)
{
    P = Pos(Sub, S);
    return P;
}

// With ";" as Delim, "a;b" returns "a" and leaves "b" in S. Without a delimiter the result is
// empty and S is untouched, so the last piece has to be taken from S itself. An empty result can
// also mean that S began with the delimiter; S is then shorter.
QString SplitOffToken(QString& S, const QString& Delim)
{
    const int p = Pos(Delim, S);
    if (p == 0)
        return QString();
    const QString token = S.left(p - 1);
    S.remove(0, p);
    return token;
}

QString ConcatStrings(const QStringList& List) { return List.join(QString()); }

// A character counts as outside while the number of quotes up to and including it is even. A
// doubled quote inside a quoted part flips the state twice and so does not end it. With no match P
// is -1, not the 0 used by the other searches.
QChar FindFirstOfOutsideQuotes(const QString& Chars, const QString& S, int& P)
{
    int quotes = 0;
    for (int i = 0; i < S.size(); ++i) {
        if (S[i] == QLatin1Char('"'))
            ++quotes;
        if (quotes % 2 == 0 && Chars.contains(S[i])) {
            P = i + 1;
            return S[i];
        }
    }
    P = -1;
    return QChar(0);
}

// Works pair by pair: a run of four Ch becomes two, and a run of three becomes two as well, the
// third having no partner.
QString CollapseDoubledChar(QChar Ch, const QString& S)
{
    QString out;
    for (qsizetype i = 0; i < S.size(); ++i) {
        out += S[i];
        if (S[i] == Ch && i + 1 < S.size() && S[i + 1] == Ch)
            ++i;
    }
    return out;
}

void FillWithChar(QString& S, QChar Ch) { S.fill(Ch); }

int CountChar(QChar Ch, const QString& S) { return int(S.count(Ch)); }

// Looks at whole runs of Ch and skips a run of even length unless it reaches the end of S. For the
// quote character, a""b"c skips the pair at 2 and 3 and gives 5. In ab"" the run touches the end,
// so the result is 4.
int PosOfUndoubledChar(QChar Ch, const QString& S, int& P)
{
    const int n = int(S.size());
    int i = 0;
    P = 0;
    while (i < n) {
        if (S[i] != Ch) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < n && S[i] == Ch)
            ++i;
        if (i == n || (i - start) % 2 == 1) {
            P = i;   // 1-based position of the run's last character
            break;
        }
    }
    return P;
}

int CountUndoubledChar(QChar Ch, const QString& S)
{
    QString rest = S;
    int count = 0;
    int p = 0;
    while (PosOfUndoubledChar(Ch, rest, p) > 0) {
        ++count;
        // Cuts through the end of the run just found, so a run counts once whatever its length,
        // and rest shrinks each time until nothing is found.
        rest.remove(0, p);
    }
    return count;
}

// armed means that the next character which is not a separator becomes a capital; the others
// become small. The checks after each character look at the text built so far and can arm it
// again, so "mcdonald" becomes "McDonald".
QString CapitalizeName(const QString& S)
{
    QString out;
    out.reserve(S.size());
    const int n = int(S.size());
    bool armed = true;
    for (int i = 1; i <= n; ++i) {
        const QChar ch = S[i - 1];
        if (IsWordSeparator(ch)) {
            out += ch;
            armed = true;
        } else if (armed) {
            out += ch.toUpper();
            armed = false;
        } else
            out += ch.toLower();
        if (out == QLatin1String("Mc"))
            armed = true;
        if (i > 2) {
            const int mc = Pos(QStringLiteral(" Mc"), out);
            // mc is the place of the blank, so mc + 2 is the place of the "c"; the test holds only
            // right after that letter was added.
            if (mc > 0 && mc + 2 == i)
                armed = true;
        }
        // Limited to the last three characters so that longer words are spared. "henry iii" has
        // its first i at 7 = 9 - 2 and becomes "Henry III", while in "anna irene" the i is at 6,
        // before 8, and the r stays small.
        if (i >= n - 2 && (out.endsWith(QLatin1String(" I")) || out.endsWith(QLatin1String(" II"))))
            armed = true;   // roman numerals II and III
    }
    return out;
}

int LeadingInt(const QString& S)
{
    const QString t = S.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    bool ok = false;
    const int v = t.left(i).toInt(&ok);
    return ok ? v : 0;
}

int MaxOf(int A, int B) { return A > B ? A : B; }
int MinOf(int A, int B) { return A < B ? A : B; }

// Equal limits mean no limits at all, and a limit of 0 or less is switched off: Value 5 with Min
// 10 and Max 0 gives 10, while 7 with both at 5 stays 7. If Min exceeds Max and both apply, Max
// wins, being tested last.
int ClampToLimits(int Value, int Min, int Max)
{
    if (Min == Max)
        return Value;
    int r = Value;
    if (Min > 0 && Value < Min)
        r = Min;
    if (Max > 0 && Value > Max)
        r = Max;
    return r;
}

QString CRToHtmlBreaks(const QString& S)
{
    return ReplacedInOnePass(S, u"\r", u"<br>");
}

QString ExpandNewlineEscapes(const QString& S)
{
    return ReplacedInOnePass(S, u"\\n", u"\r");
}

QString EscapeNewlines(const QString& S)
{
    QString s = S;
    // LF goes first so that a CR LF pair yields a single \n escape. ExpandNewlineEscapes turns
    // that into a lone CR, so the LF does not return.
    s.remove(LF);
    return ReplacedInOnePass(s, u"\r", u"\\n");
}

void QuoteMultilineText(QString& S)
{
    S = QLatin1Char('"') + ReplacedInOnePass(S, u"\r\n", u"\x0b") + QLatin1Char('"');
}

void StripCRFromCRLF(QString& S) { S = ReplacedInOnePass(S, u"\r\n", u"\n"); }

void ExpandVTLineBreaks(QString& S) { S = ReplacedInOnePass(S, u"\x0b", u"\r\n"); }

void LineBreaksToTilde(QString& S)
{
    S.remove(LF);
    S.replace(CR, QLatin1Char('~'));
}

void TildeToLineBreaks(QString& S)
{
    // A lone "^" stands for an empty text.
    if (S == QLatin1String("^"))
        S.clear();
    else
        S = ReplacedInOnePass(S, u"~", u"\r\n");
}

QString MaskLineBreaks(const QString& S)
{
    if (!S.contains(CR))
        return S;
    // CR, LF and character 0 become 9, 8 and 1; UnmaskLineBreaks holds the reverse table, and the
    // two must stay in step.
    return CharsSwapped(S, {{CR, QChar(9)}, {LF, QChar(8)}, {QChar(0), QChar(1)}});
}

QString UnmaskLineBreaks(const QString& S, bool AllLines)
{
    // Character 8, a masked LF, is the sign that the text was masked. Without one, the tabs in S
    // are left as tabs and not read as CR.
    QString s = S.contains(QChar(8)) ? CharsSwapped(S, {{QChar(9), CR}, {QChar(8), LF}, {QChar(1), QChar(0)}}) : S;
    if (!AllLines) {
        QString line;
        TakeFirstLine(s, false, line);
        return line;
    }
    return s;
}

// A line ends at CR, and an LF right behind it goes with it: "a\r\nb" gives Line "a" and leaves
// "b" when KeepRest is set. An LF alone does not end a line. S is also empty after "a\r", so an
// empty S does not tell whether a break stood at the end.
void TakeFirstLine(QString& S, bool KeepRest, QString& Line)
{
    const qsizetype p = S.indexOf(CR);
    if (p < 0) {
        Line = S;
        S.clear();
        return;
    }
    Line = S.left(p);
    if (!KeepRest) {
        S.clear();
        return;
    }
    S.remove(0, p + 1);
    if (S.startsWith(LF))
        S.remove(0, 1);
}

int CountLines(const QString& S, bool MultiLine) { return MultiLine ? 1 + int(S.count(CR)) : 1; }

QString StripCR(const QString& S)
{
    QString s = S;
    return s.remove(CR);
}

QString CRToLF(const QString& S)
{
    QString s = S;
    return s.replace(CR, LF);
}

// The result carries the OEM bytes as ANSI characters: é is byte 0x82 in page 437, and page 1252
// shows that byte as U+201A. OemToString makes the same trip with the pages exchanged.
void StringToOem(QString& S) { S = Recode(S, TCodePage::cpOem437, TCodePage::cpAnsi1252); }

void OemToString(QString& S) { S = Recode(S, TCodePage::cpAnsi1252, TCodePage::cpOem437); }

bool HasUrlScheme(const QString& S)
{
    return S.contains(QLatin1String("://")) || S.contains(QLatin1String("mailto:"));
}

void StripUrlScheme(QString& S)
{
    // Everything before "://" is removed with it, not just the scheme. "mailto:" is looked for
    // only when there is no "://".
    qsizetype p = S.indexOf(QLatin1String("://"));
    if (p >= 0) {
        S.remove(0, p + 3);
        return;
    }
    p = S.indexOf(QLatin1String("mailto:"));
    if (p >= 0)
        S.remove(0, p + 7);
}

namespace {
bool IsUrlChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == '%' || u == '(' || u == ')' || (u >= '-' && u <= ':') || u == '@' || (u >= 'A' && u <= 'Z') ||
           u == '\\' || u == '_' || (u >= 'a' && u <= '{') || u == '}';
}
} // namespace

// Links only the first address found, and matches Scheme in any case. Dest is written only on
// success; an empty Scheme returns false.
bool UrlToAnchor(const QString& S, const QString& Scheme, QString& Dest)
{
    const QString scheme = Scheme.toUpper();
    if (Pos(scheme, S.toUpper()) == 0)
        return false;
    // The brackets are escaped before the anchor is added, otherwise its own tags would be escaped
    // too. IsUrlChar rejects "&", so an address directly followed by ">" ends at the "&gt;".
    QString d = SwappedInOnePass(S, {{u"<", u"&lt;"}, {u">", u"&gt;"}});
    const qsizetype start = d.toUpper().indexOf(scheme);
    qsizetype end = start;
    while (end < d.size() && IsUrlChar(d[end]))
        ++end;
    const QString url = d.mid(start, end - start);
    // The closing tag goes in first: inserting at start would move end.
    d.insert(end, QLatin1String("</a>"));
    d.insert(start, QStringLiteral("<a href=\"%1\">").arg(url));
    Dest = d;
    return true;
}

void WrapClipboardHtml(QString& S)
{
    const qsizetype len = S.size();
    // Eight digits with leading zeros keep the header at a fixed length, which the constant
    // offsets below depend on.
    auto num = [](qsizetype v) { return QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0')); };
    // The five header lines take 13 + 20 + 18 + 24 + 22 = 97 characters, where the HTML starts.
    // The markup up to and including the StartFragment mark takes 177 more, which gives 274, and
    // the tail behind the fragment takes 32, hence len + 306. Any change to these literals means
    // counting the offsets again.
    S = QStringLiteral("Version:1.0\r\n") + QStringLiteral("StartHTML:") + num(97) + CRLF +
        QStringLiteral("EndHTML:") + num(len + 306) + CRLF + QStringLiteral("StartFragment:") + num(274) + CRLF +
        QStringLiteral("EndFragment:") + num(len + 274) + CRLF +
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">") +
        QStringLiteral("<html><head><META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\">"
                       "</head><body><!--StartFragment-->") +
        S + QStringLiteral("<!--EndFragment--></body></html>");
}

QString ColorToHtmlHex(TColor Color)
{
    // Gives RRGGBB without a leading "#"; the padding to two digits keeps small parts in place, so
    // red 255, green 10, blue 0 reads "FF0A00".
    return QStringLiteral("%1%2%3")
        .arg(GetRValue(Color), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(Color), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(Color), 2, 16, QLatin1Char('0'))
        .toUpper();
}

