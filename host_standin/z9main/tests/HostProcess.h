#pragma once
// The staged Z9Main as a separate process, driven as a program outside the host would drive it: a script
// session answers each line that Ask() writes, and Run() starts it with arguments and environment and
// waits for its end. A process that does not answer or end in time is killed, and the test fails.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class HostProcess {
  public:
    // args: after the program; environment: "NAME=value" entries added to the inherited ones (replacing
    // an inherited entry of the same name).
    HostProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    int Id() const { return m_pid; }
    // Writes one line and reads the answer line ("" when none came within timeoutMs).
    std::string AskLine(const std::string& line, int timeoutMs = 30000);
    // The answer parsed (a null Json when it is no JSON).
    nlohmann::json Ask(const nlohmann::json& line, int timeoutMs = 30000);
    // Writes input without waiting for anything.
    void Write(const std::string& text);
    // Reads one line of standard output ("" on time-out or end).
    std::string ReadLine(int timeoutMs);
    void CloseInput();
    void Terminate(); // SIGTERM
    // Waits for the end (killing the process after timeoutMs); the exit code, 128 + signal, or -1 when it
    // had to be killed.
    int Wait(int timeoutMs = 30000);
    // What the process wrote to standard error so far.
    std::string Errors() const;

  private:
    int m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
    std::string m_errorFile;
};
