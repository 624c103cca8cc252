#pragma once
// One named property of a configuration node: what the host shows and edits for it.
#include <memory>
#include <string>
#include <vector>

#include "BusModuleState.h"
#include "BusTextMap.h"

// What a property shows the host apart from its value: key, label, editor kind, limits, default, choices
// and visibility. Every node of a class has the same, so a plug-in may describe them once in a
// CQ7BusPropertyShape and give its nodes only their values.
struct BusPropertyFields {
    // Appends one choice: its display text to m_strChoices ("|"-separated) and both maps (keys in upper
    // case). A choice added twice is listed twice; the maps keep the last pair.
    void AddListItem(const std::string& value, const std::string& text);

    int m_nValueType = 1;
    int m_nValueSize = 0;
    std::string m_strKey; // declared case; written so into descriptors
    std::string m_strLabel;
    int m_nEditType = 0; // 0 free text, 1 choices, 3 variable symbol; 2 and 4 further kinds
    int m_nMaxLength = 255;
    int m_bVisible = 1;
    std::string m_strDefault;
    std::string m_strChoices;
    BusTextMap m_mapValueToText; // value in upper case -> display text
    BusTextMap m_mapTextToValue; // display text in upper case -> value
};

class CQ7BusProperty : public BusPropertyFields {
  public:
    CQ7BusProperty() = default;
    explicit CQ7BusProperty(const BusPropertyFields& fields) : BusPropertyFields(fields) {}
    virtual ~CQ7BusProperty() = default;
    CQ7BusProperty(const CQ7BusProperty&) = delete;
    CQ7BusProperty& operator=(const CQ7BusProperty&) = delete;

    // The bound member when there is one, else the property's own value.
    const std::string& CurrentValue() const { return m_pBoundValue ? *m_pBoundValue : m_strValue; }

    std::string* m_pBoundValue = nullptr; // the owning node's member; not owned
    std::string m_strValue;
};

// A property as a node class declares it in one line: what it sets before adding it, and what it sets
// after (value type and size, maximum length, and the visibility when `visible` is 0 or 1; -1 leaves the
// visibility to the override file).
struct BusPropertyDecl {
    const char* key;
    const char* label;
    const char* value; // the default
    int editType = 0;
    int valueType = 1;
    int valueSize = 0;
    int visible = -1;
    int maxLength = 255;
};

// The shared part of one property of a node class, as a plug-in declares it (a function-local static
// is the usual owner: it lives as long as the plug-in). The framework derives from it, per node level,
// the shape that the override file leaves, and keeps every such shape for as long as this one lives, so
// nodes that outlive a bus-driver call (the editor's) keep a valid shape when the file changes.
class CQ7BusPropertyShape {
  public:
    // What a node class sets after adding the property, so that the override file does not change it.
    enum Keep : unsigned { kKeepNothing = 0, kKeepVisible = 1, kKeepDefault = 2 };
    explicit CQ7BusPropertyShape(BusPropertyFields fields, unsigned keep = kKeepNothing);
    explicit CQ7BusPropertyShape(const BusPropertyDecl& declared);
    ~CQ7BusPropertyShape();
    CQ7BusPropertyShape(const CQ7BusPropertyShape&) = delete;
    CQ7BusPropertyShape& operator=(const CQ7BusPropertyShape&) = delete;

    const BusPropertyFields& Fields() const { return m_fields; }
    // The shape with the override file's entry for the level applied (this one when the entry is empty).
    const CQ7BusPropertyShape& ForLevel(int level) const {
        const unsigned scope = BusOverrideScopeSerial();
        if (scope != 0 && level >= 0 && level < 5 && m_levels[level].scope == scope)
            return *m_levels[level].shape;
        return LookUpLevel(level, scope);
    }

  private:
    CQ7BusPropertyShape(const CQ7BusPropertyShape& declared, std::string overrideValue);
    const CQ7BusPropertyShape& LookUpLevel(int level, unsigned scope) const;

    BusPropertyFields m_fields;
    unsigned m_keep = kKeepNothing;
    std::string m_strOverride; // the override entry this shape was made from ("" for a declared one)
    struct LevelCache {
        unsigned scope = 0; // the override scope whose file gave `shape`; 0: none yet
        const CQ7BusPropertyShape* shape = nullptr;
    };
    mutable LevelCache m_levels[5];
    // Every shape derived from this one, once for each override entry seen.
    mutable std::vector<std::unique_ptr<CQ7BusPropertyShape>> m_derived;
};

// The override file's entry applied to a property: a non-empty value becomes the default, and one that
// begins "[HIDE]" (any case) hides the property with the rest as its default.
void BusApplyOverride(BusPropertyFields& fields, const std::string& value);

// Upper case of single-byte text as the property maps compare it (ASCII letters only).
std::string BusUpper(std::string text);
