#pragma once
// The PAC I/O editor's help: the topic "BusPacIo" of the class "IOWIZARD" in the host's help library,
// which is loaded for this one request and freed when the help call has returned.
#include "platform/ui/Types.h"

// window owns the help and, when the library or its Q7HLP_Call is missing, the one message box "No help
// available" (caption "Error", OK only). Answers whether the help was called.
bool ShowEditorHelp(platform::HWND window);
