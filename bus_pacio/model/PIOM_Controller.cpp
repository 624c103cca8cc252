/*
 * Sets up the controller's serial port settings as properties bound to its own string members, and
 * takes over catalogue data when the model changes. The constructor adds the properties after
 * those of the base class, hidden at first. A change of name goes through OnPropertyChanging to
 * ApplyProfile, the same step that InitFromProfile uses.
 */
#include "PIOM_Controller.h"

#include "PacIoListTerminal.h"

namespace {

void AddSerialProperty(CQ7BusNode& node, const char* key, const char* label, const char* value,
                       std::string* member, std::initializer_list<const char*> choices, int valueType) {
    auto property = std::make_unique<CQ7BusProperty>();
    property->m_strKey = key;
    property->m_strLabel = label;
    property->m_strDefault = value;
    property->m_pBoundValue = member;
    // Ownership moves to the node here, so the remaining setup goes through the returned pointer;
    // the local one is empty after the move.
    CQ7BusProperty* added = node.AddProperty(std::move(property));
    added->m_nEditType = 1;
    for (const char* choice : choices)
        added->AddListItem(choice, choice);
    added->m_nValueType = valueType;
    added->m_nValueSize = 0;
    *member = added->m_strDefault;
    added->m_bVisible = 0;
}

} // namespace

CPIOM_Controller::CPIOM_Controller() {
    // The slot property is the base class's first. (assign, not "=": GCC 12 warns falsely on the latter
    // here with -Wrestrict.)
    m_strAddress.assign(1, '0');
    GetProperty(0)->m_strDefault = m_strAddress;
    AddSerialProperty(*this, "BaudRate", "Baud Rate", "115200", &m_strBaudRate,
                      {"115200", "57600", "38400", "19200", "9600", "4800", "2400", "1200"}, 3);
    AddSerialProperty(*this, "Parity", "Parity", "N,8,1", &m_strParity, {"N,8,1", "N,8,2", "E,8,1", "O,8,1"},
                      3);
    AddSerialProperty(*this, "Checksum", "Checksum", "0", &m_strChecksum, {"0", "1"}, 1);
    AddSerialProperty(*this, "WatchdogPeriod", "Watchdog Signal", "0", &m_strWatchdogPeriod, {"0", "1"}, 1);
}

int CPIOM_Controller::OnPropertyChanging(int index, const std::string& value, std::string*) {
    const CQ7BusProperty* property = GetProperty(index);
    // The test is on the label, not the key, so relabelling this property would stop the profile
    // from following the name.
    if (property && property->m_strLabel == "Name") ApplyProfile(value);
    return 1;
}

int CPIOM_Controller::IsPropertyReadOnly(int index) {
    // Index 4 is the note, recognised by position; a property inserted before it in the base class
    // would shift this exception to another one.
    if (index == 4) return 0;
    const CQ7BusProperty* property = GetProperty(index);
    if (!property) return 1;
    const std::string& key = property->m_strKey;
    return key == "BaudRate" || key == "Parity" || key == "Checksum" || key == "WatchdogPeriod" ? 0 : 1;
}

void CPIOM_Controller::ApplyProfile(const std::string& model) {
    CPIOM_Module::ApplyProfile(model);
    // A model that is not in the catalogue leaves the module id as the base class left it.
    if (const CQ7Terminal* record = FindProfile(model)) StoreModuleId(record->m_nId);
}

// Succeeds even for an unknown model, so a caller cannot use the result to test whether the model
// exists.
bool CPIOM_Controller::InitFromProfile(const std::string& model) {
    ApplyProfile(model);
    int offset = 0;
    BuildChannelVariables(0, offset, "???", nullptr);
    return true;
}
