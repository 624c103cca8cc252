// The sample module library of the serial module VX-SER4: an RS-485 remote I/O station with four
// channels. The plug-in takes one shared object from _GetModule; the library makes the station's
// variable nodes (the framework's node class, properties bound to members) and describes them.
#include <memory>
#include <string>

#include "ExternalModule.h"
#include "PIOM_Module.h"

namespace {

// One channel of the station, with the plug-in's channel property order so that the variable grid's
// columns (symbol, type, note, description) line up.
class SerialChannel : public CQ7BusNode {
  public:
    SerialChannel() {
        AddNameProperty(&m_strName);
        Add("PinName", "Name", &m_strPin, 2);
        Add("Type", "Type", &m_strType, 0);
        Add("Address", "Address", &m_strAddress, 0);
        Add("Note", "Note", &m_strNote, 0);
        Add("Description", "Description", &m_strDescription, 0);
        Add("Register", "Register", &m_strRegister, 0);
        ResetPropertiesToDefaults();
    }
    int GetCapability2() override { return 0; }
    int IsPropertyReadOnly(int index) override { return index != 0; }

    void Set(const std::string& pin, const std::string& type, int address, const std::string& note, int reg) {
        m_strPin = pin;
        m_strType = type;
        m_strAddress = std::to_string(address);
        m_strNote = note;
        m_strRegister = std::to_string(reg);
    }
    const std::string& Register() const { return m_strRegister; }

  private:
    void Add(const char* key, const char* label, std::string* member, int editType) {
        auto property = std::make_unique<CQ7BusProperty>();
        property->m_strKey = key;
        property->m_strLabel = label;
        property->m_pBoundValue = member;
        property->m_nEditType = editType;
        AddProperty(std::move(property))->m_nValueType = 3;
    }
    std::string m_strName, m_strPin, m_strType, m_strAddress, m_strNote, m_strDescription, m_strRegister;
};

class SerialIOModule : public IExternalModule {
  public:
    void AttachModule(CPIOM_Module* module) override { m_pModule = module; }

    // Headless, the station's dialog applies its defaults: a station without channels gets its four.
    int ShowSettingsDialog(BusWindowHandle, CPIOM_Module* module, int) override {
        CQ7BusNode* node = module;
        if (!node || !node->Children().empty()) return 0;
        const struct {
            const char* pin;
            const char* type;
            int address;
            const char* note;
        } channels[] = {
            {"DI0", "BOOL", 0, "(IN) station input 0"},
            {"DI1", "BOOL", 1, "(IN) station input 1"},
            {"DO0", "BOOL", 256, "(OUT) station output 0"},
            {"AI0", "INT", 512, "(IN) station analog input 0"},
        };
        int reg = 40001;
        for (const auto& c : channels) {
            auto channel = std::make_unique<SerialChannel>();
            channel->Set(c.pin, c.type, c.address, c.note, reg++);
            channel->m_nLevel = 4;
            channel->m_nLanguage = node->m_nLanguage;
            channel->m_strLanguage = node->m_strLanguage;
            CQ7BusNode* attached = node->AddChild(std::move(channel));
            attached->AddCapabilityFlags();
        }
        return 1;
    }

    CQ7BusNode* CreateVariableNode() override { return new SerialChannel(); }

    void DeleteVariableNode(CQ7BusNode* node) override { delete node; }

    void GetVariableSettingText(CQ7BusNode* node, std::string& text) override {
        const CQ7BusProperty* reg = node ? node->FindProperty("Register") : nullptr;
        text = reg && !reg->CurrentValue().empty() ? "Modbus register " + reg->CurrentValue() : std::string();
    }

  private:
    CPIOM_Module* m_pModule = nullptr; // the module served last; not owned
};

} // namespace

extern "C" __attribute__((visibility("default"))) IExternalModule* _GetModule() {
    static SerialIOModule module;
    return &module;
}
