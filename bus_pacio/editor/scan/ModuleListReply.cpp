/*
 * Turns the raw bytes of a module-list reply into records. The checks run from the frame to its
 * contents: size and first byte, command, status, record count; the later ones read bytes that the
 * earlier ones have shown to be there. Only then are the outputs written, so a failure leaves the
 * caller's count and records as they were.
 */
#include "ModuleListReply.h"

#include "ModelAliasTable.h"

#include <algorithm>
#include <cstring>

namespace {

unsigned Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

unsigned Little16(std::string_view bytes, std::size_t at) {
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

} // namespace

// L counts the bytes from the status on, so the six before it are added: one record gives L = 2 +
// 40 and a reply of 48 bytes.
std::size_t AnnouncedReplySize(std::string_view received) {
    return received.size() < 4 ? 0 : Little16(received, 2) + 6;
}

int ParseModuleListReply(std::string_view reply, ScannedModuleRecord* records, int* count) {
    if (reply.size() < 6 || Byte(reply, 0) != 0x3A || reply.size() != AnnouncedReplySize(reply))
        return kScanMalformed;
    const std::size_t length = Little16(reply, 2);
    if (Little16(reply, 4) != 0x0101 || length == 0) return kScanWrongCommand;
    // A status without a count: nothing to read the records by.
    if (length < 2) return kScanMalformed;
    if (const unsigned status = Byte(reply, 6); status != 0) return static_cast<int>(status);
    const std::size_t announced = Byte(reply, 7);
    // The announced number is checked before it is capped: 20 records need an L of at least 802,
    // though only 16 are taken.
    if (announced == 0 || length < 2 + ScannedModuleRecord::kWireSize * announced) return kScanNoRecords;

    const std::size_t found = std::min(announced, kMaxScanRecords);
    if (count != nullptr) *count = static_cast<int>(found);
    if (records == nullptr) return 0;
    for (std::size_t i = 0; i < found; ++i) {
        const auto* wire =
            reinterpret_cast<const unsigned char*>(reply.data() + 8 + i * ScannedModuleRecord::kWireSize);
        ScannedModuleRecord record = ScannedModuleRecord::FromWire(wire);
        // A device code is read up to its first NUL, at most 31 of its bytes.
        const std::string_view field(record.szModel, ScannedModuleRecord::kModelSize - 1);
        // SetModel clears szModel before it copies, so a code still viewed inside the record would
        // be lost; hence this copy.
        char code[ScannedModuleRecord::kModelSize];
        const std::size_t size = std::min(field.find('\0'), field.size());
        std::memcpy(code, field.data(), size);
        const std::string_view device(code, size);
        const char* alias = device.empty() ? "EMPTY" : FindModelByDeviceCode(device);
        record.SetModel(alias != nullptr ? std::string_view(alias) : device);
        records[i] = record;
    }
    return 0;
}
