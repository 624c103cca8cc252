#pragma once
// One slot record of a module scan: 40 bytes, also its layout on the wire (slot number, an unused
// number, and the device code, which the scan replaces by the model name). Read and written byte by
// byte in little-endian order, so the host's byte order and structure packing never matter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ScannedModuleRecord {
    static constexpr std::size_t kWireSize = 40;
    static constexpr std::size_t kModelSize = 32;

    std::int32_t nSlot = 0;
    std::uint32_t nReserved = 0; // copied from the reply, not used
    char szModel[kModelSize] = {};

    // The record in the 40 bytes at wire.
    static ScannedModuleRecord FromWire(const unsigned char* wire);
    void ToWire(unsigned char* wire) const;

    // szModel up to its first NUL, within its 32 bytes.
    std::string Model() const;
    // Clears szModel and writes text there, at most 31 bytes and a NUL.
    void SetModel(std::string_view text);
};
