/*
 * Serves small blocks from lists of freed blocks, one list for each size class, and cuts a new
 * block from the current slab when the list is empty. Slabs form a chain in the order they were
 * made; carving walks along it and adds a slab only at its end. Allocate and Release change the
 * lists, the live count and the slab position under one lock, which larger blocks never take.
 */
#include "BusBlockPool.h"

#include "platform/Memory.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define Q7_BUS_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define Q7_BUS_POOL_OFF 1
#endif
#endif

static_assert(BusBlockPool::kLargeSlabSize % platform::kLargePageSize == 0, "large slabs are whole pages");

BusBlockPool::~BusBlockPool() {
    while (m_firstSlab) {
        Slab* next = m_firstSlab->next;
        // The size in the header tells which allocator the slab came from.
        if (m_firstSlab->size == kLargeSlabSize)
            platform::FreeLargePageMemory(m_firstSlab, kLargeSlabSize);
        else
            ::operator delete(m_firstSlab);
        m_firstSlab = next;
    }
}

BusBlockPool::Slab* BusBlockPool::MakeSlab() {
    static_assert(sizeof(Slab) <= kGranule, "a slab's header takes one granule");
    Slab* slab = nullptr;
    // The first 32 slabs of 64 KiB make 2 MiB before a large page is tried.
    if (m_slabs >= kSmallSlabs) {
        slab = static_cast<Slab*>(platform::AllocateLargePageMemory(kLargeSlabSize));
        if (slab) slab->size = kLargeSlabSize;
    }
    if (!slab) { // among the first, or no large page to be had
        slab = static_cast<Slab*>(::operator new(kSlabSize));
        slab->size = kSlabSize;
    }
    slab->next = nullptr;
    (m_lastSlab ? m_lastSlab->next : m_firstSlab) = slab;
    m_lastSlab = slab;
    ++m_slabs;
    return slab;
}

void* BusBlockPool::Allocate(std::size_t size) {
    // With 0, ClassOf would wrap around to an index far outside m_free.
    if (size == 0) size = 1;
    if (size > kLargestPooled) return ::operator new(size);
    // 20 bytes fall in class 1, whose blocks have 32 bytes.
    const std::size_t index = ClassOf(size);
    Lock();
    void* block = m_free[index];
    try {
        if (block)
            m_free[index] = m_free[index]->next;
        else
            block = Carve((index + 1) * kGranule);
    } catch (...) {
        // The flag has no owner to clear it: left set, it would make the next caller spin forever.
        Unlock();
        throw;
    }
    ++m_live;
    Unlock();
    return block;
}

void* BusBlockPool::Carve(std::size_t rounded) {
    if (m_unusedSize < rounded) {
        // The rest of this slab (less than the block) stays unused until the slabs are handed out afresh.
        Slab* slab = m_slab ? m_slab->next : m_firstSlab;
        if (!slab) slab = MakeSlab();
        m_slab = slab;
        // Skipping a whole granule for the header keeps the blocks at multiples of 16 bytes from
        // the slab's start.
        m_unused = reinterpret_cast<char*>(slab) + kGranule;
        m_unusedSize = slab->size - kGranule;
    }
    void* block = m_unused;
    m_unused += rounded;
    m_unusedSize -= rounded;
    return block;
}

void BusBlockPool::Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Lock();
    if (--m_live == 0) {
        // Nothing is in use: the slabs are handed out again from the first.
        for (FreeBlock*& head : m_free)
            head = nullptr;
        // With no current slab and nothing unused, the next Carve starts at m_firstSlab.
        m_slab = nullptr;
        m_unused = nullptr;
        m_unusedSize = 0;
    } else {
        const std::size_t index = ClassOf(size);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = m_free[index];
        m_free[index] = freed;
    }
    Unlock();
}

BusBlockPool* BusBlockPool::ForNodes() {
#ifdef Q7_BUS_POOL_OFF
    return nullptr;
#else
    // Never deleted: a node may die after every other object, at the process's exit.
    static BusBlockPool* const pool = new BusBlockPool();
    return pool;
#endif
}
