#pragma once
// One I/O channel of a PAC I/O module (level 4): its symbol, pin name, data type, channel address, note,
// description and its settings (analog range "rt" and value format "vf") as a JSON text. The module that
// made it owns it as a child.
//
// Channel address: the class in bits 8 to 11 (0x000 digital input, 0x100 digital output, 0x200 analog
// input, 0x300 analog output, 0x400 status values 1024 to 1026), the channel number in bits 0 to 7.
#include <string>

#include <nlohmann/json.hpp>

#include "BusNode.h"

class CQ7RTLIni;

class CPIOM_Variable : public CQ7BusNode {
  public:
    CPIOM_Variable();

    int GetCapability2() override { return 0; }
    // EditSettingsEx with the module-wide project path.
    int EditSettings(BusWindowHandle parent) override;
    // Checks a copy of this channel made by a module of the parent's model; 0 (no message) when no such
    // module or variable can be made.
    int Check(std::string& messages) override;
    // Only the symbol (index 0) is edited.
    int IsPropertyReadOnly(int index) override { return index != 0; }
    int GetCapability6() override { return 0; }

    // -1: no dialog.
    virtual int EditSettingsEx(const std::string& projectPath, BusWindowHandle parent);
    // Loads the section's values into every property but Note (a channel keeps the note its module gave
    // it); a symbol that the section leaves empty or blank reads as "???".
    virtual void LoadFromIni(const CQ7RTLIni& ini, const std::string& section);
    virtual std::string GetPinName() { return m_strPinName; }
    virtual void SetPinName(const std::string& name) { m_strPinName = name; }
    virtual void SetSymbol(const std::string& symbol) { m_strNAME = symbol; }
    virtual std::string GetSymbol() { return m_strNAME; }
    virtual void SetDataType(const std::string& type) { m_strType = type; }
    virtual std::string GetDataType() { return m_strType; }
    virtual void SetAddress(int address);
    virtual int GetAddress();
    // With regard to case: negative, 0 or positive.
    virtual int CompareSymbol(CPIOM_Variable* other);
    virtual std::string GetNote() { return m_strNote; }
    virtual void SetNote(const std::string& note) { m_strNote = note; }
    virtual std::string GetDescription() { return m_strDescription; }
    virtual void SetDescription(const std::string& description) { m_strDescription = description; }
    virtual std::string GetSettingText() { return std::string(); }
    virtual bool IsDigitalInput() { return (GetAddress() & 0xF00) == 0x000; }
    virtual bool IsDigitalOutput() { return (GetAddress() & 0xF00) == 0x100; }
    virtual bool IsAnalogInput() { return (GetAddress() & 0xF00) == 0x200; }
    virtual bool IsAnalogOutput() { return (GetAddress() & 0xF00) == 0x300; }
    virtual bool IsStatusVariable() { return (GetAddress() & 0xF00) == 0x400; }
    virtual int GetChannel() { return GetAddress() & 0xFF; }
    // "rt"; a channel without one gets "" stored (and Setting rewritten).
    virtual std::string GetRange();
    // "vf"; a channel without one gets "V/mA" stored (and Setting rewritten).
    virtual std::string GetValueFormat();
    virtual void SetRange(const std::string& range);
    virtual void SetValueFormat(const std::string& format);
    virtual void UpdateDataType() {}
    virtual int CheckVariable(std::string& messages);

    // Setting = the settings object as compact JSON.
    void SaveSettingsJson();
    // Settings object = Setting read as JSON; invalid or empty text leaves the object as it was.
    void LoadSettingsJson();

    std::string m_strPinName;
    std::string m_strNAME;
    std::string m_strType;
    std::string m_strAddress;
    std::string m_strNote;
    std::string m_strDescription;
    std::string m_strSetting;
    nlohmann::json m_jsonSettings; // null at construction

  private:
    // The text of key, or fallback stored under key when the settings hold nothing there.
    std::string GetSettingsText(const char* key, const char* fallback);
    void SetSettingsText(const char* key, const std::string& text);
};
