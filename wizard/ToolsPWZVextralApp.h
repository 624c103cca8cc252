#pragma once
// The wizard library's application object: one per loaded library, built when it is loaded. It owns the
// texts the exports return and reads the host's language at start-up.
#include <cstdint>
#include <string>

namespace wizard {

class CQ7ToolsPWZVextralApp {
  public:
    CQ7ToolsPWZVextralApp() = default;

    // Reads the host language and loads the exported name and description (always English). Shows
    // "Q7.INI directory not found" or "Q7.INI file not found" when the host's settings are missing;
    // succeeds all the same.
    bool InitInstance();
    // 0, or -1 after showing why the host's settings could not be read.
    int ReadHostLanguage();

    // Runs the wizard for a new project: 1 when it ended with Finish, 2 when cancelled or when the
    // parent folder is not a folder. Null texts count as empty.
    int ExecuteProcess(std::intptr_t parent, const char* projectName, const char* parentFolder);

    // UTF-8 texts owned by the object, valid while it lives.
    const char* GetName() const { return m_strName.c_str(); }
    const char* GetDescription() const { return m_strDescription.c_str(); }
    // Stores a copy of text (null: "") and answers it; valid until the next call.
    const char* SetComment(const char* text);

    const std::u16string& GetHostLanguage() const { return m_szHostLanguage; }
    int GetLanguageId() const { return m_nLanguageId; }

  private:
    std::string m_strComment;
    std::u16string m_szHostLanguage;
    int m_nLanguageId = 0;
    std::string m_strDescription = "Create a new Vextral project";
    std::string m_strName = "Project (Vx)";
};

} // namespace wizard
