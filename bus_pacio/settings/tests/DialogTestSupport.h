#pragma once
// Shared pieces of the module settings dialog tests: a clean window manager and database stand-in per
// test, a module made from the test catalogue, and the host language for a scope.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BusModuleState.h"
#include "ModuleFactory.h"
#include "PIOM_MIO.h"
#include "Q7DBStandin.h"
#include "platform/ui/RunningDialog.h"
#include "platform/ui/WindowManager.h"

class DialogFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::WindowManager::Instance().Reset();
        Q7DBSTANDIN_Reset();
    }
    void TearDown() override {
        platform::WindowManager::Instance().Reset();
        Q7DBSTANDIN_Reset();
    }
};

// A multi-channel module of a model of the test catalogue (beside the test binary).
class ModuleUnderTest {
  public:
    explicit ModuleUnderTest(const std::string& model) {
        std::unique_ptr<CPIOM_Module> made = CreateModuleByName(model);
        m_module.reset(dynamic_cast<CPIOM_MIO*>(made.get()));
        if (m_module) made.release();
        EXPECT_NE(m_module, nullptr) << model << " is no multi-channel model of the test catalogue";
    }
    CPIOM_MIO* operator->() const { return m_module.get(); }
    CPIOM_MIO* get() const { return m_module.get(); }

  private:
    std::unique_ptr<CPIOM_MIO> m_module;
};

class LanguageScope {
  public:
    explicit LanguageScope(int language) : m_saved(g_nLanguage) { g_nLanguage = language; }
    ~LanguageScope() { g_nLanguage = m_saved; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

  private:
    int m_saved;
};
