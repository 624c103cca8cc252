#include "BusTree.h"

#include <algorithm>
#include <cstring>

#include "BusModuleState.h"
#include "host_api/Q7HLP.h"
#include "platform/Module.h"

CQ7BusTree::CQ7BusTree() {
    m_pTree = this;
    m_nLevel = 0;
    m_nLanguage = g_nLanguage;
    m_strLanguage = g_strLanguage;
}

void CQ7BusTree::GetMessagePrefix(int id, std::string& prefix) {
    if (id == 0) {
        prefix.clear();
        return;
    }
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal + string chain here.
    prefix.assign(1, '[');
    prefix += GetDriverName();
    prefix += "]: (";
    prefix += std::to_string(static_cast<unsigned>(id));
    prefix += "): ";
}

void CQ7BusTree::RenumberIds(CQ7BusNode* node, int* counter) {
    int own = 0;
    if (!counter) counter = &own;
    if (!node) node = this;
    node->m_nId = (*counter)++;
    for (const auto& child : node->Children())
        RenumberIds(child.get(), counter);
}

CQ7BusNode* CQ7BusTree::CreateNode(int level) {
    if (level < 1 || level > 4) return nullptr;
    return new CQ7BusNode();
}

int CQ7BusTree::ShowHelp() {
    if (!HasHelp()) return 0;
    auto library = platform::Library::Load(platform::GetHostProgramFolder() + "Q7HLP.DLL");
    if (!library) return 0;
    auto call = library->Get<Q7HLP_Call_t>("Q7HLP_Call");
    if (!call) return 0;
    std::string topic = GetDriverName();
    std::replace(topic.begin(), topic.end(), ' ', '.');
    call(0, "BusDriver", topic.c_str());
    return 1;
}

std::unique_ptr<CQ7BusNode> CQ7BusTree::CreateNodeFromDescriptor(int level, int id,
                                                                 const BusValueMap& values) {
    return BuildNode(level, id, BusDescriptorValues(values));
}

std::unique_ptr<CQ7BusNode> CQ7BusTree::CreateNodeFromFields(int level, int id, std::string_view fields) {
    return BuildNode(level, id, BusDescriptorValues(fields));
}

std::unique_ptr<CQ7BusNode> CQ7BusTree::BuildNode(int level, int id, const BusDescriptorValues& values) {
    std::unique_ptr<CQ7BusNode> node(CreateNode(level));
    if (!node) return nullptr;
    node->m_nLanguage = g_nLanguage;
    node->m_strLanguage = g_strLanguage;
    node->m_nLevel = level;
    node->m_pTree = this;
    node->m_nId = id;
    values.ForEach([&](std::string_view key, std::string_view value) {
        const int index = node->FindPropertyIndex(key);
        if (index < 0) return;
        // A display text stands for its value.
        const BusTextMap& textToValue = node->GetPropertyFields(index)->m_mapTextToValue;
        if (!textToValue.empty()) {
            auto mapped = textToValue.find(BusUpper(std::string(value)));
            if (mapped != textToValue.end()) value = mapped->second;
        }
        node->SetPropertyValue(index, value);
    });
    node->AddCapabilityFlags();
    return node;
}

void CQ7BusTree::LoadTreeText(std::string_view treeText) {
    CQ7BusNode* current[4] = {nullptr, nullptr, nullptr, nullptr}; // current nodes of levels 1 to 3
    // A node is placed as the last child on the path of current nodes, so the order of placing is the
    // depth-first order: each is numbered as it is placed, while it is still in the cache, instead of in a
    // second walk over the whole tree. A tree that held children already is numbered by the walk.
    const bool numberAsPlaced = m_children.empty();
    int counter = 1;
    const size_t size = treeText.size();
    size_t pos = 0;
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (pos < size) {
        // The line ends at the first CR or LF: two vectorised searches instead of a test per character.
        const char* start = treeText.data() + pos;
        const void* cr = std::memchr(start, '\r', size - pos);
        const void* lf = std::memchr(start, '\n', cr ? static_cast<const char*>(cr) - start : size - pos);
        const char* stop = lf   ? static_cast<const char*>(lf)
                           : cr ? static_cast<const char*>(cr)
                                : treeText.data() + size;
        const size_t end = static_cast<size_t>(stop - treeText.data());
        const std::string_view line = treeText.substr(pos, end - pos);
        pos = end;
        while (pos < size && isSpace(treeText[pos]))
            ++pos;

        int level = 0;
        int id = -1;
        std::string_view fields;
        SplitNodeDescriptor(line, &level, &id, &fields);
        std::unique_ptr<CQ7BusNode> node = CreateNodeFromFields(level, id, fields);
        if (!node) continue;
        if (level < 1 || level > 4) continue; // a factory may answer any level; only 1 to 4 are placed
        CQ7BusNode* parent = level == 1 ? this : current[level - 1];
        if (!parent) {
            // An orphan; whatever would hang below it is orphaned too.
            for (int slot = level; slot <= 3; ++slot)
                current[slot] = nullptr;
            continue;
        }
        CQ7BusNode* placed = parent->AddChild(std::move(node));
        placed->AddCapabilityFlags();
        if (numberAsPlaced) placed->NumberNodes(&counter); // with any children its class made
        if (level <= 3) {
            current[level] = placed;
            for (int deeper = level + 1; deeper <= 3; ++deeper)
                current[deeper] = nullptr;
        }
    }
    m_nIndex = 0;
    if (numberAsPlaced) return;
    for (const auto& child : m_children)
        child->NumberNodes(&counter);
}
