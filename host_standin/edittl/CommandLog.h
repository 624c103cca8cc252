#pragma once
// The stand-in's log of every command to every control: the last kLimit entries, oldest first. Filling a
// grid line by line logs tens of thousands of commands, so an entry keeps its texts in large shared
// blocks instead of strings of its own, and its argument vector is made when the entry is first read.
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string_view>

#include "Z6EditTLStandin.h"

class CommandLog {
  public:
    // Older entries are dropped, so that a long demo run stays small.
    static constexpr std::size_t kLimit = 100000;

    void Add(std::intptr_t hwnd, std::span<const std::string_view> texts, std::intptr_t answer,
             std::string_view fault);
    std::size_t Count() const { return m_records.size(); }
    // False past the end. The entry's texts stay valid until it is dropped or the log cleared.
    bool Read(std::size_t index, Z6EditTLLogEntry& entry);
    void Clear();

  private:
    struct Record {
        std::intptr_t hwnd = 0;
        std::intptr_t answer = 0;
        const char* texts = nullptr; // argc texts, then the fault, each ended by its NUL
        std::uint32_t argc = 0;
        std::uint32_t block = 0; // serial number of the block holding the texts
        std::unique_ptr<const char*[]> argv;
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    // Below the C library's threshold for blocks of their own pages, which it would map and unmap each time.
    static constexpr std::size_t kBlockSize = 64 * 1024;

    char* Reserve(std::size_t size, std::uint32_t& block);
    void DropOldest();

    std::deque<Record> m_records;
    std::deque<Block> m_blocks;
    std::uint32_t m_firstBlock = 0; // serial number of m_blocks.front()
    std::size_t m_used = 0;         // bytes used in the last block
};
