#pragma once
// Host libraries that the script takes out of the host program's folder as the system sees it: the
// system's libraries then find the folder without them, as on a host where they are not installed.
#include <string>

namespace z9script {

class Script;

// Takes the library file (a name in the host folder, "Z6EditRes.so") out of the folder or puts it back.
// The folder the system then sees (Q7_HOST_DIR) is a folder beside the host's that holds links to every
// other entry of it; with nothing taken out it is the host's folder itself again. Throws ScriptError
// when the folder cannot be made.
void SetHostLibraryAbsent(Script& script, const std::string& file, bool absent);

} // namespace z9script
