#pragma once
// Memory in large pages, for allocators that keep big blocks for the life of the process.
#include <cstddef>

namespace platform {

// The large page: blocks of AllocateLargePageMemory are aligned to it and come in whole multiples of it.
constexpr std::size_t kLargePageSize = 2 * 1024 * 1024;

// size bytes (rounded up to whole large pages), aligned to kLargePageSize, which the system is
// asked to back with large pages: a walk over the block then needs one address-translation entry per
// large page instead of one per 4 KiB page. Where the system keeps to small pages the block works the
// same. Null when there is no memory. Give it back with FreeLargePageMemory and the same size.
void* AllocateLargePageMemory(std::size_t size) noexcept;
void FreeLargePageMemory(void* block, std::size_t size) noexcept;

} // namespace platform
