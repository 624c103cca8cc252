// LoadTreeText on any text, with the MTSH tree (a factory for levels 1 to 4). The nodes it places must be
// those that the tree-text rules give, in the same order (a model of the rules below), and what the tree
// then writes must read back the same (TreeTextCheck.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "MTSHTree.h"
#include "NodeDescriptor.h"
#include "TreeTextCheck.h"

namespace {

using Placed = std::vector<std::pair<int, int>>; // level and id of each node, depth-first

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Lines end at the first CR or LF; white space after it is skipped; each line's node goes under the
// current node of the level above, or is dropped as an orphan together with its would-be children.
Placed ModelPlacement(const std::string& text) {
    struct Node {
        int level;
        int id;
        std::vector<std::size_t> children;
    };
    std::vector<Node> nodes{{0, 0, {}}};
    long current[4] = {0, -1, -1, -1}; // index into nodes of the current node of levels 0 to 3
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end;
        while (pos < text.size() && IsSpace(text[pos]))
            ++pos;
        int level = 0;
        int id = -1;
        ParseNodeDescriptor(std::string_view(line), &level, &id, nullptr);
        if (level < 1 || level > 4) continue;
        const long parent = current[level - 1];
        long self = -1;
        if (parent >= 0) {
            nodes.push_back({level, id, {}});
            self = static_cast<long>(nodes.size() - 1);
            nodes[static_cast<std::size_t>(parent)].children.push_back(static_cast<std::size_t>(self));
        }
        if (level <= 3) {
            current[level] = self;
            for (int deeper = level + 1; deeper <= 3; ++deeper)
                current[deeper] = -1;
        }
    }
    Placed placed;
    // Depth-first, children in list order.
    auto walk = [&](auto&& self, std::size_t n) -> void {
        for (std::size_t child : nodes[n].children) {
            placed.emplace_back(nodes[child].level, nodes[child].id);
            self(self, child);
        }
    };
    walk(walk, 0);
    return placed;
}

void Collect(const CQ7BusNode& node, Placed& placed) {
    for (const auto& child : node.Children()) {
        placed.emplace_back(child->m_nLevel, child->m_nId);
        Collect(*child, placed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CQ7MTSHTree tree;
    tree.LoadTreeText(text);
    Placed placed;
    Collect(tree, placed);
    FUZZ_CHECK(placed == ModelPlacement(text), {"tree text", text}, {"written", tree.SerializeNode()});
    fuzz::CheckTreeTextRoundTrip<CQ7MTSHTree>(text);
    return 0;
}
