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

} // namespace

QByteArray GridTextBytes(const QString& Text, TGridTextEncoding Encoding)
{
    switch (Encoding) {
    case TGridTextEncoding::teUtf8Bom:
        return Utf8WithBom(Text);
    case TGridTextEncoding::teUtf16Bom:
        return Utf16LeWithBom(Text);
    case TGridTextEncoding::teAnsi:
        break;
    }
    return EncodeCodePage(Text, TCodePage::cpAnsi1252);
}

TGridTextEncoding EightBitOrAsked(TVxStringGrid& G, const QString& FileName)
{
    constexpr int Named = 5;
    const TVxStringGridPrivate& d = TVxStringGridPrivate::Of(G);
    const int lastCol = d.SavedEndCol();
    QStringList cells;
    int count = 0;
    for (int r = G.SaveStartRow(); r <= G.SaveEndRow(); ++r)
        for (int c = G.SaveStartCol(); c <= lastCol; ++c)
            if (!FitsEightBitPage(G.Cells(d.FileCol(c).Value(), r)) && ++count <= Named)
                cells << QStringLiteral("row %1 column %2").arg(r).arg(c);
    if (count == 0)
        return TGridTextEncoding::teAnsi;
    if (count > Named)
        cells << QStringLiteral("%1 more").arg(count - Named);
    const QString name = QDir::toNativeSeparators(FileName);
    const QString where = cells.join(QStringLiteral(", "));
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

QString JoinGridLines(const QStringList& Lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString& line : Lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : Lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

void SaveGridLines(const QString& FileName, const QStringList& Lines, TGridTextEncoding Encoding)
{
    WriteGridFile(FileName, GridTextBytes(JoinGridLines(Lines), Encoding));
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
    if (FAt >= n)
        return false;
    qsizetype i = FAt;
    while (i < n && FText[i] != u'\r' && FText[i] != u'\n')
        ++i;
    Line = FText.mid(FAt, i - FAt);
    if (i + 1 < n && FText[i] == u'\r' && FText[i + 1] == u'\n')
        ++i;
    FAt = i + 1;
    return true;
}
