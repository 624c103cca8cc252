#pragma once
// The plug-in's application object: made when the library is loaded, before any entry point runs, and
// ended when it is unloaded. Its start registers the editor window class; its end unregisters it, so a
// load after an unload registers the class again under the same name.
class CQ7WinApp {
  public:
    CQ7WinApp() { m_bStarted = InitInstance(); }
    ~CQ7WinApp() { ExitInstance(); }
    CQ7WinApp(const CQ7WinApp&) = delete;
    CQ7WinApp& operator=(const CQ7WinApp&) = delete;

    bool InitInstance();
    int ExitInstance();
    bool IsStarted() const { return m_bStarted; }

  private:
    bool m_bStarted = false;
};
