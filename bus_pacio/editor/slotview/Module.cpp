/*
 * Keeps an item's picture handle and its size in step: AttachBitmap sets all three together, and
 * the destructor passes it 0 so that the picture is freed by the same path.
 */
#include "Module.h"

#include <utility>

#include "platform/ui/Bitmap.h"

CModule::CModule(std::string name, std::string status, std::string caption)
    : m_strName(std::move(name)), m_strStatus(std::move(status)), m_strCaption(std::move(caption)) {}

CModule::~CModule() {
    AttachBitmap(0);
    m_pModule.reset();
}

void CModule::AttachBitmap(platform::HBITMAP bitmap) {
    if (m_hBitmap && m_hBitmap != bitmap) platform::DeleteBitmap(m_hBitmap);
    m_hBitmap = bitmap;
    const platform::Bitmap* picture = platform::BitmapFromHandle(bitmap);
    m_nWidth = picture ? picture->Width() : 0;
    m_nHeight = picture ? picture->Height() : 0;
}
