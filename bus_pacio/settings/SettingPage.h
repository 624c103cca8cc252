#pragma once
// A page of the module settings dialog (CDlgPacIoSlave), the second base of every page class after its
// dialog. The dialog creates, fills, validates, applies and resets its pages through this interface and
// deletes them through its destructor.
//
// A page holds its module without owning it; the module outlives the dialog. Every page of the system
// answers 1 from the int operations, also without a module.
#include <string>

#include "platform/ui/Types.h"

class CQ7BusNode;
class CPIOM_Module;

class ISettingPage {
  public:
    virtual ~ISettingPage() = default;

    // Keeps the node only when it is a CPIOM_Module (else none; null is allowed); with a module the page
    // fills itself (RefreshFromModule).
    virtual void SetModule(CQ7BusNode* node) = 0;
    // The attached module, null when none.
    virtual CPIOM_Module* GetModule() = 0;
    // Whether the page's contents may be applied.
    virtual int Validate() = 0;
    // Writes the page's contents into the module and its channel variables.
    virtual int ApplyToModule() = 0;
    // Reads the module and its channel variables into the page.
    virtual int RefreshFromModule() = 0;
    // Sets the page's channels (or note) back to their defaults in the module at once, then refreshes.
    virtual int ResetToDefaults() = 0;
    // The tab title.
    virtual std::string GetTitle() = 0;
    // The page's dialog window; 0 before it is created.
    virtual platform::HWND GetPageWindow() = 0;
    // Creates the page's grid for the host project; pages without a grid do nothing.
    virtual void CreateGrid(const std::string& /*projectPath*/) {}
};
