// The plug-in's one export.
#include "BusDriverExport.h"
#include "OpcUaServerTree.h"

// Passes its arguments on unchanged to the shared command dispatcher, with COpcUaServerTree as the
// tree type.
Q7_EXPORT std::intptr_t Q7BUSDRIVER_Command(int nCommand, int* pHandled, const char* pszDescriptor,
                                            int nIndex, char* pszText) {
    return RunBusDriverCommand<COpcUaServerTree>(nCommand, pHandled, pszDescriptor, nIndex, pszText);
}
