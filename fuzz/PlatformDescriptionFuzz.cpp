// The wizard reading a downloaded platform description ("platform.cfg" as the middleware leaves it in
// the download target) of any bytes, and, when it accepts it, storing it as a detected configuration
// and adding the detected controller to the controller list, as the Auto-Detect button does.
// Checked beyond "no crash": a refused file leaves the engine unloaded with the refusal text and writes
// nothing; an accepted one gives the names the file holds, stores exactly one file, in the configuration
// folder, under the configuration name, and the controller it adds is read back under the same name by
// the next run of the wizard; nothing else in the installation changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "FuzzCheck.h"
#include "ProjectWizard.h"
#include "platform/Files.h"
#include "platform/Utf16.h"

namespace {

namespace fs = std::filesystem;
using platform::ToUtf16;
using platform::ToUtf8;

const char* const kControllerList = "[CONTROLLER]\r\nCTRL1=VX1010\r\nCTRL2=Not Selected\r\n";

// A host folder and a data folder as an installation has them, made once and removed at the end.
class Installation {
  public:
    Installation() {
        std::string templ = (fs::temp_directory_path() / "q7_fuzz_wizard_XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        m_root = templ;
        for (const char* folder : {"host", "host/IOD", "data", "data/Halvren", "data/CONFIG", "parent"})
            fs::create_directory(m_root + "/" + folder);
        Write("host/Q7ROOT.INI", "[ROOT]\r\nDATA=" + m_root + "/data\r\n");
        Write("host/IOD/MTSH.iod", "");
        Write("host/IOD/CANOPEN.iod", "");
        Write("data/Q7.INI", "[LANGUAGE]\r\nLg=USA\r\n");
        Write("data/Halvren/Controller.cfg", kControllerList);
        ::setenv("Q7_HOST_DIR", (m_root + "/host").c_str(), 1);
        m_initial = Snapshot();
    }
    ~Installation() {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    const std::string& Root() const { return m_root; }
    void Write(const std::string& relative, const std::string& content) const {
        platform::WriteTextFile(m_root + "/" + relative, content);
    }
    // Every file and folder below the root, by relative path, with its content ("/" for a folder).
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
            const std::string relative = fs::relative(entry.path(), m_root).string();
            std::string content = "/";
            if (!entry.is_directory()) platform::ReadTextFile(entry.path().string(), content);
            entries[relative] = content;
        }
        return entries;
    }
    // Back to the state it was made in.
    void Restore() const {
        const auto now = Snapshot();
        for (auto it = now.rbegin(); it != now.rend(); ++it) {
            if (m_initial.count(it->first)) continue;
            std::error_code ec;
            fs::remove_all(m_root + "/" + it->first, ec);
        }
        Write("data/Halvren/Controller.cfg", kControllerList);
    }
    const std::map<std::string, std::string>& Initial() const { return m_initial; }

  private:
    std::string m_root;
    std::map<std::string, std::string> m_initial;
};

// Only LF ends a line of a profile file; a lone CR stays in a value (names refuse it, see below).
bool HasLineFeed(const std::u16string& text) {
    return text.find(u'\n') != std::u16string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Installation installation;
    const std::string input(reinterpret_cast<const char*>(data), size);

    wizard::CProjectWizard engine;
    FUZZ_CHECK(engine.InitWizard(u"Proj", ToUtf16(installation.Root() + "/parent")) == 0);
    FUZZ_CHECK(engine.PrepareTempFolder() == 0);
    // What the middleware's file transfer leaves in the download target.
    FUZZ_CHECK(platform::WriteTextFile(ToUtf8(engine.GetDownloadTarget()), input) ==
               platform::FileError::None);
    const auto received = installation.Snapshot();

    if (engine.ReadDownloadedConfig() != 0) {
        FUZZ_CHECK(!engine.IsLoaded() &&
                       engine.GetErrorText() == u"Downloaded configuration file is not supported!",
                   {"file", input});
        FUZZ_CHECK(installation.Snapshot() == received, {"file", input});
        installation.Restore();
        return 0;
    }

    const wizard::PlatformRuntimeInfo& info = engine.GetPlatformInfo();
    FUZZ_CHECK(engine.IsLoaded() && engine.IsDetectedConfigSafe(), {"file", input});
    FUZZ_CHECK(!info.controllerName.empty() && !info.major.empty() && !info.minor1.empty() &&
                   !info.minor2.empty() && !info.cycleTime.empty(),
               {"file", input});
    FUZZ_CHECK(info.versionText == u"V" + info.major + u"-" + info.minor1 + u"-" + info.minor2 &&
                   info.configName == info.controllerName + u"_" + info.versionText,
               {"file", input});
    for (const std::u16string* value : {&info.controllerName, &info.major, &info.minor1, &info.minor2,
                                        &info.os, &info.date, &info.cycleTime, &info.ctseg})
        FUZZ_CHECK(!HasLineFeed(*value) && value->size() < 512, {"file", input}, {"value", ToUtf8(*value)});

    for (const std::u16string* part : {&info.controllerName, &info.major, &info.minor1, &info.minor2})
        FUZZ_CHECK(part->find_first_of(u"\r/\\:") == std::u16string::npos &&
                       part->find(u"..") == std::u16string::npos,
                   {"file", input}, {"name", ToUtf8(*part)});
    const std::string name = ToUtf8(info.controllerName);
    const std::string stored = "data/CONFIG/" + ToUtf8(info.configName) + ".cfg";
    if (engine.StoreDetectedConfig() == 0) {
        FUZZ_CHECK(engine.FindStoredConfig() == 1, {"file", input}, {"stored as", stored});
        auto expected = installation.Initial();
        const auto now = installation.Snapshot();
        FUZZ_CHECK(now.count(stored) == 1, {"file", input}, {"stored as", stored});
        expected[stored] = now.at(stored);
        FUZZ_CHECK(now == expected, {"file", input}, {"stored as", stored});
    } else {
        auto expected = installation.Initial();
        FUZZ_CHECK(installation.Snapshot() == expected, {"file", input}, {"not stored as", stored});
    }

    if (!engine.IsControllerListed()) {
        if (engine.AddDetectedController() == 0) {
            wizard::CProjectWizard next;
            FUZZ_CHECK(next.InitWizard(u"Proj", ToUtf16(installation.Root() + "/parent")) == 0);
            const auto& list = next.GetControllerList();
            FUZZ_CHECK(list.size() == 3 && list[0] == u"VX1010" && list[1] == u"Not Selected" &&
                           list[2] == info.controllerName,
                       {"file", input}, {"controller", name},
                       {"list file", installation.Snapshot()["data/Halvren/Controller.cfg"]});
        }
    }
    installation.Restore();
    return 0;
}
