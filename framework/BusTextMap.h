#pragma once
// Small maps kept as vectors in insertion order: node property indexes and choice maps hold a handful of
// entries, are built for every node of every call, and a vector costs one allocation where a hash table
// costs one per entry.
#include <memory>
#include <string>
#include <utility>
#include <vector>

template <typename V> class BusFlatMap {
  public:
    using value_type = std::pair<std::string, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    V& operator[](const std::string& key) {
        for (auto& entry : m_entries)
            if (entry.first == key) return entry.second;
        m_entries.emplace_back(key, V());
        return m_entries.back().second;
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
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

  private:
    std::vector<value_type> m_entries;
};

// A choice map: copies share their entries until one of them changes, since a plug-in gives every node of
// a class the same choices and a large tree should not hold one copy of them per node.
class BusTextMap {
  public:
    using Map = BusFlatMap<std::string>;
    using const_iterator = Map::const_iterator;

    std::string& operator[](const std::string& key) { return Own()[key]; }
    const_iterator find(const std::string& key) const { return Entries().find(key); }
    std::size_t count(const std::string& key) const { return Entries().count(key); }
    std::size_t size() const { return Entries().size(); }
    bool empty() const { return Entries().empty(); }
    void clear() { m_map.reset(); }
    void reserve(std::size_t n) { Own().reserve(n); }
    const_iterator begin() const { return Entries().begin(); }
    const_iterator end() const { return Entries().end(); }

  private:
    const Map& Entries() const {
        static const Map none;
        return m_map ? *m_map : none;
    }
    // The entries of this map alone, copied first when another map shares them.
    Map& Own() {
        if (!m_map)
            m_map = std::make_shared<Map>();
        else if (m_map.use_count() > 1)
            m_map = std::make_shared<Map>(*m_map);
        return *m_map;
    }

    std::shared_ptr<Map> m_map;
};
