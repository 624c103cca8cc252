// A module library for the tests: one shared object that counts every call the plug-in makes.
#include "Tz3Stub.h"
#include "ExternalModule.h"
#include "PIOM_Module.h"

// C linkage keeps the exported name unmangled so that it can be looked up as a string, and default
// visibility exports it even when the library is built with hidden symbols.
#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One instance per loaded library. Tests read it and set its switches through the pointer from
// Tz3Stub_State.
Tz3StubState g_state{};

// A variable node of the library's own: four properties bound to members.
class StubVariable : public CQ7BusNode {
  public:
    // The order matters: the name must be property 0, which GetVariableSettingText reads, and grid
    // columns find the others by position.
    StubVariable() {
        AddNameProperty(&m_strName);
        Add("PinName", &m_strPin);
        Add("Type", &m_strType);
        Add("Address", &m_strAddress);
        Add("Note", &m_strNote);
        ++g_state.liveNodes;
    }
    ~StubVariable() override { --g_state.liveNodes; }

  private:
    void Add(const char* key, std::string* member) {
        auto property = std::make_unique<CQ7BusProperty>();
        property->m_strKey = key;
        property->m_strLabel = key;
        // The property points at a member of this node instead of holding its own text, so it is
        // valid only while the node lives.
        property->m_pBoundValue = member;
        AddProperty(std::move(property));
    }
    std::string m_strName, m_strPin, m_strType, m_strAddress, m_strNote;
};

class StubModule : public IExternalModule {
  public:
    void AttachModule(CPIOM_Module* module) override {
        ++g_state.attachCalls;
        g_state.lastAttached = module;
    }
    int ShowSettingsDialog(BusWindowHandle, CPIOM_Module* module, int) override {
        ++g_state.dialogCalls;
        // A dialog that moves the module; the plug-in puts the slot back.
        CQ7BusNode* node = module;
        *node->FindProperty("Address")->m_pBoundValue = "99";
        return 1;
    }
    CQ7BusNode* CreateVariableNode() override {
        ++g_state.createNodeCalls;
        if (g_state.createNodeAnswersNull) return nullptr;
        // The caller takes over this raw pointer and has to return it through DeleteVariableNode,
        // so that the library which allocated the node also frees it.
        return new StubVariable();
    }
    void DeleteVariableNode(CQ7BusNode* node) override {
        ++g_state.deleteNodeCalls;
        delete node;
    }
    void GetVariableSettingText(CQ7BusNode* node, std::string& text) override {
        ++g_state.settingTextCalls;
        // A node without properties gives just "stub:", as property 0 must not be read then.
        text =
            "stub:" + (node->GetPropertyCount() > 0 ? node->GetProperty(0)->CurrentValue() : std::string());
    }
};

// The one object handed to every module, so the latest AttachModule decides what lastAttached
// shows.
StubModule g_module;

} // namespace

STUB_EXPORT IExternalModule* _GetModule() {
    // Counted before the switch is looked at, so a call that answers null counts too.
    ++g_state.getModuleCalls;
    return g_state.getModuleAnswersNull ? nullptr : &g_module;
}

STUB_EXPORT Tz3StubState* Tz3Stub_State() {
    return &g_state;
}
