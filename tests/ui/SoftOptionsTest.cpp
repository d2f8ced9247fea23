/*
 * Drives the software options window as a user would and checks what reaches the main window, the
 * global settings and the settings file. The fixture builds the main window over a temporary
 * program folder and registers the options window with it; a test then either opens it through the
 * main window's button and acts inside the modal loop, or calls its methods directly. Picking a
 * language asks first and then switches the texts at once, but only OK stores the choice. Update
 * checks get their answers from a global HTTP hook instead of a server, and a test that sets the
 * hook must clear it again.
 */
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "platform/Http.h"
#include "support/MessageBoxRecorder.h"
#include "support/HostileFiles.h"
#include "support/QStringPrinter.h"
#include "support/ModalDriver.h"
#include "support/TempProgramFolder.h"
#include "ui/UAbout.h"
#include "ui/USoftOptions.h"
#include "ui/UVostrelanteFirmWare.h"
#include "widgets/button/SbButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives each test a fresh folder, message recorder, main window and options window. Language files
// are added by the tests themselves, after the main window exists, so the language list has to be
// built later, by opening the window or by Create_Lang_List.
class Options : public testing::Test {
protected:
    Options()
    {
        main = std::make_unique<TFVostrelanteFirmWare>(folder.path());
        options = new TFSoftOptions(main.get());
        // The callback lets the main window renew the options window's texts when the language
        // changes.
        main->Add_Window("FSoftOptions", options, [this] { options->Set_Lang(); });
    }

    // Each file defines text 0 alone, as its own language name. The main window's L_Begin shows
    // that text, so the tests can tell from it which language is loaded; the texts a file leaves
    // out stay English.
    void AddLanguages(const QStringList& names)
    {
        for (const QString& n : names)
            folder.writeFile("LANGUAGE/" + n + ".lng", "STR0 = " + n.toUtf8() + "\r\n");
    }

    // Shows the options, runs `act` inside, then presses OK or Cancel.
    TModalResult Show(const std::function<void()>& act, bool ok)
    {
        // Set up before the click below, which blocks until the window closes; `act` and `ok`
        // therefore outlive the handler. A failed ASSERT inside `act` leaves only `act`, so the
        // closing button is still pressed and the test does not hang.
        OnNextModal([&](QWidget*) {
            act();
            QTest::mouseClick(ok ? options->Btn_OK : options->Btn_Cancel, Qt::LeftButton);
        });
        QTest::mouseClick(main->Btn_Opz, Qt::LeftButton);
        return options->ModalResult();
    }

    // Asks for visibility relative to the window, so the window itself need not be on screen. The
    // language page must be in front, though, since a hidden page between tile and window makes
    // its tiles count as hidden.
    QStringList ShownTiles() const
    {
        QStringList t;
        for (QLabel* l : options->L_L)
            if (l->isVisibleTo(options))
                t << l->text();
        return t;
    }

    // Declared first and so destroyed last, after the main window that works on its path.
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    std::unique_ptr<TFVostrelanteFirmWare> main;
    TFSoftOptions* options;
};

// No language file is written here, so these are the built-in English texts.
TEST_F(Options, EnglishTextsAndTheConnectionPageFirst)
{
    options->Build();   // what its first showing does, before the showing picks its page
    EXPECT_EQ(options->PC_Options->currentWidget(), options->TS_Con_Options);
    EXPECT_EQ(options->Caption(), "Software Options");
    EXPECT_EQ(options->L_SW_Code->text(), "QV48143");
    EXPECT_EQ(options->L_SW_Desc->text(), "Software Options");
    QStringList tabs;
    for (int i = 0; i < options->PC_Options->count(); ++i)
        tabs << options->PC_Options->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Language", "Connection Options", "Software Settings"}));
    EXPECT_EQ(options->L_Sel_Lang->text(), "Selected Language : ");
    EXPECT_EQ(options->L_Page_Lang->text(), "Page 1 / 1");
    EXPECT_EQ(options->Btn_Prev->Caption(), "Previous");
    EXPECT_EQ(options->Btn_Next->Caption(), "Next");
    EXPECT_EQ(options->CB_En_Con->text(), "Enable Internet Connection");
    EXPECT_EQ(options->CB_Update->text(), "Check Software Update at Start of Program");
    EXPECT_EQ(options->Btn_Check_Update->Caption(), "Check Available Update");
    EXPECT_EQ(options->Btn_OK->Caption(), "OK");
    EXPECT_EQ(options->Btn_Cancel->Caption(), "Cancel");
    EXPECT_EQ(options->CB_Soft_Set_Jump_Table->text(), "Jump into next field in the tables by pressing the Enter Key");
    EXPECT_EQ(options->CB_DoubleClick_Auto_Size->text(), "Enable Auto Size of Table Columns by Double Click");
}

TEST_F(Options, LanguagePagesForNoneSixAndEightFiles)
{
    struct PageCase {
        int files;
        int pages;
        QStringList page1;
        QStringList page2;
    };
    // Listed in the order the tiles must take, which ignores case: a plain byte order would put
    // "deutsch" last.
    const QStringList all = {"Dansk", "deutsch", "English", "Espanol", "Francais", "Italiano", "Norsk", "Polski"};
    // A page holds six tiles, so eight files make two pages, with six names on the first and two
    // on the second.
    const PageCase cases[] = {
        {0, 1, {"English"}, {}},   // the built-in English, with no file
        {6, 1, all.mid(0, 6), {}},
        {8, 2, all.mid(0, 6), all.mid(6, 2)},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.files);
        // Starts from an empty folder, otherwise the files of the previous case would be counted
        // again.
        QDir(folder.language()).removeRecursively();
        QDir().mkpath(folder.language());
        AddLanguages(all.mid(0, c.files));
        // Needed for the isVisible checks below, which are false for the children of a window that
        // is not shown.
        options->show();
        options->Language_In_Use = "English";
        options->Create_Lang_List();
        EXPECT_EQ(options->Pages(), c.pages);
        EXPECT_EQ(ShownTiles(), c.page1);
        EXPECT_EQ(options->L_Page_Lang->text(), QString("Page 1 / %1").arg(c.pages));
        EXPECT_EQ(options->L_Sel_Lang->text(), "Selected Language : English");
        EXPECT_FALSE(options->Btn_Prev->isVisible());
        EXPECT_EQ(options->Btn_Next->isVisible(), c.pages != 1);
        // One handler serves both buttons and tells them apart by its argument. It is called even
        // where Next is hidden, to show that a single page stays at page 1.
        options->Btn_NextClick(options->Btn_Next);
        EXPECT_EQ(options->Show_Page, c.pages == 2 ? 2 : 1);
        EXPECT_EQ(ShownTiles(), c.pages == 2 ? c.page2 : c.page1);
        if (c.pages == 2) {
            EXPECT_TRUE(options->Btn_Prev->isVisible());
            EXPECT_FALSE(options->Btn_Next->isVisible());
            options->Btn_NextClick(options->Btn_Prev);
            EXPECT_EQ(options->Show_Page, 1);
        }
        options->hide();
    }
}

TEST_F(Options, ReadOnlyFilesAreLeftOutAndFlagsFallBackToTheDefault)
{
    AddLanguages({"Italiano", "English", "Svenska"});
    // Takes away the write permission, which is enough to keep the file off the list. The folder
    // made next has a matching name and must be left out as well.
    QFile::setPermissions(folder.language() + "/Svenska.lng", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QDir().mkpath(folder.language() + "/Folder.lng");
    QImage flag(48, 48, QImage::Format_RGB32);
    flag.fill(Qt::red);
    flag.save(folder.language() + "/Italiano.bmp");
    options->show();
    options->Create_Lang_List();
    // I_L runs parallel to this list, so index 0 is English, which has no flag of its own, and
    // index 1 is Italiano.
    EXPECT_EQ(options->SL_Languages, (QStringList{"English.lng", "Italiano.lng"}));
    EXPECT_FALSE(options->I_L[0]->isVisible());  // no flag and no default flag
    EXPECT_TRUE(options->I_L[1]->isVisible());

    flag.fill(Qt::blue);
    flag.save(folder.language() + "/DefaultFlag.bmp");
    // The list is built again to pick up the default flag. It may fill only the gap at English;
    // Italiano has to keep its own red one.
    options->Create_Lang_List();
    ASSERT_TRUE(options->I_L[0]->isVisible());
    EXPECT_EQ(options->I_L[0]->pixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(options->I_L[1]->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
}

// A flag was read past the program's picture reader: a PNG named .bmp whose data ran on past its row was
// inflated whole, and a FIFO would hold the page for good. It is read as every picture is.
TEST_F(Options, AFlagIsReadAsEveryPictureIs)
{
    AddLanguages({"Italiano", "English"});
    QFile flag(folder.language() + "/Italiano.bmp");
    ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
    flag.write(hostile::GreyPng(48, 1, 9, {}, 32 << 20));
    // Closed before the list is built, so that the whole file is on disk when it is read.
    flag.close();
    options->show();
    options->Create_Lang_List();
    // A flag that is turned down costs the language only its picture, not its place in the list.
    // There is no default flag here to take over.
    ASSERT_EQ(options->SL_Languages, (QStringList{"English.lng", "Italiano.lng"}));
    EXPECT_FALSE(options->I_L[1]->isVisible());
}

TEST_F(Options, EnglishIsOfferedWithoutItsFileAndTilesAreChosenByKeyboard)
{
    AddLanguages({"Italiano"});
    Show([&] {
        ASSERT_EQ(ShownTiles(), (QStringList{"English", "Italiano"}));
        // Tab reaches the tiles' names; Enter and Space choose as a click does.
        options->L_L[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(options->L_L[0], Qt::Key_Tab);
        // Asks the window for its focus child, which does not depend on the window being the
        // active one.
        ASSERT_EQ(options->focusWidget(), options->L_L[1]);
        QTest::keyClick(options->L_L[1], Qt::Key_Return);
        EXPECT_EQ(main->L_Begin->text(), "Italiano");
        QTest::keyClick(options->L_L[1], Qt::Key_Backtab);
        ASSERT_EQ(options->focusWidget(), options->L_L[0]);
        QTest::keyClick(options->L_L[0], Qt::Key_Space);
        EXPECT_EQ(main->L_Begin->text(), "Begin");   // back to the built-in English
        EXPECT_TRUE(options->isVisible());           // Enter chose a tile, not the dialog's default button
    }, false);
    // The second question already starts from Italiano, because the first choice took effect at
    // once. It is still worded in English as Italiano.lng defines only text 0.
    EXPECT_EQ(boxes.texts(), (QStringList{"Do you want to change the Language from English to Italiano?",
                                          "Do you want to change the Language from Italiano to English?"}));
}

TEST_F(Options, SwitchingTheLanguageAsksThenAppliesEverywhereAndCancelKeepsTheSettings)
{
    AddLanguages({"English", "Italiano"});
    EXPECT_EQ(Show([&] {
        EXPECT_EQ(options->PC_Options->currentWidget(), options->TS_Language);
        // Covers the first question only. The second, raised by the picture, gets the recorder's
        // default, which is Yes.
        boxes.answerNext({mrNo});
        QTest::mouseClick(options->L_L[1], Qt::LeftButton);
        EXPECT_EQ(main->L_Begin->text(), "Begin");
        QTest::mouseClick(options->I_L[1], Qt::LeftButton);  // the picture answers like the name
    }, false), mrCancel);
    // Both questions start from English, since the No left the language as it was.
    EXPECT_EQ(boxes.texts(), QStringList(2, "Do you want to change the Language from English to Italiano?"));
    EXPECT_EQ(boxes.requests()[1].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(main->L_Begin->text(), "Italiano");  // switched for the run
    // Language_In_Use is the language of this run, Language_Name the stored choice. Cancel leaves
    // the switch in place but neither changes the stored name nor writes the settings file.
    EXPECT_EQ(options->Language_In_Use, "Italiano");
    EXPECT_EQ(Language_Name, "English");
    EXPECT_FALSE(QFile::exists(folder.path() + "/Vostrelant.xml"));
}

TEST_F(Options, APickedLanguageFileThatCannotBeReadSaysWhyAndKeepsEnglish)
{
    AddLanguages({"Italiano"});
    Show([&] {
        // The file listed when the dialog opened is a folder by the time it is picked.
        ASSERT_TRUE(QFile::remove(folder.path() + "/LANGUAGE/Italiano.lng"));
        // A folder under the same name keeps the path in existence, yet it cannot be opened as a
        // file.
        ASSERT_TRUE(QDir(folder.path() + "/LANGUAGE").mkdir("Italiano.lng"));
        QTest::mouseClick(options->L_L[1], Qt::LeftButton);   // Yes by default
    }, false);
    // The first box is the question, the second the error, so the index below relies on both being
    // there.
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.requests()[1].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(boxes.texts()[1].contains("Italiano.lng")) << boxes.texts()[1].toStdString();
    EXPECT_EQ(main->L_Begin->text(), "Begin");
}

TEST_F(Options, AfterASwitchThePageLabelStillNamesThePageShown)
{
    // Seven languages put Polski alone on the second page. The tile labels are reused from page to
    // page, so it appears in L_L[0] there.
    AddLanguages({"Dansk", "English", "Espanol", "Francais", "Italiano", "Norsk", "Polski"});
    // Texts enclosed in "\xB6" keep their blanks at the ends.
    folder.writeFile("LANGUAGE/Polski.lng",
                     "STR304 = \xB6Wybrany jezyk : \xB6\r\nSTR305 = \xB6Strona \xB6\r\nSTR306 = \xB6 z \xB6\r\n");
    Show([&] {
        options->Btn_NextClick(options->Btn_Next);
        ASSERT_EQ(options->L_L[0]->text(), "Polski");
        QTest::mouseClick(options->L_L[0], Qt::LeftButton);  // Yes by default
        // Built from the new texts and the page numbers: "Strona " + 2 + " z " + 2. Falling back
        // to page 1 during the switch would show here and in the two buttons.
        EXPECT_EQ(options->L_Page_Lang->text(), "Strona 2 z 2");
        EXPECT_EQ(options->L_Sel_Lang->text(), "Wybrany jezyk : Polski");
        EXPECT_TRUE(options->Btn_Prev->isVisible());
        EXPECT_FALSE(options->Btn_Next->isVisible());
    }, false);
}

TEST_F(Options, OkStoresTheOptionsSavesTheSettingsAndArmsTheTimer)
{
    AddLanguages({"English", "Italiano"});
    // Ticks the boxes from code, which works even while a box is disabled. The box for jumping
    // between fields is left alone and must be stored as off.
    EXPECT_EQ(Show([&] {
        QTest::mouseClick(options->L_L[1], Qt::LeftButton);  // Yes by default
        options->CB_En_Con->setChecked(true);
        options->CB_Update->setChecked(true);
        options->CB_DoubleClick_Auto_Size->setChecked(true);
    }, true), mrOk);
    EXPECT_EQ(Language_Name, "Italiano");
    EXPECT_TRUE(Enable_Internet && Enable_Update && Double_Click_Auto_Size);
    EXPECT_FALSE(Enable_Jump_Field_Tables);
    EXPECT_TRUE(main->Timer_Update->isActive());
    QFile f(folder.path() + "/Vostrelant.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    EXPECT_TRUE(saved.contains("<language>Italiano</language>"));
    EXPECT_TRUE(saved.contains("<enable_update>1</enable_update>"));

    // Internet off: the timer stops, the update flag keeps its (disabled) check.
    Show([&] {
        EXPECT_TRUE(options->CB_Update->isChecked());
        // click() acts like a user's press, so the dependent box has to follow without a call to
        // Update_CheckBox.
        options->CB_En_Con->click();
        EXPECT_FALSE(options->CB_Update->isEnabled());
    }, true);
    EXPECT_FALSE(Enable_Internet);
    EXPECT_TRUE(Enable_Update);
    EXPECT_FALSE(main->Timer_Update->isActive());
}

TEST_F(Options, DependentControlsFollowTheConnectionOption)
{
    // The update box follows the connection alone, while the check button needs both ticks: with a
    // connection but no update tick, the box can be used and the button cannot.
    const struct {
        bool connection;
        bool update;
        bool updateEnabled;
        bool checkEnabled;
    } cases[] = {{false, false, false, false}, {false, true, false, false}, {true, false, true, false},
                 {true, true, true, true}};
    options->Build();
    for (const auto& c : cases) {
        options->CB_En_Con->setChecked(c.connection);
        options->CB_Update->setChecked(c.update);
        options->Update_CheckBox();
        EXPECT_EQ(options->CB_Update->isEnabled(), c.updateEnabled);
        EXPECT_EQ(options->Btn_Check_Update->isEnabled(), c.checkEnabled);
    }
}

TEST(ConvVersion, Cases)
{
    // The value is the digit before the point times 1000 plus the three digits after it, so
    // "1.002" gives 1002. Two digits before the point, fewer than three after it, or letters in
    // their place give -1, while case, blanks and text around the number do not matter.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"Ver. 1.002", 1002}, {"1.001", 1001}, {"VER.  2.345 ", 2345}, {"Ver. 10.002", -1},
        {"Ver. 1.0", -1},     {"", -1},        {"Ver. a.bcd", -1},     {"x 1.002 extra", 1002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TFSoftOptions::Conv_Version(c.text), c.value);
    }
}

TEST(CheckVersion, AnswersOfTheServer)
{
    // The program counts as 1.001 here, so 1.002 is newer and an equal or lower version is not. An
    // empty optional stands for a request that failed; like an unreadable answer, it must not
    // announce an update.
    const struct {
        std::optional<QByteArray> answer;
        bool newer;
    } cases[] = {
        {QByteArray("Ver. 1.002"), true}, {QByteArray("ver. 1.002\r\n"), true}, {QByteArray("Ver. 1.001"), false},
        {QByteArray("Ver. 1.000"), false}, {QByteArray("VER. 0.000"), false},   {QByteArray(""), false},
        {QByteArray("garbage"), false},   {std::nullopt, false},
    };
    THttpHeaders sent;
    for (const auto& c : cases) {
        // The hook refers to `c` and `sent`, so it is valid only while both exist and is set anew
        // for each case.
        SetHttpHook([&](const QUrl&, const THttpHeaders& h) {
            sent = h;
            return c.answer;
        });
        EXPECT_EQ(TFSoftOptions::Check_Version(), c.newer) << c.answer.value_or("(failure)").constData();
    }
    // Comes before the ASSERT, which may leave the test early and would then leave a hook that
    // refers to dead locals.
    SetHttpHook({});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].second, "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
}

TEST_F(Options, CheckOnDemandShowsTheLinkOrNoUpdate)
{
    options->show();
    SetHttpHook([](const QUrl&, const THttpHeaders&) { return std::optional<QByteArray>("Ver. 1.002"); });
    options->Btn_Check_UpdateClick();
    // isHidden looks at the label's own state alone, so the check holds whichever page is in
    // front.
    EXPECT_FALSE(options->LL_Check_Update->isHidden());
    EXPECT_TRUE(options->LL_Check_Update->text().contains("New Version Available. Click Here for more Details"));
    // The failed request must also replace the link shown by the check before it.
    SetHttpHook([](const QUrl&, const THttpHeaders&) { return std::optional<QByteArray>(); });
    options->Btn_Check_UpdateClick();
    EXPECT_EQ(options->LL_Check_Update->text(), "No Update Available");

    // A language's wording with markup characters is shown as written.
    Lang_List[315] = "Nothing <new> & done";
    options->Btn_Check_UpdateClick();
    SetHttpHook({});
    EXPECT_EQ(options->LL_Check_Update->text(), "Nothing <new> & done");
    // Taken as markup, "<new>" would vanish from the display and the label would be narrower than
    // the plain text.
    EXPECT_GE(options->LL_Check_Update->sizeHint().width(),
              options->LL_Check_Update->fontMetrics().horizontalAdvance("Nothing <new> & done"));
}

TEST_F(Options, PageButtonsFitTheLanguagePageAndFocusStaysOnThePage)
{
    // Seven languages are one more than a page holds, so Next is shown and can be pressed.
    AddLanguages({"Dansk", "deutsch", "English", "Espanol", "Francais", "Italiano", "Norsk"});
    options->show();
    options->PC_Options->setCurrentWidget(options->TS_Language);
    options->Create_Lang_List();
    // QApplication::focusWidget gives null while no window of the program is active.
    QApplication::setActiveWindow(options);
    for (TSbButton* b : {options->Btn_Prev, options->Btn_Next}) {
        // Geometry is relative to the parent, so it is compared with the page's own rectangle.
        // Cutting it with that rectangle changes nothing only if the button lies wholly inside.
        const QRect shown = b->geometry().intersected(options->TS_Language->rect());
        EXPECT_EQ(shown, b->geometry());
    }
    // Next hides itself on the last page: Enter must not reach OK next.
    options->Btn_Next->setFocus();
    QTest::mouseClick(options->Btn_Next, Qt::LeftButton);
    ASSERT_FALSE(options->Btn_Next->isVisible());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Hiding the focused button makes Qt pass the focus on, and it must land on a widget of the
    // same page.
    EXPECT_TRUE(options->TS_Language->isAncestorOf(focus));
    options->hide();
}

TEST_F(Options, InformationOpensTheAboutBoxWithItsFixedTexts)
{
    TFAbout about(main.get());
    // Registered by address, so the box has to live until the click on Btn_Info has returned. The
    // callback is empty because its texts are fixed.
    main->Add_Window("FAbout", &about, {});
    OnNextModal([&](QWidget* modal) {
        EXPECT_EQ(modal, &about);
        QTest::mouseClick(about.SbButton1, Qt::LeftButton);
    });
    QTest::mouseClick(main->Btn_Info, Qt::LeftButton);
    EXPECT_EQ(about.ModalResult(), mrOk);
    EXPECT_EQ(about.Label2->text(), "IEC61850 Server / BACnet Slave - Converter");
    EXPECT_EQ(about.Label9->text(), "QV48143");
    // The same version that the CheckVersion test above treats as the current one.
    EXPECT_EQ(about.Label10->text(), "1.001");
    EXPECT_EQ(about.Label12->text(), "DX48143");
    EXPECT_EQ(about.Label1->text(), "Software Vostrelant ");
    EXPECT_EQ(about.Label3->text(), "Version :");
    EXPECT_EQ(about.Label6->text(), "Software Code : ");
    EXPECT_EQ(about.Label8->text(), "Document Code :");
    EXPECT_EQ(about.size(), QSize(425, 148));
}

} // namespace
