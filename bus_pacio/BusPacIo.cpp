// The plug-in's bus-driver export.
#include "BusDriverExport.h"
#include "PacIoTree.h"

// Only the tree type is chosen here; the five arguments and the result pass through unchanged.
Q7_EXPORT std::intptr_t Q7BUSDRIVER_Command(int nCommand, int* pHandled, const char* pszDescriptor,
                                            int nIndex, char* pszText) {
    return RunBusDriverCommand<CPacIoTree>(nCommand, pHandled, pszDescriptor, nIndex, pszText);
}
