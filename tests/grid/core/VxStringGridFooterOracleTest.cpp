// Random sequences of the calls that change rows on a grid whose floating footer shows its last row, against a
// plain list of records: rows inserted (also at the end), added, removed, moved, sorted, hidden, filtered and shown
// again, the row count raised and lowered, values edited. After each step the footer row is the last row and the
// only one, with its label, its calculation kind and the sum of every record; every shown row holds its record;
// no move is reported but the program's own, and a grid synchronised for row moves follows those alone.
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/RowFilter.h"
#include "support/LocaleScope.h"
#include "support/OracleBlocks.h"
#include <QSet>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <map>
#include <random>
#include <set>
#include <gtest/gtest.h>

namespace {

constexpr int kValueCol = 1, kKeyCol = 2, kLetterCol = 3;
// Every footer kind that writes a value, each over a column of its own holding the record's value; the sum stands
// in kValueCol.
constexpr TColumnCalcType kKinds[] = {TColumnCalcType::acAVG, TColumnCalcType::acCOUNT, TColumnCalcType::acMIN,
                                      TColumnCalcType::acMAX, TColumnCalcType::acDISTINCT, TColumnCalcType::acSTDDEV};
constexpr int kKindCol = 4, kCols = kKindCol + int(std::size(kKinds));

struct Record {
    QString key, letter;
    int value = 0;
    bool hidden = false;    // by the program
    bool filtered = false;  // by the filter level
};

struct FooterWalk {
    std::mt19937& rng;
    TVxStringGrid g;
    TStringGrid other;           // synchronised for row moves
    std::vector<Record> records; // in real order, the footer row after them
    QStringList otherRows;       // the synchronised grid's labels
    std::vector<std::pair<int, int>> moves, movesSeen;
    QStringList log;
    int next = 0;
    bool filter = false;
    bool countHidden = true;   // the footer counts the hidden records

    int Pick(int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); }

    explicit FooterWalk(std::mt19937& r)
        : rng(r)
    {
        for (int k = 2 + Pick(5); k > 0; --k)
            records.push_back(NewRecord());
        g.SetColCount(kCols);
        g.SetRowCount(int(records.size()) + 2);
        for (int i = 0; i < int(records.size()); ++i)
            Write(i + 1, records[std::size_t(i)]);
        g.SetCells(0, int(records.size()) + 1, "Total");
        g.FloatingFooter().SetVisible(true);
        g.FloatingFooter().SetColumnCalc(kValueCol, TColumnCalcType::acSUM);
        for (int k = 0; k < int(std::size(kKinds)); ++k)
            g.FloatingFooter().SetColumnCalc(kKindCol + k, kKinds[k]);
        countHidden = Pick(2) == 0;
        g.FloatingFooter().SetCalculateHiddenRows(countHidden);
        other.SetRowCount(40);
        for (int r = 0; r < 40; ++r) {
            otherRows << QStringLiteral("b%1").arg(r);
            other.SetCells(0, r, otherRows.back());
        }
        g.SyncGrid().SetGrid(&other);
        g.SyncGrid().SetMoveRow(true);
        g.OnRowMoved = [this](QObject*, int From, int To) { movesSeen.emplace_back(From, To); };
    }

    Record NewRecord()
    {
        Record rec;
        rec.key = QStringLiteral("k%1").arg(next++, 3, 10, QLatin1Char('0'));
        rec.letter = QString(QChar(u'A' + Pick(3)));
        rec.value = Pick(100);
        return rec;
    }
    void Write(int displ, const Record& rec)
    {
        WriteValue(displ, rec.value);
        g.SetCells(kKeyCol, displ, rec.key);
        g.SetCells(kLetterCol, displ, rec.letter);
    }
    void WriteValue(int displ, int value)
    {
        g.SetCells(kValueCol, displ, QString::number(value));
        for (int c = kKindCol; c < kCols; ++c)
            g.SetCells(c, displ, QString::number(value));
    }

    std::vector<int> Shown() const   // records by shown row, from shown row 1
    {
        std::vector<int> out;
        for (int i = 0; i < int(records.size()); ++i)
            if (!records[std::size_t(i)].hidden && !records[std::size_t(i)].filtered)
                out.push_back(i);
        return out;
    }
    int ShownData() const { return int(Shown().size()); }   // shown rows 1 .. ShownData are records
    // The real place of shown data row displ (1-based); the footer's place past the last.
    int RealAt(int displ) const
    {
        const std::vector<int> shown = Shown();
        return displ - 1 < int(shown.size()) ? shown[std::size_t(displ - 1)] : int(records.size());
    }

    // Records first .. end - 1 land before record at.
    void MoveRecords(int first, int end, int at)
    {
        if (at <= first)
            std::rotate(records.begin() + at, records.begin() + first, records.begin() + end);
        else
            std::rotate(records.begin() + first, records.begin() + end, records.begin() + at);
    }

    void Step()
    {
        const int data = ShownData();
        const int displ = 1 + Pick(std::max(data, 1));   // a data row, or the footer's place
        switch (Pick(14)) {
        case 0: {
            const int n = 1 + Pick(2);
            const int at = Pick(3) == 0 ? g.RowCount() : displ;   // at RowCount: before the footer all the same
            // One row in two before a record goes by the Insert key, as the user takes it; a filter lifted and laid
            // again by the key is left to the key's own tests.
            const bool key = n == 1 && at <= data && log.size() % 2 == 0 && !filter && !g.FilterActive();
            log << QStringLiteral("%1(%2,%3)").arg(key ? "Insert key" : "InsertRows").arg(at).arg(n);
            const int real = RealAt(std::min(at, data + 1));
            if (key) {
                g.Navigation().SetAllowInsertRow(true);
                g.FocusCell(kValueCol, at);
                QTest::keyClick(g.viewport(), Qt::Key_Insert);
                g.Navigation().SetAllowInsertRow(false);
            } else {
                g.InsertRows(at, n);
            }
            for (int k = 0; k < n; ++k) {
                records.insert(records.begin() + real + k, NewRecord());
                Write(std::min(at, data + 1) + k, records[std::size_t(real + k)]);
            }
            break;
        }
        case 1: {
            log << "AddRow";
            g.AddRow();
            records.push_back(NewRecord());
            Write(data + 1, records.back());
            break;
        }
        case 2: {
            if (displ > data)
                break;
            // A count that reaches the footer row takes the data rows alone.
            const int n = 1 + Pick(std::min(3, data - displ + 2));
            const bool ex = Pick(2) == 0;
            log << QStringLiteral("RemoveRows%1(%2,%3)").arg(ex ? "Ex" : "").arg(displ).arg(n);
            std::vector<int> gone;
            for (int k = 0; k < std::min(n, data - displ + 1); ++k)
                gone.push_back(RealAt(displ + k));
            if (ex)
                g.RemoveRowsEx(displ, n);
            else
                g.RemoveRows(displ, n);
            for (auto it = gone.rbegin(); it != gone.rend(); ++it)
                records.erase(records.begin() + *it);
            break;
        }
        case 3: {
            // Down: the shown data rows from Value - 1 on go, the hidden ones stay; up: new rows before the footer.
            if (Pick(2) == 0 && data > 0) {
                const int value = 2 + Pick(data);
                log << QStringLiteral("SetRowCount(%1)").arg(value);
                std::vector<int> gone;
                for (int d = value - 1; d <= data; ++d)
                    gone.push_back(RealAt(d));
                g.SetRowCount(value);
                for (auto it = gone.rbegin(); it != gone.rend(); ++it)
                    records.erase(records.begin() + *it);
            } else {
                const int n = 1 + Pick(3);
                log << QStringLiteral("SetRowCount(%1)").arg(g.RowCount() + n);
                g.SetRowCount(g.RowCount() + n);
                for (int k = 0; k < n; ++k) {
                    records.push_back(NewRecord());
                    Write(data + 1 + k, records.back());
                }
            }
            break;
        }
        case 4: {
            if (data < 2)
                break;
            const int to = 1 + Pick(data);
            if (to == displ || displ > data)
                break;
            log << QStringLiteral("MoveRow(%1,%2)").arg(displ).arg(to);
            // The shown row and the hidden rows after it, before the shown row it is put back before.
            const int first = RealAt(displ), end = RealAt(displ + 1), at = RealAt(to < displ ? to : to + 1);
            g.MoveRow(displ, to);
            MoveRecords(first, end, at);
            moves.emplace_back(displ, to);
            const QString label = otherRows.takeAt(displ);
            otherRows.insert(to, label);
            break;
        }
        case 12: {
            // A block of shown rows put before another shown row, or at the end: it lands before the footer row.
            if (data < 2 || displ > data)
                break;
            const int n = 1 + Pick(std::min(2, data - displ + 1));
            int to = 1 + Pick(data + 1 - n);   // a shown row outside the block, or RowCount and past
            if (to >= displ)
                to += n + 1 + Pick(2);
            log << QStringLiteral("MoveRows(%1,%2,%3)").arg(displ).arg(to).arg(n);
            const int first = RealAt(displ), end = RealAt(displ + n), at = RealAt(std::min(to, data + 1));
            g.MoveRows(displ, to, n);
            MoveRecords(first, end, at);
            break;
        }
        case 13: {
            // Two shown rows swap their records; the footer row swaps with none.
            const int other = 1 + Pick(data + 1);
            log << QStringLiteral("SwapRows(%1,%2)").arg(displ).arg(other);
            g.SwapRows(displ, other);
            if (displ <= data && other <= data)
                std::swap(records[std::size_t(RealAt(displ))], records[std::size_t(RealAt(other))]);
            break;
        }
        case 5: {
            const bool down = Pick(2) == 0;
            log << QStringLiteral("Sort(%1)").arg(down ? "down" : "up");
            g.Sort(kKeyCol, down ? TSortDirection::sdDescending : TSortDirection::sdAscending);
            // The shown records take each other's places; the hidden ones stay.
            std::vector<int> shown = Shown();
            std::vector<Record> sorted;
            for (int i : shown)
                sorted.push_back(records[std::size_t(i)]);
            std::sort(sorted.begin(), sorted.end(), [down](const Record& a, const Record& b) {
                return down ? a.key > b.key : a.key < b.key;
            });
            for (std::size_t k = 0; k < shown.size(); ++k)
                records[std::size_t(shown[k])] = sorted[k];
            break;
        }
        case 6:
            if (data > 0 && displ <= data) {
                const int real = RealAt(displ);
                log << QStringLiteral("HideRow(%1)").arg(g.RealRowIndex(displ));
                g.HideRow(g.RealRowIndex(displ));
                records[std::size_t(real)].hidden = true;
            }
            break;
        case 7:
            log << "UnHideRowsAll";
            g.UnHideRowsAll();
            g.Filter().Clear();
            filter = false;
            for (Record& rec : records)
                rec.hidden = rec.filtered = false;
            break;
        case 8: {
            if (filter)
                break;
            const QString letter = QStringList{"A", "B", "C"}[Pick(3)];
            // One filter in two is switched on by FilterActive, off first where it stands on with no level left
            // (lifted by UnHideRowsAll or RemoveAllFilters), as switching it on again changes nothing.
            const bool active = log.size() % 2 == 0;
            if (active && g.FilterActive()) {
                log << "FilterActive=false";
                g.SetFilterActive(false);
            }
            log << QStringLiteral("%1(%2)").arg(active ? "FilterActive=true" : "Filter").arg(letter);
            g.Filter().Clear();
            TFilterData* item = g.Filter().Add();
            item->Column = kLetterCol;
            item->Condition = letter;
            active ? g.SetFilterActive(true) : g.ApplyFilter();
            filter = true;
            for (Record& rec : records)
                rec.filtered = !rec.hidden && rec.letter != letter;
            break;
        }
        case 9:
            if (!filter)
                break;
            if (g.FilterActive() && log.size() % 2 == 0) {
                log << "FilterActive=false";
                g.SetFilterActive(false);
            } else if (Pick(2) == 0) {
                log << "RemoveLastFilter";
                g.RemoveLastFilter();
            } else {
                log << "RemoveAllFilters";
                g.RemoveAllFilters();
            }
            filter = false;
            for (Record& rec : records)
                rec.filtered = false;
            break;
        case 10: {
            // A program-hidden row shown again by its real index.
            std::vector<int> hidden;
            for (int i = 0; i < int(records.size()); ++i)
                if (records[std::size_t(i)].hidden)
                    hidden.push_back(i);
            if (hidden.empty() || filter)
                break;
            const int i = hidden[std::size_t(Pick(int(hidden.size())))];
            log << QStringLiteral("UnHideRow(%1)").arg(i + 1);
            g.UnHideRow(i + 1);
            records[std::size_t(i)].hidden = false;
            break;
        }
        default:
            if (data > 0 && displ <= data) {
                Record& rec = records[std::size_t(RealAt(displ))];
                rec.value = Pick(100);
                log << QStringLiteral("Edit(%1,%2)").arg(displ).arg(rec.value);
                WriteValue(displ, rec.value);
            }
            break;
        }
    }

    // Sum, then each of kKinds, over the shown records or all of them, as the footer writes them.
    std::vector<QString> FooterModel() const
    {
        std::vector<double> v;
        QSet<int> distinct;
        for (const Record& rec : records)
            if (countHidden || (!rec.hidden && !rec.filtered)) {
                v.push_back(rec.value);
                distinct.insert(rec.value);
            }
        const double n = double(v.size());
        const double sum = std::accumulate(v.begin(), v.end(), 0.0);
        const double avg = v.empty() ? 0 : sum / n;
        double squares = 0;
        for (double x : v)
            squares += (x - avg) * (x - avg);
        const auto fixed2 = [](double x) { return QString::number(x, 'f', 2); };
        // Of no records, a mean or an extreme is left to the kinds' own tests: any text goes (a null one here).
        const auto extreme = [&](bool Min) {
            return v.empty() ? QString() : fixed2(Min ? *std::min_element(v.begin(), v.end())
                                                      : *std::max_element(v.begin(), v.end()));
        };
        return {fixed2(sum),   v.empty() ? QString() : fixed2(avg), QString::number(v.size()),
                extreme(true), extreme(false),                      fixed2(double(distinct.size())),
                fixed2(v.empty() ? 0 : std::sqrt(squares / n))};
    }

    std::string Compare()
    {
        const QString check = CheckConsistency(g);
        if (!check.isEmpty())
            return "check: " + check.toStdString();
        const std::vector<int> shown = Shown();
        if (g.RowCount() != int(shown.size()) + 2)
            return QStringLiteral("%1 rows shown, model %2").arg(g.RowCount()).arg(shown.size() + 2).toStdString();
        const int last = g.RowCount() - 1;
        if (g.Cells(0, last) != "Total" || g.FloatingFooter().ColumnCalc(kValueCol) != TColumnCalcType::acSUM)
            return QStringLiteral("the last row holds '%1', calculation %2").arg(g.Cells(0, last))
                .arg(int(g.FloatingFooter().ColumnCalc(kValueCol))).toStdString();
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const Record& rec = records[shown[k]];
            const int r = int(k) + 1;
            if (g.Cells(kKeyCol, r) != rec.key || g.Cells(kValueCol, r) != QString::number(rec.value) ||
                !g.Cells(0, r).isEmpty())
                return QStringLiteral("shown row %1 holds %2 = %3 '%4', model %5 = %6").arg(r)
                    .arg(g.Cells(kKeyCol, r), g.Cells(kValueCol, r), g.Cells(0, r), rec.key).arg(rec.value)
                    .toStdString();
        }
        if (g.TotalRowCount() != int(records.size()) + 2)
            return QStringLiteral("%1 real rows, model %2").arg(g.TotalRowCount()).arg(records.size() + 2)
                .toStdString();
        // Every kind as the records it counts give it, the step's own recalculations done (a kind read whole is read
        // once the turn's changes are).
        const std::vector<QString> want = FooterModel();
        const auto footer = [&] {
            std::vector<QString> now{g.Cells(kValueCol, last)};
            for (int c = kKindCol; c < kCols; ++c)
                now.push_back(g.Cells(c, last));
            return now;
        };
        const auto differs = [&](const std::vector<QString>& Now, std::size_t k) {
            return !want[k].isNull() && Now[k] != want[k];
        };
        const auto agrees = [&] {
            const std::vector<QString> now = footer();
            for (std::size_t k = 0; k < now.size(); ++k)
                if (differs(now, k))
                    return false;
            return true;
        };
        if (!QTest::qWaitFor(agrees, 1000)) {
            const std::vector<QString> now = footer();
            for (std::size_t k = 0; k < now.size(); ++k)
                if (differs(now, k))
                    return QStringLiteral("the footer of kind %1 reads %2, model %3")
                        .arg(k == 0 ? 1 : int(kKinds[k - 1])).arg(now[k], want[k]).toStdString();
        }
        if (movesSeen != moves)
            return QStringLiteral("%1 moves reported, %2 made").arg(movesSeen.size()).arg(moves.size()).toStdString();
        for (int r = 0; r < otherRows.size(); ++r)
            if (other.Cells(0, r) != otherRows[r])
                return QStringLiteral("the synchronised grid's row %1 holds %2, model %3").arg(r)
                    .arg(other.Cells(0, r), otherRows[r]).toStdString();
        return {};
    }
};

constexpr int kSequencesPerBlock = 250;
constexpr int kSteps = 30;

class FooterOracle : public ::testing::TestWithParam<int> {};

TEST_P(FooterOracle, TheFooterRowStaysLastThroughEveryChangeOfRows)
{
    auto locale = DotDecimals();
    RunSequences<FooterWalk>(GetParam() * kSequencesPerBlock, kSequencesPerBlock, 7000, kSteps);
}

// 1,000 sequences in the suite; VX_FOOTER_ORACLE_BLOCKS runs more blocks of 250 (40 for 10,000).
INSTANTIATE_TEST_SUITE_P(Sequences, FooterOracle,
                         ::testing::Range(0, OracleBlocks("VX_FOOTER_ORACLE_BLOCKS", 4)));

} // namespace
