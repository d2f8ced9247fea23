/*
 * Turns grid lines into file bytes, and file bytes back into text and lines. Writing encodes
 * through TGridTextBytes piece by piece and ends in WriteGridFile; reading goes through
 * GridTextOf, which raises a refusal as EVxGridError, and TGridLines, which cuts the text. A save
 * to the 8-bit page scans the cells of the save range first, as that page has no byte for many
 * characters. AppendGridLines needs both directions: it decodes the bytes held to learn their form
 * and line break, then writes them back with the new lines behind.
 */
#include "grid/io/GridTextFile.h"
#include "grid/io/GridFile.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/model/CodePage.h"
#include "platform/Dialogs.h"
#include <QDir>
#include <algorithm>

namespace {

bool FitsEightBitPage(const QString& Text)
{
    return std::all_of(Text.begin(), Text.end(),
                       [](QChar c) { return CodePageByte(c.unicode(), TCodePage::cpAnsi1252) >= 0; });
}

// The cells of the save range that hold a character the 8-bit page lacks, the first few named; empty for none.
QString CellsThePageLacks(TVxStringGrid& G)
{
    constexpr int Named = 5;
    const TVxStringGridPrivate& d = TVxStringGridPrivate::Of(G);
    const int lastCol = d.SavedEndCol();
    QStringList cells;
    // Counting goes on after the fifth cell, though only five are named: with 7 such cells the
    // text ends in "2 more".
    int count = 0;
    for (int r = G.SaveStartRow(); r <= G.SaveEndRow(); ++r)
        for (int c = G.SaveStartCol(); c <= lastCol; ++c)
            if (!FitsEightBitPage(G.Cells(d.FileCol(c).Value(), r)) && ++count <= Named)
                cells << QStringLiteral("row %1 column %2").arg(r).arg(c);
    if (count > Named)
        cells << QStringLiteral("%1 more").arg(count - Named);
    return cells.join(QStringLiteral(", "));
}

// The line break that ends the text, or the last one in it; CR LF for a text without one.
QString LineBreakOf(const QString& Text)
{
    // The last break decides for a text with mixed ones. In "a\r\nb" the LF at 2 is found and the
    // CR before it makes the pair; two misses leave -1.
    const qsizetype at = std::max(Text.lastIndexOf(u'\r'), Text.lastIndexOf(u'\n'));
    if (at < 0)
        return QStringLiteral("\r\n");
    if (Text.at(at) == u'\n')
        return at > 0 && Text.at(at - 1) == u'\r' ? QStringLiteral("\r\n") : QStringLiteral("\n");
    return QStringLiteral("\r");
}

} // namespace

QString WholeCharacters(const QString& Text)
{
    qsizetype i = 0;
    const auto lone = [&Text](qsizetype At) {
        const QChar c = Text.at(At);
        if (c.isHighSurrogate())
            return At + 1 == Text.size() || !Text.at(At + 1).isLowSurrogate();
        return c.isLowSurrogate() && (At == 0 || !Text.at(At - 1).isHighSurrogate());
    };
    while (i < Text.size() && !lone(i))
        ++i;
    // A text without lone halves goes back as it came, with no character rewritten.
    if (i == Text.size())
        return Text;
    // One unit replaces one unit, so an index means the same place in both strings while the test
    // goes on reading Text. Of high, high, low only the first is replaced, since the other two
    // form a pair.
    QString whole = Text;
    for (; i < whole.size(); ++i)
        if (lone(i))
            whole[i] = QChar::ReplacementCharacter;
    return whole;
}

TGridTextBytes::TGridTextBytes(TGridTextEncoding Encoding)
{
    // The empty encoder is what later tells AppendEncoded and Append that the 8-bit page is meant.
    if (Encoding == TGridTextEncoding::teAnsi)
        return;
    FEncoder.emplace(Encoding == TGridTextEncoding::teUtf8Bom ? QStringConverter::Utf8 : QStringConverter::Utf16LE,
                     QStringEncoder::Flag::WriteBom);
    // UTF-16's mark stands even before no text, as the whole text's encoding writes it.
    AppendEncoded(QStringView());
}

void TGridTextBytes::AppendEncoded(QStringView Text)
{
    if (!FEncoder) {
        AppendCodePage(FBytes, Text, TCodePage::cpAnsi1252);
        return;
    }
    const qsizetype at = FBytes.size();
    // requiredSpace is an upper bound: the array grows to it, then is cut back to where the
    // encoder stopped.
    FBytes.resize(at + FEncoder->requiredSpace(Text.size()));
    const char* end = FEncoder->appendToBuffer(FBytes.data() + at, Text);
    FBytes.resize(end - FBytes.constData());
}

void TGridTextBytes::Append(const QString& Text)
{
    // A lone half of a pair cannot wait for its other half here: each piece is whole, as the whole text would be.
    AppendEncoded(FEncoder ? WholeCharacters(Text) : Text);
}

void TGridTextBytes::AppendLine(const QString& Line, QStringView Break)
{
    Append(Line);
    // The break skips the check for lone surrogate halves, so it must not hold one.
    AppendEncoded(Break);
}

QByteArray GridTextBytes(const QString& Text, TGridTextEncoding Encoding)
{
    TGridTextBytes bytes(Encoding);
    bytes.Append(Text);
    return bytes.Take();
}

TGridTextEncoding EightBitOrAsked(TVxStringGrid& G, const QString& FileName)
{
    const QString where = CellsThePageLacks(G);
    if (where.isEmpty())
        return TGridTextEncoding::teAnsi;
    const QString name = QDir::toNativeSeparators(FileName);
    // An answer other than Yes goes on to the throw, which ends the save before its bytes are
    // built.
    if (MessageDlg(QStringLiteral("These cells hold characters the Windows-1252 code page lacks: %1.\n\nWrite \"%2\" "
                                  "as UTF-8 instead? No writes nothing.")
                       .arg(where, name),
                   TMsgDlgType::mtWarning, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == mrYes)
        return TGridTextEncoding::teUtf8Bom;
    throw EVxGridError(QStringLiteral("\"%1\" was not written: the cells %2 hold characters the Windows-1252 code "
                                      "page lacks.")
                           .arg(name, where)
                           .toStdString());
}

QString JoinGridLines(const QStringList& Lines, QStringView Break)
{
    QString text;
    qsizetype size = 0;
    for (const QString& line : Lines)
        size += line.size() + Break.size();
    text.reserve(size);
    for (const QString& line : Lines) {
        text += line;
        text += Break;
    }
    return text;
}

QByteArray GridLinesBytes(const QStringList& Lines, TGridTextEncoding Encoding)
{
    TGridTextBytes bytes(Encoding);
    for (const QString& line : Lines)
        bytes.AppendLine(line);
    return bytes.Take();
}

void SaveGridLines(const QString& FileName, const QStringList& Lines, TGridTextEncoding Encoding)
{
    WriteGridFile(FileName, GridLinesBytes(Lines, Encoding));
}

void AppendGridLines(TVxStringGrid& G, const QString& FileName, const QByteArray& Held, const QStringList& Lines,
                     bool Unicode, TGridTextEncoding UnicodeEncoding)
{
    if (Held.isEmpty()) {
        SaveGridLines(FileName, Lines, Unicode ? UnicodeEncoding : EightBitOrAsked(G, FileName));
        return;
    }
    // Bytes that cannot be read as text raise here, before a write.
    const TTextFile held = GridTextOf(Held, FileName);
    TTextForm form = held.Form;
    // The test for zero bytes matters: "A" in UTF-16LE is 41 00, both below 0x80, and would
    // otherwise pass as ASCII without a mark.
    const bool ascii =
        !held.Mark && std::all_of(Held.begin(), Held.end(), [](char b) { return b != 0 && uchar(b) < 0x80; });
    if (ascii) {
        // ASCII bytes are the same in UTF-8 and in the page, so either may follow them. With
        // Unicode it is UTF-8 even when UnicodeEncoding is UTF-16, whose two-byte units cannot
        // follow one-byte text. The cells are scanned, and the user perhaps asked, only without
        // Unicode.
        form = Unicode || EightBitOrAsked(G, FileName) == TGridTextEncoding::teUtf8Bom ? TTextForm::tfUtf8
                                                                                        : TTextForm::tfPage;
    } else if (form == TTextForm::tfPage) {
        // UTF-8 is not offered here: the held bytes already use the page, and one file cannot be
        // read in two encodings.
        const QString where = CellsThePageLacks(G);
        if (!where.isEmpty())
            throw EVxGridError(QStringLiteral("Nothing was added to \"%1\": it is written in the %2 code page, "
                                              "which lacks characters of the cells %3.")
                                   .arg(QDir::toNativeSeparators(FileName), TextFormName(form), where)
                                   .toStdString());
    }
    const QString lineBreak = LineBreakOf(held.Text);
    QString text = JoinGridLines(Lines, lineBreak);
    // Without this break the first new line would run on from the last one held: "a,b" and "c,d"
    // become "a,b", break, "c,d", break. A file of a mark alone has no text and gets none.
    if (!held.Text.isEmpty() && !held.Text.endsWith(u'\r') && !held.Text.endsWith(u'\n'))
        text.prepend(lineBreak);
    WriteGridFile(FileName, Held + EncodeTextForm(WholeCharacters(text), form, false));
}

TTextFile GridTextOf(const QByteArray& Bytes, const QString& FileName)
{
    TTextFile file = ReadTextFile(Bytes);
    if (!file.Refused.isEmpty())
        throw EVxGridError((FileName.isEmpty() ? QStringLiteral("The text was not read: %1.").arg(file.Refused)
                                               : QStringLiteral("\"%1\" was not read: %2.")
                                                     .arg(QDir::toNativeSeparators(FileName), file.Refused))
                               .toStdString());
    return file;
}

QString ReadGridTextFile(const QString& FileName)
{
    return GridTextOf(ReadGridFile(FileName), FileName).Text;
}

QStringList SplitGridLines(const QString& Text)
{
    QStringList lines;
    TGridLines cursor(Text);
    for (QStringView line; cursor.Next(line);)
        lines << line.toString();
    return lines;
}

bool TGridLines::Next(QStringView& Line)
{
    const qsizetype n = FText.size();
    // A final break leaves FAt at n, so no empty line follows it; a last line without a break
    // leaves it at n + 1, hence >=. "a\n\nb\n" gives "a", "" and "b".
    if (FAt >= n)
        return false;
    qsizetype i = FAt;
    while (i < n && FText[i] != u'\r' && FText[i] != u'\n')
        ++i;
    // The line is a view into the text, valid only as long as the characters TGridLines was given.
    Line = FText.mid(FAt, i - FAt);
    // CR LF is passed as one break; otherwise its LF would yield an empty line.
    if (i + 1 < n && FText[i] == u'\r' && FText[i + 1] == u'\n')
        ++i;
    FAt = i + 1;
    return true;
}
