// The host's main program, as far as this project needs it: without arguments its main window and
// message loop; "script" runs host and user actions read as JSON lines; the rest are demonstrations that
// load the plug-ins from its own folder the way the host does.
#include <cstdio>
#include <string>

#include "Demos.h"
#include "Modes.h"
#include "platform/Module.h"

int main(int argc, char** argv) {
    if (argc < 2) return RunMainWindow();
    const std::string what = argv[1];
    if (what == "script") return RunScript(argc - 2, argv + 2);
    if (what == "demo" || what == "mtsh") return RunMTSHDemo(platform::GetHostProgramFolder());
    std::fprintf(stderr, "usage: Z9Main [script [FILE] | demo | mtsh]\n");
    return 2;
}
