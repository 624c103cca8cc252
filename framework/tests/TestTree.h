/*
 * Supplies trees in which level 4 is a TestVar, level 3 a TestSlave and other levels are left to
 * the base class. Many of the overrides take their answer from the global g_switches or record in
 * it what was called, so a test sets it before a call and reads it afterwards. Its contents last
 * until something assigns a fresh TestSwitches. SharedVar is not created by the tree; tests
 * construct it themselves.
 */
#pragma once
// A small plug-in for the framework's tests: nodes of levels 1 to 4, a variable with a name and a
// choice property, and switches that let a test make a node or tree answer the way a real plug-in might.
#include <functional>
#include <memory>
#include <string>

#include "BusTree.h"

struct TestSwitches {
    int capability2 = 1;
    int capability6 = 1;
    int treeCommandResult = 0;
    int queryValid = 1;
    int toolsRun = 0;
    // Still -2 after a command means that RunTreeTool was not reached.
    int treeToolTargetId = -2; // id of the target passed to RunTreeTool, -1 for null
    bool throwInLabel = false;
    bool childFromParent = false;
    // When set, it replaces the result of TestVar's Check and may write the messages; whatever it
    // captures must live as long as it is set.
    std::function<int(std::string&)> checkOf4;
};
// Being inline, this is one object for all source files of a program that include the header.
inline TestSwitches g_switches;

class TestVar : public CQ7BusNode {
  public:
    // The order of adding fixes the indexes: Name 0, Mode 1, Note 2.
    TestVar() {
        AddNameProperty(&m_strName);
        auto mode = std::make_unique<CQ7BusProperty>();
        mode->m_strKey = "Mode";
        mode->m_strLabel = "Mode";
        mode->m_strDefault = "0";
        mode->m_pBoundValue = &m_strMode;
        // The property now belongs to the node and mode is empty, so the choices are added through
        // the returned pointer.
        CQ7BusProperty* added = AddProperty(std::move(mode));
        added->AddListItem("0", "#FALSE#");
        added->AddListItem("1", "#TRUE#");
        // No variable is bound here, so the value lives in the property itself and the node's
        // reset and copy leave it alone.
        auto note = std::make_unique<CQ7BusProperty>();
        note->m_strKey = "Note";
        note->m_strDefault = "none";
        AddProperty(std::move(note));
    }
    void GetLabel(std::string& label) override {
        if (g_switches.throwInLabel) throw std::runtime_error("label");
        label = "Var " + m_strName;
    }
    int GetCapability2() override { return g_switches.capability2; }
    int GetCapability6() override { return g_switches.capability6; }
    int Check(std::string& messages) override {
        if (g_switches.checkOf4) return g_switches.checkOf4(messages);
        return 1;
    }
    std::string m_strName;
    std::string m_strMode;
};

// A node whose two properties come from shapes shared by every node of the class.
class SharedVar : public CQ7BusNode {
  public:
    SharedVar() {
        // The shapes are built once, when the first node is constructed, so they hold nothing of a
        // single node; the address of m_strName is passed separately for each one.
        static const CQ7BusPropertyShape name(BusPropertyDecl{"Name", "Symbol", "???", 3, 1, 0, 1});
        static const CQ7BusPropertyShape note(BusPropertyDecl{"Note", "Note", "none"});
        AddProperty(name, &m_strName);
        AddProperty(note, nullptr);
    }
    std::string m_strName;
};

class TestSlave : public CQ7BusNode {
  public:
    // The child is already owned by this node when its pointer is returned, unlike the nodes from
    // TestTree's CreateNode, which are unattached and left to the caller to own.
    CQ7BusNode* CreateChild() override {
        if (!g_switches.childFromParent) return nullptr;
        auto child = std::make_unique<TestVar>();
        child->m_strName = "fromParent";
        return AddChild(std::move(child));
    }
};

class TestTree : public CQ7BusTree {
  public:
    CQ7BusNode* CreateNode(int level) override {
        if (level == 4) return new TestVar();
        if (level == 3) return new TestSlave();
        return CQ7BusTree::CreateNode(level);
    }
    std::string GetDriverName() override { return "Test Bus"; }
    int GetToolCount() override { return 1; }
    int GetAltToolCount() override { return 1; }
    std::string GetToolName(int index) override { return "Tool" + std::to_string(index); }
    std::string GetAltToolName(int index) override { return "Alt" + std::to_string(index); }
    // Both kinds of tool count in the same switch, so the result is the number of runs so far,
    // starting with 1.
    int RunTool(CQ7BusNode*, int, const std::string&) override { return ++g_switches.toolsRun; }
    int RunAltTool(CQ7BusNode*, int, const std::string&) override { return ++g_switches.toolsRun; }
    int RunTreeTool(CQ7BusNode* target, int, const std::string&) override {
        g_switches.treeToolTargetId = target ? target->m_nId : -1;
        return 1;
    }
    int ExecuteTreeCommand(const std::string&) override { return g_switches.treeCommandResult; }
    // The answer is 7 even when valid is set to 0, so a test can tell whether the caller heeds the
    // flag. The pointer must not be null.
    int QueryText(const std::string&, int* valid) override {
        *valid = g_switches.queryValid;
        return 7;
    }
};
