// Drives Q7BusPacIo as the host does: every node is made and changed through Q7BUSDRIVER_Command and kept
// as descriptor text, the tree is checked against a sample project, then a configuration with one
// incompatible module is checked and its messages are shown.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Q7DBStandin.h"
#include "host_api/Q7DBSrv.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/ProfileString.h"

namespace {

using Command = std::intptr_t (*)(int, int*, const char*, int, char*);

// Holds only the entry point's address and speaks the plug-in's call convention: a code selects
// the operation, and the answer is read either as text or as a number. The library must stay
// loaded as long as a Plugin is in use.
class Plugin {
  public:
    explicit Plugin(Command command) : m_command(command) {}
    std::string Text(int code, const std::string& descriptor = "", int index = 0,
                     const std::string& text = "") const {
        // The entry point takes a writable char*, so it gets a private copy and the caller's text
        // stays unchanged.
        std::string buffer = text;
        int handled = 0;
        const std::intptr_t r = m_command(code, &handled, descriptor.c_str(), index, buffer.data());
        // The integer answer carries an address. Zero becomes an empty string; anything else is
        // copied before buffer goes out of scope, so the result does not depend on the plug-in's
        // storage.
        return r ? std::string(reinterpret_cast<const char*>(r)) : std::string();
    }
    // Same call as Text, but the raw integer is the answer itself and is not followed as an
    // address.
    std::intptr_t Number(int code, const std::string& descriptor = "", int index = 0,
                         const std::string& text = "") const {
        std::string buffer = text;
        int handled = 0;
        return m_command(code, &handled, descriptor.c_str(), index, buffer.data());
    }
    // A new node with default values; level > 1 asks the parent for it.
    std::string NewNode(int level, int id, const std::string& parent = "") const {
        // The request travels in the descriptor argument and the parent's node text in the text
        // argument. Level 3 with id 4 is sent as "3", a tab, then "4"; index is -1 because no
        // property is meant.
        return Text(13, std::to_string(level) + "\t" + std::to_string(id), -1, parent);
    }
    // As the host: the plug-in decides, and an accepted value is written into the node's field.
    void SetValue(std::string& descriptor, const std::string& key, const std::string& value) const {
        // Code 5 gives the number of properties and code 14 the key at an index. The index is
        // needed because the plug-in is asked by position, not by key.
        const int count = static_cast<int>(Number(5, descriptor));
        for (int i = 0; i < count; ++i) {
            if (Text(14, descriptor, i) != key) continue;
            // A zero answer is a refusal: the descriptor keeps its old value and the caller is not
            // told.
            if (Number(16, descriptor, i, value) == 0) return;
            // The leading tab and the trailing "=" make the match cover a whole key, so a longer
            // key that merely ends in the same letters is not hit.
            const std::string field = "\t" + key + "=";
            const size_t start = descriptor.find(field);
            const size_t end = descriptor.find('\t', start + field.size());
            // Only the characters between "=" and the next tab change, or up to the end for the
            // last field. Setting Address to 3 turns "Address=0" into "Address=3" and leaves the
            // neighbouring fields alone.
            descriptor.replace(start + field.size(),
                               (end == std::string::npos ? descriptor.size() : end) - (start + field.size()),
                               value);
            return;
        }
    }

  private:
    Command m_command;
};

struct Slot {
    int slot;
    const char* model;
};

// Bus, master and one module per slot; the digital input module gets two named channels.
std::vector<std::string> BuildTree(const Plugin& plugin, const std::vector<Slot>& slots) {
    // Nodes are stored parent first, each module followed directly by its channels. Ids follow the
    // same order: in main's first tree the bus is 1, the master 2, VX1010 3, VX-DI16 4, its
    // channels 5 and 6, and VX-AI8 7.
    std::vector<std::string> nodes;
    int id = 1;
    const std::string bus = plugin.NewNode(1, id++);
    std::string master = plugin.NewNode(2, id++, bus);
    // Set before any module is made, because each module is created from the master's text as it
    // stands then.
    plugin.SetValue(master, "BaudRate", "19200");
    nodes.push_back(bus);
    nodes.push_back(master);
    for (const Slot& s : slots) {
        std::string module = plugin.NewNode(3, id++, master);
        plugin.SetValue(module, "Address", std::to_string(s.slot));
        plugin.SetValue(module, "Name", s.model);
        // The vector receives a copy, so the address and name have to be set before this line.
        nodes.push_back(module);
        if (std::string(s.model) != "VX-DI16") continue;
        const std::pair<const char*, int> channels[] = {{"Start_Button", 0}, {"Stop_Button", 1}};
        for (const auto& [symbol, address] : channels) {
            std::string variable = plugin.NewNode(4, id++, module);
            plugin.SetValue(variable, "NAME", symbol);
            plugin.SetValue(variable, "Address", std::to_string(address));
            plugin.SetValue(variable, "Type", "BOOL");
            nodes.push_back(variable);
        }
    }
    return nodes;
}

std::string Join(const std::vector<std::string>& nodes) {
    std::string text;
    // The separator goes in front of a node only once text holds something, so there is none at
    // either end.
    for (const std::string& node : nodes)
        text += (text.empty() ? "" : "\r\n") + node;
    return text;
}

void ShowCheck(const Plugin& plugin, const char* title, const std::vector<std::string>& nodes) {
    // The whole tree goes over as one text. The check runs before the messages are fetched with
    // code 29.
    const std::intptr_t result = plugin.Number(18, "", 0, Join(nodes));
    std::string messages = plugin.Text(29);
    std::printf("\n%s: check answers %ld\n", title, static_cast<long>(result));
    if (messages.empty()) std::printf("  (no messages)\n");
    size_t start = 0;
    while (start < messages.size()) {
        size_t end = messages.find("\r\n", start);
        // The last message may lack a line break; its end is then the end of the text. For
        // "A\r\nB" the lines start at 0 and 3, and the next start, 6, ends the loop.
        if (end == std::string::npos) end = messages.size();
        std::printf("  %s\n", messages.substr(start, end - start).c_str());
        start = end + 2;
    }
}

// The sample project: a project of the database stand-in in the data folder, configured for VX1010.
std::string PrepareProject(const std::string& data) {
    const std::string projects = data + "/Projects";
    const std::string folder = projects + "/PacIoDemo";
    // The parent folder comes first, since the project folder lies inside it. The results are not
    // looked at here; whether the project opens decides success.
    platform::CreateFolder(projects);
    platform::CreateFolder(folder);
    // An existing project is kept, so the demo can be run repeatedly on the same data folder.
    if (!Q7DBSTANDIN_HasProject(folder.c_str())) Q7DBSTANDIN_CreateProject(folder.c_str());
    const Q7DB_HCONN connection = Q7DB_Connect(0, 0, 0, 0, "DDK");
    // A failed connection skips the open, and both failures end in the empty string that main
    // takes as an error.
    const Q7DB_HPROJECT project = connection ? Q7DB_OpenProject(connection, folder.c_str()) : 0;
    if (!project) {
        if (connection) Q7DB_Disconnect(connection);
        return std::string();
    }
    Q7DB_SetProperty(connection, project, project, 9, "VX1010");
    // The project is closed while the connection it was opened on still exists.
    Q7DB_CloseProject(connection, project);
    Q7DB_Disconnect(connection);
    return folder;
}

} // namespace

int main() {
    const std::string host = platform::GetHostProgramFolder();
    // library is kept until main returns because command points into it.
    auto library = platform::Library::Load(host + "Q7BusPacIo.so");
    auto command = library ? library->Get<Command>("Q7BUSDRIVER_Command") : nullptr;
    if (!command) {
        std::fprintf(stderr, "PacIoDemo: no Q7BusPacIo.so with Q7BUSDRIVER_Command in %s\n", host.c_str());
        return 1;
    }
    const Plugin plugin(command);
    const std::intptr_t version = plugin.Number(2);
    std::printf("Plug-in %sQ7BusPacIo.so: driver %s (runtime %s), version 0x%04lX, bitmap %s\n", host.c_str(),
                plugin.Text(0).c_str(), plugin.Text(30).c_str(), static_cast<long>(version),
                plugin.Number(33) ? "present" : "none");

    const std::string data = platform::GetPrivateProfileString("ROOT", "DATA", "", host + "Q7ROOT.INI");
    if (data.empty()) {
        std::fprintf(stderr, "PacIoDemo: %sQ7ROOT.INI names no data folder\n", host.c_str());
        return 1;
    }
    const std::string project = PrepareProject(data);
    if (project.empty()) {
        std::fprintf(stderr, "PacIoDemo: cannot prepare the sample project in %s\n", data.c_str());
        return 1;
    }
    const std::string cfg = data + "/Halvren/CONFIG/VX1010.cfg";
    // Read here for display only: it tells the reader in advance whether the check has a platform
    // to compare with.
    const std::string platformName = platform::GetPrivateProfileString("Vx_PACIO", "PLATFORM_NAME", "", cfg);
    std::printf("Sample project %s: configuration VX1010, controller platform from %s: %s\n", project.c_str(),
                cfg.c_str(),
                platformName.empty() ? "(missing: the check will pass without looking)"
                                     : platformName.c_str());
    // The plug-in is told the project folder before any node is made or checked.
    plugin.Number(3, "", 0, project);

    // Slot 0 holds the controller itself; the modules follow from slot 1.
    const std::vector<std::string> tree =
        BuildTree(plugin, {{0, "VX1010"}, {1, "VX-DI16"}, {2, "VX-AI8"}, {3, "VX-MIO"}, {4, "VX-SER4"}});
    std::printf("\nPAC I/O tree (label, then the node as the host keeps it):\n");
    for (const std::string& node : tree) {
        // The node text starts with its level digit, so a module's '3' gives 3 and an indent of
        // six columns.
        const int level = node.empty() ? 0 : node[0] - '0';
        std::string label = plugin.Text(19, node);
        if (label.empty()) label = level == 2 ? "(serial master)" : "(channel)";
        std::printf("%*s%s\n%*s  %s\n", 2 * level, "", label.c_str(), 2 * level, "", node.c_str());
    }
    ShowCheck(plugin, "Configuration VX1010 with VX-DI16, VX-AI8, VX-MIO and VX-SER4", tree);

    // A fresh tree whose ids start at 1 again. Only the module in slot 2 belongs to the other
    // platform, so the messages can be compared with those of the first tree.
    const std::vector<std::string> wrong =
        BuildTree(plugin, {{0, "VX1010"}, {1, "VX-DI16"}, {2, "VXB-DI32"}, {3, "VX-AO4"}});
    ShowCheck(plugin, "Configuration VX1010 with VX-DI16, VXB-DI32 (a VX2000 module) and VX-AO4", wrong);
    return 0;
}
