// The four TLS texts of Set Communication, tried with the character table as a user pastes them: a character the
// file cannot hold is refused by the window's check, the field and the character named; every other reaches the
// file, the dialog shown again and the device image as it was pasted.
#include "ParGenFixture.h"

#include "core/ProjectFile.h"
#include "core/ULanguage.h"
#include "core/USaveBincc.h"
#include "core/USaveBinccImage.h"
#include "platform/XmlDoc.h"
#include "support/CharacterTable.h"
#include "ui/ParGenRows.h"
#include "widgets/button/SbButton.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

using ParGenTlsTexts = ParGenDialog;

struct TTlsText {
    const char* Control;
    int Caption;
    int Header;   // where the section's header holds the text's device address
};

const TTlsText kTexts[] = {
    {"E_TLS_Server_Key", 414, 6},
    {"E_TLS_Server_Key_Pass", 416, 14},
    {"E_TLS_Server_Server_Cert", 418, 18},
    {"E_TLS_Server_Root_Cert", 420, 26},
};

// The zero-ended text at the device address the section's header holds at `header`.
QByteArray Image_Text(const QByteArray& bank2, int header)
{
    const auto u32 = [&](int at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<std::uint8_t>(bank2[at + i]);
        return v;
    };
    const int section = static_cast<int>(IEC61850_Section_Address - Bank2_Device_Address);
    const int at = static_cast<int>(u32(section + header) - Bank2_Device_Address);
    return bank2.mid(at, bank2.indexOf('\0', at) - at);
}

// Replaces the field's text as a user does: select all, paste.
void Paste(QWidget* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// Where two texts part, for the trace.
std::string Parting(const QString& typed, const QString& back)
{
    qsizetype i = 0;
    while (i < typed.size() && i < back.size() && typed[i] == back[i])
        ++i;
    return Code_Points(typed.mid(std::max<qsizetype>(0, i - 1), 3)).toStdString() + " came back as " +
           Code_Points(back.mid(std::max<qsizetype>(0, i - 1), 3)).toStdString();
}

} // namespace

TEST_F(ParGenTlsTexts, ACharacterTheFileCannotHoldIsRefusedAndEveryOtherReachesTheFileAndTheImage)
{
    // With the separators a file's writer gives meaning to, the controls a word processor's copy holds and the
    // non-characters past the first of their kind the table holds.
    const std::vector<QString> characters =
        With_Separators(Character_Table(), QStringLiteral("\t\n\r\x01\x0B\uFFFE\uFFFF"));
    RecordProperty("characters", int(characters.size()));
    for (const TTlsText& t : kTexts) {
        SCOPED_TRACE(t.Control);
        const QString name = QString::fromLatin1(t.Control);
        TFParGen& d = Show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        Set("E_NTP_Poll_Time", "60");
        if (!Control(name)->isVisible())
            QTest::mouseClick(Control("CB_TLS_Server_Enable"), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(Control(name)->isVisible());
        QString held;
        int refused = 0;
        for (const QString& c : characters) {
            SCOPED_TRACE(Code_Points(c).toStdString());
            const QString tried = QLatin1Char('a') + c + QLatin1Char('b');
            Paste(Control(name), tried);
            boxes.clear();
            if (d.Controllo_Dati()) {
                held += tried;
                continue;
            }
            ++refused;
            // Only what the file would write as another text is refused, and the message says which.
            EXPECT_NE(Xml::Holdable(tried), tried);
            EXPECT_EQ(boxes.texts(), QStringList{Lang(4096).arg(Lang(t.Caption), Char_Name(tried, 1))});
            EXPECT_EQ(d.focusWidget(), Control(name));
        }
        // The key password's line break as a password manager pastes it, and the blanks around it.
        held += QStringLiteral("\r\n \r\n");
        EXPECT_GE(refused, 7);   // U+0000, U+0001, U+000B, U+FFFE, U+FFFF and each half of a pair alone at least
        Paste(Control(name), held);
        boxes.clear();
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        ASSERT_EQ(boxes.texts(), QStringList{});
        ASSERT_EQ(d.ModalResult(), mrOk);
        d.hide();

        // The rich edits hold lines: a CR LF, a CR, a paragraph separator or one of the two non-characters the
        // rich text marks its frames with, pasted, is a line break there, shown and written as a LF.
        QString shown = held;
        if (d.Controls().Memo(name)) {
            shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (const QChar line : {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(0xFDD0), QChar(0xFDD1)})
                shown.replace(line, QLatin1Char('\n'));
        }
        Show();
        const QString back = d.Controls().Text(name);
        EXPECT_TRUE(back == shown) << Parting(shown, back);
        TBank_Images images;
        QString error;
        ASSERT_TRUE(Compile_Project(TProjectFiles::Current(), images, &error)) << error.toStdString();
        const QByteArray image = Image_Text(images.Bank2, t.Header);
        EXPECT_TRUE(image == shown.toUtf8()) << Parting(shown, QString::fromUtf8(image));
        Set(name, QString());
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        d.hide();
    }
}
