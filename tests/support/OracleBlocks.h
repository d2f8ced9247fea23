#pragma once
// What the random walks against a plain model share: the sequences of one block, each from its own seed, and how
// many blocks a suite runs.
#include <QStringList>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <gtest/gtest.h>

// The suite's own number of blocks, or more from the environment variable for a long run by hand.
inline int OracleBlocks(const char* Variable, int Default)
{
    const char* blocks = std::getenv(Variable);
    return blocks && std::atoi(blocks) > 0 ? std::atoi(blocks) : Default;
}

// With VX_ORACLE_TALLY set, the steps taken so far by kind (a step's name up to its first parenthesis or blank),
// printed after each block: what a long run by hand walked.
inline void TallySteps(const QStringList& Log)
{
    static std::map<std::string, long long> tally;
    if (!std::getenv("VX_ORACLE_TALLY"))
        return;
    if (Log.isEmpty()) {
        for (const auto& [kind, count] : tally)
            std::cerr << "  " << kind << ": " << count << "\n";
        return;
    }
    for (const QString& step : Log) {
        qsizetype end = step.indexOf(u'(');
        if (const qsizetype blank = step.indexOf(u' '); blank >= 0 && (end < 0 || blank < end))
            end = blank;
        ++tally[step.left(end).toStdString()];
    }
}

// Sequences First .. First + Count - 1, sequence s from seed Seed + s, Steps steps each: after every step nothing
// may have failed and Compare must find no difference. Walk is made from the generator and has Step(), Compare()
// and its log of the steps.
template <typename Walk>
void RunSequences(int First, int Count, unsigned Seed, int Steps)
{
    int steps = 0;
    for (int sequence = First; sequence < First + Count; ++sequence) {
        std::mt19937 rng(Seed + unsigned(sequence));
        Walk w(rng);
        for (int i = 0; i < Steps; ++i, ++steps) {
            w.Step();
            if (::testing::Test::HasFailure())
                FAIL() << "sequence " << sequence << ": " << w.log.join(", ").toStdString();
            const std::string diff = w.Compare();
            ASSERT_EQ(diff, "") << "sequence " << sequence << ": " << w.log.join(", ").toStdString();
        }
        TallySteps(w.log);
    }
    TallySteps({});
    EXPECT_EQ(steps, Count * Steps);
}
