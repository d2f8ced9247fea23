#include "grid/io/CsvText.h"
#include "grid/model/GridText.h"
#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr QChar Quote = QLatin1Char('"');
const QString CRLF = QStringLiteral("\r\n");

const QChar Candidates[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('#'), QLatin1Char('\t'), QLatin1Char('|'),
                            QLatin1Char('@'), QLatin1Char('*'), QLatin1Char('-'), QLatin1Char('+'),
                            QLatin1Char('&')};
// The candidates that delimit files; the others are common in text (dates, signs, names) and delimit a file only
// when none of these does.
constexpr std::size_t kCommonCandidates = 5;

bool IsDigit(QChar C)
{
    return C >= QLatin1Char('0') && C <= QLatin1Char('9');
}

// A letter, a digit or an accent that follows one (text in decomposed form).
bool IsWordChar(QChar C)
{
    return C.isLetterOrNumber() || C.isMark();
}

bool HoldsCandidate(const QString& S)
{
    return std::any_of(std::begin(Candidates), std::end(Candidates), [&S](QChar c) { return S.contains(c); });
}

// Beside a letter, a digit or a blank, one of the rarer delimiters reads as a sign, a date's dash, a word's hyphen
// or a word between blanks, which the guess passes over: such a field is quoted.
bool ReadsAsText(const QString& S, QChar Delimiter)
{
    const auto rare = std::find(std::begin(Candidates), std::end(Candidates), Delimiter) - std::begin(Candidates);
    if (rare < qsizetype(kCommonCandidates) || rare == qsizetype(std::size(Candidates)) || S.isEmpty())
        return false;
    const auto edge = [](QChar c) {
        return IsWordChar(c) || c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('.');
    };
    return edge(S.front()) || edge(S.back());
}

// Leading blanks go while at least two characters remain, so a field of one blank is kept.
qsizetype SkipBlanks(const QString& S, qsizetype At, qsizetype End)
{
    while (End - At >= 2 && S.at(At) == QLatin1Char(' '))
        ++At;
    return At;
}

// The closing quote of a field whose text starts at From: the end of the first run of quotes of odd length,
// or a quote that is the last character; -1 when there is none.
qsizetype ClosingQuote(const QString& S, qsizetype From)
{
    for (qsizetype i = From; i < S.size(); ++i) {
        if (S.at(i) != Quote)
            continue;
        qsizetype run = i;
        while (run < S.size() && S.at(run) == Quote)
            ++run;
        if ((run - i) % 2 == 1 || run == S.size())
            return run - 1;
        i = run - 1;
    }
    return -1;
}

void DecodeLineBreaks(QString& Field, bool Java)
{
    if (Java)
        TildeToLineBreaks(Field);
    else
        ExpandVTLineBreaks(Field);
}

// Where the run of quotes at At ends, and whether it closes a quoted field: a run of odd length does, and so does
// a run the line ends with.
std::pair<qsizetype, bool> QuoteRun(const QString& S, qsizetype At)
{
    qsizetype run = At;
    while (run < S.size() && S.at(run) == Quote)
        ++run;
    const bool lineEnds = run == S.size() || S.at(run) == QLatin1Char('\r') || S.at(run) == QLatin1Char('\n');
    return {run, (run - At) % 2 == 1 || lineEnds};
}

// How many records the guess reads: the first two choose, the rest break ties between candidates they agree on.
constexpr int kGuessRecords = 2;
constexpr int kTieRecords = 10;

struct THeadFields {
    qsizetype Counts[kTieRecords] = {};   // delimiters between fields in each record read
    int Records = 0;                      // records read, at most kTieRecords
    bool Stray = false;                   // a quote inside an unquoted field, or text after a closing quote
    // Of the delimiters in the first two records: one stands where a delimiter plausibly stands (not a sign before
    // a number, not between digits, not between blanks), and every one is a decimal or thousands comma or stands
    // before a blank.
    bool Plausible = false;
    bool AllNumberOrPhrase = true;
    // In any record read, one stands inside a word ("x@y", "a-b", "A-1"), doubled beside one ("C++"), or at the
    // record's start or end beside a word or a blank ("-v", "* Apples", "Pre-").
    bool InsideWord = false;
    // In any record read, one touches a word or a blank; the grid's own files quote every field that would.
    bool BesideText = false;

    qsizetype First() const { return Counts[0]; }
    qsizetype Second() const { return Records > 1 ? Counts[1] : -1; }
    // The records after the first that give the first's number of delimiters.
    int Agreeing() const { return int(std::count(Counts + 1, Counts + std::max(Records, 1), Counts[0])); }
    bool EveryRecordAgrees() const { return Records > 0 && Agreeing() == Records - 1; }
};

// Reads the head's first records as the load would with Delimiter: a quoted field's line breaks and
// delimiters are its text, and a quote that nothing after it closes is text. A wrong delimiter cuts quoted fields
// apart and so leaves stray quotes.
THeadFields CountHeadFields(const QString& Head, QChar Delimiter)
{
    enum class TAt { FieldStart, Quoted, Unquoted, AfterQuote };
    THeadFields out;
    const qsizetype n = Head.size();
    const qsizetype lastQuote = Head.lastIndexOf(Quote);
    qsizetype count = 0, recordStart = 0;
    const auto isBreak = [&](qsizetype i) {
        return Head.at(i) == QLatin1Char('\r') || Head.at(i) == QLatin1Char('\n');
    };
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    const auto delimits = [&](qsizetype i) {
        ++count;
        const bool first = i == recordStart;
        const QChar before = first ? QChar() : Head.at(i - 1);
        const QChar after = i + 1 < n && !isBreak(i + 1) ? Head.at(i + 1) : QChar();
        const bool textBefore = IsWordChar(before) || blank(before), textAfter = IsWordChar(after) || blank(after);
        const bool word = IsWordChar(before) && IsWordChar(after);
        const bool doubled = (after == Delimiter && IsWordChar(before)) || (before == Delimiter && IsWordChar(after));
        const bool edge = (first && textAfter) || (after.isNull() && textBefore);
        out.InsideWord = out.InsideWord || word || doubled || edge;
        out.BesideText = out.BesideText || textBefore || textAfter;
        if (out.Records >= kGuessRecords)
            return;
        const bool sign = (first || blank(before)) && (IsDigit(after) || after == QLatin1Char('.'));
        const bool betweenDigits = IsDigit(before) && IsDigit(after);
        const bool betweenBlanks = blank(before) && blank(after);
        if (!sign && !betweenDigits && !betweenBlanks)
            out.Plausible = true;
        if (!betweenDigits && !blank(after))
            out.AllNumberOrPhrase = false;
    };
    TAt at = TAt::FieldStart;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Head.at(i);
        if (isBreak(i) && at != TAt::Quoted) {
            out.Counts[out.Records] = count;
            if (++out.Records == kTieRecords)
                return out;
            if (c == QLatin1Char('\r') && i + 1 < n && Head.at(i + 1) == QLatin1Char('\n'))
                ++i;
            count = 0;
            recordStart = i + 1;
            at = TAt::FieldStart;
            continue;
        }
        switch (at) {
        case TAt::FieldStart:
            if (c == Delimiter)
                delimits(i);
            else if (c == Quote && lastQuote > i)
                at = TAt::Quoted;
            else if (c != QLatin1Char(' '))
                at = TAt::Unquoted;
            break;
        case TAt::Quoted:
            if (c == Quote) {
                const auto [run, closes] = QuoteRun(Head, i);
                if (closes)
                    at = TAt::AfterQuote;
                i = run - 1;
            }
            break;
        case TAt::Unquoted:
        case TAt::AfterQuote:
            if (c == Delimiter) {
                delimits(i);
                at = TAt::FieldStart;
            } else if (c == Quote || (at == TAt::AfterQuote && c != QLatin1Char(' '))) {
                out.Stray = out.Stray || out.Records < kGuessRecords;
                at = TAt::Unquoted;
            }
            break;
        }
    }
    if (recordStart < n)
        out.Counts[out.Records++] = count;
    return out;
}

} // namespace

QString CsvField(const QString& Text, const TCsvDialect& Dialect)
{
    const QChar delimiter = Dialect.Delimiter.isNull() ? QLatin1Char(',') : Dialect.Delimiter;
    // Every kind of line break becomes CR LF first: a lone LF or CR would otherwise end the line in the file.
    QString s = Text;
    s.replace(CRLF, QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    s.replace(QLatin1Char('\r'), CRLF);
    s = DoubleQuoteChars(s);
    // A quote just before a line break would read as the end of the field: such a field's breaks are written
    // as vertical tabs, which the reader turns back into line breaks.
    if (!Dialect.JavaCSV && s.contains(QStringLiteral("\"\r")))
        s.replace(CRLF, QStringLiteral("\x0b"));
    bool quoted = false;
    // The reader drops a field's leading blanks unless they stand inside quotes; and a guessed delimiter is
    // counted outside quotes only, so that a date or a sign in the field cannot be taken for one.
    if (Dialect.AlwaysQuotes ||
        (!s.contains(delimiter) &&
         (s.contains(Quote) || s.startsWith(QLatin1Char(' ')) || HoldsCandidate(s) || ReadsAsText(s, delimiter)))) {
        s = Quote + s + Quote;
        quoted = true;
    }
    if (s.isEmpty()) {
        if (Dialect.JavaCSV)
            s = QStringLiteral("^");
        else if (Dialect.QuoteEmptyCells)
            s = QStringLiteral("\"\"");
    }
    if (s.contains(delimiter) || s.contains(QLatin1Char('\r'))) {
        // A quoted field keeps its CR LF: the reader takes line breaks inside quotes as part of the field.
        // The Java variant writes breaks as "~", and still quotes a delimiter, which would split the field.
        if (Dialect.JavaCSV) {
            LineBreaksToTilde(s);
            if (!quoted && s.contains(delimiter))
                s = Quote + s + Quote;
        } else if (!quoted) {
            QuoteMultilineText(s);
        }
    }
    return s;
}

QChar GuessCsvDelimiter(const QString& Text)
{
    // The head is enough: its first records are all the guess reads.
    const QString head = Text.left(qsizetype(1) << 20);
    // A reading without stray quotes (a wrong delimiter cuts quoted fields apart), then a common candidate on
    // which both records agree, then any that agrees, then a common one, then the most fields.
    using TRank = std::tuple<bool, bool, bool, bool, qsizetype>;
    TRank best{false, false, false, false, 0};
    std::vector<std::pair<QChar, THeadFields>> tied;
    for (std::size_t i = 0; i < std::size(Candidates); ++i) {
        const THeadFields f = CountHeadFields(head, Candidates[i]);
        const bool common = i < kCommonCandidates;
        // A date, a signed number, "A & B", an e-mail address, a hyphenated name, "C++" or "-v" is text: a lone
        // column of them is one column. A rare candidate beside text delimits only where every record read holds it
        // alike; between quoted fields, as the grid writes it, records of other widths may follow (an append).
        if (!common && (!f.Plausible || f.InsideWord || (f.BesideText && !f.EveryRecordAgrees())))
            continue;
        const bool agree = f.First() > 0 && f.First() == f.Second();
        const qsizetype fields = agree ? f.First() : std::max(f.First(), f.Second());
        const TRank rank{!f.Stray, agree && common, agree, common, fields};
        if (fields <= 0 || rank < best)
            continue;
        if (rank > best)
            tied.clear();
        best = rank;
        tied.emplace_back(Candidates[i], f);
    }
    if (tied.empty())
        return {};
    // A tie: commas that are a number's decimal or thousands marks, or stand before a blank ("Müller, Hans"),
    // are text beside a tab, ";", "#" or "|"; then the candidate more of the further records agree with; and where
    // those agree alike, a comma is text ("Smith,John", "red,green"): nobody quotes a comma in a tab file. The other
    // is text in its turn where it stands only as a sign, between digits or between blanks ("Item #1,Apple").
    if (tied.size() > 1 && tied.front().first == QLatin1Char(',') && tied.front().second.AllNumberOrPhrase)
        tied.erase(tied.begin());
    const auto standing = [](const std::pair<QChar, THeadFields>& c) {
        return c.first == QLatin1Char(',') ? 1 : c.second.Plausible ? 2 : 0;
    };
    const auto most = std::max_element(tied.begin(), tied.end(), [&](const auto& a, const auto& b) {
        return std::pair(a.second.Agreeing(), standing(a)) < std::pair(b.second.Agreeing(), standing(b));
    });
    return most->first;
}

QStringList SplitCsvRecords(const QString& Text, QChar Delimiter, qsizetype MaxRecords)
{
    // One pass, carrying where the record stands: a line break ends it unless a quoted field is still open.
    enum class TAt { FieldStart, Quoted, Unquoted, AfterQuote };
    QStringList records;
    const qsizetype n = Text.size();
    const auto isBreak = [&](qsizetype i) { return Text.at(i) == QLatin1Char('\r') || Text.at(i) == QLatin1Char('\n'); };
    const auto isDelimiter = [&](QChar c) { return !Delimiter.isNull() && c == Delimiter; };
    // Where the last run of quotes that would close a quoted field starts (odd, or ending the text or a line):
    // a quote that nothing after it closes is text, so the line breaks after it still end records.
    qsizetype lastCloser = -1;
    for (qsizetype i = n; i > 0 && lastCloser < 0;) {
        if (Text.at(--i) != Quote)
            continue;
        const qsizetype end = i + 1;
        while (i > 0 && Text.at(i - 1) == Quote)
            --i;
        if ((end - i) % 2 == 1 || end == n || isBreak(end))
            lastCloser = i;
    }
    const auto closes = [&](qsizetype Open) {
        qsizetype end = Open + 1;
        while (end < n && Text.at(end) == Quote)
            ++end;
        const qsizetype rest = end - Open - 1;   // the quotes after the opening one, in its run
        return (rest > 0 && (rest % 2 == 1 || end == n || isBreak(end))) || lastCloser >= end;
    };
    qsizetype start = 0;
    TAt at = TAt::FieldStart;
    for (qsizetype i = 0; i < n && records.size() != MaxRecords;) {
        const QChar c = Text.at(i);
        if (isBreak(i)) {
            const qsizetype next = c == QLatin1Char('\r') && i + 1 < n && Text.at(i + 1) == QLatin1Char('\n') ? i + 2 : i + 1;
            if (at != TAt::Quoted || next == n) {
                records << Text.mid(start, i - start);
                start = i = next;
                at = TAt::FieldStart;
                continue;
            }
        }
        switch (at) {
        case TAt::FieldStart:
            if (c == Quote)
                at = closes(i) ? TAt::Quoted : TAt::Unquoted;
            else if (c != QLatin1Char(' ') && !isDelimiter(c))
                at = TAt::Unquoted;
            break;
        case TAt::Quoted: {
            if (c != Quote)
                break;
            const auto [run, closes] = QuoteRun(Text, i);
            if (closes)
                at = TAt::AfterQuote;
            i = run;
            continue;
        }
        case TAt::Unquoted:
        case TAt::AfterQuote:
            // Without a delimiter a line is one field: nothing after its first can open a quote.
            if (isDelimiter(c))
                at = TAt::FieldStart;
            break;
        }
        ++i;
    }
    if (start < n && records.size() != MaxRecords)
        records << Text.mid(start);
    return records;
}

QStringList SplitCsvLine(const QString& Line, const TCsvDialect& Dialect)
{
    const QChar d = Dialect.Delimiter;
    QStringList fields;
    qsizetype at = 0;
    const qsizetype end = Line.size();
    bool more = true;   // a delimiter was passed, so one more field follows (an empty one at the line's end)
    while (more && !d.isNull() && Line.indexOf(d, at) >= 0) {
        at = SkipBlanks(Line, at, end);
        QString field;
        qsizetype next;
        const qsizetype close = Line.at(at) == Quote ? ClosingQuote(Line, at + 1) : -1;
        if (close >= 0) {
            field = Line.mid(at + 1, close - at - 1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            // Whatever follows the closing quote up to the delimiter is no part of the field.
            next = Line.indexOf(d, close + 1);
        } else {   // a quote that nothing closes is text
            next = Line.indexOf(d, at);
            field = Line.mid(at, next - at);
        }
        more = next >= 0;
        at = more ? next + 1 : end;
        DecodeLineBreaks(field, Dialect.JavaCSV);
        fields << field;
    }
    if (!more)
        return fields;
    QString last = at < end ? Line.mid(SkipBlanks(Line, at, end)) : QString();
    if (last.startsWith(Quote) && ClosingQuote(last, 1) >= 0) {
        last.remove(0, 1);
        if (last.endsWith(Quote))
            last.chop(1);
        last.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    DecodeLineBreaks(last, Dialect.JavaCSV);
    fields << last;
    return fields;
}
