// Random sequences of every structural call against a plain model of the grid's records (RecordsOracle.h).
#include "RecordsOracle.h"
#include "UnderEditWalk.h"
#include "support/OracleBlocks.h"
#include <gtest/gtest.h>

namespace {

using records_oracle::Oracle;
using records_oracle::kKeyCol;
using records_oracle::kLetterCol;
using records_oracle::Range;

constexpr int kSequencesPerBlock = 100;
constexpr int kEditSequencesPerBlock = 50;
constexpr int kSteps = 30;

class RecordsOracle : public ::testing::TestWithParam<int> {};

TEST_P(RecordsOracle, EveryRecordFollowsEveryStructuralChange)
{
    RunSequences<Oracle>(GetParam() * kSequencesPerBlock, kSequencesPerBlock, 1000, kSteps);
}

// 1,000 sequences in the suite; VX_RECORDS_ORACLE_BLOCKS runs more blocks of 100 (100 for 10,000).
INSTANTIATE_TEST_SUITE_P(Sequences, RecordsOracle,
                         ::testing::Range(0, OracleBlocks("VX_RECORDS_ORACLE_BLOCKS", 10)));

// Sequences that met a merged range under a hidden base column, kept as fixed cases.
class RecordsOracleSeeds : public ::testing::TestWithParam<int> {};

TEST_P(RecordsOracleSeeds, SequenceFoundByLongRuns)
{
    RunSequences<Oracle>(GetParam(), 1, 1000, kSteps);
}

INSTANTIATE_TEST_SUITE_P(Found, RecordsOracleSeeds, ::testing::Values(36, 293, 323, 425, 517, 657, 704, 816, 902));

// Every step of the oracle taken while the user's edit stands open in a record's cell (UnderEditWalk.h).
struct EditableOracle : Oracle {
    using EditId = std::pair<int, int>;   // record and column ids
    using Oracle::Oracle;
    int undoBefore = 0, modelUndoBefore = 0;

    // Shown cells of records (not the header's, which a fixed count lowered to 0 leaves open to edits), in a column
    // neither the keys nor the letters are in, outside merged ranges.
    std::vector<std::pair<int, int>> EditableCells() const
    {
        const std::vector<int> shownRows = m.ShownRows(), shownCols = m.ShownCols();
        std::vector<std::pair<int, int>> cells;
        for (int dr = g.FixedRows(); dr < int(shownRows.size()); ++dr)
            for (int dc = g.FixedCols(); dc < int(shownCols.size()); ++dc) {
                const int id = m.cols[std::size_t(shownCols[std::size_t(dc)])];
                const int real = shownRows[std::size_t(dr)];
                if (id == 0 || id == kKeyCol || id == kLetterCol || m.rows[std::size_t(real)] == 0 ||
                    std::any_of(m.ranges.begin(), m.ranges.end(),
                                [&](const Range& x) { return x.Holds(shownCols[std::size_t(dc)], real); }))
                    continue;
                cells.emplace_back(dc, dr);
            }
        return cells;
    }
    EditId EditIdOf(int dc, int dr) const
    {
        return {m.rows[std::size_t(m.ShownRows()[std::size_t(dr)])], m.cols[std::size_t(m.ShownCols()[std::size_t(dc)])]};
    }
    std::optional<std::pair<int, int>> EditRealCell(const EditId& e) const
    {
        const int r = m.RealOfRow(e.first), c = m.RealOfCol(e.second);
        return r < 0 || c < 0 ? std::nullopt : std::optional<std::pair<int, int>>({c, r});
    }
    QString& EditModel(const EditId& e) { return m.text[e]; }
    void EditStepStarts()
    {
        undoBefore = undo.Level();
        modelUndoBefore = m.undoLevel;
    }
    // The end registered the value written as an undo step of its own, after the step's, and may have marked its
    // record modified.
    void EditEnded(const EditId& e, const QString& atOpen, const QString& now)
    {
        if (undo.Level() - undoBefore > m.undoLevel - modelUndoBefore) {
            m.undo.push_back({e.first, e.second, atOpen, now});
            m.undoLevel = int(m.undo.size());
        }
        if (g.RowModified(m.RealOfRow(e.first)))
            m.modified.insert(e.first);
    }
};

class RecordsOracleUnderEdit : public ::testing::TestWithParam<int> {};

TEST_P(RecordsOracleUnderEdit, AnOpenEditBelongsToItsRecordThroughEveryStep)
{
    RunSequences<UnderEdit<EditableOracle>>(GetParam() * kEditSequencesPerBlock, kEditSequencesPerBlock, 7000, kSteps);
}

// 300 sequences in the suite; VX_RECORDS_ORACLE_EDIT_BLOCKS runs more blocks of 50 (200 for 10,000).
INSTANTIATE_TEST_SUITE_P(Sequences, RecordsOracleUnderEdit,
                         ::testing::Range(0, OracleBlocks("VX_RECORDS_ORACLE_EDIT_BLOCKS", 6)));

// Sequences that wrote the typed text into another record, kept as fixed cases: an insert showed a hidden selection
// again under the edit.
class RecordsOracleUnderEditSeeds : public ::testing::TestWithParam<int> {};

TEST_P(RecordsOracleUnderEditSeeds, SequenceFoundByLongRuns)
{
    RunSequences<UnderEdit<EditableOracle>>(GetParam(), 1, 7000, kSteps);
}

INSTANTIATE_TEST_SUITE_P(Found, RecordsOracleUnderEditSeeds, ::testing::Values(31, 116, 205, 300, 409, 706, 904));

} // namespace
