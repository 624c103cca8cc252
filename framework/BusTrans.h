#pragma once
// Resource ids turned into the id to use for a host language (1 to 9). A missing item or a 0 alternative
// leaves the id unchanged.
#include <array>
#include <map>
#include <memory>

class CQ7BusTransItem {
  public:
    explicit CQ7BusTransItem(int id) : m_nId(id) {}
    int m_nId;
    std::array<int, 9> m_nAltIds{}; // languages 1 to 9; 0 = none
};

class CQ7BusTrans {
  public:
    virtual ~CQ7BusTrans() = default;
    // Null when the table has no item for the id.
    CQ7BusTransItem* Find(int id) const;
    // Enters an item without alternatives unless one exists; returns the item.
    CQ7BusTransItem* Add(int id);

  private:
    std::map<unsigned short, std::unique_ptr<CQ7BusTransItem>> m_mapItems;
};

// On the plug-in's table g_busTrans.
void AddTranslationItem(int id);
int LookupTranslation(int id, int language);
