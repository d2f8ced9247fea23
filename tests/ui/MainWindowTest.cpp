/*
 * Drives the configurator's main window with clicks, direct timer calls and closes, then checks
 * the files left on disk, the messages and file dialogs asked for, and the global state. The
 * settings file is read while the window is constructed, so a test puts its files in place first
 * and then calls Start, unless it wants the file to change under a running window. The open
 * project lives in globals, which OpenProject sets after the start. Message boxes go to a recorder
 * that also gives the answers, and real modal windows are closed by a hook set before the click,
 * because the click returns only once they have closed.
 */
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "platform/Http.h"
#include "support/FileSizeLimit.h"
#include "support/FileDialogRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/QStringPrinter.h"
#include "support/ModalDriver.h"
#include "platform/SaveFile.h"
#include "support/TempProgramFolder.h"
#include "ui/UVostrelanteFirmWare.h"
#include "widgets/button/SbButton.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// A file that cannot be opened gives "<missing>" and not an empty array, so a comparison tells an
// absent file from an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Builds the settings file without blanks or line breaks, since tests compare it byte for byte
// with what the close writes. The values go in unescaped, so a name with "<" must be passed as
// "&lt;". An empty flags argument leaves the whole lastinternet element out.
QByteArray Settings(const char* project, const char* ip, const char* language, const char* flags)
{
    return QByteArray("<Conf_Settings><lastproj><projectname>") + project + "</projectname></lastproj><lastipadd><ipaddress>" +
           ip + "</ipaddress></lastipadd><lastlang><language>" + language + "</language></lastlang>" + flags +
           "</Conf_Settings>";
}

// The flags are text and not bool, so that a case can also put in values such as "true" or " 1",
// which the reader must not take as set.
QByteArray Flags(const char* internet, const char* update, const char* jump, const char* autoSize)
{
    return QByteArray("<lastinternet><enable_internet>") + internet + "</enable_internet><enable_update>" + update +
           "</enable_update><enable_jump_field_tables>" + jump + "</enable_jump_field_tables><Double_Click_Auto_Size>" +
           autoSize + "</Double_Click_Auto_Size></lastinternet>";
}

// Counts the paint events that reach it and draws nothing, which shows whether events are still
// handled during a long call.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Holds one program folder, one message recorder and at most one main window for each test. The
// window is not built by the fixture, because many tests must first write the settings file it
// reads.
class MainWindow : public testing::Test {
protected:
    // A second call builds the new window before the old one is destroyed, so a test that starts
    // twice resets main in between.
    void Start() { main = std::make_unique<TFVostrelanteFirmWare>(folder.path()); }
    // Opens a project the way Open Configuration leaves the state.
    QString OpenProject(const QString& name)
    {
        // The globals come before Set_Files, because the project's file paths are built from
        // Project_Dir: with an empty one File_ParGen is just "/ParGen.xml".
        const QString dir = folder.makeProject(name);
        Project_Name = name;
        Project_Dir = dir;
        main->Set_Files();
        return dir;
    }

    TempProgramFolder folder{false};
    MessageBoxRecorder boxes;
    // Declared last and so destroyed first, while the folder and the recorder still exist.
    std::unique_ptr<TFVostrelanteFirmWare> main;
};

TEST_F(MainWindow, FirstStartCreatesTheFoldersShowsNoConfigurationAndClosingWritesDefaults)
{
    Start();
    for (const char* d : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(QFileInfo(folder.path() + "/" + d).isDir()) << d;
    EXPECT_EQ(main->Caption(), "Velmor - Configurator QV48143 - IEC61850 Server / BACnet Slave ");
    EXPECT_EQ(main->L_SW_Code->text(), "QV48143");
    EXPECT_EQ(SW_Code, "QV48143");
    EXPECT_EQ(main->L_SW_Desc->text(), "IEC61850 Server / BACnet Slave - Converter");
    EXPECT_EQ(main->L_Name_Conf->text(), Lang(9));
    EXPECT_EQ(main->L_Name_Conf_L2->text(), Lang(10));
    EXPECT_EQ(main->L_Name_Conf_L2->text(), "Use Step1 to open or create new configuration");
    EXPECT_TRUE(Read_Back);
    EXPECT_TRUE(Project_Dir.isEmpty());
    // No project is open, so the path is the empty Project_Dir followed by "/ParGen.xml".
    EXPECT_EQ(File_ParGen, "/ParGen.xml");
    ASSERT_TRUE(Row_Clipboard && SL_MIB_Read_Desc && SL_MIB_Write_Desc);
    EXPECT_FALSE(main->Timer_Update->isActive());

    main->show();
    QTest::mouseClick(main->Btn_Close, Qt::LeftButton);
    EXPECT_FALSE(main->isVisible());
    // There was no settings file before, so this one comes from the close alone: no project, the
    // default address, English, and all four flags 0.
    EXPECT_EQ(ReadAll(folder.path() + "/Vostrelant.xml"),
              Settings("", "192.168.2.205", "English", Flags("0", "0", "0", "0")));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// A save killed after its copy was whole left that copy beside the file until the next save of the same file,
// which may never come. The start removes the copies left in the program's folders once its window is shown
// (walking every project's folders before the first frame slowed the start); one written in the last minute
// may be a save running now, and a file that only looks alike stays.
TEST_F(MainWindow, TheStartRemovesWhatKilledSavesLeft)
{
    const QString project = folder.makeProject("p");
    ASSERT_TRUE(QDir().mkpath(folder.master()));
    // The copies to be removed have a leading dot and end in ".saving"; the one in bin also has a
    // token between the file's name and the ending.
    const QStringList left = {folder.path() + "/.Vostrelant.xml.saving", project + "/.ParGen.xml.saving",
                              project + "/bin/.Conf.bin.0123abcd.saving", folder.master() + "/.m.xml.saving"};
    // Each of these misses one mark of a left copy: the first ends in ".Saving" with a capital,
    // the second has no leading dot.
    const QStringList kept = {project + "/.ParGen.xml.Saving", project + "/ParGen.xml.saving"};
    for (const QString& path : left + kept) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("whole copy");
        // The data must be on its way before the time is set below; a buffer written out at the
        // close would give the file a new time and make it look recent.
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-2 * Leftover_Age_Seconds),
                                  QFileDevice::FileModificationTime));
    }
    // Named like a left copy but created just now, so only its age keeps it. The unnamed QFile
    // closes it at the end of the statement.
    const QString running = project + "/.Main.xml.saving";
    QFile(running).open(QIODevice::WriteOnly);
    Start();
    EXPECT_TRUE(QFileInfo::exists(left.front()));   // not before the window is drawn
    main->show();
    // The removal follows the show and needs the event loop, so the test runs the loop until every
    // copy is gone and fails if one outlives the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::none_of(left.cbegin(), left.cend(), [](const QString& path) { return QFileInfo::exists(path); });
    }));
    // Looked at only after the wait, since before the removal has run these files would be there
    // in any case.
    for (const QString& path : kept + QStringList{running})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

// One settings file and the state expected after a start with it. The name and the open state are
// separate, because a name is kept even when its project cannot be opened.
struct SettingsCase {
    const char* what;
    QByteArray file;  // empty: no settings file
    const char* projectName;
    bool projectOpen;
    const char* ip;
    const char* language;
    // In the order of the arguments of Flags: internet, update, jump, auto size.
    bool flags[4];
    bool timer;
};

// A value that is missing or unusable falls back to its own default and leaves the others as read.
// Only a file that is not well-formed loses all of them.
TEST_F(MainWindow, SettingsAreReadValueByValueWithDefaults)
{
    const SettingsCase cases[] = {
        {"no file", "", "", false, "192.168.2.205", "English", {false, false, false, false}, false},
        {"all set", Settings("Plant A", "10.0.0.7", "English", Flags("1", "1", "0", "1")), "Plant A", true,
         "10.0.0.7", "English", {true, true, false, true}, true},
        {"foreign root",
         "<Other><lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd>" + Flags("1", "0", "1", "0") + "</Other>", "",
         false, "1.2.3.4", "English", {true, false, true, false}, false},
        {"true is not 1", Settings("", "x", "English", Flags("1", "true", "TRUE", " 1")), "", false, "x", "English",
         {true, false, false, false}, false},
        {"no lastinternet", Settings("Plant A", " 10.0.0.8 ", "English", ""), "Plant A", true, " 10.0.0.8 ",
         "English", {false, false, false, false}, false},
        {"deleted project", Settings("Gone", "1.1.1.1", "English", ""), "Gone", false, "1.1.1.1", "English",
         {false, false, false, false}, false},
        {"missing language file", Settings("", "1.1.1.1", "Klingon", ""), "", false, "1.1.1.1", "English",
         {false, false, false, false}, false},
        {"not well-formed", "<Conf_Settings><lastipadd><ipaddress>9.9.9.9</ipaddress>", "", false, "192.168.2.205",
         "English", {false, false, false, false}, false},
        {"project outside PROJECTS", Settings("../MASTER", "1.1.1.1", "English", ""), "../MASTER", false,
         "1.1.1.1", "English", {false, false, false, false}, false},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, so no settings file reaches the next one. "Plant A" is
        // the only project made, which is why "Gone" cannot open. The fixture's recorder takes the
        // warning about the file that is not well-formed.
        TempProgramFolder local;
        local.makeProject("Plant A");
        if (!c.file.isEmpty())
            local.writeFile("Vostrelant.xml", c.file);
        // Declared after the folder, so the window is destroyed before the folder is.
        TFVostrelanteFirmWare w(local.path());
        EXPECT_EQ(Project_Name, c.projectName);
        // A project that does not open leaves Project_Dir empty, although Project_Name still holds
        // the name from the file.
        EXPECT_EQ(Project_Dir, c.projectOpen ? local.projects() + "/" + c.projectName : QString());
        EXPECT_EQ(w.L_Name_Conf->text(), Lang(c.projectOpen ? 11 : 9));
        EXPECT_EQ(w.L_Name_Conf_L2->text(), c.projectOpen ? QString(c.projectName) : Lang(10));
        EXPECT_EQ(Device_IP, c.ip);
        EXPECT_EQ(Language_Name, c.language);
        EXPECT_EQ(Enable_Internet, c.flags[0]);
        EXPECT_EQ(Enable_Update, c.flags[1]);
        EXPECT_EQ(Enable_Jump_Field_Tables, c.flags[2]);
        EXPECT_EQ(Double_Click_Auto_Size, c.flags[3]);
        EXPECT_EQ(w.Timer_Update->isActive(), c.timer);
        // The interval is one minute whether or not the timer was started.
        EXPECT_EQ(w.Timer_Update->interval(), 60000);
    }
}

TEST_F(MainWindow, ADeletedProjectIsKeptInTheSettingsAndEveryStepRefuses)
{
    // No folder "Gone" exists, so the name is read but no project is open.
    folder.writeFile("Vostrelant.xml", Settings("Gone", "1.1.1.1", "English", Flags("1", "0", "0", "1")));
    Start();
    main->show();
    QTest::mouseClick(main->Btn_Prm_Gen, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"Error! Project not Valid"});
    main->close();
    // The close gives back the same bytes it read: the name of the project that could not be
    // opened is not replaced by an empty one, and the flags survive too.
    EXPECT_EQ(ReadAll(folder.path() + "/Vostrelant.xml"),
              Settings("Gone", "1.1.1.1", "English", Flags("1", "0", "0", "1")));
}

TEST_F(MainWindow, AProjectNameThatLooksLikeMarkupIsShownAsTyped)
{
    folder.makeProject("<b>Plant");
    // Settings does not escape, so the name is written here as XML needs it; once parsed it is
    // "<b>Plant", the name of the folder above.
    folder.writeFile("Vostrelant.xml", Settings("&lt;b&gt;Plant", "1.1.1.1", "English", ""));
    Start();
    main->show();
    const QLabel* name = main->L_Name_Conf_L2;
    // The text is the same however the label draws it, so this alone proves nothing about markup;
    // the width below does.
    ASSERT_EQ(name->text(), "<b>Plant");
    // Read as markup, the label would be only as wide as a bold "Plant".
    EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance("<b>Plant"));
}

TEST_F(MainWindow, OpensWithItsTitleBarOnTheScreenWhereverItWasPlaced)
{
    Start();
    const QRect area = main->screen()->availableGeometry();
    // Placed before the show, with its corner left of and above the usable area, so that showing
    // it has to bring it back.
    main->move(area.left() - 100, area.top() - 300);
    main->show();
    // The frame geometry includes the title bar and borders, which size() and geometry() leave
    // out.
    EXPECT_TRUE(area.contains(main->frameGeometry())) << main->frameGeometry().y();
    // The size is cut in each direction on its own: a usable area of 1280 x 500 would give 694 x
    // 500.
    EXPECT_EQ(main->size(), QSize(694, 528).boundedTo(area.size()));
}

TEST_F(MainWindow, LayoutOfTheBuiltModel)
{
    Start();
    // isVisible is true only when the parents are visible as well, so the window must be shown
    // before the visibility checks below.
    main->show();
    EXPECT_EQ(main->windowType(), Qt::Window);
    EXPECT_EQ(main->size(), QSize(694, 528));
    struct At {
        QWidget* w;
        QPoint pos;
    };
    // The buttons of the steps stand in seven rows 44 apart, from y = 112 to y = 376. New and Open
    // share the first row, as both belong to step 1.
    const At placed[] = {
        {main->L_SW_Code, {16, 8}}, {main->L_SW_Desc, {16, 42}}, {main->L_Begin, {16, 84}}, {main->Shape2, {80, 70}},
        {main->L_Name_Conf, {87, 75}}, {main->L_Name_Conf_L2, {87, 88}}, {main->Btn_Info, {516, 8}},
        {main->Btn_Opz, {574, 8}}, {main->Btn_Close, {632, 8}}, {main->L_Velmor, {565, 392}},
        {main->Btn_New, {80, 112}}, {main->Btn_Open, {258, 112}}, {main->Btn_Prm_Gen, {80, 156}},
        {main->Btn_IEC61850_Access, {80, 200}}, {main->Btn_BACnet_SetAccess, {80, 244}},
        {main->Btn_TLS_List_Certificates, {80, 288}}, {main->Btn_BACnet_EDE_File, {80, 332}},
        {main->Btn_CreateBin, {80, 376}},
    };
    for (const At& a : placed) {
        EXPECT_EQ(a.w->pos(), a.pos) << a.pos.x() << "," << a.pos.y();
        EXPECT_TRUE(a.w->isVisible());
        // Nothing is cut by the window's edge.
        EXPECT_TRUE(main->rect().contains(a.w->geometry())) << a.pos.x() << "," << a.pos.y();
    }
    // All nine labels exist, but only the first seven are shown, one for each row of buttons.
    // Label i stands at y = 128 + 44 * i, 16 below the top of its row: 128 for the first and 392
    // for the seventh.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(main->L_Step[i]->isVisible(), i < 7) << i;
        if (i < 7) {
            EXPECT_EQ(main->L_Step[i]->pos(), QPoint(16, 128 + 44 * i));
            EXPECT_EQ(main->L_Step[i]->text(), QString("Step %1").arg(i + 1));
        }
    }
    EXPECT_EQ(main->Shape1->geometry(), QRect(10, 427, 674, 1));
    EXPECT_FALSE(main->LL_Update->isVisible());
    // Counts the buttons that exist but are not shown, so a button that wrongly appears or
    // disappears is noticed even if it is not in the table above.
    int hidden = 0;
    for (TSbButton* b : main->findChildren<TSbButton*>())
        hidden += b->isVisible() ? 0 : 1;
    EXPECT_EQ(hidden, 16);
    EXPECT_EQ(main->Btn_CreateBin->Caption(), "Update Device UDP");
    EXPECT_EQ(main->Btn_Opz->toolTip(), "Options");
}

TEST_F(MainWindow, EnglishCaptionsAndHintsOfTheShownButtons)
{
    Start();
    const struct {
        TSbButton* button;
        const char* caption;
        const char* hint;
    } texts[] = {
        {main->Btn_Info, "", "Information"},
        {main->Btn_Opz, "", "Options"},
        {main->Btn_Close, "", "Close Configurator"},
        {main->Btn_New, "New Configuration", "Create a new configuration for the device"},
        {main->Btn_Open, "Open Configuration", "Open an exists configuration"},
        {main->Btn_Prm_Gen, "Set Communication", "Set the main parameters of Protocols"},
        {main->Btn_IEC61850_Access, "IEC61850 Access", "Set the List of Variables for IEC61850"},
        {main->Btn_BACnet_SetAccess, "Set BACnet Access", "Set the BACnet Slave Access Rules"},
        {main->Btn_TLS_List_Certificates, "TLS Known Certificates",
         "Set the List of TLS Certificate accepted from IEC61850 Server"},
        {main->Btn_BACnet_EDE_File, "BACnet EDE File", "Create the BACnet EDE File for Actual Configuration"},
        {main->Btn_CreateBin, "Update Device UDP", "Update the actual Firmware and/or Configuration in the device"},
    };
    for (const auto& t : texts) {
        // The hint names the case, because three of the buttons have an empty caption.
        SCOPED_TRACE(t.hint);
        EXPECT_EQ(t.button->Caption(), t.caption);
        EXPECT_EQ(t.button->toolTip(), t.hint);
    }
    EXPECT_EQ(main->L_Begin->text(), "Begin");
    // The labels of steps 8 and 9 get their texts although they stay hidden.
    EXPECT_EQ(main->L_Step[7]->text(), "Step 8");
    EXPECT_EQ(main->L_Step[8]->text(), "Step 9");
}

// Every button but New, Open, Close, Info and Options needs an open configuration.
TEST_F(MainWindow, EveryStepTestsTheProjectFirst)
{
    Start();
    FileDialogRecorder files;
    std::vector<QString> shown;
    // Entry i is the window that steps[i] below opens, so the two lists must keep the same order.
    QStringList names = {"FParGen", "FIEC61850_Variables", "FBACnetSlaveSetAccess", "FTLS_Server_Known_Cert",
                         "FReceiveCAN", "FTransmitCAN", "FSet_PDO_Access", "FSet_SDO_Client_Access",
                         "FSet_SDO_Server_Access", "FDNet", "FDefOffset", "FKNXAccess", "FMQTT_Set_Topic",
                         "FSNMPManagerAccess", "FSNMP_Trap_Access"};
    std::vector<std::unique_ptr<TForm>> windows;
    for (const QString& n : names) {
        windows.push_back(std::make_unique<TForm>());
        main->Add_Window(n, windows.back().get(), {});
    }
    int writers = 0;
    // Replaces the opening of the device update with a counter, which must stay 0 to the end of
    // the test.
    main->OnShowBoot = [&](std::uint32_t, std::uint32_t) { ++writers; };

    // The first 15 buttons pair with names by position. The last seven have no registered window
    // and are pressed one by one or only in the refusal round.
    TSbButton* const steps[] = {
        main->Btn_Prm_Gen, main->Btn_IEC61850_Access, main->Btn_BACnet_SetAccess, main->Btn_TLS_List_Certificates,
        main->Btn_CAN_Rec_Frame, main->Btn_CAN_Send_Frame, main->Btn_PDO_CANopen, main->Btn_SDO_Client_CANopen,
        main->Btn_SDO_Server_CANopen, main->Btn_DNet_Net, main->Btn_DNet_Offset, main->Btn_KNX_Access,
        main->Btn_MQTT_Set_Topic, main->Btn_SNMP_Manager_Access, main->Btn_SNMP_Trap, main->Btn_BACnet_EDE_File,
        main->Btn_CreateBin, main->Btn_Modbus_Set_Access, main->Btn_CANopen_EDS, main->Btn_SNMP_MIB,
        main->Btn_PROFIBUS_GSD, main->Btn_PROFINET_XML,
    };
    main->show();
    // The hidden buttons of the family are never pressed by a user; their dispatch is reached directly.
    const auto press = [this](TSbButton* b) {
        if (b->isVisible())
            QTest::mouseClick(b, Qt::LeftButton);
        else
            main->Btn_Click(b);
    };
    for (TSbButton* b : steps)
        press(b);
    // One identical message for each of the 22 buttons, so no step got past the test and none
    // complained twice.
    EXPECT_EQ(boxes.texts(), QStringList(std::size(steps), "Error! Project not Valid"));
    EXPECT_EQ(boxes.requests()[0].Type, TMsgDlgType::mtError);
    // The refusal comes before any file dialog is asked for.
    EXPECT_TRUE(files.requests().empty());
    EXPECT_EQ(writers, 0);

    // With a configuration open, each window step shows its own window.
    OpenProject("P");
    boxes.clear();
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        TForm* expected = windows[i].get();
        bool sawIt = false;
        // Set before the press, because the press does not return until the window is closed; the
        // hook runs meanwhile, notes which window came up and closes it. If none opens, sawIt
        // stays false and the check fails.
        OnNextModal([&](QWidget* modal) {
            sawIt = modal == expected;
            static_cast<TForm*>(modal)->SetModalResult(mrCancel);
        });
        press(steps[i]);
        EXPECT_TRUE(sawIt);
    }
    press(main->Btn_Modbus_Set_Access);
    // With a project open, neither the window steps nor the Modbus step shows a message.
    EXPECT_TRUE(boxes.texts().isEmpty());
    // The writers' steps get past the test: the MIB step asks for its file, the GSD step for parameters.
    press(main->Btn_SNMP_MIB);
    press(main->Btn_PROFIBUS_GSD);
    // The dialog belongs to the MIB step; no file was chosen for it, which counts as cancelled, so
    // it writes nothing and shows no message. The one message below is from the GSD step.
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].DefaultExt, "*.mib");
    EXPECT_EQ(boxes.texts(), QStringList{Lang(1104)});
    EXPECT_EQ(writers, 0);
}

TEST_F(MainWindow, EdeFileNameGetsCsvAndAnExistingFileIsOverwrittenOnlyAfterYes)
{
    Start();
    main->show();
    const QString dir = OpenProject("P");
    FileDialogRecorder files;

    QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);  // cancelled
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].InitialDir, dir);
    EXPECT_EQ(files.requests()[0].Filter, "CSV (MS-DOS) (*.csv)|*.csv");
    // A new project folder holds no files, so an empty list shows that the cancelled dialog wrote
    // nothing.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{});

    // ".csv" is added unless the name already ends so in any mix of cases: "ede2.CsV" stays as
    // typed, while "ede3.txt" is not cut but becomes "ede3.txt.csv".
    const struct {
        const char* typed;
        const char* name;
    } names[] = {{"ede", "ede.csv"}, {"ede2.CsV", "ede2.CsV"}, {"ede3.txt", "ede3.txt.csv"}, {"e.csv", "e.csv"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.typed);
        files.choose(dir + "/" + n.typed);
        QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);
        EXPECT_TRUE(QFileInfo(dir + "/" + n.name).size() > 0);
    }
    // Four names give exactly four files, so neither a file under the typed name without its
    // ending nor a temporary copy is left.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 4);
    EXPECT_TRUE(boxes.texts().isEmpty());

    // Text 70 is blank in English: the question is asked in the words of text 1105.
    const QString old = folder.writeFile("PROJECTS/P/old.csv", "kept");
    // Typed without the ending, so the question can only come up if the test for an existing file
    // uses the finished name "old.csv". The choice holds for all the clicks that follow, until the
    // next one is set.
    files.choose(dir + "/old");
    // Answers for the first two clicks only. No and Cancel must both leave the file alone; the
    // third click has no answer waiting and gets Yes.
    boxes.answerNext({mrNo, mrCancel});
    QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);
    QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);
    EXPECT_EQ(ReadAll(old), "kept");
    QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);  // Yes
    EXPECT_NE(ReadAll(old), "kept");
    ASSERT_EQ(boxes.requests().size(), 3u);
    EXPECT_EQ(boxes.texts()[0], "File already exists. Do you want to overwrite?");
    EXPECT_TRUE(boxes.requests()[0].Buttons ==
                (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}));

    // A language that words text 70 is asked in its words.
    Lang_List[70] = "Overwrite?";
    // The file now exists from the third click above, so the question is asked again.
    boxes.answerNext({mrNo});
    QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);
    EXPECT_EQ(boxes.texts().last(), "Overwrite?");

    // The writer's failure is shown.
    folder.writeFile("PROJECTS/P/BACnet_Slave_SetAccess.xml", "<BACnet_to_Modbus><BACnet_in_Read>");
    // The access file just written lacks its closing tags, so the export fails after the name has
    // been chosen. It must end in one error message and leave no "broken.csv".
    files.choose(dir + "/broken");
    boxes.clear();
    QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].Type, TMsgDlgType::mtError);
    EXPECT_FALSE(QFileInfo::exists(dir + "/broken.csv"));
}

// The real save dialog showed "CSV (MS-DOS) (*.csv) (*.csv)".
TEST_F(MainWindow, TheEdeSaveDialogNamesItsFileTypeOnce)
{
    Start();
    main->show();
    const QString dir = OpenProject("P");
    QStringList filters;
    QString shownDir;
    SetFileDialogHook({});   // the real dialog this time
    // Set before the click, since the dialog holds the click until it is closed. The filter names
    // stay empty if some other window comes up, which fails the checks below, but Escape is sent
    // in either case so that the test does not hang.
    OnNextModal([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            filters = dialog->nameFilters();
            shownDir = dialog->directory().absolutePath();
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::mouseClick(main->Btn_BACnet_EDE_File, Qt::LeftButton);
    EXPECT_EQ(filters, QStringList{"CSV (MS-DOS) (*.csv)"});
    // Compared as canonical paths, because the two may be spelled differently when the temporary
    // folder is reached through a link.
    EXPECT_EQ(QFileInfo(shownDir).canonicalFilePath(), QFileInfo(dir).canonicalFilePath());
    // No dialog may be left open, as it would block the windows of later tests.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{});
}

TEST_F(MainWindow, UpdateDeviceWritesTheImagesThenOpensTheDeviceUpdate)
{
    Start();
    main->show();
    const QString dir = OpenProject("P");
    std::vector<std::pair<std::uint32_t, std::uint32_t>> opened;
    // Notes both arguments of each opening; the size of the list then tells whether a click got as
    // far as the device update.
    main->OnShowBoot = [&](std::uint32_t type, std::uint32_t form) { opened.emplace_back(type, form); };
    // With bin gone, the images below can only come from this click, which must also create the
    // folder.
    QDir(dir + "/bin").removeRecursively();

    QTest::mouseClick(main->Btn_CreateBin, Qt::LeftButton);
    EXPECT_EQ(QFileInfo(dir + "/bin/bank1.bin").size(), 2048);
    EXPECT_TRUE(QFileInfo::exists(dir + "/bin/bank2.bin"));
    ASSERT_EQ(opened.size(), 1u);
    // Without a ParGen.xml the first argument, the BACnet type, is 0; with a BACnet_Type of 1 in
    // the file it becomes 1 on the next click.
    EXPECT_EQ(opened[0], std::make_pair(0u, 1u));

    folder.writeFile("PROJECTS/P/ParGen.xml", "<ParGen><BACnet_Type>1</BACnet_Type></ParGen>");
    QTest::mouseClick(main->Btn_CreateBin, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].first, 1u);

    // A project file that cannot be read: the message, and no update with the old images.
    folder.writeFile("PROJECTS/P/ParGen.xml", "<ParGen><BACnet_Type>1</BACnet");
    QTest::mouseClick(main->Btn_CreateBin, Qt::LeftButton);
    // Still the two earlier openings: the images of the last good run are in bin, but they are not
    // offered to the device.
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].Type, TMsgDlgType::mtError);
    EXPECT_FALSE(boxes.texts()[0].trimmed().isEmpty());

    // Images that cannot be written: the message, and no update.
    QFile::remove(dir + "/ParGen.xml");
    QDir(dir + "/bin").removeRecursively();
    folder.writeFile("PROJECTS/P/bin", "a file where the folder belongs");
    boxes.clear();
    QTest::mouseClick(main->Btn_CreateBin, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(boxes.texts(), QStringList{"Error! The folder " + dir + "/bin cannot be created"});
}

// A row the compile refuses: the message says which window, table and row to mend, and no update opens.
TEST_F(MainWindow, UpdateDeviceNamesTheWindowAndRowOfARefusedObject)
{
    Start();
    main->show();
    OpenProject("P");
    int opened = 0;
    main->OnShowBoot = [&](std::uint32_t, std::uint32_t) { ++opened; };
    // Only the second row is wrong: its Eng_Unit is "u", which is not a number. The message must
    // therefore say row 2, which shows that rows are counted from 1 within their own table.
    folder.writeFile("PROJECTS/P/BACnet_Slave_SetAccess.xml",
                     "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>"
                     "<row Data_Type=\"Analog Out\" Eng_Unit=\"1\" Position=\"2\" Bit=\"\" Length=\"4\" Mnemonic=\"a\"/>"
                     "<row Data_Type=\"Analog Out\" Eng_Unit=\"u\" Position=\"2\" Bit=\"\" Length=\"4\" Mnemonic=\"b\"/>"
                     "</BACnet_in_Write></BACnet_to_Modbus>");
    QTest::mouseClick(main->Btn_CreateBin, Qt::LeftButton);
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(boxes.texts().size(), 1);
    // Only the end is compared, as other text comes before the table's name.
    EXPECT_TRUE(boxes.texts()[0].endsWith("BACnet_in_Write row 2: the attribute Eng_Unit is missing or not a number. "
                                          "Correct it in the window \"BACnet Set Access\", table \"BACnet in Write\", "
                                          "row 2."))
        << boxes.texts()[0].toStdString();
}

// A project file edited by hand is refused in the chosen language.
TEST_F(MainWindow, UpdateDeviceRefusesAHandEditedFileInTheChosenLanguage)
{
    Start();
    main->show();
    OpenProject("P");
    // The numbered places are filled in by the program. STR217 starts with a mark that does not
    // show in the message but keeps the blank after it: it goes in at %6 of STR216 and gives "~"
    // tranne ";" with the blank in place. STR218 is appended to the refusal and so begins with its
    // own full stop.
    ASSERT_TRUE(Load_Language_File(folder.writeFile(
        "LANGUAGE/Test.lng", "STR211 = Il file %1 non \xC3\xA8 XML: %2\r\n"
                             "STR214 = Il file %1, %2 riga %3: l'attributo %4 manca o non \xC3\xA8 un numero\r\n"
                             "STR216 = Il file %1, %2 riga %3: l'attributo %4 contiene %5 (ammessi \" \"..\"~\"%6)\r\n"
                             "STR217 = \xC2\xB6 tranne %1\r\n"
                             "STR218 = . Correggerlo nella finestra \"%1\", tabella \"%2\", riga %3.\r\n")));
    int opened = 0;
    main->OnShowBoot = [&](std::uint32_t, std::uint32_t) { ++opened; };
    const QString dir = folder.projects() + "/P";
    // Writes one bad file, clicks, and removes the file again, so that each refusal has a single
    // cause. With no message, value(0) gives an empty string and the caller's comparison fails
    // instead of reading past the list.
    const auto refusal = [&](const char* file, const QByteArray& xml) {
        folder.writeFile(QStringLiteral("PROJECTS/P/%1").arg(QLatin1String(file)), xml);
        boxes.clear();
        QTest::mouseClick(main->Btn_CreateBin, Qt::LeftButton);
        QFile::remove(dir + QLatin1Char('/') + QLatin1String(file));
        return boxes.texts().value(0);
    };
    // The closing tag is cut off. Only the start of the message is compared, since the parser's
    // own words follow it.
    const QString parGen = refusal("ParGen.xml", "<ParGen><BACnet_Type>1</BACnet");
    EXPECT_TRUE(parGen.startsWith("Il file " + dir + "/ParGen.xml non \u00E8 XML: ")) << parGen.toStdString();
    const QString unit = refusal("BACnet_Slave_SetAccess.xml",
                                 "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>"
                                 "<row Data_Type=\"Analog Out\" Eng_Unit=\"u\" Position=\"2\" Bit=\"\" Length=\"4\" "
                                 "Mnemonic=\"b\"/></BACnet_in_Write></BACnet_to_Modbus>");
    EXPECT_TRUE(unit.startsWith("Il file " + dir + "/BACnet_Slave_SetAccess.xml, BACnet_in_Write riga 1: "
                                "l'attributo Eng_Unit manca o non \u00E8 un numero"))
        << unit.toStdString();
    // The number is right this time and the text holds the one forbidden character: the message
    // quotes ";" and adds its code, U+003B, then names the allowed range and the exception.
    const QString mnemonic = refusal("BACnet_Slave_SetAccess.xml",
                                     "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>"
                                     "<row Data_Type=\"Analog Out\" Eng_Unit=\"1\" Position=\"2\" Bit=\"\" Length=\"4\" "
                                     "Mnemonic=\"b;\"/></BACnet_in_Write></BACnet_to_Modbus>");
    EXPECT_TRUE(mnemonic.startsWith("Il file " + dir + "/BACnet_Slave_SetAccess.xml, BACnet_in_Write riga 1: "
                                    "l'attributo Mnemonic contiene \";\" (U+003B) (ammessi \" \"..\"~\" tranne \";\"). Correggerlo "
                                    "nella finestra \"BACnet Set Access\", tabella \"BACnet in Write\", riga 1."))
        << mnemonic.toStdString();
    EXPECT_EQ(opened, 0);
    // The texts are global, so the Italian ones would otherwise reach the tests that run after
    // this one.
    Set_Default_Language();
}

// A file the configurator cannot write is refused in the chosen language; the system's reason stays its own.
TEST_F(MainWindow, UpdateDeviceRefusesAWriteInTheChosenLanguage)
{
    Start();
    main->show();
    const QString dir = OpenProject("P");
    ASSERT_TRUE(Load_Language_File(folder.writeFile(
        "LANGUAGE/Test.lng", "STR220 = Errore! Il file %1 non pu\xC3\xB2 essere scritto: %2\r\n"
                             "STR222 = Errore! %1 porta fuori dalla cartella %2: non \xC3\xA8 stato scritto nulla\r\n"
                             "STR223 = Errore! La cartella %1 non pu\xC3\xB2 essere creata\r\n")));
    int opened = 0;
    main->OnShowBoot = [&](std::uint32_t, std::uint32_t) { ++opened; };
    // Lies outside the program folder, as the target of the link in the second case.
    QTemporaryDir outside;
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString told;   // the message begins so
    } cases[] = {
        {"a folder where an image goes", [&] { QDir().mkpath(dir + "/bin/bank1.bin"); },
         "Errore! Il file " + dir + "/bin/bank1.bin non pu\u00F2 essere scritto: "},
        {"the images' folder a link out of the project", [&] { QFile::link(outside.path(), dir + "/bin"); },
         "Errore! " + dir + "/bin porta fuori dalla cartella " + dir + ": non \u00E8 stato scritto nulla"},
        {"a file where the images' folder goes", [&] { folder.writeFile("PROJECTS/P/bin", "a file"); },
         "Errore! La cartella " + dir + "/bin non pu\u00F2 essere creata"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters. QFile::remove takes away a file or the link itself and fails on a
        // folder; removeRecursively then clears a real folder. Run first, it could follow the link
        // and empty the folder outside.
        QFile::remove(dir + "/bin");
        QDir(dir + "/bin").removeRecursively();
        c.arrange();
        boxes.clear();
        QTest::mouseClick(main->Btn_CreateBin, Qt::LeftButton);
        ASSERT_EQ(boxes.texts().size(), 1);
        // In the first case the system's own reason follows this text, and its wording is not
        // fixed here.
        EXPECT_TRUE(boxes.texts()[0].startsWith(c.told)) << boxes.texts()[0].toStdString();
    }
    QFile::remove(dir + "/bin");
    EXPECT_EQ(opened, 0);
    Set_Default_Language();
}

TEST_F(MainWindow, BacnetTypeOfTheParameterFile)
{
    Start();
    OpenProject("P");
    // Only a whole, well-formed file with a number counts, and all else gives 0. The root's name
    // does not matter, nor do a declaration and a comment before it. The last case holds the 1 but
    // is cut off, so it gives 0.
    const struct {
        const char* file;
        int type;
    } cases[] = {
        {nullptr, 0},
        {"<ParGen><BACnet_Type>1</BACnet_Type></ParGen>", 1},
        {"<AnyRoot><BACnet_Type>1</BACnet_Type></AnyRoot>", 1},
        {"<?xml version=\"1.0\"?><!--c--><ParGen><BACnet_Type>1</BACnet_Type></ParGen>", 1},
        {"<ParGen><BACnet_Type>abc</BACnet_Type></ParGen>", 0},
        {"<ParGen><Other>1</Other></ParGen>", 0},
        {"<ParGen><BACnet_Type>1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // File_ParGen was set by OpenProject and is the file written below. Removing it makes the
        // first case a real "no file" and keeps one case out of the next.
        QFile::remove(File_ParGen);
        if (c.file)
            folder.writeFile("PROJECTS/P/ParGen.xml", c.file);
        EXPECT_EQ(main->Get_Type_BACnet(), c.type);
    }
}

TEST_F(MainWindow, UpdateTimerChecksTheVersionAndShowsTheLink)
{
    folder.writeFile("Vostrelant.xml", Settings("", "1.1.1.1", "English", Flags("1", "1", "0", "0")));
    Start();
    ASSERT_TRUE(main->Timer_Update->isActive());
    main->show();
    // The hook refers to this variable and does not copy it, so changing it later changes the next
    // answer.
    QByteArray answer = "Ver. 1.002";
    QUrl asked;
    // Takes the place of the network and keeps the requested address for the check below.
    SetHttpHook([&](const QUrl& url, const THttpHeaders&) -> std::optional<QByteArray> {
        asked = url;
        return answer;
    });
    // Called directly, as the timer itself would fire only after a minute.
    main->Timer_UpdateTimer();
    EXPECT_EQ(asked.query(), "nomesw=QV48143");
    EXPECT_TRUE(main->LL_Update->isVisible());
    EXPECT_TRUE(main->LL_Update->text().contains("New Version Available. Click Here for more Details"));
    EXPECT_TRUE(main->LL_Update->text().contains("download.asp#RZ48143"));
    EXPECT_TRUE(main->Timer_Update->isActive());
    // After the first check the interval goes from one minute to two hours, 7200000 ms, and the
    // timer keeps running.
    EXPECT_EQ(main->Timer_Update->interval(), 7200000);

    // 1.002 counted as new and 1.001 does not, so the link shown before must be hidden again.
    answer = "Ver. 1.001";
    main->Timer_UpdateTimer();
    // Switched off before the test ends, because the hook refers to local variables that are gone
    // after it.
    SetHttpHook({});
    EXPECT_FALSE(main->LL_Update->isVisible());
}

TEST_F(MainWindow, ChangeLanguageReappliesEveryWindowInTheFixedOrder)
{
    Start();
    QStringList calls;
    TForm a, b, c;
    // Registered with the trap window first, whereas the expected calls begin with FNew_Project,
    // so the order of registration is not the one used.
    main->Add_Window("FSNMP_Trap_Access", &a, [&] { calls << "FSNMP_Trap_Access"; });
    main->Add_Window("FParGen", &b, [&] { calls << "FParGen"; });
    main->Add_Window("FNew_Project", &c, [&] { calls << "FNew_Project"; });
    // Written straight into the list of texts, without a language file; the labels change only
    // when Change_Language reads the list again.
    Lang_List[0] = "Anfang";
    Lang_List[9] = "Keine Konfiguration";
    main->Change_Language();
    EXPECT_EQ(calls, (QStringList{"FNew_Project", "FParGen", "FSNMP_Trap_Access"}));
    EXPECT_EQ(main->L_Begin->text(), "Anfang");
    EXPECT_EQ(main->L_Name_Conf->text(), "Keine Konfiguration");
    EXPECT_EQ(main->Window("FParGen"), &b);
    // A name that was never registered gives a null pointer, so a caller has to test for it.
    EXPECT_EQ(main->Window("FBoot"), nullptr);
}

TEST_F(MainWindow, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses)
{
    Start();
    // Put there after the start, so that only the save meets it. A folder stands where the file
    // belongs, and the folder inside it keeps it from being empty, so it cannot simply be replaced
    // or removed.
    QDir().mkpath(folder.path() + "/Vostrelant.xml/blocked");
    main->show();
    main->close();
    EXPECT_FALSE(main->isVisible());
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(QFileInfo(folder.path() + "/Vostrelant.xml").isDir());
}

// One missing ">" in the settings file gave the defaults without a word, and the close wrote them over the
// last project, address, language and flags.
TEST_F(MainWindow, AnUnreadableSettingsFileIsKeptAsideAndTheUserIsToldWhy)
{
    // Takes one ">" out of an otherwise whole file whose values all differ from the defaults, so
    // any value carried over would show.
    const QByteArray broken =
        Settings("Plant A", "10.0.0.7", "Deutsch", Flags("1", "1", "0", "1")).replace("<lastipadd>", "<lastipadd");
    const QString path = folder.writeFile("Vostrelant.xml", broken);
    const QString kept = path + ".bad";
    Start();
    EXPECT_EQ(Device_IP, "192.168.2.205");
    EXPECT_EQ(ReadAll(kept), broken);
    // The file was moved and not copied, which leaves its name free for the save at the close.
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].Type, TMsgDlgType::mtWarning);
    const QString text = boxes.texts().value(0);
    EXPECT_TRUE(text.startsWith("The settings file " + path + " could not be read: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("(line 1, column ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(". The program starts with the default settings; the file was kept as " + kept + "."))
        << text.toStdString();

    main->show();
    main->close();
    EXPECT_EQ(ReadAll(path), Settings("", "192.168.2.205", "English", Flags("0", "0", "0", "0")));
    // The close writes a new settings file and must leave the kept one as it was.
    EXPECT_EQ(ReadAll(kept), broken);
}

// A second unreadable file at the next start deleted the copy the first message said was kept.
TEST_F(MainWindow, EveryUnreadableSettingsFileIsKeptUnderAFreeName)
{
    const QString path = folder.path() + "/Vostrelant.xml";
    const QByteArray first = "<Conf_Settings><lastproj>";
    const QByteArray second = "<Conf_Settings><lastipadd>";
    folder.writeFile("Vostrelant.xml", first);
    Start();
    // The first window is gone before the second bad file is written, so the two never share the
    // folder.
    main.reset();
    folder.writeFile("Vostrelant.xml", second);
    boxes.clear();
    Start();
    EXPECT_EQ(ReadAll(path + ".bad"), first);
    // ".bad" is already taken by the first file, so the second gets the next free name, and the
    // message must give that one.
    EXPECT_EQ(ReadAll(path + ".bad2"), second);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].endsWith("; the file was kept as " + path + ".bad2.")) << boxes.texts()[0].toStdString();
}

TEST_F(MainWindow, ASettingsFifoIsMovedAsideNotWaitedOn)
{
    const QString path = folder.path() + "/Vostrelant.xml";
    // Opening a FIFO to read waits until someone opens it to write, and nobody does here. A start
    // that opened it without looking at its kind first would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    Start();
    EXPECT_EQ(boxes.texts(), QStringList{"The settings file " + path + " could not be read: it is not a regular "
                                         "file. The program starts with the default settings; the file was kept as " +
                                         path + ".bad."});
    EXPECT_FALSE(QFileInfo::exists(path));
    main->show();
    main->close();
    EXPECT_EQ(ReadAll(path), Settings("", "192.168.2.205", "English", Flags("0", "0", "0", "0")));
}

// For up to 150 s nothing repainted while the update program ran.
TEST_F(MainWindow, WhileTheUpdateProgramRunsTheWindowsRepaintAndDropUserInput)
{
    Start();
    // Half a second is long enough for the queued events to be handled while the script runs. It
    // needs the execute permission set next to be started.
    const QString program = folder.writeFile("slow", "#!/bin/sh\nsleep 0.5\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    PaintCounter canvas;
    canvas.resize(50, 50);
    canvas.show();
    QPushButton button("press");
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    button.show();
    QLineEdit edit;
    edit.show();
    // A window that is not yet exposed gets no paint events, so the count would stay still for the
    // wrong reason.
    for (QWidget* w : std::initializer_list<QWidget*>{&canvas, &button, &edit})
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Lets the first painting pass, so that a higher count later can only come from a new one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.paints > 0; }, 5000));
    const int paintsBefore = canvas.paints;

    // Only asks for a repaint; it is carried out when events are next handled, which has to happen
    // inside Start_Program.
    canvas.update();
    const QPointF at(5, 5);
    // Posted and not sent, so both events are still waiting when the program starts. A click needs
    // the press and the release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(&button, new QMouseEvent(type, at, button.mapToGlobal(at), Qt::LeftButton,
                                                             Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    main->Start_Program(program, QString(), false);
    EXPECT_GT(canvas.paints, paintsBefore);   // painted before the program ended

    // Delivers whatever is still in the queue. If the input had only been held back during the
    // wait, it would arrive now and the two checks below would fail.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(clicks, 0);   // dropped, not delivered after the wait
    EXPECT_EQ(edit.text(), QString());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// On a full disk the settings file was emptied without a word.
TEST_F(MainWindow, OnAFullDiskTheOldSettingsStayAndTheSystemSaysWhy)
{
    const QByteArray old = Settings("", "1.1.1.1", "English", Flags("0", "0", "0", "0"));
    const QString path = folder.writeFile("Vostrelant.xml", old);
    Start();
    // Gives the close something new to save, so an unchanged file afterwards shows that the save
    // failed and did not write the same content again.
    Device_IP = "2.2.2.2";
    main->show();
    {
        // With a limit of 0 no file can grow by even one byte. It holds only for this block, so
        // the checks below run without it.
        const FileSizeLimit full(0);
        main->close();
    }
    EXPECT_EQ(boxes.texts(), QStringList{"Error! The file " + path + " cannot be written: " + FileSizeLimit::Reason()});
    EXPECT_EQ(ReadAll(path), old);
}

} // namespace
