// What the host does with the MTSH plug-in: ask its names, build a bus with masters, slaves and input and
// output variables through the plug-in's own commands, check the tree and show it.
#include <cstdio>
#include <string>
#include <vector>

#include "BusDriverHost.h"
#include "Demos.h"

namespace {
constexpr int kGetDriverName = 0;
constexpr int kCheckTree = 18;
constexpr int kGetLabel = 19;
constexpr int kGetMessages = 29;
constexpr int kGetRuntimeDriverName = 30;

// Tabs become the visible mark and carriage returns are dropped, so "1\tA\r\n2" prints as
// "1<TAB>A" and then "2" on the next line.
std::string Printable(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\t')
            out += "<TAB>";
        else if (c == '\r')
            continue;
        else
            out += c;
    }
    return out;
}
} // namespace

int RunMTSHDemo(const std::string& hostFolder) {
    auto plugin = BusDriverHost::Load(hostFolder + "Q7BusMTSH.so");
    if (!plugin) {
        std::printf("Q7BusMTSH.so could not be loaded from %s\n", hostFolder.c_str());
        return 1;
    }
    std::printf("== MTSH bus driver\n");
    std::printf("driver name:         %s\n", plugin->CallText(kGetDriverName).c_str());
    std::printf("runtime driver name: %s\n", plugin->CallText(kGetRuntimeDriverName).c_str());

    // One counter serves every level, so no two nodes share an id. A master with its two slaves
    // and their variables takes seven: the bus gets 1, the masters 2 and 9, and the last variable
    // 15.
    int nextId = 1;
    std::vector<std::string> lines;
    std::string messages;
    const std::string bus = plugin->NewNode(1, nextId++);
    lines.push_back(bus);
    for (int m = 1; m <= 2; ++m) {
        // A child is made from its parent's line, so the parent has to exist first; the list
        // therefore holds each parent ahead of its children.
        const std::string master = plugin->NewNode(2, nextId++, bus);
        lines.push_back(master);
        for (int s = 1; s <= 2; ++s) {
            const std::string slave = plugin->NewNode(3, nextId++, master);
            lines.push_back(slave);
            for (int v = 0; v < 2; ++v) {
                std::string variable = plugin->NewNode(4, nextId++, slave);
                const std::string name =
                    "M" + std::to_string(m) + "S" + std::to_string(s) + (v ? "_Out" : "_In");
                plugin->SetValue(variable, 0, name, messages);
                plugin->SetValue(variable, 1, v ? "#TRUE#" : "#FALSE#", messages);
                // Added only after both SetValue calls, so the list holds the line as they left
                // it.
                lines.push_back(variable);
            }
        }
    }
    // The separator goes in front of each line but the first, so the text neither starts nor ends
    // with a line break.
    std::string tree;
    for (const auto& line : lines)
        tree += (tree.empty() ? "" : "\r\n") + line;

    std::printf("\ntree text (tabs shown as <TAB>):\n%s\n", Printable(tree).c_str());
    std::printf("\nlabels:\n");
    for (const auto& line : lines) {
        const std::string label = plugin->CallText(kGetLabel, line);
        std::printf("  %c %s\n", line[0], label.empty() ? "(bus)" : label.c_str());
    }
    // The check is a statement of its own, so it has finished before the messages are asked for
    // below. Only the result 1 becomes exit code 0.
    const auto check = plugin->Call(kCheckTree, "", 0, &tree);
    std::printf("\ncheck result: %ld\nmessages: \"%s\"\n", static_cast<long>(check.result),
                plugin->CallText(kGetMessages).c_str());
    return check.result == 1 ? 0 : 1;
}
