// Module and channel settings JSON: a stored Setting text of any bytes read by a module and by a channel
// variable, then a range and a value format set on the channel. The input is the Setting text, then
// 0x1E and the range, then 0x1E and the value format.
// Checked beyond "no crash": a text that does not parse leaves the settings object as it was; what is
// written parses again to the same object and is written again unchanged; a range and value format of
// any single-byte text read back unchanged, also from a new channel given the written Setting; and
// every other key of a stored object survives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "PIOM_Module.h"
#include "PIOM_Variable.h"
#include "SettingsJson.h"

namespace {

using nlohmann::json;

// Equal, but for numbers that JSON cannot write (infinities from out-of-range literals), which come
// back as null.
bool SameValue(const json& a, const json& b) {
    if (a.is_number_float() && !std::isfinite(a.get<double>())) return b.is_null();
    if (a.type() != b.type()) return a.is_number() && b.is_number() && a == b;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !SameValue(*it, *other)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

void CheckWrittenReadsBack(const json& value, const std::string& input) {
    const std::string written = DumpSettingsJson(value);
    json again = json::object({{"sentinel", 1}});
    FUZZ_CHECK(ParseSettingsJson(written, again), {"input", input}, {"written", written});
    FUZZ_CHECK(SameValue(value, again), {"input", input}, {"written", written});
    FUZZ_CHECK(DumpSettingsJson(again) == written, {"input", input}, {"written", written});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto parts = fuzz::SplitOn(input, "\x1e");
    const std::string setting(parts[0]);
    const std::string range(parts.size() > 1 ? parts[1] : std::string_view("4-20mA"));
    const std::string format(parts.size() > 2 ? parts[2] : std::string_view("ADC"));

    json parsed = json::object({{"sentinel", 1}});
    const bool valid = ParseSettingsJson(setting, parsed);
    if (!valid) FUZZ_CHECK(parsed == json::object({{"sentinel", 1}}), {"input", input});
    CheckWrittenReadsBack(parsed, input);

    // A module keeps its object when the text is not JSON, and writes back what it read.
    CPIOM_Module module;
    const std::string initial = module.m_strSetting;
    module.m_strSetting = setting;
    module.LoadSettingsJson();
    module.SaveSettingsJson();
    FUZZ_CHECK(module.m_strSetting == (valid ? DumpSettingsJson(parsed) : initial), {"input", input},
               {"module Setting", module.m_strSetting});

    // A channel reads its range and format from any object, and keeps what is set.
    CPIOM_Variable channel;
    channel.m_strSetting = setting;
    channel.LoadSettingsJson();
    channel.GetRange();
    channel.GetValueFormat();
    channel.SetRange(range);
    channel.SetValueFormat(format);
    FUZZ_CHECK(channel.GetRange() == range && channel.GetValueFormat() == format, {"input", input},
               {"Setting", channel.m_strSetting});
    CheckWrittenReadsBack(channel.m_jsonSettings, input);
    if (valid && parsed.is_object()) {
        for (auto it = parsed.begin(); it != parsed.end(); ++it) {
            if (it.key() == "rt" || it.key() == "vf") continue;
            auto kept = channel.m_jsonSettings.find(it.key());
            FUZZ_CHECK(kept != channel.m_jsonSettings.end() && SameValue(*it, *kept), {"input", input},
                       {"key", it.key()}, {"Setting", channel.m_strSetting});
        }
    }

    CPIOM_Variable copy;
    copy.m_strSetting = channel.m_strSetting;
    copy.LoadSettingsJson();
    FUZZ_CHECK(copy.GetRange() == range && copy.GetValueFormat() == format, {"input", input},
               {"Setting", channel.m_strSetting});
    FUZZ_CHECK(copy.m_strSetting == channel.m_strSetting, {"input", input}, {"Setting", channel.m_strSetting},
               {"after reading", copy.m_strSetting});
    FUZZ_CHECK(Utf8ToSingleByte(SingleByteToUtf8(setting)) == setting, {"input", input});
    return 0;
}
