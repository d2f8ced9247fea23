#include "grid/io/CsvCellKind.h"
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <algorithm>
#include <bitset>
#include <memory>
#include <optional>
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

// A pattern matched by PCRE2's interpreter, with what its named groups took. Qt compiles every expression to machine
// code as well, which cost a process's first guess several milliseconds a pattern; a guess matches each only as
// often as its sample of twenty records asks.
class TPattern {
public:
    explicit TPattern(const QString& Pattern)
    {
        int error = 0;
        PCRE2_SIZE at = 0;
        FCode.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(Pattern.utf16()), PCRE2_SIZE(Pattern.size()), PCRE2_UTF,
                                  &error, &at, nullptr),
                    pcre2_code_free);
        Q_ASSERT(FCode);
    }

    class TMatch {
    public:
        bool HasMatch() const { return FMatched; }
        // What the named group took; nothing when it took no part in the match.
        std::optional<QStringView> Captured(const char16_t* Name) const
        {
            const int n = pcre2_substring_number_from_name(FCode, reinterpret_cast<PCRE2_SPTR>(Name));
            if (!FMatched || n < 0)
                return std::nullopt;
            const PCRE2_SIZE* at = pcre2_get_ovector_pointer(FData.get());
            if (at[2 * n] == PCRE2_UNSET)
                return std::nullopt;
            return FSubject.sliced(qsizetype(at[2 * n]), qsizetype(at[2 * n + 1] - at[2 * n]));
        }

    private:
        friend class TPattern;
        const pcre2_code* FCode = nullptr;
        QStringView FSubject;
        std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> FData{nullptr, pcre2_match_data_free};
        bool FMatched = false;
    };

    TMatch Match(QStringView S) const
    {
        static const char16_t none = 0;   // an empty view may have no data
        TMatch m;
        if (!FCode)
            return m;
        m.FCode = FCode.get();
        m.FSubject = S;
        m.FData.reset(pcre2_match_data_create_from_pattern(FCode.get(), nullptr));
        const auto subject = reinterpret_cast<PCRE2_SPTR>(S.isEmpty() ? &none : S.utf16());
        m.FMatched = m.FData && pcre2_match(FCode.get(), subject, PCRE2_SIZE(S.size()), 0, 0, m.FData.get(), nullptr) >= 0;
        return m;
    }
    bool Matches(QStringView S) const { return Match(S).HasMatch(); }

private:
    std::shared_ptr<pcre2_code> FCode;
};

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

// Texts in the order first seen, each once; a hashed set tells which were seen, as the locales repeat most.
class TTextsOnce {
public:
    TTextsOnce(std::initializer_list<QString> Texts = {})
    {
        for (const QString& t : Texts)
            Add(t);
    }
    void Add(const QString& S)
    {
        if (!S.isEmpty() && !FSeen.contains(S)) {
            FSeen.insert(S);
            FList << S;
        }
    }
    const QStringList& List() const { return FList; }

private:
    QStringList FList;
    QSet<QString> FSeen;
};

// What the system's locales write numbers, dates and times with, so that every locale's values read as values.
struct TLocaleShapes {
    QString Groups = QStringLiteral(",.' ");   // thousands marks: a blank as typed, too
    QString Decimals = QStringLiteral(".,");
    TTextsOnce Signs{QStringLiteral("+"), QStringLiteral("-")};
    TTextsOnce Units{QStringLiteral("%"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("£"),
                     QStringLiteral("¥")};   // per cent and currency marks
    struct TFormat {
        QString Format;
        QString Literals;   // the characters it writes as they stand
        int Digits = 0;     // the fewest digits it writes
    };
    QList<TFormat> Dates, Times;              // the locales' date and time formats, each once
    QSet<QString> Formats;                    // every one of them
};

void AddOnce(QString& Chars, const QString& S)
{
    if (S.size() == 1 && !Chars.contains(S))
        Chars += S;
}

QString CharClass(const QString& Chars)
{
    QString out = QStringLiteral("[");
    for (QChar c : Chars)
        out += QStringLiteral("\\x{%1}").arg(c.unicode(), 0, 16);
    return out + u']';
}

// One of the texts; the longest first, so that "US$" is not read as "US" and a "$".
QString Alternation(QStringList Texts)
{
    std::sort(Texts.begin(), Texts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (QString& t : Texts)
        t = QRegularExpression::escape(t);
    return QStringLiteral("(?:") + Texts.join(u'|') + u')';
}

// A locale's date or time format as a pattern of what it writes: digits for numbers, letters for names. A name is
// of any script and may take several words ("e premte", "Dydd Gwener", "tháng 3"). Literals gets the characters it
// writes as they stand, Digits the fewest digits it writes; the pattern is built only where asked (Out), as most
// formats are never needed.
void ReadFormat(const QString& Format, QString* Out, QString* Literals, int* Digits = nullptr)
{
    const auto digits = [&](int N) {
        if (Digits)
            *Digits += N;
    };
    const QString name = QStringLiteral("(?&name)");
    // Most formats are read for their literals and digits alone: no pattern is built for them.
    const auto put = [&](const QString& Pattern) {
        if (Out)
            *Out += Pattern;
    };
    const auto escape = [&](QStringView Text) {
        if (Out)
            *Out += QRegularExpression::escape(Text);
        if (Literals)
            *Literals += Text;
    };
    for (qsizetype i = 0; i < Format.size();) {
        const QChar c = Format[i];
        // "AP" is one name, "P. M." as much as "PM"
        const QStringView ampm(u"aApP");
        const auto same = [&](QChar Next) { return Next == c || (ampm.contains(c) && ampm.contains(Next)); };
        qsizetype run = i;
        while (run < Format.size() && same(Format[run]))
            ++run;
        const qsizetype n = run - i;
        if (c == u'\'') {   // quoted text; two quotes are one
            if (n % 2 == 0) {
                put(QString(n / 2, u'\''));
                i = run;
                continue;
            }
            const qsizetype close = Format.indexOf(u'\'', i + 1);
            const qsizetype stop = close < 0 ? Format.size() : close;
            escape(QStringView(Format).mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == u'd' || c == u'M') {
            put(n <= 2 ? QStringLiteral("\\d{1,2}") : name);
            digits(n <= 2 ? 1 : 0);
        } else if (c == u'y') {
            put(n <= 2 ? QStringLiteral("\\d{2}") : QStringLiteral("\\d{4}"));
            digits(n <= 2 ? 2 : 4);
        } else if (c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u'z') {
            put(c == u'z' ? QStringLiteral("\\d{1,3}") : QStringLiteral("\\d{1,2}"));
            digits(1);
        }
        else if (c == u'a' || c == u'A' || c == u'p' || c == u'P')
            put(name);
        else if (c == u't')
            put(QStringLiteral("[A-Z]{1,5}(?:[+-]\\d{1,2}(?::?\\d{2})?)?"));
        else
            escape(QStringView(Format).mid(i, n));
        i = run;
    }
}

QString FormatPattern(const QString& Format)
{
    QString out;
    ReadFormat(Format, &out, nullptr);
    return out;
}

// Every locale the system knows, listed once: each gathering of their shapes walks them.
const QList<QLocale>& AllLocales()
{
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return locales;
}

// The shapes of every locale the system knows: what they write numbers with, and their dates and times, each
// gathered on its first need.
const TLocaleShapes& LocaleNumberShapes()
{
    static const TLocaleShapes shapes = [] {
        TLocaleShapes s;
        for (const QLocale& l : AllLocales()) {
            AddOnce(s.Groups, l.groupSeparator());
            AddOnce(s.Decimals, l.decimalPoint());
            s.Signs.Add(l.negativeSign());
            s.Signs.Add(l.positiveSign());
            s.Units.Add(l.percent());
            s.Units.Add(l.currencySymbol(QLocale::CurrencySymbol));
        }
        return s;
    }();
    return shapes;
}

const TLocaleShapes& LocaleDateShapes()
{
    static const TLocaleShapes shapes = [] {
        TLocaleShapes s;
        QString last;
        const auto add = [&s, &last](QList<TLocaleShapes::TFormat>& To, const QString& Format) {
            // Neighbouring locales mostly write alike: the one just seen is told apart without hashing.
            if (Format == last)
                return;
            last = Format;
            const qsizetype known = s.Formats.size();
            s.Formats.insert(Format);
            if (s.Formats.size() == known)
                return;
            TLocaleShapes::TFormat& f = To.emplace_back();
            f.Format = Format;
            ReadFormat(Format, nullptr, &f.Literals, &f.Digits);
        };
        for (const QLocale& l : AllLocales()) {
            for (const QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat}) {
                add(s.Dates, l.dateFormat(f));
                add(s.Dates, l.dateTimeFormat(f));
            }
            add(s.Times, l.timeFormat(QLocale::ShortFormat));
            add(s.Times, l.timeFormat(QLocale::LongFormat));
        }
        return s;
    }();
    return shapes;
}

// The name a locale's format writes (FormatPattern), defined once: written out at each use, the locales' patterns
// grew past what one expression may hold. A hyphen joins small letters, digits to a word ("sesta-fera", "3-Kysã"),
// or a capital before the text's end ("Il-Ġimgħa, 15"): "2:30 PM-Anna" is a time and a name.
const QString NameDefinition = [] {
    const QString letters = QStringLiteral("[\\pL\\pM.'\\x{2019}]");
    const QString word = QStringLiteral("(?:\\d+-)?\\pL[\\pL\\pM\\d.'\\x{2019}]*"
                                        "(?:-(?:\\p{Ll}|(?=\\p{Lu}%1*[^\\pL\\pM.'\\x{2019}]))%1*)*")
                             .arg(letters);
    return QStringLiteral("(?(DEFINE)(?<name>%1(?:[ \\x{a0}\\x{202f}](?:%1|\\d+))*))").arg(word);
}();

TPattern Whole(const QString& Pattern)
{
    // The name's definition costs more to compile than most formats: one that writes no name goes without it.
    const QString& defined = Pattern.contains(QLatin1String("(?&name)")) ? NameDefinition : QString();
    return TPattern(defined + QStringLiteral("^(?:") + Pattern + QStringLiteral(")$"));
}

// The shapes every locale shares, which most files' values take: gathered from no locale.
const TLocaleShapes& CommonShapes()
{
    static const TLocaleShapes shapes;
    return shapes;
}

// Whether the locales' numbers may take S where the common shapes do not: S holds a character beyond the digits
// and the common shapes' marks, or a locale writes a sign or unit of those characters alone, or uses one of them
// as a mark the common shapes do not. A text of digits and those marks ("1,3,7") asks no locale's pattern.
bool BeyondCommonNumbers(QStringView S)
{
    static const QString plain = QStringLiteral("0123456789+-") + CommonShapes().Groups + CommonShapes().Decimals;
    const auto isPlain = [](QChar c) { return plain.contains(c); };
    if (!std::all_of(S.begin(), S.end(), isPlain))
        return true;
    static const bool localesWritePlain = [&] {
        const TLocaleShapes& all = LocaleNumberShapes();
        const TLocaleShapes& common = CommonShapes();
        const auto plainText = [&](const QString& T) { return std::all_of(T.begin(), T.end(), isPlain); };
        for (const TTextsOnce* texts : {&all.Signs, &all.Units})
            for (const QString& t : texts->List())
                if (plainText(t) && !common.Signs.List().contains(t) && !common.Units.List().contains(t))
                    return true;
        const auto plainMark = [&](const QString& Marks, const QString& Common) {
            return std::any_of(Marks.begin(), Marks.end(), [&](QChar c) { return isPlain(c) && !Common.contains(c); });
        };
        return plainMark(all.Groups, common.Groups) || plainMark(all.Decimals, common.Decimals);
    }();
    return localesWritePlain;
}

// From a text's first letter to its last, an exponent's "e" after a digit left out; empty without letters.
QStringView LetterSpan(QStringView S)
{
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S[i];
        if (!c.isLetter() && !c.isMark())
            continue;
        if ((c == u'e' || c == u'E') && i > 0 && S[i - 1].isDigit() && i + 1 < S.size() &&
            (S[i + 1].isDigit() || S[i + 1] == u'+' || S[i + 1] == u'-'))
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    return first < 0 ? QStringView() : S.mid(first, last - first + 1);
}

// Whether the letters of S may be a number's: those of one unit (a currency's mark or code) at most, beside an
// exponent's "e". A text of other letters ("Stra\u00dfe 7", "Hans 1") asks no locale's number pattern.
bool LettersOfOneUnit(QStringView S)
{
    static const QSet<QString> unitLetters = [] {
        QSet<QString> spans;
        for (const QString& unit : LocaleNumberShapes().Units.List())
            spans << LetterSpan(unit).toString();
        return spans;
    }();
    const QStringView letters = LetterSpan(S);
    return letters.isEmpty() || unitLetters.contains(letters.toString()) ||
           (letters.size() == 3 && std::all_of(letters.begin(), letters.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; }));
}

// Whether S holds what only a locale's number may (BeyondCommonNumbers), and no letters a number cannot.
bool BeyondCommonNumbersMayBeOne(QStringView S)
{
    return BeyondCommonNumbers(S) && LettersOfOneUnit(S);
}

// Whether S takes a kind's pattern (Pattern, made of shapes): first as the common shapes make it, then, where that
// does not take it and the locales may (Beyond), as every locale's do (Locales). Each is compiled at its first use,
// so a file of common values gathers no locale and compiles no pattern of theirs; the locales' take every text the
// common one takes.
template <QString (*Pattern)(const TLocaleShapes&), const TLocaleShapes& (*Locales)()>
bool TakesShape(QStringView S, bool (*Beyond)(QStringView))
{
    static const TPattern common = Whole(Pattern(CommonShapes()));
    if (common.Matches(S))
        return true;
    if (!Beyond(S))
        return false;
    static const TPattern all = Whole(Pattern(Locales()));
    return all.Matches(S);
}

// Every locale's date, date-time and time writes two numbers at least (a day and a year, an hour and its minutes).
constexpr int kFewestFormatDigits = 2;

// Whether S takes the common shapes of a kind (Pattern) or one of the locales' formats of it (Formats of their
// date shapes). A format is compiled, once, at the first text that holds every character it writes as it stands and
// as many digits: a pattern of every locale's formats cost a first guess half a second. A text of fewer digits than
// any format writes gathers no locale.
template <QString (*Pattern)(const TLocaleShapes&)>
bool TakesFormat(QStringView S, QList<TLocaleShapes::TFormat> TLocaleShapes::*Formats)
{
    static const TPattern common = Whole(Pattern(CommonShapes()));
    if (common.Matches(S))
        return true;
    const int digits = int(std::count_if(S.begin(), S.end(), [](QChar c) { return c.isDigit(); }));
    if (digits < kFewestFormatDigits)
        return false;
    thread_local QHash<QString, std::shared_ptr<TPattern>> compiled;   // by pattern: formats may write the same
    // Each format's pattern once its text is built: building it for every value tried was most of a first guess.
    thread_local QHash<const TLocaleShapes::TFormat*, const TPattern*> ofFormat;
    // S's ASCII characters at hand: every format's literals are looked for in it.
    std::bitset<128> ascii;
    for (const QChar c : S)
        if (c.unicode() < 128)
            ascii.set(c.unicode());
    const auto holds = [&](QChar c) { return c.unicode() < 128 ? ascii.test(c.unicode()) : S.contains(c); };
    const TLocaleShapes& locales = LocaleDateShapes();
    for (const TLocaleShapes::TFormat& format : locales.*Formats) {
        const QString& literals = format.Literals;
        if (format.Digits > digits || !std::all_of(literals.begin(), literals.end(), holds))
            continue;
        auto known = ofFormat.constFind(&format);
        if (known == ofFormat.constEnd()) {
            const QString pattern = FormatPattern(format.Format);
            std::shared_ptr<TPattern>& shared = compiled[pattern];
            if (!shared)
                shared = std::make_shared<TPattern>(Whole(pattern));
            known = ofFormat.insert(&format, shared.get());
        }
        if ((*known)->Matches(S))
            return true;
    }
    return false;
}

// A blank between a number and its unit: as typed, or the locales' fixed ones.
const QString Gap = QStringLiteral("[ \\x{a0}\\x{202f}]?");

// Numbers: plain, grouped (one mark throughout, the decimal mark after; by threes, four digits before the first
// mark but a comma as Qt writes "1234 567,89", or by twos before the last three as Indian locales group), with an exponent, a sign, a per cent or currency mark, as every locale writes them.
QString NumbersPattern(const TLocaleShapes& s)
{
    const QString sign = Alternation(s.Signs.List()) + u'?', unit = QStringLiteral("(?:") + Alternation(s.Units.List()) + QStringLiteral("|[A-Z]{3})");
    const QString g = CharClass(s.Groups), d = CharClass(s.Decimals);
    const QString digits = QStringLiteral("(?:(?:\\d{4}(?!,)|\\d{1,3})(?:(?<g>%1)\\d{3})(?:\\k<g>\\d{3})*(?:%2\\d+)?"
                                          "|\\d{1,2}(?:(?<i>%1)\\d{2})+\\k<i>\\d{3}(?:%2\\d+)?"
                                          "|\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?").arg(g, d);
    // A decimal comma where a currency or per cent says it is one: "999,99 €" ("42,17" is two numbers).
    const QString marked = QStringLiteral("(?:%1%2)?%3\\d+,\\d+%2%1|%3%1%2%3\\d+,\\d+").arg(unit, Gap, sign);
    return sign + QStringLiteral("(?:") + unit + Gap + sign + QStringLiteral(")?") + digits + QStringLiteral("(?:") +
           Gap + unit + QStringLiteral(")?|") + marked;
}

// A number with a decimal comma and nothing to say it is one: "12,5"; beside a comma it may as well be two.
QString DecimalCommaPattern(const TLocaleShapes& s)
{
    return Alternation(s.Signs.List()) + QStringLiteral("?\\d+,\\d+(?:[Ee][+-]?\\d+)?");
}

bool IsDigit(QChar C)
{
    return C >= u'0' && C <= u'9';
}

bool IsDecimalCommaNumber(QStringView S)
{
    // Only a sign may stand before the digits, the comma and the digits, and only an exponent after them
    // ("1,5E+10", "-3,1e-02").
    const qsizetype first = std::find_if(S.begin(), S.end(), IsDigit) - S.begin();
    QStringView number = S.mid(first);
    if (const qsizetype e = std::max(number.indexOf(u'E'), number.indexOf(u'e')); e > 0) {
        QStringView exponent = number.mid(e + 1);
        if (exponent.startsWith(u'+') || exponent.startsWith(u'-'))
            exponent = exponent.mid(1);
        if (exponent.isEmpty() || !std::all_of(exponent.begin(), exponent.end(), IsDigit))
            return false;
        number = number.first(e);
    }
    const qsizetype comma = number.indexOf(u',');
    return comma > 0 && comma + 1 < number.size() && number.count(u',') == 1 &&
           std::all_of(number.begin(), number.end(), [](QChar c) { return IsDigit(c) || c == u','; }) &&
           TakesShape<DecimalCommaPattern, LocaleNumberShapes>(S, BeyondCommonNumbers);
}

// Dates and date-times as ISO 8601 and the databases write them, with a zone of every form ("Z", "+01", "+0100",
// "+01:00"); ISO weeks ("2024-W11", "2024-W11-5"). The locales' own formats are asked one by one (TakesFormat).
QString DatesPattern(const TLocaleShapes&)
{
    const QStringList common{QStringLiteral("(?:\\d{4}[-/.]\\d{1,2}[-/.]\\d{1,2}|\\d{1,2}[-/.]\\d{1,2}[-/.]\\d{2,4})"
                                            "(?:[T ]\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?(?:Z|[+-]\\d{2}(?::?\\d{2})?)?)?"),
                             QStringLiteral("\\d{4}-W\\d{2}(?:-\\d)?")};
    return common.join(u'|');
}

// A date with the month's name as spreadsheets, databases and mail write it: "15-Mar-2024", "15 Mar 2024 12:30",
// "Fri, 15 Mar 2024 12:30:00 +0100", "Mar 15, 2024". The names are the locales' (too many for one pattern).
bool IsNamedMonthDate(QStringView S)
{
    // A month's name has letters: a text without one compiles nothing.
    if (std::none_of(S.begin(), S.end(), [](QChar c) { return c.isLetter(); }))
        return false;
    static const TPattern shape(Whole(
        QStringLiteral("(?:(?<day>\\p{L}+\\.?), )?(?:\\d{1,2}(?<sep>[-/ ])(?<month>\\p{L}{3,})\\.?\\k<sep>\\d{2,4}"
                       "(?: \\d{1,2}:\\d{2}(?::\\d{2})?(?: (?:[+-]\\d{4}|[A-Z]{1,5}))?)?"
                       "|(?<first>\\p{L}{3,})\\.? \\d{1,2},? \\d{4})")));
    const TPattern::TMatch m = shape.Match(S);
    if (!m.HasMatch())
        return false;
    // Gathered on the first text of the shape: a file without one never asks every locale for its names.
    static const auto [months, days] = [] {
        QSet<QString> m, d;
        const auto folded = [](const QString& Name) { return QString(Name).toCaseFolded().remove(u'.'); };
        for (const QLocale& l : AllLocales()) {
            for (int month = 1; month <= 12; ++month)
                for (const QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat}) {
                    m << folded(l.monthName(month, f));
                    m << folded(l.standaloneMonthName(month, f));
                }
            for (int day = 1; day <= 7; ++day)
                d << folded(l.dayName(day, QLocale::ShortFormat));
        }
        m.remove(QString());
        d.remove(QString());
        return std::pair(m, d);
    }();
    const auto named = [&](const QSet<QString>& Names, std::optional<QStringView> Name) {
        return Name && Names.contains(Name->toString().toCaseFolded().remove(u'.'));
    };
    const std::optional<QStringView> day = m.Captured(u"day"), first = m.Captured(u"first");
    return (!day || named(days, day)) && named(months, first ? first : m.Captured(u"month"));
}

// Times as most write them; a zone after the seconds, as databases write a time with one; a duration of days as
// Python writes it ("-1 day, 23:59:55"). The locales' own formats are asked one by one (TakesFormat).
QString TimesPattern(const TLocaleShapes&)
{
    const QStringList common{QStringLiteral("\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?(?:Z|[+-]\\d{2}(?::?\\d{2})?)?)?(?: ?[AaPp][Mm])?"),
                             QStringLiteral("-?\\d+ days?, \\d{1,2}:\\d{2}:\\d{2}(?:\\.\\d+)?")};
    return common.join(u'|');
}

// UUIDs, as databases and programs write them, bare or in braces; Debian package versions, an epoch, a dotted
// upstream version and a revision that starts with a digit ("1:2.38.1-5+deb12u1", "3.0.11-1~deb12u2"), so that
// "234.50-Anna" stays a number and a name; network cards' addresses, six pairs of hexadecimal digits joined by "-"
// (as Windows writes them) or ":"; intervals of ISO dates and times, or of one and a duration
// ("2024-03-15/2024-03-20", "2024-03-15T08:00Z/PT2H"); zones as an offset from UTC ("UTC+01:00", "GMT-5"); locales
// with their character set, as "locale -a" lists them ("de_DE.UTF-8", "C.UTF-8", "sr_RS.UTF-8@latin").
const TPattern& Identifiers()
{
    const QString uuid = QStringLiteral("[0-9A-Fa-f]{8}(?:-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}");
    const QString version = QStringLiteral("(?:\\d+:)?\\d+(?:\\.\\d+)+(?:[+~][0-9A-Za-z.]+)?-\\d[0-9A-Za-z.+~]*");
    const QString card = QStringLiteral("[0-9A-Fa-f]{2}(?:-[0-9A-Fa-f]{2}){5}|[0-9A-Fa-f]{2}(?::[0-9A-Fa-f]{2}){5}");
    const QString moment = QStringLiteral(
        "(?:\\d{4}-\\d{2}-\\d{2}(?:T\\d{2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?(?:Z|[+-]\\d{2}(?::?\\d{2})?)?)?|P[0-9YMWDTHS.]+)");
    const QString zone = QStringLiteral("(?:UTC|GMT)[+-]\\d{1,2}(?::?\\d{2})?");
    const QString locale = QStringLiteral("(?:[a-z]{2,3}(?:_[A-Z]{2})?|C|POSIX)\\.[A-Za-z0-9]+(?:-[A-Za-z0-9]+)*(?:@[a-z]+)?");
    static const TPattern identifiers(
        QStringLiteral("^(?:%1|\\{%1\\}|%2|%3|%4/%4|%5|%6)$").arg(uuid, version, card, moment, zone, locale));
    return identifiers;
}

// E-mail addresses, mail, telephone and SIP links, and URLs.
const TPattern& Addresses()
{
    static const TPattern addresses(QStringLiteral(
        "^(?:"
        // a domain ends in letters: "example.com-40" is an address and a number
        "(?:mailto:|sips?:)?[\\w.%+-]+@[\\w-]+(?:\\.[\\w-]+)*\\.(?:[^\\W\\d_]{2,}|xn--[\\w-]+)"
        // a telephone link ("tel:+49-30-1234567")
        "|(?:tel|fax):\\+?[0-9().-]+"
        "|[a-z0-9-]+(?:\\.[a-z0-9-]+)*\\.[a-z]{2,3}"
        // a login and a git remote as ssh writes them ("anna@host", "git@example.com:org/repo.git"): a user's and a
        // host's names are small letters, two of them at least, so "Anna@Berlin", "anna@42" and a table's generic
        // names ("c0@c1") stay two fields
        "|[a-z_][a-z0-9_.-]*[a-z][a-z0-9_.-]*@(?:[a-z][a-z0-9-]*[a-z][a-z0-9-]*(?:\\.[a-z0-9-]+)*|\\d{1,3}(?:\\.\\d{1,3}){3})"
        "(?::[\\w.~/-]+)?"
        // "&", "+" and "@" stand in a URL past its host ("/wiki/AT&T", "/c++", "/@anna", "?q=a+b"), "@" before it
        // too ("ftp://anna:pw@host"); at the host, as in "https://example.com&42", they delimit. "file:///" names
        // no host.
        "|(?:[A-Za-z][A-Za-z0-9+.-]*://(?:[^\\s,;|\"*@#&?/]+@)?|www\\.(?=[^\\s,;|\"*@#+&?/]))[^\\s,;|\"*@#+&?/]*"
        "(?:/[^\\s,;|\"*#?]*)?(?:\\?[^\\s,;|\"*#]*)?(?:#[^\\s,;|\"*#]*)?"
        ")$"));
    return addresses;
}

enum class TValueKind { None, Number, Date, Time, Address, Identifier };

// The kind of value S reads as. No kind holds a blank at its edge, a control character (a line break, a tab), a
// double quote, a ";" or "|", or a "," outside a number's groups but before a blank, so a record of several fields
// never reads as one of them whole.
TValueKind ValueKind(QStringView S)
{
    if (std::any_of(S.begin(), S.end(), [](QChar c) { return c.category() == QChar::Other_Control || QStringView(u";|\"").contains(c); }))
        return TValueKind::None;
    // Every number, date and time holds a digit.
    if (std::any_of(S.begin(), S.end(), IsDigit)) {
        if (TakesShape<NumbersPattern, LocaleNumberShapes>(S, BeyondCommonNumbersMayBeOne))
            return TValueKind::Number;
        if (TakesFormat<DatesPattern>(S, &TLocaleShapes::Dates) || IsNamedMonthDate(S))
            return TValueKind::Date;
        if (TakesFormat<TimesPattern>(S, &TLocaleShapes::Times))
            return TValueKind::Time;
    }
    if (Identifiers().Matches(S))
        return TValueKind::Identifier;
    return Addresses().Matches(S) ? TValueKind::Address : TValueKind::None;
}

bool IsInteger(QStringView S)
{
    return !S.isEmpty() && std::all_of(S.begin(), S.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "PROJ-123", "C++17", "2-methylpropane": a whole number joined by "-" or "+" to a word of letters is a code, not
// two values; but a name ("Anna-42", "42-Anna": a capital, then small letters) or a key with digits of its own
// ("r7-49") stands in a column of its own.
bool IsCode(QStringView Left, QChar Joint, QStringView Right)
{
    if (Joint != u'-' && Joint != u'+')
        return false;
    const auto word = [](QStringView S) {
        if (S.isEmpty() || !std::all_of(S.begin(), S.end(), [](QChar c) { return c.isLetter() || c.isMark(); }))
            return false;
        return !(S.front().isUpper() && std::any_of(S.begin() + 1, S.end(), [](QChar c) { return c.isLower(); }));
    };
    return (IsInteger(Left) && word(Right)) || (word(Left) && IsInteger(Right));
}

// A value's kind where it is joined to others: "12,5" is a number there too.
TValueKind JoinedKind(QStringView S)
{
    const TValueKind kind = ValueKind(S);
    return kind == TValueKind::None && IsDecimalCommaNumber(S) ? TValueKind::Number : kind;
}

// Where the pair of quotes a writer that quotes nothing leaves around a word in a text closes ("Typ \"A\"",
// "sagte \"ja\", dann"), the opening one at At; -1 when the quote at At opens none: it follows no blank, or no
// word follows it, or its closer stands before more of a word.
qsizetype QuotedWordEnd(QStringView S, qsizetype At)
{
    if (At == 0 || At + 1 >= S.size() || (S[At - 1] != QLatin1Char(' ') && S[At - 1] != QLatin1Char('(')) ||
        !IsWordChar(S[At + 1]))
        return -1;
    const qsizetype close = S.indexOf(QLatin1Char('"'), At + 1);
    if (close < 0 || !(IsWordChar(S[close - 1]) || QStringView(u".!?").contains(S[close - 1])))
        return -1;
    return close + 1 == S.size() || QStringView(u" ,.;:!?)").contains(S[close + 1]) ? close : -1;
}

// An inch mark: a quote after a number's digit that ends a word ("12\" Rohr", "5' 11\"", "3/4\"").
bool IsInchMark(QStringView S, qsizetype At)
{
    return At > 0 && S[At - 1].isDigit() && (At + 1 == S.size() || !(IsWordChar(S[At + 1]) || S[At + 1] == u'"'));
}

bool IsWord(QStringView S)
{
    if (S.front() == QLatin1Char(' ') || S.back() == QLatin1Char(' '))
        return false;
    bool letters = false;
    QString runs;   // the "@", "*", "+" and "&" that began a run in the text
    qsizetype pairEnd = -1;   // the closing quote of a quoted word
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S[i];
        const QChar next = i + 1 < S.size() ? S[i + 1] : QChar();
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
        // A quote that nothing closes is text, and stands first. Inside a field, beside an inch mark and a quoted
        // word, it is the remains of a quoted field a wrong delimiter cut apart ("Kunde 4;\"Anruf", "offen\"").
        if (c == QLatin1Char('"') && i > 0 && i != pairEnd && !IsInchMark(S, i) && (pairEnd = QuotedWordEnd(S, i)) < 0)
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
        if (!left.isEmpty() && !right.isEmpty() && JoinedKind(left) != JoinedKind(right) && !IsCode(left, c, right))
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

namespace {

// Digits of every script as the ASCII ones, and letters and marks past the first plane as ones of it: the shapes
// and the checks of a word's characters are made of those. Nothing when S holds neither.
std::optional<QString> Folded(QStringView S)
{
    const auto foreign = [](QChar c) { return c.isSurrogate() || (c.unicode() >= 0x80 && c.isDigit()); };
    if (std::none_of(S.begin(), S.end(), foreign))
        return std::nullopt;
    QString out;
    out.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i) {
        char32_t c = S[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < S.size() && S[i + 1].isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(char16_t(c), S[i + 1].unicode());
        const QChar::Category kind = QChar::category(c);
        if (kind == QChar::Number_DecimalDigit && c >= 0x80)
            out += QChar(u'0' + QChar::digitValue(c));
        else if (pair && (kind == QChar::Letter_Uppercase || kind == QChar::Letter_Titlecase))
            out += u'A';
        else if (pair && QChar::isLetter(c))
            out += u'a';
        else if (pair && QChar::isMark(c))
            out += QChar(0x300);
        else
            out += pair ? S.mid(i, 2) : S.mid(i, 1);
        i += pair;
    }
    return out;
}

// An object or array as JSON writes it, as databases and programs put one in a field: its commas, colons and quotes
// are its own.
bool IsJson(QStringView S)
{
    if (S.size() < 2 || !((S.front() == u'{' && S.back() == u'}') || (S.front() == u'[' && S.back() == u']')))
        return false;
    QJsonParseError error;
    QJsonDocument::fromJson(S.toUtf8(), &error);
    return error.error == QJsonParseError::NoError;
}

bool IsKnownValue(QStringView Cell, bool DecimalCommas)
{
    if (IsBlank(Cell) || IsMarks(Cell) || IsJson(Cell))
        return true;
    if (DecimalCommas && IsDecimalCommaNumber(Cell))
        return true;
    return IsWord(Cell) || ValueKind(Cell) != TValueKind::None;
}

} // namespace

bool IsKnownCsvCell(QStringView Cell, bool DecimalCommas)
{
    const std::optional<QString> folded = Folded(Cell);
    return IsKnownValue(folded ? QStringView(*folded) : Cell, DecimalCommas);
}

bool IsDecimalCommaCsvCell(QStringView Cell)
{
    const std::optional<QString> folded = Folded(Cell);
    return IsDecimalCommaNumber(folded ? QStringView(*folded) : Cell);
}
