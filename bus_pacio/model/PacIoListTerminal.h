#pragma once
// The PAC I/O profile catalogue: every controller and module profile of the folder "PacIoProfile" beside
// the plug-in, read once per process and looked up by model name without regard to case. One catalogue
// serves the whole plug-in (bus-driver entry and editor); it is never written. Texts returned point into
// its records and stay valid as long as the plug-in is loaded.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Terminal.h"

class CQ7RTLIni;

class CPacIoListTerminal {
  public:
    CPacIoListTerminal() = default;
    CPacIoListTerminal(const CPacIoListTerminal&) = delete;
    CPacIoListTerminal& operator=(const CPacIoListTerminal&) = delete;

    // Unless already loaded: reads every "*.ini" entry of profileFolder in name order (so that which of
    // two profiles of one NAME wins does not depend on the file system), skipping names that begin with
    // "."; module libraries are named relative to libraryFolder. Marks the catalogue loaded also when the
    // folder cannot be listed.
    void Load(const std::string& profileFolder, const std::string& libraryFolder);
    bool IsLoaded() const { return m_bLoaded; }

    // Reads one profile file; a file without NAME or TYPE in section "Profile" adds nothing.
    void LoadProfile(const std::string& path, const std::string& libraryFolder);

    // The record of the last profile read with that NAME; null when none.
    CQ7Terminal* Find(const std::string& name) const;
    // The description for a language number: 1 to 4 their translations, every other number DESC.
    // Null for a name not in the catalogue.
    const std::string* GetDescription(const std::string& name, int language) const;

    const std::vector<std::unique_ptr<CQ7Terminal>>& Modules() const { return m_modules; }
    const std::vector<std::unique_ptr<CQ7Terminal>>& Controllers() const { return m_controllers; }

  private:
    void AddControllerProfile(const CQ7RTLIni& profile);
    void AddModuleProfile(const CQ7RTLIni& profile, const std::string& libraryFolder);

    std::vector<std::unique_ptr<CQ7Terminal>> m_modules;     // read order; owned
    std::vector<std::unique_ptr<CQ7Terminal>> m_controllers; // read order; owned
    std::map<std::string, CQ7Terminal*> m_index;             // upper-case NAME -> last record read
    bool m_bLoaded = false;
};

// A catalogue number as the profiles write it: "0x" hexadecimal, a leading 0 octal, else decimal;
// conversion stops at the first character that does not fit; "" gives 0; a value past 32 bits gives
// 0xFFFFFFFF; a minus sign negates modulo 2^32.
std::uint32_t ParseCatalogId(const std::string& text);
// The same conversion with a fixed base (10 for the catalogue id that a module keeps in decimal).
std::uint32_t ParseUnsigned32(const std::string& text, unsigned base);

// The plug-in's one catalogue, and the operations on it. Every lookup except GetProfileDescription loads
// it first (from GetPacIoPluginFolder() + "PacIoProfile/").
CPacIoListTerminal& GetPacIoCatalog();
void LoadProfileCatalog();
CQ7Terminal* FindProfile(const std::string& name); // null when none
int GetModuleProfileCount();
const std::string* GetModuleProfileName(int index); // null outside the array
// For the module-wide language number; answers from what is loaded, without loading. Null when unknown.
const std::string* GetProfileDescription(const std::string& name);
const std::string* GetProfilePicture(const std::string& name); // null when unknown
int GetInputBitCount(const std::string& name);                 // NB_IX; 0 when unknown
int GetInputWordCount(const std::string& name);                // NB_IW
int GetOutputBitCount(const std::string& name);                // NB_QX
int GetOutputWordCount(const std::string& name);               // NB_QW
