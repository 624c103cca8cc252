// The colour and bitmap library stand-in: its call log, colours and scripted failures.
#include "../Script.h"
#include "host_standin/gdi/Q7GDIStandin.h"

namespace z9script {
namespace {

Json Log(Script&, const Args& a) {
    a.Expect(0);
    Json lines = LinesToJson(Q7GDISTANDIN_GetCallLog());
    Q7GDISTANDIN_ClearCallLog();
    return lines;
}

Json Fail(Script&, const Args& a) {
    a.Expect(2);
    const std::string function = a.Text(1);
    if (!Q7GDISTANDIN_FailCall(function.c_str(), a.Int32(2))) a.Fail(1, "is no export of Q7GDI");
    return nullptr;
}

Json ClearFailures(Script&, const Args& a) {
    a.Expect(0);
    Q7GDISTANDIN_ClearFailures();
    return nullptr;
}

Json Color(Script&, const Args& a) {
    a.Expect(1);
    return Q7GDI_GetColor(a.Int32(1));
}

Json SetColor(Script&, const Args& a) {
    a.Expect(2);
    const std::int64_t colour = a.Int(2);
    // Checked on the 64-bit number, before the cast to 32 bits could cut it down: 0xFFFFFF passes,
    // 0x1000000 is refused.
    if (colour < 0 || colour > 0xFFFFFF) a.Fail(2, "must be a colour 0x00BBGGRR");
    if (!Q7GDISTANDIN_SetColor(a.Int32(1), static_cast<std::uint32_t>(colour))) a.Fail(1, "must be 0 to 63");
    return nullptr;
}

Json Reset(Script&, const Args& a) {
    a.Expect(0);
    Q7GDISTANDIN_Reset();
    return nullptr;
}

const VerbGroup kVerbs{{"gdi.log", Log},     {"gdi.fail", Fail},         {"gdi.clearFailures", ClearFailures},
                       {"gdi.color", Color}, {"gdi.setColor", SetColor}, {"gdi.reset", Reset}};

} // namespace
} // namespace z9script
