#include "BusNode.h"

#include "BusModuleState.h"
#include "BusTree.h"
#include "NodeDescriptor.h"

CQ7BusNode::CQ7BusNode() {
    // Every node gets "#F" and most a few more: one allocation each instead of a growth series.
    m_properties.reserve(4);
    m_mapProperties.reserve(4);
}

CQ7BusNode::~CQ7BusNode() {
    // Taken out first: a child that unlinks itself from us while it dies finds an empty list.
    std::vector<std::unique_ptr<CQ7BusNode>> children = std::move(m_children);
    m_children.clear();
    for (auto& child : children)
        child.reset();
    m_mapProperties.clear();
    while (!m_properties.empty())
        m_properties.pop_back();
}

void CQ7BusNode::GetMessagePrefix(int, std::string&) {}

int CQ7BusNode::EditPropertyInPlace(BusWindowHandle, int, const BusRect*) {
    return -1;
}
int CQ7BusNode::EditSettings(BusWindowHandle) {
    return -1;
}
int CQ7BusNode::OnPropertyChanging(int, const std::string&, std::string*) {
    return 1;
}
int CQ7BusNode::IsPropertyReadOnly(int) {
    return 0;
}
int CQ7BusNode::ExecuteNodeAction(int) {
    return -1;
}

int CQ7BusNode::Check(std::string& messages) {
    int result = 1;
    for (auto& child : m_children) {
        std::string childMessages;
        result &= child->Check(childMessages);
        if (childMessages.empty()) continue;
        if (!messages.empty() && messages.back() != '\n') messages += "\r\n";
        messages += childMessages;
    }
    return result;
}

int CQ7BusNode::CopyValuesFrom(const CQ7BusNode* source) {
    if (!source) return GetPropertyCount();
    for (int i = 0; i < GetPropertyCount() && i < source->GetPropertyCount(); ++i) {
        CQ7BusProperty* mine = m_properties[i].get();
        const CQ7BusProperty* theirs = source->m_properties[i].get();
        if (mine->m_pBoundValue && theirs->m_pBoundValue) *mine->m_pBoundValue = *theirs->m_pBoundValue;
    }
    return GetPropertyCount();
}

int CQ7BusNode::GetCapabilityMask() {
    int mask = -1;
    if (!GetCapability3()) mask &= ~16;
    if (!GetCapability2()) mask &= ~8;
    if (!GetCapability4()) mask &= ~1;
    if (!GetCapability5()) mask &= ~2;
    if (!GetCapability6()) mask &= ~4;
    return mask;
}

void CQ7BusNode::AddCapabilityFlags() {
    m_strFlags = std::to_string(GetCapabilityMask());
    if (FindProperty("#F")) return;
    auto flags = std::make_unique<CQ7BusProperty>();
    flags->m_strKey = "#F";
    flags->m_strLabel = "#F";
    flags->m_nEditType = 0;
    flags->m_strDefault = m_strFlags;
    flags->m_pBoundValue = &m_strFlags;
    AddProperty(std::move(flags))->m_bVisible = 0;
}

void CQ7BusNode::FormatMessageLine(std::string& line, const std::string& message) {
    line.clear();
    if (m_pTree) {
        std::string prefix;
        m_pTree->GetMessagePrefix(m_nId, prefix);
        line.assign(1, '[');
        line += prefix;
    }
    line += message;
    if (!line.empty() && line.back() != '\n') line += "\r\n";
}

void CQ7BusNode::AddMessage(std::string& messages, const std::string& message) {
    std::string line;
    FormatMessageLine(line, message);
    if (!messages.empty() && messages.back() != '\n') messages += "\r\n";
    messages += line;
}

CQ7BusNode* CQ7BusNode::FindNodeById(int id) {
    if (m_nLevel > 0 && m_nId == id) return this;
    for (auto& child : m_children)
        if (CQ7BusNode* found = child->FindNodeById(id)) return found;
    return nullptr;
}

CQ7BusProperty* CQ7BusNode::AddProperty(std::unique_ptr<CQ7BusProperty> property) {
    CQ7BusProperty* added = property.get();
    m_properties.push_back(std::move(property));
    m_mapProperties[BusUpper(added->m_strKey)] = added;

    const std::string value = ReadPropertyOverride(m_nLevel, added->m_strKey);
    if (value.empty()) return added;
    if (value.size() >= 6 && BusUpper(value.substr(0, 6)) == "[HIDE]") {
        added->m_bVisible = 0;
        added->m_strDefault = value.substr(6);
    } else {
        added->m_strDefault = value;
    }
    return added;
}

CQ7BusProperty* CQ7BusNode::AddNameProperty(std::string* member) {
    auto name = std::make_unique<CQ7BusProperty>();
    name->m_strKey = "NAME";
    name->m_strLabel = "Symbol";
    name->m_strDefault = "???";
    name->m_nEditType = 3;
    name->m_pBoundValue = member;
    return AddProperty(std::move(name));
}

CQ7BusProperty* CQ7BusNode::GetProperty(int index) const {
    if (index < 0 || index >= GetPropertyCount()) return nullptr;
    return m_properties[index].get();
}

CQ7BusProperty* CQ7BusNode::FindProperty(const std::string& key) const {
    return FindPropertyByUpperKey(BusUpper(key));
}

CQ7BusProperty* CQ7BusNode::FindPropertyByUpperKey(const std::string& upperKey) const {
    auto it = m_mapProperties.find(upperKey);
    return it == m_mapProperties.end() ? nullptr : it->second;
}

std::string CQ7BusNode::PropertyValueToText(int index, const std::string& value) const {
    const CQ7BusProperty* property = GetProperty(index);
    if (!property) return value;
    auto it = property->m_mapValueToText.find(BusUpper(value));
    return it == property->m_mapValueToText.end() ? value : it->second;
}

std::string CQ7BusNode::PropertyTextToValue(int index, const std::string& text) const {
    const CQ7BusProperty* property = GetProperty(index);
    if (!property) return text;
    auto it = property->m_mapTextToValue.find(BusUpper(text));
    return it == property->m_mapTextToValue.end() ? text : it->second;
}

void CQ7BusNode::ResetPropertiesToDefaults() {
    for (auto it = m_properties.rbegin(); it != m_properties.rend(); ++it)
        if ((*it)->m_pBoundValue) *(*it)->m_pBoundValue = (*it)->m_strDefault;
}

void CQ7BusNode::AppendDescriptor(std::string& out) const {
    if (m_nLevel >= 1 && m_nLevel <= 4) {
        out += std::to_string(m_nLevel);
        out += '\t';
        out += std::to_string(m_nId);
        for (const auto& property : m_properties) {
            out += '\t';
            out += BusDescriptorSafe(property->m_strKey);
            out += '=';
            out += BusDescriptorSafe(property->CurrentValue());
        }
    }
    for (const auto& child : m_children) {
        if (!out.empty()) out += "\r\n";
        child->AppendDescriptor(out);
    }
}

std::string CQ7BusNode::SerializeNode() const {
    std::string text;
    AppendDescriptor(text);
    return text;
}

void CQ7BusNode::NumberNodes(int* counter) {
    m_nIndex = (*counter)++;
    for (auto& child : m_children)
        child->NumberNodes(counter);
}

CQ7BusNode* CQ7BusNode::AddChild(std::unique_ptr<CQ7BusNode> child) {
    CQ7BusNode* added = child.get();
    added->m_pParent = this;
    m_children.push_back(std::move(child));
    return added;
}

std::unique_ptr<CQ7BusNode> CQ7BusNode::DetachChild(CQ7BusNode* child) {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() != child) continue;
        std::unique_ptr<CQ7BusNode> detached = std::move(*it);
        m_children.erase(it);
        detached->m_pParent = nullptr;
        return detached;
    }
    return nullptr;
}
