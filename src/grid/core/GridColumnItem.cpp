/*
 * Keeps one settings object per grid column and carries changes from it to the grid. A column
 * holds no cell data: its index is its place in the collection, and cell texts, numbers and dates
 * are read and written in the grid under that index. Setters that affect the picture store the
 * value, then either repaint the grid or call the collection's Update, which fits the grid's
 * column count, syncs the headers and repaints. SetOrganization records the present column order,
 * and ResetOrganization moves the columns back to it.
 */
#include "grid/core/VxColumnGrid.h"
#include "grid/edit/EditLink.h"
#include <algorithm>

namespace {
TPen MakePen(TColor Color)
{
    TPen pen;
    pen.SetWidth(1);
    pen.SetColor(Color);
    return pen;
}
} // namespace

// ---- TGridColumnItem

TGridColumnItem::TGridColumnItem(TGridColumnCollection* Collection)
    : FCollection(Collection), FAlignment(TAlignment::taLeftJustify), FBorderPen(MakePen(0xC0C0C0)),
      FPrintBorderPen(MakePen(clBlack)), FHeaderAlignment(TAlignment::taLeftJustify)
{
    // A column in a grid starts with the grid's colour and with the grid's font for cells, header
    // and print alike; one without a grid keeps its members' own defaults.
    if (TVxColumnGrid* grid = Grid()) {
        FColor = grid->Color();
        FFont = grid->Font();
        FHeaderFont = grid->Font();
        FPrintFont = grid->Font();
    }
}

// Null when the item has no collection or the collection no owner, so callers test it before use.
TVxColumnGrid* TGridColumnItem::Grid() const
{
    return FCollection ? FCollection->GetOwner() : nullptr;
}

// Searched for at each call, so it stays right after inserts, deletes and moves, at the cost of a
// walk through the columns. It is -1 while the item is being constructed, as it is not in the list
// yet.
int TGridColumnItem::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

void TGridColumnItem::Changed()
{
    if (FCollection)
        FCollection->Update(this);
}

void TGridColumnItem::Repaint()
{
    if (TVxColumnGrid* grid = Grid())
        grid->Invalidate();
}

// Asks the grid for the width in force, not FWidth, which can differ once the grid has been
// resized by other means.
int TGridColumnItem::Width() const
{
    TVxColumnGrid* grid = Grid();
    return grid ? grid->AllColWidths(Index()) : 0;
}

void TGridColumnItem::SetWidth(int Value)
{
    FWidth = Value;
    if (TVxColumnGrid* grid = Grid())
        grid->SetAllColWidths(Index(), Value);
}

void TGridColumnItem::SetHeader(const QString& Value)
{
    FColumnHeader = Value;
    TVxColumnGrid* grid = Grid();
    if (!grid)
        return;
    // The header text has a cell only when there is a fixed row, and row 0 is that cell. While a
    // column is being moved, the cell is left alone.
    if (grid->FixedRows() > 0 && !grid->ColMoving()) {
        grid->SetCells(Index(), 0, Value);
        Changed();
    }
    QStringList headers;
    // Collected after FColumnHeader is stored, so the list handed to the grid already holds the
    // new text, in collection order.
    for (int i = 0; i < FCollection->Count(); ++i)
        headers << FCollection->Items(i)->Header();
    grid->SetColumnHeaders(headers);
}

void TGridColumnItem::SetEditor(TEditorType Value)
{
    if (Value == FEditorType)
        return;
    // Worked out before FEditorType is overwritten, as both the old and the new type count: a
    // change into or out of check boxes repaints, any other change of editor does not.
    const bool checkBoxes = Value == TEditorType::edDataCheckBox || FEditorType == TEditorType::edDataCheckBox;
    FEditorType = Value;
    if (checkBoxes)
        Repaint();
}

// Changed goes through the collection, which may hold the update back; Repaint goes straight to
// the grid even while updates are held.
void TGridColumnItem::SetColor(TColor Value) { FColor = Value; Changed(); }
void TGridColumnItem::SetAlignment(TAlignment Value) { FAlignment = Value; Repaint(); }
void TGridColumnItem::SetHeaderAlignment(TAlignment Value) { FHeaderAlignment = Value; Repaint(); }
void TGridColumnItem::SetFont(const TFont& Value) { FFont = Value; Changed(); }
void TGridColumnItem::SetHeaderFont(const TFont& Value) { FHeaderFont = Value; Repaint(); }
void TGridColumnItem::SetFixed(bool Value) { FFixed = Value; Changed(); }
void TGridColumnItem::SetPassword(bool Value) { FPassword = Value; Changed(); }
void TGridColumnItem::SetShowBands(bool Value) { FShowBands = Value; Changed(); }
void TGridColumnItem::SetBorders(TCellBorders Value) { FBorders = Value; Changed(); }
void TGridColumnItem::SetBorderPen(const TPen& Value) { FBorderPen = Value; Changed(); }
void TGridColumnItem::SetFloatFormat(const QString& Value) { FFloatFormat = Value; Repaint(); }
void TGridColumnItem::SetFilter(const QStringList& Value) { FFilter = Value; Repaint(); }

QString TGridColumnItem::Rows(int idx) const
{
    TVxColumnGrid* grid = Grid();
    return grid ? grid->Cells(Index(), idx) : QString();
}

void TGridColumnItem::SetRows(int idx, const QString& Value)
{
    if (TVxColumnGrid* grid = Grid())
        grid->SetCells(Index(), idx, Value);
}

// Without a grid the numeric and date readers give 0, and the writers drop the value.
int TGridColumnItem::Ints(int idx) const
{
    TVxColumnGrid* grid = Grid();
    return grid ? grid->GetInts(Index(), idx) : 0;
}

void TGridColumnItem::SetInts(int idx, int Value)
{
    if (TVxColumnGrid* grid = Grid())
        grid->SetInts(Index(), idx, Value);
}

double TGridColumnItem::Floats(int idx) const
{
    TVxColumnGrid* grid = Grid();
    return grid ? grid->GetFloats(Index(), idx) : 0;
}

void TGridColumnItem::SetFloats(int idx, double Value)
{
    if (TVxColumnGrid* grid = Grid())
        grid->SetFloats(Index(), idx, Value);
}

TDateTime TGridColumnItem::Dates(int idx) const
{
    TVxColumnGrid* grid = Grid();
    return grid ? grid->GetDates(Index(), idx) : 0;
}

void TGridColumnItem::SetDates(int idx, TDateTime Value)
{
    if (TVxColumnGrid* grid = Grid())
        grid->SetDates(Index(), idx, Value);
}

TDateTime TGridColumnItem::Times(int idx) const
{
    TVxColumnGrid* grid = Grid();
    return grid ? grid->GetTimes(Index(), idx) : 0;
}

void TGridColumnItem::SetTimes(int idx, TDateTime Value)
{
    if (TVxColumnGrid* grid = Grid())
        grid->SetTimes(Index(), idx, Value);
}

TEditLink* TGridColumnItem::EditLink() const { return FEditLink; }
// Stores the pointer only. AssignVisuals copies it as it is, so several columns can share one
// link.
void TGridColumnItem::SetEditLink(TEditLink* Value) { FEditLink = Value; }

// Copies the fields directly, without telling the grid; the collection calls Update once it is
// done. Header text, header font, name, tag and combo items are not taken over.
void TGridColumnItem::AssignVisuals(const TGridColumnItem& Source)
{
    FAlignment = Source.FAlignment;
    FHeaderAlignment = Source.FHeaderAlignment;
    FBorderPen = Source.FBorderPen;
    FBorders = Source.FBorders;
    FCheckFalse = Source.FCheckFalse;
    FCheckTrue = Source.FCheckTrue;
    FEditLength = Source.FEditLength;
    FEditLink = Source.FEditLink;
    FEditMask = Source.FEditMask;
    FEditorType = Source.FEditorType;
    FFixed = Source.FFixed;
    FPassword = Source.FPassword;
    FPrintBorderPen = Source.FPrintBorderPen;
    FPrintBorders = Source.FPrintBorders;
    FPrintColor = Source.FPrintColor;
    FPrintFont = Source.FPrintFont;
    FReadOnly = Source.FReadOnly;
    FSortPrefix = Source.FSortPrefix;
    FSortStyle = Source.FSortStyle;
    FSortSuffix = Source.FSortSuffix;
    FSpinMax = Source.FSpinMax;
    FSpinMin = Source.FSpinMin;
    FSpinStep = Source.FSpinStep;
    // The source's width in its grid, not its stored FWidth. It is only stored here; this column's
    // grid is not resized.
    FWidth = Source.Width();
    FShowBands = Source.FShowBands;
    FMinSize = Source.FMinSize;
    FMaxSize = Source.FMaxSize;
    FAutoMinSize = Source.FAutoMinSize;
    FAutoMaxSize = Source.FAutoMaxSize;
    FFilter = Source.FFilter;
    FFilterCaseSensitive = Source.FFilterCaseSensitive;
    FDefIdx = Source.FDefIdx;
    FFloatFormat = Source.FFloatFormat;
    FColumnPopup = Source.FColumnPopup;
    // A column in a grid takes the grid's colour and font, not the source's, so a column added
    // beside a coloured one starts plain.
    if (TVxColumnGrid* grid = Grid()) {
        FColor = grid->Color();
        FFont = grid->Font();
    } else {
        FColor = Source.FColor;
        FFont = Source.FFont;
    }
}

void TGridColumnItem::Assign(const TGridColumnItem& Source)
{
    AssignVisuals(Source);
    // Must follow AssignVisuals, which may just have set the colour and font from the grid.
    FColor = Source.FColor;
    FFont = Source.FFont;
    FHeaderFont = Source.FHeaderFont;
    FComboItems = Source.FComboItems;
    FDropDownCount = Source.FDropDownCount;
    FColumnHeader = Source.FColumnHeader;
    FName = Source.FName;
    FTag = Source.FTag;
}

QString TGridColumnItem::GetDisplayName() const
{
    const QString i = QString::number(Index());
    // Column 2 without a name reads "Column 2"; named Price it reads "Col 2: Price".
    return FName.isEmpty() ? QStringLiteral("Column ") + i : QStringLiteral("Col ") + i + QStringLiteral(": ") + FName;
}

// ---- TGridColumnCollection

TGridColumnCollection::TGridColumnCollection(TVxColumnGrid* AOwner) : FOwner(AOwner) {}

TGridColumnCollection::~TGridColumnCollection() = default;

int TGridColumnCollection::IndexOf(const TGridColumnItem* Item) const
{
    const auto it = std::find_if(FItems.begin(), FItems.end(), [Item](const auto& p) { return p.get() == Item; });
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TGridColumnItem* TGridColumnCollection::Add()
{
    // The items live behind unique_ptr, so pointers to them stay valid when the vector grows or
    // shifts.
    FItems.push_back(std::make_unique<TGridColumnItem>(this));
    TGridColumnItem* item = FItems.back().get();
    // The new item is already the last, so its left neighbour is at Count() - 2: index 1 when
    // there are now three.
    if (Count() > 1)
        item->AssignVisuals(*Items(Count() - 2));
    Update(item);
    return item;
}

TGridColumnItem* TGridColumnCollection::Insert(int Index)
{
    // With four columns, index 9 becomes 4 and appends, and -1 becomes 0. Unlike Add, no
    // neighbour's look is copied.
    Index = std::clamp(Index, 0, Count());
    auto it = FItems.insert(FItems.begin() + Index, std::make_unique<TGridColumnItem>(this));
    Update(it->get());
    return it->get();
}

void TGridColumnCollection::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // Destroys the item, so pointers to it become invalid.
    FItems.erase(FItems.begin() + Index);
    Update(nullptr);
}

void TGridColumnCollection::Clear()
{
    FItems.clear();
    Update(nullptr);
}

void TGridColumnCollection::Assign(const TGridColumnCollection& Source)
{
    // Holds back Update until all items are in place, so the grid is not fitted to a half-filled
    // collection.
    BeginUpdate();
    FItems.clear();
    for (int i = 0; i < Source.Count(); ++i) {
        FItems.push_back(std::make_unique<TGridColumnItem>(this));
        FItems.back()->Assign(*Source.Items(i));
    }
    EndUpdate();
}

void TGridColumnCollection::EndUpdate()
{
    // Nested updates reach the grid once, at the outermost end; an EndUpdate without a beginning
    // does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Update(nullptr);
}

void TGridColumnCollection::Update(TGridColumnItem*)
{
    if (FUpdateCount > 0 || FNoRecursiveUpdate || !FOwner || FOwner->Loading())
        return;
    // The grid's ColCount leaves hidden columns out: 10 items with 2 hidden give 8. A result that
    // would leave no column beyond the fixed ones is not applied, so clearing the collection keeps
    // the grid's count.
    const int n = Count() - FOwner->NumHiddenColumns();
    if (n != FOwner->ColCount() && n > FOwner->FixedCols())
        FOwner->SetColCount(n);
    FOwner->SyncColumnHeaders();
    FOwner->Invalidate();
}

void TGridColumnCollection::SetOrganization()
{
    // Stops an Update raised during SyncColumnCount from changing the grid's column count in turn.
    FNoRecursiveUpdate = true;
    if (FOwner)
        FOwner->SyncColumnCount();
    FNoRecursiveUpdate = false;
    // Numbered after the sync, so columns it added get an initial place too.
    for (int i = 0; i < Count(); ++i)
        Items(i)->FDefIdx = i;
}

// Each pass moves a column left to its initial place; initial places that are not a permutation could move
// columns for ever, so a pass count bounds the loop.
void TGridColumnCollection::ResetOrganization()
{
    if (!FOwner)
        return;
    for (int pass = 0; pass <= Count(); ++pass) {
        bool moved = false;
        for (int i = 0; i < Count(); ++i) {
            const int target = Items(i)->FDefIdx;
            // Needs MoveColumn to reorder the items as well. Initial places 2, 0, 1: at i = 1 the
            // target 0 gives 0, 2, 1, at i = 2 the target 1 gives 0, 1, 2, and the next pass moves
            // nothing and returns. A negative place is skipped.
            if (target < i && target >= 0) {
                FOwner->MoveColumn(i, target);
                moved = true;
            }
        }
        if (!moved)
            return;
    }
}
