// Addresses as other programs write them, each a lone column and beside a number joined by every delimiter the
// guess knows: a lone column is never cut, and a table of two columns splits on its delimiter, except where the
// address and the number joined read as one address themselves (a URL's path goes on through "-" or "&").
#include "grid/io/CsvText.h"
#include <gtest/gtest.h>

namespace {

struct TAddressShape {
    QStringList Records;   // two of one shape: the guess sees both
    QString Goes_On;       // the delimiters an address ending so takes as its own: a file is either reading
};

const QString Url_Tail = QStringLiteral("#-&+@");

const TAddressShape Shapes[] = {
    {{"https://example.com/search?q=a+b", "https://example.org/find?q=x+y+z"}, Url_Tail},
    {{"https://anna:secret@example.com/", "ftp://bob:pw@files.example.org/pub"}, Url_Tail},
    {{"http://[2001:db8::1]/status", "http://[::1]:8080/"}, Url_Tail},
    {{"ftp://ftp.example.com/pub/file.tar.gz", "ftp://files.example.org/a-b/c"}, Url_Tail},
    {{"file:///home/anna/report.pdf", "file:///tmp/a-b.txt"}, Url_Tail},
    {{"https://mastodon.social/@anna", "https://example.org/@bob/42"}, Url_Tail},
    {{"https://example.com/a?x=1&y=2", "https://example.org/b?mail=a@b.org&r=s"}, Url_Tail},
    {{"anna+news@example.com", "bob+tag@example.org"}, {}},
    {{"anna-maria@example.com", "jean-luc.picard@example.org"}, {}},
    {{"mailto:anna+news@example.com", "mailto:jean-luc@example.org"}, {}},
};

// A number before a mail address joined by these reads as its local part: "40-anna@example.com".
const QString Local_Part = QStringLiteral("-+");

const QChar Delimiters[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('#'), QLatin1Char('\t'), QLatin1Char('|'),
                            QLatin1Char('@'), QLatin1Char('*'), QLatin1Char('-'), QLatin1Char('+'), QLatin1Char('&')};

} // namespace

TEST(CsvAddressGuess, LoneColumnsStayWholeAndTablesSplitOnTheirDelimiter)
{
    int tables = 0, either = 0;
    for (const TAddressShape& shape : Shapes) {
        SCOPED_TRACE(shape.Records.join(QLatin1Char(' ')).toStdString());
        EXPECT_TRUE(GuessCsvDelimiter(shape.Records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).isNull());
        const bool mail = !shape.Records.front().contains(QLatin1String("://"));
        for (const QChar d : Delimiters) {
            for (const bool addressFirst : {true, false}) {
                QString text;
                for (int i = 0; i < shape.Records.size(); ++i) {
                    // Quoted where it holds the delimiter, as every writer does.
                    const QString& a = shape.Records[i];
                    const QString address = a.contains(d) ? u'"' + a + u'"' : a;
                    const QString n = QString::number(40 + i);
                    text += (addressFirst ? address + d + n : n + d + address) + QStringLiteral("\r\n");
                }
                const bool joined = !text.contains(u'"') &&
                                    (addressFirst ? shape.Goes_On.contains(d) : mail && Local_Part.contains(d));
                ++tables;
                if (joined) {
                    ++either;
                    continue;
                }
                const QChar guess = GuessCsvDelimiter(text);
                EXPECT_EQ(guess, d) << "guessed U+" << std::hex << int(guess.unicode()) << " for " << text.toStdString();
            }
        }
    }
    EXPECT_EQ(tables, int(std::size(Shapes) * std::size(Delimiters) * 2));
    RecordProperty("tables", tables);
    RecordProperty("either_reading", either);
}

namespace {

// A lone column is one field a record; beside a number, or beside another value of its shape, each record splits
// on the delimiter a writer puts between (quoting a value that holds it).
void ExpectWholeAloneAndSplitBeside(const QStringList& Column)
{
    SCOPED_TRACE(Column.join(QLatin1Char(' ')).toStdString());
    const QChar guess = GuessCsvDelimiter(Column.join(QStringLiteral("\n")) + QStringLiteral("\n"));
    EXPECT_TRUE(guess.isNull()) << "guessed U+" << std::hex << int(guess.unicode());
    for (const QChar d : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char('|')}) {
        const auto field = [d](const QString& Value) { return Value.contains(d) ? u'"' + Value + u'"' : Value; };
        QString beside, pairs;
        for (qsizetype i = 0; i < Column.size(); ++i) {
            beside += field(Column[i]) + d + QString::number(beside.size()) + QStringLiteral("\r\n");
            pairs += field(Column[i]) + d + field(Column[(i + 1) % Column.size()]) + QStringLiteral("\r\n");
        }
        EXPECT_EQ(GuessCsvDelimiter(beside), d) << beside.toStdString();
        EXPECT_EQ(GuessCsvDelimiter(pairs), d) << pairs.toStdString();
    }
}

} // namespace

// Lone columns of what package lists, git and logs write: Debian versions joined by "-", "+" and "~", git remotes
// with "@" and ":", logins. None is a table; each was cut at "-", ":" or "@". Beside a number they split on the
// delimiter a writer puts between them.
TEST(CsvAddressGuess, LoneColumnsOfVersionsRemotesAndLoginsStayWhole)
{
    const QStringList columns[] = {
        {"2.36-9+deb12u4", "1:2.38.1-5+deb12u1", "3.0.11-1~deb12u2", "252.30-1~deb12u2", "5.2.15-2+b2"},
        {"git@github.com:org/repo.git", "git@gitlab.example.org:team/sub/project.git", "git@host:x.git"},
        {"https://host/x.git", "https://example.org/org/repo.git", "ssh://git@example.com:2222/org/repo.git"},
        {"anna@host", "root@db-01", "jean-luc@build.example.org", "bob@10.0.0.7"},
    };
    for (const QStringList& column : columns)
        ExpectWholeAloneAndSplitBeside(column);
}

// Lone columns of other shapes that hold what the guess counts: addresses of mail, the web, IPv6 and network cards,
// versions, times, dates, paths, phone numbers and ratios, UUIDs, ISO weeks and durations, IBANs, ISBNs, colours,
// postcodes, signed numbers and fractions; intervals of dates, zones, telephone links and locales were cut at "-"
// or "+", and a table of an interval or a locale and a number too.
TEST(CsvAddressGuess, LoneColumnsOfOtherShapesHoldingDelimitersStayWhole)
{
    const QStringList columns[] = {
        {"anna@example.com", "bob.smith@mail.example.org", "c_d@example.de"},
        {"https://example.com/a-b/c", "http://example.org:8080/x;y", "www.example.com/a|b"},
        {"2001:db8::1", "fe80::1ff:fe23:4567:890a", "::1", "2001:0db8:85a3:0000:0000:8a2e:0370:7334"},
        {"00:1A:2B:3C:4D:5E", "de:ad:be:ef:00:01", "0A:0B:0C:0D:0E:0F"},
        {"00-1A-2B-3C-4D-5E", "DE-AD-BE-EF-00-01", "0A-0B-0C-0D-0E-0F"},
        {"1.2.3", "2.0.0-rc.1", "1.0.0-alpha+001", "1.0.0+20130313144700", "10.20.30"},
        {"12:34:56", "08:00:00", "23:59:59"},
        {"2024-03-15", "2024-12-31", "1999-01-01"},
        {"2024-03-15T12:34:56Z", "2024-03-15T12:34:56+01:00", "2024-03-15 08:00:00"},
        {"/usr/local/bin", "/home/anna/a-b.txt", "./x+y/z"},
        {"C:\\Users\\anna", "D:\\a-b\\c.txt", "C:\\"},
        {"+49-30-1234567", "030-1234-5678", "555-0123", "+1-800-555-0199"},
        {"1:2", "16:9", "4:3", "21:9"},
        {"2024-03-15/2024-03-20", "2024-01-01T08:00Z/2024-01-01T10:30Z", "2023-05-01/P1D"},
        {"UTC+01:00", "UTC-05:00", "GMT+5:30"},
        {"tel:+49-30-1234567", "sip:anna@example.com", "tel:+1-800-555-0199"},
        {"de_DE.UTF-8", "en_US.ISO-8859-15", "C.UTF-8", "sr_RS.UTF-8@latin"},
        {"550e8400-e29b-41d4-a716-446655440000", "{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"},
        {"2024-W11-5", "2023-W01-1", "2020-W53-7"},
        {"P1Y2M3D", "PT4H30M", "P3W", "-P1D", "PT0.5S"},
        {"DE89 3704 0044 0532 0130 00", "GB29 NWBK 6016 1331 9268 19", "FR14 2004 1010 0505 0001 3M02 606"},
        {"978-3-16-148410-0", "978-0-306-40615-7", "0-306-40615-2"},
        {"#FF0000", "#00ff7f", "#abc"},
        {"SW1A 1AA", "EC1A 1BB", "12345-6789", "D-80331", "A-1010"},
        {"-5", "+5", "1e-5", "-2.5E+3"},
        {"1/2", "3/4", "-7/8", "1 1/2"},
        // The locales' long dates and date-times, names in any script and of several words; their digits; signed
        // numbers with a decimal comma: each was cut at the comma after the day's name, or at the sign.
        {"Friday, 15 March 2024", "Wednesday, 1 December 1999"},
        {"e premte, 15 mars 2024", "Thứ Sáu, 15 tháng 3, 2024", "Il-Ġimgħa, 15 ta’ Marzu 2024"},
        {"sexta-feira, 15 de março de 2024 14:30:05 UTC", "viernes, 15 de marzo de 2024 2:30:05 p.\u00a0m. UTC"},
        {"শুক্ৰবাৰ, ১৫ মাৰ্চ, ২০২৪", "\U0001E951\U0001E955-\U0001E953-\U0001E952\U0001E950\U0001E952\U0001E954",
         "-\U00011137\U00011138,\U00011139\U0001113A\U0001113B"},
        {"-5", "-0,25", "-12 345"},
    };
    for (const QStringList& column : columns)
        ExpectWholeAloneAndSplitBeside(column);
}

