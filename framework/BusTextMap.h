#pragma once
// A small map kept as a vector in insertion order: node property indexes and choice maps hold a handful
// of entries, are built for every node of every call, and a vector costs one allocation where a hash
// table costs one per entry. Copies share their entries until one of them changes (a plug-in gives every
// node of a class the same choices), so a large tree does not hold one copy of them per node.
#include <memory>
#include <string>
#include <utility>
#include <vector>

template <typename V> class BusFlatMap {
  public:
    using value_type = std::pair<std::string, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    V& operator[](const std::string& key) {
        std::vector<value_type>& entries = Own();
        for (auto& entry : entries)
            if (entry.first == key) return entry.second;
        entries.emplace_back(key, V());
        return entries.back().second;
    }
    const_iterator find(const std::string& key) const {
        const std::vector<value_type>& entries = Entries();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->first == key) return it;
        return entries.end();
    }
    std::size_t count(const std::string& key) const { return find(key) == end() ? 0 : 1; }
    std::size_t size() const { return Entries().size(); }
    bool empty() const { return Entries().empty(); }
    void clear() { m_entries.reset(); }
    void reserve(std::size_t n) { Own().reserve(n); }
    const_iterator begin() const { return Entries().begin(); }
    const_iterator end() const { return Entries().end(); }

  private:
    const std::vector<value_type>& Entries() const {
        static const std::vector<value_type> none;
        return m_entries ? *m_entries : none;
    }
    // The entries of this map alone, copied first when another map shares them.
    std::vector<value_type>& Own() {
        if (!m_entries)
            m_entries = std::make_shared<std::vector<value_type>>();
        else if (m_entries.use_count() > 1)
            m_entries = std::make_shared<std::vector<value_type>>(*m_entries);
        return *m_entries;
    }

    std::shared_ptr<std::vector<value_type>> m_entries;
};

using BusTextMap = BusFlatMap<std::string>;
