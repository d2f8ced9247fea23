/*
 * Edits, slave by slave, the offsets and mnemonics of a DeviceNet network's input and output
 * bytes. FormShow loads the slaves and then their offset blocks into List_Slaves_DN, the working
 * copy, while the two byte grids show just the slave picked in the upper grid. Edits stay in those
 * grids until Save_Data_ByteIN_ByteOUT stores them, so it has to run before another slave is shown
 * and before OK checks and writes the list. Slave_Before_Select tells it whose bytes the grids
 * hold, -1 meaning nobody's. Slave n of the list stands on grid row n + 1, below the header.
 */
#include "tables/fieldbus/UDefOffset.h"

#include "core/UComon.h"
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "platform/Dialogs.h"
#include "tables/TableEditor.h"
#include "tables/TableGrid.h"
#include "ui/UFormParts.h"
#include "widgets/button/SbButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

TFDefOffset* FDefOffset = nullptr;

namespace {

constexpr int kWidth = 482;
constexpr int kHeight = 610;

// The slave's bytes of one direction as its table shows them.
struct TByteLists {
    // Pointers to members let Fill_Bytes and Store_Bytes serve both directions with one body. The
    // two lists run in parallel: entry i of each belongs to byte i.
    QStringList TSlave_DN::*Offsets;
    QStringList TSlave_DN::*Mnemonics;
};
const TByteLists kIn = {&TSlave_DN::SL_ByteIN, &TSlave_DN::SL_ByteIN_M};
const TByteLists kOut = {&TSlave_DN::SL_ByteOUT, &TSlave_DN::SL_ByteOUT_M};

TVxColumnGrid* Make_Byte_Grid()
{
    auto* grid = new TVxColumnGrid;
    grid->SetFixedRowAlways(true);
    Shape_Table_Grid(*grid, {{TEditorType::edNormal, {}, 60, clWhite},
                             {TEditorType::edComboList, Position_Items(DNet_MAX_Byte), 90, clWhite},
                             {TEditorType::edNormal, {}, 300, clWhite}});
    grid->SetDefaultRowHeight(21);
    grid->SetRowHeights(0, 22);
    grid->SetRowCount(1);
    return grid;
}

// The offsets list sets the number of rows: 8 offsets give 9 rows, with byte 0 on row 1 below the
// header.
void Fill_Bytes(TVxColumnGrid& grid, const TSlave_DN& slave, const TByteLists& lists)
{
    const QStringList& offsets = slave.*lists.Offsets;
    grid.SetRowCount(static_cast<int>(offsets.size()) + 1);
    for (int i = 0; i < offsets.size(); ++i) {
        grid.SetCells(0, i + 1, QString::number(i));
        grid.SetCells(1, i + 1, offsets[i]);
        // value(i) gives an empty string past the end of the mnemonics, where an index would be
        // out of range.
        grid.SetCells(2, i + 1, (slave.*lists.Mnemonics).value(i));
    }
}

void Store_Bytes(TVxColumnGrid& grid, TSlave_DN& slave, const TByteLists& lists)
{
    QStringList& offsets = slave.*lists.Offsets;
    QStringList& mnemonics = slave.*lists.Mnemonics;
    // Cells are written over existing entries, so the lists keep their length; a grid with just
    // its header stores nothing.
    for (int r = 1; r < grid.RowCount() && r <= offsets.size(); ++r) {
        offsets[r - 1] = grid.Cells(1, r);
        mnemonics[r - 1] = grid.Cells(2, r);
    }
}

} // namespace

TFDefOffset::TFDefOffset(QWidget* parent) : TForm(parent)
{
    FDefOffset = this;
    SetFixedClientSize(kWidth, kHeight);
    // Taller than a small screen at scale 2: the byte grids give up the height it lacks.
    SetFitToScreen(true);
    SetKeyPreview(true);
    // Sets the caption alone, as the controls do not exist yet; Build_Controls calls Set_Lang
    // again for the rest.
    Set_Lang();
}

void TFDefOffset::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const QWidget* focus = focusWidget();
    // Btn_Cancel is created after the three grids, so once it is set the grid pointers used below
    // are set too.
    if (Key != Qt::Key_Escape || Shift != Qt::NoModifier || !Btn_Cancel || !focus)
        return;
    // Focus on a grid itself means no cell is being edited; focus on a widget inside it means a
    // cell editor is open, and Escape is left to that editor.
    for (const QWidget* grid : {static_cast<QWidget*>(VCG_DN_Slaves), static_cast<QWidget*>(VCG_ByteIN),
                                static_cast<QWidget*>(VCG_ByteOUT)})
        if (focus != grid && grid->isAncestorOf(focus))
            return;
    Key = 0;
    Btn_Cancel->Click();
}

void TFDefOffset::Build_Controls()
{
    const TTitlePanel title = Make_Title_Panel(this, kWidth);
    P_Title = title.Panel;
    L_SW_Code = title.L_SW_Code;
    L_SW_Desc = title.L_SW_Desc;
    P_Title->setFixedHeight(P_Title->height());

    auto* panel1 = new QWidget;
    panel1->setFixedHeight(162);
    auto* top = new QVBoxLayout(panel1);
    Label1 = new QLabel;
    VCG_DN_Slaves = new TVxColumnGrid;
    VCG_DN_Slaves->SetFixedRowAlways(true);
    VCG_DN_Slaves->SetOptions(VCG_DN_Slaves->Options() | TGridOption::goVertLine | TGridOption::goHorzLine);
    VCG_DN_Slaves->SetColCount(4);
    VCG_DN_Slaves->SetFixedCols(0);
    VCG_DN_Slaves->SetFixedRows(1);
    VCG_DN_Slaves->SetRowCount(1);
    const int widths[] = {100, 100, 100, 160};
    const TColor tints[] = {0xCEFFCE, 0xD5FFFF, 0xD5FFFF, clWindow};
    for (int c = 0; c < 4; ++c) {
        TGridColumnItem* item = VCG_DN_Slaves->Columns().Items(c);
        item->SetWidth(widths[c]);
        item->SetColor(tints[c]);
        // The slave rows come from the network table and are just picked here, not edited.
        item->SetReadOnly(true);
    }
    VCG_DN_Slaves->OnClick = [this](QObject*) { VCG_DN_SlavesClick(); };
    top->addWidget(Label1);
    top->addWidget(VCG_DN_Slaves);

    auto* panel3 = new QWidget;
    auto* bottom = new QVBoxLayout(panel3);
    Label2 = new QLabel;
    Label3 = new QLabel;
    PageControl1 = new QTabWidget;
    VCG_ByteIN = Make_Byte_Grid();
    VCG_ByteOUT = Make_Byte_Grid();
    PageControl1->addTab(VCG_ByteIN, QString());
    PageControl1->addTab(VCG_ByteOUT, QString());
    PageControl1->setCurrentIndex(0);
    bottom->addWidget(Label2);
    bottom->addWidget(Label3);
    bottom->addWidget(PageControl1);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(panel1);
    splitter->addWidget(panel3);

    P_Button = Make_Button_Bar(this, kWidth, kHeight, 40);
    P_Button->setFixedHeight(40);
    auto* bar = new QHBoxLayout(P_Button);
    bar->setContentsMargins(16, 0, 16, 0);
    bar->setSpacing(8);
    Btn_OK = Make_Bar_Button(P_Button, 0);
    Btn_Cancel = Make_Bar_Button(P_Button, 0);
    for (TSbButton* b : {Btn_OK, Btn_Cancel}) {
        b->setFixedSize(b->size());
        bar->addWidget(b);
    }
    bar->addStretch(1);
    // OK carries no modal result of its own: bitbtn1Click sets mrOk after a successful write, so a
    // failed check keeps the form open.
    Btn_OK->OnClick = [this](QObject*) { bitbtn1Click(); };
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_Cancel->SetCancel(true);   // Escape

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(P_Title);
    layout->addWidget(splitter, 1);
    layout->addWidget(P_Button);
    Set_Lang();
}

TFDefOffset::~TFDefOffset()
{
    // The global is cleared just when it still points here, so destroying one form does not drop
    // the pointer to a newer one.
    if (FDefOffset == this)
        FDefOffset = nullptr;
}

void TFDefOffset::Set_Lang()
{
    SetCaption(Lang(3100));
    // Before Build_Controls has run the pointers below are still null.
    if (!Built())
        return;
    L_SW_Desc->setText(Lang(3101));
    Btn_OK->SetCaption(Lang(3102));
    Btn_Cancel->SetCaption(Lang(3103));
    Btn_OK->setToolTip(Lang(3104));
    Btn_Cancel->setToolTip(Lang(3105));
    PageControl1->setTabText(0, Lang(3106));
    PageControl1->setTabText(1, Lang(3107));
    Label1->setText(Lang(3108));
    Label2->setText(Lang(3109));
    Label3->setText(Lang(3110));
    for (int c = 0; c < 4; ++c)
        VCG_DN_Slaves->Columns().Items(c)->SetHeader(Lang(3111 + c));
    // Header texts are numbered in sequence: the slave grid takes 3111 to 3114, the input grid
    // 3115 to 3117 and the output grid 3118 to 3120.
    for (int c = 0; c < 3; ++c) {
        VCG_ByteIN->Columns().Items(c)->SetHeader(Lang(3115 + c));
        VCG_ByteOUT->Columns().Items(c)->SetHeader(Lang(3118 + c));
    }
}

void TFDefOffset::FormShow()
{
    List_Slaves_DN.clear();
    // Without this reset, the click made by Select_First would store the bytes left in the grids
    // from the last showing into a newly loaded slave.
    Slave_Before_Select = -1;
    TSlaves_DN_Load load = Load_Slave_DN(File_DNETM_Net);
    VCG_DN_Slaves->SetRowCount(static_cast<int>(load.Rows.size()) + 1);
    for (int r = 0; r < static_cast<int>(load.Rows.size()); ++r)
        for (int c = 0; c < 4; ++c)
            VCG_DN_Slaves->SetCells(c, r + 1, load.Rows[static_cast<std::size_t>(r)].value(c));
    // The move has to come before the loop, whose braced list calls Load_Offset_Slave_DN on
    // List_Slaves_DN. Moving Slaves leaves load.Error readable.
    List_Slaves_DN = std::move(load.Slaves);
    // The slaves read before a bad one still get their blocks, so that OK does not blank them.
    for (const QString& error : {load.Error, Load_Offset_Slave_DN(File_DNETM_DefOff, List_Slaves_DN)})
        if (!error.isEmpty())
            MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    Select_First();
}

// Acts as a click on the first slave would. With a header row alone there is nothing to pick, and
// Update_Slave_DN empties the byte grids.
void TFDefOffset::Select_First()
{
    if (VCG_DN_Slaves->RowCount() < 2) {
        Update_Slave_DN();
        return;
    }
    VCG_DN_Slaves->SetRow(1);
    VCG_DN_SlavesClick();
}

void TFDefOffset::VCG_DN_SlavesClick()
{
    // The grids still hold the previous slave here, so they are stored under its index before that
    // index changes. Going from row 1 to row 3 stores slave 0, then sets Slave_Before_Select to 2
    // and fills the grids from slave 2.
    if (Slave_Before_Select != -1)
        Save_Data_ByteIN_ByteOUT();
    const int row = VCG_DN_Slaves->Row();
    VCG_DN_Slaves->SelectRows(row, 1);
    Slave_Before_Select = row - 1;
    Update_Slave_DN();
}

void TFDefOffset::Update_Slave_DN()
{
    const int index = VCG_DN_Slaves->Row() - 1;
    if (VCG_DN_Slaves->RowCount() < 2 || index < 0 || index >= static_cast<int>(List_Slaves_DN.size())) {
        VCG_ByteIN->SetRowCount(1);
        VCG_ByteOUT->SetRowCount(1);
        return;
    }
    const TSlave_DN& slave = List_Slaves_DN[static_cast<std::size_t>(index)];
    Fill_Bytes(*VCG_ByteIN, slave, kIn);
    Fill_Bytes(*VCG_ByteOUT, slave, kOut);
}

void TFDefOffset::Save_Data_ByteIN_ByteOUT()
{
    // Covers -1 as well, which is what OK finds when the network has no slaves.
    if (Slave_Before_Select < 0 || Slave_Before_Select >= static_cast<int>(List_Slaves_DN.size()))
        return;
    TSlave_DN& slave = List_Slaves_DN[static_cast<std::size_t>(Slave_Before_Select)];
    Store_Bytes(*VCG_ByteIN, slave, kIn);
    Store_Bytes(*VCG_ByteOUT, slave, kOut);
}

void TFDefOffset::bitbtn1Click()
{
    // The slave on show may have edits that are not in the list yet; Check_Data and the file would
    // miss them without this.
    Save_Data_ByteIN_ByteOUT();
    const QString error = Check_Data(List_Slaves_DN);
    if (!error.isEmpty()) {
        MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return;
    }
    if (Save_Table_File(File_DNETM_DefOff, Offset_File_XML(List_Slaves_DN), false))
        SetModalResult(mrOk);
}
