#pragma once
// Memory of configuration nodes and their property lists. A check of a large tree makes and frees a few
// hundred thousand small blocks in one call. Through the C library's heap each call pays again for the
// pages that the heap gave back to the system at the end of the call before, for merging every freed
// block with its neighbours, and for following lists of freed blocks scattered over memory that left the
// caches. The pool packs blocks without headers in slabs it never gives back; once every block is free
// again (the end of an ordinary call) it hands the slabs out afresh from the start, so that the nodes of
// the next call lie in memory in the order they are made and walked. The first slabs are small, enough
// for the trees of most calls; the further ones are large pages, so that a walk over a tree of tens of
// megabytes does not also miss the processor's table of address translations at every 4 KiB.
#include <atomic>
#include <cstddef>
#include <new>

class BusBlockPool {
  public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargestPooled = 512; // larger blocks are the heap's
    static constexpr std::size_t kSlabSize = 64 * 1024; // the first slabs, from the heap
    static constexpr std::size_t kSmallSlabs = 32;
    static constexpr std::size_t kLargeSlabSize = 2 * 1024 * 1024; // the further ones, in large pages

    BusBlockPool() = default;
    // Frees the slabs: every block must have been released (or be no longer used).
    ~BusBlockPool();
    BusBlockPool(const BusBlockPool&) = delete;
    BusBlockPool& operator=(const BusBlockPool&) = delete;

    // A block of at least size bytes, aligned for any object of that size; throws std::bad_alloc. Both
    // may be called from any thread.
    void* Allocate(std::size_t size);
    // size must be the one the block was allocated with.
    void Release(void* block, std::size_t size) noexcept;
    // Blocks allocated and not released.
    std::size_t LiveBlocks() const { return m_live; }

    // The pool of nodes, living as long as the process. Null in builds with a sanitizer, whose checks of
    // every block (use after free, leaks) matter more there than speed.
    static BusBlockPool* ForNodes();

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab {
        Slab* next; // the slab made after this one
        std::size_t size;
    };
    static constexpr std::size_t kClasses = kLargestPooled / kGranule;
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    void* Carve(std::size_t rounded);
    Slab* MakeSlab();
    // Calls come from the host's one thread in practice: an uncontended flag costs least.
    void Lock() noexcept {
        while (m_busy.exchange(true, std::memory_order_acquire)) {
        }
    }
    void Unlock() noexcept { m_busy.store(false, std::memory_order_release); }

    std::atomic<bool> m_busy{false};

    FreeBlock* m_free[kClasses] = {};
    std::size_t m_live = 0;
    Slab* m_firstSlab = nullptr;
    Slab* m_lastSlab = nullptr;
    std::size_t m_slabs = 0;
    Slab* m_slab = nullptr;   // the slab being handed out
    char* m_unused = nullptr; // its rest, handed out front to back
    std::size_t m_unusedSize = 0;
};

// Plain-heap memory for BusBlockPool::ForNodes() when it is null.
inline void* BusAllocateNodeMemory(std::size_t size) {
    BusBlockPool* pool = BusBlockPool::ForNodes();
    return pool ? pool->Allocate(size) : ::operator new(size);
}
inline void BusReleaseNodeMemory(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (BusBlockPool* pool = BusBlockPool::ForNodes())
        pool->Release(block, size);
    else
        ::operator delete(block);
}

// A standard allocator over the node pool, for the containers a node holds.
template <class T> struct BusNodeAllocator {
    using value_type = T;
    BusNodeAllocator() = default;
    template <class U> BusNodeAllocator(const BusNodeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(BusAllocateNodeMemory(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BusReleaseNodeMemory(p, n * sizeof(T)); }
    template <class U> bool operator==(const BusNodeAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const BusNodeAllocator<U>&) const noexcept { return false; }
};
