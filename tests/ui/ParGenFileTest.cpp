#include "ParGenFixture.h"
#include "support/FileSizeLimit.h"

#include "core/UComon.h"
#include "core/ULanguage.h"
#include "ui/ParGenEdit.h"
#include "ui/ParGenRows.h"
#include "widgets/button/SbButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cerrno>
#include <cstring>

namespace {

QString Data(const char* relative)
{
    return QStringLiteral(VX_TEST_DATA "/") + QLatin1String(relative);
}

using ParGenFile = ParGenDialog;

QString Text(const TFParGen& d, const char* name)
{
    return d.Controls().Edit(QString::fromLatin1(name))->text();
}
bool Checked(const TFParGen& d, const char* name)
{
    return d.Controls().Box(QString::fromLatin1(name))->isChecked();
}
int Index(const TFParGen& d, const char* name)
{
    return d.Controls().List(QString::fromLatin1(name))->currentIndex();
}

} // namespace

TEST_F(ParGenFile, NewProjectShowsTheDefaultsAndOkWritesThemWholeOnceAPollTimeIsGiven)
{
    TFParGen& d = Show();
    EXPECT_FALSE(d.Is_Change);
    EXPECT_EQ(Text(d, "E_IEC61850_Server_IP4"), "10");
    EXPECT_EQ(Text(d, "E_IEC61850_Server_DNS1"), "8");
    EXPECT_EQ(d.Controls().List("CB_BACnet_MSTP_Slave_Baudrate")->currentText(), "57600");
    EXPECT_EQ(d.Controls().List("CB_BACnet_Slave_Type")->currentText(), "BACnet/IP");

    // The empty poll time of a new project is refused, and nothing is written.
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{Lang(1921)});
    EXPECT_FALSE(QFile::exists(File_ParGen));
    EXPECT_EQ(d.ModalResult(), mrNone);

    Set("E_NTP_Poll_Time", "3600");
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    EXPECT_EQ(d.ModalResult(), mrOk);
    EXPECT_EQ(ParGenBytes(), ReadTestFile(Data("pargen_defaults_with_poll_time/ParGen.xml")));
}

TEST_F(ParGenFile, OlderElementNamesLoadIntoTheIEC61850PanelAndAreWrittenUnderTheNewNames)
{
    WriteParGen(ReadTestFile(Data("pargen_legacy_names/ParGen.xml")));
    TFParGen& d = Show();
    EXPECT_EQ(Text(d, "E_IEC61850_Server_IP1"), "10");
    EXPECT_EQ(Text(d, "E_IEC61850_Server_SM4"), "128");  // the new name wins over the older one
    EXPECT_TRUE(Checked(d, "CB_IEC61850_Server_En_GAT"));
    EXPECT_TRUE(Checked(d, "CB_TLS_Server_Enable"));      // "01" is the number 1
    EXPECT_EQ(d.Controls().Memo("E_TLS_Server_Key")->toPlainText(), "line one\nline two");
    EXPECT_FALSE(d.Is_Change);

    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(ParGenBytes(), ReadTestFile(Data("pargen_legacy_names/expected.xml")));
}

TEST_F(ParGenFile, FlagAndListTextsAreReadByTheirOwnRules)
{
    struct Case {
        const char* elements;
        const char* control;
        int expected;  // 1/0 for a box, the item index for a list
    };
    const Case cases[] = {
        {"<TLS_Server_Enable>01</TLS_Server_Enable>", "CB_TLS_Server_Enable", 1},
        {"<TLS_Server_Enable>yes</TLS_Server_Enable>", "CB_TLS_Server_Enable", 0},
        {"<TLS_Server_Enable_Known_Cert> 1 </TLS_Server_Enable_Known_Cert>", "CB_TLS_Server_En_Known_Cert", 1},
        {"<IEC61850_Server_EN_GAT>01</IEC61850_Server_EN_GAT>", "CB_IEC61850_Server_En_GAT", 0},
        {"<IEC61850_Server_EN_DNS>1</IEC61850_Server_EN_DNS>", "CB_IEC61850_Server_En_DNS", 1},
        {"<BACnet_Desc_Chars_Limit>true</BACnet_Desc_Chars_Limit>", "CB_BACnet_Slave_Desc_32_Chars", 0},
        {"<BACnet_Ser_Baudrate>fast</BACnet_Ser_Baudrate>", "CB_BACnet_MSTP_Slave_Baudrate", 3},
        {"<BACnet_Ser_Baudrate>0</BACnet_Ser_Baudrate>", "CB_BACnet_MSTP_Slave_Baudrate", 0},
        // A stored index outside the list loads as the element's default, never as "no item".
        {"<BACnet_Type>7</BACnet_Type>", "CB_BACnet_Slave_Type", 0},
        {"<BACnet_Ser_Baudrate>6</BACnet_Ser_Baudrate>", "CB_BACnet_MSTP_Slave_Baudrate", 3},
        {"<BACnet_Ser_Parity>-1</BACnet_Ser_Parity>", "CB_BACnet_MSTP_Slave_Parity", 0},
        {"<BACnet_Ser_Parity>2</BACnet_Ser_Parity>", "CB_BACnet_MSTP_Slave_Parity", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elements);
        WriteParGen(QByteArray("<Par_Gen>") + c.elements + "</Par_Gen>");
        TFParGen& d = Show();
        const QWidget* w = d.Controls().Control(QString::fromLatin1(c.control));
        const int got = qobject_cast<const QCheckBox*>(w) ? int(Checked(d, c.control)) : Index(d, c.control);
        EXPECT_EQ(got, c.expected);
        d.hide();
    }
}

TEST_F(ParGenFile, OutOfRangeIndexesAreSavedAsTheirDefaultsNotMinusOne)
{
    WriteParGen("<Par_Gen><BACnet_Type>7</BACnet_Type><BACnet_Ser_Baudrate>9</BACnet_Ser_Baudrate>"
                "<BACnet_Ser_Parity>3</BACnet_Ser_Parity><NTP_Poll_Time>1</NTP_Poll_Time></Par_Gen>");
    TFParGen& d = Show();
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    const QByteArray saved = ParGenBytes();
    EXPECT_TRUE(saved.contains("<BACnet_Type>0</BACnet_Type>"));
    EXPECT_TRUE(saved.contains("<BACnet_Ser_Baudrate>3</BACnet_Ser_Baudrate>"));
    EXPECT_TRUE(saved.contains("<BACnet_Ser_Parity>0</BACnet_Ser_Parity>"));
    EXPECT_FALSE(saved.contains("-1"));
}

TEST_F(ParGenFile, ALongNameFromTheFileSurvivesLoadingAndSavingWhileTypingStaysLimited)
{
    const QByteArray longName = "Averyveryverylongname123";  // 24 characters, upper case from the file
    WriteParGen("<Par_Gen><BACnet_NAME_STA>" + longName + "</BACnet_NAME_STA><NTP_Poll_Time>1</NTP_Poll_Time></Par_Gen>");
    TFParGen& d = Show();
    TParEdit* name = d.Controls().Edit("E_BACnet_IP_Slave_Device_Name");
    EXPECT_EQ(name->text(), QString::fromLatin1(longName));
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, "x");
    EXPECT_EQ(name->text(), QString::fromLatin1(longName));  // no room to type
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);             // upper-case letters pass the name check
    EXPECT_TRUE(ParGenBytes().contains("<BACnet_NAME_STA>" + longName + "</BACnet_NAME_STA>"));

    // A name typed from scratch stops at 15 characters and is lower-cased as typed.
    TParEdit* mstp = d.Controls().Edit("E_BACnet_MSTP_Slave_Device_Name");
    mstp->clear();
    QTest::keyClicks(mstp, "ABCdefghijklmnopqrst");
    EXPECT_EQ(mstp->text(), "abcdefghijklmno");
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    mstp->paste();
    EXPECT_EQ(mstp->text(), "abcdefghijklmno");
    // Within a long text the user may still delete.
    name->end(false);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QString::fromLatin1(longName.left(23)));
}

TEST_F(ParGenFile, AFileThatIsNotWellFormedIsReportedThenTheDefaultsShownAndNothingWrittenUntilOk)
{
    const QByteArray broken = "<Par_Gen><IEC61850_Server_IP1>1</IEC61850_Server_IP1>";
    WriteParGen(broken);
    TFParGen& d = Show();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(boxes.texts()[0].contains("not well-formed")) << boxes.texts()[0].toStdString();
    EXPECT_EQ(Text(d, "E_IEC61850_Server_IP1"), "192");
    EXPECT_FALSE(d.Is_Change);
    EXPECT_EQ(ParGenBytes(), broken);

    Set("E_NTP_Poll_Time", "3600");
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    EXPECT_EQ(ParGenBytes(), ReadTestFile(Data("pargen_defaults_with_poll_time/ParGen.xml")));
}

// Behind a declaration the editor once showed the defaults, and OK wrote them over the user's values.
TEST_F(ParGenFile, ValuesBehindADeclarationOrACommentAreShown)
{
    for (const QByteArray& prefix : {QByteArray("<?xml version=\"1.0\"?>"), QByteArray("<!-- note -->")}) {
        SCOPED_TRACE(prefix.toStdString());
        WriteParGen(prefix + "<Par_Gen><IEC61850_Server_Port>2102</IEC61850_Server_Port></Par_Gen>");
        TFParGen& d = Show();
        EXPECT_EQ(Text(d, "E_IEC61850_Server_Port"), "2102");
        EXPECT_TRUE(boxes.texts().isEmpty());
        d.hide();
    }
}

TEST_F(ParGenFile, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpenWithItsEntries)
{
    TFParGen& d = Show();
    Set("E_NTP_Poll_Time", "60");
    File_ParGen = project + "/missing folder/ParGen.xml";
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("cannot be written")) << boxes.texts()[0].toStdString();
    EXPECT_EQ(d.ModalResult(), mrNone);
    EXPECT_EQ(Text(d, "E_NTP_Poll_Time"), "60");
    EXPECT_TRUE(d.Is_Change);
}

// On a full disk OK closed as if saved and left ParGen.xml empty.
TEST_F(ParGenFile, OnAFullDiskOkKeepsTheOldFileAndTheDialogAndSaysWhy)
{
    const QByteArray old = "<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>";
    WriteParGen(old);
    TFParGen& d = Show();
    Set("E_NTP_Poll_Time", "120");
    {
        const FileSizeLimit full(0);
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    }
    EXPECT_EQ(boxes.texts(), QStringList{"Error! The file " + File_ParGen + " cannot be written: " + FileSizeLimit::Reason()});
    EXPECT_EQ(d.ModalResult(), mrNone);
    EXPECT_EQ(ParGenBytes(), old);
    EXPECT_EQ(QDir(project).entryList({"*ParGen*"}, QDir::Files), QStringList{"ParGen.xml"});
}

// With ParGen.xml a symbolic link to a file outside the project, OK wrote there.
TEST_F(ParGenFile, ALinkLeadingOutsideTheProjectIsRefusedAndNothingWritten)
{
    QTemporaryDir outside;
    const QString stolen = outside.filePath("stolen.xml");
    const QByteArray before = "<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>";
    {
        QFile f(stolen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    ASSERT_TRUE(QFile::link(stolen, File_ParGen));
    TFParGen& d = Show();
    Set("E_NTP_Poll_Time", "120");
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"Error! " + File_ParGen + " leads outside the folder " + project +
                                         ": nothing was written"});
    EXPECT_EQ(d.ModalResult(), mrNone);
    EXPECT_EQ(ReadTestFile(stolen), before);
    EXPECT_TRUE(QFileInfo(File_ParGen).isSymLink());
}

// ParGen.xml a link to itself: OK was refused as leading outside the project; it is a loop, and said so.
TEST_F(ParGenFile, ALinkLoopIsRefusedAsALoop)
{
    ASSERT_TRUE(QFile::link(File_ParGen, File_ParGen));
    TFParGen& d = Show();   // says the file cannot be read
    Set("E_NTP_Poll_Time", "120");
    boxes.clear();
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"Error! The file " + File_ParGen + " cannot be written: " +
                                         QString::fromLocal8Bit(std::strerror(ELOOP))});
    EXPECT_EQ(d.ModalResult(), mrNone);
    EXPECT_TRUE(QFileInfo(File_ParGen).isSymLink());
}

// A 1 MB key on one line took minutes to show: each line of the wrapped text measured the rest of it.
TEST_F(ParGenFile, AOneMegabyteSingleLineKeyIsShownAndWrittenWhole)
{
    const QByteArray key = "-----BEGIN PRIVATE KEY-----" + QByteArray(1024 * 1024, 'k') + "-----END PRIVATE KEY-----";
    WriteParGen("<Par_Gen><TLS_Server_Key>" + key + "</TLS_Server_Key><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>");
    TFParGen& d = Show();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(Value("E_TLS_Server_Key").toLatin1(), key);
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    EXPECT_EQ(d.ModalResult(), mrOk);
    EXPECT_TRUE(ParGenBytes().contains("<TLS_Server_Key>" + key + "</TLS_Server_Key>"));
}

TEST_F(ParGenFile, BothBACnetSidesAndUncheckedAddressesAreWrittenAsTyped)
{
    TFParGen& d = Show();
    Set("CB_BACnet_Slave_Type", "1");
    Set("E_BACnet_IP_Slave_IP1", "300");   // not checked for MS/TP
    Set("E_IEC61850_Server_GAT2", "999");  // gateway box unchecked
    Set("E_NTP_Poll_Time", "5");
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty());
    const QByteArray saved = ParGenBytes();
    EXPECT_TRUE(saved.contains("<BACnet_Type>1</BACnet_Type><BACnet_IP1>300</BACnet_IP1>"));
    EXPECT_TRUE(saved.contains("<IEC61850_Server_GAT2>999</IEC61850_Server_GAT2>"));
}

namespace {

// Every element of the file with its control and a value other than the control's default.
struct ElementCase {
    const char* element;
    const char* control;
    const char* value;  // text; "1" checks a box; a list's item index
};
const ElementCase kElements[] = {
    {"IEC61850_Server_IP1", "E_IEC61850_Server_IP1", "11"},
    {"IEC61850_Server_IP2", "E_IEC61850_Server_IP2", "12"},
    {"IEC61850_Server_IP3", "E_IEC61850_Server_IP3", "13"},
    {"IEC61850_Server_IP4", "E_IEC61850_Server_IP4", "14"},
    {"IEC61850_Server_SM1", "E_IEC61850_Server_SM1", "21"},
    {"IEC61850_Server_SM2", "E_IEC61850_Server_SM2", "22"},
    {"IEC61850_Server_SM3", "E_IEC61850_Server_SM3", "23"},
    {"IEC61850_Server_SM4", "E_IEC61850_Server_SM4", "24"},
    {"IEC61850_Server_GAT1", "E_IEC61850_Server_GAT1", "31"},
    {"IEC61850_Server_GAT2", "E_IEC61850_Server_GAT2", "32"},
    {"IEC61850_Server_GAT3", "E_IEC61850_Server_GAT3", "33"},
    {"IEC61850_Server_GAT4", "E_IEC61850_Server_GAT4", "34"},
    {"IEC61850_Server_EN_GAT", "CB_IEC61850_Server_En_GAT", "1"},
    {"IEC61850_Server_DNS1", "E_IEC61850_Server_DNS1", "41"},
    {"IEC61850_Server_DNS2", "E_IEC61850_Server_DNS2", "42"},
    {"IEC61850_Server_DNS3", "E_IEC61850_Server_DNS3", "43"},
    {"IEC61850_Server_DNS4", "E_IEC61850_Server_DNS4", "44"},
    {"IEC61850_Server_EN_DNS", "CB_IEC61850_Server_En_DNS", "1"},
    {"IEC61850_Server_Port", "E_IEC61850_Server_Port", "2102"},
    {"IEC61850_Server_Password", "E_IEC61850_Server_Password", "pw"},
    {"TLS_Server_Enable", "CB_TLS_Server_Enable", "1"},
    {"TLS_Server_Key", "E_TLS_Server_Key", "key"},
    {"TLS_Server_Key_Password", "E_TLS_Server_Key_Pass", "keypass"},
    {"TLS_Server_Server_Certificate", "E_TLS_Server_Server_Cert", "server cert"},
    {"TLS_Server_Root_Certificate", "E_TLS_Server_Root_Cert", "root cert"},
    {"TLS_Server_Enable_Known_Cert", "CB_TLS_Server_En_Known_Cert", "1"},
    {"BACnet_Type", "CB_BACnet_Slave_Type", "1"},
    {"BACnet_IP1", "E_BACnet_IP_Slave_IP1", "51"},
    {"BACnet_IP2", "E_BACnet_IP_Slave_IP2", "52"},
    {"BACnet_IP3", "E_BACnet_IP_Slave_IP3", "53"},
    {"BACnet_IP4", "E_BACnet_IP_Slave_IP4", "54"},
    {"BACnet_SM1", "E_BACnet_IP_Slave_SM1", "61"},
    {"BACnet_SM2", "E_BACnet_IP_Slave_SM2", "62"},
    {"BACnet_SM3", "E_BACnet_IP_Slave_SM3", "63"},
    {"BACnet_SM4", "E_BACnet_IP_Slave_SM4", "64"},
    {"BACnet_GAT1", "E_BACnet_IP_Slave_GAT1", "71"},
    {"BACnet_GAT2", "E_BACnet_IP_Slave_GAT2", "72"},
    {"BACnet_GAT3", "E_BACnet_IP_Slave_GAT3", "73"},
    {"BACnet_GAT4", "E_BACnet_IP_Slave_GAT4", "74"},
    {"BACnet_EN_GAT", "CB_BACnet_IP_Slave_GAT", "1"},
    {"BACnet_PORT", "E_BACnet_IP_Slave_Port", "47809"},
    {"BACnet_NAME_STA", "E_BACnet_IP_Slave_Device_Name", "ipname"},
    {"BACnet_DEV_IDE", "E_BACnet_IP_Slave_Device_Identifier", "77"},
    {"BACnet_Ser_Baudrate", "CB_BACnet_MSTP_Slave_Baudrate", "5"},
    {"BACnet_Ser_Parity", "CB_BACnet_MSTP_Slave_Parity", "2"},
    {"BACnet_Ser_ID", "E_BACnet_MSTP_Slave_MAC_Address", "9"},
    {"BACnet_Ser_NAME_STA", "E_BACnet_MSTP_Slave_Device_Name", "mstpname"},
    {"BACnet_Ser_Max_Master", "E_BACnet_MSTP_Slave_Max_Master", "17"},
    {"BACnet_Ser_Max_Info_Frames", "E_BACnet_MSTP_Slave_Max_Info_Frame", "18"},
    {"BACnet_Ser_DEV_IDE", "E_BACnet_MSTP_Slave_Device_Instance", "19"},
    {"BACnet_Ser_Network", "E_BACnet_MSTP_Slave_Network", "20"},
    {"BACnet_Desc_Chars_Limit", "CB_BACnet_Slave_Desc_32_Chars", "1"},
    {"NTP_Server_URL", "E_NTP_Server_URL", "ntp.example"},
    {"NTP_Poll_Time", "E_NTP_Poll_Time", "99"},
};

} // namespace

TEST_F(ParGenFile, EachElementIsReadIntoItsOwnControlAndWrittenBackFromIt)
{
    for (const ElementCase& c : kElements) {
        SCOPED_TRACE(c.element);
        const QByteArray element = QByteArray("<") + c.element + ">" + c.value + "</" + c.element + ">";
        const QByteArray pollTime = QByteArray(c.element) == "NTP_Poll_Time" ? "" : "<NTP_Poll_Time>1</NTP_Poll_Time>";
        WriteParGen("<Par_Gen>" + pollTime + element + "</Par_Gen>");
        TFParGen& d = Show();
        EXPECT_EQ(Value(QString::fromLatin1(c.control)), QString::fromLatin1(c.value));
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
        EXPECT_TRUE(ParGenBytes().contains(element)) << ParGenBytes().toStdString();
        d.hide();
    }
}

TEST_F(ParGenFile, TextsAreKeptExactlyThroughSavingAndLoading)
{
    const std::pair<const char*, const char*> texts[] = {
        {"E_IEC61850_Server_Password", "   "},  // blanks alone
        {"E_TLS_Server_Key_Pass", "\r\n \r\n"},  // CR LF and blanks alone
        {"E_TLS_Server_Server_Cert", " a <&> b "},
        {"E_NTP_Server_URL", " pool.ntp.org"},
        {"E_TLS_Server_Key", "-----BEGIN-----\n\nabc\n-----END-----\n"},
        {"E_TLS_Server_Root_Cert", "\n"},
    };
    TFParGen& d = Show();
    Set("E_NTP_Poll_Time", "60");
    for (const auto& [name, text] : texts)
        Set(QString::fromLatin1(name), QString::fromLatin1(text));
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
    d.hide();
    for (const auto& [name, text] : texts)
        Set(QString::fromLatin1(name), QStringLiteral("changed"));
    d.show();  // reads the file again
    for (const auto& [name, text] : texts)
        EXPECT_EQ(Value(QString::fromLatin1(name)), QString::fromLatin1(text)) << name;
}
