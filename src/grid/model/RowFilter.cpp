/*
 * Decides which grid rows pass a list of conditions and hides the others in levels that stack. A
 * pass first prepares the conditions, then asks the host about one row after another; the host's
 * default answer comes back here, where the cell texts are matched and the results folded from
 * left to right. The rows that fail form a level, kept in a list so that levels come off in
 * reverse order. Narrowing while typing and picking from a list of entries are built on top and
 * only rewrite the conditions or add and remove levels.
 */
#include "grid/model/RowFilter.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridText.h"

#include <algorithm>
#include <exception>
#include <utility>

void TFilterData::Assign(const TFilterData& Source)
{
    Column = Source.Column;
    Condition = Source.Condition;
    CaseSensitive = Source.CaseSensitive;
    Data = Source.Data;
    Prefix = Source.Prefix;
    Suffix = Source.Suffix;
    Operation = Source.Operation;
}

// Count is read after the insert, so 1 means the new item is the first: it has nothing before it
// to combine with and gets foNONE, while later ones start as foAND.
TFilterData* TFilter::Add()
{
    TFilterData* item = Insert(Count());
    item->Operation = Count() == 1 ? TFilterOperation::foNONE : TFilterOperation::foAND;
    return item;
}

TFilterData* TFilter::Insert(int /*index*/)
{
    FItems.push_back(std::make_unique<TFilterData>());
    return FItems.back().get();
}

void TFilter::Delete(int Index)
{
    if (Index >= 0 && Index < Count())
        FItems.erase(FItems.begin() + Index);
}

// Finds the first item of the column or adds one, so the result is not null. The list keeps
// ownership; the pointer survives further additions, as items are held by unique_ptr, but not the
// item's deletion.
TFilterData* TFilter::GetColFilter(int Col)
{
    for (const auto& item : FItems)
        if (item->Column == Col)
            return item.get();
    TFilterData* item = Add();
    item->Column = std::int16_t(Col);
    return item;
}

bool TFilter::HasFilter(int Col) const
{
    for (const auto& item : FItems)
        if (item->Column == Col)
            return true;
    return false;
}

void TFilter::RemoveColumnFilter(int Col)
{
    // Backwards, so that a deletion shifts only items already looked at. The event below fires
    // even when the column had no item.
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[std::size_t(i)]->Column == Col)
            Delete(i);
    if (OnColumnFilterRemoved)
        OnColumnFilterRemoved(Col);
}

// Merges Count remaining rows with rows that return at Positions, which must be ascending,
// distinct and below the total. An entry of 0 or more is the index of a remaining row; -(k + 1)
// stands for Positions[k], the added one keeping k = 0 apart from row 0. Count 3 with Positions
// {1, 3} gives {0, -1, 1, -2, 2}.
std::vector<int> FilterRestoreOrder(int Count, const std::vector<int>& Positions)
{
    const int total = Count + int(Positions.size());
    std::vector<int> order(std::size_t(std::max(total, 0)));
    int s = Count - 1;
    int p = int(Positions.size()) - 1;
    for (int t = total - 1; t >= 0; --t) {
        if (p >= 0 && Positions[std::size_t(p)] == t)
            order[std::size_t(t)] = -(p-- + 1);
        else
            order[std::size_t(t)] = s--;
    }
    return order;
}

// For fcRow the cells of all columns are joined with CR LF between them, so a search text without
// a line break cannot match across two cells. Blanks come off before the wide marks are decoded.
QString TRowFilter::RowText(const TFilterData& Item, int ARow) const
{
    QString text;
    if (Item.Data == TFilterCells::fcRow) {
        const int cols = FHost.ColCount();
        for (int c = 0; c < cols; ++c) {
            if (c > 0)
                text += QLatin1String("\r\n");
            text += FHost.FilterCellText(TFilterCells::fcVirtual, c, ARow);
        }
    } else {
        text = FHost.FilterCellText(Item.Data, Item.Column, ARow);
    }
    text = text.trimmed();
    if (text.contains(QLatin1String("|\\")))
        text = DecodeWideCellText(text);
    return text;
}

struct TRowFilter::TPrepared {
    TFilterData Item;   // a copy: OnCustomFilter may change the filter during the pass
    TFilterCondition Condition;
    TLiteralSearch RowSearch;   // fcRow: the condition upper-cased
    TLiteralSearch Suffix;
};

// Parses each condition once for a whole pass. Searches an item has no use for are built from an
// empty text, which keeps the prepared items in step with the filter's own.
std::vector<TRowFilter::TPrepared> TRowFilter::Prepare() const
{
    std::vector<TPrepared> items;
    items.reserve(std::size_t(FFilter.Count()));
    for (int i = 0; i < FFilter.Count(); ++i) {
        const TFilterData& item = *FFilter.Items(i);
        const bool expression = item.Data != TFilterCells::fcRow && item.Method == TFilterMethod::fmExpression;
        items.push_back({item, TFilterCondition(expression ? item.Condition : QString(), item.CaseSensitive),
                         TLiteralSearch(item.Data == TFilterCells::fcRow ? item.Condition.toUpper() : QString()),
                         TLiteralSearch(item.Suffix)});
    }
    return items;
}

namespace {
// A cell rarely has blanks around it: the common case costs two character tests.
QStringView TrimmedView(const QString& s)
{
    // The result points into s, so s must outlive it.
    return s.isEmpty() || (!s.front().isSpace() && !s.back().isSpace()) ? QStringView(s) : QStringView(s).trimmed();
}

// Tells whether the text holds a '|' directly followed by a backslash, the mark that RowText
// decodes; such a cell cannot be matched in place.
bool HoldsWideMark(QStringView s)
{
    for (qsizetype at = s.indexOf(u'|'); at >= 0 && at + 1 < s.size(); at = s.indexOf(u'|', at + 1))
        if (s[at + 1] == u'\\')
            return true;
    return false;
}

} // namespace

// The text a condition is matched against: the item's prefix and suffix are not part of it. The suffix comes
// off where its first place in the text ends the text.
QStringView TRowFilter::StripAffixes(QStringView text, const TPrepared& Prepared)
{
    const TFilterData& Item = Prepared.Item;
    if (!Item.Prefix.isEmpty() && text.startsWith(Item.Prefix))
        text = text.mid(Item.Prefix.size());
    if (!Item.Suffix.isEmpty() && text.endsWith(Item.Suffix)) {
        // With suffix "m", "5 m" becomes "5 ", but "3 mm" stays whole: the first "m" is at 2, and
        // 2 + 1 is not the length 4.
        const qsizetype at = Prepared.Suffix.IndexIn(text);
        if (at + Item.Suffix.size() == text.size())
            text.truncate(at);
    }
    return text;
}

bool TRowFilter::MatchItem(const TPrepared& Prepared, int ARow) const
{
    const TFilterData& Item = Prepared.Item;
    if (Item.Condition.isEmpty())
        return true;   // an emptied condition: nothing of the row to read
    try {
        // A cell the grid keeps is matched in place; a copy is made only when blanks or affixes come off.
        if (Item.Data != TFilterCells::fcRow && Item.Method == TFilterMethod::fmExpression) {
            // A null pointer, or a cell with wide marks, falls through to RowText below, which
            // builds the text.
            if (const QString* cell = FHost.FilterCellRef(Item.Data, Item.Column, ARow)) {
                const QStringView text = TrimmedView(*cell);
                if (!HoldsWideMark(text)) {
                    const QStringView bare = StripAffixes(text, Prepared);
                    if (Prepared.Condition.IsPlain())
                        return Prepared.Condition.MatchPlain(bare);
                    // Equal sizes mean that nothing was taken off, so the cell's own string serves
                    // and no copy is made.
                    return Prepared.Condition.Match(bare.size() == cell->size() ? *cell : bare.toString());
                }
            }
        }
        const QString text = RowText(Item, ARow);
        // Both sides are upper-cased, so a whole-row search ignores case whatever CaseSensitive
        // says; prefix and suffix play no part either.
        if (Item.Data == TFilterCells::fcRow)
            return Prepared.RowSearch.IndexIn(text.toUpper()) >= 0;
        const QStringView bare = StripAffixes(text, Prepared);
        if (Item.Method == TFilterMethod::fmLiteral)
            return bare == Item.Condition;
        return Prepared.Condition.Match(bare.size() == text.size() ? text : bare.toString());
    } catch (const std::exception&) {
        return false;   // an unreadable number or date fails the condition
    }
}

bool TRowFilter::MatchFilterRow(int ARow) const
{
    // Within ApplyFilter the conditions prepared for the pass are used; a call from elsewhere
    // prepares them anew for this one row.
    return FPass ? MatchPreparedRow(*FPass, ARow) : MatchPreparedRow(Prepare(), ARow);
}

// Folds the items strictly in list order, with no precedence: false, then OR true, then AND false
// gives false. An empty list passes the row. OnCustomFilter comes last and receives the result,
// also after a short cut.
bool TRowFilter::MatchPreparedRow(const std::vector<TPrepared>& Items, int ARow) const
{
    bool result = true;
    for (const TPrepared& prepared : Items) {
        const TFilterData& item = prepared.Item;
        const bool match = MatchItem(prepared, ARow);
        switch (item.Operation) {
        case TFilterOperation::foSHORT: result = match; break;
        case TFilterOperation::foNONE: result = match; break;
        case TFilterOperation::foAND: result = result && match; break;
        case TFilterOperation::foXOR: result = result != match; break;
        case TFilterOperation::foOR: result = result || match; break;
        }
        // A failed foSHORT item settles the row as false and the rest are not read; a matching one
        // sets the result to true and the next items go on from there.
        if (item.Operation == TFilterOperation::foSHORT && !match)
            break;
    }
    if (OnCustomFilter)
        OnCustomFilter(FSender, ARow, result);
    return result;
}

// An override that does not call the filter's MatchFilterRow bypasses both the conditions and
// OnCustomFilter.
bool TFilterHost::MatchFilterRow(const TRowFilter& Filter, int Row) { return Filter.MatchFilterRow(Row); }

void TRowFilter::ReportProgress(int Percent) const
{
    if (OnFilterProgress)
        OnFilterProgress(FSender, Percent);
}

void TRowFilter::ApplyFilter()
{
    // Every level takes the header rows as they stand now: the program may have changed them since the last.
    FFilterFixedRows = FHost.FixedRows();
    const int first = FFilterFixedRows;
    const int last = FHost.RowCount() - FHost.FixedFooters() - 1;
    const int total = last - first + 1;
    // Takes over the memory of the level removed last; clear keeps its capacity, so filtering
    // again and again need not allocate.
    std::vector<int> hide = std::exchange(FSpareLevel, {});
    hide.clear();
    int done = 0;
    int percent = 0;
    const std::vector<TPrepared> items = Prepare();
    // A subclass's row match is asked per row; the conditions it reaches through MatchFilterRow stay parsed.
    FPass = &items;
    // Resets FPass on leaving, also by an exception from the host or an event; otherwise it would
    // point at the destroyed local items.
    struct TPassEnd {
        const std::vector<TPrepared>*& Pass;
        ~TPassEnd() { Pass = nullptr; }
    } passEnd{FPass};
    for (int r = first; r <= last; ++r) {
        // Node and summary rows are neither tested nor hidden, and as they do not add to done, the
        // percentage may end below 100.
        if (FFilterNormalCellsOnly && FHost.IsNodeOrSummaryRow(r))
            continue;
        if (!FHost.MatchFilterRow(*this, r))
            hide.push_back(r);
        ++done;
        if (OnFilterProgress && total > 0) {
            percent = Nearest(double(done) / total * 100.0);
            ReportProgress(percent);
        }
    }
    // The level is pushed before it is hidden, and RemoveLastFilter shows it before popping, so
    // FilterLevel is read with the same stack in both calls.
    FLevels.push_back(std::move(hide));
    FHost.HideFilterLevel(FLevels.back(), FilterLevel());
    if (total > 0)
        ReportProgress(percent);
}

bool TRowFilter::RemoveLastFilter()
{
    if (FLevels.empty())
        return false;
    FHost.UnHideFilterLevel(FLevels.back(), FilterLevel());
    FSpareLevel = std::move(FLevels.back());
    FLevels.pop_back();
    FHost.SetFixedRows(FFilterFixedRows);
    return FilterLevel() > 1;
}

// Lays a level of rows the caller has chosen, with no condition tested. The flag is set directly
// because SetFilterActive would run ApplyFilter.
void TRowFilter::LayLevel(std::vector<int> Rows)
{
    FFilterActive = true;
    FFilterFixedRows = FHost.FixedRows();
    FLevels.push_back(std::move(Rows));
    FHost.HideFilterLevel(FLevels.back(), FilterLevel());
}

// With levels in place only these come off and the conditions stay; a call that finds no level
// clears the conditions instead.
void TRowFilter::RemoveAllFilters()
{
    if (FLevels.empty()) {
        FFilter.Clear();
        return;
    }
    while (!FLevels.empty())
        RemoveLastFilter();
}

void TRowFilter::SetFilterActive(bool Value)
{
    if (Value == FFilterActive)
        return;
    FFilterActive = Value;
    if (Value)
        ApplyFilter();
    else
        RemoveLastFilter();
}

// Replaces the whole filter by one item. Column -1 searches the entire row for the text as typed;
// for a single column the text becomes a pattern, "ab" turning into *ab*, and is put in quotes
// when it holds a blank.
void TRowFilter::SetNarrowCondition(const QString& ACondition, int AColumn)
{
    FFilter.Clear();
    TFilterData* item = FFilter.Add();
    if (AColumn == -1) {
        item->Data = TFilterCells::fcRow;
        item->Condition = ACondition;
    } else {
        item->Data = TFilterCells::fcNormal;
        item->Condition = QLatin1Char('*') + ACondition + QLatin1Char('*');
        if (ACondition.contains(QLatin1Char(' ')))
            item->Condition = QLatin1Char('"') + item->Condition + QLatin1Char('"');
    }
    item->CaseSensitive = false;
    item->Column = std::int16_t(AColumn);
}

// Compares with the text of the previous call. From "a" to "ab" a further level goes on top; from
// "ab" back to "a" the last level comes off, with no row tested again. Other changes, such as "ab"
// to "xy" or to an empty text, remove the levels and start over.
void TRowFilter::NarrowDown(const QString& ACondition, int AColumn)
{
    if (ACondition.size() == FLastFilter.size() + 1 && ACondition.startsWith(FLastFilter)) {
        SetNarrowCondition(ACondition, AColumn);
        ApplyFilter();
    } else if (!ACondition.isEmpty() && ACondition.size() + 1 == FLastFilter.size()
               && FLastFilter.startsWith(ACondition)) {
        RemoveLastFilter();
    } else {
        // Takes off the filter's own levels only: rows hidden one by one or under contracted nodes stay hidden.
        RemoveAllFilters();
        if (!ACondition.isEmpty()) {
            SetNarrowCondition(ACondition, AColumn);
            ApplyFilter();
        }
    }
    FLastFilter = ACondition;
}

// Splits at the first '=': "Large=>100" gives the name "Large" and the condition ">100". An entry
// without one serves as both.
void SplitFilterEntry(const QString& Entry, QString& FriendlyName, QString& Condition)
{
    const qsizetype eq = Entry.indexOf(QLatin1Char('='));
    FriendlyName = eq < 0 ? Entry : Entry.left(eq);
    Condition = eq < 0 ? Entry : Entry.mid(eq + 1);
}

namespace {
// The clear entry is recognised by its condition, not its name, and is emptied before the hook
// runs, so the hook has the last word.
QString EntryCondition(int ItemIndex, const QString& Entry, const QString& ClearEntry, const TFilterEntryHook& Hook)
{
    QString name, condition;
    SplitFilterEntry(Entry, name, condition);
    if (condition == ClearEntry)
        condition.clear();
    if (Hook)
        Hook(ItemIndex, name, condition);
    return condition;
}
} // namespace

// Changes the conditions only; rows are not filtered until a level is applied. An item the column
// already has keeps its other settings.
void TRowFilter::SelectFilterEntry(int Col, int ItemIndex, const QString& Entry, const QString& ClearEntry,
                                   const TFilterEntryHook& Hook)
{
    const QString condition = EntryCondition(ItemIndex, Entry, ClearEntry, Hook);
    if (condition.isEmpty())
        FFilter.RemoveColumnFilter(Col);
    else
        FFilter.GetColFilter(Col)->Condition = condition;
}

// Drops the filters of other columns too, then joins the checked entries by OR in place of the AND
// that Add sets. With nothing checked the list stays empty and its conditions hold back no row; an
// entry with an empty condition matches each row.
void TRowFilter::CheckFilterEntries(int Col, const std::vector<std::pair<int, QString>>& Checked,
                                    const QString& ClearEntry, const TFilterEntryHook& Hook)
{
    FFilter.Clear();
    for (const auto& [index, entry] : Checked) {
        const QString condition = EntryCondition(index, entry, ClearEntry, Hook);
        TFilterData* item = FFilter.Add();
        item->Condition = condition;
        item->Column = std::int16_t(Col);
        item->Operation = FFilter.Count() == 1 ? TFilterOperation::foNONE : TFilterOperation::foOR;
    }
}
