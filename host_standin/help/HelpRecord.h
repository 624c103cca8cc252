#pragma once
// The help calls made in this process, and their copy in the file that Q7HLP_LOG names.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class HelpRecord {
  public:
    static HelpRecord& Instance();

    static std::string Line(intptr_t hWnd, const char* topicClass, const char* topic);

    // Records the call; appends its line to the log file when Q7HLP_LOG is set (a file that cannot be
    // written loses only its copy).
    void Add(intptr_t hWnd, const char* topicClass, const char* topic);
    std::size_t Count();
    std::optional<std::string> Get(std::size_t index);
    std::string Text();
    void Clear();

  private:
    HelpRecord() = default;
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};
