#pragma once
// The body of every plug-in's Q7BUSDRIVER_Command: one tree of the plug-in's class per call, the
// descriptor parsed, the dispatcher run, and nothing thrown across the export (it answers handled 0 and
// result 0 instead).
#include <cstdint>

#include "BusModuleState.h"
#include "BusTree.h"
#include "NodeDescriptor.h"

#define Q7_EXPORT extern "C" __attribute__((visibility("default")))

template <class TTree>
std::intptr_t RunBusDriverCommand(int nCommand, int* pHandled, const char* pszDescriptor, int nIndex,
                                  char* pszText) noexcept {
    int handled = 0;
    std::intptr_t result = 0;
    try {
        BusOverrideScope overrides;
        TTree tree;
        int level = 0;
        int id = -1;
        std::string_view fields;
        SplitNodeDescriptor(std::string_view(pszDescriptor ? pszDescriptor : ""), &level, &id, &fields);
        result = tree.ExecuteBusCommand(nCommand, handled, level, id, BusDescriptorValues(fields), nIndex,
                                        pszText);
    } catch (...) {
        handled = 0;
        result = 0;
    }
    if (pHandled) *pHandled = handled;
    return result;
}
