#pragma once
// What the random walks against a plain model share: the sequences of one block, each from its own seed, and how
// many blocks a suite runs.
#include <QStringList>
#include <cstdlib>
#include <random>
#include <string>
#include <gtest/gtest.h>

// The suite's own number of blocks, or more from the environment variable for a long run by hand.
inline int OracleBlocks(const char* Variable, int Default)
{
    const char* blocks = std::getenv(Variable);
    return blocks && std::atoi(blocks) > 0 ? std::atoi(blocks) : Default;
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
    }
    EXPECT_EQ(steps, Count * Steps);
}
