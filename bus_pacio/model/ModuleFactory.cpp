/*
 * Chooses a module class from the TYPE of a model's catalogue record, creates the object and lets
 * it initialise itself from the same model name. The caller receives a module that is already
 * filled, or null.
 */
#include "ModuleFactory.h"

#include "PIOM_Controller.h"
#include "PIOM_Empty.h"
#include "PIOM_MIO.h"
#include "PIOM_Tz3.h"
#include "PacIoListTerminal.h"

std::unique_ptr<CPIOM_Module> CreateControllerModule(const std::string& model) {
    const CQ7Terminal* record = FindProfile(model);
    if (!record || record->m_strType != "CONTROLLER") return nullptr;
    auto controller = std::make_unique<CPIOM_Controller>();
    controller->InitFromProfile(model);
    return controller;
}

std::unique_ptr<CPIOM_Module> CreateModuleByName(const std::string& model, ModuleUse use) {
    const CQ7Terminal* record = FindProfile(model);
    // A model without a record gets an empty type, matches no branch below and ends as an empty
    // slot. Upper-casing lets "Tz3" match "TZ3".
    const std::string type = record ? BusUpper(record->m_strType) : std::string();
    std::unique_ptr<CPIOM_Module> module;
    bool checkInit = true;
    if (type == "DI" || type == "DO" || type == "DIO" || type == "AI" || type == "AO" || type == "AIO" ||
        type == "MIO") {
        auto mio = std::make_unique<CPIOM_MIO>();
        mio->m_jsonSettings = nullptr; // ApplyProfile makes a fresh object
        module = std::move(mio);
    } else if (type == "TZ3" || type == "TZ5") {
        auto serial = std::make_unique<CPIOM_Tz3>();
        serial->m_strTypeName = "Tz3";
        serial->m_strSetting.clear();
        if (CQ7BusProperty* version = serial->FindProperty("DriverVersion")) version->m_bVisible = 1;
        module = std::move(serial);
    } else if (type == "CONTROLLER") {
        module = std::make_unique<CPIOM_Controller>();
    } else {
        auto empty = std::make_unique<CPIOM_Empty>();
        empty->m_strTypeName = "EMPTY";
        empty->m_strName = "EMPTY";
        module = std::move(empty);
        // An empty slot is a valid answer for an unknown model, so a failed initialisation does
        // not discard it.
        checkInit = false;
    }
    // The use must be set before InitFromProfile, which reads it to decide whether channels are
    // built.
    module->m_use = use;
    if (!module->InitFromProfile(model) && checkInit) return nullptr;
    return module;
}
