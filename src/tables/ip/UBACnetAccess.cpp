/*
 * Runs the window of the BACnet client tables and its import from an EDE file. Each showing reads
 * the BACnet type from the general parameters and switches the editor to match, and the import
 * dialog is given the same type. An import works on copies of the tables and puts them into the
 * grids after the dialog is accepted, so cancelling leaves the grids as they were.
 */
#include "tables/ip/UBACnetAccess.h"

#include "core/ProjectFile.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "tables/ip/BACnetMasterTable.h"
#include "tables/ip/UImportEDEFile.h"
#include "widgets/button/SbButton.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

TFBACnetAccess* FBACnetAccess = nullptr;

// Type 0 is just a start value, as the real type is read in On_Show.
TFBACnetAccess::TFBACnetAccess(QWidget* parent) : TTableWindow(BACnet_Master_Editor(0), parent)
{
    FBACnetAccess = this;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->geometry().width() <= 1270)
        SetFixedClientSize(1000, Editor().Height);
}

void TFBACnetAccess::On_Build()
{
    TS_BACnet_Read = Grids[0];
    TS_BACnet_Write = Grids[1];
    VCG1 = Grids[0];
    VCG2 = Grids[1];
    Btn_Import_CSV = More_Buttons.front();
    Btn_Import_CSV->OnClick = [this](QObject*) { Btn_Import_CSVClick(); };
}

TFBACnetAccess::~TFBACnetAccess()
{
    // A newer window may have taken over the global pointer, which then must stay.
    if (FBACnetAccess == this)
        FBACnetAccess = nullptr;
}

void TFBACnetAccess::On_Show()
{
    std::optional<QString> type;
    Xml::TElement root;
    if (Load_Project_File(File_ParGen, root, nullptr) == TProjectFileLoad::Loaded)
        type = TParGen(&root).Text(QStringLiteral("BACnet_Master_Type"));
    if (!type)
        MessageDlg(Lang(2157), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    // A missing or unreadable type falls back to 0, and the window still opens.
    App_BACnet_Type = type ? Read_Cell_Integer(*type).value_or(0) : 0;
    Use_Editor(BACnet_Master_Editor(App_BACnet_Type));
}

QString TFBACnetAccess::Cell_Hint(TVxColumnGrid& Grid, int ARow, int ACol)
{
    if (&Grid != VCG1)
        return {};
    QStringList cells;
    // Hidden columns are included, so that cell n stays column n + 1 for the hint.
    for (int c = 1; c < Grid.ColCount() + Grid.NumHiddenColumns(); ++c)
        cells << Grid.Cells(c, ARow);
    return Str_Hint_Read(cells, ACol);
}

void TFBACnetAccess::Btn_Import_CSVClick()
{
    if (!FImportEDEFile)
        return;
    FImportEDEFile->App_BACnet_Type = App_BACnet_Type;
    TFileDialogRequest request;
    request.InitialDir = EDE_Import_Dir;
    request.Filter = QStringLiteral("BACnet EDE File (*.csv)|*.csv");
    QString name;
    if (!PromptForOpenFile(request, name))
        return;
    // The folder is remembered even when the import is cancelled later.
    EDE_Import_Dir = QFileInfo(name).absolutePath();
    // A file the system cannot follow (a link loop) is read, and the list says why it cannot be.
    if (Path_Missing(name))
        return;
    FImportEDEFile->EDE_File = name;
    if (FImportEDEFile->ShowModal() != mrOk)
        return;
    // Taken after the dialog closes; the filled copies replace the grid rows below.
    std::vector<TTableRows> tables = Tables();
    const TEDE_Left_Out left =
        Fill_EDE_Rows(Editor(), tables, FImportEDEFile->List_EDE_Var, FImportEDEFile->E_ID_IP->text());
    for (std::size_t g = 0; g < Grids.size(); ++g)
        Fill_Table_Rows(*Grids[g], tables[g]);
    // Shown last, when the rows that did fit are already in the grids.
    if (left.Read || left.Write)
        MessageDlg(EDE_Left_Out_Message(left, BACnet_Master_Rows), TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
}
