#pragma once
// Text files of the grid: their encodings, their lines, and reading them whole.
#include "grid/model/CodePage.h"
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <optional>

// The system's 8-bit code page, UTF-8 after its byte-order mark, UTF-16LE after its byte-order mark.
enum class TGridTextEncoding { teAnsi, teUtf8Bom, teUtf16Bom };

class TVxStringGrid;

// What a save asked for the 8-bit page writes: that page, unless a cell of the save range holds a character
// the page lacks. The user is then told which cells and offered UTF-8 with its byte-order mark; declined,
// EVxGridError ends the save before anything is written.
TGridTextEncoding EightBitOrAsked(TVxStringGrid& G, const QString& FileName);

// The text with each half of a surrogate pair that stands alone (pasted from another program) as U+FFFD: a Unicode
// file holding one is no text of its form, and every reader, this program's too, refuses it whole.
QString WholeCharacters(const QString& Text);
// Text in the encoding; a lone half of a surrogate pair as U+FFFD.
QByteArray GridTextBytes(const QString& Text, TGridTextEncoding Encoding);
// The same bytes built a piece at a time, so that a large save holds no joined copy of its text.
class TGridTextBytes {
public:
    explicit TGridTextBytes(TGridTextEncoding Encoding);
    void Append(const QString& Text);
    // Line, then Break.
    void AppendLine(const QString& Line, QStringView Break = u"\r\n");
    QByteArray Take() { return std::move(FBytes); }

private:
    void AppendEncoded(QStringView Text);

    std::optional<QStringEncoder> FEncoder;   // none: the 8-bit page
    QByteArray FBytes;
};
// Break (CR LF unless given) after every line, the last too.
QString JoinGridLines(const QStringList& Lines, QStringView Break = u"\r\n");
// The bytes of JoinGridLines(Lines) in the encoding, built line by line.
QByteArray GridLinesBytes(const QStringList& Lines, TGridTextEncoding Encoding);
// Through the save routine: the whole file or nothing; EVxGridError naming the file on failure.
void SaveGridLines(const QString& FileName, const QStringList& Lines, TGridTextEncoding Encoding);
// Lines after the bytes the file Held, which stay as they were: in the file's own form (CodePage.h) and line break.
// A file that held nothing is written as a save writes it: with Unicode in UnicodeEncoding, else the 8-bit page
// or, asked, UTF-8; so is a file of ASCII alone, whose own form is either, after no mark. EVxGridError, the file
// left as it was, when a cell of the save range holds a character the file's 8-bit page lacks.
void AppendGridLines(TVxStringGrid& G, const QString& FileName, const QByteArray& Held, const QStringList& Lines,
                     bool Unicode, TGridTextEncoding UnicodeEncoding);
// The bytes read as text (CodePage.h); EVxGridError naming the file (none: a stream) when they cannot be.
TTextFile GridTextOf(const QByteArray& Bytes, const QString& FileName);
// The file read whole by GridTextOf; EVxGridError with the toolkit's file-open text when it cannot be read.
QString ReadGridTextFile(const QString& FileName);
// Lines end at CR LF, LF or a lone CR; a final line break opens no further line.
QStringList SplitGridLines(const QString& Text);
// The same lines one at a time, for a reader that keeps none of them: a file of line breaks alone would cost
// a list entry each.
class TGridLines {
public:
    explicit TGridLines(QStringView Text) : FText(Text) {}
    // The next line; false after the last.
    bool Next(QStringView& Line);

private:
    QStringView FText;
    qsizetype FAt = 0;
};
