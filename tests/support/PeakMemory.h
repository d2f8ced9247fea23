#pragma once
// A hostile input's cost shown in the test's output and held under a bound: the most the step held at once.
#include "support/HeapBytes.h"
#include <cstdio>
#include <gtest/gtest.h>

template <typename Step>
void ExpectPeakUnder(long long Bytes, const char* What, Step&& step)
{
    const std::optional<std::size_t> peak = PeakHeapGrowth(step);
    if (!peak)
        return;   // not known outside AddressSanitizer
    std::printf("[ peak     ] %s: %.1f MB\n", What, double(*peak) / (1 << 20));
    EXPECT_LT(static_cast<long long>(*peak), Bytes) << What;
}
