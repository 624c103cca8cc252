// The help library stand-in: the help calls made since the last look, its loads, and its absence.
#include "../Script.h"
#include "HostLibraryAbsence.h"
#include "host_standin/help/Q7HLPStandin.h"

namespace z9script {
namespace {

Json Log(Script&, const Args& a) {
    a.Expect(0);
    Json lines = LinesToJson(Q7HLPSTANDIN_GetCallLog());
    Q7HLPSTANDIN_ClearCalls();
    return lines;
}

Json Loads(Script&, const Args& a) {
    a.Expect(0);
    return {{"loads", Q7HLPSTANDIN_GetLoadCount()}, {"loaded", Q7HLPSTANDIN_IsLoaded()}};
}

Json Absent(Script& s, const Args& a) {
    a.Expect(1);
    SetHostLibraryAbsent(s, "Q7HLP.so", a.Int(1) != 0);
    return nullptr;
}

const VerbGroup kVerbs{{"help.log", Log}, {"help.loads", Loads}, {"help.absent", Absent}};

} // namespace
} // namespace z9script
