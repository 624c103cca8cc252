#pragma once
// A small map kept as a vector in insertion order: node property indexes and choice maps hold a handful
// of entries, are built for every node of every call, and a vector costs one allocation where a hash
// table costs one per entry.
#include <string>
#include <utility>
#include <vector>

template <typename V> class BusFlatMap {
  public:
    using value_type = std::pair<std::string, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    V& operator[](const std::string& key) {
        for (auto& entry : m_entries)
            if (entry.first == key) return entry.second;
        m_entries.emplace_back(key, V());
        return m_entries.back().second;
    }
    iterator find(const std::string& key) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->first == key) return it;
        return m_entries.end();
    }
    const_iterator find(const std::string& key) const {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->first == key) return it;
        return m_entries.end();
    }
    std::size_t count(const std::string& key) const { return find(key) == end() ? 0 : 1; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    void reserve(std::size_t n) { m_entries.reserve(n); }
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

  private:
    std::vector<value_type> m_entries;
};

using BusTextMap = BusFlatMap<std::string>;
