#pragma once
// One slot of the slot view: the texts it shows, its picture and the module node in the slot (the
// controller in slot 0). The item owns both: deleting it deletes the picture and then the module, and a
// module that is deleted takes itself out of its parent's children, so the configuration's root node never
// deletes it a second time.
#include <memory>
#include <string>

#include "PIOM_Module.h"
#include "platform/ui/Types.h"

class CModule {
  public:
    CModule() = default;
    CModule(std::string name, std::string status, std::string caption);
    ~CModule();
    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;

    // Takes the picture (0 for none) and the size at zoom 100 from it; frees the picture held before,
    // unless it is the same handle.
    void AttachBitmap(platform::HBITMAP bitmap);

    std::string m_strName;    // model name
    std::string m_strStatus;  // status line: the model name, and " (description)" when there is one
    std::string m_strCaption; // second caption line: the model name
    int m_nWidth = 0;         // picture size in pixels at zoom 100; 0 and 0 without a picture
    int m_nHeight = 0;
    platform::HBITMAP m_hBitmap = 0; // owned
    // Owned. While the module is attached to the configuration's root node the root's children list
    // holds it too; it leaves that list when it is deleted.
    std::unique_ptr<CPIOM_Module> m_pModule;
    bool m_bUndefined = false; // drawn greyed
};
