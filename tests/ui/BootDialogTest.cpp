/*
 * Tests the Ethernet update dialog from the outside: a press of its update button pings the
 * device, writes the job file and runs the update program, and each test breaks or watches one of
 * these stages. The fixture gives the dialog a scripted pinger and a fake clock, so rounds that
 * would take seconds finish at once. A shell script stands in for the update program and leaves a
 * log and a copy of the job as evidence. Address, update choice and read-back pass through
 * process-wide variables, which must be set before the dialog is shown because showing it fills
 * the controls.
 */
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBincc.h"
#include "platform/Ping.h"
#include "support/FileSizeLimit.h"
#include "support/MessageBoxRecorder.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TempProgramFolder.h"
#include "ui/UBoot.h"
#include "ui/UVostrelanteFirmWare.h"
#include "widgets/button/SbButton.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Time moves only when FakePinger adds an echo's duration to Now, so the five-second limit is
// reached without any real waiting.
struct FakeClock : TClock {
    std::int64_t Now = 0;
    std::int64_t Milliseconds() override { return Now; }
};

// One scripted echo: what it gives and how long it takes.
struct Step {
    TEchoStatus Status;
    int Bytes;
    // Milliseconds added to the fake clock; nothing sleeps for them.
    int Duration;
};
// The durations decide how many echoes fit into a round: an answer costs 1 ms and a silence 400
// ms, while the two failures cost nothing because they end the round at once.
const Step Answer{TEchoStatus::esReply, 1024, 1};
const Step Silence{TEchoStatus::esTimedOut, 0, 400};
const Step CannotSend{TEchoStatus::esFailed, 0, 0};
const Step NoSocket{TEchoStatus::esNoSocket, 0, 0};

// Plays the script, repeating its last echo, and advances the clock by each echo's duration.
struct FakePinger : TPinger {
    FakePinger(FakeClock& clock, std::vector<Step> script) : Clock(clock), Script(std::move(script)) {}
    TEchoResult Echo(const QString& address) override
    {
        Addresses.push_back(address);
        // The address is recorded first, so the size is at least 1 here. With a script of two
        // steps, echo 1 takes index 0, echo 2 takes index 1, and echo 5 still takes index 1. The
        // script must hold at least one step.
        const Step e = Script[std::min(Addresses.size(), Script.size()) - 1];
        if (During)
            During();
        Clock.Now += e.Duration;
        // Only a refused socket carries an error text; the dialog is expected to quote it in its
        // message.
        return {e.Status, e.Bytes, e.Status == TEchoStatus::esNoSocket ? QStringLiteral("Operation not permitted")
                                                                       : QString()};
    }
    FakeClock& Clock;
    std::vector<Step> Script;
    std::vector<QString> Addresses;
    // Runs inside an echo, before the clock advances, which lets a test act on the dialog while a
    // press is still at work.
    std::function<void()> During;
};

class BootDialog : public testing::Test {
protected:
    // The members are already built when this body runs, so the project paths set here replace
    // whatever the main window left in the globals before a test opens the dialog.
    BootDialog()
    {
        Project_Name = "Plant";
        Project_Dir = folder.makeProject("Plant");
        Set_Project_File_Paths(Project_Dir);
        Read_Back = true;
        Device_IP = "10.0.0.7";
        // The images the update step checks before it names them in the job.
        EXPECT_TRUE(Compile_Bincc() && Save_Bincc());
    }

    // The dialog as the update step shows it, echoing through the given script.
    void Open(std::vector<Step> script)
    {
        auto clock = std::make_unique<FakeClock>();
        // The pinger keeps a reference to the clock. Moving the unique_ptr afterwards hands over
        // ownership but leaves the clock object where it is, so the reference stays valid.
        auto pinger = std::make_unique<FakePinger>(*clock, std::move(script));
        // The dialog owns the pinger from here on; this raw pointer is for looking at it and is
        // replaced by the next Open.
        ping = pinger.get();
        dialog.SetClock(std::move(clock));
        dialog.SetPinger(std::move(pinger));
        dialog.show();
    }

    // A stand-in update program: logs each run and keeps a copy of the job it found.
    QString WriteUpdateProgram(const QByteArray& extra = {})
    {
        // The script first changes to its own folder, so the log and the copied job land beside it
        // whatever the working directory of the caller is.
        const QString path = folder.writeFile(
            "Ethernet_Update", "#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho run >> runs.log\n"
                               "cp Ethernet_Update.xml job_seen.xml\n" + extra);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }
    int Runs() const
    {
        QFile f(folder.path() + "/runs.log");
        // Each run appends one line, so newlines count runs. No log means the program never ran
        // and counts as 0.
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    }
    QString Job() const { return folder.path() + "/Ethernet_Update.xml"; }

    // Declared first so that it is destroyed last: the main window takes its path when built, and
    // the files must outlive both windows.
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    TFVostrelanteFirmWare main{folder.path()};  // starts the update program
    TFBoot dialog;
    FakePinger* ping = nullptr;
};

} // namespace

// A round passes on its second good echo, which need not follow the first directly, and gives up
// once more than 5000 ms have gone. Silences of 400 ms stand at 4800 ms after 12 echoes, so a 13th
// is sent and ends at 5200. With 500 ms each, 10 echoes make exactly 5000, so an 11th follows. One
// answer and then silence gives 1 + 13 * 400 = 5201 ms, hence 14 echoes. A failure to send stops
// after one.
TEST_F(BootDialog, PingRoundsStopAfterTwoGoodEchoesOrFiveSeconds)
{
    const struct {
        const char* name;
        std::vector<Step> script;
        bool passed;
        int pingRes;
        std::size_t echoes;
    } cases[] = {
        {"always answers", {Answer}, true, 1, 2},
        {"never answers: 400 ms each until past 5000 ms", {Silence}, false, 2, 13},
        {"cannot send", {CannotSend}, false, 0, 1},
        {"no socket", {NoSocket}, false, 0, 1},
        {"exactly 5000 ms is not yet past the limit", {{TEchoStatus::esTimedOut, 0, 500}}, false, 2, 11},
        {"answer, silence, answer", {Answer, Silence, Answer}, true, 1, 3},
        {"answer, then silence: the last echo decides", {Answer, Silence}, false, 2, 14},
        {"silence, then answers", {Silence, Answer}, true, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clock and pinger for each row bring the time back to 0 and the echo count to none.
        Open(c.script);
        EXPECT_EQ(dialog.Send_Ping(), c.passed);
        EXPECT_EQ(dialog.ping_res, c.pingRes);
        EXPECT_EQ(ping->Addresses.size(), c.echoes);
    }
}

TEST_F(BootDialog, ShowsTheRememberedAddressChoiceAndReadBack)
{
    // The three globals differ from what the fixture or a fresh dialog would show, so a control
    // that ignored them would be noticed. They have to be set before Open, which shows the dialog.
    Update_Option = 2;
    Read_Back = false;
    SW_Code = "QV48143";
    Open({Answer});
    EXPECT_EQ(dialog.windowTitle(), Lang(1002));
    EXPECT_EQ(dialog.L_SW_Code->text(), "QV48143");
    EXPECT_EQ(dialog.L_SW_Desc->text(), Lang(1003));
    EXPECT_EQ(dialog.width(), 449);
    ASSERT_EQ(dialog.CB_Update_Options->count(), 3);
    EXPECT_EQ(dialog.CB_Update_Options->itemText(1), Lang(1016));
    EXPECT_EQ(dialog.CB_Update_Options->currentIndex(), 2);
    EXPECT_FALSE(dialog.CB_Update_Option_Read_Back->isChecked());
    const QLineEdit* edits[] = {dialog.E_IP1, dialog.E_IP2, dialog.E_IP3, dialog.E_IP4};
    const char* parts[] = {"10", "0", "0", "7"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(edits[i]->text(), parts[i]);

    // An address that does not parse leaves the edits as they were.
    dialog.hide();
    // The edits are filled on showing, hence the hide and show around the change. The 7 from the
    // earlier valid address has to remain.
    Device_IP = "abc";
    dialog.show();
    EXPECT_EQ(dialog.E_IP4->text(), "7");
}

TEST_F(BootDialog, EnglishTextsOfTheEthernetMode)
{
    Open({Answer});
    EXPECT_EQ(dialog.windowTitle(), "Update Device by Ethernet (UDP)");
    EXPECT_EQ(dialog.L_SW_Desc->text(), "Update Device Using the Ethernet Port");
    EXPECT_EQ(dialog.L_IP_Address->text(), "Insert the IP Address of Device");
    EXPECT_EQ(dialog.L_Update_Option->text(), "Select Update Options");
    QStringList choices;
    for (int i = 0; i < dialog.CB_Update_Options->count(); ++i)
        choices << dialog.CB_Update_Options->itemText(i);
    EXPECT_EQ(choices, (QStringList{"Firmware + Configuration", "Firmware", "Configuration"}));
    EXPECT_EQ(dialog.CB_Update_Option_Read_Back->text(), "Read Back");
    EXPECT_EQ(dialog.Btn_Cancel->Caption(), "Cancel");
    EXPECT_EQ(dialog.Btn_Update->Caption(), "Execute Update Firmware");
    const struct {
        QWidget* control;
        const char* hint;
    } hints[] = {
        {dialog.E_IP1, "Insert first byte of IP Address"},
        {dialog.E_IP2, "Insert second byte of IP Address"},
        {dialog.E_IP3, "Insert third byte of IP Address"},
        {dialog.E_IP4, "Insert fourth byte of IP Address"},
        {dialog.CB_Update_Options, "Select the operation to do in update"},
        {dialog.CB_Update_Option_Read_Back,
         "Enable or disable the possibility to read back the Firmware/Configuration"},
        {dialog.Btn_Cancel, "Exit without to do the Update"},
        {dialog.Btn_Update, "Start the update of Device"},
    };
    for (const auto& h : hints)
        EXPECT_EQ(h.control->toolTip(), h.hint);
}

// The dot acts as a separator between the four edits. In the last one there is nowhere to go, so
// the focus stays there, but the dot is still swallowed.
TEST_F(BootDialog, DotKeyMovesToTheNextAddressEditAndIsNeverTyped)
{
    Open({Answer});
    dialog.activateWindow();
    // Only a widget in the active window reports hasFocus, so the focus checks would fail before
    // the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* edits[] = {dialog.E_IP1, dialog.E_IP2, dialog.E_IP3, dialog.E_IP4};
    for (int i = 0; i < 4; ++i) {
        edits[i]->setFocus();
        edits[i]->setText("1");
        QTest::keyClick(edits[i], '.');
        EXPECT_EQ(edits[i]->text(), "1");
        EXPECT_TRUE(edits[std::min(i + 1, 3)]->hasFocus()) << "after the dot in edit " << i + 1;
    }
}

// Follows one good press through all its results: the pinged address, the single program run, the
// job the program saw, and the choices kept in the globals for the next showing.
TEST_F(BootDialog, UpdateWritesTheJobRunsTheProgramAndRemembersTheChoice)
{
    WriteUpdateProgram();
    Open({Answer});
    dialog.BACnetType = 1;
    dialog.E_IP1->setText("192");
    dialog.E_IP2->setText("168");
    // The leading zeros show that the typed text goes unchanged into the ping, the job and
    // Device_IP.
    dialog.E_IP3->setText("002");
    dialog.E_IP4->setText("9");
    dialog.CB_Update_Options->setCurrentIndex(1);
    dialog.CB_Update_Option_Read_Back->setChecked(false);

    QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);

    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(ping->Addresses.front(), "192.168.002.9");
    EXPECT_EQ(Runs(), 1);
    // The copy made by the program is read rather than the job itself, which proves the job was
    // complete before the program started.
    QFile seen(folder.path() + "/job_seen.xml");
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly)) << "the program found no job";
    const QByteArray job = seen.readAll();
    EXPECT_TRUE(job.contains("<IP_Address_Dev>192.168.002.9</IP_Address_Dev>"));
    EXPECT_TRUE(job.contains("<Protection>0x213</Protection>"));
    // Choice 1 is the firmware alone, so the job has a single operation, the one naming the .sim
    // file.
    EXPECT_EQ(job.count("<Operation>"), 1);
    EXPECT_TRUE(job.contains("<Ope_Read_Back>0</Ope_Read_Back>"));
    EXPECT_TRUE(job.contains(("<Ope_FileName>" + folder.master() + "/Sim48143.sim</Ope_FileName>").toUtf8()));

    EXPECT_EQ(Device_IP, "192.168.002.9");
    EXPECT_EQ(Update_Option, 1);
    EXPECT_FALSE(Read_Back);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Btn_Update->isEnabled());
}

TEST_F(BootDialog, FailedPingTellsWhyAndNeitherWritesNorStarts)
{
    // The program has to be there and executable, otherwise zero runs would prove nothing about
    // the failed ping.
    WriteUpdateProgram();
    const struct {
        const char* name;
        Step echo;
        QString text;
        TMsgDlgType type;
    } cases[] = {
        {"no answer", Silence, Lang(1036), TMsgDlgType::mtWarning},
        {"address refused", CannotSend, Lang(1037), TMsgDlgType::mtError},
        {"no ICMP socket", NoSocket,
         "The device cannot be pinged: this system allows no ICMP socket (Operation not permitted).",
         TMsgDlgType::mtError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        Open({c.echo});
        QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].Text, c.text);
        EXPECT_EQ(boxes.requests()[0].Type, c.type);
        EXPECT_FALSE(QFileInfo::exists(Job()));
        EXPECT_EQ(Runs(), 0);
        // A failed press does not remember the address; the fixture's value stays.
        EXPECT_EQ(Device_IP, "10.0.0.7");
    }
}

// The input block of the wait once outlived it: the box saying why the program did not start took no key,
// no click and no close, and the program had to be killed. The real box is answered here by its keys.
TEST_F(BootDialog, AnUpdateProgramThatDoesNotStartIsReportedInABoxTheUserCanAnswer)
{
    // Without a hook the program opens its real QMessageBox, which is what has to accept keys
    // here; the recorder would answer in its place.
    SetMessageHook({});
    const QString program = folder.path() + "/Ethernet_Update";
    const struct {
        const char* name;
        QByteArray content;   // empty: no program at all
        bool executable;
        const char* reason;   // empty: the program ran (and failed), no box
        Qt::Key answer;
    } cases[] = {
        {"missing", {}, false, "No such file or directory", Qt::Key_Return},
        {"not executable", "#!/bin/sh\n", false, "Permission denied", Qt::Key_Escape},
        {"not a program", "not a program", true, "Exec format error", Qt::Key_Return},
        {"runs and fails", "#!/bin/sh\nexit 3\n", true, "", Qt::Key_unknown},
    };
    Open({Answer});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(program);
        if (!c.content.isEmpty()) {
            folder.writeFile("Ethernet_Update", c.content);
            if (c.executable)
                QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        }
        QString shown;
        bool stuck = false;
        // The program that starts and exits with 3 brings no box, so no modal answer is prepared
        // for it.
        if (c.answer != Qt::Key_unknown)
            OnNextModal([&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    shown = box->text();
                QTest::keyClick(modal, c.answer);
            });
        // A box its keys cannot close fails the test instead of hanging it.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // The timer fires inside the event loop of the stuck box itself, so it can still reject it
        // while the click below has not returned. The timer is local to the pass and cannot fire
        // into the next one.
        QObject::connect(&watchdog, &QTimer::timeout, [&stuck] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                stuck = true;
                box->reject();
            }
        });
        watchdog.start(5000);
        QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);
        EXPECT_FALSE(stuck);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (*c.reason)
            EXPECT_EQ(shown, "The update program \"" + program + "\" could not be started: " + c.reason);
        else
            EXPECT_TRUE(shown.isEmpty());
        // The job is written before the program is started, so it is there even when the start
        // fails.
        EXPECT_TRUE(QFileInfo::exists(Job()));

        // The windows take input again.
        dialog.E_IP4->clear();
        QTest::keyClicks(dialog.E_IP4, "42");
        EXPECT_EQ(dialog.E_IP4->text(), "42");
        const bool readBack = dialog.CB_Update_Option_Read_Back->isChecked();
        // Near the left edge, at half height, the click lands on the box of the check mark; the
        // middle of a wide widget may lie outside the part that reacts.
        QTest::mouseClick(dialog.CB_Update_Option_Read_Back, Qt::LeftButton, {},
                          QPoint(6, dialog.CB_Update_Option_Read_Back->height() / 2));
        EXPECT_NE(dialog.CB_Update_Option_Read_Back->isChecked(), readBack);
        // Puts back the fixture's last byte so that the next case pings the same address.
        dialog.E_IP4->setText("7");
    }
}

TEST_F(BootDialog, AJobThatCannotBeWrittenIsReportedAndNothingStarts)
{
    WriteUpdateProgram();
    // The job goes to Exe_Dir, so pointing it at a folder that does not exist makes the write
    // fail. The executable program stays in the real folder, where Runs looks for its log.
    Exe_Dir = folder.path() + "/missing";
    Open({Answer});
    QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);
    ASSERT_EQ(boxes.texts().size(), 1);
    // Only the beginning is compared, because the reason after the colon comes from the system.
    EXPECT_TRUE(boxes.texts()[0].startsWith("Error! The file " + Exe_Dir + "/Ethernet_Update.xml cannot be written: "));
    EXPECT_EQ(Runs(), 0);
}

// On a full disk the job file was emptied and the update program started on it all the same.
TEST_F(BootDialog, OnAFullDiskTheOldJobStaysAndTheProgramIsNotStarted)
{
    WriteUpdateProgram();
    const QString oldJob = folder.writeFile("Ethernet_Update.xml", "<Ethernet_Update>old</Ethernet_Update>");
    Open({Answer});
    {
        // The braces end the limit right after the click, so it covers the writing of the job and
        // nothing that the checks do later.
        const FileSizeLimit full(0);
        QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);
    }
    EXPECT_EQ(boxes.texts(), QStringList{"Error! The file " + Job() + " cannot be written: " + FileSizeLimit::Reason()});
    EXPECT_EQ(Runs(), 0);
    QFile job(oldJob);
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    EXPECT_EQ(job.readAll(), QByteArray("<Ethernet_Update>old</Ethernet_Update>"));
}

// The update step never hands the program a job naming a mixed or half-written pair of images.
TEST_F(BootDialog, ImagesThatAreNotAWholePairAreReportedAndNothingStarts)
{
    WriteUpdateProgram();
    // The extra bytes make bank2 differ from what was saved together with bank1, so the two no
    // longer form a pair. The file is closed before the press so that the bytes are really in it.
    QFile bank2(Project_Dir + "/bin/bank2.bin");
    ASSERT_TRUE(bank2.open(QIODevice::Append));
    bank2.write("older");
    bank2.close();
    Open({Answer, Answer});
    // Choice 2 is the configuration, whose job names the images; that is why their state matters
    // here.
    dialog.CB_Update_Options->setCurrentIndex(2);
    QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"Error! The device images in " + Project_Dir +
                                         "/bin are not a whole pair: create them again"});
    EXPECT_FALSE(QFileInfo::exists(Job()));
    EXPECT_EQ(Runs(), 0);

    // The firmware alone needs no images.
    boxes.clear();
    // Same broken pair, other choice: the job for the firmware names no image, so the press goes
    // through.
    dialog.CB_Update_Options->setCurrentIndex(1);
    QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(Runs(), 1);
}

// Tries to disturb a running press in two ways, directly from inside an echo and through events
// queued for later, and then counts echoes and runs to show that nothing extra was started.
TEST_F(BootDialog, CannotBePressedAgainClosedOrEditedWhileAPressIsAtWork)
{
    WriteUpdateProgram();
    Open({Answer});
    QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);  // the dialog's first update: waits settle
    ASSERT_EQ(Runs(), 1);

    int echoes = 0;
    ping->Addresses.clear();
    // Called once for each of the two echoes of the round, so every check and every attempt in it
    // is made twice.
    ping->During = [&] {
        ++echoes;
        EXPECT_TRUE(dialog.Busy());
        EXPECT_FALSE(dialog.Btn_Update->isEnabled());
        EXPECT_FALSE(dialog.Btn_Cancel->isEnabled());
        EXPECT_FALSE(dialog.E_IP1->isEnabled());
        EXPECT_FALSE(dialog.CB_Update_Options->isEnabled());
        // Pressed and closed at once...
        QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        // ... and by input queued while the window handles no events (the wait for the update program).
        const QPointF centre = QRectF(dialog.Btn_Update->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(dialog.Btn_Update, new QMouseEvent(type, centre, dialog.Btn_Update->mapToGlobal(centre),
                                                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&dialog, new QCloseEvent);
    };
    QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();   // the input queued during the wait

    // A passing round takes two echoes, so a nested or repeated press would raise this number. The
    // two runs are the settling one above and this one.
    EXPECT_EQ(echoes, 2);
    EXPECT_EQ(Runs(), 2);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Busy());
    EXPECT_TRUE(dialog.Btn_Update->isEnabled());
    EXPECT_TRUE(dialog.Btn_Cancel->isEnabled());
    EXPECT_TRUE(dialog.E_IP1->isEnabled());
    EXPECT_TRUE(dialog.CB_Update_Options->isEnabled());
    // The same close that was refused during the press works once it is over.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(BootDialog, ShowUpdateTakesTheBACnetTypeAndCancelCloses)
{
    for (std::uint32_t type : {1u, 0u}) {
        // Show_Update does not return until the dialog closes, so the click on Cancel is queued
        // beforehand and delivered by the dialog's own event loop.
        QTimer::singleShot(0, &dialog, [this] { QTest::mouseClick(dialog.Btn_Cancel, Qt::LeftButton); });
        EXPECT_EQ(dialog.Show_Update(type), mrCancel);
        // The type is taken over even when the user cancels; going from 1 to 0 shows that a second
        // call replaces the earlier value.
        EXPECT_EQ(dialog.BACnetType, type);
        EXPECT_FALSE(dialog.isVisible());
    }
}
