// The dialog library stand-in: the next answers of its value-series dialog, its call log and loads, and
// host libraries taken out of the host folder (res.absent here, help.absent with the help verbs).
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "../Script.h"
#include "HostLibraryAbsence.h"
#include "host_standin/editres/Z6EditResStandin.h"

namespace z9script {
namespace {

// The folder of links that stands for the host folder while libraries are absent.
class AbsentLibraries {
  public:
    // The folder and the variable's value are taken before Set first changes Q7_HOST_DIR, so
    // mirrors are built from the original folder and Restore can put the old value back. An unset
    // variable leaves m_env without a value, which Restore keeps apart from one set to empty text.
    explicit AbsentLibraries(Script& script) : m_hostFolder(script.HostFolder()) {
        if (const char* env = std::getenv("Q7_HOST_DIR")) m_env = env;
    }
    ~AbsentLibraries() {
        Restore();
        RemoveMirror();
    }

    void Set(const std::string& file, bool absent) {
        // insert and erase tell whether the set changed. Asking again for a state a file already
        // has returns here and keeps the current mirror.
        if (absent ? !m_absent.insert(file).second : m_absent.erase(file) == 0) return;
        RemoveMirror();
        if (m_absent.empty()) return Restore();
        namespace fs = std::filesystem;
        // mkdtemp replaces the X characters in place, so folder must be a writable string and
        // holds the real name only afterwards.
        std::string folder = (fs::temp_directory_path() / "z9main_host_XXXXXX").string();
        if (!::mkdtemp(folder.data())) throw ScriptError("no host folder can be made beside " + m_hostFolder);
        m_mirror = folder;
        std::error_code ec;
        // Names are compared whole. With only Z6EditRes.so absent, a host folder of that file and
        // two others gives a mirror of two links.
        for (const auto& entry : fs::directory_iterator(m_hostFolder, ec))
            if (!m_absent.count(entry.path().filename().string()))
                fs::create_symlink(entry.path(), m_mirror / entry.path().filename(), ec);
        ::setenv("Q7_HOST_DIR", (m_mirror.string() + "/").c_str(), 1);
    }

  private:
    void Restore() {
        if (m_env)
            ::setenv("Q7_HOST_DIR", m_env->c_str(), 1);
        else
            ::unsetenv("Q7_HOST_DIR");
    }
    void RemoveMirror() {
        std::error_code ec;
        if (!m_mirror.empty()) std::filesystem::remove_all(m_mirror, ec); // the links, not what they name
        m_mirror.clear();
    }

    std::string m_hostFolder;
    std::optional<std::string> m_env;
    std::set<std::string> m_absent;
    std::filesystem::path m_mirror;
};

Json ScriptAnswer(Script&, const Args& a) {
    a.Expect(1);
    const std::optional<std::string> answer = a.OptBytes(1);
    Z6EDITRESSTANDIN_ScriptEditIterate(answer ? answer->c_str() : nullptr);
    return Z6EDITRESSTANDIN_GetScriptedCount();
}

Json Log(Script&, const Args& a) {
    a.Expect(0);
    // The lines become JSON before the log is cleared, so an answer holds just what was logged
    // since the last clear.
    Json lines = LinesToJson(Z6EDITRESSTANDIN_GetCallLog());
    Z6EDITRESSTANDIN_ClearCallLog();
    return lines;
}

Json Loads(Script&, const Args& a) {
    a.Expect(0);
    return {{"loads", Z6EDITRESSTANDIN_GetLoadCount()}, {"loaded", Z6EDITRESSTANDIN_IsLoaded()}};
}

Json Reset(Script&, const Args& a) {
    a.Expect(0);
    Z6EDITRESSTANDIN_Reset();
    return nullptr;
}

Json Absent(Script& s, const Args& a) {
    a.Expect(1);
    SetHostLibraryAbsent(s, "Z6EditRes.so", a.Int(1) != 0);
    return nullptr;
}

const VerbGroup kVerbs{{"res.script", ScriptAnswer},
                       {"res.log", Log},
                       {"res.loads", Loads},
                       {"res.reset", Reset},
                       {"res.absent", Absent}};

} // namespace

void SetHostLibraryAbsent(Script& script, const std::string& file, bool absent) {
    script.Extension<AbsentLibraries>().Set(file, absent);
}

} // namespace z9script
