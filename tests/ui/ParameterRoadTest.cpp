// The parameters a user types into Set Communication, carried through the update step into the images and
// through the EDE step into the object list.
#include "core/UComon.h"
#include "support/FileDialogRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/ModalDriver.h"
#include "support/TempProgramFolder.h"
#include "ui/ParGenEdit.h"
#include "ui/ParGenRows.h"
#include "ui/UParGen.h"
#include "ui/UVostrelanteFirmWare.h"
#include "widgets/button/SbButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

std::uint32_t U32(const QByteArray& b, int at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// Replaces the edit's text as a user does: select all, type.
void Retype(TParEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(ParameterRoad, TypedMSTPParametersReachTheImagesAndTheEdeFile)
{
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    const auto main = std::make_unique<TFVostrelanteFirmWare>(folder.path());
    auto* pargen = new TFParGen(main.get());
    main->Add_Window(QStringLiteral("FParGen"), pargen, [pargen] { pargen->Set_Lang(); });
    int updates = 0;
    main->OnShowBoot = [&updates](std::uint32_t BACnetType, std::uint32_t) { updates += BACnetType == 1 ? 1 : 100; };
    main->show();
    const QString project = folder.makeProject(QStringLiteral("Road"));
    Project_Name = QStringLiteral("Road");
    Project_Dir = project;
    main->Set_Files();

    OnNextModal([&](QWidget*) {
        const TParControls& c = pargen->Controls();
        QTest::keyClick(c.List(QStringLiteral("CB_BACnet_Slave_Type")), Qt::Key_Down);   // BACnet MS/TP
        Retype(c.Edit(QStringLiteral("E_IEC61850_Server_IP4")), QStringLiteral("77"));
        Retype(c.Edit(QStringLiteral("E_BACnet_MSTP_Slave_MAC_Address")), QStringLiteral("12"));
        Retype(c.Edit(QStringLiteral("E_BACnet_MSTP_Slave_Device_Instance")), QStringLiteral("4194303"));
        Retype(c.Edit(QStringLiteral("E_BACnet_MSTP_Slave_Device_Name")), QStringLiteral("Road7"));
        QTest::mouseClick(c.Box(QStringLiteral("CB_BACnet_Slave_Desc_32_Chars")), Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 5));
        Retype(c.Edit(QStringLiteral("E_NTP_Server_URL")), QStringLiteral("pool.ntp.org"));
        Retype(c.Edit(QStringLiteral("E_NTP_Poll_Time")), QStringLiteral("64"));
        QTest::mouseClick(pargen->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(main->Btn_Prm_Gen, Qt::LeftButton);
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();

    const QString mnemonic = QStringLiteral("Supply air temperature of the north wing");   // 40 characters
    folder.writeFile(QStringLiteral("PROJECTS/Road/BACnet_Slave_SetAccess.xml"),
                     "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"8\" "
                     "Bit=\"\" Length=\"4\" Swap=\"N\" Mnemonic=\"" + mnemonic.toLatin1() +
                         "\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");

    QTest::mouseClick(main->Btn_CreateBin, Qt::LeftButton);
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(updates, 1);
    const QByteArray bank1 = ReadAll(project + "/bin/bank1.bin");
    const QByteArray bank2 = ReadAll(project + "/bin/bank2.bin");
    ASSERT_EQ(bank1.size(), 2048);
    // MS/TP: the IEC 61850 server's address where the device address stands.
    EXPECT_EQ(bank1.mid(40, 4), QByteArray("\xC0\xA8\x00\x4D", 4));
    EXPECT_EQ(U32(bank1, 388), 0u);
    EXPECT_EQ(static_cast<std::uint8_t>(bank1[256]), 12);
    EXPECT_EQ(U32(bank1, 300), 4194303u);
    EXPECT_EQ(U32(bank1, 400), 57600u);   // the list's fourth rate, the new project's choice
    EXPECT_EQ(bank1.mid(80, 16), QByteArray("road7").leftJustified(16, '\0'));   // lower-cased as typed
    EXPECT_EQ(U32(bank1, 60), 0xA0000u);
    EXPECT_EQ(U32(bank1, 64), 64u);
    EXPECT_EQ(U32(bank1, 312), 1u);
    ASSERT_GT(bank2.size(), 0x10C00);
    EXPECT_EQ(bank2.left(13), QByteArray("pool.ntp.org\0", 13));
    // 32-character names: the pool follows a table of 1023 entries.
    EXPECT_EQ(U32(bank2, 1024), 8u);
    EXPECT_EQ(U32(bank2, 1024 + 8), 0xA43F1u);
    EXPECT_EQ(bank2.mid(0x43F1, 33), mnemonic.left(32).toLatin1() + '\0');

    FileDialogRecorder files;
    files.choose(project + "/road");
    QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    const QList<QByteArray> lines = ReadAll(project + "/road.csv").split('\n');
    ASSERT_EQ(lines.size(), 9);   // seven header lines, one object, the empty rest after the last break
    const QByteArray name = mnemonic.left(32).toLatin1();
    EXPECT_EQ(lines[7], "4194303_" + mnemonic.toLatin1() + "_0;4194303;" + name + ";0;0;" + name + ";62;\r");
}
