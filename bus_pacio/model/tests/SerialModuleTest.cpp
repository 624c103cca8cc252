/*
 * Exercises modules whose behaviour comes from a library loaded at run time. The fixture loads the
 * same library as the model code and so shares its counters, which the library raises as the model
 * calls it. Tests create a module by name, load variables into it or open its dialog, and then
 * compare those counters. This checks both sides of node ownership: nodes made by the library go
 * back to it, and nodes made by the module do not.
 */
#include <gtest/gtest.h>

#include "ModuleFactory.h"
#include "PIOM_Tz3.h"
#include "PIOM_Variable.h"
#include "PacIoListTerminal.h"
#include "RTLIni.h"
#include "Tz3Stub.h"
#include "platform/Module.h"

namespace {

// The test module library, as the catalogue loaded it (the second load shares its state).
class SerialModule : public ::testing::Test {
  protected:
    void SetUp() override {
        m_library = platform::Library::Load(std::string(PACIO_MODEL_TEST_DIR) + "/Tz3Stub.so");
        ASSERT_NE(m_library, nullptr);
        auto state = m_library->Get<Tz3StubStateFn>("Tz3Stub_State");
        ASSERT_NE(state, nullptr);
        // The state belongs to the library and can outlast one test, so it is cleared before any
        // module is made. Otherwise a null-answer switch set by one test would still be on in the
        // next.
        m_state = state();
        *m_state = Tz3StubState{};
    }
    // m_state points into this library's data, so the handle has to be held for as long as the
    // pointer is used.
    std::unique_ptr<platform::Library> m_library;
    Tz3StubState* m_state = nullptr;
};

TEST_F(SerialModule, InitialisationAttachesTheLibraryObject) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-SER");
    ASSERT_NE(module, nullptr);
    auto* serial = dynamic_cast<CPIOM_Tz3*>(module.get());
    ASSERT_NE(serial, nullptr);
    // Creating one module asks the library for its object twice but attaches to it just once.
    EXPECT_EQ(m_state->getModuleCalls, 2);
    EXPECT_EQ(m_state->attachCalls, 1);
    // lastAttached is an untyped pointer, so the cast to the type that AttachModule receives makes
    // sure the same address is compared.
    EXPECT_EQ(m_state->lastAttached, static_cast<CPIOM_Module*>(serial));
    EXPECT_NE(serial->GetModuleObject(), nullptr);
    EXPECT_EQ(serial->m_strSetting, "");
    EXPECT_EQ(serial->FindProperty("DriverVersion")->m_bVisible, 1);
    EXPECT_EQ(serial->m_strSeries, "SER");
    EXPECT_EQ(serial->m_strCatalogId, "900");
    EXPECT_TRUE(serial->Children().empty());
    serial->SaveSettingsJson();
    EXPECT_EQ(serial->m_strSetting, "{\"module_id\":0}");
}

TEST_F(SerialModule, ModelsWhoseLibraryCannotServeGiveNoModule) {
    for (const char* model : {"T-SERMISS", "T-SERNOENT", "T-SEREMPTY"}) {
        SCOPED_TRACE(model);
        // Each name is tried twice, so that whatever is remembered from the first failure cannot
        // let the second attempt through.
        EXPECT_EQ(CreateModuleByName(model), nullptr);
        EXPECT_EQ(CreateModuleByName(model), nullptr);
    }
    const CQ7Terminal* noEntry = FindProfile("T-SERNOENT");
    ASSERT_NE(noEntry, nullptr);
    EXPECT_NE(noEntry->m_pLibrary, nullptr); // loaded once and kept
    EXPECT_EQ(noEntry->m_pfnGetModule, nullptr);
    EXPECT_EQ(FindProfile("T-SERMISS")->m_pLibrary, nullptr);
    // A library that loads and has its entry point can still answer null, and then no module may
    // result either.
    m_state->getModuleAnswersNull = 1;
    EXPECT_EQ(CreateModuleByName("T-SER"), nullptr);
}

TEST_F(SerialModule, SettingsDialogKeepsTheSlot) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-SER");
    ASSERT_NE(module, nullptr);
    module->SetSlot(3);
    // The stub's dialog writes "99" to the Address property, so slot 3 can only be seen afterwards
    // if EditSettingsEx puts it back once the dialog has returned.
    EXPECT_EQ(module->EditSettingsEx(0, "/project"), 1);
    EXPECT_EQ(m_state->dialogCalls, 1);
    EXPECT_EQ(module->GetSlot(), 3);
    CPIOM_Tz3 detached; // without a library object: no dialog, still 1
    EXPECT_EQ(detached.EditSettings(0), 1);
    EXPECT_EQ(m_state->dialogCalls, 1);
}

TEST_F(SerialModule, LoadVariablesMakesLibraryNodesAndDisposesOfThem) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-SER");
    ASSERT_NE(module, nullptr);
    CQ7RTLIni ini;
    ini.LoadText("[S:1]\nID=4\nNAME=Pump\nType=BOOL\nNote=a\\nb\n[S:2]\nNAME= \n[S:4]\nNAME=after-gap\n");
    module->LoadVariables(ini, "S");
    ASSERT_EQ(module->Children().size(), 2u);
    EXPECT_EQ(m_state->createNodeCalls, 2);
    EXPECT_EQ(m_state->liveNodes, 2);
    CQ7BusNode* first = module->Children()[0].get();
    EXPECT_EQ(first->m_nId, 4);
    EXPECT_EQ(first->m_nLevel, 4);
    EXPECT_EQ(first->m_pParent, module.get());
    // The library node is built without this property, so the module must have added it.
    EXPECT_NE(first->FindProperty("#F"), nullptr);
    EXPECT_EQ(module->GetCellText(first, 0), "Pump");
    EXPECT_EQ(module->GetCellText(first, 1), "BOOL");
    // This column is text from the library's GetVariableSettingText, not the value of a property.
    EXPECT_EQ(module->GetCellText(first, 2), "stub:Pump");
    EXPECT_EQ(module->GetCellText(first, 3), "a\r\nb");
    EXPECT_EQ(module->GetCellText(first, 4), "-1"); // its sixth property is the capability "#F"
    // This node has only two properties. Columns that stand for later positions must answer empty
    // text instead of reaching past the end of the list.
    CQ7BusNode two;
    two.AddNameProperty(nullptr)->m_strValue = "X";
    two.AddCapabilityFlags();
    for (int column : {1, 3, 4, 5})
        EXPECT_EQ(module->GetCellText(&two, column), "") << column;
    EXPECT_EQ(module->GetCellText(&two, 0), "X");
    EXPECT_EQ(module->GetCellText(module->Children()[1].get(), 0), "???");
    // Loading again hands the old nodes back to the library.
    m_state->createNodeAnswersNull = 1;
    // The old nodes are freed through the library first. As it now answers null for new ones, the
    // module falls back to its own CPIOM_Variable nodes, so there are two children again but no
    // live library node.
    module->LoadVariables(ini, "S");
    EXPECT_EQ(m_state->deleteNodeCalls, 2);
    EXPECT_EQ(m_state->liveNodes, 0);
    ASSERT_EQ(module->Children().size(), 2u);
    auto* own = dynamic_cast<CPIOM_Variable*>(module->Children()[0].get());
    ASSERT_NE(own, nullptr); // the module made its own variable
    EXPECT_EQ(own->GetSymbol(), "Pump");
    EXPECT_EQ(own->GetNote(), "a\r\nb");
    module->DeleteVariables();
    EXPECT_TRUE(module->Children().empty());
    EXPECT_EQ(m_state->deleteNodeCalls, 2); // own variables are deleted by the module
}

TEST_F(SerialModule, DestroyingTheModuleReturnsLibraryNodes) {
    {
        // The inner block ends the module's life while the fixture still holds the library, so the
        // counters can be read afterwards.
        std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-SER");
        ASSERT_NE(module, nullptr);
        CQ7RTLIni ini;
        ini.LoadText("[S:1]\nNAME=A\n[S:2]\nNAME=B\n");
        module->LoadVariables(ini, "S");
        EXPECT_EQ(m_state->liveNodes, 2);
    }
    EXPECT_EQ(m_state->deleteNodeCalls, 2);
    EXPECT_EQ(m_state->liveNodes, 0);
}

TEST_F(SerialModule, CreateVariableCarriesTheLanguage) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-SER");
    ASSERT_NE(module, nullptr);
    std::unique_ptr<CPIOM_Variable> variable = module->CreateVariable();
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->m_nLevel, 4);
    EXPECT_EQ(variable->m_strLanguage, "USA");
    EXPECT_EQ(variable->GetSymbol(), "???");
    EXPECT_EQ(variable->m_strAddress, "0");
}

TEST_F(SerialModule, CheckProbesLeaveTheLibraryWithTheLiveModule) {
    std::unique_ptr<CPIOM_Module> live = CreateModuleByName("T-SER");
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(m_state->lastAttached, live.get());
    // This plain node has only a name and an address, so Check has to ask the library again, which
    // raises getModuleCalls. The library has one shared object, and attaching it to a probe would
    // take it away from the live module; attachCalls therefore stays at 1.
    CPIOM_Module stored;
    stored.m_strName = "T-SER";
    stored.m_strAddress = "2";
    std::string messages;
    EXPECT_EQ(stored.Check(messages), 1);
    EXPECT_EQ(messages, "");
    auto* channel = static_cast<CPIOM_Variable*>(stored.AddChild(std::make_unique<CPIOM_Variable>()));
    EXPECT_EQ(channel->Check(messages), 1);
    EXPECT_GT(m_state->getModuleCalls, 2);
    EXPECT_EQ(m_state->attachCalls, 1);
    EXPECT_EQ(m_state->lastAttached, live.get());
}

} // namespace
