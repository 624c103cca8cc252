#pragma once
// Where the PAC I/O code lives: the library (or, in a test, the program) that holds this model code. The
// catalogue folder, module libraries, pictures and the driver version are found from it.
#include <string>

// Full path of the file; "" when unknown.
std::string GetPacIoPluginPath();
// Its folder with a trailing '/'; "" when unknown.
std::string GetPacIoPluginFolder();
