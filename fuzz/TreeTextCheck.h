#pragma once
// The tree-text property of a plug-in's tree class: a tree text that the plug-in wrote reads back as the
// same tree and is written again as the same text, but for what the format itself cannot keep (white
// space at both ends of a value, and a value equal to one of its property's display texts, which is read
// back as that text's value).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BusModuleState.h"
#include "BusTree.h"
#include "FuzzCheck.h"
#include "NodeDescriptor.h"

namespace fuzz {

// Every node numbered in depth-first order from 1 (the tree 0), one level below its parent.
inline void CheckNumbering(const CQ7BusNode& node, int& counter, const std::string& text) {
    for (const auto& child : node.Children()) {
        FUZZ_CHECK(child->m_nIndex == counter, {"tree text", text});
        FUZZ_CHECK(child->m_nLevel == node.m_nLevel + 1 && child->m_pParent == &node, {"tree text", text});
        ++counter;
        CheckNumbering(*child, counter, text);
    }
}

// What the reader makes of a value that the writer wrote for a property of node (null: no such node).
inline std::string ExpectedReadBack(const CQ7BusNode* node, const std::string& key,
                                    std::string_view written) {
    std::string value = BusTrim(std::string(written));
    const CQ7BusProperty* property = node ? node->FindProperty(key) : nullptr;
    if (!property) return value;
    auto mapped = property->m_mapTextToValue.find(BusUpper(value));
    return mapped == property->m_mapTextToValue.end() ? value : mapped->second;
}

// Loads a tree text that the plug-in wrote and checks that it comes back as described above.
template <class TTree> void CheckWrittenTreeText(const std::string& written) {
    // The override file is read once per property key, as within one call of the export.
    BusOverrideScope overrides;
    TTree tree;
    tree.LoadTreeText(written);
    FUZZ_CHECK(tree.m_nIndex == 0, {"tree text", written});
    int counter = 1;
    CheckNumbering(tree, counter, written);
    const std::string reread = tree.SerializeNode();
    if (written.empty()) {
        FUZZ_CHECK(reread.empty(), {"written", written}, {"read back", reread});
        return;
    }
    const auto writtenLines = SplitOn(written, "\r\n");
    const auto rereadLines = SplitOn(reread, "\r\n");
    FUZZ_CHECK(writtenLines.size() == rereadLines.size() && rereadLines.size() == std::size_t(counter - 1),
               {"written", written}, {"read back", reread});
    for (std::size_t i = 0; i < writtenLines.size(); ++i) {
        const auto w = SplitOn(writtenLines[i], "\t");
        const auto r = SplitOn(rereadLines[i], "\t");
        FUZZ_CHECK(w.size() == r.size() && w.size() >= 2 && w[0] == r[0] && w[1] == r[1],
                   {"written line", writtenLines[i]}, {"read back", rereadLines[i]});
        const std::unique_ptr<CQ7BusNode> node(tree.CreateNode(BusParseInt(std::string(w[0]).c_str())));
        for (std::size_t f = 2; f < w.size(); ++f) {
            const std::size_t we = w[f].find('=');
            const std::size_t re = r[f].find('=');
            FUZZ_CHECK(we != w[f].npos && re != r[f].npos && w[f].substr(0, we) == r[f].substr(0, re),
                       {"written line", writtenLines[i]}, {"read back", rereadLines[i]});
            const std::string key(w[f].substr(0, we));
            const std::string expected = ExpectedReadBack(node.get(), key, w[f].substr(we + 1));
            FUZZ_CHECK(r[f].substr(re + 1) == expected, {"written line", writtenLines[i]},
                       {"read back", rereadLines[i]}, {"expected value", expected});
        }
    }
    // What is read back is written the same way every time.
    TTree again;
    again.LoadTreeText(reread);
    const std::string third = again.SerializeNode();
    FUZZ_CHECK(third == reread, {"read back", reread}, {"read again", third});
}

// Any tree text: loaded, written, and what was written checked as above.
template <class TTree> void CheckTreeTextRoundTrip(const std::string& text) {
    BusOverrideScope overrides;
    TTree tree;
    tree.LoadTreeText(text);
    int counter = 1;
    CheckNumbering(tree, counter, text);
    CheckWrittenTreeText<TTree>(tree.SerializeNode());
}

} // namespace fuzz
