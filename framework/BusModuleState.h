#pragma once
// What a bus-driver plug-in keeps between calls. Each plug-in links its own copy of the framework with
// hidden symbols, so each has its own state, even when one host process loads all three.
#include <string>

#include "BusTrans.h"

extern int g_nLanguage;           // set by BDC_SETLANGUAGE; 0 until then
extern std::string g_strLanguage; // "USA" until BDC_SETLANGUAGE
extern std::string g_strProjectPath;
extern std::string g_strResult;   // the text whose address a text command returns; valid until the next call
extern std::string g_strMessages; // check and change messages, returned by BDC_GETMESSAGES
extern int g_bAltToolMode;
extern CQ7BusTrans g_busTrans;

// The property override file: the plug-in's own path with the extension ".ini". Computed on first use
// from the library that holds the framework, and kept for the life of the process.
const std::string& GetDriverIniPath();

// The override file's value for a property key in section "LVL<level>" ("" when none), read with the
// profile-string rules and a 2048-byte buffer. Inside a BusOverrideScope the file is looked at once: a
// call builds many nodes, each reading its properties' overrides, and the file does not change under it.
std::string ReadPropertyOverride(int level, const std::string& key);

// A number of the outermost override scope now open, different for each; 0 outside of every scope. What
// was read from the override file under one number holds while that number lasts.
extern unsigned g_nBusOverrideScopeSerial;
inline unsigned BusOverrideScopeSerial() {
    return g_nBusOverrideScopeSerial;
}

// Lives for one command; scopes nest. Outside of one every read goes to the file.
class BusOverrideScope {
  public:
    BusOverrideScope();
    ~BusOverrideScope();
    BusOverrideScope(const BusOverrideScope&) = delete;
    BusOverrideScope& operator=(const BusOverrideScope&) = delete;
};
