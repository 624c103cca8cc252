/*
 * Converts a record between its 40 wire bytes and its fields, and reads and writes the fixed text
 * field szModel within its 32 bytes.
 */
#include "ScannedModuleRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// Widening each byte before the shift keeps a top byte of 0x80 or more out of the sign bit of int.
std::uint32_t ReadLittle32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void WriteLittle32(unsigned char* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

ScannedModuleRecord ScannedModuleRecord::FromWire(const unsigned char* wire) {
    ScannedModuleRecord record;
    record.nSlot = static_cast<std::int32_t>(ReadLittle32(wire));
    record.nReserved = ReadLittle32(wire + 4);
    std::memcpy(record.szModel, wire + 8, kModelSize);
    return record;
}

void ScannedModuleRecord::ToWire(unsigned char* wire) const {
    WriteLittle32(wire, static_cast<std::uint32_t>(nSlot));
    WriteLittle32(wire + 4, nReserved);
    std::memcpy(wire + 8, szModel, kModelSize);
}

std::string ScannedModuleRecord::Model() const {
    // Without a NUL, find returns the end of the field, so all 32 bytes are taken.
    const char* end = std::find(szModel, szModel + kModelSize, '\0');
    return std::string(szModel, end);
}

void ScannedModuleRecord::SetModel(std::string_view text) {
    // Clearing first supplies the closing NUL and leaves no rest of a longer old name; text must
    // therefore not point into szModel.
    std::memset(szModel, 0, kModelSize);
    std::memcpy(szModel, text.data(), std::min(text.size(), kModelSize - 1));
}
