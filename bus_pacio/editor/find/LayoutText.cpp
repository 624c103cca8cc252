// The editor's layout as a text that the host keeps: the splitter, the widths of the catalogue tree and
// the property list, and the expanded catalogue groups, e.g. "S:488,S1:200,S2:300,E:1,E:3".
#include <algorithm>
#include <strings.h>
#include <vector>

#include "DlgConfig.h"
#include "EditorCommands.h"

namespace {

// Both the least splitter position and the least space kept below it.
constexpr int kMinSplitter = 100;
constexpr int kMinPaneWidth = 40;

void AppendItem(std::string& text, const char* key, unsigned number) {
    if (!text.empty()) text += ',';
    text += key;
    text += ':';
    text += std::to_string(number);
}

// Only the right edge moves, and a width under 40 becomes 40. A pane without a window is left
// alone.
void SetWindowWidth(platform::Window& pane, int width) {
    if (!pane.IsWindow()) return;
    platform::Rect rect = pane.GetRectInParent();
    rect.right = rect.left + std::max(width, kMinPaneWidth);
    pane.MoveWindow(rect);
}

} // namespace

// The answer refers to m_strResultText, which GetPrintableText and GetSymbolName also overwrite,
// so it holds only until the next such call.
const std::string& CQ7DlgConfig::GetLayoutText() {
    m_strResultText.clear();
    AppendItem(m_strResultText, "S", static_cast<unsigned>(m_nSplitterPos));
    AppendItem(m_strResultText, "S1", static_cast<unsigned>(m_tree.GetClientRect().Width()));
    AppendItem(m_strResultText, "S2", static_cast<unsigned>(m_propertyList.GetClientRect().Width()));
    // Collapsed groups are counted too: with groups 1 and 3 of three open, the text ends in
    // E:1,E:3.
    unsigned position = 1;
    for (std::intptr_t line = m_tree.SendCommand("GetFirstItem"); line;
         line = m_tree.SendCommandLong("GetNextSiblingItem", line), ++position)
        if (m_tree.SendCommandLong("IsItemExpanded", line)) AppendItem(m_strResultText, "E", position);
    return m_strResultText;
}

// Items apply in the order given, and an absent one leaves its setting alone. Groups are only
// expanded here, not collapsed, and items without a colon or with an unknown key are skipped.
int CQ7DlgConfig::SetLayoutText(const std::string& layout) {
    std::vector<int> expanded;
    for (std::size_t begin = 0; begin <= layout.size();) {
        std::size_t end = layout.find(',', begin);
        if (end == std::string::npos) end = layout.size();
        const std::string item = layout.substr(begin, end - begin);
        begin = end + 1;
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = item.substr(0, colon);
        const int number = ParseNumberArgument(item.c_str() + colon + 1);
        if (strcasecmp(key.c_str(), "S") == 0) {
            // The upper bound is applied last and so wins in a low window: at height 600, 550
            // becomes 500 and 20 becomes 100, while at height 150 every position becomes 50.
            const int highest = GetClientRect().Height() - kMinSplitter;
            m_nSplitterPos = std::max(number, kMinSplitter);
            if (m_nSplitterPos > highest) m_nSplitterPos = highest;
        } else if (strcasecmp(key.c_str(), "S1") == 0) {
            SetWindowWidth(m_tree, number);
        } else if (strcasecmp(key.c_str(), "S2") == 0) {
            SetWindowWidth(m_propertyList, number);
        } else if (strcasecmp(key.c_str(), "E") == 0) {
            expanded.push_back(number);
        }
    }
    if (!expanded.empty()) {
        int position = 1;
        for (std::intptr_t line = m_tree.SendCommand("GetFirstItem"); line;
             line = m_tree.SendCommandLong("GetNextSiblingItem", line), ++position)
            if (std::find(expanded.begin(), expanded.end(), position) != expanded.end())
                m_tree.ExpandItem(line, true);
    }
    m_tree.SendCommandLong("EnsureVisible", m_tree.SendCommand("GetFirstItem"));
    // Comes after the loop, once the splitter position is final.
    LayoutPanes();
    return 1;
}
