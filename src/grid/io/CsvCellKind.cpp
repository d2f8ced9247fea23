#include "grid/io/CsvCellKind.h"
#include <QRegularExpression>
#include <QString>
#include <algorithm>

namespace {

bool IsWordChar(QChar C)
{
    return C.isLetterOrNumber() || C.isMark();
}

bool IsBlank(QStringView S)
{
    for (QChar c : S)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

const QRegularExpression& Kinds()
{
    // No kind holds a blank at its edge, a line break, a double quote, a ",", ";" or "|" outside a number's
    // groups, so a record of several fields never reads as one of them whole.
    static const QRegularExpression kinds(QStringLiteral(
        "^(?:"
        // numbers: plain, grouped by thousands (one mark throughout, the decimal mark after), a currency or per cent
        "(?<number>[+-]?(?:[$€£¥] ?)?(?:\\d{1,3}(?:(?<group>[,.' \\x{a0}])\\d{3})(?:\\k<group>\\d{3})*(?:[.,]\\d+)?|\\d+(?:\\.\\d*)?|\\.\\d+)"
        "(?:[eE][+-]?\\d+)?(?: ?(?:%|[$€£¥]|[A-Z]{3}))?"
        // a decimal comma where a currency or per cent says it is one: "999,99 €" ("42,17" is two numbers)
        "|[+-]?(?:[$€£¥] ?\\d+,\\d+|\\d+,\\d+ ?(?:%|[$€£¥]|[A-Z]{3})))"
        // dates, times and both
        "|(?<date>(?:\\d{4}[-/.]\\d{1,2}[-/.]\\d{1,2}|\\d{1,2}[-/.]\\d{1,2}[-/.]\\d{2,4})"
        "(?:[T ]\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?(?:Z|[+-]\\d{2}:?\\d{2})?)?)"
        "|(?<time>\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?(?: ?[AaPp][Mm])?)"
        // e-mail addresses, mail links and URLs
        // (a domain ends in letters: "example.com-40" is an address and a number)
        "|(?<address>(?:mailto:)?[\\w.%+-]+@[\\w-]+(?:\\.[\\w-]+)*\\.(?:[^\\W\\d_]{2,}|xn--[\\w-]+)"
        "|[a-z0-9-]+(?:\\.[a-z0-9-]+)*\\.[a-z]{2,3}"
        // "&", "+" and "@" stand in a URL past its host ("/wiki/AT&T", "/c++", "/@anna", "?q=a+b"), "@" before it
        // too ("ftp://anna:pw@host"); at the host, as in "https://example.com&42", they delimit. "file:///" names
        // no host.
        "|(?:[A-Za-z][A-Za-z0-9+.-]*://(?:[^\\s,;|\"*@#&?/]+@)?|www\\.(?=[^\\s,;|\"*@#+&?/]))[^\\s,;|\"*@#+&?/]*"
        "(?:/[^\\s,;|\"*#?]*)?(?:\\?[^\\s,;|\"*#]*)?(?:#[^\\s,;|\"*#]*)?)"
        ")$"));
    return kinds;
}

// The kind of value S reads as, by the name of its group in Kinds(); empty when it is none.
QString ValueKind(QStringView S)
{
    const QRegularExpressionMatch m = Kinds().match(S);
    if (!m.hasMatch())
        return {};
    for (const QStringView kind : {QStringView(u"number"), QStringView(u"date"), QStringView(u"time")})
        if (m.hasCaptured(kind))
            return kind.toString();
    return QStringLiteral("address");
}

bool IsValueKind(QStringView S)
{
    return Kinds().match(S).hasMatch();
}

bool IsWord(QStringView S)
{
    if (S.front() == QLatin1Char(' ') || S.back() == QLatin1Char(' '))
        return false;
    bool letters = false;
    QString runs;   // the "@", "*", "+" and "&" that began a run in the text
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S[i];
        const QChar next = i + 1 < S.size() ? S[i + 1] : QChar();
        // A quote that nothing closes is text, and stands first; inside a field it is the remains of quoted fields
        // a wrong delimiter cut apart.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c == QLatin1Char('"') && i > 0))
            return false;
        // "Müller, Hans", "Berlin; Mitte": a phrase's comma stands before one blank and a letter; "(,)", "(|)",
        // "a | b": a mark between brackets or blanks is named, not delimiting.
        const bool amidMarks = i > 0 && !IsWordChar(S[i - 1]) && !next.isNull() && !IsWordChar(next) &&
                               (S[i - 1] == QLatin1Char(' ')) == (next == QLatin1Char(' '));
        if ((c == QLatin1Char(',') || c == QLatin1Char(';')) && !amidMarks &&
            (next != QLatin1Char(' ') || i + 2 >= S.size() || !S[i + 2].isLetter()))
            return false;
        if (c == QLatin1Char('|') && !amidMarks)
            return false;
        // "&" joins words or stands between blanks; before a number it is a delimiter ("x &-1").
        if (c == QLatin1Char('&') && (i == 0 || S[i - 1] == QLatin1Char(' ')) &&
            (next.isDigit() || next == QLatin1Char('-') || next == QLatin1Char('+') || next == QLatin1Char('.')))
            return false;
        // "@" starts a handle ("@anna"); between letters or digits it stands in an address, a kind of its own.
        if (c == QLatin1Char('@') && i > 0 && IsWordChar(S[i - 1]) && IsWordChar(next))
            return false;
        // "#" starts a number or a tag or ends a name ("#1", "#python", "C#"); between letters it delimits.
        if (c == QLatin1Char('#') && i > 0 && IsWordChar(S[i - 1]) && IsWordChar(next))
            return false;
        // One run of them stands in a word ("AT&T", "a*b", "x@y", "C++", "***"); a second of the same stands
        // between fields.
        if (QStringView(u"@*+&").contains(c) && (i == 0 || S[i - 1] != c)) {
            if (runs.contains(c))
                return false;
            runs += c;
        }
        letters = letters || IsWordChar(c);
    }
    // A run of "@", "*", "+", "&" or "-" between a value and a word, or values of two kinds, stands between fields
    // ("42*Anna", "12:30&Bob", "234.50-Anna", "02&12:30"); between two words or two values of a kind it is text
    // ("AT&T", "7*3", "030-1234567", "12:30-13:30").
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S[i];
        if (!QStringView(u"@*+&-").contains(c) || (i > 0 && S[i - 1] == c))
            continue;
        qsizetype from = i, to = i;
        while (to < S.size() && S[to] == c)
            ++to;
        while (from > 0 && S[from - 1] != QLatin1Char(' ') && S[from - 1] != c)
            --from;
        qsizetype end = to;
        while (end < S.size() && S[end] != QLatin1Char(' ') && S[end] != c)
            ++end;
        const QStringView left = S.mid(from, i - from), right = S.mid(to, end - to);
        if (!left.isEmpty() && !right.isEmpty() && ValueKind(left) != ValueKind(right))
            return false;
    }
    return letters;
}

} // namespace

// A rating, a sign or a mark for none: "***", "+", "-".
bool IsMarks(QStringView S)
{
    return QStringView(u"*+-").contains(S.front()) && std::all_of(S.begin(), S.end(), [&](QChar c) { return c == S.front(); });
}

bool IsKnownCsvCell(QStringView Cell)
{
    if (IsBlank(Cell) || IsMarks(Cell))
        return true;
    return IsWord(Cell) || IsValueKind(Cell);
}
