#pragma once
// The 8-bit code pages of the grid's text files and the description files: Windows-1252 (the system's code
// page here), code page 437 (the OEM one), ISO-8859-1 and 7-bit ASCII; and the byte-order marks the readers
// recognise.
#include <QByteArray>
#include <QString>

enum class TCodePage { cpAnsi1252, cpOem437, cpLatin1, cpAscii };

// The byte that shows Ch in the page; -1 when the page lacks it.
int CodePageByte(char16_t Ch, TCodePage Page);
char16_t CodePageChar(unsigned char Byte, TCodePage Page);

// A character the page lacks becomes "?" (a pair of surrogates is one character).
QByteArray EncodeCodePage(const QString& Text, TCodePage Page);
// The same, appended to Bytes.
void AppendCodePage(QByteArray& Bytes, QStringView Text, TCodePage Page);
QString DecodeCodePage(const QByteArray& Bytes, TCodePage Page);
// Characters the page lacks as decimal character references ("&#8364;"), for XML and HTML.
QByteArray EncodeCodePageWithReferences(const QString& Text, TCodePage Page);
// The page an XML or HTML encoding name stands for; UTF-8 (none) for a name not known here.
bool CodePageOfName(const QString& Name, TCodePage& Page);

// The forms a text file is written in: the 8-bit page, or a form of Unicode.
enum class TTextForm { tfPage, tfUtf8, tfUtf16Le, tfUtf16Be, tfUtf32Le, tfUtf32Be };

// A text file's bytes read: the text, the form it is in and whether a byte-order mark leads it. Bytes that
// announce a form they do not hold, or one not read here, are not read: Refused says why and Text is empty.
struct TTextFile {
    QString Text;
    TTextForm Form = TTextForm::tfPage;
    bool Mark = false;
    QString Refused;
};
// By the byte-order mark of UTF-8, UTF-16 or UTF-32 in either order; without one, UTF-16 or UTF-32 whose zero
// bytes tell the order, else UTF-8 when the bytes are valid UTF-8, else the page.
TTextFile ReadTextFile(const QByteArray& Bytes, TCodePage Page = TCodePage::cpAnsi1252);
// Text in the form, after the form's byte-order mark when Mark; the page writes "?" for what it lacks.
QByteArray EncodeTextForm(const QString& Text, TTextForm Form, bool Mark, TCodePage Page = TCodePage::cpAnsi1252);
// Where the first half of a UTF-16 pair stands alone in Text (Qt's decoders pass them), -1 when none does.
qsizetype LoneSurrogateAt(QStringView Text);
// The form as users know it: "UTF-16 big-endian", "Windows-1252".
QString TextFormName(TTextForm Form, TCodePage Page = TCodePage::cpAnsi1252);
QByteArray Utf16LeWithBom(const QString& Text);
QByteArray Utf8WithBom(const QString& Text);
