/*
 * Builds the properties that nodes show for editing, each bound to a string the caller owns. Name
 * and output properties use shapes kept in function statics, so many nodes can refer to one
 * description; the other helpers make a separate property object for each node and hand it over. A
 * name label given by id is first translated for the current language and then looked up in the
 * string table.
 */
#include "MTSHProperties.h"

#include <memory>
#include <vector>

#include "BusModuleState.h"
#include "BusTrans.h"
#include "platform/StringTable.h"

namespace {
const platform::StringTable& PluginStrings() {
    static const platform::StringTable table = [] {
        platform::StringTable t;
        t.Add(kStringVariableSymbol, "Symbol");
        return t;
    }();
    return table;
}
} // namespace

std::string LoadPluginString(int id) {
    return PluginStrings().Load(id);
}

int TranslateStringId(int id) {
    return LookupTranslation(id, g_nLanguage);
}

namespace {
void DescribeName(BusPropertyFields& name, const std::string& label) {
    name.m_strKey = "NAME";
    name.m_strLabel = label;
    name.m_strDefault = "???";
    name.m_nEditType = 3;
}
} // namespace

// Shapes are matched by the loaded label text, not by the id: two ids that give the same text
// share a shape, and a changed g_nLanguage adds another.
const BusPropertyFields& AddNamePropertyById(CQ7BusNode& node, int labelId, std::string* member) {
    // One shape for each label the host's languages give; they live as long as the plug-in.
    static std::vector<std::unique_ptr<CQ7BusPropertyShape>> shapes;
    const std::string label = LoadPluginString(TranslateStringId(labelId));
    for (const auto& shape : shapes)
        if (shape->Fields().m_strLabel == label) return node.AddProperty(*shape, member);
    BusPropertyFields name;
    DescribeName(name, label);
    // Held through unique_ptr, so a growing vector does not move the shapes already passed to
    // nodes.
    shapes.push_back(std::make_unique<CQ7BusPropertyShape>(std::move(name)));
    return node.AddProperty(*shapes.back(), member);
}

CQ7BusProperty* AddNameProperty(CQ7BusNode& node, const std::string& label, std::string* member) {
    auto name = std::make_unique<CQ7BusProperty>();
    DescribeName(*name, label);
    name->m_pBoundValue = member;
    return node.AddProperty(std::move(name));
}

// The node takes ownership and the returned pointer is only borrowed. The member is bound by
// address, so it must outlive the property's use of it.
CQ7BusProperty* CreateProperty(CQ7BusNode& node, const std::string& key, const std::string& label,
                               const std::string& defaultValue, std::string* member, int flag) {
    auto property = std::make_unique<CQ7BusProperty>();
    property->m_strKey = key;
    property->m_strLabel = label;
    property->m_strDefault = defaultValue;
    property->m_pBoundValue = member;
    property->m_nEditType = flag ? 2 : 0;
    return node.AddProperty(std::move(property));
}

CQ7BusProperty* CreateListProperty(CQ7BusNode& node, const std::string& key, const std::string& label,
                                   const std::string& defaultValue, std::string* member) {
    CQ7BusProperty* property = CreateProperty(node, key, label, defaultValue, member, 0);
    // Replaces the 0 that CreateProperty stored for its zero flag.
    property->m_nEditType = 1;
    return property;
}

// Several stored spellings lead to one text, but each text leads back to one value: "ON" shows as
// "#TRUE#", which maps to "1".
void MakeBooleanProperty(BusPropertyFields& property, int defaultValue) {
    // One set of maps for every boolean property: copies share them.
    static const BusTextMap valueToText = [] {
        BusTextMap map;
        for (const char* value : {"0", "OFF", "FALSE"})
            map[value] = "#FALSE#";
        for (const char* value : {"1", "ON", "TRUE"})
            map[value] = "#TRUE#";
        return map;
    }();
    static const BusTextMap textToValue = [] {
        BusTextMap map;
        map["#TRUE#"] = "1";
        map["#FALSE#"] = "0";
        return map;
    }();
    property.m_strChoices = "#TRUE#|#FALSE#";
    property.m_mapValueToText = valueToText;
    property.m_mapTextToValue = textToValue;
    property.m_nEditType = 1;
    property.m_strDefault = defaultValue ? "1" : "0";
}

const CQ7BusPropertyShape& OutputPropertyShape() {
    static const CQ7BusPropertyShape shape = [] {
        BusPropertyFields output;
        output.m_strKey = "OUTPUT";
        output.m_strLabel = "Output";
        output.m_strDefault = "0";
        output.m_nEditType = 1;
        // Sets the edit type and default again, so a different default must be passed as the
        // argument here.
        MakeBooleanProperty(output, 0);
        output.m_nValueType = 1;
        output.m_nValueSize = 1;
        return CQ7BusPropertyShape(std::move(output), CQ7BusPropertyShape::kKeepDefault);
    }();
    return shape;
}
