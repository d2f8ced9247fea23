#pragma once
// What a step costs in memory, so a test can show a fault by size rather than by time. AddressSanitizer keeps
// its own heap, which the C library's count does not see.
#include <cstddef>
#include <optional>
#if defined(__SANITIZE_ADDRESS__)
#include <atomic>
// The sanitizer's allocator interface (g++ ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                        void (*)(const volatile void*));
#else
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// One hook for every step the process watches: the sanitizer takes only a few, so one per kind of step would
// leave the later steps unwatched, reporting nothing.
struct THeapWatch {
    static inline std::atomic<std::size_t> Peak{0};
    static inline std::atomic<bool> Watching{false};
    static inline std::atomic<std::size_t> Total{0};
    static void Install()
    {
        [[maybe_unused]] static const int installed = __sanitizer_install_malloc_and_free_hooks(
            [](const volatile void*, std::size_t size) {
                Total += size;
                if (!Watching)
                    return;
                const std::size_t now = __sanitizer_get_current_allocated_bytes();
                for (std::size_t seen = Peak; now > seen && !Peak.compare_exchange_weak(seen, now);) {
                }
            },
            [](const volatile void*) {});
    }
};
#endif

inline std::size_t HeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// What Step leaves allocated (what it held only for a while is not counted).
template <typename Step>
std::ptrdiff_t HeapGrowth(Step&& step)
{
    const std::size_t before = HeapBytes();
    step();
    return std::ptrdiff_t(HeapBytes()) - std::ptrdiff_t(before);
}

// The most Step held at once above what was held before it, freed or not: what a load needs of the machine.
// Known only under AddressSanitizer, as BytesAllocated is (the hook sees every allocation, a library's too).
template <typename Step>
std::optional<std::size_t> PeakHeapGrowth(Step&& step)
{
#if defined(__SANITIZE_ADDRESS__)
    THeapWatch::Install();
    const std::size_t before = HeapBytes();
    THeapWatch::Peak = before;
    THeapWatch::Watching = true;
    step();
    THeapWatch::Watching = false;
    return THeapWatch::Peak - before;
#else
    step();
    return std::nullopt;
#endif
}

// Every byte Step asks for, freed or not: a step that copies its input again and again shows here. Known only
// under AddressSanitizer, whose allocator reports each allocation; nothing otherwise.
template <typename Step>
std::optional<std::size_t> BytesAllocated(Step&& step)
{
#if defined(__SANITIZE_ADDRESS__)
    THeapWatch::Install();
    const std::size_t before = THeapWatch::Total;
    step();
    return THeapWatch::Total - before;
#else
    step();
    return std::nullopt;
#endif
}
