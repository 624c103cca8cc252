/*
 * Keeps a table of alternative resource ids and picks the one for a language.
 */
#include "BusTrans.h"

#include "BusModuleState.h"

CQ7BusTransItem* CQ7BusTrans::Find(int id) const {
    // Keys are the low 16 bits, so 65537 finds the item of 1.
    auto it = m_mapItems.find(static_cast<unsigned short>(id));
    return it == m_mapItems.end() ? nullptr : it->second.get();
}

CQ7BusTransItem* CQ7BusTrans::Add(int id) {
    auto& slot = m_mapItems[static_cast<unsigned short>(id)];
    if (!slot) slot = std::make_unique<CQ7BusTransItem>(id);
    return slot.get();
}

void AddTranslationItem(int id) {
    g_busTrans.Add(id);
}

int LookupTranslation(int id, int language) {
    // Keeps language - 1 within the nine alternatives.
    if (language < 1 || language > 9) return id;
    const CQ7BusTransItem* item = g_busTrans.Find(id);
    if (!item || item->m_nAltIds[language - 1] == 0) return id;
    return item->m_nAltIds[language - 1];
}
