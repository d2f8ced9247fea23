/*
 * Tests the steps that write description files for the open project: EDS, MIB, GSD, EDE and
 * PROFINET XML. Each click runs through a recorded save dialog and recorded message boxes, so a
 * test scripts the chosen path and the answers and then looks at the questions asked and the file
 * left behind. The main concern is what happens to something already standing at the chosen name.
 * A fixed clock makes the dates and times in contents and names predictable.
 */
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "descfiles/DescText.h"
#include "support/FileDialogRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TempProgramFolder.h"
#include "ui/UProfinetFileName.h"
#include "ui/UVostrelanteFirmWare.h"
#include "widgets/button/SbButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A missing file gives a text no writer produces, so a comparison fails visibly.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The main window with project "P" open and the writers' clock fixed.
class DescFileSteps : public testing::Test {
protected:
    DescFileSteps()
    {
        // Set before the main window is built. The date shows up later as 20260307 in the PROFINET
        // name and the time as 12:30PM in the EDS.
        Set_Desc_Clock(QDateTime(QDate(2026, 3, 7), QTime(12, 30)));
        main = std::make_unique<TFVostrelanteFirmWare>(folder.path());
        dir = folder.makeProject("P");
        Project_Name = "P";
        Project_Dir = dir;
        // Called after the project globals are set, so that the window works on project P.
        main->Set_Files();
    }
    // The clock is shared by the whole process; an invalid date and time takes the fixed one away
    // again for the tests that follow.
    ~DescFileSteps() override { Set_Desc_Clock(QDateTime()); }
    QString write(const QString& name, const QByteArray& content) const
    {
        return folder.writeFile("PROJECTS/P/" + name, content);
    }

    // The saves that ask before replacing a file, with their question.
    struct TAskingSave {
        TSbButton* button;
        const char* name;
        QString question;
    };
    std::vector<TAskingSave> askingSaves() const
    {
        // The expected questions are spelled out because the GSD one is worded differently from
        // the other two.
        return {{main->Btn_SNMP_MIB, "agent.mib", "File already exists. Do you want to overwrite?"},
                {main->Btn_PROFIBUS_GSD, "slave.gsd", "File already exists! Do you want to overwrite the file?"},
                {main->Btn_BACnet_EDE_File, "ede.csv", "File already exists. Do you want to overwrite?"}};
    }
    // The steps of other models stay hidden in this one: their click comes through the window's dispatcher.
    void click(TSbButton* Button) const
    {
        if (Button->isVisible())
            QTest::mouseClick(Button, Qt::LeftButton);
        else
            main->Btn_Click(Button);
    }

    TempProgramFolder folder{false};
    MessageBoxRecorder boxes;
    FileDialogRecorder files;
    // Declared after the folder and the recorders, so the window is destroyed while they still
    // exist.
    std::unique_ptr<TFVostrelanteFirmWare> main;
    QString dir;
};

} // namespace

// The EDS step differs from the others in that it overwrites silently. Its three clicks cover a
// cancelled dialog, a replaced file and an input that cannot be used.
TEST_F(DescFileSteps, EdsReplacesWithoutAskingAndShowsAFailure)
{
    // Nothing has been chosen yet, so the recorder acts as a cancelled dialog; the project folder
    // must stay empty.
    main->Btn_Click(main->Btn_CANopen_EDS);   // cancelled
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].InitialDir, dir);
    EXPECT_EQ(files.requests()[0].Filter, "Electronic Data Sheet (*.eds)|*.eds");
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{});

    const QString sheet = write("sheet.eds", "old");
    // Chosen without a suffix, yet the existing sheet.eds is the file replaced, so the suffix is
    // added on the way.
    files.choose(dir + "/sheet");
    main->Btn_Click(main->Btn_CANopen_EDS);
    EXPECT_TRUE(ReadAll(sheet).startsWith("[FileInfo]\r\n"));
    EXPECT_TRUE(ReadAll(sheet).contains("CreationTime=12:30PM\r\n"));
    EXPECT_TRUE(boxes.texts().isEmpty());

    // The input lacks its Transmit_PDO part. The message has to name it, and no half-made file may
    // remain.
    write("PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>");
    files.choose(dir + "/broken.eds");
    main->Btn_Click(main->Btn_CANopen_EDS);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(boxes.texts()[0].contains("Transmit_PDO"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/broken.eds"));
}

TEST_F(DescFileSteps, MibAsksBeforeReplacingAndNoKeepsFileAndLists)
{
    write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Type=\"Int\" Description=\"tempin\"/>"
                           "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    files.choose(dir + "/agent");
    main->Btn_Click(main->Btn_SNMP_MIB);
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].InitialDir, dir);
    EXPECT_EQ(files.requests()[0].Filter, "Management Information Base (*.mib)|*.mib");
    const QString mib = dir + "/agent.mib";
    EXPECT_TRUE(ReadAll(mib).startsWith("GATEWAY DEFINITIONS ::= BEGIN\r\n"));
    // Besides writing the file, the step fills a shared list with the descriptions of the traps,
    // here the single enabled row.
    EXPECT_EQ(*SL_MIB_Read_Desc, QStringList{"tempin"});

    // The input now holds no traps, so a step that went on despite No would change both the file
    // and the list.
    write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap>");
    const QByteArray first = ReadAll(mib);
    // One answer is prepared for one question; a later question without a prepared one gets Yes.
    boxes.answerNext({mrNo});
    main->Btn_Click(main->Btn_SNMP_MIB);
    EXPECT_EQ(boxes.texts(), QStringList{"File already exists. Do you want to overwrite?"});
    EXPECT_TRUE(boxes.requests()[0].Buttons == (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
    EXPECT_EQ(ReadAll(mib), first);
    EXPECT_EQ(*SL_MIB_Read_Desc, QStringList{"tempin"});
    main->Btn_Click(main->Btn_SNMP_MIB);   // Yes
    EXPECT_NE(ReadAll(mib), first);
    // After Yes the list follows the new input and is emptied, rather than keeping the old
    // description.
    EXPECT_TRUE(SL_MIB_Read_Desc->isEmpty());
}

TEST_F(DescFileSteps, GsdNeedsTheParameterFileAndAsksBeforeReplacing)
{
    // ParGen.xml does not exist yet. The step reports that before it opens the save dialog, hence
    // no file request at all.
    main->Btn_Click(main->Btn_PROFIBUS_GSD);
    EXPECT_EQ(boxes.texts(), QStringList{"Error! Please set the Set Communication Parameter before to create the GSD file"});
    EXPECT_EQ(boxes.requests()[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(files.requests().empty());

    write("ParGen.xml", "<Par_Gen><PROFINET_NB_OUT>64</PROFINET_NB_OUT></Par_Gen>");
    boxes.clear();
    files.choose(dir + "/slave");
    main->Btn_Click(main->Btn_PROFIBUS_GSD);
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].Filter, "Generic Station Description (*.gsd)|*.gsd");
    // The dialog is given no default suffix, but the name slave still ends up as slave.gsd below.
    EXPECT_EQ(files.requests()[0].DefaultExt, "");
    const QString gsd = dir + "/slave.gsd";
    EXPECT_TRUE(ReadAll(gsd).contains("\r\nMax_Module=1\r\n"));
    EXPECT_TRUE(boxes.texts().isEmpty());

    // Other parameters than those of the existing file, so that the check after No compares
    // against a changed input.
    write("ParGen.xml", "<Par_Gen/>");
    boxes.answerNext({mrNo});
    main->Btn_Click(main->Btn_PROFIBUS_GSD);
    EXPECT_EQ(boxes.texts(), QStringList{"File already exists! Do you want to overwrite the file?"});
    EXPECT_TRUE(ReadAll(gsd).contains("\r\nMax_Module=1\r\n"));
}

TEST_F(DescFileSteps, ProfinetDialogComposesTheNameAndTheFolderComesFromTheSaveDialog)
{
    // The main window is the parent and deletes the dialog.
    auto* dialog = new TFProfinetFileName(main.get());
    main->Add_Window("FProfinetFileName", dialog, [dialog] { dialog->Set_Lang(); });
    EXPECT_EQ(dialog->Caption(), "PROFINET XML File Name");
    // Made at the first showing, after midnight: the name keeps the day the program started.
    Set_Desc_Clock(QDateTime(QDate(2026, 3, 8), QTime(0, 10)));
    dialog->Build();   // what its first showing does
    Set_Desc_Clock(QDateTime(QDate(2026, 3, 7), QTime(12, 30)));
    EXPECT_EQ(dialog->ClientWidth(), 540);
    EXPECT_EQ(dialog->ClientHeight(), 205);
    EXPECT_EQ(dialog->L_SW_Desc->text(), "Create the PROFINET XML GSD File");
    EXPECT_EQ(dialog->Label1->text(), "Select the PROFINET XML File Name");
    EXPECT_EQ(dialog->Label4->text(), "User Part");
    EXPECT_EQ(dialog->E_XML_User->toolTip(), "Insert here the User part of GSDML file");
    EXPECT_EQ(dialog->Btn_OK->toolTip(), "Confirm and save the GSDML File");
    EXPECT_EQ(dialog->L_XML_Fix1->text(), "GSDML-V2.31-Velmor-RZ48176");
    // Build ran while the clock said 8 March, yet the name has the 7th.
    EXPECT_EQ(dialog->L_XML_Fix2->text(), "-20260307.xml");

    // Cancel: nothing is asked.
    OnNextModal([&](QWidget*) { QTest::mouseClick(dialog->Btn_Cancel, Qt::LeftButton); });
    main->Btn_Click(main->Btn_PROFINET_XML);
    EXPECT_TRUE(files.requests().empty());

    // A part that would leave the folder is refused and the dialog stays.
    bool stayed = false;
    // The first OK must leave the dialog open, so its visibility is noted between the two
    // attempts. The second OK, with a usable part, closes it and lets the waiting click go on.
    OnNextModal([&](QWidget*) {
        dialog->E_XML_User->setText("../up");
        QTest::mouseClick(dialog->Btn_OK, Qt::LeftButton);
        stayed = dialog->isVisible();
        dialog->E_XML_User->setText("plant1");
        QTest::mouseClick(dialog->Btn_OK, Qt::LeftButton);
    });
    // Only the folder of this path counts. The file gets the composed name, which is why nothing
    // may appear under the chosen one.
    files.choose(dir + "/another name.xml");
    main->Btn_Click(main->Btn_PROFINET_XML);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].Type, TMsgDlgType::mtError);
    // The fixed beginning, an underscore, the user part plant1, then the date and suffix.
    const QString name = "GSDML-V2.31-Velmor-RZ48176_plant1-20260307.xml";
    EXPECT_EQ(dialog->Name_File_XML, name);
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].InitialDir, dir);
    EXPECT_EQ(files.requests()[0].FileName, name);
    EXPECT_EQ(files.requests()[0].Filter, "PROFINET XML (*.xml)|" + name);
    // The three bytes are the UTF-8 byte order mark, expected ahead of the XML declaration.
    EXPECT_TRUE(ReadAll(dir + "/" + name).startsWith("\xEF\xBB\xBF<?xml"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/another name.xml"));

    // The edit keeps its text; an existing file is replaced only after Yes.
    boxes.clear();
    write(name, "kept");
    // OK is pressed without typing: the edit still holds plant1, so the same name is composed and
    // meets the file just written.
    OnNextModal([&](QWidget*) { QTest::mouseClick(dialog->Btn_OK, Qt::LeftButton); });
    boxes.answerNext({mrNo});
    main->Btn_Click(main->Btn_PROFINET_XML);
    EXPECT_EQ(boxes.texts(), QStringList{"File already exists! Do you want to overwrite the file?"});
    EXPECT_EQ(ReadAll(dir + "/" + name), "kept");
}

// A link loop at the chosen name read as no file: the file was written without the question, and the save's refusal
// came alone. Something stands there, so the question comes first; a link leading nowhere is no file, as before.
TEST_F(DescFileSteps, ALinkLoopAtTheNameIsAskedAboutAsAFileThere)
{
    write("ParGen.xml", "<Par_Gen/>");
    // With the window shown, the buttons visible in this model get a real mouse click and the
    // hidden ones go through the dispatcher.
    main->show();
    for (const TAskingSave& s : askingSaves()) {
        SCOPED_TRACE(s.name);
        const QString path = dir + "/" + s.name;
        // The link points at itself, so following it never reaches a file and a plain existence
        // check says no.
        ASSERT_TRUE(QFile::link(path, path));
        boxes.clear();
        boxes.answerNext({mrNo});
        files.choose(path);
        click(s.button);
        EXPECT_EQ(boxes.texts(), QStringList{s.question});
        // After No the link itself must still be there, not replaced by a regular file.
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        // Yes: the save says why it cannot write there.
        boxes.clear();
        click(s.button);
        // Two boxes: the question, answered Yes because no answer is prepared, and then the error
        // with the system's text for too many links.
        EXPECT_EQ(boxes.texts().size(), 2);
        EXPECT_TRUE(boxes.texts().last().contains(QString::fromLocal8Bit(std::strerror(ELOOP))))
            << boxes.texts().join(" | ").toStdString();
        // A link leading nowhere: no question, and the file is written where it leads.
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(dir + "/elsewhere-" + s.name, path));
        boxes.clear();
        click(s.button);
        EXPECT_EQ(boxes.texts(), QStringList{});
        // The target appears, so the save wrote through the link.
        EXPECT_TRUE(QFileInfo::exists(dir + "/elsewhere-" + s.name));
    }
    // The PROFINET file, named in a dialog of its own.
    auto* dialog = new TFProfinetFileName(main.get());
    main->Add_Window("FProfinetFileName", dialog, [dialog] { dialog->Set_Lang(); });
    // The name that the dialog will compose from the user part loop and the fixed date; the loop
    // has to stand there before the step runs.
    const QString profinet = dir + "/GSDML-V2.31-Velmor-RZ48176_loop-20260307.xml";
    ASSERT_TRUE(QFile::link(profinet, profinet));
    OnNextModal([&](QWidget*) {
        dialog->E_XML_User->setText("loop");
        QTest::mouseClick(dialog->Btn_OK, Qt::LeftButton);
    });
    boxes.clear();
    boxes.answerNext({mrNo});
    files.choose(profinet);
    click(main->Btn_PROFINET_XML);
    EXPECT_EQ(boxes.texts(), QStringList{"File already exists! Do you want to overwrite the file?"});
    EXPECT_TRUE(QFileInfo(profinet).isSymLink());
}

// Beside the link loop: a folder at the chosen name, and a link to one. Something stands there: the question comes,
// and a yes is refused with the reason, the folder left as it was.
TEST_F(DescFileSteps, AFolderAtTheNameIsAskedAboutAndRefusedWithItsReason)
{
    write("ParGen.xml", "<Par_Gen/>");
    main->show();
    for (const TAskingSave& s : askingSaves()) {
        // The plain folder comes first, then a link at the same path leading to a folder beside
        // it; both must be treated alike.
        for (const bool viaLink : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (viaLink ? " via a link" : ""));
            const QString path = dir + "/" + s.name, inside = dir + "/folder-" + s.name;
            ASSERT_TRUE(QDir().mkpath(viaLink ? inside : path));
            // In the pass without a link there is nothing to create here, so the condition holds
            // by itself.
            ASSERT_TRUE(!viaLink || QFile::link(inside, path));
            boxes.clear();
            boxes.answerNext({mrNo});
            files.choose(path);
            click(s.button);
            EXPECT_EQ(boxes.texts(), QStringList{s.question});
            boxes.clear();
            click(s.button);
            ASSERT_EQ(boxes.texts().size(), 2);
            EXPECT_EQ(boxes.texts().first(), s.question);
            // The wording of the refusal is left open; it only has to be something other than the
            // question asked again.
            EXPECT_NE(boxes.texts().last(), s.question);
            EXPECT_TRUE(QFileInfo(viaLink ? inside : path).isDir());
            // The refused save must not leave a file inside the folder either.
            EXPECT_TRUE(QDir(viaLink ? inside : path).isEmpty());
            if (viaLink) {
                // Clears the path for the next pass, where the link could not be created over a
                // folder. Removing a link leaves its folder alone, while a real folder needs
                // removeRecursively.
                QFile::remove(path);
            } else {
                QDir(path).removeRecursively();
            }
        }
    }
}
