/*
 * Turns a page kind into the matching page object and creates its window in the same step. The
 * caller receives ownership of a page that has neither a module nor a grid yet, so both must still
 * be given to it.
 */
#include "SettingPageFactory.h"

#include "CommonAnalogPage.h"
#include "DiagnosticPage.h"
#include "DigitalConfigPage.h"

namespace {

template <typename Page> std::unique_ptr<ISettingPage> MakePage(int resourceId, platform::HWND parent) {
    auto page = std::make_unique<Page>(parent, resourceId);
    page->Create(parent);
    return page;
}

} // namespace

std::unique_ptr<ISettingPage> CreateSettingPage(const SettingPageKind& kind, platform::HWND parent) {
    switch (kind.page) {
    case SettingPageKind::Page::Diagnostic:
        return MakePage<CDiagnosticPage>(kind.resourceId, parent);
    case SettingPageKind::Page::AnalogInput:
        return MakePage<CCommonAIPage>(kind.resourceId, parent);
    case SettingPageKind::Page::AnalogOutput:
        return MakePage<CCommonAOPage>(kind.resourceId, parent);
    case SettingPageKind::Page::DigitalInput:
        return MakePage<CDIConfigPage>(kind.resourceId, parent);
    case SettingPageKind::Page::DigitalOutput:
        return MakePage<CDOConfigPage>(kind.resourceId, parent);
    }
    // A kind value outside the cases above ends here and gives a null page.
    return nullptr;
}
