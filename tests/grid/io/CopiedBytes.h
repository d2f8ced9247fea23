#pragma once
// What a step copies and moves in memory, every library's copies included: a text rewritten in one pass copies
// each character a few times, a quadratic replace moves the rest of the text after each batch of matches.
#include <cstddef>
#include <type_traits>

// The bytes memcpy and memmove were asked to copy while Step ran.
std::size_t BytesCopiedWhile(void (*Step)(void*), void* Context);

template <typename Step>
std::size_t BytesCopied(Step&& step)
{
    using TStep = std::remove_reference_t<Step>;
    return BytesCopiedWhile([](void* c) { (*static_cast<TStep*>(c))(); }, &step);
}

#include <cstdio>
#include <gtest/gtest.h>

// A step over a text of TextBytes copies each byte a few times, not once per batch of matches before it: shown in
// the test's output and held under a bound (the quadratic replaces copied thousands of times the text).
template <typename Step>
void ExpectCopiesLinear(const char* What, std::size_t TextBytes, Step&& step)
{
    const std::size_t copied = BytesCopied(step);
    std::printf("[ copied   ] %s: %.1f times the text\n", What, double(copied) / double(TextBytes));
    EXPECT_LT(copied, 64 * TextBytes) << What;
}
