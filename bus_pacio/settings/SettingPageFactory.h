#pragma once
// The setting pages of the module settings dialog, made by kind for a module's AddSettingPages.
#include <memory>

#include "PIOM_MIO.h"
#include "SettingPage.h"

// A new page of that kind from its dialog resource, its window created hidden as a child of parent (the
// dialog's tab control). The caller owns the page.
std::unique_ptr<ISettingPage> CreateSettingPage(const SettingPageKind& kind, platform::HWND parent);
