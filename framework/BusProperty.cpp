/*
 * Describes properties and applies the override file to them. A declared shape looks up the entry
 * for a level and derives one changed shape for each distinct entry, leaving itself untouched. A
 * cache per level answers repeated requests within one override scope.
 */
#include "BusProperty.h"

#include "BusModuleState.h"

std::string BusUpper(std::string text) {
    // ASCII letters only, as the host's single-byte comparisons do; no locale call per character.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void BusPropertyFields::AddListItem(const std::string& value, const std::string& text) {
    if (!m_strChoices.empty()) m_strChoices += '|';
    m_strChoices += text;
    m_mapValueToText[BusUpper(value)] = text;
    m_mapTextToValue[BusUpper(text)] = value;
}

// An empty entry changes nothing. "[hide]5" hides the property and makes 5 its default, while
// "[HIDE]" alone hides it with an empty default.
void BusApplyOverride(BusPropertyFields& fields, const std::string& value) {
    if (value.empty()) return;
    if (value.size() >= 6 && BusUpper(value.substr(0, 6)) == "[HIDE]") {
        fields.m_bVisible = 0;
        fields.m_strDefault = value.substr(6);
    } else {
        fields.m_strDefault = value;
    }
}

CQ7BusPropertyShape::CQ7BusPropertyShape(BusPropertyFields fields, unsigned keep)
    : m_fields(std::move(fields)), m_keep(keep) {}

namespace {
BusPropertyFields FieldsOf(const BusPropertyDecl& declared) {
    BusPropertyFields fields;
    fields.m_strKey = declared.key;
    fields.m_strLabel = declared.label;
    fields.m_strDefault = declared.value;
    fields.m_nEditType = declared.editType;
    fields.m_nValueType = declared.valueType;
    fields.m_nValueSize = declared.valueSize;
    fields.m_nMaxLength = declared.maxLength;
    if (declared.visible >= 0) fields.m_bVisible = declared.visible;
    return fields;
}
} // namespace

CQ7BusPropertyShape::CQ7BusPropertyShape(const BusPropertyDecl& declared)
    : CQ7BusPropertyShape(FieldsOf(declared), declared.visible >= 0 ? kKeepVisible : kKeepNothing) {}

CQ7BusPropertyShape::CQ7BusPropertyShape(const CQ7BusPropertyShape& declared, std::string overrideValue)
    : m_fields(declared.m_fields), m_strOverride(std::move(overrideValue)) {
    BusApplyOverride(m_fields, m_strOverride);
    // What the class sets after adding the property wins over the file.
    if (declared.m_keep & kKeepVisible) m_fields.m_bVisible = declared.m_fields.m_bVisible;
    // Runs after the override, which has already replaced the default.
    if (declared.m_keep & kKeepDefault) m_fields.m_strDefault = declared.m_fields.m_strDefault;
}

CQ7BusPropertyShape::~CQ7BusPropertyShape() = default;

// Reached when the level's cache does not hold the current scope.
const CQ7BusPropertyShape& CQ7BusPropertyShape::LookUpLevel(int level, unsigned scope) const {
    // Levels outside 0 to 4 have no cache slot, so each request for them reads the entry again.
    LevelCache* cache = level >= 0 && level < 5 ? &m_levels[level] : nullptr;
    std::string value = ReadPropertyOverride(level, m_fields.m_strKey);
    const CQ7BusPropertyShape* shape = this;
    if (!value.empty()) {
        shape = nullptr;
        // Reusing a shape with the same entry keeps m_derived from growing with each new scope.
        // Older shapes stay, since nodes may still point at their fields.
        for (const auto& derived : m_derived)
            if (derived->m_strOverride == value) shape = derived.get();
        if (!shape) {
            m_derived.push_back(
                std::unique_ptr<CQ7BusPropertyShape>(new CQ7BusPropertyShape(*this, std::move(value))));
            shape = m_derived.back().get();
        }
    }
    // Outside of a scope this stores serial 0, which ForLevel never accepts as a hit.
    if (cache) *cache = {scope, shape};
    return *shape;
}
