#pragma once
// Turning a model name into a module of the class its catalogue TYPE selects. Both factories load the
// catalogue first; the caller owns the module and attaches it where it belongs.
#include <memory>
#include <string>

class CPIOM_Module;

enum class ModuleUse {
    Configuration, // a module of a configuration: a serial module attaches to its module library
    Probe,         // a throw-away module of a check: it never attaches to a module library (so no library
                   // keeps a node that is deleted) and builds no channels
};

// A controller module when the model is in the catalogue with TYPE exactly "CONTROLLER"; null otherwise.
std::unique_ptr<CPIOM_Module> CreateControllerModule(const std::string& model);

// "DI", "DO", "DIO", "AI", "AO", "AIO", "MIO" (any case): a multi-channel module; "Tz3", "Tz5": a serial
// module; "CONTROLLER": a controller; any other TYPE or a model not in the catalogue: an empty slot named
// "EMPTY". Null when the module cannot be initialised (a serial module without its library).
std::unique_ptr<CPIOM_Module> CreateModuleByName(const std::string& model,
                                                 ModuleUse use = ModuleUse::Configuration);
