// memcpy and memmove of this test program stand before the C library's (and the sanitizer's, which stand before
// those): each counts what it copies, then hands the call on. Qt's copies reach them too.
#include "CopiedBytes.h"
#include <atomic>
#include <dlfcn.h>

namespace {

using TCopy = void* (*)(void*, const void*, std::size_t);

std::atomic<bool> gCounting{false};
std::atomic<std::size_t> gBytes{0};
thread_local bool tFinding = false;

// A copy asked for while the next one is being found: byte by byte, through volatile so that no compiler makes
// it a call to memmove again.
void* CopyByBytes(void* To, const void* From, std::size_t N)
{
    volatile unsigned char* to = static_cast<unsigned char*>(To);
    const volatile unsigned char* from = static_cast<const unsigned char*>(From);
    if (to < from)
        for (std::size_t i = 0; i < N; ++i)
            to[i] = from[i];
    else
        for (std::size_t i = N; i > 0; --i)
            to[i - 1] = from[i - 1];
    return To;
}

void* Counted(const char* Name, std::atomic<TCopy>& Next, void* To, const void* From, std::size_t N)
{
    if (gCounting.load(std::memory_order_relaxed))
        gBytes.fetch_add(N, std::memory_order_relaxed);
    TCopy next = Next.load(std::memory_order_acquire);
    if (!next) {
        if (tFinding)
            return CopyByBytes(To, From, N);
        tFinding = true;
        next = reinterpret_cast<TCopy>(dlsym(RTLD_NEXT, Name));
        tFinding = false;
        Next.store(next, std::memory_order_release);
    }
    return next(To, From, N);
}

std::atomic<TCopy> gMemcpy{nullptr};
std::atomic<TCopy> gMemmove{nullptr};

} // namespace

extern "C" void* memcpy(void* __restrict To, const void* __restrict From, std::size_t N) noexcept
{
    return Counted("memcpy", gMemcpy, To, From, N);
}

extern "C" void* memmove(void* To, const void* From, std::size_t N) noexcept
{
    return Counted("memmove", gMemmove, To, From, N);
}

std::size_t BytesCopiedWhile(void (*Step)(void*), void* Context)
{
    const std::size_t before = gBytes.load();
    gCounting = true;
    Step(Context);
    gCounting = false;
    return gBytes.load() - before;
}
