/*
 * Keeps one definition per real column beside a string grid and answers the grid's questions about
 * a cell (colours, borders, alignment, editor, check texts, formats, column sizes) from it. The
 * look and editor answers put the definition's values in place first and then call the base class,
 * which has the last word; the check texts go the other way round. Changes to the columns run the
 * base operation first and then bring the definitions into step, usually with the collection's
 * notifications held off. Indexes come in two kinds, shown and real, and definitions are looked up
 * by real index.
 */
#include "grid/core/VxColumnGrid.h"
#include "grid/core/VxGridError.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridText.h"
#include "grid/paint/ControlLook.h"
#include <QMenu>
#include <utility>

TVxColumnGrid::TVxColumnGrid(QWidget* AOwner)
    : TVxStringGrid(AOwner), FSaveCol(std::make_unique<TGridColumnItem>()),
      FCellGraphic(std::make_unique<TCellGraphic>())
{
}

std::unique_ptr<TGridColumnCollection> TVxColumnGrid::CreateColumns()
{
    return std::make_unique<TGridColumnCollection>(this);
}

// A constructor cannot reach a descendant's CreateColumns: the collection is made on first use, when the grid
// is complete, and then holds one definition per column.
TGridColumnCollection* TVxColumnGrid::Collection() const
{
    // Creation stays out of sight of const callers, hence the const_cast: Definition and the other
    // const lookups may be the ones that trigger it.
    if (!FColumnCollection) {
        auto* self = const_cast<TVxColumnGrid*>(this);
        // A collection that asks the grid for its columns while it is being made would make itself again.
        if (std::exchange(self->FCreatingColumns, true))
            throw EVxGridError("The column definitions are not made yet");
        // The new collection stays in a local until CreateColumns has succeeded. If that throws,
        // the flag is cleared and the member is still empty, so a later call can try again.
        std::unique_ptr<TGridColumnCollection> made;
        try {
            made = self->CreateColumns();
        } catch (...) {
            self->FCreatingColumns = false;
            throw;
        }
        // The order matters: SyncColumnCountQuietly calls Collection() again. The flag must be
        // down and the member filled by then, or that call would come back into this branch.
        self->FCreatingColumns = false;
        self->FColumnCollection = std::move(made);
        self->SyncColumnCountQuietly();
    }
    return FColumnCollection.get();
}

TVxColumnGrid::~TVxColumnGrid() = default;

// Takes a real index. A negative index or one past the last definition gives null, so callers test
// the result. The lookup goes through Collection(), so it can create the definitions.
TGridColumnItem* TVxColumnGrid::Definition(int ACol) const
{
    return ACol >= 0 && ACol < Collection()->Count() ? Collection()->Items(ACol) : nullptr;
}

// Each upper bound is exclusive. With 10 columns, 1 fixed on the left and 1 on the right, columns
// 1 to 8 are normal; with 20 rows, 1 fixed row and 1 footer, rows 1 to 18 are.
bool TVxColumnGrid::IsNormalCell(int ACol, int ARow) const
{
    return ACol >= FixedCols() && ARow >= FixedRows() && ACol < AllColCount() - FixedRightCols() &&
           ARow < RowCount() - FixedFooters();
}

// Exact, case-sensitive comparison from the left, so the first of several equal names wins. Names
// start out empty, so an empty AValue finds the first unnamed column.
TGridColumnItem* TVxColumnGrid::GetColumnByName(const QString& AValue) const
{
    for (int i = 0; i < Collection()->Count(); ++i)
        if (Collection()->Items(i)->Name() == AValue)
            return Collection()->Items(i);
    return nullptr;
}

void TVxColumnGrid::SetColCount(int Value)
{
    // The base class goes first because SyncColumnCount reads the new total from AllColCount.
    TVxStringGrid::SetColCount(Value);
    SyncColumnCountQuietly();
}

void TVxColumnGrid::SyncColumnCountQuietly()
{
    // The earlier state is put back rather than simply cleared, so a caller that already holds the
    // notifications off keeps its hold after this returns.
    const bool held = Collection()->NoRecursiveUpdate();
    Collection()->SetNoRecursiveUpdate(true);
    SyncColumnCount();
    Collection()->SetNoRecursiveUpdate(held);
}

void TVxColumnGrid::SyncColumnCount()
{
    // Definitions are added and dropped at the end only, so those that remain keep their index.
    // Going from 5 to 3 deletes index 4, then 3, and leaves 0 to 2 untouched.
    const int wanted = AllColCount();
    while (Collection()->Count() < wanted)
        Collection()->Add();
    while (Collection()->Count() > wanted)
        Collection()->Delete(Collection()->Count() - 1);
}

void TVxColumnGrid::SyncColumnHeaders()
{
    // Without a fixed row, row 0 holds data, and the headers must be neither read from it nor
    // written to it.
    if (FixedRows() == 0)
        return;
    QStringList headers;
    for (int i = 0; i < Collection()->Count(); ++i) {
        TGridColumnItem* item = Collection()->Items(i);
        // A header set in the definition wins; an empty one adopts the text already in the grid's
        // top row. SetHeaderField stores the text alone, without going through SetHeader.
        if (item->Header().isEmpty() && !Cells(i, 0).isEmpty())
            item->SetHeaderField(Cells(i, 0));
        headers << item->Header();
    }
    SetColumnHeaders(headers);
}

int TVxColumnGrid::GetVersionNr()
{
    // One byte for each part, highest first: 3, 1, 3, 1 packs to 0x03010301, so later versions
    // compare greater as plain integers.
    return (3 << 24) | (1 << 16) | (3 << 8) | 1;
}

QString TVxColumnGrid::GetVersionString()
{
    return GetVersion() + QStringLiteral(" Aug, 2012");
}

void TVxColumnGrid::ChangeScale(int M, int D)
{
    // Equal scales change nothing, and a zero D would be a division by zero.
    if (IsDesigning() || M == D || D == 0)
        return;
    for (int i = 0; i < ColCount() && i < Collection()->Count(); ++i) {
        TGridColumnItem* item = Collection()->Items(i);
        // M over D is the growth factor: a size of 8 going from 96 to 120 becomes 10. The fonts
        // are written as fields, bypassing SetFont and SetHeaderFont; the print font keeps its
        // size.
        item->FFont.SetSize(MulDiv(item->FFont.Size(), M, D));
        item->FHeaderFont.SetSize(MulDiv(item->FHeaderFont.Size(), M, D));
    }
}

void TVxColumnGrid::CellsLoaded()
{
    TVxStringGrid::CellsLoaded();
    SyncColumnCountQuietly();
}

void TVxColumnGrid::InsertCols(int ColIndex, int CCount)
{
    TVxStringGrid::InsertCols(ColIndex, CCount);
    // The base class already has all the new columns while the definitions arrive one at a time.
    // With the hold, an insertion does not make the collection adjust the grid to a half-finished
    // count.
    const bool held = Collection()->NoRecursiveUpdate();
    Collection()->SetNoRecursiveUpdate(true);
    for (int i = 0; i < CCount; ++i)
        Collection()->Insert(ColIndex);
    Collection()->SetNoRecursiveUpdate(held);
}

void TVxColumnGrid::RemoveCols(int ColIndex, int CCount)
{
    TVxStringGrid::RemoveCols(ColIndex, CCount);
    // The index stays the same because each deletion moves the following definitions down:
    // removing 2 at index 3 takes the former 3 and 4.
    for (int i = 0; i < CCount; ++i)
        Collection()->Delete(ColIndex);
}

// The grouped column's definition waits in the save slot until the column comes back: removing and inserting the
// column removes and inserts its definition.
void TVxColumnGrid::Group(int Colindex)
{
    // Must come before the base call, which takes the column out and its definition with it. There
    // is one save slot, so a further grouping overwrites what it held.
    if (TGridColumnItem* item = Definition(Colindex))
        FSaveCol->Assign(*item);
    TVxStringGrid::Group(Colindex);
    SyncColumnCountQuietly();
}

void TVxColumnGrid::UnGroup()
{
    // Read while the grouping still stands; -1 means that no column was grouped. The saved
    // definition is assigned only after the count is in step, when there is an item at that index
    // to receive it.
    const int column = GroupColumn();
    TVxStringGrid::UnGroup();
    SyncColumnCountQuietly();
    if (column != -1)
        if (TGridColumnItem* item = Definition(column))
            item->Assign(*FSaveCol);
}

void TVxColumnGrid::Loaded()
{
    TVxStringGrid::Loaded();
    // The count has to be final before SetOrganization, which records the place of each definition
    // for a later ResetOrganization.
    SyncColumnCount();
    Collection()->SetOrganization();
}

void TVxColumnGrid::ColWidthsChanged()
{
    TVxStringGrid::ColWidthsChanged();
    // Tests the member instead of calling Collection(), so that a mere width notification does not
    // create the definitions.
    if (Loading() || !FColumnCollection)
        return;
    // Shown columns are mapped to real ones: with real column 1 hidden, shown column 1 updates
    // definition 2. FWidth is written directly because the grid already has this width and
    // SetWidth is not needed.
    for (int d = 0; d < ColCount(); ++d)
        if (TGridColumnItem* item = Definition(RealOf(TShownCol(d)).Value()))
            item->FWidth = ColWidths(d);
}

// The definitions travel with their columns; From and To are real indexes taken before anything moves.
void TVxColumnGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    Collection()->SetNoRecursiveUpdate(true);
    const int top = TopRow();
    const int from = RealOf(TShownCol(FromIndex)).Value();
    const int to = RealOf(TShownCol(ToIndex)).Value();
    TVxStringGrid::ColumnMoved(FromIndex, ToIndex);
    FColMoving = true;
    if (Definition(from) && Definition(to)) {
        // Delete destroys the original, so its contents are copied out first.
        TGridColumnItem copy;
        copy.Assign(*Definition(from));
        Collection()->Delete(from);
        // The target is the final position, counted after the removal. Moving A in A B C D from 0
        // to 2 gives B C D, then B C A D.
        Collection()->Insert(to)->Assign(copy);
    }
    SetTopRow(top);
    FColMoving = false;
    Collection()->SetNoRecursiveUpdate(false);
    // The event comes after the hold is released, when grid and definitions agree again, and it
    // receives real indexes rather than the shown ones passed in.
    if (OnAfterColumnMoved)
        OnAfterColumnMoved(this, from, to);
}

QString TVxColumnGrid::GetEditMask(int ACol, int ARow)
{
    QString mask;
    if (ACol < Collection()->Count() && ACol >= FixedCols())
        if (TGridColumnItem* item = Definition(RealOf(TShownCol(ACol)).Value()))
            mask = item->EditMask();
    // The definition's mask is only a fallback: a non-empty answer from the base class replaces
    // it.
    const QString own = TVxStringGrid::GetEditMask(ACol, ARow);
    return own.isEmpty() ? mask : own;
}

int TVxColumnGrid::GetEditLimit()
{
    // Here the definition's length is final, even when it is 0. The base class is asked only for
    // fixed columns or columns without a definition.
    if (Col() < Collection()->Count() && Col() >= FixedCols())
        if (TGridColumnItem* item = Definition(RealCol()))
            return item->EditLength();
    return TVxStringGrid::GetEditLimit();
}

// ---- per-cell answers

void TVxColumnGrid::GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    // Fixed rows are deliberately not part of this area, unlike in GetCellPrintColor, because
    // header cells take the definition's header font below.
    const bool fixedArea = ACol < FixedCols() || ACol >= AllColCount() - FixedRightCols() ||
                           ARow >= RowCount() - FixedFooters();
    if (TGridColumnItem* item = Definition(ACol); item && !fixedArea) {
        // A fixed column takes the grid's fixed colour in its header too. In data rows the column
        // colour is withheld when the column shows active bands, so the brush keeps the colour it
        // came with.
        if (item->Fixed())
            ABrush->SetColor(FixedColor());
        else if (ARow >= FixedRows() && (!item->ShowBands() || !Bands().Active()))
            ABrush->SetColor(item->Color());
        *AFont = ARow < FixedRows() ? item->HeaderFont() : item->Font();
    }
    TVxStringGrid::GetCellColor(ACol, ARow, AState, ABrush, AFont);
}

void TVxColumnGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    const bool fixedArea = ACol < FixedCols() || ACol >= AllColCount() - FixedRightCols() ||
                           ARow >= RowCount() - FixedFooters() || ARow < FixedRows();
    if (TGridColumnItem* item = Definition(ACol); item && !fixedArea) {
        // Bands displace the print colour only if they are active, set to print and shown by this
        // column; bands meant for the screen alone leave it in force.
        if (item->Fixed())
            ABrush->SetColor(FixedColor());
        else if (!(item->ShowBands() && Bands().Active() && Bands().Print()))
            ABrush->SetColor(item->PrintColor());
        if (item->PrintFontCustom())
            *AFont = item->PrintFont();
    }
    TVxStringGrid::GetCellPrintColor(ACol, ARow, AState, ABrush, AFont);
}

void TVxColumnGrid::GetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders)
{
    if (TGridColumnItem* item = Definition(ACol); item && ACol >= FixedCols() && ARow >= FixedRows()) {
        Borders = item->Borders();
        *APen = item->BorderPen();
    }
    TVxStringGrid::GetCellBorder(ACol, ARow, APen, Borders);
}

void TVxColumnGrid::GetCellPrintBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders)
{
    // Without PrintBorderCustom the caller's pen and borders reach the base class unchanged.
    if (TGridColumnItem* item = Definition(ACol);
        item && item->PrintBorderCustom() && ACol >= FixedCols() && ARow >= FixedRows()) {
        Borders = item->PrintBorders();
        *APen = item->PrintBorderPen();
    }
    TVxStringGrid::GetCellPrintBorder(ACol, ARow, APen, Borders);
}

void TVxColumnGrid::DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    if (TGridColumnItem* item = Definition(ACol)) {
        HAlign = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
        // Properties stored for the single cell override the column's horizontal alignment, in
        // header rows as well. The definition has no say in the vertical one.
        if (HasCellProperties(ACol, ARow))
            HAlign = Alignments(ACol, ARow);
    }
    TVxStringGrid::DoGetAlignment(ACol, ARow, HAlign, VAlign);
}

void TVxColumnGrid::GetColFormat(int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix)
{
    if (TGridColumnItem* item = Definition(ACol)) {
        AStyle = item->SortStyle();
        aPrefix = item->SortPrefix();
        aSuffix = item->SortSuffix();
    }
    TVxStringGrid::GetColFormat(ACol, AStyle, aPrefix, aSuffix);
}

void TVxColumnGrid::GetCellEditor(int ACol, int ARow, TEditorType& AEditor)
{
    if (TGridColumnItem* item = Definition(ACol)) {
        // The link and the drop-down count belong to the grid and are shared by its columns, so
        // they are set again for each cell asked about; otherwise the previous column's values
        // would stay.
        if (IsNormalCell(ACol, ARow)) {
            AEditor = item->Editor();
            SetEditLink(item->EditLink());
            ControlLook().SetDropDownCount(item->DropDownCount());
            if (AEditor == TEditorType::edSpinEdit) {
                // The column's range and step; the application's editor event may still change them.
                TGridSpin* spin = SpinEdit();
                spin->SetMinValue(item->SpinMin());
                spin->SetMaxValue(item->SpinMax());
                spin->SetIncrement(item->SpinStep());
            }
        }
        // Outside the normal-cell test: the format is passed on for fixed cells of the column too.
        // An empty one leaves the grid's format as it is.
        if (!item->FloatFormat().isEmpty())
            SetFloatFormat(item->FloatFormat());
    }
    TVxStringGrid::GetCellEditor(ACol, ARow, AEditor);
}

// A combo column's items fill the grid's combo editor before the application's own event runs.
void TVxColumnGrid::DoGetEditorProp(int ACol, int ARow, QObject* AEditLink)
{
    if (TGridColumnItem* item = Definition(ACol);
        item && IsNormalCell(ACol, ARow) &&
        (item->Editor() == TEditorType::edComboEdit || item->Editor() == TEditorType::edComboList)) {
        // The combo editor is shared, so the items of the column edited before must go first.
        ClearComboString();
        for (const QString& s : item->ComboItems())
            AddComboString(s);
    }
    TVxStringGrid::DoGetEditorProp(ACol, ARow, AEditLink);
}

void TVxColumnGrid::IsFixedCell(int ACol, int ARow, bool& IsFixed)
{
    // ACol is a shown index here and is mapped before the lookup. For other cells IsFixed goes to
    // the base class as the caller set it.
    if (IsNormalCell(ACol, ARow))
        if (TGridColumnItem* item = Definition(RealOf(TShownCol(ACol)).Value()))
            IsFixed = item->Fixed();
    TVxStringGrid::IsFixedCell(ACol, ARow, IsFixed);
}

// A read-only definition wins over the cell; a writable one leaves the cell's own flag to decide.
void TVxColumnGrid::CanEditCell(int ACol, int ARow, bool& CanEdit)
{
    // Starts from a refusal, which stands during loading, for fixed cells and for columns without
    // a definition.
    CanEdit = false;
    if (!Loading())
        if (TGridColumnItem* item = Definition(ACol); item && IsNormalCell(ACol, ARow))
            CanEdit = !(item->ReadOnly() || item->Fixed());
    // The cell's flag is read from its base cell, so a merged area answers alike wherever it is
    // asked. DoCanEditCell is called last, even after a refusal.
    const TPoint b = BaseCell(ACol, ARow);
    if (CanEdit && HasCellProperties(b.X, b.Y))
        CanEdit = !ReadOnly(b.X, b.Y);
    DoCanEditCell(b.X, b.Y, CanEdit);
}

void TVxColumnGrid::IsPasswordCell(int ACol, int ARow, bool& IsPassword)
{
    if (TGridColumnItem* item = Definition(ACol))
        IsPassword = item->Password();
    TVxStringGrid::IsPasswordCell(ACol, ARow, IsPassword);
}

bool TVxColumnGrid::HasComboBox(int ACol, int ARow)
{
    bool result = false;
    if (TGridColumnItem* item = Definition(ACol); item && IsNormalCell(ACol, ARow))
        result = item->Editor() == TEditorType::edComboEdit || item->Editor() == TEditorType::edComboList;
    if (OnHasComboBox)
        OnHasComboBox(this, ACol, ARow, result);
    return result;
}

void TVxColumnGrid::GetCheckTrue(int ACol, int ARow, QString& Value)
{
    // The base class runs first here, so the definition's text replaces its answer in normal
    // cells. CheckFalse below works the same way.
    TVxStringGrid::GetCheckTrue(ACol, ARow, Value);
    if (TGridColumnItem* item = Definition(ACol); item && IsNormalCell(ACol, ARow))
        Value = item->CheckTrue();
}

void TVxColumnGrid::GetCheckFalse(int ACol, int ARow, QString& Value)
{
    TVxStringGrid::GetCheckFalse(ACol, ARow, Value);
    if (TGridColumnItem* item = Definition(ACol); item && IsNormalCell(ACol, ARow))
        Value = item->CheckFalse();
}

bool TVxColumnGrid::BuildColumnFilterList(int ACol)
{
    TVxStringGrid::BuildColumnFilterList(ACol);
    TGridColumnItem* item = Definition(ACol);
    if (!item || item->Filter().isEmpty())
        return false;
    QStringList names;
    // Keeps what stands before the first equals sign: "Large=>100" lists as "Large", and an entry
    // without the sign is kept whole. The order is unchanged, so a list position matches its entry
    // in Filter.
    for (const QString& entry : item->Filter())
        names << entry.section(QLatin1Char('='), 0, 0);
    SetFilterListEntries(names);
    return true;
}

void TVxColumnGrid::ColumnHeadersChanged()
{
    const QStringList& headers = ColumnHeaders();
    for (int i = 0; i < Collection()->Count() && i < headers.count() - 1; ++i)
        Collection()->Items(i)->SetHeaderField(headers.at(i));
}

void TVxColumnGrid::UpdateColumnSize(int ACol, int& AWidth)
{
    if (TGridColumnItem* item = Definition(ACol)) {
        // A limit of 0 means none. The maximum is applied second and wins over a larger minimum:
        // with 80 and 50, a width of 30 becomes 80, then 50.
        if (item->MinSize() > 0 && AWidth < item->MinSize())
            AWidth = item->MinSize();
        if (item->MaxSize() > 0 && AWidth > item->MaxSize())
            AWidth = item->MaxSize();
    }
    TVxStringGrid::UpdateColumnSize(ACol, AWidth);
}

void TVxColumnGrid::UpdateAutoColumnSize(int ACol, int& AWidth)
{
    // The same rule with a separate pair of limits, so automatic sizing can be bounded differently
    // from sizing in general.
    if (TGridColumnItem* item = Definition(ACol)) {
        if (item->AutoMinSize() > 0 && AWidth < item->AutoMinSize())
            AWidth = item->AutoMinSize();
        if (item->AutoMaxSize() > 0 && AWidth > item->AutoMaxSize())
            AWidth = item->AutoMaxSize();
    }
    TVxStringGrid::UpdateAutoColumnSize(ACol, AWidth);
}

QString TVxColumnGrid::GetCellFloatFormat(int ACol, int ARow)
{
    if (TGridColumnItem* item = Definition(ACol); item && !item->FloatFormat().isEmpty())
        return item->FloatFormat();
    return TVxStringGrid::GetCellFloatFormat(ACol, ARow);
}

// Integers and plain decimal numbers show through the column's float format.
QString TVxColumnGrid::GetFormattedCell(int ACol, int ARow)
{
    TGridColumnItem* item = Definition(ACol);
    const QString text = Cells(ACol, ARow);
    // Rich text and columns without a definition are left entirely to the base class.
    if (!item || ClassifyCellText(text, false) == TCellTextKind::ctkRich)
        return TVxStringGrid::GetFormattedCell(ACol, ARow);
    QString format = item->FloatFormat();
    const TNumberTextKind kind = ClassifyNumberText(text);
    bool isFloat = !text.isEmpty() && (kind == TNumberTextKind::ntInteger || kind == TNumberTextKind::ntDecimal);
    if (OnGetFloatFormat)
        OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    // Tested after the event, on the same two variables it was handed. Without a format, or for
    // text that is not a number, the cell shows its text as it stands.
    if (format.isEmpty() || !isFloat)
        return text;
    try {
        return FormatFloat(format, GetFloats(ACol, ARow));
    } catch (const std::exception&) {
        // A value or format that cannot be converted falls back to the plain text, so the failure
        // does not reach the caller.
        return text;
    }
}

bool TVxColumnGrid::IsDataCheckBoxColumn(int ACol, int ARow) const
{
    TGridColumnItem* item = Definition(ACol);
    return item && IsNormalCell(ACol, ARow) && item->Editor() == TEditorType::edDataCheckBox;
}

TCellType TVxColumnGrid::GetCellType(int ACol, int ARow)
{
    const TCellType own = TVxStringGrid::GetCellType(ACol, ARow);
    // The qualified call asks for the cell's own graphic. The override below would answer with the
    // shared check box and the two cases could not be told apart.
    if (own == TCellType::ctVirtCheckBox && TVxStringGrid::GetCellGraphic(ACol, ARow) == nullptr)
        return TCellType::ctDataCheckBox;   // the shared graphic of a data check-box column
    if (own == TCellType::ctEmpty && IsDataCheckBoxColumn(ACol, ARow))
        return TCellType::ctDataCheckBox;
    return own;
}

// Cells of a data check-box column without a graphic of their own share one virtual check box.
TCellGraphic* TVxColumnGrid::GetCellGraphic(int ACol, int ARow)
{
    TCellGraphic* own = TVxStringGrid::GetCellGraphic(ACol, ARow);
    if (own || !IsDataCheckBoxColumn(ACol, ARow))
        return own;
    // One object serves all such cells and is set up again on each call, so a change of control
    // style shows at once. The grid owns it; callers must not delete it or keep anything per cell
    // in it.
    FCellGraphic->SetCellType(TCellType::ctVirtCheckBox);
    FCellGraphic->SetCellTransparent(ControlLook().ControlStyle() == TControlStyle::csFlat);
    return FCellGraphic.get();
}

void TVxColumnGrid::GetDefaultCellProperties(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                             TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                             TVAlignment& VA, bool& WW, TCellGradientDirection& GD)
{
    TGridColumnItem* item = Definition(ACol);
    if (!item) {
        TVxStringGrid::GetDefaultCellProperties(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA,
                                                VA, WW, GD);
        return;
    }
    AFont = item->Font();
    ABrush.SetColor(item->Color());
    AColorTo = clNone;
    HA = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
    VA = VAlignment();
    WW = WordWrap();
    GD = TCellGradientDirection::GradientVertical;
    // IsFixed expects a shown column, so the real index is mapped back. Fixed cells and banded
    // columns report no colour, since the column's own is not what they are painted with.
    if (IsFixed(ShownOf(TRealCol(ACol)).Value(), ARow) || (Bands().Active() && item->ShowBands())) {
        ABrush.SetColor(clNone);
        AColorTo = clNone;
    }
}

// A click of the configured button on the configured cells opens the column's menu below the cell.
void TVxColumnGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TVxStringGrid::MouseDown(Button, Shift, X, Y);
    int c = -1;
    int r = -1;
    MouseToCell(X, Y, c, r);
    TGridColumnItem* item = c >= 0 && r >= 0 ? Definition(c) : nullptr;
    if (!item || !item->ColumnPopup())
        return;
    const TRect rc = CellRect(c, r);
    // The cell rectangle is in viewport coordinates, while the menu wants a screen position; its
    // corner goes to the cell's lower left.
    const QPoint at = viewport()->mapToGlobal(QPoint(rc.Left, rc.Bottom));
    using P = TColumnPopupType;
    const P type = item->ColumnPopupType();
    const bool left = Button == TMouseButton::mbLeft;
    if (!left && Button != TMouseButton::mbRight)
        return;
    const P fixedKind = left ? P::cpFixedCellsLClick : P::cpFixedCellsRClick;
    const P normalKind = left ? P::cpNormalCellsLClick : P::cpNormalCellsRClick;
    const P allKind = left ? P::cpAllCellsLClick : P::cpAllCellsRClick;
    // A menu configured for the other button ends here, before the event is raised.
    if (type != fixedKind && type != normalKind && type != allKind)
        return;
    QMenu* menu = item->ColumnPopup();
    if (OnColumnPopup)
        OnColumnPopup(this, c, r, menu);
    // The row alone decides between fixed and normal: a cell of a fixed column below the header
    // counts as normal. The menu is tested again because the event was handed the variable.
    const bool opens = r < FixedRows() ? type == fixedKind || type == allKind : type == normalKind || type == allKind;
    if (opens && menu)
        menu->popup(at);
}
