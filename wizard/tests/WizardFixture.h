#pragma once
// A host folder and a data folder per test, found through Q7ROOT.INI as the wizard finds them, with the
// database and middleware stand-ins and the message boxes reset.
#include "ProjectWizard.h"
#include "TestTree.h"
#include "Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wizard_test {

inline std::u16string U(const std::string& s) {
    return wizard::ToUtf16(s);
}
inline std::string N(const std::u16string& s) {
    return wizard::ToUtf8(s);
}
std::vector<std::string> N(const std::vector<std::u16string>& list);

// A complete controller configuration file; extra is appended as is.
std::string ConfigText(const std::string& controller, const std::string& major, const std::string& minor1,
                       const std::string& minor2, const std::string& extra = "");

class WizardFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // host/Q7ROOT.INI naming data/ as the data folder, and data/Q7.INI.
    void WriteRoot();
    void WriteControllerList(const std::vector<std::string>& names);
    void WriteData(const std::string& relative, const std::string& content) {
        tree.WriteFile("data/" + relative, content);
    }
    void WriteHost(const std::string& relative, const std::string& content) {
        tree.WriteFile("host/" + relative, content);
    }
    std::string ReadData(const std::string& relative) const { return tree.ReadFile("data/" + relative); }
    std::string DataPath(const std::string& relative) const { return tree.Path("data/" + relative); }
    // A data folder with a project template holding a database, and a parent folder for new projects.
    void WriteInstallation();
    // InitWizard for project "Proj" in parent/.
    int Init(wizard::CProjectWizard& engine);
    std::string ProjectPath(const std::string& relative = "") const {
        return tree.Path("parent/Proj") + (relative.empty() ? "" : "/" + relative);
    }
    std::vector<std::string> MessageTexts() const;

    TestTree tree;

  private:
    std::string m_savedHostDir;
    bool m_hadHostDir = false;
};

} // namespace wizard_test
