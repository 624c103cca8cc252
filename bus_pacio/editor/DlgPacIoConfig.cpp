/*
 * Fills the module tree of the PAC I/O dialog from the profile catalogue. The controller in slot 0
 * gives the platform name, profiles for other platforms are dropped, and the remaining ones are
 * entered under the first group and under the group that their catalogue text selects. Sorting
 * comes after all insertions. The constructor sets the switches that the general dialog's code
 * works with.
 */
#include "DlgPacIoConfig.h"

#include <cctype>

#include "EditorHelp.h"
#include "EditorResources.h"
#include "PIOM_Controller.h"
#include "PacIoListTerminal.h"

namespace {

// The values index both the texts and the tree items in FillModuleTree, so a new group needs a
// text at the same position, and kGroupCount has to stay last.
enum Group { kAll, kDigitalIn, kDigitalOut, kDigitalInOut, kAnalogIn, kAnalogOut, kMisc, kGroupCount };

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values,
    // which bytes above 127 can be.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

CDlgPacIoConfig::CDlgPacIoConfig() {
    m_bIncreaseAllowed = 1;
    m_bSortAllowed = 0;
    m_bFixedSlots = 0;
    m_bPropertyEditAllowed = 1;
}

void CDlgPacIoConfig::FillModuleTree() {
    m_tree.EmptyTree();
    // Without a controller or a platform in its profile the name stays "*", and then just the
    // profiles marked "*" for all platforms are listed.
    std::string platformName = "*";
    if (const CModule* slot = m_slotView.GetSlotItem(0)) {
        // The cast yields null both for a slot without a module and for a module that is not a
        // controller.
        if (auto* controller = dynamic_cast<CPIOM_Controller*>(slot->m_pModule.get())) {
            const CQ7Terminal* record = FindProfile(controller->GetModelName());
            if (record && !record->m_strPlatform.empty()) platformName = record->m_strPlatform;
        }
    }
    LoadProfileCatalog();
    const std::string texts[kGroupCount] = {LoadEditorString(1013), LoadEditorString(1040),
                                            LoadEditorString(1041), "Digital Input & Output (DIO)",
                                            LoadEditorString(1042), LoadEditorString(1043),
                                            LoadEditorString(1044)};
    // Keeps the tree's item for each group, so that models can be inserted below it.
    std::intptr_t groups[kGroupCount] = {};
    for (int g = 0; g < kGroupCount; ++g)
        groups[g] = m_tree.InsertTreeItem(texts[g], g == kAll ? 0 : 1, CZ6EditWrapApi::kTopLevelParent, false);
    for (int i = 0; i < GetModuleProfileCount(); ++i) {
        const std::string* name = GetModuleProfileName(i);
        // The later of two profiles with one name decides.
        const CQ7Terminal* record = name ? FindProfile(*name) : nullptr;
        if (!record || (record->m_strPlatform != "*" && record->m_strPlatform != platformName)) continue;
        const std::string catalog = Upper(record->m_strCatalog);
        int image = 2;
        // A catalogue text that matches none of the five below leaves the model in the last group
        // with image 2.
        int group = kMisc;
        if (catalog == "AI") {
            image = 5;
            group = kAnalogIn;
        } else if (catalog == "AO") {
            image = 6;
            group = kAnalogOut;
        } else if (catalog == "DI") {
            image = 3;
            group = kDigitalIn;
        } else if (catalog == "DO") {
            image = 4;
            group = kDigitalOut;
        } else if (catalog == "DIO") {
            // Combined modules have their own group but share image 4 with the digital outputs.
            image = 4;
            group = kDigitalInOut;
        }
        m_tree.InsertTreeItem(*name, image, groups[kAll]);
        m_tree.InsertTreeItem(*name, image, groups[group]);
    }
    // Walks the top-level items, which are the groups, and sorts the models inside each.
    for (std::intptr_t item = m_tree.SendCommand("GetFirstItem"); item;
         item = m_tree.SendCommandLong("GetNextSiblingItem", item))
        m_tree.SortTreeGroup(item);
    m_tree.SendCommand("CollapseAll");
    m_tree.SelectTreeItem(groups[kDigitalOut]);
}

void CDlgPacIoConfig::ShowEditorHelp() {
    ::ShowEditorHelp(GetSafeHwnd());
}
