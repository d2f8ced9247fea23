#include "grid/model/GridFilter.h"
#include "grid/model/GridText.h"
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

constexpr int kMaxOperand = 255;
const QDate kEpoch(1899, 12, 30);

// Case does not count: the value is upper-cased as it is read, a character at a time, which gives what
// QString::toUpper gives wherever each character has one upper case of its own. In Latin-1 only "ß" has not
// (it becomes "SS"); a value outside Latin-1 or holding it is upper-cased whole instead.
bool UppersCharByChar(QStringView s)
{
    for (const QChar ch : s)
        if (ch.unicode() > 0xFF || ch.unicode() == 0xDF)
            return false;
    return true;
}

QChar UpperLatin1(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= u'a' && u <= u'z' ? QChar(char16_t(u - 0x20)) : c;
    return c.toUpper();
}

bool ToWholeNumber(const QString& s, int& value)
{
    bool ok = false;
    value = s.trimmed().toInt(&ok, 10);
    return ok;
}

// The operand after the operator at index at (and after an "=" right behind it, which makes the test
// inclusive). A quoted operand runs to its closing quote, blanks and operators included.
QString ReadOperand(QStringView term, qsizetype at, bool& inclusive)
{
    qsizetype i = at + 1;
    inclusive = i < term.size() && term[i] == QLatin1Char('=');
    if (inclusive)
        ++i;
    while (i < term.size() && term[i] == QLatin1Char(' '))
        ++i;
    QString operand;
    if (i < term.size() && term[i] == QLatin1Char('"')) {
        ++i;
        while (i < term.size() && term[i] != QLatin1Char('"'))
            operand += term[i++];
    } else {
        while (i < term.size() && term[i] != QLatin1Char(' ') && term[i] != QLatin1Char('&') &&
               term[i] != QLatin1Char('|'))
            operand += term[i++];
    }
    return operand.left(kMaxOperand);
}

bool ParseDateWith(const TRegionalMarks& Marks, const QString& S, TDateTime& DateTime);

// A plain decimal ("-12", "3.25"), the common cell, read without the locale's general parser. Both give the
// nearest double; anything else goes to the locale.
bool ToPlainDecimal(const QString& s, double& value)
{
    char buffer[64];
    const qsizetype n = s.size();
    if (n == 0 || n > qsizetype(sizeof buffer))
        return false;
    qsizetype i = s[0] == QLatin1Char('-') ? 1 : 0;
    const qsizetype digits = i;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u == u'.' && !point && i > digits && i + 1 < n)
            point = true;
        else if (u < u'0' || u > u'9')
            return false;
    }
    if (n == digits)
        return false;
    for (i = 0; i < n; ++i)
        buffer[i] = char(s[i].unicode());
    const auto [end, error] = std::from_chars(buffer, buffer + n, value);
    return error == std::errc() && end == buffer + n;
}

bool ToNumber(const TRegionalMarks& Marks, const QString& s, double& value)
{
    // A plain decimal holds at most one separator of any kind, and a date two: the common cell is read first.
    if (Marks.Thousand != QLatin1Char('.') && ToPlainDecimal(s, value))
        return std::isfinite(value);
    TDateTime date;
    if (ParseDateWith(Marks, s, date))
        return false;   // "01.02.2020" would otherwise read as 1022020
    bool ok = false;
    if (s.contains(Marks.Thousand) || (Marks.Decimal != QLatin1Char('.') && s.contains(Marks.Decimal))) {
        QString n = s;
        n.remove(Marks.Thousand);
        n.replace(Marks.Decimal, QLatin1Char('.'));
        value = Marks.C.toDouble(n, &ok);
    } else {
        value = Marks.C.toDouble(s, &ok);
    }
    return ok && std::isfinite(value);   // "nan" and "inf" are words here, not numbers
}

// A value's number and date, read the first time a bound needs them.
struct TValueReading {
    const QString& Value;
    const TRegionalMarks& Marks;
    const bool Fold;   // compared as upper case
    bool NumberRead = false, DateRead = false, IsNumber = false, IsDate = false;
    double Number = 0;
    TDateTime Date = 0;

    // -1, 0 or 1 as the value compares with the bound: numbers, else dates, else texts.
    int Compare(const TFilterTerm::TBound& Bound)
    {
        if (!NumberRead) {
            IsNumber = ToNumber(Marks, Value, Number);
            NumberRead = true;
        }
        if (IsNumber && Bound.IsNumber)
            return Number < Bound.Number ? -1 : (Number > Bound.Number ? 1 : 0);
        if (!DateRead) {
            IsDate = ParseDateWith(Marks, Value, Date);
            DateRead = true;
        }
        if (IsDate && Bound.IsDate)
            return Date < Bound.Date ? -1 : (Date > Bound.Date ? 1 : 0);
        const QStringView value = QStringView(Value).left(kMaxOperand);
        if (!Fold) {
            const int c = value.compare(Bound.Text, Qt::CaseSensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        const qsizetype n = std::min(value.size(), Bound.Text.size());
        for (qsizetype i = 0; i < n; ++i) {
            const QChar a = UpperLatin1(value[i]), b = Bound.Text[i];
            if (a != b)
                return a < b ? -1 : 1;
        }
        return value.size() < Bound.Text.size() ? -1 : (value.size() > Bound.Text.size() ? 1 : 0);
    }
};

#ifdef VX_FILTER_STEPS
thread_local qint64 steps = 0;
void Step(qint64 n = 1) { steps += n; }
#else
void Step(qint64 = 1) {}
#endif

// The greedy wildcard walk: "*" takes as little as it can, and on a mismatch only the last "*" takes one
// character more, as any earlier one taking more could only be matched by the last taking less. Linear in the
// value for one "*", at most term x value for many. '"' and "!" match nothing. With Prefix, the term need only
// match a start of the value.
bool WildMatch(QStringView t, QStringView v, bool fold, bool prefix)
{
    const qsizetype m = t.size(), n = v.size();
    qsizetype ti = 0, vi = 0, starT = -1, starV = 0;
    qint64 walked = 0;
    while (vi < n) {
        ++walked;
        if (ti < m) {
            const QChar c = t[ti];
            if (c == QLatin1Char('"') || c == QLatin1Char('!')) {
                ++ti;
                continue;
            }
            if (c == QLatin1Char('*')) {
                starT = ++ti;
                starV = vi;
                continue;
            }
            if (c == QLatin1Char('?') || c == (fold ? UpperLatin1(v[vi]) : v[vi])) {
                ++ti;
                ++vi;
                continue;
            }
        } else if (prefix) {
            break;
        }
        if (starT < 0) {
            Step(walked);
            return false;
        }
        ti = starT;
        vi = ++starV;
    }
    Step(walked);
    // The value is used up: what is left of the term may only match the empty text.
    while (ti < m && (t[ti] == QLatin1Char('*') || t[ti] == QLatin1Char('"') || t[ti] == QLatin1Char('!')))
        ++ti;
    return ti == m;
}

// A term's pattern against a value. A "!" the walk reaches negates the result: a match passes every "!", and
// a term that does not match still reaches its first "!" when what stands before it matches a start of the
// value.
bool MatchPattern(QStringView t, QStringView v, bool fold)
{
    const qsizetype bang = t.indexOf(QLatin1Char('!'));
    if (WildMatch(t, v, fold, false))
        return bang < 0;
    return bang >= 0 && WildMatch(t.left(bang), v, fold, true);
}

// The position of the ")" that closes each "(" of s, counting as MatchingParenPos counts; -1 when none does.
std::vector<std::int32_t> MatchingParens(const QString& s)
{
    std::vector<std::int32_t> match(std::size_t(s.size()), -1);
    std::vector<std::int32_t> open;
    for (std::int32_t i = 0; i < std::int32_t(s.size()); ++i) {
        if (s[i] == QLatin1Char('(')) {
            open.push_back(i);
        } else if (s[i] == QLatin1Char(')') && !open.empty()) {
            match[std::size_t(open.back())] = i;
            open.pop_back();
        }
    }
    Step(s.size());
    return match;
}

// Room for a condition's parts, made once rather than by doubling: a term ends at each operator outside quotes,
// and a group after an operator adds itself and the term that ends at its ")". A group that wraps what holds it
// adds no part; the few shapes this does not foresee grow the room as usual.
std::size_t PartsFor(const QString& s)
{
    std::size_t parts = 1;
    bool quoted = false;
    QChar previous;
    for (const QChar c : s) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && QStringView(u";^&|").contains(c))
            ++parts;
        else if (!quoted && c == QLatin1Char('(') && QStringView(u";^&|").contains(previous))
            parts += 2;
        previous = c;
    }
    return parts;
}

// The first of "(;^&|" in [at, hi) outside double quotes, counted from at; -1 when there is none.
qsizetype FirstOperator(const QString& s, qsizetype at, qsizetype hi)
{
    bool quoted = false;
    for (qsizetype i = at; i < hi; ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'(' || c == u';' || c == u'^' || c == u'&' || c == u'|')) {
            Step(i - at + 1);
            return i;
        }
    }
    Step(hi - at);
    return -1;
}

bool Combine(char16_t op, bool result, bool item)
{
    if (op == 0)
        return item;
    if (op == u'&')
        return result && item;
    if (op == u'(')
        return result;
    return result || item;
}

int DatePartOrder(const QString& format, QChar letter)
{
    return int(format.indexOf(letter)) + 1;
}

TDateTime ParseDateWithOrder(const QString& S, bool monthFirst)
{
    QChar sep;
    for (QChar c : {QLatin1Char('/'), QLatin1Char('.'), QLatin1Char('-')})
        if (S.contains(c)) {
            sep = c;
            break;
        }
    if (sep.isNull())
        return 0;
    const qsizetype p1 = S.indexOf(sep);
    const qsizetype p2 = S.indexOf(sep, p1 + 1);
    if (p2 < 0)
        return 0;
    int first = 0, second = 0, year = 0;
    if (!ToWholeNumber(S.left(p1), first) || !ToWholeNumber(S.mid(p1 + 1, p2 - p1 - 1), second) ||
        !ToWholeNumber(S.mid(p2 + 1), year))
        return 0;
    if (year >= 0 && year < 26)
        year += 2000;
    else if (year >= 26 && year < 100)
        year += 1900;   // a year of three or four digits is taken as written
    return monthFirst ? EncodeDate(year, first, second) : EncodeDate(year, second, first);
}

} // namespace

TDateTime EncodeDate(int Year, int Month, int Day)
{
    const QDate d(Year, Month, Day);
    if (!d.isValid() || Year < 1 || Year > 9999)
        throw EConvertError("Invalid argument to date encode");
    return double(kEpoch.daysTo(d));
}

TDateTime ToDateTime(const QDateTime& Value)
{
    return double(kEpoch.daysTo(Value.date())) + Value.time().msecsSinceStartOfDay() / 86400000.0;
}

QDate DateOf(TDateTime Value) { return kEpoch.addDays(qint64(std::floor(Value))); }

QDateTime FromDateTime(TDateTime Value)
{
    const double days = std::floor(Value);
    const int msecs = int(std::lround((Value - days) * 86400000.0));
    return QDateTime(kEpoch.addDays(qint64(days)), QTime(0, 0).addMSecs(msecs), Qt::UTC);
}

QString StripSpacesOutsideQuotes(const QString& S)
{
    QString out;
    out.reserve(S.size());
    qsizetype quotes = 0;
    for (QChar c : S) {
        if (c == QLatin1Char('"'))
            ++quotes;
        if (c == QLatin1Char(' ') && quotes % 2 == 0)
            continue;
        out += c;
    }
    Step(S.size());
    return out;
}

int MatchingParenPos(const QString& S)
{
    int open = 0, close = 0;
    for (int i = 0; i < S.size(); ++i) {
        if (S[i] == QLatin1Char('('))
            ++open;
        else if (S[i] == QLatin1Char(')')) {
            ++close;
            if (open == close)
                return i + 1;
        }
    }
    return 0;
}

QString NormalizeNumberText(const QString& S)
{
    QString s = S;
    s.remove(ThousandSeparatorChar());
    s.replace(DecimalSeparatorChar(), QLatin1Char('.'));
    return s;
}

qint64 FilterSteps()
{
#ifdef VX_FILTER_STEPS
    return steps;
#else
    return 0;
#endif
}

bool MatchFilterExpression(const QString& Condition, const QString& Value, bool CaseSensitive)
{
    return TFilterCondition(Condition, CaseSensitive).Match(Value);
}

TFilterCondition::TFilterCondition(const QString& Condition, bool CaseSensitive)
    : FCaseSensitive(CaseSensitive), FMarks(TRegionalMarks::Current())
{
    Parse(Condition);
    ClassifyPlain();
}

TLiteralSearch::TLiteralSearch(const QString& Literal) : FLiteral(Literal), FBorder(std::size_t(Literal.size()), 0)
{
    for (qsizetype i = 1, k = 0; i < FLiteral.size(); ++i) {
        Step();
        while (k > 0 && FLiteral[i] != FLiteral[k]) {
            k = FBorder[std::size_t(k - 1)];
            Step();
        }
        if (FLiteral[i] == FLiteral[k])
            ++k;
        FBorder[std::size_t(i)] = std::int32_t(k);
    }
}

qsizetype TLiteralSearch::IndexIn(QStringView Text, bool Fold) const
{
    const qsizetype m = FLiteral.size();
    if (m == 0)
        return 0;
    for (qsizetype i = 0, k = 0; i < Text.size(); ++i) {
        const QChar c = Fold ? UpperLatin1(Text[i]) : Text[i];
        Step();
        while (k > 0 && FLiteral[k] != c) {
            k = FBorder[std::size_t(k - 1)];
            Step();
        }
        if (FLiteral[k] == c && ++k == m)
            return i - m + 1;
    }
    return -1;
}

// Only "*" is a wildcard of a plain pattern; a term with bounds, "?", "!" or quotes takes the general road.
void TFilterCondition::ClassifyPlain()
{
    if (FParts.size() != 1 || FParts[0].Group)
        return;
    const QStringView term = QStringView(FText).mid(FParts[0].From, FParts[0].Length);
    qsizetype lo = 0, hi = term.size();
    while (lo < hi && term[lo] == QLatin1Char('*'))
        ++lo;
    while (hi > lo && term[hi - 1] == QLatin1Char('*'))
        --hi;
    for (qsizetype i = lo; i < hi; ++i)
        if (QStringView(u"*?!\"<>^&").contains(term[i]))
            return;
    const bool lead = lo > 0, tail = hi < term.size();
    FLiteral = term.mid(lo, hi - lo).toString();
    FPlain = lead && tail ? TPlain::Contains : lead ? TPlain::Ends : tail ? TPlain::Starts : TPlain::Equals;
    if (FPlain == TPlain::Contains)
        FSearch = std::make_shared<const TLiteralSearch>(FLiteral);
}

namespace {
// The literal is already upper case when fold is set; the value is upper-cased a character at a time.
bool SameAt(QStringView value, qsizetype at, QStringView literal, bool fold)
{
    for (qsizetype i = 0; i < literal.size(); ++i)
        if ((fold ? UpperLatin1(value[at + i]) : value[at + i]) != literal[i])
            return false;
    return true;
}
} // namespace

bool TFilterCondition::MatchPlain(QStringView Value) const
{
    bool fold = !FCaseSensitive;
    QString upper;
    if (fold && !UppersCharByChar(Value)) {
        upper = Value.toString().toUpper();   // upper-cased whole, as the general road does
        Value = upper;
        fold = false;
    }
    const QStringView literal(FLiteral);
    const qsizetype n = Value.size(), m = literal.size();
    if (m > n)
        return false;
    switch (FPlain) {
    case TPlain::Equals:
        return n == m && SameAt(Value, 0, literal, fold);
    case TPlain::Starts:
        return SameAt(Value, 0, literal, fold);
    case TPlain::Ends:
        return SameAt(Value, n - m, literal, fold);
    case TPlain::Contains:
        return FSearch->IndexIn(Value, fold) >= 0;
    case TPlain::None:
        break;
    }
    return false;
}

void TFilterCondition::Refuse(const QString& Why)
{
    FRefusal = Why;
    FParts.clear();
    FReadings.clear();
    FText.clear();
}

void TFilterCondition::AddTerm(qsizetype From, qsizetype To, char16_t Operator)
{
    TPart part;
    part.From = std::uint32_t(From);
    part.Length = std::uint32_t(To - From);
    part.Operator = Operator;
    const QStringView term = QStringView(FText).mid(From, To - From);
    if (TFilterTerm::NeedsReading(term)) {
        part.Reading = std::int32_t(FReadings.size());
        FReadings.emplace_back(term, FMarks);
    }
    FParts.push_back(part);
}

// The condition is read left to right once: a group opens a frame of its own over its part of the text, and
// closing it goes back to the frame below, after the group's ")".
void TFilterCondition::Parse(const QString& Condition)
{
    if (Condition.size() > MaxLength) {
        Refuse(QStringLiteral("The filter condition is longer than %1 characters").arg(MaxLength));
        return;
    }
    FText = StripSpacesOutsideQuotes((FCaseSensitive ? Condition : Condition.toUpper()).trimmed());
    const std::vector<std::int32_t> match =
        FText.contains(QLatin1Char('(')) ? MatchingParens(FText) : std::vector<std::int32_t>();
    // A group that is the whole of its text (after blanks and one "="), closed or running to the end, means what
    // its inside means: it is unwrapped here without a frame of its own.
    const auto unwrap = [&](qsizetype& lo, qsizetype& hi) {
        for (;; Step()) {
            while (lo < hi && FText[lo].isSpace())
                ++lo;
            while (hi > lo && FText[hi - 1].isSpace())
                --hi;
            if (lo < hi && FText[lo] == QLatin1Char('='))
                ++lo;
            if (lo == hi || FText[lo] != QLatin1Char('('))
                return;
            const std::int32_t close = match[std::size_t(lo)];
            if (close < 0 || close >= hi) {
                ++lo;   // an unclosed group runs to the end
            } else if (close == hi - 1) {
                ++lo;
                --hi;
            } else {
                return;
            }
        }
    };
    struct TFrame {
        qsizetype Hi, Resume;   // of the text around the group, and where it goes on
        std::size_t Part;
    };
    std::vector<TFrame> frames;
    FParts.reserve(PartsFor(FText));
    qsizetype lo = 0, hi = FText.size();
    unwrap(lo, hi);
    qsizetype at = lo;
    char16_t previous = 0;   // no operator seen yet
    for (;;) {
        const qsizetype p = FirstOperator(FText, at, hi);
        if (p < 0) {
            AddTerm(at, hi, previous);
            if (frames.empty())
                break;
            const TFrame frame = frames.back();
            frames.pop_back();
            FParts[frame.Part].End = std::uint32_t(FParts.size());
            hi = frame.Hi;
            at = frame.Resume;
            previous = u'(';   // what follows a group is not combined with it
            continue;
        }
        if (p > at || FText[p] != QLatin1Char('(')) {
            AddTerm(at, p, previous);
            previous = FText[p].unicode();
            at = p + 1;
            continue;
        }
        // A group where a term would start.
        if (int(frames.size()) == MaxDepth) {
            Refuse(QStringLiteral("The filter condition nests its groups more than %1 deep").arg(MaxDepth));
            return;
        }
        TPart group;
        group.Group = true;
        group.Operator = previous;
        FParts.push_back(group);
        const std::int32_t close = match[std::size_t(at)];
        const bool closed = close >= 0 && close < hi;
        frames.push_back({hi, closed ? close + 1 : hi, FParts.size() - 1});
        FDepth = std::max(FDepth, int(frames.size()));
        lo = at + 1;
        hi = closed ? close : hi;
        unwrap(lo, hi);
        at = lo;
        previous = 0;
    }
    FText.squeeze();
    FParts.shrink_to_fit();
}

bool TFilterCondition::Match(const QString& Value) const
{
    if (!FRefusal.isEmpty())
        throw EConvertError(FRefusal.toStdString());
    if (FPlain != TPlain::None)
        return MatchPlain(Value);
    if (FCaseSensitive)
        return MatchParts(Value, false);
    if (UppersCharByChar(Value))
        return MatchParts(Value, true);
    return MatchParts(Value.toUpper(), false);
}

// Every part is matched, in order, whatever the result so far. A group keeps the result before it on a stack of
// its own and combines its own result with it where its parts end.
bool TFilterCondition::MatchParts(const QString& Value, bool Fold) const
{
    struct TFrame {
        std::uint32_t End;
        char16_t Operator;
        bool Result;
    };
    thread_local std::vector<TFrame> frames;   // matches do not nest: one stack serves every value
    frames.clear();
    frames.reserve(std::size_t(FDepth));
    bool result = true;
    std::uint32_t end = std::uint32_t(FParts.size());
    for (std::uint32_t i = 0;;) {
        while (i == end) {
            if (frames.empty())
                return result;
            const TFrame frame = frames.back();
            frames.pop_back();
            result = Combine(frame.Operator, frame.Result, result);
            end = frame.End;
        }
        Step();
        const TPart& part = FParts[i++];
        if (part.Group) {
            frames.push_back({end, part.Operator, result});
            end = part.End;
            result = true;
            continue;
        }
        const QStringView term = QStringView(FText).mid(part.From, part.Length);
        const bool item = part.Reading >= 0 ? FReadings[std::size_t(part.Reading)].Match(term, Value, FMarks, Fold)
                                            : MatchPattern(term, Value, Fold);
        result = Combine(part.Operator, result, item);
    }
}

bool MatchFilterTerm(const QString& Term, const QString& Value)
{
    const TRegionalMarks marks = TRegionalMarks::Current();
    return TFilterTerm(Term, marks).Match(Term, Value, marks);
}

bool MatchFilterTermCase(const QString& Term, const QString& Value, bool CaseSensitive)
{
    return CaseSensitive ? MatchFilterTerm(Term, Value) : MatchFilterTerm(Term.toUpper(), Value.toUpper());
}

bool TFilterTerm::NeedsReading(QStringView Term)
{
    for (const QChar c : Term)
        if (QStringView(u"<>!^&").contains(c))
            return true;
    return false;
}

TFilterTerm::TFilterTerm(QStringView Term, const TRegionalMarks& Marks)
    : Bang(Term.contains(QLatin1Char('!'))), Caret(Term.contains(QLatin1Char('^'))),
      Amp(Term.contains(QLatin1Char('&')))
{
    const auto read = [&](QChar op, bool& has, TBound& bound) {
        const qsizetype at = Term.indexOf(op);
        has = at >= 0;
        if (!has)
            return;
        bound.Text = ReadOperand(Term, at, bound.Inclusive);
        bound.IsNumber = ToNumber(Marks, bound.Text, bound.Number);
        bound.IsDate = ParseDateWith(Marks, bound.Text, bound.Date);
    };
    read(QLatin1Char('>'), HasGreater, Greater);
    read(QLatin1Char('<'), HasLess, Less);
}

bool TFilterTerm::Match(QStringView Term, const QString& Value, const TRegionalMarks& Marks, bool Fold) const
{
    TValueReading reading{Value, Marks, Fold};
    bool greater = true, less = true;
    if (HasGreater) {
        const int c = reading.Compare(Greater);
        greater = Greater.Inclusive ? c >= 0 : c > 0;
    }
    if (HasLess) {
        const int c = reading.Compare(Less);
        less = Less.Inclusive ? c <= 0 : c < 0;
    }
    // A negation takes part in the "^" and "&" decisions below as both bounds.
    const bool boundGreater = HasGreater || Bang, boundLess = HasLess || Bang;
    if (Caret && (boundGreater || boundLess))
        return less || greater;
    if (Amp && boundGreater && boundLess)
        return less && greater;
    if (HasGreater && greater)
        return true;
    if (HasLess && less)
        return true;
    return MatchPattern(Term, Value, Fold);
}

TRegionalMarks TRegionalMarks::Current()
{
    TRegionalMarks m;
    m.DateSeparator = DateSeparatorChar();
    m.TimeSeparator = TimeSeparatorChar();
    m.Thousand = ThousandSeparatorChar();
    m.Decimal = DecimalSeparatorChar();
    const QString format = ShortDateFormatText().toUpper();
    struct Field { int pos; char which; };
    Field order[3] = {{DatePartOrder(format, QLatin1Char('D')), 'D'},
                      {DatePartOrder(format, QLatin1Char('M')), 'M'},
                      {DatePartOrder(format, QLatin1Char('Y')), 'Y'}};
    std::stable_sort(std::begin(order), std::end(order), [](Field a, Field b) { return a.pos < b.pos; });
    for (int i = 0; i < 3; ++i)
        m.DateOrder[i] = order[i].which;
    return m;
}

bool ParseDateByLocaleOrder(const QString& S, TDateTime& DateTime)
{
    return ParseDateWith(TRegionalMarks::Current(), S, DateTime);
}

namespace {
bool ParseDateWith(const TRegionalMarks& Marks, const QString& S, TDateTime& DateTime)
{
    const QChar sep = Marks.DateSeparator;
    const qsizetype p1 = S.indexOf(sep);
    if (p1 < 0)
        return false;
    const qsizetype p2 = S.indexOf(sep, p1 + 1);
    if (p2 < 0)
        return false;
    int values[3] = {0, 0, 0};
    if (!ToWholeNumber(S.left(p1), values[0]) || !ToWholeNumber(S.mid(p1 + 1, p2 - p1 - 1), values[1]))
        return false;
    QString rest = S.mid(p2 + 1).trimmed();
    QString timeText;
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        timeText = rest.mid(blank).trimmed();
        rest = rest.left(blank);
    }
    if (!ToWholeNumber(rest, values[2]))
        return false;
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i)
        (Marks.DateOrder[i] == 'D' ? day : Marks.DateOrder[i] == 'M' ? month : year) = values[i];
    if (day > 31 || month > 12)
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    if (timeText.isEmpty()) {
        DateTime = double(kEpoch.daysTo(date));
        return true;
    }
    const QChar timeSep = Marks.TimeSeparator;
    const qsizetype t1 = timeText.indexOf(timeSep);
    if (t1 < 0) {
        DateTime = double(kEpoch.daysTo(date));
        return false;
    }
    int hours = 0, minutes = 0, seconds = 0;
    if (!ToWholeNumber(timeText.left(t1), hours) || hours > 23)
        return false;
    const qsizetype t2 = timeText.indexOf(timeSep, t1 + 1);
    const QString minuteText = t2 < 0 ? timeText.mid(t1 + 1) : timeText.mid(t1 + 1, t2 - t1 - 1);
    if (!ToWholeNumber(minuteText, minutes) || minutes > 59)
        return false;
    if (t2 >= 0 && (!ToWholeNumber(timeText.mid(t2 + 1), seconds) || seconds > 60))
        return false;
    const QTime time(hours, minutes, seconds);
    if (!time.isValid())
        return false;
    DateTime = ToDateTime(QDateTime(date, time, Qt::UTC));
    return true;
}
} // namespace

TDateTime ParseDateMDY(const QString& S) { return ParseDateWithOrder(S, true); }
TDateTime ParseDateDMY(const QString& S) { return ParseDateWithOrder(S, false); }

bool LooksLikeDate(const QString& S)
{
    const QChar sep = DateSeparatorChar();
    const qsizetype first = S.indexOf(sep);
    return first >= 1 && S.indexOf(sep, first + 2) >= 0;
}

// The differences are signed: a series going back goes back, where 16 bits sent it 179 years forward.
TDateTime IncDateParts(int Years, int Months, int Days, TDateTime Base, TDateTime Delta)
{
    const QDate base = DateOf(Base);
    if (Days != 0 && Years == 0 && Months == 0)
        return Base + Days;
    if (Years != 0 && Months == 0 && Days == 0)
        return EncodeDate(base.year() + Years, base.month(), base.day());
    if (Months != 0 && Years == 0 && Days == 0) {
        int year = base.year();
        int month = base.month() + Months;
        if (month <= 0) {
            month += 12;
            --year;
        } else if (month > 12) {
            month -= 12;
            ++year;
        }
        return EncodeDate(year, month, base.day());
    }
    return Base + Delta;
}
