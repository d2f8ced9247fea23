#include "grid/model/GridStore.h"
#include "support/HeapBytes.h"
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Column 0 of rows 0..n-1 as one string ("-" for an empty cell), to read row orders at a glance.
QString Column0(const TGridStore& store, int n)
{
    QString s;
    for (int r = 0; r < n; ++r)
        s += store.Text(0, r).isEmpty() ? QStringLiteral("-") : store.Text(0, r);
    return s;
}

TGridStore Letters(const char* letters)
{
    TGridStore store;
    for (int r = 0; letters[r]; ++r)
        if (letters[r] != '-')
            store.SetText(0, r, QString(QChar(letters[r])));
    return store;
}

struct RowsCase { const char* before; bool insert; int at, n, end; const char* after; };
const RowsCase kRowsCases[] = {
    {"abcdef", false, 1, 2, 5, "ade--f"},   // row 5 is past End and stays
    {"abcdef", false, 3, 9, 5, "abc--f"},   // more than there is: up to End only
    {"ab", false, 1, 1, 9, "a-"},           // End past the stored rows
    {"abcdef", true, 1, 2, 5, "a--bcf"},    // rows pushed past End are dropped, row 5 stays
    {"ab", true, 0, 1, 3, "-ab"},
    {"ab", true, 2, 1, 3, "ab-"},           // nothing stored from at on
};

} // namespace

TEST(GridStore, RowsRemovedAndInsertedWhole)
{
    for (const auto& c : kRowsCases) {
        SCOPED_TRACE(std::string(c.before) + (c.insert ? " insert" : " remove"));
        TGridStore store = Letters(c.before);
        if (c.insert)
            store.InsertRows(c.at, c.n, c.end);
        else
            store.RemoveRows(c.at, c.n, c.end);
        EXPECT_EQ(Column0(store, int(strlen(c.after))), QString::fromLatin1(c.after));
    }
}

// A row or column moved lands where it is sent and the ones between shift by one, either way, also when it is sent
// past the stored ones or brought from there.
TEST(GridStore, ARowOrColumnMovedLandsAndTheOnesBetweenShift)
{
    struct Case { const char* before; int from, to; const char* after; };
    const Case cases[] = {
        {"abcde", 1, 3, "acdbe"},
        {"abcde", 3, 1, "adbce"},
        {"abcde", 0, 4, "bcdea"},
        {"abcde", 4, 0, "eabcd"},
        {"ab", 0, 3, "b--a"},
        {"ab", 3, 0, "-ab-"},
    };
    for (const Case& c : cases)
        for (const bool rows : {true, false}) {
            SCOPED_TRACE(std::string(c.before) + (rows ? " row " : " column ") + std::to_string(c.from) + " to " +
                         std::to_string(c.to));
            TGridStore store;
            for (int k = 0; c.before[k]; ++k)
                store.SetText(rows ? 0 : k, rows ? k : 0, QString(QChar(c.before[k])));
            if (rows)
                store.MoveRow(c.from, c.to);
            else
                store.MoveCol(c.from, c.to);
            QString after;
            for (int k = 0; c.after[k]; ++k) {
                const QString& t = store.Text(rows ? 0 : k, rows ? k : 0);
                after += t.isEmpty() ? QStringLiteral("-") : t;
            }
            EXPECT_EQ(after, QString::fromLatin1(c.after));
        }
}

TEST(GridStore, RowsCloseUpOverTheOnesGone)
{
    struct Case { const char* before; std::vector<int> gone; int end; const char* after; };
    const Case cases[] = {
        {"abcdef", {1, 3}, 6, "acef--"},
        {"abcdef", {0}, 4, "bcd-ef"},    // rows from End stay
        {"abcdef", {4, 5}, 6, "abcd--"},
        {"abc", {}, 3, "abc"},
        {"ab", {1}, 9, "a-"},            // End past the stored rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        TGridStore store = Letters(c.before);
        store.CloseUpRows(c.gone, c.end);
        EXPECT_EQ(Column0(store, int(strlen(c.after))), QString::fromLatin1(c.after));
    }
}

// Splitting hands the rows gone out in order and closes up as CloseUpRows does; opening puts them back. Each case
// runs with a spare smaller and larger than the store's vector, so that both take the rows in turn.
TEST(GridStore, RowsSplitOffAndOpenBackInWhicheverVectorIsLarger)
{
    struct Case { const char* before; std::vector<int> gone; int end; const char* after; const char* taken; };
    const Case cases[] = {
        {"abcdef", {1, 3}, 6, "acef", "bd"},       // few gone: they are copied out
        {"abcdef", {0, 1, 2, 4}, 6, "df", "abce"}, // most gone: the store's vector goes with them
        {"abcdefg", {1, 2, 4, 5, 6}, 7, "ad", "bcefg"},
        {"abcdef", {1, 2, 3}, 4, "a---ef", "bcd"}, // rows from End stay where they are
        {"ab", {0, 1, 5, 8}, 9, "", "ab--"},       // gone past the stored rows: empty
        {"abc", {}, 3, "abc", ""},
    };
    for (const Case& c : cases)
        for (const std::size_t spare : {std::size_t(0), std::size_t(64)}) {
            SCOPED_TRACE(std::string(c.before) + " spare " + std::to_string(spare));
            TGridStore store = Letters(c.before);
            std::vector<TGridCells> buffer;
            buffer.reserve(spare);
            std::vector<TGridCells> taken = store.SplitRows(c.gone, c.end, std::move(buffer));
            ASSERT_EQ(taken.size(), c.gone.size());
            QString takenText;
            for (const TGridCells& row : taken)
                takenText += row.empty() ? QStringLiteral("-") : row[0].Text;
            EXPECT_EQ(takenText, QString::fromLatin1(c.taken));
            EXPECT_EQ(Column0(store, int(strlen(c.after))), QString::fromLatin1(c.after));

            if (c.end != int(strlen(c.before)))
                continue;   // the rows come back to the same places only over the whole store
            const int kept = c.end - int(c.gone.size());
            std::vector<TGridCells> left = store.OpenRows(c.gone, std::move(taken), kept);
            EXPECT_TRUE(left.empty());
            EXPECT_EQ(Column0(store, c.end), QString::fromLatin1(c.before));
        }
}

TEST(GridStore, RowsChangeHandsWithEveryCellAndObject)
{
    TObject object;
    TGridStore store;
    store.SetText(0, 0, "a");
    store.SetText(7, 0, "far");        // past any column count: it goes with its row
    store.SetObject(2, 0, &object);
    store.SetText(0, 1, "b");
    store.SetText(0, 2, "c");

    store.PermuteRows({0, 1, 2}, {2, 0, 1});
    EXPECT_EQ(Column0(store, 3), "bca");
    EXPECT_EQ(store.Text(7, 2), "far");
    EXPECT_EQ(store.Object(2, 2), &object);
    EXPECT_EQ(store.Object(2, 0), nullptr);

    TGridCells taken = store.TakeRow(2);
    EXPECT_EQ(store.ColExtent(2), 0);
    store.PutRow(5, std::move(taken));
    EXPECT_EQ(store.Text(7, 5), "far");
    store.SwapRows(5, 0);
    EXPECT_EQ(store.Text(0, 0), "a");
    EXPECT_EQ(store.Text(0, 5), "b");

    // An empty row put past the end does not grow the store.
    store.PutRow(40, {});
    EXPECT_EQ(store.RowExtent(), 6);
}

// A wide grid must not make every row as wide: rows written at their first column stay one cell long.
TEST(GridStore, RowsGrowToTheColumnWrittenNotTheGridsWidth)
{
    TGridStore store;
    store.SetRowWidthHint(16384);
    const std::ptrdiff_t grown = HeapGrowth([&] {
        for (int r = 0; r < 256; ++r)
            store.SetText(0, r, QStringLiteral("x"));
    });
    EXPECT_LT(grown, 256 * 1024);   // 256 rows of the grid's width would hold 128 MB
    for (int c = 0; c < 20000; ++c)   // written left to right, past the hint too
        store.SetText(c, 300, QString::number(c));
    EXPECT_EQ(store.Text(19999, 300), QStringLiteral("19999"));
    EXPECT_EQ(store.ColExtent(300), 20000);
}

// A text made late: made once however often it is set again, when its own cell is read or its row is read whole or
// moved, never by a read of another cell or of the cell's object; every road that reads or moves rows meets it made.
TEST(GridStore, ALateTextIsMadeOnceWhenItsCellIsReadOrItsRowMoves)
{
    struct Road {
        const char* name;
        bool makes;
        std::function<void(TGridStore&)> take;
    };
    const Road roads[] = {
        {"another cell read", false, [](TGridStore& s) { (void)s.Text(0, 1); }},
        {"another cell of its row read", false, [](TGridStore& s) { (void)s.Text(0, 2); }},
        {"its object read", false, [](TGridStore& s) { (void)s.Object(1, 2); }},
        {"another cell written", false, [](TGridStore& s) { s.SetText(0, 1, "w"); }},
        {"its cell read", true, [](TGridStore& s) { (void)s.Text(1, 2); }},
        {"its row read whole", true, [](TGridStore& s) { (void)s.Row(2, 3); }},
        {"its column read whole", true, [](TGridStore& s) { (void)s.Col(1, 3); }},
        {"its row's extent", true, [](TGridStore& s) { (void)s.ColExtent(2); }},
        {"the rows' extent", true, [](TGridStore& s) { (void)s.RowExtent(); }},
        {"rows moved", true, [](TGridStore& s) { s.MoveRow(2, 0); }},
        {"rows rotated", true, [](TGridStore& s) { s.RotateRows(0, 1, 3); }},
        {"rows taken", true, [](TGridStore& s) { (void)s.TakeRow(2); }},
        {"a row removed", true, [](TGridStore& s) { s.RemoveRows(0, 1, 3); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        TGridStore store = Letters("abc");
        int made = 0;
        for (int k = 1; k <= 3; ++k)
            store.SetLateText(1, 2, [&made, k](QString& Text) {
                ++made;
                Text = QString::number(k);
            });
        road.take(store);
        EXPECT_EQ(made, road.makes ? 1 : 0);
        // Wherever row 2 went, its cell holds the last text set, made once; the row taken out took it along.
        int found = 0;
        for (int r = 0; r < 3; ++r)
            found += store.Text(1, r) == "3";
        const std::string name = road.name;
        EXPECT_EQ(found, name == "rows taken" ? 0 : 1);
        EXPECT_EQ(made, 1);
    }
}

// Written over, the cell keeps the later write; cleared, nothing is left of it.
TEST(GridStore, ALateTextGivesWayToALaterWrite)
{
    TGridStore store = Letters("abc");
    store.SetLateText(1, 1, [](QString& Text) { Text = QStringLiteral("late"); });
    store.SetText(1, 1, "written");
    EXPECT_EQ(store.Text(1, 1), "written");
    store.SetLateText(1, 1, [](QString& Text) { Text = QStringLiteral("late"); });
    store.Clear();
    EXPECT_EQ(store.Text(1, 1), "");
}

// Rows over several blocks of the store, moved far, rotated, removed, inserted, swapped, split off and opened back at
// random places, against a plain list: every row lands with its cells, each once, and what is emptied reads empty.
TEST(GridStore, RowsOverManyBlocksFollowEveryChangeAsAPlainList)
{
    std::mt19937 random(180);
    const auto pick = [&random](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(random); };
    const int count = 3 * TGridRows::kBlock + 123;
    std::vector<QString> plain(static_cast<std::size_t>(count));
    TGridStore store;
    for (int r = 0; r < count; ++r)
        store.SetText(r % 3, r, plain[std::size_t(r)] = QString::number(r));   // rows of different lengths
    const auto at = [&plain](int r) { return plain.begin() + r; };
    // The column row r's text was written in: rows emptied since hold none.
    const auto textOf = [&plain](const TGridStore& Store, int Place, int r) {
        const QString& want = plain[std::size_t(r)];
        return Store.Text(want.isEmpty() ? 0 : want.toInt() % 3, Place);
    };
    for (int step = 0; step < 120; ++step) {
        const int n = int(plain.size());
        std::string what;
        switch (pick(0, 5)) {
        case 0: {
            const int from = pick(0, n - 1), to = pick(0, n - 1);
            what = "move " + std::to_string(from) + " to " + std::to_string(to);
            store.MoveRow(from, to);
            QString moved = plain[std::size_t(from)];
            plain.erase(at(from));
            plain.insert(at(to), moved);
            break;
        }
        case 1: {
            const int first = pick(0, n - 2), end = pick(first + 2, n), middle = pick(first + 1, end - 1);
            what = "rotate " + std::to_string(first) + " " + std::to_string(middle) + " " + std::to_string(end);
            store.RotateRows(first, middle, end);
            std::rotate(at(first), at(middle), at(end));
            break;
        }
        case 2: {
            const int first = pick(0, n - 1), k = pick(1, 40), end = pick(first + 1, n);
            what = "remove " + std::to_string(k) + " at " + std::to_string(first) + " up to " + std::to_string(end);
            store.RemoveRows(first, k, end);
            const int gone = std::min(k, end - first);
            std::rotate(at(first), at(first + gone), at(end));
            std::fill(at(end - gone), at(end), QString());
            break;
        }
        case 3: {
            const int first = pick(0, n - 1), k = pick(1, 40), end = pick(first + 1, n);
            what = "insert " + std::to_string(k) + " at " + std::to_string(first) + " up to " + std::to_string(end);
            store.InsertRows(first, k, end);
            const int made = std::min(k, end - first);
            std::fill(at(end - made), at(end), QString());
            std::rotate(at(first), at(end - made), at(end));
            break;
        }
        case 4: {
            const int a = pick(0, n - 1), b = pick(0, n - 1);
            what = "swap";
            store.SwapRows(a, b);
            std::swap(plain[std::size_t(a)], plain[std::size_t(b)]);
            break;
        }
        default: {
            // Few rows gone keep the store's blocks; most gone hand them out and take the rest in a vector.
            const int share = pick(0, 1) == 0 ? 10 : 80;
            std::vector<int> gone;
            for (int r = 0; r < n; ++r)
                if (pick(0, 99) < share)
                    gone.push_back(r);
            what = "split " + std::to_string(gone.size()) + " of " + std::to_string(n) + " and open";
            std::vector<TGridCells> taken = store.SplitRows(gone, n, {});
            ASSERT_EQ(taken.size(), gone.size());
            for (std::size_t k = 0; k < gone.size(); ++k) {
                const QString& want = plain[std::size_t(gone[k])];
                ASSERT_EQ(taken[k].empty() ? QString() : taken[k].back().Text, want) << what;
            }
            std::vector<int> kept;
            for (int r = 0, g = 0; r < n; ++r)
                if (g < int(gone.size()) && gone[std::size_t(g)] == r)
                    ++g;
                else
                    kept.push_back(r);
            for (std::size_t k = 0; k < kept.size(); ++k)
                ASSERT_EQ(textOf(store, int(k), kept[k]), plain[std::size_t(kept[k])]) << what << " kept " << k;
            store.OpenRows(gone, std::move(taken), int(kept.size()));
        }
        }
        SCOPED_TRACE(what);
        ASSERT_EQ(store.RowExtent(), n);
        for (int r = 0; r < n; ++r) {
            const QString& want = plain[std::size_t(r)];
            ASSERT_EQ(textOf(store, r, r), want) << r;
            ASSERT_EQ(store.ColExtent(r), want.isEmpty() ? 0 : want.toInt() % 3 + 1) << r;
        }
    }
}
