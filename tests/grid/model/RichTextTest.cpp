#include "grid/model/RichText.h"
#include "support/QStringPrinter.h"
#include <gtest/gtest.h>

TEST(RichTextToPlainText, Cases)
{
    struct Case {
        const char* rtf;
        QString plain;
    };
    const Case cases[] = {
        // What a rich-text editor writes: tables and the document's settings are no text.
        {R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}}{\colortbl ;\red255\green0\blue0;})"
         R"({\*\generator Riched20 10.0;}\viewkind4\uc1\pard\cf1\f0\fs20 Hello \b world\b0\par
Second\line line\par
})",
         QStringLiteral("Hello world\r\nSecond\r\nline")},
        {R"({\rtf1 caf\'e9 \'80 \'9f})", QStringLiteral("café € Ÿ")},
        {R"({\rtf1 \u8364?\u-3?x\uc0\u946 y})", QStringLiteral("€\uFFFDxβy")},
        {R"({\rtf1{\uc2\u8364??}ab})", QStringLiteral("€ab")},
        {R"({\rtf1 a\\b\{c\}\~d\_e\tab f})", QStringLiteral("a\\b{c}\u00A0d-e\tf")},
        {R"({\rtf1 {\b bold} {\*\unknown dropped}{\pict\pngblip 89504e47}kept})", QStringLiteral("bold kept")},
        {R"({\rtf1 a\bin3 }}}b})", QStringLiteral("ab")},
        {R"({\rtf1 x\fs99999999999999999999 y})", QStringLiteral("xy")},
        // Damaged markup still gives what text there is, without running past the end.
        {R"({\rtf1 open {\i group)", QStringLiteral("open group")},
        {R"(}} close\)", QStringLiteral(" close")},
        {R"({\rtf1 a\'4)", QStringLiteral("a")},
        {"", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(RichTextToPlainText(QString::fromUtf8(c.rtf)), c.plain);
    }
}
