#pragma once
// The cell lists of grid rows live on pages of their own, one list length per page. A column inserted into a
// large grid moves every row into a longer list; from the common heap, the shorter lists would leave holes
// between the cells' texts that no longer list fits, and the grid would keep their memory for good. Here the
// pages of the shorter lists empty as the rows leave them and go back to the system.
// One thread only: the grids' rows live and change on the thread that shows them, so the pool takes no lock.
#include <cstddef>
#include <cstdint>

class TCellRowPool {
public:
    static constexpr std::size_t kPageBytes = std::size_t(256) * 1024;
    static constexpr std::size_t kGrain = 32;                  // list lengths in bytes round up to this
    static constexpr std::size_t kLargest = 64 * kGrain;       // longer lists come from the heap

    TCellRowPool() = default;
    TCellRowPool(const TCellRowPool&) = delete;
    TCellRowPool& operator=(const TCellRowPool&) = delete;
    ~TCellRowPool();

    void* Allocate(std::size_t Bytes);
    void Free(void* P, std::size_t Bytes);
    std::size_t Pages() const;   // pages held, a spare per length included

    // The one the grids' cell lists use; it lives as long as the program.
    static TCellRowPool& Shared();

private:
    struct TPage;
    static constexpr std::size_t kClasses = kLargest / kGrain + 1;

    TPage* NewPage(std::size_t Class);
    void Link(TPage* Page);
    void Unlink(TPage* Page);
    void Release(TPage* Page);

    TPage* FOpen[kClasses] = {};    // pages with room, by list length
    TPage* FSpare[kClasses] = {};   // one emptied page kept, so that a row growing and shrinking maps none
    std::size_t FPages = 0;
};

template <typename T>
struct TCellRowAllocator {
    using value_type = T;
    TCellRowAllocator() = default;
    template <typename U>
    TCellRowAllocator(const TCellRowAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t N) { return static_cast<T*>(TCellRowPool::Shared().Allocate(N * sizeof(T))); }
    void deallocate(T* P, std::size_t N) noexcept { TCellRowPool::Shared().Free(P, N * sizeof(T)); }
    friend bool operator==(const TCellRowAllocator&, const TCellRowAllocator&) { return true; }
};
