// The parameters a user types into Set Communication, carried through the update step into the images and
// through the EDE step into the object list.
#include "core/ProjectFile.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBincc.h"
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
#include <functional>
#include <memory>
#include <optional>

namespace {

// A file that cannot be opened yields the nine bytes "<missing>" instead of an empty array, so a
// later size or content check fails with a text that tells an absent file from an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Puts the number together low byte first: the loop runs from the highest byte down, so the bytes
// 00 E1 00 00 give 0xE100 = 57600. The cast to an unsigned byte matters where char is signed, as a
// byte of 0x80 or more would otherwise fill the upper bits with ones. The caller must make sure
// that the array reaches at least to `at` + 3.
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
    // Without the selection the new keys would join the old text. Typing key by key, rather than
    // setting the text, also takes the input through the edit's own key handling.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(ParameterRoad, TypedMSTPParametersReachTheImagesAndTheEdeFile)
{
    // Locals are destroyed in reverse order, so the main window goes before the recorder and
    // before the folder whose path it was given.
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    const auto main = std::make_unique<TFVostrelanteFirmWare>(folder.path());
    auto* pargen = new TFParGen(main.get());
    main->Add_Window(QStringLiteral("FParGen"), pargen, [pargen] { pargen->Set_Lang(); });
    int updates = 0;
    // A call adds 1 for type 1 and 100 for another type, so a final count of 1 means one single
    // call with type 1. Two such calls would give 2, a wrong type at least 100.
    main->OnShowBoot = [&updates](std::uint32_t BACnetType, std::uint32_t) { updates += BACnetType == 1 ? 1 : 100; };
    main->show();
    const QString project = folder.makeProject(QStringLiteral("Road"));
    // Both globals are set before Set_Files, so that call already finds the new project in them.
    Project_Name = QStringLiteral("Road");
    Project_Dir = project;
    main->Set_Files();

    // Armed before the button press further down, because that press does not return until the
    // modal window has closed. For the same reason the handler may hold the locals by reference.
    OnNextModal([&](QWidget*) {
        const TParControls& c = pargen->Controls();
        QTest::keyClick(c.List(QStringLiteral("CB_BACnet_Slave_Type")), Qt::Key_Down);   // BACnet MS/TP
        Retype(c.Edit(QStringLiteral("E_IEC61850_Server_IP4")), QStringLiteral("77"));
        Retype(c.Edit(QStringLiteral("E_BACnet_MSTP_Slave_MAC_Address")), QStringLiteral("12"));
        // 4194303 is 2^22 - 1, the highest instance the window takes; the next test has 4194304
        // refused.
        Retype(c.Edit(QStringLiteral("E_BACnet_MSTP_Slave_Device_Instance")), QStringLiteral("4194303"));
        Retype(c.Edit(QStringLiteral("E_BACnet_MSTP_Slave_Device_Name")), QStringLiteral("Road7"));
        // A check box answers a click only on its box or its text. The default target is the
        // middle of the widget, which may lie beside them, so a point near the left edge is given.
        QTest::mouseClick(c.Box(QStringLiteral("CB_BACnet_Slave_Desc_32_Chars")), Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 5));
        Retype(c.Edit(QStringLiteral("E_NTP_Server_URL")), QStringLiteral("pool.ntp.org"));
        Retype(c.Edit(QStringLiteral("E_NTP_Poll_Time")), QStringLiteral("64"));
        QTest::mouseClick(pargen->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(main->Btn_Prm_Gen, Qt::LeftButton);
    // No message means that OK refused nothing. Going on after a refusal would only compare images
    // built from other values.
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();

    const QString mnemonic = QStringLiteral("Supply air temperature of the north wing");   // 40 characters
    // Must be on disk before Create is pressed. One row to read and none to write leave exactly
    // one object to expect, and its name is longer than the 32 characters chosen above, so the cut
    // becomes visible.
    folder.writeFile(QStringLiteral("PROJECTS/Road/BACnet_Slave_SetAccess.xml"),
                     "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"8\" "
                     "Bit=\"\" Length=\"4\" Swap=\"N\" Mnemonic=\"" + mnemonic.toLatin1() +
                         "\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");

    QTest::mouseClick(main->Btn_CreateBin, Qt::LeftButton);
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(updates, 1);
    const QByteArray bank1 = ReadAll(project + "/bin/bank1.bin");
    const QByteArray bank2 = ReadAll(project + "/bin/bank2.bin");
    // Guards the fixed offsets read below; the nine bytes of "<missing>" would end the test here
    // too.
    ASSERT_EQ(bank1.size(), 2048);
    // MS/TP: the IEC 61850 server's address where the device address stands.
    EXPECT_EQ(bank1.mid(40, 4), QByteArray("\xC0\xA8\x00\x4D", 4));
    // With MS/TP the server's address has taken the place at 40, so 388 stays zero. Beside
    // BACnet/IP the next test finds the address at 388.
    EXPECT_EQ(U32(bank1, 388), 0u);
    EXPECT_EQ(static_cast<std::uint8_t>(bank1[256]), 12);
    EXPECT_EQ(U32(bank1, 300), 4194303u);
    EXPECT_EQ(U32(bank1, 400), 57600u);   // the list's fourth rate, the new project's choice
    EXPECT_EQ(bank1.mid(80, 16), QByteArray("road7").leftJustified(16, '\0'));   // lower-cased as typed
    // 0xA0000 goes with offset 0 of bank2, where the NTP server's name is found below, just as
    // 0xA43F1 goes with offset 0x43F1.
    EXPECT_EQ(U32(bank1, 60), 0xA0000u);
    EXPECT_EQ(U32(bank1, 64), 64u);
    EXPECT_EQ(U32(bank1, 312), 1u);
    ASSERT_GT(bank2.size(), 0x10C00);
    // The length is passed because a plain C string would end before its zero: 12 characters and
    // the terminator make 13.
    EXPECT_EQ(bank2.left(13), QByteArray("pool.ntp.org\0", 13));
    // 32-character names: the pool follows a table of 1023 entries.
    EXPECT_EQ(U32(bank2, 1024), 8u);
    // The number fits 16-byte entries starting at 1024: 1024 + 1023 * 16 + 1 = 17393 = 0x43F1, one
    // byte past the end of the table.
    EXPECT_EQ(U32(bank2, 1024 + 8), 0xA43F1u);
    // The stored name is "Supply air temperature of the no", 32 characters closed by a zero, hence
    // 33 bytes.
    EXPECT_EQ(bank2.mid(0x43F1, 33), mnemonic.left(32).toLatin1() + '\0');

    FileDialogRecorder files;
    // The answer has to be set before the press that asks for a file. It carries no extension, yet
    // the file read back is road.csv.
    files.choose(project + "/road");
    QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    const QList<QByteArray> lines = ReadAll(project + "/road.csv").split('\n');
    ASSERT_EQ(lines.size(), 9);   // seven header lines, one object, the empty rest after the last break
    const QByteArray name = mnemonic.left(32).toLatin1();
    // The first column keeps the full mnemonic while both name columns hold the cut one. The split
    // removes line feeds only, so the carriage return is still there.
    EXPECT_EQ(lines[7], "4194303_" + mnemonic.toLatin1() + "_0;4194303;" + name + ";0;0;" + name + ";62;\r");
}

// Number spellings typed into the parameters the images hold: OK refuses a spelling with its message, or the
// image holds the very value the window accepted.
TEST(ParameterRoad, TypedNumberSpellingsReachTheImagesAsTheWindowAcceptedThem)
{
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    const auto main = std::make_unique<TFVostrelanteFirmWare>(folder.path());
    auto* pargen = new TFParGen(main.get());
    main->Add_Window(QStringLiteral("FParGen"), pargen, [pargen] { pargen->Set_Lang(); });
    main->show();
    Project_Name = QStringLiteral("Spell");
    Project_Dir = folder.makeProject(Project_Name);
    main->Set_Files();

    using TImages = std::pair<QByteArray, QByteArray>;
    struct TSpelling {
        QString Text;
        std::optional<std::uint32_t> Value;   // none: OK refuses it
    };
    // Read fetches the field's value from the compiled pair, Bank1 first and Bank2 second. A
    // control may have two rows when its place in the image depends on the BACnet type, as
    // E_IEC61850_Server_IP1 does.
    struct TField {
        const char* Control;
        int Text;                                      // the refusal's message
        bool MSTP;                                     // checked and compiled with BACnet MS/TP only
        std::function<std::uint32_t(const TImages&)> Read;
        std::vector<TSpelling> Spellings;
    };
    // The offset is captured by value, since the parameter is gone by the time the reader runs.
    // Passing through an unsigned byte keeps 0xFF at 255 when it is widened.
    const auto u8 = [](int at) { return [at](const TImages& i) { return std::uint32_t(std::uint8_t(i.first[at])); }; };
    const auto u16 = [](int at) {
        // Four bytes are read and the low two kept, so whatever stands behind the field does not
        // disturb the comparison.
        return [at](const TImages& i) { return std::uint32_t(U32(i.first, at) & 0xFFFF); };
    };
    const auto u32 = [](int at) { return [at](const TImages& i) { return U32(i.first, at); }; };
    // Every field shares the spellings that no range admits. (In an address part "." moves on to the next.)
    const std::vector<TSpelling> never = {{"-1", {}}, {"0x10", {}}, {"$10", {}}, {"1e1", {}}, {"1,0", {}},
                                          {"abc", {}}, {"18446744073709551617", {}}, {"1 2", {}}};
    // Blanks at the ends, a leading plus, leading zeros and "-0" are accepted and must come out as
    // the plain number: "104 " as 104. The port fields also refuse 10000 or 10001 inside their
    // range, and another spelling such as "+10000" must not get round that.
    const std::vector<TField> fields = {
        {"E_IEC61850_Server_Port", 437, false,
         [](const TImages& i) { return U32(i.second, 0x10C00) & 0xFFFF; },
         {{"102", 102}, {"0102", 102}, {"+102", 102}, {" 103", 103}, {"104 ", 104}, {"65535", 65535}, {"0", 0},
          {"-0", 0}, {"65536", {}}, {"10000", {}}, {"102.0", {}}, {"+10000", {}}, {"010000", {}}}},
        {"E_BACnet_IP_Slave_Port", 766, false, u16(58),
         {{"47808", 47808}, {"047808", 47808}, {"+1", 1}, {" 2", 2}, {"65535", 65535}, {"65536", {}},
          {"10001", {}}, {" 10000 ", {}}}},
        {"E_BACnet_IP_Slave_Device_Identifier", 768, false, u32(308),
         {{"4194303", 4194303}, {"0", 0}, {"0004194303", 4194303}, {"4194304", {}}, {"4294967297", {}}, {"1.5", {}}}},
        {"E_NTP_Poll_Time", 1921, false, u32(64),
         {{"10000000", 10000000}, {"0", 0}, {"+64", 64}, {"10000001", {}}}},
        {"E_BACnet_IP_Slave_IP4", 757, false, u8(43), {{"255", 255}, {"007", 7}, {"+8", 8}, {"256", {}}}},
        // The IEC 61850 server's address stands at 388 beside BACnet/IP, where the device's does with MS/TP.
        {"E_IEC61850_Server_IP1", 607, false, u8(388), {{"0", 0}, {" 10", 10}, {"256", {}}}},
        {"E_IEC61850_Server_IP1", 607, true, u8(40), {{"255", 255}, {"010", 10}, {"-0", 0}, {"300", {}}}},
        {"E_BACnet_MSTP_Slave_MAC_Address", 769, true, u8(256), {{"127", 127}, {"0", 0}, {"128", {}}}},
        {"E_BACnet_MSTP_Slave_Max_Master", 770, true, u8(257), {{"1", 1}, {"127", 127}, {"0", {}}, {"128", {}}}},
        {"E_BACnet_MSTP_Slave_Max_Info_Frame", 771, true, u8(258), {{"100", 100}, {"1", 1}, {"101", {}}}},
        {"E_BACnet_MSTP_Slave_Network", 773, true, u16(270), {{"65534", 65534}, {"1", 1}, {"65535", {}}, {"0", {}}}},
        {"E_BACnet_MSTP_Slave_Device_Instance", 772, true, u32(300), {{"4194303", 4194303}, {"4194304", {}}}},
    };

    for (const bool mstp : {false, true}) {
        SCOPED_TRACE(mstp ? "MS/TP" : "IP");
        // Round n types the n-th accepted spelling of every field, then compiles.
        for (std::size_t round = 0;; ++round) {
            std::vector<std::pair<const TField*, TSpelling>> typed;
            // Turns false when a spelling that should be refused closes the window. A flag is
            // needed because an assertion inside the handler would leave only the handler, not the
            // test.
            bool refused_all = true;
            OnNextModal([&](QWidget*) {
                const TParControls& c = pargen->Controls();
                auto* type = c.List(QStringLiteral("CB_BACnet_Slave_Type"));
                // Pressed again in each round, so it relies on the list staying on its entry once
                // it is there.
                QTest::keyClick(type, mstp ? Qt::Key_Down : Qt::Key_Up);
                for (const TField& f : fields) {
                    if (f.MSTP != mstp)
                        continue;
                    TParEdit* edit = c.Edit(QString::fromLatin1(f.Control));
                    // Put back after each refusal, so only one field is wrong at a time and the
                    // message can be matched to it.
                    const QString valid = edit->text();
                    std::vector<TSpelling> spellings = f.Spellings;
                    spellings.insert(spellings.end(), never.begin(), never.end());
                    // The refusals in the first round only.
                    for (const TSpelling& s : spellings) {
                        if (round > 0 || s.Value)
                            continue;
                        SCOPED_TRACE(f.Control + std::string(" \"") + s.Text.toStdString() + '"');
                        Retype(edit, s.Text);
                        // Leaves this refusal's message as the only one; a second box would add a
                        // '|' to the joined text and fail the comparison.
                        boxes.clear();
                        QTest::mouseClick(pargen->Btn_OK, Qt::LeftButton);
                        EXPECT_EQ(boxes.texts().join('|').toStdString(), Lang(f.Text).toStdString());
                        // A refusal keeps the window open. Once it has closed, further keys would
                        // go to a hidden window, so the handler ends here.
                        if (!pargen->isVisible()) {
                            refused_all = false;
                            return;
                        }
                        Retype(edit, valid);
                    }
                    std::size_t n = 0;
                    // The count moves on only at accepted spellings, because && stops before n++
                    // at a refused one. For Max_Master in round 1, "1" is passed over as number 0
                    // and "127" is typed. A field with no spelling left for the round types
                    // nothing and is not compared.
                    for (const TSpelling& s : f.Spellings)
                        if (s.Value && n++ == round) {
                            Retype(edit, s.Text);
                            typed.emplace_back(&f, s);
                        }
                }
                // Drops the refusals of the first round, so a message printed below belongs to
                // this last OK.
                boxes.clear();
                QTest::mouseClick(pargen->Btn_OK, Qt::LeftButton);
            });
            QTest::mouseClick(main->Btn_Prm_Gen, Qt::LeftButton);
            ASSERT_TRUE(refused_all);
            ASSERT_FALSE(pargen->isVisible()) << boxes.texts().join('|').toStdString();
            // Ends the rounds. The longest BACnet/IP list has 8 accepted spellings, so rounds 0 to
            // 7 type something and round 8 stops; with MS/TP the longest has 3, so round 3 stops.
            if (typed.empty())
                break;
            TBank_Images images;
            QString error;
            ASSERT_TRUE(Compile_Project(TProjectFiles::Current(), images, &error)) << error.toStdString();
            for (const auto& [field, spelling] : typed)
                EXPECT_EQ(field->Read({images.Bank1, images.Bank2}), *spelling.Value)
                    << field->Control << " \"" << spelling.Text.toStdString() << '"';
        }
    }
}

// The device instance the window accepted in another spelling is the one number of the image and the EDE file.
TEST(ParameterRoad, ADeviceInstanceTypedWithBlanksAndZerosIsOneNumberInTheImageAndTheEdeFile)
{
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    const auto main = std::make_unique<TFVostrelanteFirmWare>(folder.path());
    auto* pargen = new TFParGen(main.get());
    main->Add_Window(QStringLiteral("FParGen"), pargen, [pargen] { pargen->Set_Lang(); });
    main->OnShowBoot = [](std::uint32_t, std::uint32_t) {};
    main->show();
    const QString project = folder.makeProject(QStringLiteral("Instance"));
    Project_Name = QStringLiteral("Instance");
    Project_Dir = project;
    main->Set_Files();
    OnNextModal([&](QWidget*) {
        const TParControls& c = pargen->Controls();
        // Joins blanks, a plus sign and leading zeros in one spelling of 77.
        Retype(c.Edit(QStringLiteral("E_BACnet_IP_Slave_Device_Identifier")), QStringLiteral(" +0077 "));
        Retype(c.Edit(QStringLiteral("E_NTP_Poll_Time")), QStringLiteral("60"));
        QTest::mouseClick(pargen->Btn_OK, Qt::LeftButton);
        if (pargen->isVisible())
            pargen->SetModalResult(mrCancel);   // refused: the failure shows below instead of a hang
    });
    QTest::mouseClick(main->Btn_Prm_Gen, Qt::LeftButton);
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    folder.writeFile(QStringLiteral("PROJECTS/Instance/BACnet_Slave_SetAccess.xml"),
                     R"(<BACnet_to_Modbus><BACnet_in_Read><row Data_Type="Analog Input" Eng_Unit="62" Position="8" )"
                     R"(Bit="" Length="4" Swap="N" Mnemonic="T"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>)");

    QTest::mouseClick(main->Btn_CreateBin, Qt::LeftButton);
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    // Beside BACnet/IP the instance stands at 308; with MS/TP the first test reads it at 300.
    EXPECT_EQ(U32(ReadAll(project + "/bin/bank1.bin"), 308), 77u);
    FileDialogRecorder files;
    files.choose(project + "/objects");
    QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    const QList<QByteArray> lines = ReadAll(project + "/objects.csv").split('\n');
    ASSERT_EQ(lines.size(), 9);
    // The instance appears twice, inside the first column and as the second, and both must be the
    // number 77. Copying the typed text into the file would show up here.
    EXPECT_EQ(lines[7], "77_T_0;77;T;0;0;T;62;\r");
}
