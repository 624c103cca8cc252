// The configuration as indented text, and the symbol of the one selected grid line.
#include "DlgConfig.h"
#include "PIOM_Module.h"

// Empty slots are skipped, and each line break goes in front of a line, so no break is added after
// the last one.
const std::string& CQ7DlgConfig::GetPrintableText() {
    m_strResultText.clear();
    std::string label;
    for (int slot = 0; slot < GetSlotCount(); ++slot) {
        CPIOM_Module* module = m_slotView.GetSlotItem(slot)->m_pModule.get();
        if (!module) continue;
        if (!m_strResultText.empty()) m_strResultText += '\n';
        module->GetLabel(label);
        m_strResultText += label;
        for (const auto& variable : module->Children()) {
            if (!m_strResultText.empty()) m_strResultText += '\n';
            variable->GetLabel(label);
            m_strResultText += "    " + label;
        }
    }
    return m_strResultText;
}

const std::string& CQ7DlgConfig::GetSymbolName() {
    m_strResultText.clear();
    const std::intptr_t line = m_grid.SendCommand("GetFirstSel");
    // Exactly one line must be selected; none or several give an empty text.
    if (!line || m_grid.SendCommandLong("GetNextSel", line)) return m_strResultText;
    // Online a line reads symbol "=" value.
    const std::string text = m_grid.GetItemText(line, 0);
    // Without a "=" find answers npos and the whole text is taken: "Motor=1" and "Motor" both give
    // "Motor".
    m_strResultText = text.substr(0, text.find('='));
    return m_strResultText;
}
