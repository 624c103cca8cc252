#include "platform/Memory.h"

#include <sys/mman.h>

#include <new>

namespace platform {

namespace {
std::size_t WholePages(std::size_t size) {
    return (size + kLargePageSize - 1) / kLargePageSize * kLargePageSize;
}
} // namespace

void* AllocateLargePageMemory(std::size_t size) noexcept {
    if (size == 0) return nullptr;
    size = WholePages(size);
    // From the C++ heap, so that whoever counts the process's allocations sees these too.
    void* block = ::operator new(size, std::align_val_t{kLargePageSize}, std::nothrow);
    // Only a hint: without it the block stays in small pages.
    if (block) ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void FreeLargePageMemory(void* block, std::size_t size) noexcept {
    if (block && size) ::operator delete(block, std::align_val_t{kLargePageSize});
}

} // namespace platform
