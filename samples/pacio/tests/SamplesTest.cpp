// The staged sample installation: its catalogue, pictures and serial module library fit together.
#include <gtest/gtest.h>

#include <set>

#include "ExternalModule.h"
#include "PIOM_Tz3.h"
#include "PacIoListTerminal.h"
#include "platform/Files.h"
#include "platform/Module.h"

namespace {

// Ends in a slash because the tests append relative paths directly.
const std::string kBin = std::string(Q7_STAGE_BIN) + "/";

// Loads the staged catalogue once and cross-checks it with the files beside it, so an entry
// without its picture, description or default range fails here.
TEST(Samples, CatalogueHasControllersOfTwoPlatformsAndEveryModuleKind) {
    CPacIoListTerminal catalog;
    catalog.Load(kBin + "PacIoProfile/", kBin);
    // Collects each platform once, however many controllers share it.
    std::set<std::string> platforms;
    for (const auto& controller : catalog.Controllers()) {
        SCOPED_TRACE(controller->m_strName);
        platforms.insert(controller->m_strPlatform);
        for (int language = 0; language <= 4; ++language)
            EXPECT_FALSE(catalog.GetDescription(controller->m_strName, language)->empty()) << language;
        EXPECT_TRUE(platform::FileExists(kBin + "PACIOBITMAP/" + controller->m_strPlatform + "_cover.bmp"));
    }
    // Comparing whole sets fails on a missing platform as well as on an unexpected third one.
    EXPECT_EQ(platforms, (std::set<std::string>{"VXA", "VXB"}));
    ASSERT_NE(catalog.Find("VX1010"), nullptr);
    EXPECT_EQ(catalog.Find("VX1010")->m_strPlatform, "VXA");
    ASSERT_NE(catalog.Find("VX2020"), nullptr);
    EXPECT_EQ(catalog.Find("VX2020")->m_strPlatform, "VXB");

    std::set<std::string> types;
    std::set<std::uint32_t> ids;
    for (const auto& module : catalog.Modules()) {
        SCOPED_TRACE(module->m_strName);
        types.insert(module->m_strType);
        // insert reports false for an id already in the set, so a duplicate fails under the name
        // of the second module that uses it.
        EXPECT_TRUE(ids.insert(module->m_nId).second);
        EXPECT_TRUE(platform::FileExists(kBin + module->m_strBmp)) << module->m_strBmp;
        if (module->m_nIW > 0) {
            // An empty default would be found at position 0 of any list and pass, which is why the
            // next line tests for emptiness separately.
            EXPECT_NE(module->m_strAIRangeList.find(module->m_strDefaultAIRange), std::string::npos);
            EXPECT_FALSE(module->m_strDefaultAIRange.empty());
        }
        if (module->m_nQW > 0) {
            EXPECT_NE(module->m_strAORangeList.find(module->m_strDefaultAORange), std::string::npos);
            EXPECT_FALSE(module->m_strDefaultAORange.empty());
        }
    }
    // Checks that each kind occurs at least once: a set counts 0 or 1, and further kinds do not
    // fail the test.
    for (const char* type : {"DI", "DO", "DIO", "AI", "AO", "AIO", "MIO", "Tz3"})
        EXPECT_EQ(types.count(type), 1u) << type;
    for (const auto& controller : catalog.Controllers())
        EXPECT_TRUE(platform::FileExists(kBin + controller->m_strBmp)) << controller->m_strBmp;
}

TEST(Samples, SerialModuleLibraryServesItsStation) {
    CPacIoListTerminal catalog;
    catalog.Load(kBin + "PacIoProfile/", kBin);
    const CQ7Terminal* serial = catalog.Find("VX-SER4");
    ASSERT_NE(serial, nullptr);
    // Declared before module, so the library handle outlives it.
    auto library = platform::Library::Load(serial->m_strLibraryPath);
    ASSERT_NE(library, nullptr) << serial->m_strLibraryPath;
    auto getModule = library->Get<PacIoGetModuleFn>("_GetModule");
    ASSERT_NE(getModule, nullptr);
    IExternalModule* object = getModule();
    ASSERT_NE(object, nullptr);
    // The library hands out one shared object, so a second call must give the same address.
    EXPECT_EQ(getModule(), object);

    CPIOM_Tz3 module;
    object->AttachModule(&module);
    // The dialog answers 1 when it has added channels; the module starts empty, so this call adds
    // all four.
    EXPECT_EQ(object->ShowSettingsDialog(0, &module, 1), 1);
    ASSERT_EQ(module.Children().size(), 4u);
    CQ7BusNode* first = module.Children()[0].get();
    EXPECT_EQ(first->m_nLevel, 4);
    EXPECT_EQ(first->GetProperty(0)->m_strKey, "NAME");
    // The library sets pin, type, address, note and register but no name, so the name still shows
    // its default.
    EXPECT_EQ(first->GetProperty(0)->CurrentValue(), "???");
    EXPECT_NE(first->FindProperty("#F"), nullptr);
    std::string text;
    object->GetVariableSettingText(first, text);
    // Registers are numbered upwards from 40001 in channel order, so the first channel has the
    // starting number.
    EXPECT_EQ(text, "Modbus register 40001");
    EXPECT_EQ(object->ShowSettingsDialog(0, &module, 1), 0); // a station with channels keeps them

    // This node is never attached to the module, so the test must hand it back itself.
    CQ7BusNode* made = object->CreateVariableNode();
    ASSERT_NE(made, nullptr);
    // Index 2 pins the column order: the name comes first, then the pin, then the type.
    EXPECT_EQ(made->GetProperty(2)->m_strKey, "Type");
    object->DeleteVariableNode(made);
    object->AttachModule(nullptr);
    // The library's nodes go back to it before the library is unloaded.
    while (!module.Children().empty())
        object->DeleteVariableNode(module.DetachChild(module.Children().front().get()).release());
}

} // namespace
