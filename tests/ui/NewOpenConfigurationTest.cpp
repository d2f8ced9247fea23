#include "core/UComon.h"
#include "core/ULanguage.h"
#include "support/MessageBoxRecorder.h"
#include "support/QStringPrinter.h"
#include "support/ModalDriver.h"
#include "support/TempProgramFolder.h"
#include "ui/UNew_Project.h"
#include "ui/UOpenConf.h"
#include "ui/UVostrelanteFirmWare.h"
#include "widgets/button/SbButton.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Configurations : public testing::Test {
protected:
    Configurations()
    {
        main = std::make_unique<TFVostrelanteFirmWare>(folder.path());
        newProject = new TFNew_Project(main.get());
        openConf = new TFOpenConf(main.get());
        main->Add_Window("FNew_Project", newProject, {});
        main->Add_Window("FOpenConf", openConf, {});
    }

    // Presses New Configuration, types `name` and presses OK; Cancel when OK leaves the dialog open.
    TModalResult NewProject(const QString& name)
    {
        TModalResult result = mrNone;
        OnNextModal([&](QWidget*) {
            QLineEdit* edit = newProject->E_New_Proj;
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Backspace);
            // Tab and what no key types cannot be typed into the name: they come pasted.
            if (std::any_of(name.begin(), name.end(), [](QChar c) { return !c.isPrint(); })) {
                QGuiApplication::clipboard()->setText(name);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(edit, name);
            }
            QTest::mouseClick(newProject->Btn_OK, Qt::LeftButton);
            if (newProject->isVisible())
                QTest::mouseClick(newProject->Btn_Cancel, Qt::LeftButton);
            result = newProject->ModalResult();
        });
        QTest::mouseClick(main->Btn_New, Qt::LeftButton);
        return result;
    }

    // Presses Open Configuration, lets `act` look and choose, then presses `button`.
    void OpenProject(const std::function<void()>& act, bool ok = true)
    {
        OnNextModal([&](QWidget*) {
            act();
            QTest::mouseClick(ok ? openConf->Btn_OK : openConf->Btn_Cancel, Qt::LeftButton);
        });
        QTest::mouseClick(main->Btn_Open, Qt::LeftButton);
    }

    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    std::unique_ptr<TFVostrelanteFirmWare> main;
    TFNew_Project* newProject;
    TFOpenConf* openConf;
};

TEST_F(Configurations, ANewProjectGetsItsFolderAndBinAndBecomesTheOpenOne)
{
    main->show();
    EXPECT_EQ(newProject->Caption(), "Create New Configuration");
    EXPECT_EQ(newProject->size(), QSize(331, 162));
    EXPECT_EQ(NewProject("My Plant"), mrOk);
    const QString dir = folder.projects() + "/My Plant";
    EXPECT_TRUE(QFileInfo(dir + "/bin").isDir());
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"bin"});
    EXPECT_EQ(Project_Name, "My Plant");
    EXPECT_EQ(Project_Dir, dir);
    EXPECT_EQ(File_ParGen, dir + "/ParGen.xml");
    EXPECT_EQ(File_SNMP_Trap, dir + "/SNMP_Trap.xml");
    EXPECT_EQ(main->L_Name_Conf->text(), Lang(11));
    EXPECT_EQ(main->L_Name_Conf_L2->text(), "My Plant");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Configurations, RefusedNamesLeaveTheDialogOpenAndNothingBehind)
{
    folder.makeProject("Taken");
    folder.writeFile("PROJECTS/Note", "a file, not a configuration");
    main->show();
    const struct {
        const char* name;
        int text;
        const char* named = nullptr;   // the character the refusal names
    } cases[] = {
        {"", 107},        {"Taken", 106},  {".", 105},      {"..", 105},
        {"../escape", 111, "\"/\" (U+002F)"}, {"a/b", 111, "\"/\" (U+002F)"},  {"a\\b", 111, "\"\\\" (U+005C)"},
        // An invisible character is named by its number.
        {"tab\there", 111, "U+0009"}, {"Pl\x01" "ant", 111, "U+0001"}, {"nel\u0085", 111, "U+0085"},
        {"Note", 105},  // only a folder counts as taken; the file makes the creation fail
        // The settings file cannot keep these: the next start lost the project, or opened "Plant" in its place.
        {"Plant\uFFFE", 111, "U+FFFE"}, {"Plant\uFFFF", 111, "U+FFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        EXPECT_EQ(NewProject(QString::fromUtf8(c.name)), mrCancel);
        EXPECT_EQ(boxes.texts(), QStringList{c.named ? Lang(c.text).arg(QString::fromUtf8(c.named)) : Lang(c.text)});
        EXPECT_TRUE(Project_Dir.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/escape"));
    EXPECT_EQ(QDir(folder.projects()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"Note", "Taken"}));
    EXPECT_EQ(main->L_Name_Conf->text(), Lang(9));
}

TEST_F(Configurations, EnterInTheNameConfirmsIt)
{
    OnNextModal([&](QWidget*) {
        QTest::keyClicks(newProject->E_New_Proj, "Quick");
        QTest::keyClick(newProject->E_New_Proj, Qt::Key_Return);
    });
    EXPECT_EQ(newProject->ShowModal(), mrOk);
    EXPECT_EQ(Project_Name, "Quick");
}

TEST_F(Configurations, OpenPreselectsTheOpenProjectRegardlessOfCaseAndTakesTheChoice)
{
    for (const char* n : {"beta", "Alpha", "Gamma"})
        folder.makeProject(n);
    folder.writeFile("PROJECTS/not-a-folder.txt", "x");
    Project_Name = "GAMMA";
    Project_Dir = folder.projects() + "/GAMMA";
    main->show();
    QStringList listed;
    OpenProject([&] {
        for (int i = 0; i < openConf->ListBox1->count(); ++i)
            listed << openConf->ListBox1->item(i)->text();
        EXPECT_EQ(openConf->ListBox1->currentRow(), 2);
        openConf->ListBox1->setCurrentRow(0);
    });
    EXPECT_EQ(listed, (QStringList{"Alpha", "beta", "Gamma"}));
    EXPECT_EQ(Project_Name, "Alpha");
    EXPECT_EQ(Project_Dir, folder.projects() + "/Alpha");
    EXPECT_EQ(File_IEC61850_Variables, folder.projects() + "/Alpha/IEC61850_Variables.xml");
    EXPECT_EQ(main->L_Name_Conf_L2->text(), "Alpha");

    // Cancel changes nothing; without an open project the first item is proposed.
    OpenProject([&] { openConf->ListBox1->setCurrentRow(1); }, false);
    EXPECT_EQ(Project_Name, "Alpha");
    Project_Dir.clear();
    int proposed = -1;
    OpenProject([&] { proposed = openConf->ListBox1->currentRow(); }, false);
    EXPECT_EQ(proposed, 0);
}

// Enter and a double click on a project did nothing; they open it, as OK does.
TEST_F(Configurations, EnterAndADoubleClickOnAProjectOpenIt)
{
    folder.makeProject("Alpha");
    folder.makeProject("Beta");
    main->show();
    const auto open = [&](const std::function<void(QListWidget&)>& act) {
        OnNextModal([&](QWidget*) {
            QListWidget& list = *openConf->ListBox1;
            list.setFocus();
            act(list);
            if (openConf->isVisible())
                QTest::mouseClick(openConf->Btn_Cancel, Qt::LeftButton);
        });
        QTest::mouseClick(main->Btn_Open, Qt::LeftButton);
    };
    open([](QListWidget& list) {
        list.setCurrentRow(0);
        QTest::keyClick(&list, Qt::Key_Down);
        QTest::keyClick(&list, Qt::Key_Return);
    });
    EXPECT_EQ(Project_Name, "Beta");
    open([](QListWidget& list) {
        // What a double click brings a widget: press, release, press, double click, release.
        const QPoint at = list.visualItemRect(list.item(0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(Project_Name, "Alpha");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Configurations, OkWithNothingToChooseChangesNothing)
{
    main->show();
    OpenProject([] {});
    EXPECT_TRUE(Project_Dir.isEmpty());
    EXPECT_EQ(main->L_Name_Conf->text(), Lang(9));

    // Also after a project was chosen earlier and its folder has gone since.
    folder.makeProject("Old");
    OpenProject([] {});
    ASSERT_EQ(Project_Name, "Old");
    QDir(folder.projects() + "/Old").removeRecursively();
    OpenProject([] {});
    EXPECT_EQ(Project_Name, "Old");
    EXPECT_EQ(openConf->Name_Conf, "Old");
    EXPECT_EQ(openConf->ListBox1->count(), 0);
}

// A folder whose name is not UTF-8 (a Latin-1 "S\xFCd" from an unpacked archive) was missing from the list. It is
// listed, its name read as Latin-1; choosing it says why it cannot be opened, and the dialog stays for another.
TEST_F(Configurations, AFolderWhoseNameIsNotUtf8IsListedAndItsOpenRefusedWithTheReason)
{
    folder.makeProject("Nord");
    folder.makeProject(".hidden");
    const QByteArray latin1 = QFile::encodeName(folder.projects()) + "/S\xFC" "d";
    ASSERT_EQ(::mkdir(latin1, 0755), 0);
    main->show();
    QStringList listed;
    bool stayed = false;
    OnNextModal([&](QWidget*) {
        for (int i = 0; i < openConf->ListBox1->count(); ++i)
            listed << openConf->ListBox1->item(i)->text();
        openConf->ListBox1->setCurrentRow(1);
        QTest::mouseClick(openConf->Btn_OK, Qt::LeftButton);
        stayed = openConf->isVisible();
        openConf->ListBox1->setCurrentRow(0);
        QTest::mouseClick(openConf->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(main->Btn_Open, Qt::LeftButton);
    EXPECT_EQ(listed, (QStringList{"Nord", "S\u00FCd"}));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxes.texts(), QStringList{"The configuration \"S\u00FCd\" cannot be opened: the name of its folder is not "
                                         "valid UTF-8. Rename the folder, then open it."});
    EXPECT_EQ(Project_Name, "Nord");
    ::rmdir(latin1);   // the temporary folder's removal cannot name it
}

// Every listed folder opens itself, and the next start reopens it; or choosing it says why it cannot be. Names made
// by other programs, as their bytes; a Latin-1 "S\xFCd" shows as the UTF-8 "Süd" beside it, and the UTF-8 one was
// refused with the Latin-1 one's reason; the one that begins with a byte order mark opened "Nord". Valid UTF-8 that
// holds a character no configuration's name may hold, since the settings file cannot keep it, opened, and the next
// start reopened "Plant".
TEST_F(Configurations, EveryListedFolderOpensItselfOrSaysWhy)
{
    const char* notUtf8 = "the name of its folder is not valid UTF-8";
    const char* notHeld = "the name of its folder holds %1, which the name of a configuration cannot hold";
    const struct {
        QByteArray name;
        const char* why;   // null: it opens
        const char* named = "";   // the character the reason names
    } folders[] = {
        {"Nord", nullptr},
        {"\xEF\xBB\xBFNord", nullptr},
        {"S\xC3\xBC" "d", nullptr},
        {"S\xFC" "d", notUtf8},
        {"Plant", nullptr},
        {"Pl\x01" "ant", notHeld, "U+0001"},
        {"Plant\xEF\xBF\xBF", notHeld, "U+FFFF"},
        {"Plant\xEF\xBF\xBE", notHeld, "U+FFFE"},
        // Blanks around or alone, separators, format characters, markup and a replacement character come back as
        // they went; an encoded surrogate and an overlong form are no UTF-8; NEL is a control character.
        {" Spaced ", nullptr}, {"   ", nullptr}, {"a\xE2\x80\xA8" "b", nullptr}, {"x\xC2\xAD" "y", nullptr},
        {"\xF0\x9F\x98\x80", nullptr}, {"a;b&c", nullptr}, {"q\xEF\xBF\xBD", nullptr},
        {"s\xED\xA0\x80", notUtf8}, {"o\xC0\xAF", notUtf8}, {"\xC2\x85" "nel", notHeld, "U+0085"},
    };
    const QByteArray projects = QFile::encodeName(folder.projects()) + "/";
    QStringList expected;
    for (const auto& f : folders) {
        ASSERT_EQ(::mkdir(projects + f.name, 0755), 0);
        const QString shown = f.why == notUtf8 ? QString::fromLatin1(f.name) : QString::fromUtf8(f.name);
        expected << (f.why ? QString("The configuration \"%1\" cannot be opened: %2. Rename the folder, then open it.")
                                 .arg(shown, *f.named ? QString::fromLatin1(f.why).arg(QString::fromLatin1(f.named))
                                                      : QString::fromLatin1(f.why))
                           : "opened and reopened " + f.name.toPercentEncoding());
    }
    // Not listed: a file, a link that leads nowhere, a link to itself. Listed: a link to a folder, which opens by the
    // name it has here.
    folder.writeFile("PROJECTS/Note", "a file, not a configuration");
    ASSERT_EQ(::symlink("Nowhere", projects + "Gone"), 0);
    ASSERT_EQ(::symlink("Loop", projects + "Loop"), 0);
    ASSERT_EQ(::symlink("Nord", projects + "Linked"), 0);
    expected << "opened and reopened Linked";
    expected.sort();
    const int listed = int(std::size(folders)) + 1;

    main->show();
    QStringList outcomes;
    for (int row = 0; row < listed; ++row) {
        boxes.clear();
        bool refused = false;
        OnNextModal([&](QWidget*) {
            ASSERT_EQ(openConf->ListBox1->count(), listed);
            openConf->ListBox1->setCurrentRow(row);
            QTest::mouseClick(openConf->Btn_OK, Qt::LeftButton);
            refused = openConf->isVisible();
            if (refused)
                QTest::mouseClick(openConf->Btn_Cancel, Qt::LeftButton);
        });
        QTest::mouseClick(main->Btn_Open, Qt::LeftButton);
        if (refused) {
            outcomes << boxes.texts();
            continue;
        }
        const QByteArray opened = QFile::encodeName(Project_Dir).mid(projects.size());
        main->close();   // its settings are written
        auto next = std::make_unique<TFVostrelanteFirmWare>(folder.path());
        const QByteArray reopened = QFile::encodeName(Project_Dir).mid(projects.size());
        next.reset();
        outcomes << (reopened == opened ? "opened and reopened " + opened.toPercentEncoding()
                                        : "opened " + opened.toPercentEncoding() + ", reopened " +
                                              reopened.toPercentEncoding());
        main->show();
    }
    outcomes.sort();
    EXPECT_EQ(outcomes, expected);
    for (const auto& f : folders)   // QTemporaryDir cannot remove a name that is not UTF-8
        ::rmdir(projects + f.name);
}

TEST_F(Configurations, EnglishTextsOfBothDialogs)
{
    newProject->Build();   // what their first showing does
    openConf->Build();
    const struct {
        const char* caption;
        QLabel* code;
        QLabel* desc;
        QLabel* label;
        TSbButton* ok;
        TSbButton* cancel;
        QWidget* input;
        const char* texts[7];  // description, label, OK, Cancel, then the hints of input, OK, Cancel
    } dialogs[] = {
        {"Create New Configuration", newProject->L_SW_Code, newProject->L_SW_Desc, newProject->Label1,
         newProject->Btn_OK, newProject->Btn_Cancel, newProject->E_New_Proj,
         {"Create New Configuration", "Name of the new Configuration", "OK", "Cancel",
          "Insert here the name of new configuration", "Confirm the Name of new Configuration",
          "Cancel the New Configuration"}},
        {"Open Configuration", openConf->L_SW_Code, openConf->L_SW_Desc, openConf->Label1, openConf->Btn_OK,
         openConf->Btn_Cancel, openConf->ListBox1,
         {"Open an Existing Configuration", "List of Avaliable Configurations", "OK", "Cancel",
          "Select from this list the configuration to open", "Open the Selected Configuration",
          "Cancel open of Configuration"}},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.caption);
        EXPECT_EQ(d.code->window()->windowTitle(), d.caption);
        EXPECT_EQ(d.code->text(), "QV48143");
        EXPECT_EQ(d.desc->text(), d.texts[0]);
        EXPECT_EQ(d.label->text(), d.texts[1]);
        EXPECT_EQ(d.ok->Caption(), d.texts[2]);
        EXPECT_EQ(d.cancel->Caption(), d.texts[3]);
        EXPECT_EQ(d.input->toolTip(), d.texts[4]);
        EXPECT_EQ(d.ok->toolTip(), d.texts[5]);
        EXPECT_EQ(d.cancel->toolTip(), d.texts[6]);
    }
    EXPECT_EQ(openConf->size(), QSize(377, 351));
}

TEST_F(Configurations, SearchComparesRegardlessOfLetterCase)
{
    openConf->SL = {"One", "two", "TWO"};
    EXPECT_EQ(openConf->Search_Open_Conf("ONE"), 0);
    EXPECT_EQ(openConf->Search_Open_Conf("Two"), 1);
    EXPECT_EQ(openConf->Search_Open_Conf(""), -1);
    EXPECT_EQ(openConf->Search_Open_Conf("three"), -1);
}

} // namespace

// With a language chosen, the refusals of a folder's name and of a name typed stayed English.
TEST_F(Configurations, TheRefusalsOfNamesSpeakTheChosenLanguage)
{
    ASSERT_TRUE(Load_Language_File(folder.writeFile(
        "LANGUAGE/Test.lng", QByteArray("STR111 = Nome non valido: contiene %1\r\n"
                                        "STR208 = \"%1\": il nome non \xC3\xA8 UTF-8\r\n"
                                        "STR209 = \"%1\": il nome contiene %2\r\n"))));
    const QByteArray projects = QFile::encodeName(folder.projects()) + "/";
    ASSERT_EQ(::mkdir(projects + "S\xFC" "d", 0755), 0);
    ASSERT_EQ(::mkdir(projects + "Pl\x01" "ant", 0755), 0);
    main->show();
    boxes.clear();
    EXPECT_EQ(NewProject(QStringLiteral("a\u0001b")), mrCancel);
    QStringList refusals;
    OnNextModal([&](QWidget*) {
        for (int row = 0; row < openConf->ListBox1->count(); ++row) {
            openConf->ListBox1->setCurrentRow(row);
            QTest::mouseClick(openConf->Btn_OK, Qt::LeftButton);
        }
        QTest::mouseClick(openConf->Btn_Cancel, Qt::LeftButton);
    });
    QTest::mouseClick(main->Btn_Open, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), (QStringList{"Nome non valido: contiene U+0001", "\"Pl\u0001ant\": il nome contiene U+0001",
                                          "\"S\u00FCd\": il nome non \u00E8 UTF-8"}));
    ::rmdir(projects + "S\xFC" "d");
    Set_Default_Language();
}
