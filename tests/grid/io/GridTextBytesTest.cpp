// A text file the grid saves line by line holds the same bytes as its whole text encoded at once, in every
// encoding: halves of surrogate pairs at a line's ends, characters the 8-bit page lacks, a leading U+FEFF.
#include "grid/io/GridTextFile.h"
#include "grid/model/CodePage.h"
#include "GridFileBytes.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// The whole text joined and then encoded, as a save did before it went line by line.
QByteArray WholeTextBytes(const QStringList& Lines, TGridTextEncoding Encoding)
{
    const QString text = JoinGridLines(Lines);
    switch (Encoding) {
    case TGridTextEncoding::teUtf8Bom:
        return Utf8WithBom(WholeCharacters(text));
    case TGridTextEncoding::teUtf16Bom:
        return Utf16LeWithBom(WholeCharacters(text));
    case TGridTextEncoding::teAnsi:
        break;
    }
    return EncodeCodePage(text, TCodePage::cpAnsi1252);
}

QByteArray LineByLineBytes(const QStringList& Lines, TGridTextEncoding Encoding)
{
    TGridTextBytes bytes(Encoding);
    for (const QString& line : Lines)
        bytes.AppendLine(line);
    return bytes.Take();
}

std::string Hex(const QByteArray& Bytes)
{
    return Bytes.toHex(' ').toStdString();
}

const QChar kHigh(0xD83D), kLow(0xDE00);
const TGridTextEncoding kEncodings[] = {TGridTextEncoding::teAnsi, TGridTextEncoding::teUtf8Bom,
                                        TGridTextEncoding::teUtf16Bom};

} // namespace

TEST(GridTextBytes, LineByLineIsTheWholeTextEncoded)
{
    const QString pair = QString(kHigh) + kLow;
    const struct {
        const char* name;
        QStringList lines;
    } cases[] = {
        {"no line", {}},
        {"one empty line", {QString()}},
        {"empty lines", {QString(), QString(), QString()}},
        {"plain lines", {"a,b", "Grüße €", "", "last"}},
        {"a high half ends a line, a low half starts the next", {"x" + QString(kHigh), QString(kLow) + "y"}},
        {"lone halves alone", {QString(kHigh), QString(kLow), QString(kLow) + QString(kHigh)}},
        {"a pair, and a pair beside lone halves", {pair, QString(kHigh) + pair + QString(kLow)}},
        {"what the page lacks", {"Ωμέγα 漢字", "smile " + pair, QString(QChar(0x81))}},
        {"a mark-like character first", {QString(QChar(0xFEFF)) + "a", QString(QChar(0xFEFF))}},
        {"breaks inside a line", {"a\rb\nc", "\r\n"}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    for (const auto& c : cases)
        for (const TGridTextEncoding encoding : kEncodings) {
            SCOPED_TRACE(testing::Message() << c.name << ", encoding " << int(encoding));
            const QByteArray whole = WholeTextBytes(c.lines, encoding);
            EXPECT_EQ(Hex(LineByLineBytes(c.lines, encoding)), Hex(whole));
            EXPECT_EQ(Hex(GridTextBytes(JoinGridLines(c.lines), encoding)), Hex(whole));
            SaveGridLines(path, c.lines, encoding);
            EXPECT_EQ(Hex(FileBytes(path)), Hex(whole));
        }
    // Both forms stand on the same character rules: a lone half is U+FFFD, a pair one character, and UTF-16's
    // mark is written before no text too.
    EXPECT_EQ(Hex(LineByLineBytes({QString(kHigh) + pair}, TGridTextEncoding::teUtf8Bom)),
              "ef bb bf ef bf bd f0 9f 98 80 0d 0a");
    EXPECT_EQ(Hex(LineByLineBytes({pair + "\u20AC"}, TGridTextEncoding::teAnsi)), "3f 80 0d 0a");
    EXPECT_EQ(Hex(LineByLineBytes({}, TGridTextEncoding::teUtf16Bom)), "ff fe");
}

// Random lines of pieces that meet at a line's ends in every way.
TEST(GridTextBytes, RandomLinesLineByLineAreTheWholeTextEncoded)
{
    const QString pieces[] = {"a", " ", ",", "\"", "é", "€", "Ω", "漢", QString(kHigh), QString(kLow),
                              QString(kHigh) + kLow, QString(QChar(0xFEFF)), QString(QChar(0x81)), "\r", "\n"};
    std::mt19937 random(20261217);
    for (int n = 0; n < 2000; ++n) {
        QStringList lines;
        for (int l = int(random() % 5); l > 0; --l) {
            QString line;
            for (int k = int(random() % 5); k > 0; --k)
                line += pieces[random() % std::size(pieces)];
            lines << line;
        }
        const TGridTextEncoding encoding = kEncodings[random() % std::size(kEncodings)];
        ASSERT_EQ(Hex(LineByLineBytes(lines, encoding)), Hex(WholeTextBytes(lines, encoding)))
            << "case " << n << ", encoding " << int(encoding) << ": " << JoinGridLines(lines).toStdString();
    }
}
