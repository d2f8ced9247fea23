/*
 * Runs a table window from the description in a TTableEditor: it builds the bar and the grids,
 * loads the file at each showing, and checks and writes it on OK. FormShow fills the grids and
 * keeps their read-back in FShown; Cancel and the close box compare a fresh read-back with it to
 * learn whether anything changed. The button handlers end open edits before they use the rows, so
 * that the grids hold what was typed. Grids, Rows, Hint_Lists, Do_Copy and the editor's own Grids
 * share one index.
 */
#include "tables/TableWindow.h"

#include "core/ULanguage.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/VxColumnGrid.h"
#include "platform/Dialogs.h"
#include "platform/GridEdit.h"
#include "ui/GridRowHelpers.h"
#include "ui/UFormParts.h"
#include "widgets/button/SbButton.h"

#include <QCloseEvent>
#include <QLabel>
#include <algorithm>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kFirstButton = 16;

std::vector<TTableColumn> Grid_Columns(const TTableEditorGrid& grid)
{
    std::vector<TTableColumn> columns;
    for (const TTableEditorColumn& c : grid.Columns)
        columns.push_back({c.Kind, c.Items, c.Width, c.Tint});
    return columns;
}
} // namespace

TTableWindow::TTableWindow(const TTableEditor& editor, QWidget* parent) : TForm(parent), FEditor(&editor)
{
    if (editor.Resizable) {
        setWindowFlag(Qt::WindowMaximizeButtonHint);
        resize(editor.Width, editor.Height);
    } else {
        SetFixedClientSize(editor.Width, editor.Height);
    }
    // One entry per grid, so that Rows can be indexed like Grids; FormShow sets the values again
    // at each showing.
    for (const TTableEditorGrid& g : editor.Grids)
        Rows.push_back(g.Capacity);
    SetCaption(Lang(editor.Caption));
    // The grid keeps Escape for its editors: the window sees it first to press Cancel when none is open.
    SetKeyPreview(true);
    SetFitToScreen(true);
}

void TTableWindow::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const QWidget* focus = focusWidget();
    // Only a plain Escape pressed while a grid itself has the focus acts as Cancel. With a cell
    // editor open the focus widget is not one of the Grids, and the key is left to that editor.
    if (Key != Qt::Key_Escape || Shift != Qt::NoModifier || !Btn_Cancel || !focus)
        return;
    if (std::find(Grids.begin(), Grids.end(), focus) == Grids.end())
        return;
    Key = 0;
    Btn_Cancel->Click();
}

void TTableWindow::Build_Controls()
{
    const TTableEditor& editor = *FEditor;
    const TTitlePanel title = Make_Title_Panel(this, editor.Width);
    P_Title = title.Panel;
    L_SW_Code = title.L_SW_Code;
    L_SW_Desc = title.L_SW_Desc;
    P_Button = Make_Button_Bar(this, editor.Width, editor.Height, editor.Bar_Height);
    // The bar's layout keeps the buttons at their edge whatever the window's width.
    auto* bar = new QHBoxLayout(P_Button);
    bar->setContentsMargins(kFirstButton, 0, kFirstButton, 0);
    bar->setSpacing(editor.Button_Gap);
    TTableButtons& b = *this;
    // The order here is the order on the bar and the one by which Set_Lang numbers captions and
    // hints. Bar_Buttons says how many of them are made: with 4, the copy and paste buttons stay
    // null, hence the tests before their handlers are set. The first four are used without a test,
    // so Bar_Buttons must be at least 4.
    TSbButton** const buttons[] = {&b.Btn_OK, &b.Btn_Cancel, &b.Btn_DelRow, &b.Btn_InsRow, &b.Btn_CopyRow, &b.Btn_PasteRow};
    const auto add = [this, bar] {
        TSbButton* button = Make_Bar_Button(P_Button, 0);
        button->setFixedSize(button->size());
        bar->addWidget(button);
        return button;
    };
    for (int i = 0; i < editor.Bar_Buttons; ++i) {
        // A stretch before the third button leaves OK and Cancel at the left edge and pushes the
        // row buttons and More_Buttons to the right one. Without Row_Buttons_Right the stretch
        // comes after the last button, and all stay at the left.
        if (i == 2 && editor.Row_Buttons_Right)
            bar->addStretch(1);
        *buttons[i] = add();
    }
    for (std::size_t i = 0; i < editor.More_Buttons.size(); ++i)
        More_Buttons.push_back(add());
    if (!editor.Row_Buttons_Right)
        bar->addStretch(1);
    Btn_Cancel->SetCancel(true);
    Btn_Cancel->OnClick = [this](QObject*) { Btn_CancelClick(); };
    Btn_OK->OnClick = [this](QObject*) { Btn_OKClick(); };
    Btn_DelRow->OnClick = [this](QObject*) { Btn_DelRowClick(); };
    Btn_InsRow->OnClick = [this](QObject*) { Btn_InsRowClick(); };
    if (Btn_CopyRow)
        Btn_CopyRow->OnClick = [this](QObject*) { Btn_CopyRowClick(); };
    if (Btn_PasteRow)
        Btn_PasteRow->OnClick = [this](QObject*) { Btn_PasteRowClick(); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    P_Title->setFixedHeight(P_Title->height());
    P_Button->setFixedHeight(editor.Bar_Height);
    layout->addWidget(P_Title);
    if (editor.Grids.size() > 1)
        PageControl1 = new QTabWidget(this);
    for (const TTableEditorGrid& g : editor.Grids) {
        // A grid meant for a tab starts without a parent, as addTab gives it one; a single grid
        // belongs to the window.
        auto* grid = new TVxColumnGrid(PageControl1 ? nullptr : this);
        Shape_Table_Grid(*grid, Grid_Columns(g));
        grid->SetDefaultRowHeight(editor.Row_Height);
        grid->SetRowHeights(0, 22);
        // One row more than the capacity, for the header.
        grid->SetRowCount(g.Capacity + 1);
        if (editor.Row_Height > 22) {
            grid->SetOptions(grid->Options() | TGridOption::goRowSizing);
            grid->SetVAlignment(TVAlignment::vtaCenter);
        }
        // Indexed by column, with column 0 included. The handlers below take a copy, because they
        // outlive this pass of the loop.
        std::vector<bool> multi_line;
        for (const TTableEditorColumn& column : g.Columns)
            multi_line.push_back(column.Multi_Line);
        // The handler is set only when some column is multi-line, and it only ever turns wrapping
        // on: a cell that already wraps keeps doing so.
        if (std::find(multi_line.begin(), multi_line.end(), true) != multi_line.end())
            grid->OnGetWordWrap = [multi_line](QObject*, int ACol, int, bool& WordWrap) {
                WordWrap = WordWrap || (ACol >= 0 && ACol < static_cast<int>(multi_line.size()) && multi_line[ACol]);
            };
        // The grid's cells wrap, but a name, an address or a number is one line: a pasted block gives a cell of
        // such a column its first line, tabs as blanks.
        grid->OnClipboardBeforePasteCell = [grid, multi_line](QObject*, int ACol, int, QString& Value, bool&) {
            // The paste names a display column, while multi_line follows the real ones; the two
            // differ once a column is hidden.
            const int real = grid->RealColIndex(ACol);
            if (real < 0 || real >= static_cast<int>(multi_line.size()) || !multi_line[std::size_t(real)])
                Value = One_Line(Value);
        };
        for (std::size_t c = 0; c < g.Columns.size(); ++c) {
            // An Edit_Length of 0 sets no limit here.
            if (g.Columns[c].Edit_Length)
                grid->Columns().Items(static_cast<int>(c))->SetEditLength(g.Columns[c].Edit_Length);
            if (g.Columns[c].Hidden)
                grid->HideColumn(static_cast<int>(c));
        }
        if (editor.Check_Boxes)
            for (int r = 1; r <= g.Capacity; ++r) {
                grid->CreateCellGraphic(1, r)->SetCheckBox(false, false, true, TCellHAlign::haBeforeText,
                                                           TCellVAlign::vaCenter);
                grid->SetAlignments(1, r, TAlignment::taCenter);
            }
        if (g.Enter_Jump)
            grid->OnKeyPress = [grid](QObject*, QChar& Key) { Grid_Key_Press(*grid, Key); };
        grid->OnComboChange = [this, grid](QObject*, int ACol, int ARow, int AItemIndex, const QString& ASelection) {
            Combo_Change(*grid, ACol, ARow, AItemIndex, ASelection);
        };
        grid->OnGridHint = [this, grid](QObject*, int ARow, int ACol, QString& hint) {
            // The hint lists start at column 1, so the header of real column 3 shows entry 2. An
            // index outside the list gives an empty hint.
            const int real = grid->RealColIndex(ACol);
            if (ARow > 0)
                hint = Cell_Hint(*grid, ARow, real);
            else
                hint = ACol > 0 ? Hint_Lists[static_cast<std::size_t>(Grid_Index(*grid))].value(real - 1) : QString();
        };
        Bind_Cell_Clicks(
            *grid, [grid](int ARow, int ACol) { Select_Row_On_Number(*grid, ARow, ACol); },
            [this, grid](int ARow, int ACol) { Dbl_Click_Cell(*grid, ARow, ACol); });
        if (PageControl1)
            PageControl1->addTab(grid, QString());
        else
            layout->addWidget(grid, 1);
        Grids.push_back(grid);
    }
    if (PageControl1)
        layout->addWidget(PageControl1, 1);
    layout->addWidget(P_Button);
    // Sized before Set_Lang runs, which fills Hint_Lists by grid index, and after the loop, when
    // the number of grids is known.
    Hint_Lists.resize(Grids.size());
    Do_Copy.resize(Grids.size());
    On_Build();
    Set_Lang();
}

void TTableWindow::Combo_Change(TVxColumnGrid&, int, int, int, const QString&) {}

QString TTableWindow::Cell_Hint(TVxColumnGrid&, int, int)
{
    return {};
}

// Only the address of `editor` is kept, so it must live as long as the window uses it. Its grids
// and columns must match those already built in number and order, because the loop pairs them by
// index. A column is switched only where its hidden state differs from the one asked for.
void TTableWindow::Use_Editor(const TTableEditor& editor)
{
    FEditor = &editor;
    Build();
    for (std::size_t g = 0; g < Grids.size(); ++g) {
        const std::vector<TTableEditorColumn>& columns = editor.Grids[g].Columns;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int column = static_cast<int>(c);
            if (columns[c].Hidden && !Grids[g]->IsHiddenColumn(column))
                Grids[g]->HideColumn(column);
            else if (!columns[c].Hidden && Grids[g]->IsHiddenColumn(column))
                Grids[g]->UnHideColumn(column);
        }
    }
    Set_Lang();
}

void TTableWindow::Dbl_Click_Cell(TVxColumnGrid& Grid, int ARow, int ACol)
{
    Grid_DblClick_Cell(Grid, ARow, ACol);
}

// A grid that is not one of the window's gives 0, so the result can always serve as an index.
int TTableWindow::Grid_Index(const TVxColumnGrid& grid) const
{
    for (std::size_t g = 0; g < Grids.size(); ++g)
        if (Grids[g] == &grid)
            return static_cast<int>(g);
    return 0;
}

TVxColumnGrid& TTableWindow::Active_Grid() const
{
    // A tab widget answers -1 when it has no current page; the first grid is taken then.
    return PageControl1 ? *Grids[static_cast<std::size_t>(std::max(0, PageControl1->currentIndex()))] : *Grids.front();
}

// Reads Rows[g] rows of each grid, the number of this showing and not the capacity. With
// Check_Boxes, the first cell of a row is replaced by the state of its box, "Y" or "N"; a row
// without a box reads as "N".
std::vector<TTableRows> TTableWindow::Tables() const
{
    std::vector<TTableRows> tables;
    for (std::size_t g = 0; g < Grids.size(); ++g) {
        TTableRows rows = Table_Rows(*Grids[g], Rows[g]);
        if (FEditor->Check_Boxes)
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                bool checked = false;
                const bool has = Grids[g]->GetCheckBoxState(1, r + 1, checked);
                rows[static_cast<std::size_t>(r)][0] = has && checked ? QStringLiteral("Y") : QStringLiteral("N");
            }
        tables.push_back(std::move(rows));
    }
    return tables;
}

// Texts are numbered in a run from e.Caption. With a Caption of 100, the title is text 100, the
// description 101, OK 102, Cancel 103 and the delete button 104. Texts added to the language table
// must keep this order.
void TTableWindow::Set_Lang()
{
    const TTableEditor& e = *FEditor;
    SetCaption(Lang(e.Caption));
    // Before the build there are no labels, buttons or grids to write to, so only the caption is
    // set.
    if (!Built())
        return;
    L_SW_Desc->setText(Lang(e.Caption + 1));
    TSbButton* const buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < e.Bar_Buttons; ++i) {
        // A fixed text in the description goes before the numbered one.
        const QString& fixed = e.Button_Texts[static_cast<std::size_t>(i)];
        buttons[i]->SetCaption(fixed.isEmpty() ? Lang(e.Caption + 2 + i) : fixed);
        if (e.Button_Hints[static_cast<std::size_t>(i)])
            buttons[i]->setToolTip(Lang(e.Button_Hints[static_cast<std::size_t>(i)]));
    }
    for (std::size_t i = 0; i < More_Buttons.size(); ++i)
        More_Buttons[i]->SetCaption(Lang(e.More_Buttons[i]));
    for (std::size_t g = 0; g < Grids.size(); ++g) {
        const TTableEditorGrid& grid = e.Grids[g];
        QStringList& hints = Hint_Lists[g];
        hints.clear();
        for (std::size_t c = 0; c < grid.Columns.size(); ++c) {
            Grids[g]->Columns().Items(static_cast<int>(c))->SetHeaderField(Lang(grid.Columns[c].Header));
            if (c > 0)
                hints << (grid.Columns[c].Hint ? Lang(grid.Columns[c].Hint) : QString());
        }
        // All headers in one go: setting them one by one rewrites every header at each.
        Grids[g]->SyncColumnHeaders();
        if (PageControl1)
            PageControl1->setTabText(static_cast<int>(g), Lang(grid.Tab_Text));
    }
}

// The steps depend on their order: Rows goes back to the full capacity, On_Show may then lower it
// or change the editor, and only after that are the path and the descriptions taken from FEditor.
// The read-back for FShown has to wait until all grids are filled.
void TTableWindow::FormShow()
{
    for (std::size_t g = 0; g < Grids.size(); ++g)
        Rows[g] = FEditor->Grids[g].Capacity;
    On_Show();
    const QString& path = *FEditor->File;
    std::vector<TTableLoad> load = Load_Table_Editor(*FEditor, path, Rows);
    FPartial = false;
    for (std::size_t g = 0; g < Grids.size(); ++g) {
        TVxColumnGrid& grid = *Grids[g];
        const TTableEditorGrid& desc = FEditor->Grids[g];
        TTableRows& rows = load[g].Rows;
        if (FEditor->Check_Boxes)
            for (int r = 1; r <= std::max(desc.Capacity, static_cast<int>(rows.size())); ++r) {
                // The first cell of a loaded row is its enable text. It goes into the check box
                // and is then emptied, so that Put_Table_Rows writes no text into the cell of the
                // box. Rows past the file's have no such cell and start ticked.
                QString* enable = r <= static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(r - 1)][0]
                                                                      : nullptr;
                grid.SetCheckBoxState(1, r, !enable || Table_Flag(*enable, true));
                if (enable)
                    enable->clear();
            }
        // Every row the grid can have, so that rows beyond a shorter table hold nothing from an earlier showing.
        Put_Table_Rows(grid, desc.Capacity, rows, FEditor->Enable_Column ? QStringLiteral("Y") : QString());
        // Lowered only after the cells are written. With a capacity of 64 and 16 rows in this
        // showing, rows 1 to 64 are filled and the grid then has 17, header included.
        grid.SetRowCount(Rows[g] + 1);
        for (std::size_t c = 0; c < desc.Columns.size(); ++c)
            if (desc.Columns[c].Positions)
                grid.Columns().Items(static_cast<int>(c))->SetComboItems(Position_Items(FEditor->Data_Area));
    }
    if (PageControl1)
        PageControl1->setCurrentIndex(0);
    // Reported once every grid is filled, so that the tables are complete behind the message. All
    // grids come from one file, so a single grid loaded in part makes FPartial true for the
    // window.
    for (std::size_t g = 0; g < Grids.size(); ++g) {
        FPartial = FPartial || load[g].Partial();
        Report_Table_Load(path, load[g], Rows[g]);
    }
    // A row copied in an earlier showing does not count as copied in this one.
    std::fill(Do_Copy.begin(), Do_Copy.end(), false);
    // Read back from the grids and not taken from `load`: the default cells, the "Y" and "N" of
    // the boxes and the empty rows are then the same on both sides of the comparison in
    // May_Drop_Changes.
    FShown = Tables();
    Active_Grid().setFocus();
}

void TTableWindow::End_Open_Edits()
{
    // A list editor holds its choice until its edit ends, and the text editor stands on a row number: the close
    // box and a button's accelerator take no focus from them, as a click does.
    for (TVxColumnGrid* grid : Grids)
        grid->HideInplaceEdit();
}

bool TTableWindow::May_Drop_Changes()
{
    // Comes before the comparison, so that a value still in an open editor counts as a change. A
    // value typed and then put back compares equal and brings no question.
    End_Open_Edits();
    if (Tables() == FShown ||
        MessageDlg(Lang(441), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == mrYes)
        return true;
    // The user goes on where the rows are.
    Active_Grid().setFocus(Qt::OtherFocusReason);
    return false;
}

void TTableWindow::Btn_CancelClick()
{
    if (May_Drop_Changes())
        SetModalResult(mrCancel);
}

void TTableWindow::closeEvent(QCloseEvent* event)
{
    // A window that is no longer visible closes without the question.
    if (isVisible() && !May_Drop_Changes()) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

QString TTableWindow::Tables_Error(const std::vector<TTableRows>& tables, TTable_Place* place) const
{
    return Check_Table_Editor(*FEditor, tables, place);
}

bool TTableWindow::Controllo_dati()
{
    return Tables_Pass(Tables());
}

bool TTableWindow::Tables_Pass(const std::vector<TTableRows>& tables)
{
    TTable_Place place;
    // Gaps are looked for first, and the editor's own checks run only when there are none, so
    // `place` belongs to the fault that is shown.
    QString error = Check_Table_Gaps(*FEditor, tables, &place);
    if (error.isEmpty())
        error = Tables_Error(tables, &place);
    return Checked(error, place);
}

bool TTableWindow::Checked(const QString& error, const TTable_Place& place)
{
    if (error.isEmpty())
        return true;
    // The message names the table, row and field: they are shown before it, and the user goes on there.
    if (place.Grid >= 0 && place.Grid < static_cast<int>(Grids.size())) {
        if (PageControl1)
            PageControl1->setCurrentIndex(place.Grid);
        TVxColumnGrid& grid = *Grids[static_cast<std::size_t>(place.Grid)];
        // The fault names a real column, while the grid is moved by display column. Where no
        // column is named, the current one stays.
        const int col = place.Column > 0 ? grid.DisplColIndex(place.Column) : grid.Col();
        // The row must lie below the header and inside the grid, and the column among those shown
        // beyond the fixed ones. Otherwise the cell stays where it is, though the tab has been
        // switched and the message still comes.
        if (place.Row > 0 && place.Row < grid.RowCount() && col >= grid.FixedCols() && col < grid.ColCount()) {
            grid.FocusCell(col, place.Row);
            grid.ScrollInView(col, place.Row);
        }
    }
    MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    Active_Grid().setFocus(Qt::OtherFocusReason);
    return false;
}

void TTableWindow::Btn_OKClick()
{
    End_Open_Edits();
    // The grids are read out once, for the checks and the file.
    const std::vector<TTableRows> tables = Tables();
    if (!Tables_Pass(tables))
        return;
    // The window closes only when the file was written. After a refused overwrite or a failed
    // write it stays open with its rows.
    if (Save_Table_File(*FEditor->File, Table_Editor_XML(*FEditor, tables), FPartial))
        SetModalResult(mrOk);
}

void TTableWindow::Btn_DelRowClick()
{
    End_Open_Edits();
    TVxColumnGrid& grid = Active_Grid();
    const int row = grid.Row();
    // The grid's own question goes before the editor's; 0 means it has none. The row number is
    // added to the end of the text.
    const int question = FEditor->Grids[static_cast<std::size_t>(Grid_Index(grid))].Delete_Question;
    if (MessageDlg(Lang(question ? question : FEditor->Delete_Question) + QString::number(row),
                   TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mrYes)
        return;
    if (FEditor->Check_Boxes)
        Grid_Delete_Row_Check(row, grid, FEditor->Insert_Enable);
    else
        Grid_Delete_Row(row, grid);
}

void TTableWindow::Btn_InsRowClick()
{
    End_Open_Edits();
    TVxColumnGrid& grid = Active_Grid();
    if (FEditor->Check_Boxes)
        Grid_Insert_Row_Check(grid.Row(), grid, FEditor->Insert_Enable);
    else
        Grid_Insert_Row(grid.Row(), grid, FEditor->Insert_Enable);
}

void TTableWindow::Btn_CopyRowClick()
{
    End_Open_Edits();
    TVxColumnGrid& grid = Active_Grid();
    if (FEditor->Check_Boxes)
        Grid_Copy_Row_Check(grid, grid.Row());
    else
        Grid_Copy_Row(grid, grid.Row());
    const int index = Grid_Index(grid);
    // One copied row exists for the window, so copying in one grid clears the mark of the other.
    // After a copy on the second tab, a paste on the first is told that nothing was copied there.
    for (std::size_t g = 0; g < Do_Copy.size(); ++g)
        Do_Copy[g] = static_cast<int>(g) == index;
}

void TTableWindow::Btn_PasteRowClick()
{
    End_Open_Edits();
    TVxColumnGrid& grid = Active_Grid();
    const bool copied = Do_Copy[static_cast<std::size_t>(Grid_Index(grid))];
    if (FEditor->Check_Boxes)
        Grid_Paste_Row_Check(grid, grid.Row(), copied);
    else
        Grid_Paste_Row(grid, grid.Row(), copied);
}
