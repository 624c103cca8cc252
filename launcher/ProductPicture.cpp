#include "ProductPicture.h"

// The BMP file drawn at build time (picture/MakeProductPicture.cpp), placed in the program's read-only
// data as it is.
__asm__(".section .rodata\n"
        ".balign 16\n"
        ".globl q7_product_picture_begin\n"
        ".globl q7_product_picture_end\n"
        ".hidden q7_product_picture_begin\n"
        ".hidden q7_product_picture_end\n"
        "q7_product_picture_begin:\n"
        ".incbin \"" Q7_PRODUCT_PICTURE "\"\n"
        "q7_product_picture_end:\n"
        ".previous\n");

extern "C" __attribute__((visibility("hidden"))) const std::uint8_t q7_product_picture_begin[];
extern "C" __attribute__((visibility("hidden"))) const std::uint8_t q7_product_picture_end[];

namespace launcher {

const std::uint8_t* ProductPictureData() {
    return q7_product_picture_begin;
}

std::size_t ProductPictureSize() {
    return static_cast<std::size_t>(q7_product_picture_end - q7_product_picture_begin);
}

} // namespace launcher
