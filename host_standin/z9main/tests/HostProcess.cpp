/*
 * Starts the program with pipes on its input and output and a temporary file for its errors, then
 * exchanges lines with it. Text read but not yet asked for stays in one buffer that reading and
 * waiting share, so lines can still be fetched after the process has ended. Waiting closes the
 * input first, since its end tells a script session to stop, and the destructor waits too when the
 * test did not.
 */
#include "HostProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

HostProcess::HostProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    // Without this, writing to a process that has ended would kill the test program; now write()
    // fails and Write() gives up.
    std::signal(SIGPIPE, SIG_IGN);
    char errorTemplate[] = "/tmp/z9main_stderr_XXXXXX";
    const int errorFd = mkstemp(errorTemplate);
    if (errorFd < 0) return;
    m_errorFile = errorTemplate;
    int in[2], out[2];
    if (pipe(in) || pipe(out)) return;
    const std::string program = std::string(Q7_STAGE_BIN) + "/Z9Main";
    std::vector<std::string> env;
    // An entry given here replaces an inherited one of the same name.
    auto named = [](const std::string& entry, const std::string& other) {
        const std::size_t eq = other.find('=');
        // The comparison includes the '=': a given "PATH=/x" replaces "PATH=/bin" but leaves
        // "PATHS=1" alone.
        return eq != std::string::npos && entry.compare(0, eq + 1, other, 0, eq + 1) == 0;
    };
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const std::string& given) { return named(entry, given); }))
            env.push_back(entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The pointers lead into the strings of env, which must not change before execve(). Both lists
    // are built before fork(), so the child allocates nothing.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(errorFd, 2);
        // The child must not keep in[1]: holding the write end of its own input, it would never
        // see that input end.
        for (int fd : {in[0], in[1], out[0], out[1], errorFd})
            close(fd);
        execve(program.c_str(), argv.data(), envp.data());
        // Leaves without running the parent's exit handlers in the child. Started() is true even
        // then; the failure shows as exit code 127 from Wait().
        _exit(127);
    }
    close(in[0]);
    // While the parent held this write end, read() could never report the end of the output.
    close(out[1]);
    close(errorFd);
    m_in = in[1];
    m_out = out[0];
}

HostProcess::~HostProcess() {
    if (m_pid > 0) Wait(30000);
    if (!m_errorFile.empty()) unlink(m_errorFile.c_str());
}

void HostProcess::Write(const std::string& text) {
    std::size_t done = 0;
    while (m_in >= 0 && done < text.size()) {
        const ssize_t n = write(m_in, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

std::string HostProcess::ReadLine(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // One read may bring several lines: of "a\nb\n" this call returns "a", and "b\n" waits for
        // the next.
        const auto at = m_buffer.find('\n');
        if (at != std::string::npos) {
            std::string line = m_buffer.substr(0, at);
            m_buffer.erase(0, at + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        if (left <= 0 || m_out < 0) return "";
        pollfd fd{m_out, POLLIN, 0};
        // A time-out or an interrupted poll goes round again, where the deadline decides.
        if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(m_out, buffer, sizeof buffer);
        if (n <= 0) {
            close(m_out);
            m_out = -1;
            return "";
        }
        m_buffer.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string HostProcess::AskLine(const std::string& line, int timeoutMs) {
    Write(line + "\n");
    return ReadLine(timeoutMs);
}

nlohmann::json HostProcess::Ask(const nlohmann::json& line, int timeoutMs) {
    const std::string answer = AskLine(line.dump(), timeoutMs);
    return nlohmann::json::parse(answer, nullptr, false).is_discarded() ? nlohmann::json()
                                                                        : nlohmann::json::parse(answer);
}

void HostProcess::CloseInput() {
    if (m_in >= 0) close(m_in);
    m_in = -1;
}

void HostProcess::Terminate() {
    if (m_pid > 0) kill(m_pid, SIGTERM);
}

int HostProcess::Wait(int timeoutMs) {
    // A second call gives -1 at once, so the destructor does nothing after a test has waited.
    if (m_pid <= 0) return -1;
    CloseInput();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            m_pid = -1;
            return -1;
        }
        // Keep reading so that a chatty process never blocks on a full pipe.
        if (m_out >= 0) {
            pollfd fd{m_out, POLLIN, 0};
            if (poll(&fd, 1, 10) > 0) {
                char buffer[4096];
                const ssize_t n = read(m_out, buffer, sizeof buffer);
                if (n > 0)
                    m_buffer.append(buffer, static_cast<std::size_t>(n));
                else {
                    close(m_out);
                    m_out = -1;
                }
            }
        } else {
            usleep(10000);
        }
    }
    // The process id may be reused from here on, so Terminate() must no longer signal it.
    m_pid = -1;
    if (m_out >= 0) close(m_out);
    m_out = -1;
    // An end by SIGTERM (15), for example, gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string HostProcess::Errors() const {
    std::ifstream in(m_errorFile);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
