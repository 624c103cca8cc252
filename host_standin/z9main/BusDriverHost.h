#pragma once
// The host's side of a bus-driver plug-in: the library loaded by full path from the host's folder, its
// command entry, and what the host does with the answers (it keeps every node as descriptor text and
// edits the text itself once the plug-in accepted a value).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Module.h"

class BusDriverHost {
  public:
    // Null when the library or its Q7BUSDRIVER_Command is missing.
    static std::unique_ptr<BusDriverHost> Load(const std::string& libraryPath);

    struct Answer {
        int handled = 0;
        std::intptr_t result = 0;
    };
    Answer Call(int code, const std::string& descriptor = "", int index = 0,
                const std::string* text = nullptr) const;
    // The text whose address a command answered; "" for a null address.
    std::string CallText(int code, const std::string& descriptor = "", int index = 0,
                         const std::string* text = nullptr) const;

    // A new node of a level with default values; parentDescriptor is asked for the child when level > 1.
    std::string NewNode(int level, int id, const std::string& parentDescriptor = "") const;
    // Sets property index of a descriptor to a value the user typed (a display text or a value), as the
    // host does: the plug-in decides; on acceptance the field is rewritten. False when refused.
    bool SetValue(std::string& descriptor, int index, const std::string& typed, std::string& messages) const;

  private:
    BusDriverHost(std::unique_ptr<platform::Library> library, void* command);
    std::unique_ptr<platform::Library> m_library;
    std::intptr_t (*m_command)(int, int*, const char*, int, char*);
};
