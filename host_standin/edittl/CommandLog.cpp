/*
 * Stores each logged command as one record plus a run of NUL-ended texts in a shared block, and
 * hands it back by index. Add makes room, reserves the bytes and copies the texts; Read rebuilds
 * the pointers from the NULs. Records and blocks are both queues filled at the back and dropped
 * from the front, so a block can go as soon as the oldest record left lies in a later one.
 */
#include "CommandLog.h"

#include <algorithm>
#include <cstring>

void CommandLog::Add(std::intptr_t hwnd, std::span<const std::string_view> texts, std::intptr_t answer,
                     std::string_view fault) {
    if (m_records.size() >= kLimit) DropOldest();
    // Each text costs one byte more for its NUL: the single text "Empty" with no fault takes 6 + 1
    // = 7 bytes.
    std::size_t size = fault.size() + 1;
    for (const std::string_view text : texts)
        size += text.size() + 1;
    Record& record = m_records.emplace_back();
    record.hwnd = hwnd;
    record.answer = answer;
    record.argc = static_cast<std::uint32_t>(texts.size());
    char* out = Reserve(size, record.block);
    record.texts = out;
    auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
        *out++ = '\0';
    };
    for (const std::string_view text : texts)
        put(text);
    put(fault);
}

bool CommandLog::Read(std::size_t index, Z6EditTLLogEntry& entry) {
    if (index >= m_records.size()) return false;
    Record& record = m_records[index];
    if (!record.argv) record.argv = std::make_unique<const char*[]>(std::max<std::size_t>(1, record.argc));
    // The texts lie one after the other, the fault after the last.
    const char* text = record.texts;
    for (std::uint32_t i = 0; i < record.argc; ++i, text += std::strlen(text) + 1)
        record.argv[i] = text;
    entry.hwnd = record.hwnd;
    entry.argc = static_cast<int>(record.argc);
    entry.argv = record.argv.get();
    entry.answer = record.answer;
    entry.fault = text;
    return true;
}

void CommandLog::Clear() {
    m_records.clear();
    m_blocks.clear();
    m_firstBlock = 0;
    m_used = 0;
}

char* CommandLog::Reserve(std::size_t size, std::uint32_t& block) {
    // A record never spans two blocks: with 65000 of 65536 bytes used, a request for 600 starts a
    // new block. A request above kBlockSize gets a block of its own size.
    if (m_blocks.empty() || m_used + size > m_blocks.back().size) {
        Block fresh;
        fresh.size = std::max(kBlockSize, size);
        fresh.bytes = std::make_unique_for_overwrite<char[]>(fresh.size);
        m_blocks.push_back(std::move(fresh));
        m_used = 0;
    }
    block = m_firstBlock + static_cast<std::uint32_t>(m_blocks.size() - 1);
    char* at = m_blocks.back().bytes.get() + m_used;
    m_used += size;
    return at;
}

void CommandLog::DropOldest() {
    m_records.pop_front();
    // Blocks go in the order they were filled, once no entry left uses them; the last one is kept to fill.
    while (m_blocks.size() > 1 && (m_records.empty() || m_records.front().block != m_firstBlock)) {
        m_blocks.pop_front();
        ++m_firstBlock;
    }
}
