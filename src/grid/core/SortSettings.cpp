/*
 * Holds a grid's sort options and passes their effects to the owning grid through its host
 * interface. A sort is described either by one column with a direction or by the host's index
 * list, and FIndexShow selects which of the two is saved. The text form carries only that choice,
 * so loading it sets the state first and then asks the host to sort. Several setters request a
 * repaint, while the glyph setters, Assign and ToggleDirection only store values.
 */
#include "grid/core/SortSettings.h"
#include "grid/model/IntList.h"
#include "platform/Canvas.h"
#include <stdexcept>

namespace {
const char* const kInvalidSpecifier = "Invalid sort settings specifier";
}

// The four bitmaps exist from construction on, so Assign and the glyph setters can copy into them
// without a null check.
TSortSettings::TSortSettings(TSortSettingsHost& AOwner)
    : FGrid(&AOwner), FUpGlyph(std::make_unique<TBitmap>()), FDownGlyph(std::make_unique<TBitmap>()),
      FIndexUpGlyph(std::make_unique<TBitmap>()), FIndexDownGlyph(std::make_unique<TBitmap>())
{
}

TSortSettings::~TSortSettings() = default;

// FGrid is not copied, so the target stays tied to its own host. The glyphs are copied into the
// target's own bitmaps, and neither a repaint nor a sort is requested.
void TSortSettings::Assign(const TSortSettings& Source)
{
    if (&Source == this)
        return;
    FAutoSortForGrouping = Source.FAutoSortForGrouping;
    FAutoColumnMerge = Source.FAutoColumnMerge;
    FColumn = Source.FColumn;
    FShow = Source.FShow;
    FIndexShow = Source.FIndexShow;
    FIndexColor = Source.FIndexColor;
    FFull = Source.FFull;
    FSingleColumn = Source.FSingleColumn;
    FIgnoreBlanks = Source.FIgnoreBlanks;
    FBlankPos = Source.FBlankPos;
    FAutoFormat = Source.FAutoFormat;
    FDirection = Source.FDirection;
    FUpGlyph->Assign(*Source.FUpGlyph);
    FDownGlyph->Assign(*Source.FDownGlyph);
    FIndexUpGlyph->Assign(*Source.FIndexUpGlyph);
    FIndexDownGlyph->Assign(*Source.FIndexDownGlyph);
    FIndexSortKey = Source.FIndexSortKey;
    FInitSortDirection = Source.FInitSortDirection;
    FFixedCols = Source.FFixedCols;
    FNormalCellsOnly = Source.FNormalCellsOnly;
    FRow = Source.FRow;
    FUndoSort = Source.FUndoSort;
    FHeaderColor = Source.FHeaderColor;
    FHeaderColorTo = Source.FHeaderColorTo;
    FHeaderMirrorColor = Source.FHeaderMirrorColor;
    FHeaderMirrorColorTo = Source.FHeaderMirrorColorTo;
}

QString TSortSettings::SaveToString() const
{
    if (FIndexShow)
        return QStringLiteral("i;") + FGrid->SortHostIndexes().SaveToString();
    // Descending on column 3 gives "d3"; after Remove, an ascending state gives "u-1".
    return (FDirection == TSortDirection::sdDescending ? QLatin1Char('d') : QLatin1Char('u')) + QString::number(FColumn);
}

void TSortSettings::LoadFromString(const QString& Value)
{
    if (Value.isEmpty())
        return;
    // Everything that can fail is read before anything is set, so that a refused text leaves the state as it was.
    if (Value.size() < 2)
        throw std::runtime_error(kInvalidSpecifier);
    if (Value.contains(QLatin1String("i;"))) {
        const QString indexes = Value.mid(2);
        if (!indexes.isEmpty()) {
            // A temporary list parses the text first, so one that throws or yields no entries
            // never reaches the host's list. A bare "i;" skips this and only switches to index
            // mode, without sorting.
            TSortIndexList probe;
            probe.LoadFromString(indexes);
            if (probe.Count() == 0)
                throw std::runtime_error(kInvalidSpecifier);
        }
        SetShow(true);
        FIndexShow = true;
        if (!indexes.isEmpty()) {
            FGrid->SortHostIndexes().LoadFromString(indexes);
            FGrid->SortHostSort(true);
        }
        return;
    }
    SetShow(true);
    FIndexShow = false;
    // For "d12" there is no 'u', so the direction is descending, and the text after the first
    // character gives column 12.
    FDirection = Value.contains(QLatin1Char('u')) ? TSortDirection::sdAscending : TSortDirection::sdDescending;
    // A rest that is no column number keeps the column and does not sort.
    bool ok = false;
    const int column = Value.mid(1).toInt(&ok, 10);
    if (!ok)
        return;
    // The sort call carries neither column nor direction, so both must be stored before it.
    FColumn = column;
    FGrid->SortHostSort(false);
}

void TSortSettings::Remove()
{
    // -1 stands for no sort column. The rows stay in their present order.
    FColumn = -1;
    FGrid->SortHostIndexes().Clear();
    RepaintHeader();
}

void TSortSettings::ToggleDirection()
{
    // Only the field flips; the caller has to start the sort that applies it.
    FDirection = FDirection == TSortDirection::sdAscending ? TSortDirection::sdDescending : TSortDirection::sdAscending;
}

void TSortSettings::SetShow(bool Value)
{
    if (FShow == Value)
        return;
    FShow = Value;
    FGrid->SortHostRepaint(-1);
}

void TSortSettings::SetRow(int Value)
{
    // With 2 fixed rows, 1 is the highest row accepted; a refused value leaves FRow unchanged.
    if (Value >= FGrid->SortHostFixedRows())
        throw std::runtime_error("Sort row should be smaller than number of fixed rows");
    FRow = Value;
}

// Field refers to the colour to change, and an equal value returns early to spare a repaint.
void TSortSettings::SetHeaderColorField(TColor& Field, TColor Value)
{
    if (Field == Value)
        return;
    Field = Value;
    RepaintHeader();
}

void TSortSettings::RepaintHeader()
{
    // Rows count from 0, so 2 fixed rows repaint row 1; with none, nothing is requested.
    const int fixedRows = FGrid->SortHostFixedRows();
    if (fixedRows > 0)
        FGrid->SortHostRepaint(fixedRows - 1);
}

void TSortSettings::SetUpGlyph(const TBitmap& Value) { FUpGlyph->Assign(Value); }
void TSortSettings::SetDownGlyph(const TBitmap& Value) { FDownGlyph->Assign(Value); }
void TSortSettings::SetIndexUpGlyph(const TBitmap& Value) { FIndexUpGlyph->Assign(Value); }
void TSortSettings::SetIndexDownGlyph(const TBitmap& Value) { FIndexDownGlyph->Assign(Value); }
