// Appends onto files other programs wrote: the new lines follow in the file's own form and line break, and the
// bytes the file held stay as they were, whatever the Unicode flag says.
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/CodePage.h"
#include "GridCells.h"
#include "GridFileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/QStringPrinter.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

struct TAppender {
    const char* name;
    std::function<void(TVxStringGrid&, const QString&, bool)> append;
    QString line;   // what the grid below appends
};

const TAppender kAppenders[] = {
    {"CSV", [](TVxStringGrid& g, const QString& p, bool u) { g.AppendToCSV(p, u); }, QString::fromUtf8("neu,Größe € 中")},
    {"ASCII", [](TVxStringGrid& g, const QString& p, bool u) { g.AppendToASCII(p, u); },
     QString::fromUtf8("neu Größe € 中 ")},
};

struct AppendGrid : TVxStringGrid {
    explicit AppendGrid(const QString& Second) { FillWithoutFixedCells(*this, 2, {{"neu", Second}}); }
};

} // namespace

TEST(GridAppend, EveryFormKeepsItsBytesAndTakesTheNewLinesInItself)
{
    struct THeld {
        TTextForm form;
        bool mark;
    };
    const THeld helds[] = {
        {TTextForm::tfUtf8, true},     {TTextForm::tfUtf8, false},     {TTextForm::tfUtf16Le, true},
        {TTextForm::tfUtf16Be, true},  {TTextForm::tfUtf32Le, true},   {TTextForm::tfUtf32Be, true},
        {TTextForm::tfUtf16Le, false}, {TTextForm::tfUtf16Be, false},  {TTextForm::tfUtf32Le, false},
        {TTextForm::tfUtf32Be, false}, {TTextForm::tfPage, false},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("held.csv");
    MessageBoxRecorder boxes;   // every new cell fits the file: nothing is asked
    boxes.answerAll(mrNo);
    for (const THeld& h : helds)
        for (const char* lineBreak : {"\r\n", "\n", ""})   // "": CR LF, and no line end after the last line
            for (const TAppender& a : kAppenders)
                for (const bool unicode : {false, true}) {
                    const bool page = h.form == TTextForm::tfPage;
                    const QString brk = *lineBreak ? QString::fromLatin1(lineBreak) : QStringLiteral("\r\n");
                    QString text = QString::fromUtf8(page ? "Name,Zähler‰" : "Name,Zähler 中文 😀 ‰") + brk + "a,b";
                    if (*lineBreak)
                        text += brk;
                    SCOPED_TRACE(testing::Message() << TextFormName(h.form).toStdString() << (h.mark ? " marked" : "")
                                                    << " break " << QByteArray(lineBreak).toHex().toStdString() << " "
                                                    << a.name << " unicode " << unicode);
                    const QByteArray held = EncodeTextForm(text, h.form, h.mark);
                    WriteBytes(path, held);
                    AppendGrid g(QString::fromUtf8(page ? "Größe €" : "Größe € 中"));
                    a.append(g, path, unicode);
                    const QByteArray after = FileBytes(path);
                    EXPECT_TRUE(after.startsWith(held));
                    const TTextFile read = ReadTextFile(after);
                    EXPECT_EQ(read.Form, h.form);
                    EXPECT_EQ(read.Mark, h.mark);
                    QString line = a.line;
                    if (page)
                        line.remove(QString::fromUtf8(" 中"));
                    EXPECT_EQ(read.Text, text + (*lineBreak ? "" : brk) + line + brk);
                }
    EXPECT_EQ(boxes.texts(), QStringList{});
}

// A file in the 8-bit page takes no character the page lacks: the append is refused with the reason and the
// file keeps its bytes. A file of ASCII alone is the page or UTF-8 alike: the flag, or the user, chooses.
TEST(GridAppend, ACharacterTheFileCannotHoldIsRefusedOrAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("held.csv");
    for (const TAppender& a : kAppenders) {
        SCOPED_TRACE(a.name);
        const QByteArray page = "Name,Z\xe4hler\r\n";
        WriteBytes(path, page);
        AppendGrid g(QString::fromUtf8("Größe € 中"));
        MessageBoxRecorder boxes;
        try {
            a.append(g, path, true);
            ADD_FAILURE() << "appended";
        } catch (const EVxGridError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
                "it is written in the Windows-1252 code page, which lacks characters of the cells row 0 column 1"))
                << e.what();
        }
        EXPECT_EQ(FileBytes(path), page);
        EXPECT_TRUE(boxes.texts().isEmpty());

        const QByteArray ascii = "Name,Count\r\n";
        const QString grown = QString::fromUtf8("Name,Count\r\n") + a.line + "\r\n";
        WriteBytes(path, ascii);
        boxes.answerNext({mrNo});
        EXPECT_THROW(a.append(g, path, false), EVxGridError);
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(FileBytes(path), ascii);
        boxes.answerNext({mrYes});
        a.append(g, path, false);
        EXPECT_EQ(FileBytes(path), grown.toUtf8());
        WriteBytes(path, ascii);
        a.append(g, path, true);   // the flag asks for Unicode: UTF-8, as no mark can follow the file's start
        EXPECT_EQ(FileBytes(path), grown.toUtf8());
        EXPECT_EQ(boxes.texts().size(), 2);
    }
}

// UTF-16 without a mark whose cells are long runs of CJK: only the delimiters and line breaks hold zero bytes, too
// few for the share the reader asked, so the file loaded as Windows-1252 (its bytes cut at a "," inside a
// character) and an append wrote its line in that page after the UTF-16 text. The line breaks' zero bytes tell.
TEST(GridAppend, UnmarkedUtf16OfLongCjkCellsIsReadAndAppendedInItsForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("held.csv");
    const QString text = QString::fromUtf8("名前,住所\r\n山田太郎,東京都千代田区丸の内一丁目\r\n鈴木花子,大阪府大阪市北区梅田三丁目\r\n");
    for (const TTextForm form : {TTextForm::tfUtf16Le, TTextForm::tfUtf16Be}) {
        SCOPED_TRACE(TextFormName(form).toStdString());
        const QByteArray held = EncodeTextForm(text, form, false);
        WriteBytes(path, held);
        TVxStringGrid g;
        FillWithoutFixedCells(g, 1, {});
        g.LoadFromCSV(path);
        EXPECT_EQ(AllCells(g), (QList<QStringList>{{QString::fromUtf8("名前"), QString::fromUtf8("住所")},
                                                   {QString::fromUtf8("山田太郎"), QString::fromUtf8("東京都千代田区丸の内一丁目")},
                                                   {QString::fromUtf8("鈴木花子"), QString::fromUtf8("大阪府大阪市北区梅田三丁目")}}));
        AppendGrid a(QString::fromUtf8("京都"));
        a.AppendToCSV(path, false);
        const QByteArray after = FileBytes(path);
        EXPECT_TRUE(after.startsWith(held));
        EXPECT_EQ(ReadTextFile(after).Text, text + QString::fromUtf8("neu,京都\r\n"));
    }
}
