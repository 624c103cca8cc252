#pragma once
// The child's side of the report channel (see platform/ui/ProcessReports.h): the window manager calls
// these at the moments it reports. Both do nothing unless the process was started with a report socket.
#include "platform/ui/Types.h"

#include <string>

namespace platform::reports {

void TopLevelWindowShown(HWND window, const std::string& className);
// The message loop is about to wait and its queue is empty; reported once per process.
void MessageLoopIdle();

} // namespace platform::reports
