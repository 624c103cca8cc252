#pragma once
// The object that a serial module library hands out through its export "_GetModule" (no arguments,
// returns IExternalModule* or null). The library and the plug-in share the framework's node and property
// classes and the module class; the plug-in never deletes the object. A library links the framework but
// not the model: it reaches a module through the node and its properties (a CPIOM_Module* converts to
// CQ7BusNode*), not through the module's own operations.
#include <string>

#include "BusNode.h"

class CPIOM_Module;

class IExternalModule {
  public:
    // Four operations that the plug-in never calls.
    virtual int Reserved0() { return 0; }
    virtual int Reserved1() { return 0; }
    virtual int Reserved2() { return 0; }
    virtual int Reserved3() { return 0; }
    // The module that the object serves from now on; the object may keep it until the next call.
    virtual void AttachModule(CPIOM_Module* module) = 0;
    // A modal dialog that may change the module's properties and children; the result is not read.
    virtual int ShowSettingsDialog(BusWindowHandle parent, CPIOM_Module* module, int flags) = 0;
    // A new, unattached variable node whose properties are bound to its members; null lets the module
    // make a plain channel variable itself.
    virtual CQ7BusNode* CreateVariableNode() = 0;
    // Deletes a node that CreateVariableNode made; the module has already dropped it from its children.
    virtual void DeleteVariableNode(CQ7BusNode* node) = 0;
    // The text of the variable grid's Setting column for a node.
    virtual void GetVariableSettingText(CQ7BusNode* node, std::string& text) = 0;

  protected:
    ~IExternalModule() = default; // the library deletes its objects itself
};

// The library's export.
using PacIoGetModuleFn = IExternalModule* (*)();
