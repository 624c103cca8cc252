// The help library stand-in: the help calls made since the last look.
#include "../Script.h"
#include "host_standin/help/Q7HLPStandin.h"

namespace z9script {
namespace {

Json Log(Script&, const Args& a) {
    a.Expect(0);
    Json lines = LinesToJson(Q7HLPSTANDIN_GetCallLog());
    Q7HLPSTANDIN_ClearCalls();
    return lines;
}

const VerbGroup kVerbs{{"help.log", Log}};

} // namespace
} // namespace z9script
