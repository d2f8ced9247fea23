#include "grid/model/CodePage.h"
#include <gtest/gtest.h>

TEST(CodePage, EncodeAndDecodeEachPage)
{
    struct Case {
        TCodePage page;
        QString text;
        QByteArray bytes;   // what the page writes; "?" where it lacks the character
        QString back;       // what those bytes read as
    };
    const Case cases[] = {
        {TCodePage::cpAnsi1252, QString::fromUtf8("aä€Ω"), "a\xe4\x80?", QString::fromUtf8("aä€?")},
        {TCodePage::cpOem437, QString::fromUtf8("aäÄ€"), "a\x84\x8e?", QString::fromUtf8("aäÄ?")},
        {TCodePage::cpLatin1, QString::fromUtf8("aäÿ€"), "a\xe4\xff?", QString::fromUtf8("aäÿ?")},
        {TCodePage::cpAscii, QString::fromUtf8("aä"), "a?", "a?"},
        // A character outside the 16-bit range is one character, written once.
        {TCodePage::cpAnsi1252, QString::fromUtf8("x😀y"), "x?y", "x?y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(EncodeCodePage(c.text, c.page), c.bytes);
        EXPECT_EQ(DecodeCodePage(c.bytes, c.page), c.back);
    }
    // Bytes 1252 leaves unused read as the control of their number, and are written back the same.
    EXPECT_EQ(EncodeCodePage(DecodeCodePage("\x81\x8d", TCodePage::cpAnsi1252), TCodePage::cpAnsi1252), "\x81\x8d");
}

TEST(CodePage, ReferencesForWhatThePageLacks)
{
    EXPECT_EQ(EncodeCodePageWithReferences(QString::fromUtf8("ü € 😀 <"), TCodePage::cpLatin1),
              QByteArray("\xfc &#8364; &#128512; <"));
    EXPECT_EQ(EncodeCodePageWithReferences(QString::fromUtf8("ü"), TCodePage::cpAscii), QByteArray("&#252;"));
    TCodePage page = TCodePage::cpAscii;
    EXPECT_TRUE(CodePageOfName(" ISO-8859-1 ", page));
    EXPECT_EQ(page, TCodePage::cpLatin1);
    EXPECT_FALSE(CodePageOfName("UTF-8", page));
}

// Every Unicode form, as other programs write it with its mark and without one, reads as its text; so does the
// page, and UTF-8 without a mark.
TEST(CodePage, EveryUnicodeFormReadsByItsMarkOrItsZeroBytes)
{
    const QString text = QString::fromUtf8("Name;Zähler\r\n中文;😀 ‰\r\n");
    const TTextForm forms[] = {TTextForm::tfUtf8, TTextForm::tfUtf16Le, TTextForm::tfUtf16Be, TTextForm::tfUtf32Le,
                               TTextForm::tfUtf32Be};
    for (const TTextForm form : forms)
        for (const bool mark : {true, false}) {
            SCOPED_TRACE(TextFormName(form).toStdString() + (mark ? " with its mark" : " without a mark"));
            const QByteArray bytes = EncodeTextForm(text, form, mark);
            const TTextFile file = ReadTextFile(bytes);
            EXPECT_TRUE(file.Refused.isEmpty()) << file.Refused.toStdString();
            EXPECT_EQ(file.Text, text);
            EXPECT_EQ(file.Form, form);
            EXPECT_EQ(file.Mark, mark);
        }
    const TTextFile page = ReadTextFile("Z\xe4hler \x80");
    EXPECT_EQ(page.Text, QString::fromUtf8("Zähler €"));
    EXPECT_EQ(page.Form, TTextForm::tfPage);
    // The marks as they were written before: UTF-8's and UTF-16LE's.
    EXPECT_EQ(Utf16LeWithBom(QString::fromUtf8("ä")), QByteArray("\xff\xfe\xe4\x00", 4));
    EXPECT_EQ(Utf8WithBom("a"), QByteArray("\xef\xbb\xbf" "a"));
    // UTF-16LE whose first character is U+0000 starts as UTF-32LE's mark does.
    EXPECT_EQ(ReadTextFile(QByteArray("\xff\xfe\x00\x00" "a\x00", 6)).Text, QString(QChar(0)) + "a");
    // A stray zero byte in UTF-8 leaves it UTF-8.
    EXPECT_EQ(ReadTextFile(QByteArray("a,b\r\nc\x00,de\r\n", 12)).Form, TTextForm::tfUtf8);
}

// A mark whose text does not follow, a mark of a form not read here, or UTF-32 units no text holds are refused with
// the reason, never garbled.
TEST(CodePage, ATextTheReaderCannotFollowIsRefusedWithTheReason)
{
    const struct {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {QByteArray("\xfe\xff\x00" "a\x00", 5), "the byte-order mark of UTF-16 big-endian, but what follows is not"},
        {QByteArray("\xef\xbb\xbf" "Z\xe4hler"), "the byte-order mark of UTF-8, but what follows is not UTF-8"},
        {QByteArray("\x00\x00\xfe\xff\x00\x11\x00\x00", 8), "UTF-32 big-endian, but what follows"},
        {QByteArray("\xff\xfe\x00\xd8" "a\x00", 6), "UTF-16 little-endian, but what follows"},   // half a pair
        {QByteArray("+/v8-Name"), "the byte-order mark of UTF-7, a form of Unicode not read here"},
        {QByteArray("\x84\x31\x95\x33\x81"), "GB18030"},
        // UTF-32 that is not valid, with its mark or told by its zero bytes: never read as UTF-16 or UTF-8 garbage,
        // nor two surrogates written as units joined into a character.
        {QByteArray("\xff\xfe\x00\x00" "a\x00\x00\x00" "\x00\x00\x11\x00", 12),
         "byte-order mark of UTF-32 little-endian, but what follows is not UTF-32 little-endian text: the unit at byte 8 "
         "(00110000) is past U+10FFFF"},
        {QByteArray("\x00\x00\xfe\xff" "\x00\x00\xd8\x3d" "\x00\x00\xde\x00", 12),
         "UTF-32 big-endian text: the unit at byte 4 (0000d83d) is half of a UTF-16 pair"},
        {QByteArray("\xff\xfe\x00\x00" "a\x00\x00\x00" "b\x00", 10), "UTF-32 little-endian text: it ends 2 bytes into a unit"},
        {QByteArray("a\x00\x00\x00" "b\x00\x00\x00" "\x00\x00\x11\x00" "\n\x00\x00\x00", 16),
         "its zero bytes say it is UTF-32 little-endian text, but the unit at byte 8 (00110000) is past U+10FFFF"},
        {QByteArray("\x00\x00\x00" "a" "\x00\x00\xdc\x00" "\x00\x00\x00\n", 12),
         "UTF-32 big-endian text, but the unit at byte 4 (0000dc00) is half"},
        {QByteArray("a\x00\x00\x00" "b\x00\x00\x00" "c\x00", 10), "UTF-32 little-endian text, but it ends 2 bytes into"},
        // UTF-16 told by its zero bytes, with half a pair: not read as the 8-bit page's U+0000 and garbage.
        {QByteArray("a\x00,\x00\x01\xdc" "b\x00\n\x00", 10),
         "its zero bytes say it is UTF-16 little-endian text, but the unit at byte 4 (dc01) is half of a UTF-16 pair"},
        {QByteArray("\x00" "a\x00,\xd8\x3d\x00" "b\x00\n", 10),
         "its zero bytes say it is UTF-16 big-endian text, but the unit at byte 4 (d83d) is half of a UTF-16 pair"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const TTextFile file = ReadTextFile(c.bytes);
        EXPECT_TRUE(file.Refused.contains(QLatin1String(c.reason))) << file.Refused.toStdString();
        EXPECT_TRUE(file.Text.isEmpty());
    }
}

// UTF-16 of one-character lines is valid UTF-32 of characters in planes that hold none; it reads as the UTF-16 it is.
TEST(CodePage, OneCharacterLinesOfUtf16AreNotUtf32)
{
    for (const char* text : {"0\n1\n0\n1\n", "1\t0\n0\t1\n", "0\r\n1\r\n"})
        for (const TTextForm form : {TTextForm::tfUtf16Le, TTextForm::tfUtf16Be}) {
            SCOPED_TRACE(std::string(text) + " " + TextFormName(form).toStdString());
            const TTextFile file = ReadTextFile(EncodeTextForm(QString::fromLatin1(text), form, false));
            EXPECT_EQ(file.Form, form);
            EXPECT_EQ(file.Text, QString::fromLatin1(text));
        }
}
