/*
 * Writes the grid's column count, widths, order and visibility as one text and reads it back, and
 * keeps widths and positions as INI entries under the key and section of the column size settings.
 * The loaders parse and check into local vectors and touch the grid afterwards, so a raised
 * EConvertError leaves its columns as they were. Both ways of restoring an order show all columns,
 * let ResetColumnsTo move them and hide some again, in that sequence, because positions in a
 * stored order count hidden columns too.
 */
#include "grid/io/GridIniFile.h"
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridTypes.h"
#include "grid/model/IntList.h"

#include "platform/Paths.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <numeric>

namespace {
// Every stored list is checked whole before the grid changes: a bad entry raises EConvertError.
int StrictInt(const QString& Text)
{
    bool ok = false;
    // Blanks around a number are accepted, so "1, 2" reads as two entries, while an empty entry as
    // in "1,,2" fails the conversion and raises.
    const int value = Text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(("'" + Text + "' is not a valid integer value").toStdString());
    return value;
}

std::vector<int> IntList(const QString& Text)
{
    std::vector<int> out;
    // Splitting an empty text would give one empty item, which StrictInt refuses; an empty field
    // has to mean an empty list.
    if (Text.isEmpty())
        return out;
    for (const QString& item : Text.split(QLatin1Char(',')))
        out.push_back(StrictInt(item));
    return out;
}

// The grid remembers widths in 16 bits; a wider one comes from a damaged or hostile file.
constexpr int MaxStoredColWidth = 32767;

bool BadWidth(int Width)
{
    return Width < 0 || Width > MaxStoredColWidth;
}

void CheckPermutation(const std::vector<int>& Order, int Count)
{
    std::vector<bool> seen(std::size_t(Count), false);
    for (int v : Order) {
        // The range test comes first because v then indexes seen. Gaps are not looked for: both
        // callers pass exactly Count entries, and that many distinct values within 0..Count-1
        // leave none out. With Count 3, the list 0,2,2 fails at its second 2.
        if (v < 0 || v >= Count || seen[std::size_t(v)])
            throw EConvertError("Column order is not a permutation of the columns");
        seen[std::size_t(v)] = true;
    }
}

// The user's registry has no place here: a registry key becomes an INI file of the user's settings folder,
// its sub-key the section.
QString StorageFile(const TColumnSize& Size)
{
    if (Size.Location() == TColumnSizeLocation::clIniFile)
        return Size.Key();
    const QString file = JoinPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), Size.Key()) +
                         QStringLiteral(".ini");
    // Loading comes through here as well as saving, so either one creates the folders leading to
    // the file.
    QDir().mkpath(QFileInfo(file).absolutePath());
    return file;
}

QString JoinInts(const std::vector<int>& Values)
{
    QStringList parts;
    for (int v : Values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}
} // namespace

// Position k comes to show the column standing at position Order[k] now; hidden columns must be shown already.
// The moves keep the column order list in step, so it ends as Order.
void TVxStringGridPrivate::ResetColumnsTo(const std::vector<int>& Order)
{
    const int n = int(Order.size());
    q->SetColumnOrder();
    std::vector<int> cur(static_cast<std::size_t>(n));
    // cur mirrors the grid during the moves: cur[i] is the starting position of the column now at
    // place i.
    std::iota(cur.begin(), cur.end(), 0);
    for (int k = 0; k < n; ++k) {
        // Places before k are settled, so the search starts at k. Order must be a permutation of
        // 0..n-1, or the search would run to the end and give p = n. For Order 2,0,1 the first
        // pass finds 2 at p = 2 and moves it to 0; cur is then 2,0,1 and the other passes move
        // nothing.
        const int p = int(std::find(cur.begin() + k, cur.end(), Order[std::size_t(k)]) - cur.begin());
        if (p != k) {
            q->MoveColumn(p, k);
            // Repeats the grid's move in cur: the entry at p goes to k and those from k to p-1
            // step one place on. Without it the next search would work from stale places.
            std::rotate(cur.begin() + k, cur.begin() + p, cur.begin() + p + 1);
        }
    }
}

namespace {
std::vector<int> OrderOf(const TIntList& List)
{
    std::vector<int> out;
    for (int i = 0; i < List.Count(); ++i)
        out.push_back(List.Items(i));
    return out;
}
} // namespace

// The text is count#widths#order#visible. Three columns with the middle one hidden, shown widths
// 50 and 70 and a default width of 64 give 3#50,70,64#0,1,2#1,0,1.
QString TVxStringGrid::ColumnStatesToString()
{
    const int n = ColCount() + NumHiddenColumns();
    std::vector<int> widths, order = OrderOf(*d->Order.FColumnOrder), visible;
    for (int i = 0; i < n; ++i) {
        // Widths go by shown position, so the first ColCount() entries are real and the default
        // width fills the list up to n.
        widths.push_back(i < ColCount() ? ColWidths(i) : DefaultColWidth());
        visible.push_back(IsHiddenColumn(i) ? 0 : 1);
    }
    // An empty order list stands for the unchanged order and is written out as 0..n-1.
    if (order.empty()) {
        order.resize(std::size_t(n));
        std::iota(order.begin(), order.end(), 0);
    }
    return QString::number(n) + QLatin1Char('#') + JoinInts(widths) + QLatin1Char('#') + JoinInts(order) +
           QLatin1Char('#') + JoinInts(visible);
}

void TVxStringGrid::StringToColumnStates(const QString& Value)
{
    // Text without any '#', the empty string included, is ignored quietly; from here on malformed
    // text raises.
    if (!Value.contains(QLatin1Char('#')))
        return;
    const QStringList fields = Value.split(QLatin1Char('#'));
    if (fields.size() != 4)
        throw EConvertError("A column state holds four fields");
    const int n = StrictInt(fields[0]);
    // Bounds n before it sizes a vector or the grid.
    if (n < 1 || n > MaxHiddenColumns)
        throw EConvertError("Column count out of range");
    const std::vector<int> widths = IntList(fields[1]);
    std::vector<int> order = IntList(fields[2]);
    const std::vector<int> flags = IntList(fields[3]);
    // An empty order field is allowed and later clears the grid's order list. A longer list is cut
    // to its first n entries, and those alone must form the permutation.
    if (!order.empty()) {
        if (int(order.size()) < n)
            throw EConvertError("Too few column order entries");
        order.resize(std::size_t(n));
        CheckPermutation(order, n);
    }
    if (int(flags.size()) < n)
        throw EConvertError("Too few column visibility entries");
    const int shown = int(std::count_if(flags.begin(), flags.begin() + n, [](int f) { return f != 0; }));
    if (shown == 0)
        throw EConvertError("A column state must leave a column shown");
    // Only shown columns need a width, as hidden ones are out of ColCount() by the time widths are
    // set. The range test still covers every entry, surplus ones too.
    if (int(widths.size()) < shown || std::any_of(widths.begin(), widths.end(), BadWidth))
        throw EConvertError("Too few column widths or a width out of range");

    UnHideColumnsAll();
    SetColCount(n);
    if (!order.empty())
        d->ResetColumnsTo(order);
    else
        d->Order.FColumnOrder->Clear();
    for (int i = n - 1; i >= 0; --i)
        if (flags[std::size_t(i)] == 0)
            HideColumn(i);
    const bool stretch = ColumnSize().Stretch();
    ColumnSize().SetStretch(false);
    if (stretch) {
        // A stretch column of -1 means the last shown one, so with four shown columns sc is 3.
        // Hiding may have left a configured column beyond the end, hence the range test before its
        // width becomes the default.
        const int sc = ColumnSize().StretchColumn() == -1 ? ColCount() - 1 : ColumnSize().StretchColumn();
        if (sc >= 0 && sc < ColCount())
            SetDefaultColWidth(ColWidths(sc));
    }
    // Runs after the hiding, so i is a shown position again, matching how ColumnStatesToString
    // wrote the widths.
    for (int i = 0; i < ColCount(); ++i)
        SetColWidths(i, widths[std::size_t(i)]);
    ColumnSize().SetStretch(stretch);
}

void TVxStringGrid::SaveColSizes()
{
    const QString key = ColumnSize().Key(), section = ColumnSize().Section();
    if (IsDesigning() || key.isEmpty() || section.isEmpty())
        return;
    TGridIniFile ini(StorageFile(ColumnSize()));
    for (int i = 0; i < ColCount(); ++i)
        ini.WriteInteger(section, QStringLiteral("Col%1").arg(i), ColWidths(i));
    ini.UpdateFile();
}

void TVxStringGrid::LoadColSizes()
{
    const QString key = ColumnSize().Key(), section = ColumnSize().Section();
    if (IsDesigning() || key.isEmpty() || section.isEmpty())
        return;
    TGridIniFile ini(StorageFile(ColumnSize()));
    ini.CheckRead();
    std::vector<int> widths;
    for (int i = 0; i < ColCount(); ++i) {
        const QString name = QStringLiteral("Col%1").arg(i);
        // A column without an entry keeps its present width, so a file saved with fewer columns
        // still loads; an entry that is there but is no number raises.
        widths.push_back(ini.ValueExists(section, name) ? StrictInt(ini.ReadString(section, name, {})) : ColWidths(i));
        if (BadWidth(widths.back()))
            throw EConvertError("Column width out of range");
    }
    for (int i = 0; i < ColCount(); ++i)
        if (ColWidths(i) != widths[std::size_t(i)])
            SetColWidths(i, widths[std::size_t(i)]);
}

// Loads widths only if saving is switched on, and drops any std::exception. LoadColSizes sets
// widths after its last check, so a refused entry leaves them all unchanged.
void TVxStringGridPrivate::LoadSavedColSizes()
{
    if (!q->ColumnSize().Save())
        return;
    try {
        q->LoadColSizes();
    } catch (const std::exception&) {
    }
}

void TVxStringGrid::SaveColPositions()
{
    const QString key = ColumnSize().Key(), section = ColumnSize().Section();
    if (IsDesigning() || key.isEmpty() || section.isEmpty())
        return;
    TGridIniFile ini(StorageFile(ColumnSize()));
    // An empty order list writes no Pos entries, and LoadColPositions takes a missing Pos0 as no
    // stored order.
    for (int i = 0; i < d->Order.FColumnOrder->Count(); ++i)
        ini.WriteInteger(section, QStringLiteral("Pos%1").arg(i), d->Order.FColumnOrder->Items(i));
    ini.UpdateFile();
}

void TVxStringGrid::LoadColPositions()
{
    const QString key = ColumnSize().Key(), section = ColumnSize().Section();
    if (IsDesigning() || key.isEmpty() || section.isEmpty())
        return;
    TGridIniFile ini(StorageFile(ColumnSize()));
    ini.CheckRead();
    if (!ini.ValueExists(section, QStringLiteral("Pos0")))
        return;
    const int n = AllColCount();
    std::vector<int> order;
    for (int i = 0; i < n; ++i) {
        // A missing entry reads as -1 and is skipped, which leaves the list short and raises
        // below. Other negative values stay in and fail in CheckPermutation.
        const int v = StrictInt(ini.ReadString(section, QStringLiteral("Pos%1").arg(i), QStringLiteral("-1")));
        if (v != -1)
            order.push_back(v);
    }
    if (int(order.size()) != n)
        throw EConvertError("Too few column positions");
    CheckPermutation(order, n);
    // A hidden column stays hidden where the order takes it.
    std::vector<int> hidden;
    // Has to run before UnHideColumnsAll, after which no column would report as hidden. It keeps
    // target places, not column numbers: with order 2,0,1 and column 0 hidden, place 1 is noted
    // and hidden after the moves.
    for (int k = n - 1; k >= 0; --k)
        if (IsHiddenColumn(order[std::size_t(k)]))
            hidden.push_back(k);
    UnHideColumnsAll();
    d->ResetColumnsTo(order);
    for (int c : hidden)
        HideColumn(c);
}
