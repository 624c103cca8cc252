// What the host does with the OPC UA server plug-in: ask its names, build a server bus with a server, a
// published folder and two variables through the plug-in's own commands, and run the project check
// against a project of the database stand-in, in which one of the two variables is missing.
//
//   Q7_HOST_DIR=<stage>/bin opcua_demo <project folder>
//
// The project folder is created when it is missing (its parent must exist) and gets a project when it
// has none. Exit code 0 when the check reported exactly the missing variable.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "host_standin/db/Q7DBStandin.h"
#include "platform/Files.h"
#include "platform/Module.h"

namespace {

constexpr int kGetDriverName = 0;
constexpr int kGetDriverVersion = 2;
constexpr int kSetProjectPath = 3;
constexpr int kGetDefault = 13;
constexpr int kSetPropValue = 16;
constexpr int kCheckTree = 18;
constexpr int kGetLabel = 19;
constexpr int kGetMessages = 29;
constexpr int kGetRuntimeDriverName = 30;

using Command = std::intptr_t (*)(int, int*, const char*, int, char*);

class Plugin {
  public:
    explicit Plugin(const std::string& path) : m_library(platform::Library::Load(path)) {
        if (m_library) m_command = m_library->Get<Command>("Q7BUSDRIVER_Command");
    }
    bool Loaded() const { return m_command != nullptr; }

    std::intptr_t Call(int code, const std::string& descriptor = "", int index = 0,
                       const std::string& text = "") const {
        int handled = 0;
        std::string buffer = text;
        return m_command(code, &handled, descriptor.c_str(), index, buffer.data());
    }
    // The text a command answers; the plug-in keeps it only until its next call.
    std::string Text(int code, const std::string& descriptor = "", int index = 0,
                     const std::string& text = "") const {
        const std::intptr_t address = Call(code, descriptor, index, text);
        return address ? reinterpret_cast<const char*>(address) : "";
    }
    // As the host does: the plug-in decides, and an accepted value is written into the descriptor.
    bool SetValue(std::string& descriptor, int index, const std::string& key,
                  const std::string& value) const {
        if (Call(kSetPropValue, descriptor, index, value) != 1) return false;
        const std::size_t field = descriptor.find("\t" + key + "=");
        if (field == std::string::npos) return false;
        const std::size_t start = field + key.size() + 2;
        const std::size_t end = descriptor.find('\t', start);
        descriptor.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
        return true;
    }

  private:
    std::unique_ptr<platform::Library> m_library;
    Command m_command = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <project folder>\n", argv[0]);
        return 2;
    }
    const std::string project = argv[1];
    if (!platform::FolderExists(project) && platform::CreateFolder(project) != platform::FileError::None) {
        std::fprintf(stderr, "the folder %s cannot be created\n", project.c_str());
        return 2;
    }
    if (!Q7DBSTANDIN_HasProject(project.c_str()) && !Q7DBSTANDIN_CreateProject(project.c_str())) {
        std::fprintf(stderr, "no project can be made in %s\n", project.c_str());
        return 2;
    }
    if (!Q7DBSTANDIN_FindVar(project.c_str(), "(Global)", "Motor1"))
        Q7DBSTANDIN_AddVar(project.c_str(), "(Global)", "Motor1", "BOOL", 0, 0);

    const std::string hostFolder = platform::GetHostProgramFolder();
    const Plugin plugin(hostFolder + "Q7BusOpcUaServ2.so");
    if (!plugin.Loaded()) {
        std::fprintf(stderr, "Q7BusOpcUaServ2.so could not be loaded from %s\n", hostFolder.c_str());
        return 2;
    }
    std::printf("== OPC UA server plug-in\n");
    std::printf("driver name:         %s\n", plugin.Text(kGetDriverName).c_str());
    std::printf("runtime driver name: %s\n", plugin.Text(kGetRuntimeDriverName).c_str());
    std::printf("driver version:      0x%lx\n", static_cast<long>(plugin.Call(kGetDriverVersion)));
    plugin.Call(kSetProjectPath, "", 0, project);

    const std::string bus = plugin.Text(kGetDefault, "1\t1", -1);
    const std::string server = plugin.Text(kGetDefault, "2\t2", -1, bus);
    std::string folder = plugin.Text(kGetDefault, "3\t3", -1, server);
    plugin.SetValue(folder, 0, "GRP_NAME", "Pumps");
    std::string present = plugin.Text(kGetDefault, "4\t4", -1, folder);
    plugin.SetValue(present, 0, "NAME", "Motor1");
    std::string missing = plugin.Text(kGetDefault, "4\t5", -1, folder);
    plugin.SetValue(missing, 0, "NAME", "Pump2");
    plugin.SetValue(missing, 1, "NodeName", "SecondPump");

    const std::string nodes[] = {bus, server, folder, present, missing};
    std::printf("\nnodes:\n");
    std::string tree;
    for (const std::string& node : nodes) {
        std::printf("  %c %s\n", node[0], plugin.Text(kGetLabel, node).c_str());
        tree += (tree.empty() ? "" : "\r\n") + node;
    }
    const std::size_t setting = server.find("\tSetting=") + 9;
    std::printf("server configuration: %zu bytes of JSON in \"Setting\"\n",
                server.find('\t', setting) - setting);

    const std::intptr_t result = plugin.Call(kCheckTree, "", 0, tree);
    const std::string messages = plugin.Text(kGetMessages);
    std::printf("\nproject check of %s: %ld\nmessages:\n%s", project.c_str(), static_cast<long>(result),
                messages.c_str());
    const bool expected =
        result == 0 &&
        messages == "[[OPC_UA_Server2]: (1): ***ERROR*** 'Pump2' The variable does not exist!\r\n";
    return expected ? 0 : 1;
}
