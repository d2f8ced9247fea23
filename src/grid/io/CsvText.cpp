#include "grid/io/CsvText.h"
#include "grid/io/CsvCellKind.h"
#include "grid/model/GridText.h"
#include <QHash>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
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

bool IsLineBreak(QChar C)
{
    return C == QLatin1Char('\r') || C == QLatin1Char('\n');
}

bool HoldsLineBreak(QStringView S)
{
    return std::any_of(S.begin(), S.end(), IsLineBreak);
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

// "#" and the rarer delimiters stand in texts too: as a number sign, a sign, a date's dash, a word's hyphen.
bool IsTextualDelimiter(QChar Delimiter)
{
    const auto rare = std::find(std::begin(Candidates), std::end(Candidates), Delimiter) - std::begin(Candidates);
    return Delimiter == QLatin1Char('#') || (rare >= qsizetype(kCommonCandidates) && rare < qsizetype(std::size(Candidates)));
}

// Beside a letter, a digit or a blank, such a delimiter reads as text to the guess: a field there is quoted.
bool ReadsAsText(const QString& S, QChar Delimiter)
{
    if (!IsTextualDelimiter(Delimiter) || S.isEmpty())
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

// How a run of quotes at At inside a quoted field reads where its writer escaped quotes with a backslash
// ("a \\"b\\" c", as MySQL's OUTFILE and Python's csv with an escape character write it): where the run ends, whether
// it closes the field, and whether its first quote is an escaped one: a lone quote after a backslash that the
// field's end (the delimiter, a line break, the end) does not follow, or two of which the second closes the field.
// Any other run closes when it is of odd length or the text ends with it.
struct TQuoteRun {
    qsizetype End = 0;
    bool Closes = false;
    bool Escaped = false;
};

TQuoteRun ReadEscapedQuoteRun(const QString& S, qsizetype At, QChar Delimiter)
{
    qsizetype end = At;
    while (end < S.size() && S.at(end) == Quote)
        ++end;
    qsizetype next = end;
    while (next < S.size() && S.at(next) == QLatin1Char(' '))
        ++next;
    const bool fieldEnds = next == S.size() || (!Delimiter.isNull() && S.at(next) == Delimiter) ||
                           S.at(next) == QLatin1Char('\r') || S.at(next) == QLatin1Char('\n');
    if (At > 0 && S.at(At - 1) == QLatin1Char('\\') && end - At == (fieldEnds ? 2 : 1))
        return {end, fieldEnds, true};
    return {end, (end - At) % 2 == 1 || end == S.size(), false};
}

// Whether nothing but blanks stands from At to the field's end: the delimiter, a line break or the text's end.
bool EndsField(const QString& S, qsizetype At, QChar Delimiter)
{
    for (; At < S.size(); ++At) {
        const QChar c = S.at(At);
        if ((!Delimiter.isNull() && c == Delimiter) || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The quote that closes a field whose text starts at From, read one way: doubled quotes (the end of the first run
// of odd length, or of a run the text ends with), or quotes escaped with a backslash, which says in Escaped whether
// an escaped quote stood in it; -1 when there is none.
qsizetype CloserRead(const QString& S, qsizetype From, QChar Delimiter, bool Backslashes, bool& Escaped)
{
    Escaped = false;
    for (qsizetype i = From; i < S.size(); ++i) {
        if (S.at(i) != Quote)
            continue;
        TQuoteRun run;
        if (Backslashes) {
            run = ReadEscapedQuoteRun(S, i, Delimiter);
        } else {
            run.End = i;
            while (run.End < S.size() && S.at(run.End) == Quote)
                ++run.End;
            run.Closes = (run.End - i) % 2 == 1 || run.End == S.size();
        }
        Escaped = Escaped || run.Escaped;
        if (run.Closes)
            return run.End - 1;
        i = run.End - 1;
    }
    return -1;
}

// The closing quote of a field whose text starts at From, or -1 when there is none. Doubled quotes are read first:
// every writer of doubled quotes may leave a backslash before one ("C:\\Backup\\"""), and such a field is theirs
// wherever that reading ends it at a delimiter. Only where it leaves the field open, or text between its closing
// quote and the delimiter, is a backslash taken to escape the quote after it (Escaped), when that reading ends the
// field cleanly.
qsizetype ClosingQuote(const QString& S, qsizetype From, QChar Delimiter, bool& Escaped)
{
    bool none = false;
    const qsizetype doubled = CloserRead(S, From, Delimiter, false, none);
    Escaped = false;
    if (doubled >= 0 && EndsField(S, doubled + 1, Delimiter))
        return doubled;
    bool escaped = false;
    const qsizetype backslashed = CloserRead(S, From, Delimiter, true, escaped);
    if (backslashed >= 0 && escaped && (doubled < 0 || EndsField(S, backslashed + 1, Delimiter))) {
        Escaped = true;
        return backslashed;
    }
    return doubled;
}

// A quoted field's text: its doubled quotes single, or its escaped quotes without their backslashes.
QString QuotedText(QStringView Text, bool Escaped)
{
    return Escaped ? ReplacedInOnePass(Text.toString(), u"\\\"", u"\"")
                   : ReplacedInOnePass(Text.toString(), u"\"\"", u"\"");
}

// Every line break (CR LF, LF, CR) as CR LF, in one pass.
QString CRLFBreaks(const QString& Text)
{
    if (!HoldsLineBreak(Text))
        return Text;
    QString out;
    out.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (IsLineBreak(c)) {
            out += CRLF;
            if (c == QLatin1Char('\r') && i + 1 < Text.size() && Text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void DecodeLineBreaks(QString& Field, bool Java)
{
    if (Java)
        TildeToLineBreaks(Field);
    else
        ExpandVTLineBreaks(Field);
}

// How a field that starts with a quote ends. Text between its closing quote and the delimiter, which the load drops
// (or keeps, quotes and all, in the last field), is a quoted field cut apart where it starts with a line break, a
// quote or another candidate: a wrong delimiter cuts quoted fields so ("\"a;b\",1" read with ";"). Where it starts
// with a letter or a blank it is the rest of a text that starts with a quoted word, as writers that quote nothing
// write it ("\"Premium\" Paket").
enum class TFieldEnd { Whole, Dropped, Cut };

TFieldEnd FieldEnd(QStringView Remains)
{
    qsizetype at = 0;
    while (at < Remains.size() && Remains.at(at) == QLatin1Char(' '))
        ++at;
    if (Remains.mid(at).trimmed().isEmpty())
        return TFieldEnd::Whole;
    const QChar c = Remains.at(at);
    const bool candidate = std::find(std::begin(Candidates), std::end(Candidates), c) != std::end(Candidates);
    return candidate || c == Quote || IsLineBreak(c) ? TFieldEnd::Cut : TFieldEnd::Dropped;
}

// Every field of a logical line as the load reads it, and how a field that starts with a quote ends (FieldEnd).
// No more than MaxFields fields when that is not negative.
template <typename TSink>
void ReadCsvFields(const QString& Line, const TCsvDialect& Dialect, TSink&& Sink, qsizetype MaxFields = -1)
{
    qsizetype taken = 0;
    const QChar d = Dialect.Delimiter;
    qsizetype at = 0;
    const qsizetype end = Line.size();
    bool more = true;   // a delimiter was passed, so one more field follows (an empty one at the line's end)
    while (more && taken != MaxFields && !d.isNull() && Line.indexOf(d, at) >= 0) {
        at = SkipBlanks(Line, at, end);
        QString field;
        qsizetype next;
        TFieldEnd fieldEnd = TFieldEnd::Whole;
        bool escaped = false;
        const qsizetype close = Line.at(at) == Quote ? ClosingQuote(Line, at + 1, d, escaped) : -1;
        if (close >= 0) {
            field = QuotedText(QStringView(Line).mid(at + 1, close - at - 1), escaped);
            // Whatever follows the closing quote up to the delimiter is no part of the field.
            next = Line.indexOf(d, close + 1);
            fieldEnd = FieldEnd(QStringView(Line).mid(close + 1, (next < 0 ? end : next) - close - 1));
        } else {   // a quote that nothing closes is text
            next = Line.indexOf(d, at);
            field = Line.mid(at, next - at);
        }
        more = next >= 0;
        at = more ? next + 1 : end;
        DecodeLineBreaks(field, Dialect.JavaCSV);
        Sink(std::move(field), fieldEnd, close < 0);
        ++taken;
    }
    if (!more || taken == MaxFields)
        return;
    QString last = at < end ? Line.mid(SkipBlanks(Line, at, end)) : QString();
    bool escaped = false;
    const qsizetype close = last.startsWith(Quote) ? ClosingQuote(last, 1, Dialect.Delimiter, escaped) : -1;
    // Text after the closing quote stays, quotes and all.
    const TFieldEnd fieldEnd = close >= 0 ? FieldEnd(QStringView(last).mid(close + 1)) : TFieldEnd::Whole;
    if (close >= 0) {
        last.remove(0, 1);
        if (last.endsWith(Quote))
            last.chop(1);
        last = QuotedText(last, escaped);
    }
    DecodeLineBreaks(last, Dialect.JavaCSV);
    Sink(std::move(last), fieldEnd, close < 0);
}

// How many records the guess reads.
constexpr qsizetype kSampleRecords = 20;

// Whether the record holds a quote that a candidate other than Delimiter (null: none) reads as opening a quoted
// field, one after that candidate (and blanks) whose closing quote ends the field, or a piece of such a field that
// an earlier record left open (Open, the candidate that opened it): this delimiter's records end at the field's line
// breaks. Read with Delimiter such a field is cut apart or left inside another, its quotes in an unquoted field
// ("Kunde 4;\"Anruf<tab>" read with tab), which no writer that quotes does; the quotes a writer that quotes nothing
// leaves in a text ("12\" Rohr", "sagte \"ja\", dann") open none.
bool HoldsAnotherQuotedField(const QString& Record, QChar Delimiter, QChar& Open)
{
    bool holds = !Open.isNull();
    bool escaped = false;
    qsizetype from = 0;
    if (holds) {
        const qsizetype close = ClosingQuote(Record, 0, Open, escaped);
        if (close < 0)
            return true;
        Open = QChar();
        from = close + 1;
    }
    for (qsizetype at = Record.indexOf(Quote, from); at >= 0; at = Record.indexOf(Quote, at + 1)) {
        qsizetype before = at;
        while (before > 0 && Record.at(before - 1) == QLatin1Char(' '))
            --before;
        // A quote that starts the record opens a field under every delimiter: a cut one is not Whole.
        if (before == 0)
            continue;
        const QChar opener = Record.at(before - 1);
        const bool candidate = std::find(std::begin(Candidates), std::end(Candidates), opener) != std::end(Candidates);
        if (opener == Delimiter || !candidate)
            continue;
        const qsizetype close = ClosingQuote(Record, at + 1, opener, escaped);
        if (close < 0) {
            Open = opener;
            return true;
        }
        if (EndsField(Record, close + 1, opener)) {
            holds = true;
            at = close;
        }
    }
    return holds;
}

// How a delimiter reads the sample, as the data-consistency measure weighs it (van den Burg, Nazabal and Sutton,
// 2019): how alike its records split, each width k of N_k records and L_k fields adding N_k (L_k - 1) / L_k, the
// sum over the K widths divided by K (a lone field adds a small share, so a lone column still ranks), times the share
// of fields that read as a known kind. A field whose text goes on after its closing quote is of no known kind, as is
// an unquoted field holding a quote that is no inch mark or pair around a word: those lower a reading as little as
// any unknown text does. A quoted field cut apart (at a line break, a quote or another candidate), and an unquoted
// field holding a quote where another candidate reads a quoted field (HoldsAnotherQuotedField), count against their
// reading as much as a known field counts for it: a wrong delimiter leaves quoted fields so.
struct TTableScore {
    double Pattern = 0;    // how alike the records split
    double Types = 0;      // the share of known fields, less those cut apart or holding another's quote
    double Values = 0;     // the same, each field's text judged alone, as a lone column's values are
    double Rows = 0;       // the share of records that have the most common number of fields
    qsizetype Cells = 0;
    bool Uneven = false;   // the count differs between records
    bool Ragged = false;   // the same, in a file with no quoted field
    bool Whole = true;     // no quoted field is cut apart or goes on after its closing quote
    bool Cuts = false;     // a quoted field is cut apart
    bool Strict = true;    // whole, and no unquoted field holds a quote

    // A reading of no known field still ranks by its pattern; one that cuts more fields than it knows, below it.
    double Consistency() const { return Pattern * (Types == 0 ? 1e-10 : Types); }
    // As a table beside a lone column: the share of records alike times the share of known values.
    double Score() const { return Rows * Values; }
    double Among(bool Candidates) const { return Candidates && Ragged ? Score() / 2 : Score(); }
    // Beside a lone column, a reading that cuts a quoted field is below one that cuts none.
    bool Below(const TTableScore& Other, bool Candidates) const
    {
        return Cuts != Other.Cuts ? Cuts : Among(Candidates) < Other.Among(Candidates) - 1e-9;
    }
    bool Perfect() const { return Score() > 1 - 1e-9; }
};

// Whether a later candidate's reading outranks an earlier one's by their consistency. Scores within a billionth of
// each other are equal: they are ratios of small counts. Of equal ones the reading whose quotes all hold whole fields
// ranks higher, then the finer split; then a comma yields to a later one of the usual delimiters ("Smith,John<tab>42"
// is quoted by nobody), and else the earlier holds.
// A rarer candidate stands in values (a date's dash, a sign, a name's hyphen): beside another candidate that splits
// every record alike and cuts no quoted field, its finer split counts for nothing unless more of its fields are of a
// known kind.
bool Outranks(const TTableScore& Later, std::size_t LaterAt, const TTableScore& Earlier, std::size_t EarlierAt)
{
    const auto holds = [](const TTableScore& Even, const TTableScore& Finer) {
        return !Even.Uneven && !Even.Cuts && Finer.Types <= Even.Types + 1e-9;
    };
    if (LaterAt >= kCommonCandidates) {
        if (holds(Earlier, Later))
            return false;
        if (EarlierAt >= kCommonCandidates && holds(Later, Earlier))
            return true;
    }
    const double later = Later.Consistency(), earlier = Earlier.Consistency();
    if (std::abs(later - earlier) > 1e-9 * std::max(std::abs(later), std::abs(earlier)))
        return later > earlier;
    if (Later.Strict != Earlier.Strict)
        return Later.Strict;
    if (Later.Cells != Earlier.Cells)
        return Later.Cells > Earlier.Cells;
    return Candidates[EarlierAt] == QLatin1Char(',') && LaterAt < kCommonCandidates;
}

// A field of several lines (quotes held its line breaks) is as known as each of its lines: a note of words is text.
bool IsKnownLines(QStringView Field, bool DecimalCommas)
{
    if (!HoldsLineBreak(Field))
        return IsKnownCsvCell(Field, DecimalCommas);
    for (qsizetype start = 0; start <= Field.size();) {
        const qsizetype end = std::find_if(Field.begin() + start, Field.end(), IsLineBreak) - Field.begin();
        if (!IsKnownCsvCell(Field.mid(start, end - start), DecimalCommas))
            return false;
        start = end + 1;
    }
    return true;
}

// Whether each field text reads as a known kind, asked once a guess: its readings share most of their fields (no
// delimiter's lines are measured over their own records and a candidate's, with decimal commas and without).
class TKnownFields {
public:
    bool Known(const QString& Field, bool DecimalCommas)
    {
        auto known = FKnown.constFind(Field);
        if (known == FKnown.cend())
            known = FKnown.insert(Field, IsKnownLines(Field, false));
        if (*known || !DecimalCommas)
            return *known;
        if (HoldsLineBreak(Field))
            return IsKnownLines(Field, true);
        // With decimal commas a text is known as without them, or as a number of them.
        auto decimal = FDecimal.constFind(Field);
        if (decimal == FDecimal.cend())
            decimal = FDecimal.insert(Field, IsDecimalCommaCsvCell(Field));
        return *decimal;
    }

private:
    QHash<QString, bool> FKnown, FDecimal;
};

// A field of tab-joined texts is as known as each of them, as a field of several lines is.
bool KnownJoined(const QString& Field, TKnownFields& Fields, bool DecimalCommas)
{
    if (!Field.contains(QLatin1Char('\t')))
        return Fields.Known(Field, DecimalCommas);
    const QStringList pieces = Field.split(QLatin1Char('\t'));
    return std::all_of(pieces.begin(), pieces.end(), [&](const QString& p) { return Fields.Known(p, DecimalCommas); });
}

// A field its writer quoted is as known as the texts that the usual delimiters, quotes and line breaks in it join
// ("792,00", "1,2,3", "Kunde;\"Anruf\"", a note's lines of tab-joined words): it was quoted for them.
bool KnownQuoted(const QString& Field, TKnownFields& Fields, bool DecimalCommas)
{
    const auto joins = [](QChar c) {
        return c == Quote || IsLineBreak(c) ||
               std::find(std::begin(Candidates), std::begin(Candidates) + kCommonCandidates, c) !=
                   std::begin(Candidates) + kCommonCandidates;
    };
    for (qsizetype start = 0, i = 0; i <= Field.size(); ++i) {
        if (i < Field.size() && !joins(Field.at(i)))
            continue;
        if (!Fields.Known(Field.mid(start, i - start).trimmed(), DecimalCommas))
            return false;
        start = i + 1;
    }
    return true;
}

// How many line breaks the records hold: the quoted fields of a delimiter's reading join the lines they span.
qsizetype BreaksHeld(const QStringList& Records)
{
    qsizetype breaks = 0;
    for (const QString& record : Records)
        breaks += record.count(QLatin1Char('\n')) + record.count(QLatin1Char('\r'));
    return breaks;
}

// The table the delimiter (null: none) makes of the sample; nothing when it is no delimiter there. One that splits
// no record makes the table no delimiter makes. With Quotes the records and fields are read as the load reads them;
// without, a quote is text and the records are the lines, as writers that quote nothing mean them. One of the rarer
// delimiters that leaves a record with nothing but empty fields cuts a lone column of marks apart ("***", "-", "&"),
// unless every record splits alike where the grid may have written it: beside "#", or between the quoted fields it
// writes beside a rarer one. Beside ",", ";", tab and "|" such a record is a row of empty cells where other records
// hold something. With TabsJoin a field of tab-joined texts is as known as each of them (KnownJoined).
std::optional<TTableScore> MeasureTable(const QStringList& Records, QChar Delimiter, bool Common, bool Quotes,
                                        bool DecimalCommas, bool TabsJoin, TKnownFields& Fields, bool Foreign = false)
{
    TCsvDialect dialect;
    dialect.Delimiter = Delimiter;
    std::vector<qsizetype> widths;
    qsizetype cells = 0, known = 0, values = 0, cut = 0, stray = 0;
    QChar open;   // the candidate whose quoted field the last record left open
    bool emptyRecord = false, anyFilled = false, whole = true, strict = true;
    const bool joined = TabsJoin && !Delimiter.isNull() && Delimiter != QLatin1Char('\t');
    // A quoted field's delimiters and quotes join known texts (KnownQuoted) where the quotes are its writer's: beside
    // one of the usual delimiters, not in a lone column's values nor beside "#" and the rarer candidates, where a quote
    // stands in a text more likely.
    const bool quotedJoins = !Delimiter.isNull() && !IsTextualDelimiter(Delimiter);
    for (const QString& record : Records) {
        if (record.isEmpty())   // a blank line is a row of empty cells under any delimiter
            continue;
        qsizetype width = 0;
        bool filled = false;
        const bool anotherQuoted = Quotes && HoldsAnotherQuotedField(record, Delimiter, open);
        const auto field = [&](QString&& Field, TFieldEnd End, bool Unquoted) {
            ++width;
            filled = filled || !Field.trimmed().isEmpty();
            // Over another candidate's records, a line break in a field no quote holds is one of that candidate's
            // quoted fields cut apart.
            const bool broken = Foreign && Unquoted && HoldsLineBreak(Field);
            whole = whole && End == TFieldEnd::Whole;
            cut += End == TFieldEnd::Cut;
            stray += anotherQuoted && Unquoted && Field.contains(Quote);
            strict = strict && !(Unquoted && Field.contains(Quote));
            if (End != TFieldEnd::Whole || broken)
                return;
            const bool alone = joined ? KnownJoined(Field, Fields, DecimalCommas) : Fields.Known(Field, DecimalCommas);
            values += alone;
            known += alone || (quotedJoins && !Unquoted && KnownQuoted(Field, Fields, DecimalCommas));
        };
        if (Quotes) {
            ReadCsvFields(record, dialect, field);
        } else {
            for (qsizetype at = 0, next = 0; next >= 0; at = next + 1) {
                next = Delimiter.isNull() ? -1 : record.indexOf(Delimiter, at);
                const qsizetype end = next < 0 ? record.size() : next;
                at = SkipBlanks(record, at, end);
                field(record.mid(at, end - at), TFieldEnd::Whole, true);
            }
        }
        widths.push_back(width);
        cells += width;
        emptyRecord = emptyRecord || (width > 1 && !filled);
        anyFilled = anyFilled || filled;
    }
    const bool split = std::any_of(widths.begin(), widths.end(), [](qsizetype w) { return w > 1; });
    if (widths.empty() || (!Delimiter.isNull() && !split))
        return std::nullopt;
    const bool alike = std::all_of(widths.begin(), widths.end(), [&](qsizetype w) { return w == widths.front(); });
    if (!Delimiter.isNull() && emptyRecord && !(alike && (Common || Quotes)) &&
        (IsTextualDelimiter(Delimiter) || !anyFilled))
        return std::nullopt;
    TTableScore table;
    QHash<qsizetype, qsizetype> patterns;   // records of each width
    for (const qsizetype w : widths)
        ++patterns[w];
    qsizetype mostAlike = 0;
    for (auto it = patterns.cbegin(); it != patterns.cend(); ++it) {
        mostAlike = std::max(mostAlike, it.value());
        table.Pattern += double(it.value()) * std::max(1e-3, double(it.key() - 1) / double(it.key()));
    }
    table.Pattern /= double(patterns.size());
    table.Rows = double(mostAlike) / double(widths.size());
    table.Types = double(known - cut - stray) / double(cells);
    table.Values = double(std::max<qsizetype>(values - cut - stray, 0)) / double(cells);
    table.Cells = cells;
    table.Uneven = !alike;
    table.Ragged = !Quotes && !alike;
    table.Whole = whole;
    table.Cuts = cut > 0;
    table.Strict = whole && strict;
    return table;
}

} // namespace

QString CsvField(const QString& Text, const TCsvDialect& Dialect)
{
    const QChar delimiter = Dialect.Delimiter.isNull() ? QLatin1Char(',') : Dialect.Delimiter;
    // Most fields hold nothing a writer treats apart: one look at each character tells, where each rule below
    // searched the field again.
    const auto plain = [&] {
        for (const QChar c : Text) {
            const char16_t u = c.unicode();
            if (c == delimiter || (u < 0x80 && (u == '"' || u == '\r' || u == '\n' ||
                                                std::find(std::begin(Candidates), std::end(Candidates), c) !=
                                                    std::end(Candidates))))
                return false;
        }
        return true;
    };
    if (!Dialect.AlwaysQuotes && !Text.isEmpty() && !Text.startsWith(QLatin1Char(' ')) && plain() &&
        !ReadsAsText(Text, delimiter))
        return Text;
    // Every kind of line break becomes CR LF first: a lone LF or CR would otherwise end the line in the file.
    QString s = DoubleQuoteChars(CRLFBreaks(Text));
    // A quote just before a line break ended the field for readers that go line by line, earlier ones of this
    // program among them: such a field's breaks are written as vertical tabs, which the reader turns back.
    if (!Dialect.JavaCSV && s.contains(QStringLiteral("\"\r")))
        s = ReplacedInOnePass(s, CRLF, u"\x0b");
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

QStringList SplitCsvRecords(const QString& Text, QChar Delimiter, qsizetype MaxRecords)
{
    // One pass, carrying where the record stands: a line break ends it unless a quoted field is still open. A quoted
    // field is passed whole, as the field reader reads it.
    enum class TAt { FieldStart, Unquoted, AfterQuote };
    QStringList records;
    const qsizetype n = Text.size();
    const auto isBreak = [&](qsizetype i) { return IsLineBreak(Text.at(i)); };
    const auto isDelimiter = [&](QChar c) { return !Delimiter.isNull() && c == Delimiter; };
    // Where the last run of quotes that would close a quoted field starts (odd, or ending the text): a quote that
    // nothing after it closes is text, so the line breaks after it still end records.
    qsizetype lastCloser = -1;
    for (qsizetype i = n; i > 0 && lastCloser < 0;) {
        if (Text.at(--i) != Quote)
            continue;
        const qsizetype end = i + 1;
        while (i > 0 && Text.at(i - 1) == Quote)
            --i;
        if ((end - i) % 2 == 1 || end == n)
            lastCloser = i;
    }
    const auto closes = [&](qsizetype Open) {
        qsizetype end = Open + 1;
        while (end < n && Text.at(end) == Quote)
            ++end;
        const qsizetype rest = end - Open - 1;   // the quotes after the opening one, in its run
        return (rest > 0 && (rest % 2 == 1 || end == n)) || lastCloser >= end;
    };
    qsizetype start = 0;
    TAt at = TAt::FieldStart;
    for (qsizetype i = 0; i < n && records.size() != MaxRecords;) {
        const QChar c = Text.at(i);
        if (isBreak(i)) {
            const qsizetype next = c == QLatin1Char('\r') && i + 1 < n && Text.at(i + 1) == QLatin1Char('\n') ? i + 2 : i + 1;
            records << Text.mid(start, i - start);
            start = i = next;
            at = TAt::FieldStart;
            continue;
        }
        switch (at) {
        case TAt::FieldStart:
            if (c == Quote && closes(i)) {
                bool escaped = false;
                i = ClosingQuote(Text, i + 1, Delimiter, escaped) + 1;
                at = TAt::AfterQuote;
                continue;
            }
            if (c != QLatin1Char(' ') && !isDelimiter(c))
                at = TAt::Unquoted;
            break;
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

QStringList SplitCsvLine(const QString& Line, const TCsvDialect& Dialect, qsizetype MaxFields)
{
    QStringList fields;
    ReadCsvFields(Line, Dialect, [&fields](QString&& Field, TFieldEnd, bool) { fields << std::move(Field); }, MaxFields);
    return fields;
}

void AppendCsvRecord(QString& Line, const QStringList& Texts, const TCsvDialect& Dialect)
{
    const QChar delimiter = Dialect.Delimiter.isNull() ? QLatin1Char(',') : Dialect.Delimiter;
    const qsizetype start = Line.size();
    bool marksOnly = Texts.size() > 1;
    for (qsizetype i = 0; i < Texts.size(); ++i) {
        if (i > 0)
            Line += delimiter;
        const QString field = CsvField(Texts[i], Dialect);
        marksOnly = marksOnly && field.isEmpty();
        Line += field;
    }
    if (marksOnly && IsTextualDelimiter(delimiter))
        Line.insert(start, QStringLiteral("\"\""));
}

QString CsvRecord(const QStringList& Texts, const TCsvDialect& Dialect)
{
    QString line;
    AppendCsvRecord(line, Texts, Dialect);
    return line;
}

QChar GuessCsvDelimiter(const QString& Text)
{
    // The sample: the first records of the text's head, the last one only when the head holds it whole. The head
    // reaches two whole records at least, however long the first ones are.
    qsizetype headSize = qsizetype(1) << 16;
    // Readings are weighed over one another's records: each delimiter's are split once for a head.
    struct TSplit {
        QChar Delimiter;
        qsizetype HeadSize;
        QStringList Records;
    };
    std::vector<TSplit> splits;
    const auto recordsOf = [&](QChar Delimiter) {
        for (const TSplit& split : splits)
            if (split.Delimiter == Delimiter && split.HeadSize == headSize)
                return split.Records;
        for (;; headSize *= 2) {
            const bool cut = Text.size() > headSize;
            QStringList records = SplitCsvRecords(Text.left(headSize), Delimiter, kSampleRecords + 1);
            if (cut && records.size() < 3)
                continue;
            if (records.size() > kSampleRecords || (cut && records.size() > 1))
                records.removeLast();
            splits.push_back({Delimiter, headSize, records});
            return records;
        }
    };
    recordsOf(QChar());   // the head grown to two whole lines
    const QString head = Text.left(headSize);
    const bool quotes = head.contains(Quote);
    // Every reading, no delimiter's too, is measured over the records that Records splits: a field's line breaks
    // split no lone column's values where a candidate's quotes hold them.
    TKnownFields fields;
    bool tabsJoin = false;
    const auto measureOver = [&](QChar Records, QChar Delimiter, bool Common, bool DecimalCommas) {
        return MeasureTable(recordsOf(Records), Delimiter, Common, quotes, DecimalCommas, tabsJoin, fields,
                            !Delimiter.isNull() && Records != Delimiter);
    };
    const auto measure = [&](QChar Delimiter, bool Common, bool DecimalCommas) {
        return measureOver(Delimiter, Delimiter, Common, DecimalCommas);
    };
    // A text whose every record reads whole as a value is a lone column, however a candidate cuts it; so is one
    // whose records read so with decimal commas ("-0,25", "-12 345") where the comma splits them unevenly, if at all.
    const std::optional<TTableScore> lone = measure(QChar(), false, false);
    if (lone && lone->Perfect())
        return {};
    if (head.contains(u',')) {
        const std::optional<TTableScore> decimals = measure(QChar(), false, true);
        if (decimals && decimals->Perfect()) {
            const std::optional<TTableScore> comma = measure(u',', true, false);
            if (!comma || comma->Uneven)
                return {};
        }
    }
    // Each candidate is read with quotes, as the load reads it, and where that cuts a quoted field or leaves text after
    // its closing quote ("Premium" Paket) and no candidate's quotes all hold whole fields, with quotes as text over the
    // lines, as writers that quote nothing mean it; the more consistent reading is the candidate's.
    QStringList lines;
    if (quotes) {
        for (qsizetype start = 0; start < head.size() && lines.size() <= kSampleRecords;) {
            const qsizetype end = std::find_if(head.begin() + start, head.end(), IsLineBreak) - head.begin();
            if (end == head.size() && head.size() < Text.size())
                break;   // a line the head cut
            lines << head.mid(start, end - start);
            start = end + (head.mid(end, 2) == CRLF ? 2 : 1);
        }
        if (lines.size() > kSampleRecords)
            lines.removeLast();
    }
    // Beside another delimiter a field may be a pasted row of a sheet or a note's lines, its cells joined by tabs:
    // where tab splits the records unevenly. Where it splits every one alike, tabs delimit the file's own columns.
    const std::size_t tab =
        std::find(std::begin(Candidates), std::end(Candidates), QLatin1Char('\t')) - std::begin(Candidates);
    std::optional<TTableScore> quoted[std::size(Candidates)];
    if (head.contains(Candidates[tab])) {
        quoted[tab] = measure(Candidates[tab], true, true);
        tabsJoin = !quoted[tab] || quoted[tab]->Uneven;
    }
    bool quotedWhole = false;   // a candidate's quotes all hold whole fields: its writer quotes
    for (std::size_t i = 0; i < std::size(Candidates); ++i) {
        if (i != tab && head.contains(Candidates[i]))
            quoted[i] = measure(Candidates[i], i < kCommonCandidates, Candidates[i] != u',');
        quotedWhole = quotedWhole || (quoted[i] && quoted[i]->Strict);
    }
    const auto reading = [&](std::size_t At) {
        const std::optional<TTableScore>& table = quoted[At];
        if (!table || table->Whole || quotedWhole)
            return table;
        const std::optional<TTableScore> plain = MeasureTable(lines, Candidates[At], At < kCommonCandidates, false,
                                                              Candidates[At] != u',', tabsJoin, fields);
        return plain && plain->Consistency() > table->Consistency() ? plain : table;
    };
    // Two candidates are weighed over the same records too, as no delimiter is below: where the quoted fields of
    // one's reading join lines that the other's records leave apart, the other is measured over those records as
    // well and the less consistent reading counts. Over its own lines alone a reading may cut the other's quoted
    // fields into pieces that read as values (a ";" list's notes holding tabs, read with tab). Only a reading whose
    // every quote opens or closes a quoted field weighs another so; nor do those of "#" and the rarer candidates,
    // where a quote stands in a text more likely than it opens a field.
    const auto worst = [&](QChar Records, const TTableScore& Theirs, QChar Delimiter, std::size_t At,
                           const TTableScore& Own) {
        if (!Theirs.Strict || IsTextualDelimiter(Records) ||
            BreaksHeld(recordsOf(Records)) <= BreaksHeld(recordsOf(Delimiter)))
            return Own;
        const std::optional<TTableScore> over =
            measureOver(Records, Delimiter, At < kCommonCandidates, Delimiter != u',');
        return over && over->Consistency() < Own.Consistency() ? *over : Own;
    };
    QChar best;
    std::size_t bestAt = 0;
    std::optional<TTableScore> bestTable;
    for (std::size_t i = 0; i < std::size(Candidates); ++i) {
        const QChar c = Candidates[i];
        const std::optional<TTableScore> table = reading(i);
        if (!table)
            continue;
        if (!bestTable || Outranks(worst(best, *bestTable, c, i, *table), i,
                                   worst(c, *table, best, bestAt, *bestTable), bestAt)) {
            best = c;
            bestAt = i;
            bestTable = table;
        }
    }
    // No delimiter comes last: any candidate that makes as good a table delimits, except that one whose count
    // differs between the records of an unquoted file, measured as among candidates, must make a better one. In a
    // quoted file that the comma splits unevenly, a comma between digits is a decimal one: its writer quoted some
    // of those values for what else they hold ("−12,25", "1234,50").
    // No delimiter is measured over the lines it reads, where no quote joins them and a quoted field may be cut
    // apart, and over the best candidate's records, where a field's line breaks split none of its values: a
    // candidate delimits where it makes as good a table as either.
    const bool decimalCommas = bestTable && best == u',' && quotes && bestTable->Uneven;
    std::optional<TTableScore> none = decimalCommas ? measure(QChar(), false, true) : lone;
    if (bestTable && none) {
        const std::optional<TTableScore> overRecords = measureOver(best, QChar(), false, decimalCommas);
        if (overRecords && overRecords->Below(*none, false))
            none = overRecords;
    }
    const bool delimits = !none || (bestTable && (bestTable->Ragged ? none->Below(*bestTable, true)
                                                                    : !bestTable->Below(*none, false)));
    return bestTable && delimits ? best : QChar();
}

QChar NamedCsvDelimiter(const QString& Text, qsizetype& Length)
{
    Length = 0;
    const QLatin1String sep("sep=");
    if (!Text.startsWith(sep) || Text.size() < sep.size() + 1)
        return {};
    const QChar named = Text.at(sep.size());
    qsizetype end = sep.size() + 1;
    if (end < Text.size() && Text.at(end) == u'\r')
        ++end;
    if (end < Text.size() && Text.at(end) == u'\n')
        ++end;
    const bool lineEnds = end == Text.size() || end > sep.size() + 1;
    if (!lineEnds || std::find(std::begin(Candidates), std::end(Candidates), named) == std::end(Candidates))
        return {};
    Length = end;
    return named;
}
