#pragma once
// The catalogue tree: a tree-list control of the host's editing library listing the module models the
// user may add, grouped by kind. Group items carry item data 0; model items carry the address of a copy
// of the model name that the tree owns, freed when the tree is emptied or its window goes (so refilling
// it at every LOAD, UNDO and REDO does not grow).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Z6EditWrapApi.h"

class CQ7TreeModules : public CZ6EditWrapApi {
  public:
    CQ7TreeModules();
    ~CQ7TreeModules() override;

    // Loads the tree-list kind of the library and makes the control with one column; 0 when the library
    // or its class name is missing.
    int Create(platform::UINT style, const platform::Rect& rect, platform::HWND parent, int id) override;
    // The new item as the last child of parent (kTopLevelParent for a group), or 0 when the control
    // refuses it. dataText: the item data, a copy of the text, or none (a group).
    std::intptr_t InsertTreeItem(const std::string& text, int image, std::intptr_t parent, bool dataText = true);
    // Orders the children of a group by their texts, with case, through the control's callback.
    int SortTreeGroup(std::intptr_t group);
    // "Empty" to the control, after freeing every item's text.
    void EmptyTree();

    // The comparison the control calls with two item data values: 0 when either is missing, else the
    // texts compared with case.
    static int CompareItemTexts(std::intptr_t a, std::intptr_t b);

    // Texts the items hold (for tests of the ownership): the number of live copies.
    std::size_t ItemTextCount() const { return m_texts.size(); }

  protected:
    void OnSize(platform::UINT type, int cx, int cy) override;
    void OnDestroy() override;

  private:
    std::map<std::intptr_t, int> m_images;            // item -> image index
    std::vector<std::unique_ptr<std::string>> m_texts; // the item data of model items
    SortRecord m_sortRecord;                           // read by the control during one "SetCallback"
};
