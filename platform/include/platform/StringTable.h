#pragma once
// A library's string resources: ids to texts, one table per language. A missing id gives "", and there is
// no fallback from one language to another (as with Windows string tables loaded for one language).
#include <map>
#include <string>
#include <utility>

namespace platform {

class StringTable {
public:
    static constexpr int kNeutral = 0;
    void Add(int id, std::string text, int language = kNeutral) { m_texts[{language, id}] = std::move(text); }
    // "" when the table has no text for this id in this language.
    std::string Load(int id, int language = kNeutral) const {
        auto it = m_texts.find({language, id});
        return it == m_texts.end() ? std::string() : it->second;
    }
    bool Has(int id, int language = kNeutral) const { return m_texts.count({language, id}) != 0; }

private:
    std::map<std::pair<int, int>, std::string> m_texts;
};

} // namespace platform
