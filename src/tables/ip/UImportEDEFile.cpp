/*
 * Shows the objects of an EDE file in a grid and lets the user mark which to import, read and
 * write. Each showing clears List_EDE_Var, reads the file into it and then fills the grid, where
 * row k stands for element k - 1. Check box clicks and the two select buttons write their choices
 * back to the list. OK closes the dialog only once the address fits App_BACnet_Type, which has to
 * be set, like EDE_File, before showing.
 */
#include "tables/ip/UImportEDEFile.h"
#include "tables/ip/BACnetMasterTable.h"

#include "core/UComon.h"
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "platform/Dialogs.h"
#include "tables/TableGrid.h"
#include "ui/UFormParts.h"
#include "widgets/button/SbButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFImportEDEFile* FImportEDEFile = nullptr;

namespace {
constexpr int kWidth = 863;
constexpr int kHeight = 337;
// Grid column numbers, in the order of the list given to Shape_Table_Grid. They start at 1 because
// column 0 holds no field of an object; a column moved in one place must move in the other and in
// the header texts.
enum Column { cImport = 1, cRead, cWrite, cName, cType, cInstance, cDescription, cCommandable };

QString Flag(bool value)
{
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}
} // namespace

TFImportEDEFile::TFImportEDEFile(QWidget* parent) : TForm(parent)
{
    FImportEDEFile = this;
    SetFixedClientSize(kWidth, kHeight);
    Set_Lang();
}

void TFImportEDEFile::Build_Controls()
{
    const TTitlePanel title = Make_Title_Panel(this, kWidth);
    P_Title = title.Panel;
    L_SW_Code = title.L_SW_Code;
    L_SW_Desc = title.L_SW_Desc;
    // Fixed at its present height, so that the layout below gives spare room to the grid and not
    // to the title.
    P_Title->setFixedHeight(P_Title->height());

    P_ID_IP = new QWidget(this);
    auto* address = new QHBoxLayout(P_ID_IP);
    LID_IP = new QLabel(P_ID_IP);
    E_ID_IP = new QLineEdit(P_ID_IP);
    E_ID_IP->setFixedWidth(150);
    address->addWidget(LID_IP);
    address->addWidget(E_ID_IP);
    address->addStretch(1);

    VCG = new TVxColumnGrid(this);
    using E = TEditorType;
    const TColor choice = 0xA8FFA8, object = 0xFEFAE0;
    Shape_Table_Grid(*VCG, {{E::edNormal, {}, 32, clWhite},
                            {E::edDataCheckBox, {}, 50, choice},
                            {E::edDataCheckBox, {}, 40, choice},
                            {E::edDataCheckBox, {}, 40, choice},
                            {E::edNormal, {}, 150, object},
                            {E::edNormal, {}, 85, object},
                            {E::edNormal, {}, 60, object},
                            {E::edNormal, {}, 150, object},
                            {E::edDataCheckBox, {}, 90, object}});
    // These columns show what the file says; only Import, Read and Write are left for the user to
    // change.
    for (int c = cName; c <= cCommandable; ++c)
        VCG->Columns().Items(c)->SetReadOnly(true);
    VCG->SetRowCount(2);
    // A row without an object (the one row of an empty list) has nothing to choose.
    VCG->OnCanEditCell = [this](QObject*, int ARow, int, bool& CanEdit) {
        // This can only narrow the grid's own answer. With three objects rows 1 to 3 stay
        // editable, and the header, row 0, is refused.
        CanEdit = CanEdit && ARow >= 1 && ARow <= static_cast<int>(List_EDE_Var.size());
    };
    VCG->OnCheckBoxClick = [this](QObject*, int ACol, int ARow, bool State) { VCGCheckBoxClick(ACol, ARow, State); };

    P_Button = Make_Button_Bar(this, kWidth, kHeight);
    P_Button->setFixedHeight(P_Button->height());
    auto* bar = new QHBoxLayout(P_Button);
    bar->setContentsMargins(16, 0, 16, 0);
    bar->setSpacing(8);
    // The position 0 does not matter, since the layout places the buttons in the order they are
    // made. The stretch added between the pairs moves the select buttons to the right end.
    const auto button = [this, bar] {
        TSbButton* b = Make_Bar_Button(P_Button, 0);
        b->setFixedSize(b->size());
        bar->addWidget(b);
        return b;
    };
    Btn_OK = button();
    Btn_Cancel = button();
    bar->addStretch(1);
    Btn_Select_All = button();
    Btn_Unselect_All = button();
    // OK gets no modal result of its own, unlike Cancel: Btn_OKClick must check the address first
    // and sets the result itself.
    Btn_OK->OnClick = [this](QObject*) { Btn_OKClick(); };
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_Cancel->SetCancel(true);   // Escape
    Btn_Select_All->OnClick = [this](QObject*) { Btn_Select_AllClick(); };
    Btn_Unselect_All->OnClick = [this](QObject*) { Btn_Unselect_AllClick(); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(P_Title);
    layout->addWidget(P_ID_IP);
    layout->addWidget(VCG, 1);
    layout->addWidget(P_Button);
    Set_Lang();
}

TFImportEDEFile::~TFImportEDEFile()
{
    if (FImportEDEFile == this)
        FImportEDEFile = nullptr;
}

void TFImportEDEFile::Set_Lang()
{
    SetCaption(Lang(2200));
    if (!Built())
        return;
    L_SW_Desc->setText(Lang(2201));
    Btn_OK->SetCaption(Lang(2202));
    Btn_Cancel->SetCaption(Lang(2203));
    // Header texts follow the column numbers, from 2204 for column 0 to 2212 for cCommandable.
    for (int c = 0; c <= cCommandable; ++c)
        VCG->Columns().Items(c)->SetHeader(Lang(2204 + c));
    LID_IP->setText(Lang(2215));
    Btn_Select_All->SetCaption(QStringLiteral("Select All"));
    Btn_Unselect_All->SetCaption(QStringLiteral("Unselect All"));
}

void TFImportEDEFile::FormShow()
{
    // RowCount includes the header row, hence the 1 taken off.
    Reset_Table_Rows(*VCG, VCG->RowCount() - 1);
    E_ID_IP->setFocus();
    // The objects and choices of an earlier showing go first; the grid is filled last, from the
    // list just read.
    Cancel_EDE_List_Vars();
    Load_EDE_File();
    Show_Data_in_Grid();
}

void TFImportEDEFile::Cancel_EDE_List_Vars()
{
    List_EDE_Var.clear();
}

void TFImportEDEFile::Load_EDE_File()
{
    QString error;
    if (!Read_EDE_File(EDE_File, List_EDE_Var, &error))
        MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    // No client table takes more objects than it has rows; the list stops there, and says so.
    const std::size_t count = List_EDE_Var.size();
    if (count <= std::size_t(BACnet_Master_Rows))
        return;
    // The size was saved in count beforehand, so the message can still tell how many objects the
    // file had.
    List_EDE_Var.resize(std::size_t(BACnet_Master_Rows));
    // The numbers are the objects found, kept and left out: five objects more than the limit give
    // 5 as the last.
    MessageDlg(Lang(275)
                   .arg(count)
                   .arg(BACnet_Master_Rows)
                   .arg(count - std::size_t(BACnet_Master_Rows)),
               TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
}

void TFImportEDEFile::Show_Data_in_Grid()
{
    const int count = static_cast<int>(List_EDE_Var.size());
    // One row for the header and at least one below it: three objects make 4 rows, an empty list
    // makes 2.
    VCG->SetRowCount(std::max(count, 1) + 1);
    for (int k = 1; k <= count; ++k) {
        const TBACnet_Var& v = List_EDE_Var[static_cast<std::size_t>(k - 1)];
        VCG->SetCells(cImport, k, Flag(v.import));
        VCG->SetCells(cRead, k, Flag(v.read));
        VCG->SetCells(cWrite, k, Flag(v.write));
        VCG->SetCells(cName, k, v.object_name);
        VCG->SetCells(cType, k, QString::number(v.object_type));
        VCG->SetCells(cInstance, k, QString::number(v.object_instance));
        VCG->SetCells(cDescription, k, v.description);
        VCG->SetCells(cCommandable, k, Flag(v.commandable));
    }
}

void TFImportEDEFile::VCGCheckBoxClick(int ACol, int ARow, bool State)
{
    // Keeps the index ARow - 1 inside the list; the header and the blank row of an empty list have
    // no element.
    if (ARow < 1 || ARow > static_cast<int>(List_EDE_Var.size()))
        return;
    TBACnet_Var& v = List_EDE_Var[static_cast<std::size_t>(ARow - 1)];
    switch (ACol) {
    case cImport:
        v.import = State;
        break;
    case cRead:
        v.read = State;
        break;
    case cWrite:
        // A write needs a commandable object. For others the cell is set back to N after the
        // message and the list is not changed.
        if (!v.commandable) {
            MessageDlg(Lang(2213) + QString::number(ARow) + Lang(2214), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
            VCG->SetCells(cWrite, ARow, Flag(false));
            break;
        }
        v.write = State;
        break;
    default:
        break;
    }
}

void TFImportEDEFile::Btn_OKClick()
{
    const QString address = E_ID_IP->text();
    if (App_BACnet_Type == 0) {
        std::uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0;
        // A true result means the text was refused as an IP address. Returning without a modal
        // result keeps the dialog open, with the text still there to correct.
        if (Split_IP_Address(address, b1, b2, b3, b4)) {
            MessageDlg(Lang(2216), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
            return;
        }
    } else if (App_BACnet_Type == 1) {
        const int slave = Cell_Int(address);
        // Both ends are allowed: 0 and 254 pass, 255 is refused.
        if (slave < 0 || slave > 254) {
            MessageDlg(Lang(2217), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
            return;
        }
    }
    // Reached when the address passed, or at once for a type other than 0 and 1, which has no
    // address rule.
    SetModalResult(mrOk);
}

// Changes the Import choice alone, in the cell and the list together so that they agree; Read and
// Write keep their marks.
void TFImportEDEFile::Select_All(bool State)
{
    for (int k = 1; k <= static_cast<int>(List_EDE_Var.size()); ++k) {
        VCG->SetCells(cImport, k, Flag(State));
        List_EDE_Var[static_cast<std::size_t>(k - 1)].import = State;
    }
}

void TFImportEDEFile::Btn_Select_AllClick()
{
    Select_All(true);
}

void TFImportEDEFile::Btn_Unselect_AllClick()
{
    Select_All(false);
}
