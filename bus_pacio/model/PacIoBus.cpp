/*
 * Builds the bus label from the current g_nLanguage on each call.
 */
#include "PacIoBus.h"

#include "BusModuleState.h"
#include "BusTrans.h"
#include "PacIoResources.h"

void CPacIoBus::GetLabel(std::string& label) {
    label = LoadPacIoString(LookupTranslation(1000, g_nLanguage));
}
