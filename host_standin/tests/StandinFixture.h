#pragma once
// A fresh project folder per test and a connection with the project open, closed afterwards; the
// stand-in's in-process state is reset around every test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host_api/Q7DBSrv.h"
#include "host_standin/db/Q7DBStandin.h"

class TempFolder {
  public:
    TempFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "host_standin_XXXXXX").string();
        // mkdtemp fills in the X characters in place. On failure m_path stays empty, which SetUp
        // checks.
        if (::mkdtemp(templ.data()) != nullptr) m_path = templ;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }
    const char* c_str() const { return m_path.c_str(); }

  private:
    std::string m_path;
};

// One connection with one open project, closed in the destructor.
struct Session {
    explicit Session(const std::string& folder, const char* client = "DDK", intptr_t hWnd = 0,
                     unsigned int message = 0) {
        conn = Q7DB_Connect(hWnd, message, 0, 0, client);
        if (conn) project = Q7DB_OpenProject(conn, folder.c_str());
    }
    ~Session() { Close(); }
    void Close() {
        // The project goes first because closing it needs the connection. Zeroing both handles
        // makes a second Close, such as the destructor's, do nothing.
        if (project) Q7DB_CloseProject(conn, project);
        if (conn) Q7DB_Disconnect(conn);
        project = 0;
        conn = 0;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Q7DB_HCONN conn = 0;
    Q7DB_HPROJECT project = 0;
};

class StandinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Q7DBSTANDIN_Reset();
        ASSERT_FALSE(m_folder.Path().empty());
        ASSERT_EQ(Q7DBSTANDIN_CreateProject(m_folder.c_str()), 1);
    }
    void TearDown() override { Q7DBSTANDIN_Reset(); }
    const char* Folder() const { return m_folder.c_str(); }

    TempFolder m_folder;
};
