// The host's main program, as far as this project needs it: it loads the plug-ins from its own folder
// the way the host does and runs the demonstrations.
#include <cstdio>
#include <cstring>
#include <string>

#include "Demos.h"
#include "platform/Module.h"

int main(int argc, char** argv) {
    const std::string folder = platform::GetHostProgramFolder();
    const std::string what = argc > 1 ? argv[1] : "demo";
    if (what == "demo" || what == "mtsh") return RunMTSHDemo(folder);
    std::fprintf(stderr, "usage: Z9Main [demo|mtsh]\n");
    return 2;
}
