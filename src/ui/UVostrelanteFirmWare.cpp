/*
 * Builds the main window, brings the program to its start-up state and runs the steps the user
 * picks. The constructor makes the controls before FormCreate reads the settings, loads the
 * language and settles the last project, because that work already writes into the controls.
 * Clicks on the buttons arrive in one handler, which tells them apart by address and either opens
 * a dialog from the registry of windows or starts a file writer. Project_Name and Project_Dir are
 * the state the steps share, and while Project_Dir is empty no configuration step runs. A timer
 * looks for a newer program version in the background.
 */
#include "ui/UVostrelanteFirmWare.h"

#include "core/ProgramSettings.h"
#include "core/ProjectFile.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBincc.h"
#include "descfiles/UBACnet_EDE_File.h"
#include "descfiles/UEds.h"
#include "descfiles/UProfibus_GSD.h"
#include "descfiles/UProfinetXML.h"
#include "descfiles/USNMP_MIB.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/InputBlock.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SaveFile.h"
#include "ui/UFormParts.h"
#include "ui/UNew_Project.h"
#include "ui/UOpenConf.h"
#include "ui/USoftOptions.h"
#include "ui/UProduct.h"
#include "ui/UProfinetFileName.h"
#include "widgets/button/SbButton.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <cstddef>
#include <utility>

// Null until the constructor has begun and again after the destructor, so code that may run
// outside the window's life has to test it.
TFVostrelanteFirmWare* FVostrelanteFirmWare = nullptr;

namespace {

// The timer starts out with the one-minute interval, and Timer_UpdateTimer replaces it with two
// hours after the first check. The short one does not come back: switching the check off and on
// later waits the full two hours.
constexpr int kFirstCheckMs = 60000;
constexpr int kNextCheckMs = 7200000;
constexpr int kProgramWaitMs = 150000;

// Change_Language's order of the windows after the main window.
const char* const kLanguageOrder[] = {
    "FNew_Project", "FOpenConf", "FSoftOptions", "FBoot", "FParGen", "FTLS_Server_Known_Cert",
    "FIEC61850_Variables", "FSetAccess", "FModbus_TCP_Master_Set_Access", "FProfinetFileName", "FBACnetAccess",
    "FImportEDEFile", "FBACnetSlaveSetAccess", "FBACnet_Eng_Unit", "FReceiveCAN", "FTransmitCAN",
    "FSet_PDO_Access", "FSet_SDO_Client_Access", "FSet_SDO_Server_Access", "FDNet", "FDefOffset",
    "FReceiveJ1939", "FTransmitJ1939", "FKNXAccess", "FMQTT_Set_Topic", "FTopicTemplate", "FReceiveNMEA",
    "FTransmitNMEA", "FSNMPManagerAccess", "FSNMP_Trap_Access",
};

// The windows the main window's own buttons open.
const QString kNewProjectWindow = QStringLiteral("FNew_Project");
const QString kOpenConfWindow = QStringLiteral("FOpenConf");
const QString kAboutWindow = QStringLiteral("FAbout");
const QString kOptionsWindow = QStringLiteral("FSoftOptions");
// The file-name dialog of the PROFINET step.
const QString kProfinetFileNameWindow = QStringLiteral("FProfinetFileName");

// The steps that show a window, by the window's name.
struct StepWindow {
    // A pointer to member, not a button: the table is filled before a window exists, and Btn_Click
    // looks the button up in its own window with this->*.
    TSbButton* TFVostrelanteFirmWare::*Button;
    const char* Window;
};
using F = TFVostrelanteFirmWare;
// Each name must match the one given to Add_Window letter for letter, otherwise Window finds
// nothing and the click has no effect. Steps that write a file or do more than show a window are
// not listed here but handled at the end of Btn_Click.
const StepWindow kStepWindows[] = {
    {&F::Btn_Prm_Gen, "FParGen"}, {&F::Btn_IEC61850_Access, "FIEC61850_Variables"},
    {&F::Btn_BACnet_SetAccess, "FBACnetSlaveSetAccess"}, {&F::Btn_TLS_List_Certificates, "FTLS_Server_Known_Cert"},
    {&F::Btn_CAN_Rec_Frame, "FReceiveCAN"}, {&F::Btn_CAN_Send_Frame, "FTransmitCAN"},
    {&F::Btn_PDO_CANopen, "FSet_PDO_Access"}, {&F::Btn_SDO_Client_CANopen, "FSet_SDO_Client_Access"},
    {&F::Btn_SDO_Server_CANopen, "FSet_SDO_Server_Access"}, {&F::Btn_DNet_Net, "FDNet"},
    {&F::Btn_DNet_Offset, "FDefOffset"}, {&F::Btn_KNX_Access, "FKNXAccess"},
    {&F::Btn_MQTT_Set_Topic, "FMQTT_Set_Topic"}, {&F::Btn_SNMP_Manager_Access, "FSNMPManagerAccess"},
    {&F::Btn_SNMP_Trap, "FSNMP_Trap_Access"},
};

// The three caption-less buttons carry small drawings of our own: "i", a slider panel and a cross.
void SetIconGlyph(TSbButton* button, char icon)
{
    // No drawing may reach the bottom-left corner, because that pixel decides which colour
    // vanishes. The painter's default of no antialiasing matters too: smoothed edges would mix
    // with the magenta, and the mixed pixels would stay visible as a fringe.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));  // bottom-left pixel: the transparent colour
    QPainter p(&image);
    switch (icon) {
    case 'i':
        p.setBrush(QColor(31, 78, 150));
        p.setPen(Qt::NoPen);
        p.drawEllipse(3, 3, 26, 26);
        p.setBrush(Qt::white);
        p.drawEllipse(14, 8, 4, 4);
        p.drawRect(14, 14, 4, 11);
        break;
    case 'o':
        p.setPen(QPen(QColor(64, 64, 64), 2));
        // Three sliders at y = 8, 16 and 24, each with a 6 by 6 knob that starts 3 above its line.
        // The middle knob sits at x = 18, the others at x = 8, so that the picture reads as
        // settings of different values.
        for (int row = 0; row < 3; ++row) {
            const int y = 8 + row * 8;
            p.drawLine(4, y, 28, y);
            p.setBrush(QColor(31, 78, 150));
            p.drawRect(QRect(row == 1 ? 18 : 8, y - 3, 6, 6));
        }
        break;
    default:
        p.setPen(QPen(QColor(190, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
        break;
    }
    // The painter has to let go of the image before the bitmap takes it over.
    p.end();
    TBitmap glyph;
    glyph.SetImage(image);
    glyph.SetTransparent(true);
    button->SetGlyph(&glyph);
}

} // namespace

TFVostrelanteFirmWare::TFVostrelanteFirmWare(const QString& ExeDir, QWidget* parent) : TForm(parent)
{
    // Set before anything else is built, so that code reached from Create_Controls or FormCreate
    // can already find the main window through the global.
    FVostrelanteFirmWare = this;
    // The program's own window, on the task bar, not a dialog of some other window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetFitToScreen(true);
    // The control pointers have no initial value in the class, so nothing may use them before this
    // call; FormCreate does so at once.
    Create_Controls();
    FormCreate(ExeDir);
}

TFVostrelanteFirmWare::~TFVostrelanteFirmWare()
{
    // Clears the global only while it still means this window; a window constructed later has put
    // its own address there and keeps it.
    if (FVostrelanteFirmWare == this)
        FVostrelanteFirmWare = nullptr;
}

// The window is the button's parent, so Qt deletes the button with it. The click is passed on with
// its sender, which is all Btn_Click has to recognise the button by; a new button therefore needs
// a branch or a table row there.
TSbButton* TFVostrelanteFirmWare::Make_Button(int left, int top, int width, int height)
{
    auto* b = new TSbButton(this);
    b->setGeometry(left, top, width, height);
    b->OnClick = [this](QObject* Sender) { Btn_Click(Sender); };
    return b;
}

void TFVostrelanteFirmWare::Create_Controls()
{
    auto label = [this](int left, int top) {
        auto* l = new QLabel(this);
        // Project names and language texts are shown as they are, never read as markup.
        l->setTextFormat(Qt::PlainText);
        l->move(left, top);
        return l;
    };
    L_SW_Code = label(16, 8);
    QFont big = L_SW_Code->font();
    big.setPointSize(20);
    big.setBold(true);
    L_SW_Code->setFont(big);
    Set_Gray_Text(L_SW_Code);
    L_SW_Desc = label(16, 42);
    QFont bold = L_SW_Desc->font();
    bold.setBold(true);
    L_SW_Desc->setFont(bold);
    L_Begin = label(16, 84);
    Shape2 = new QFrame(this);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setGeometry(80, 70, 420, 34);
    L_Name_Conf = label(87, 75);
    L_Name_Conf_L2 = label(87, 88);
    // Taken by reference so that the new label lands in the array itself. The top of 0 is
    // provisional, as for the step buttons below; Lay_Out_Steps gives the real positions.
    for (QLabel*& l : L_Step)
        l = label(16, 0);
    L_Velmor = label(565, 392);
    LL_Update = label(16, 470);
    LL_Update->hide();
    // These two hold links, so they leave the plain-text rule of the other labels. Only texts
    // composed by Link_Html go into them.
    for (QLabel* l : {L_Velmor, LL_Update}) {
        l->setTextFormat(Qt::RichText);
        connect(l, &QLabel::linkActivated, this, [](const QString& link) { Open_Link(link); });
    }
    L_Velmor->setText(Link_Html(Web_Home_Page(), Web_Host));
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFrameShadow(QFrame::Plain);

    Btn_Info = Make_Button(516, 8, 50, 50);
    Btn_Opz = Make_Button(574, 8, 50, 50);
    Btn_Close = Make_Button(632, 8, 50, 50);
    SetIconGlyph(Btn_Info, 'i');
    SetIconGlyph(Btn_Opz, 'o');
    SetIconGlyph(Btn_Close, 'x');
    Btn_New = Make_Button(80, 112, 170, 33);
    Btn_Open = Make_Button(258, 112, 170, 33);
    // Addresses of the members, so that the loop can store each new button in its own field. A
    // step button left out of this list would keep an undefined pointer, which Lay_Out_Steps or
    // Set_Lang would then use.
    TSbButton** steps[] = {
        &Btn_Prm_Gen, &Btn_IEC61850_Access, &Btn_BACnet_SetAccess, &Btn_TLS_List_Certificates, &Btn_BACnet_EDE_File,
        &Btn_CreateBin, &Btn_Modbus_Set_Access, &Btn_PROFINET_XML, &Btn_CAN_Rec_Frame, &Btn_CAN_Send_Frame,
        &Btn_SDO_Server_CANopen, &Btn_SDO_Client_CANopen, &Btn_PDO_CANopen, &Btn_CANopen_EDS, &Btn_DNet_Net,
        &Btn_DNet_Offset, &Btn_KNX_Access, &Btn_MQTT_Set_Topic, &Btn_PROFIBUS_GSD, &Btn_SNMP_Manager_Access,
        &Btn_SNMP_Trap, &Btn_SNMP_MIB,
    };
    for (TSbButton** b : steps)
        *b = Make_Button(80, 0, 170, 33);

    // Created stopped. Update_Timer_State starts it once the settings have been read and both
    // internet options are known.
    Timer_Update = new QTimer(this);
    Timer_Update->setInterval(kFirstCheckMs);
    connect(Timer_Update, &QTimer::timeout, this, [this] { Timer_UpdateTimer(); });
}

// Places the step labels and buttons, hides what the model does not use and sizes the window to
// fit. To show a further step, take its button out of the hidden list, add it to the placed one
// and raise the number of visible labels.
void TFVostrelanteFirmWare::Lay_Out_Steps()
{
    for (int i = 0; i < 9; ++i) {
        L_Step[i]->move(16, 128 + 44 * i);
        L_Step[i]->setVisible(i < 7);
    }
    // Everything but the built model's steps stays hidden.
    for (TSbButton* b : {Btn_Modbus_Set_Access, Btn_PROFINET_XML, Btn_CAN_Rec_Frame, Btn_CAN_Send_Frame,
                         Btn_SDO_Server_CANopen, Btn_SDO_Client_CANopen, Btn_PDO_CANopen, Btn_CANopen_EDS,
                         Btn_DNet_Net, Btn_DNet_Offset, Btn_KNX_Access, Btn_MQTT_Set_Topic, Btn_PROFIBUS_GSD,
                         Btn_SNMP_Manager_Access, Btn_SNMP_Trap, Btn_SNMP_MIB})
        b->hide();
    // The buttons run at 156, 200 and so on to 376. Each label from the second on stands 16 below
    // the top of its button: label 1 at 172 beside the button at 156, label 6 at 392 beside the
    // one at 376. Label 0 at 128 belongs to New and Open.
    int top = 156;
    for (TSbButton* b : {Btn_Prm_Gen, Btn_IEC61850_Access, Btn_BACnet_SetAccess, Btn_TLS_List_Certificates,
                         Btn_BACnet_EDE_File, Btn_CreateBin}) {
        b->move(80, top);
        top += 44;
    }
    // The size follows the last visible button: with its top at 376 the line lies at 427 and the
    // client area is 528 high.
    const int last = Btn_CreateBin->y();
    Shape1->setGeometry(10, last + 51, 674, 1);
    SetFixedClientSize(694, last + 152);
}

// What saves killed before this start left: the settings, and the files of each project's folders. Walking
// every project's folders costs the start its first frame, so it waits for it; a save running meanwhile is safe,
// as the sweep leaves every copy of the last minute.
void TFVostrelanteFirmWare::Remove_Leftovers()
{
    Remove_Save_Leftovers_Below(Exe_Dir, 0);
    Remove_Save_Leftovers_Below(Master_Dir, 1);
    Remove_Save_Leftovers_Below(Language_Dir, 1);
    Remove_Save_Leftovers_Below(Projects_Dir, 2);
}

bool TFVostrelanteFirmWare::event(QEvent* e)
{
    // The flag is set before the sweep is queued, so later paints do not queue it again. A delay
    // of 0 runs it from the event loop once this paint has been handled, and Qt drops the call if
    // the window is destroyed first.
    if (e->type() == QEvent::Paint && !Leftovers_Swept) {
        Leftovers_Swept = true;
        QTimer::singleShot(0, this, &TFVostrelanteFirmWare::Remove_Leftovers);
    }
    return TForm::event(e);
}

// The order matters: the default language comes first so that an error message about the settings
// already has its texts, the folders come before the files read from them, and the project is
// settled before Set_Lang and Set_Files, which both depend on Project_Dir.
void TFVostrelanteFirmWare::FormCreate(const QString& ExeDir)
{
    Set_Default_Language();
    Lay_Out_Steps();

    Exe_Dir = QDir::cleanPath(ExeDir);
    Master_Dir = JoinPath(Exe_Dir, QStringLiteral("MASTER"));
    Projects_Dir = JoinPath(Exe_Dir, QStringLiteral("PROJECTS"));
    Language_Dir = JoinPath(Exe_Dir, QStringLiteral("LANGUAGE"));
    for (const QString& dir : {Master_Dir, Projects_Dir, Language_Dir})
        if (!QFileInfo::exists(dir))
            QDir().mkdir(dir);
    Project_Name.clear();
    Read_Back = true;
    Read_Setting();
    // Has to follow Read_Setting, since the two internet options decide whether the timer runs.
    Update_Timer_State();

    Main_Caption = Product_Main_Caption;
    SW_Code = Product_SW_Code;
    SW_Desc = Product_SW_Desc;
    SetCaption(Main_Caption);
    L_SW_Code->setText(SW_Code);
    L_SW_Desc->setText(SW_Desc);
    L_SW_Code->adjustSize();
    L_SW_Desc->adjustSize();

    // A language file that is there but refused leaves English, and the user learns why.
    QString languageError;
    Load_Language(&languageError);
    if (!languageError.isEmpty())
        MessageDlg(languageError, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});

    // The name from the settings counts only if it is valid and its folder still exists. If the
    // folder was deleted since the last run, Project_Dir stays empty, the box reports no open
    // project and the steps are refused until the user opens or creates one.
    const QString last = JoinPath(Projects_Dir, Project_Name);
    Project_Dir = !Project_Name.isEmpty() && Valid_Project_Name(Project_Name) && QFileInfo(last).isDir()
                      ? last : QString();
    Set_Lang();
    Set_Files();
    Row_Clipboard = std::make_unique<QStringList>();
    SL_MIB_Read_Desc = std::make_unique<QStringList>();
    SL_MIB_Write_Desc = std::make_unique<QStringList>();
}

void TFVostrelanteFirmWare::Read_Setting()
{
    Project_Dir.clear();
    // The unreadable file is kept aside by now; the user learns why the last project and options are gone.
    QString error;
    if (!Read_Program_Settings(JoinPath(Exe_Dir, Program_Settings_File), &error))
        MessageDlg(error, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
}

bool TFVostrelanteFirmWare::Save_Setting(QString* error)
{
    return Save_File_Told(JoinPath(Exe_Dir, Program_Settings_File), Program_Settings_Content(), error);
}

void TFVostrelanteFirmWare::Save_Setting_Reported()
{
    // The step goes on all the same (at close the program still ends); the user learns the settings were not kept.
    QString error;
    if (!Save_Setting(&error))
        MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

// Opening a project does not write the settings by itself; this save at the end is what makes the
// next start come up with it.
void TFVostrelanteFirmWare::FormClose()
{
    Save_Setting_Reported();
}

void TFVostrelanteFirmWare::Show_Configuration_Box()
{
    // Both are needed: after a start with a vanished folder Project_Name may still be filled while
    // Project_Dir is empty, and that counts as no project.
    const bool open = !Project_Name.isEmpty() && !Project_Dir.isEmpty();
    L_Name_Conf->setText(open ? Lang(11) : Lang(9));
    L_Name_Conf_L2->setText(open ? Project_Name : Lang(10));
    L_Name_Conf->adjustSize();
    L_Name_Conf_L2->adjustSize();
}

void TFVostrelanteFirmWare::Set_Lang()
{
    L_Begin->setText(Lang(0));
    L_Begin->adjustSize();
    for (int i = 0; i < 9; ++i) {
        // The first eight labels take texts 1 to 8, but 9 and 10 belong to the configuration box,
        // so the ninth label takes 53: i = 7 gives Lang(8), i = 8 gives Lang(53).
        L_Step[i]->setText(Lang(i < 8 ? i + 1 : 53));
        L_Step[i]->adjustSize();
    }
    Btn_Info->setToolTip(Lang(12));
    Btn_Opz->setToolTip(Lang(13));
    Btn_Close->setToolTip(Lang(14));
    struct Text {
        TSbButton* Button;
        int Caption;
        int Hint;
    };
    // Holds every button except the three with icons, which have a tool tip only. Hidden buttons
    // are included, so a step made visible needs no change here.
    const Text texts[] = {
        {Btn_New, 15, 22}, {Btn_Open, 16, 23}, {Btn_CreateBin, 17, 26}, {Btn_Prm_Gen, 20, 24},
        {Btn_IEC61850_Access, 21, 25}, {Btn_TLS_List_Certificates, 27, 28}, {Btn_Modbus_Set_Access, 29, 30},
        {Btn_PROFINET_XML, 31, 32}, {Btn_BACnet_SetAccess, 33, 34}, {Btn_BACnet_EDE_File, 35, 36},
        {Btn_CAN_Rec_Frame, 37, 39}, {Btn_CAN_Send_Frame, 38, 40}, {Btn_SDO_Server_CANopen, 45, 46},
        {Btn_SDO_Client_CANopen, 47, 48}, {Btn_PDO_CANopen, 49, 50}, {Btn_CANopen_EDS, 51, 52},
        {Btn_DNet_Net, 54, 55}, {Btn_DNet_Offset, 56, 57}, {Btn_KNX_Access, 58, 59}, {Btn_MQTT_Set_Topic, 60, 61},
        {Btn_PROFIBUS_GSD, 62, 63}, {Btn_SNMP_Manager_Access, 64, 65}, {Btn_SNMP_Trap, 66, 67},
        {Btn_SNMP_MIB, 68, 69},
    };
    for (const Text& t : texts) {
        t.Button->SetCaption(Lang(t.Caption));
        t.Button->setToolTip(Lang(t.Hint));
    }
    Show_Configuration_Box();
}

// Only the pointer is kept and nothing here deletes the form, so it must outlive its use through
// the registry. Names are not checked for duplicates; Window returns the first entry of that name.
void TFVostrelanteFirmWare::Add_Window(const QString& Name, TForm* Form, std::function<void()> SetLang)
{
    FWindows.push_back({Name, Form, std::move(SetLang), {}});
}

void TFVostrelanteFirmWare::Add_Window(const QString& Name, std::function<Made_Window()> Make)
{
    FWindows.push_back({Name, nullptr, {}, std::move(Make)});
}

TForm* TFVostrelanteFirmWare::Window(const QString& Name)
{
    // By index: a window being made may ask for its helper window, which is made and kept meanwhile.
    for (std::size_t i = 0; i < FWindows.size(); ++i) {
        if (FWindows[i].Name != Name)
            continue;
        if (!FWindows[i].Form && FWindows[i].Make) {
            // Make is emptied before it runs, so each window is made at most once, and a maker
            // that asks for its own name gets null instead of starting over. The callable taken
            // out also survives if FWindows grows meanwhile, and the entry is looked up again by
            // index afterwards.
            const Made_Window made = std::exchange(FWindows[i].Make, {})();
            FWindows[i].Form = made.Form;
            FWindows[i].SetLang = made.SetLang;
        }
        return FWindows[i].Form;
    }
    return nullptr;
}

QStringList TFVostrelanteFirmWare::Language_Order()
{
    QStringList names;
    for (const char* name : kLanguageOrder)
        names << QString::fromLatin1(name);
    return names;
}

QStringList TFVostrelanteFirmWare::Menu_Windows()
{
    return {kNewProjectWindow, kOpenConfWindow, kAboutWindow, kOptionsWindow};
}

// The PROFINET file-name dialog is added by hand because PROFINET_XML shows it, not the table.
QStringList TFVostrelanteFirmWare::Step_Windows()
{
    QStringList names;
    for (const StepWindow& s : kStepWindows)
        names << QString::fromLatin1(s.Window);
    return names << kProfinetFileNameWindow;
}

// The outer loop runs over the names, so the order of registration does not matter, and a window
// whose name is not in the list gets no call. A SetLang must not register windows: the inner loop
// would go on over a vector that has moved.
void TFVostrelanteFirmWare::Change_Language()
{
    Set_Lang();
    // A window not made yet is made in the language of the day when it is.
    for (const char* name : kLanguageOrder)
        for (const WindowEntry& w : FWindows)
            if (w.Name == QLatin1String(name) && w.Form && w.SetLang)
                w.SetLang();
}

// The paths do not follow Project_Dir by themselves, so this has to run after each change of it.
void TFVostrelanteFirmWare::Set_Files()
{
    Set_Project_File_Paths(Project_Dir);
}

// Nothing but the box is updated here, so the dialog must have set Project_Name, Project_Dir and
// the file paths by the time it returns mrOk.
void TFVostrelanteFirmWare::Create_New_Project()
{
    TForm* newProject = Window(kNewProjectWindow);
    if (newProject && newProject->ShowModal() == mrOk)
        Show_Configuration_Box();
}

void TFVostrelanteFirmWare::Open_Project()
{
    // The cast gives null both for a window not registered and for one of another type. In those
    // cases, on cancel or without a selection, the current project stays as it was.
    auto* openConf = dynamic_cast<TFOpenConf*>(Window(kOpenConfWindow));
    if (!openConf || openConf->ShowModal() != mrOk || !openConf->Has_Selection())
        return;
    Project_Name = openConf->Name_Conf;
    Project_Dir = JoinPath(Projects_Dir, Project_Name);
    Show_Configuration_Box();
    Set_Files();
}

void TFVostrelanteFirmWare::Show_Step_Window(const QString& Name)
{
    // Windows whose editors have not been added to this build yet leave their step after the project test.
    if (TForm* f = Window(Name))
        f->ShowModal();
}

// The five general buttons come first because they work without a project. Everything below the
// test of Project_Dir may rely on a project being open, so a new step belongs there.
void TFVostrelanteFirmWare::Btn_Click(QObject* Sender)
{
    if (Sender == Btn_New)
        return Create_New_Project();
    if (Sender == Btn_Open)
        return Open_Project();
    if (Sender == Btn_Close) {
        close();
        return;
    }
    if (Sender == Btn_Info) {
        if (TForm* about = Window(kAboutWindow))
            about->ShowModal();
        return;
    }
    if (Sender == Btn_Opz) {
        TForm* options = Window(kOptionsWindow);
        // Cancel leaves both the settings file and the timer alone.
        if (options && options->ShowModal() == mrOk) {
            Save_Setting_Reported();
            Update_Timer_State();
        }
        return;
    }
    if (Project_Dir.isEmpty()) {
        MessageDlg(Lang(18), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return;
    }
    for (const StepWindow& s : kStepWindows)
        if (Sender == this->*s.Button)
            return Show_Step_Window(QString::fromLatin1(s.Window));
    if (Sender == Btn_BACnet_EDE_File)
        BACnet_EDE_File();
    else if (Sender == Btn_CreateBin)
        Update_Device();
    else if (Sender == Btn_CANopen_EDS)
        Build_EDS_File();
    else if (Sender == Btn_SNMP_MIB)
        Build_MIB_File();
    else if (Sender == Btn_PROFIBUS_GSD)
        Build_GSD_File();
    else if (Sender == Btn_PROFINET_XML)
        PROFINET_XML();
    // Btn_Modbus_Set_Access: the project test only.
}

void TFVostrelanteFirmWare::Update_Device()
{
    QString error;
    // Saving runs only after a successful compile, so error holds the reason of whichever of the
    // two failed first.
    if (!Compile_Bincc(&error) || !Save_Bincc(&error)) {
        // Never offer to send images that were not written anew.
        MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return;
    }
    // Tested because calling an empty std::function throws.
    if (OnShowBoot)
        OnShowBoot(static_cast<std::uint32_t>(Get_Type_BACnet()), 1);
}

// Reads the file afresh on each call, so the value is the one last saved. The reason for a failed
// load is not asked for: a result of 0 can mean no file, an unreadable one, a missing entry or a
// stored 0.
std::int32_t TFVostrelanteFirmWare::Get_Type_BACnet()
{
    Xml::TElement root;
    if (Load_Project_File(File_ParGen, root, nullptr) != TProjectFileLoad::Loaded)
        return 0;
    return static_cast<std::int32_t>(TParGen(&root).Number(QStringLiteral("BACnet_Type"), 0));
}

void TFVostrelanteFirmWare::BACnet_EDE_File()
{
    TFileDialogRequest SD1;
    SD1.InitialDir = Project_Dir;
    SD1.Filter = QStringLiteral("CSV (MS-DOS) (*.csv)|*.csv");
    QString chosen;
    if (!PromptForSaveFile(SD1, chosen))
        return;
    // The name written can differ from the one chosen, so the question about overwriting is asked
    // here, for the final name. Any answer but Yes ends the step with nothing written.
    const QString name = EDE_File_Name(chosen);
    if (!Path_Missing(name)) {
        // The English table leaves the question blank: ask in words all the same.
        const QString question = Lang(70).trimmed().isEmpty() ? Lang(1105) : Lang(70);
        if (MessageDlg(question, TMsgDlgType::mtConfirmation,
                       {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}) != mrYes)
            return;
    }
    QString error;
    if (!Create_EDE_File(name, &error))
        MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

void TFVostrelanteFirmWare::Build_EDS_File()
{
    TFileDialogRequest SaveEDS;
    SaveEDS.InitialDir = Project_Dir;
    SaveEDS.DefaultExt = QStringLiteral("*.eds");
    SaveEDS.Filter = QStringLiteral("Electronic Data Sheet (*.eds)|*.eds");
    QString name;
    QString error;
    // On cancel the second half is not evaluated, so nothing is written and no message appears.
    if (PromptForSaveFile(SaveEDS, name) && !Write_EDS_File(name, &error))
        MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

void TFVostrelanteFirmWare::PROFINET_XML()
{
    auto* fileName = dynamic_cast<TFProfinetFileName*>(Window(kProfinetFileNameWindow));
    if (fileName && fileName->ShowModal() == mrOk)
        Save_PROFINET_XML(fileName->Name_File_XML);
}

void TFVostrelanteFirmWare::Start_Program(const QString& NomeSW, const QString& Parameter, bool tipo)
{
    // The update program takes no arguments and is always shown.
    Q_UNUSED(Parameter);
    Q_UNUSED(tipo);
    // No other step may run meanwhile, but the windows keep repainting: input is dropped, and the version
    // check waits for the end.
    const bool checking = Timer_Update->isActive();
    // Only a timer that was running is started again, so a check switched off stays off. The
    // restart counts the whole interval anew: if 50 s of the first minute had passed, the check
    // comes 60 s after the program's end.
    Timer_Update->stop();
    TProgramResult run;
    {
        // The block ends with the wait: a box it outlived could never be answered.
        TInputBlock block;
        run = Run_Program(NomeSW, kProgramWaitMs, [&block] { block.Process_Waiting(); });
    }
    if (checking)
        Timer_Update->start();
    // Only a program that could not be started is reported; other outcomes return silently. Both
    // values go into one arg call, so a percent sign followed by a digit in the path is not taken
    // for a placeholder.
    if (run.Run == TProgramRun::prNotStarted)
        MessageDlg(Lang(273).arg(NomeSW, run.Error),
                   TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

void TFVostrelanteFirmWare::Timer_UpdateTimer()
{
    // Stopped during the check so that a slow answer cannot let the next time-out pile up. The two
    // hours therefore count from the end of the check. A failed check reads as no update and also
    // hides a link shown earlier.
    Timer_Update->stop();
    if (TFSoftOptions::Check_Version()) {
        LL_Update->setText(Link_Html(Web_Download_Page(), Lang(19)));
        LL_Update->adjustSize();
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    Timer_Update->setInterval(kNextCheckMs);
    Timer_Update->start();
}

// Safe to call after every change of the options. A running timer is not started again because
// that would begin its interval anew, and each OK in the options would push the check further
// away. Stopping it leaves an update link already on show in place.
void TFVostrelanteFirmWare::Update_Timer_State()
{
    if (!(Enable_Internet && Enable_Update))
        Timer_Update->stop();
    else if (!Timer_Update->isActive())
        Timer_Update->start();
}
