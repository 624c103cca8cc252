/*
 * Holds one node of a configuration tree: its owned children and its property slots, each of which
 * either shares a shape and points at a member string or owns a property object. Adding a property
 * applies the override file's section for m_nLevel, so the level has to be set before that. Reads
 * by index leave a shared slot shared, while GetProperty first turns it into one the node owns.
 * Checking, searching, numbering and writing descriptors recurse over the children in list order,
 * each node before its descendants where it contributes itself.
 */
#include "BusNode.h"

#include <charconv>

#include "BusModuleState.h"
#include "BusTree.h"
#include "NodeDescriptor.h"

namespace {
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline bool SameNoCase(std::string_view a, std::string_view b) {
    // Descriptors carry keys in their declared case: most comparisons end here.
    if (a == b) return true;
    // Upper maps one byte to one byte, so texts of different length can never match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}
} // namespace

CQ7BusNode::CQ7BusNode() = default;

CQ7BusNode::~CQ7BusNode() {
    // Taken out first: a child that unlinks itself from us while it dies finds an empty list.
    ChildList children = std::move(m_children);
    m_children.clear();
    for (auto& child : children)
        child.reset();
    // Members of a derived class that slots are bound to are already destroyed here. That is
    // harmless because a slot only tests its bound pointer and never reads through it while it
    // dies.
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

// Visits every child even after one has failed, so that the messages of all of them are collected.
// The results are joined bit by bit starting from 1, so only the lowest bit of a child's answer
// counts: 1 and 0 give 0, and so do 1 and 2.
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

// Pairs properties by position, not by key, so both nodes should have created theirs in the same
// order. The surplus of the longer list and properties without a bound member are passed over. The
// count returned is this node's own, not the number copied.
int CQ7BusNode::CopyValuesFrom(const CQ7BusNode* source) {
    if (!source) return GetPropertyCount();
    for (int i = 0; i < GetPropertyCount() && i < source->GetPropertyCount(); ++i) {
        std::string* mine = GetPropertyBoundValue(i);
        const std::string* theirs = source->GetPropertyBoundValue(i);
        if (mine && theirs) *mine = *theirs;
    }
    return GetPropertyCount();
}

// Starts with all bits set and clears one for each missing capability. A node that lacks only
// capabilities 3 and 4 gets -1 less 16 less 1, which is -18. GetCapability1 has no bit here.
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
    char text[16];
    const auto written = std::to_chars(text, text + sizeof text, GetCapabilityMask());
    // Written before the early return below: an existing "#F" bound to this member then shows the
    // new mask without being added again.
    m_strFlags.assign(text, written.ptr);
    // "#F" is usually the last property when it is there (a second call after the node is placed).
    const bool last = !m_properties.empty() && m_properties.back().fields->m_strKey == "#F";
    if (last || FindPropertyIndex("#F") >= 0) return;
    // One shape for each mask a class may answer; they live as long as the plug-in.
    static std::vector<std::unique_ptr<CQ7BusPropertyShape>> shapes;
    // The declared default doubles as the search key, since it is the mask's text. Nodes keep
    // pointers to a shape's fields, which stay valid when the vector grows because only the owning
    // pointers move.
    const CQ7BusPropertyShape* shape = nullptr;
    for (const auto& known : shapes)
        if (known->Fields().m_strDefault == m_strFlags) shape = known.get();
    if (!shape) {
        // Hidden whatever the override file says.
        shapes.push_back(std::make_unique<CQ7BusPropertyShape>(
            BusPropertyDecl{"#F", "#F", m_strFlags.c_str(), 0, 1, 0, 0}));
        shape = shapes.back().get();
    }
    AddProperty(*shape, &m_strFlags);
}

// The line is cleared first, so message must not be the same string. Without a tree there is no
// prefix, and an empty message then leaves the line empty, without CR LF.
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
    // Level 0 is left out so that the tree itself, whose id may be the default 0, is not taken for
    // a configured node.
    if (m_nLevel > 0 && m_nId == id) return this;
    for (auto& child : m_children)
        if (CQ7BusNode* found = child->FindNodeById(id)) return found;
    return nullptr;
}

CQ7BusProperty* CQ7BusNode::AddProperty(std::unique_ptr<CQ7BusProperty> property) {
    CQ7BusProperty* added = property.get();
    m_properties.emplace_back(std::move(property));
    // The file wins over the default set before this call, and whatever the caller sets on the
    // returned property afterwards wins over the file. Only default and visibility are touched,
    // not the value.
    BusApplyOverride(*added, ReadPropertyOverride(m_nLevel, added->m_strKey));
    return added;
}

const BusPropertyFields& CQ7BusNode::AddProperty(const CQ7BusPropertyShape& shape, std::string* member) {
    const CQ7BusPropertyShape& shown = shape.ForLevel(m_nLevel);
    // The member's present text is left as it is; the default reaches it only through
    // ResetPropertiesToDefaults. The fields returned here are shared with other nodes.
    if (member) return *m_properties.emplace_back(shown.Fields(), member).fields;
    return *m_properties.emplace_back(std::make_unique<CQ7BusProperty>(shown.Fields())).fields;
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

// Const for the caller, yet the first request for a shared slot rewrites it, which is why
// m_properties is mutable. The copy stays bound to the same member, so value and member still
// agree. Later calls return the same object.
CQ7BusProperty* CQ7BusNode::GetProperty(int index) const {
    if (index < 0 || index >= GetPropertyCount()) return nullptr;
    PropertySlot& slot = m_properties[index];
    if (!slot.Own()) {
        // Asked for itself, the property becomes this node's own, so that a change to it stays here.
        auto own = std::make_unique<CQ7BusProperty>(*slot.fields);
        // Has to be read before MakeOwn, which clears the slot's bound pointer.
        own->m_pBoundValue = slot.bound;
        own->m_strValue = *slot.bound; // as a descriptor sets both
        slot.MakeOwn(std::move(own));
    }
    return slot.Own();
}

CQ7BusProperty* CQ7BusNode::FindProperty(const std::string& key) const {
    return GetProperty(FindPropertyIndex(key));
}

CQ7BusProperty* CQ7BusNode::FindPropertyByUpperKey(const std::string& upperKey) const {
    return GetProperty(FindPropertyIndex(upperKey));
}

// Searches from the end: with the keys NAME, SIZE, NAME a search for "name" gives 2. A node
// without properties skips the loop and gives -1.
int CQ7BusNode::FindPropertyIndex(std::string_view key) const {
    // The last property of a key is the one the key names.
    const PropertySlot* const first = m_properties.data();
    for (const PropertySlot* slot = first + m_properties.size(); slot != first;) {
        --slot;
        if (SameNoCase(slot->fields->m_strKey, key)) return static_cast<int>(slot - first);
    }
    return -1;
}

const BusPropertyFields* CQ7BusNode::GetPropertyFields(int index) const {
    if (index < 0 || index >= GetPropertyCount()) return nullptr;
    return m_properties[index].fields;
}

// Never null for a valid index, which AppendDescriptor relies on when it dereferences the result.
const std::string* CQ7BusNode::GetPropertyValue(int index) const {
    if (index < 0 || index >= GetPropertyCount()) return nullptr;
    const PropertySlot& slot = m_properties[index];
    if (const CQ7BusProperty* own = slot.Own()) return &own->CurrentValue();
    return slot.bound;
}

std::string* CQ7BusNode::GetPropertyBoundValue(int index) const {
    if (index < 0 || index >= GetPropertyCount()) return nullptr;
    const PropertySlot& slot = m_properties[index];
    if (const CQ7BusProperty* own = slot.Own()) return own->m_pBoundValue;
    return slot.bound;
}

// An index out of range is ignored, so the -1 of a failed FindPropertyIndex can be passed straight
// in.
void CQ7BusNode::SetPropertyValue(int index, std::string_view value) {
    if (index < 0 || index >= GetPropertyCount()) return;
    PropertySlot& slot = m_properties[index];
    if (CQ7BusProperty* own = slot.Own()) {
        own->m_strValue.assign(value);
        if (own->m_pBoundValue) own->m_pBoundValue->assign(value);
    } else {
        slot.bound->assign(value);
    }
}

std::string CQ7BusNode::PropertyValueToText(int index, const std::string& value) const {
    const BusPropertyFields* property = GetPropertyFields(index);
    if (!property) return value;
    // The maps are keyed in upper case by AddListItem, so the lookup has to convert as well. A
    // value that is not among the choices comes back unchanged.
    auto it = property->m_mapValueToText.find(BusUpper(value));
    return it == property->m_mapValueToText.end() ? value : it->second;
}

std::string CQ7BusNode::PropertyTextToValue(int index, const std::string& text) const {
    const BusPropertyFields* property = GetPropertyFields(index);
    if (!property) return text;
    auto it = property->m_mapTextToValue.find(BusUpper(text));
    return it == property->m_mapTextToValue.end() ? text : it->second;
}

// Runs from last to first, so when two properties are bound to one member the default of the
// earlier one remains. Unbound properties keep their values.
void CQ7BusNode::ResetPropertiesToDefaults() {
    for (int i = GetPropertyCount() - 1; i >= 0; --i)
        if (std::string* bound = GetPropertyBoundValue(i)) *bound = m_properties[i].fields->m_strDefault;
}

// A level 2 node with id 7 and SIZE set to 4 gives 2, tab, 7, tab, SIZE=4. A node outside levels 1
// to 4 writes no line of its own, but its children still do.
void CQ7BusNode::AppendDescriptor(std::string& out) const {
    if (m_nLevel >= 1 && m_nLevel <= 4) {
        out += std::to_string(m_nLevel);
        out += '\t';
        out += std::to_string(m_nId);
        for (int i = 0; i < GetPropertyCount(); ++i) {
            out += '\t';
            BusAppendDescriptorSafe(out, m_properties[i].fields->m_strKey);
            out += '=';
            BusAppendDescriptorSafe(out, *GetPropertyValue(i));
        }
    }
    for (const auto& child : m_children) {
        // Tests the whole output so far, so the first line under a level 0 root gets no break
        // before it.
        if (!out.empty()) out += "\r\n";
        child->AppendDescriptor(out);
    }
}

std::string CQ7BusNode::SerializeNode() const {
    std::string text;
    AppendDescriptor(text);
    return text;
}

// The counter is shared by the whole walk. From 0, a root with children A and B, where A has one
// child, gets 0, A 1, A's child 2 and B 3; the counter ends at 4.
void CQ7BusNode::NumberNodes(int* counter) {
    m_nIndex = (*counter)++;
    for (auto& child : m_children)
        child->NumberNodes(counter);
}

// The child must not be null. Its level and tree pointer are not set here.
CQ7BusNode* CQ7BusNode::AddChild(std::unique_ptr<CQ7BusNode> child) {
    CQ7BusNode* added = child.get();
    added->m_pParent = this;
    m_children.push_back(std::move(child));
    return added;
}

std::unique_ptr<CQ7BusNode> CQ7BusNode::DetachChild(CQ7BusNode* child) {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() != child) continue;
        // Moved out before the erase, which then destroys an empty pointer instead of the node.
        std::unique_ptr<CQ7BusNode> detached = std::move(*it);
        m_children.erase(it);
        detached->m_pParent = nullptr;
        return detached;
    }
    return nullptr;
}
