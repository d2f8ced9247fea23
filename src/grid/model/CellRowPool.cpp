#include "grid/model/CellRowPool.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VX_ASAN 1
#endif

#ifdef VX_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define VX_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VX_POISON(p, n) ((void)(p), (void)(n))
#define VX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

// A page starts with its header; its lists follow, all of one length. A freed list holds the next free one.
struct TCellRowPool::TPage {
    TPage* Prev = nullptr;
    TPage* Next = nullptr;
    void* FreeList = nullptr;
    std::size_t Bump = 0;   // the first byte never handed out
    std::size_t Used = 0;
    std::size_t Class = 0;
    bool Open = false;      // in the list of pages with room
};

namespace {

constexpr std::size_t kFirst = 64;   // the lists start past the header, on a cache line
static_assert(sizeof(void*) <= TCellRowPool::kGrain);

std::size_t ClassOf(std::size_t Bytes)
{
    return std::max<std::size_t>((Bytes + TCellRowPool::kGrain - 1) / TCellRowPool::kGrain, 1);
}

// Pages are aligned to their size, so that a list finds its page by its address. The leak checker is told to
// look into them for the texts the cells point to, as it looks into the heap.
void* MapPage()
{
    const std::size_t size = TCellRowPool::kPageBytes;
    void* raw = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + size - 1) & ~(std::uintptr_t(size) - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    if (const std::uintptr_t tail = start + 2 * size - (aligned + size); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
#ifdef VX_ASAN
    __lsan_register_root_region(reinterpret_cast<void*>(aligned), size);
#endif
    return reinterpret_cast<void*>(aligned);
}

void UnmapPage(void* Page)
{
#ifdef VX_ASAN
    VX_UNPOISON(Page, TCellRowPool::kPageBytes);   // the system may map the addresses again for anyone
    __lsan_unregister_root_region(Page, TCellRowPool::kPageBytes);
#endif
    munmap(Page, TCellRowPool::kPageBytes);
}

} // namespace

TCellRowPool& TCellRowPool::Shared()
{
    static auto* pool = new TCellRowPool;   // never destroyed: lists may be freed by other statics' destructors
    return *pool;
}

TCellRowPool::~TCellRowPool()
{
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (FOpen[c]) {
            TPage* page = FOpen[c];
            Unlink(page);
            UnmapPage(page);
        }
        if (FSpare[c])
            UnmapPage(FSpare[c]);
    }
}

std::size_t TCellRowPool::Pages() const
{
    return FPages;
}

TCellRowPool::TPage* TCellRowPool::NewPage(std::size_t Class)
{
    static_assert(sizeof(TPage) <= kFirst);
    TPage* page = FSpare[Class];
    if (page) {
        FSpare[Class] = nullptr;
    } else {
        page = new (MapPage()) TPage;
        ++FPages;
        VX_POISON(reinterpret_cast<char*>(page) + kFirst, kPageBytes - kFirst);
    }
    page->Class = Class;
    page->Bump = kFirst;
    page->FreeList = nullptr;
    page->Used = 0;
    Link(page);
    return page;
}

void TCellRowPool::Link(TPage* Page)
{
    Page->Open = true;
    Page->Prev = nullptr;
    Page->Next = FOpen[Page->Class];
    if (Page->Next)
        Page->Next->Prev = Page;
    FOpen[Page->Class] = Page;
}

void TCellRowPool::Unlink(TPage* Page)
{
    if (Page->Prev)
        Page->Prev->Next = Page->Next;
    else
        FOpen[Page->Class] = Page->Next;
    if (Page->Next)
        Page->Next->Prev = Page->Prev;
    Page->Prev = Page->Next = nullptr;
    Page->Open = false;
}

// An empty page is kept as its length's spare, or given back.
void TCellRowPool::Release(TPage* Page)
{
    Unlink(Page);
    if (!FSpare[Page->Class]) {
        VX_POISON(reinterpret_cast<char*>(Page) + kFirst, kPageBytes - kFirst);
        FSpare[Page->Class] = Page;
        return;
    }
    Page->~TPage();
    UnmapPage(Page);
    --FPages;
}

void* TCellRowPool::Allocate(std::size_t Bytes)
{
    if (Bytes > kLargest)
        return ::operator new(Bytes);
    const std::size_t cls = ClassOf(Bytes);
    const std::size_t size = cls * kGrain;
    TPage* page = FOpen[cls] ? FOpen[cls] : NewPage(cls);
    void* p;
    if (page->FreeList) {
        p = page->FreeList;
        VX_UNPOISON(p, sizeof(void*));
        page->FreeList = *static_cast<void**>(p);
    } else {
        p = reinterpret_cast<char*>(page) + page->Bump;
        page->Bump += size;
    }
    VX_UNPOISON(p, size);
    ++page->Used;
    if (!page->FreeList && page->Bump + size > kPageBytes)
        Unlink(page);
    return p;
}

void TCellRowPool::Free(void* P, std::size_t Bytes)
{
    if (!P)
        return;
    if (Bytes > kLargest) {
        ::operator delete(P);
        return;
    }
    const std::size_t size = ClassOf(Bytes) * kGrain;
    auto* page = reinterpret_cast<TPage*>(reinterpret_cast<std::uintptr_t>(P) & ~(std::uintptr_t(kPageBytes) - 1));
    *static_cast<void**>(P) = page->FreeList;
    page->FreeList = P;
    VX_POISON(static_cast<char*>(P) + sizeof(void*), size - sizeof(void*));
    --page->Used;
    if (!page->Open)   // it was full
        Link(page);
    if (page->Used == 0)
        Release(page);
}
