#include "grid/io/CsvText.h"
#include "grid/model/GridText.h"

namespace {

constexpr QChar Quote = QLatin1Char('"');
const QString CRLF = QStringLiteral("\r\n");

const QChar Candidates[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('#'), QLatin1Char('\t'), QLatin1Char('|'),
                            QLatin1Char('@'), QLatin1Char('*'), QLatin1Char('-'), QLatin1Char('+'),
                            QLatin1Char('&')};

// Occurrences of Ch that are not part of a doubled pair.
int SingleCount(QChar Ch, const QString& S)
{
    int n = 0;
    for (qsizetype i = 0; i < S.size(); ++i) {
        if (S.at(i) != Ch)
            continue;
        if (i + 1 < S.size() && S.at(i + 1) == Ch)
            ++i;
        else
            ++n;
    }
    return n;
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

// The line without its quoted runs: a delimiter inside a quoted field (a rich cell's colour table, say) is text,
// and counted would outvote the real one. A quote nothing closes is text itself.
QString OutsideQuotes(const QString& Line)
{
    QString out;
    out.reserve(Line.size());
    for (qsizetype i = 0; i < Line.size(); ++i) {
        const qsizetype close = Line.at(i) == QLatin1Char('"') ? Line.indexOf(QLatin1Char('"'), i + 1) : -1;
        if (close < 0)
            out += Line.at(i);
        else
            i = close;
    }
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
    bool quoted = false;
    // The reader drops a field's leading blanks unless they stand inside quotes.
    if (Dialect.AlwaysQuotes || (!s.contains(delimiter) && (s.contains(Quote) || s.startsWith(QLatin1Char(' '))))) {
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

QChar GuessCsvDelimiter(const QString& Quoted1, const QString& Quoted2)
{
    const QString Line1 = OutsideQuotes(Quoted1);
    const QString Line2 = OutsideQuotes(Quoted2);
    QChar found;
    for (const auto count : {SingleCount, +[](QChar c, const QString& s) { return int(s.count(c)); }}) {
        int best = 0;
        for (const QChar c : Candidates) {
            const int n = count(c, Line1);
            if (n > best && n == count(c, Line2)) {
                found = c;
                best = n;
            }
        }
        if (!found.isNull())
            return found;
    }
    int best = 0;
    for (const QChar c : Candidates) {
        const int n = std::max(int(Line1.count(c)), int(Line2.count(c)));
        if (n > best) {
            found = c;
            best = n;
        }
    }
    return found;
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
            // A run of quotes of odd length closes the field, and so does a run the line ends with.
            qsizetype run = i;
            while (run < n && Text.at(run) == Quote)
                ++run;
            if ((run - i) % 2 == 1 || run == n || isBreak(run))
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
