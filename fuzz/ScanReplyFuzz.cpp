// The module scan's reading of a controller's module-list reply, on any bytes up to 4,096 (the most a
// scan takes). Checked beyond "no crash": the result is 0, one of the negative codes or a status byte;
// a failure stores nothing; success stores 1 to 16 records, no more than announced, each with its slot
// read little-endian and a model name that is "EMPTY" for an empty device code, else the table's name
// for the code or the code itself, NUL-terminated within its 32 bytes; reading without a record array
// gives the same result and count.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ModelAliasTable.h"
#include "ModuleListReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxScanReply) return 0;
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    ScannedModuleRecord records[kMaxScanRecords];
    int count = -100;
    const int result = ParseModuleListReply(reply, records, &count);
    FUZZ_CHECK(result == 0 || result == kScanMalformed || result == kScanWrongCommand ||
                   result == kScanNoRecords || (result >= 1 && result <= 255),
               {"reply", reply});
    int countOnly = -100;
    FUZZ_CHECK(ParseModuleListReply(reply, nullptr, &countOnly) == result && countOnly == count,
               {"reply", reply});
    if (result != 0) {
        FUZZ_CHECK(count == -100, {"reply", reply});
        return 0;
    }
    FUZZ_CHECK(size == AnnouncedReplySize(reply) && count >= 1 &&
                   count <= static_cast<int>(kMaxScanRecords) && count <= data[7] && data[6] == 0,
               {"reply", reply});
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* wire = data + 8 + i * ScannedModuleRecord::kWireSize;
        const auto slot =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(wire[0]) | wire[1] << 8 | wire[2] << 16 |
                                      static_cast<std::uint32_t>(wire[3]) << 24);
        const std::string_view field(reinterpret_cast<const char*>(wire + 8),
                                     ScannedModuleRecord::kModelSize);
        const std::string code(field.substr(0, std::min(field.find('\0'), std::size_t{31})));
        const char* alias = FindModelByDeviceCode(code);
        const std::string expected = code.empty() ? "EMPTY" : alias != nullptr ? alias : code;
        FUZZ_CHECK(records[i].nSlot == slot && records[i].szModel[31] == '\0' &&
                       records[i].Model() == expected,
                   {"reply", reply}, {"model", records[i].Model()}, {"expected", expected});
    }
    return 0;
}
