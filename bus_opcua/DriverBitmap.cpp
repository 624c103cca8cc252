/*
 * Draws the driver bitmap from pictures kept as text, where each character names the colour of one
 * pixel. LoadDriverBitmap walks the pictures, their rows and their characters, asks Colour for
 * each one and sets the pixel at that picture's place in one wide strip. The pictures are
 * constants and nothing is cached, so two calls give two separate bitmaps.
 */
#include "DriverBitmap.h"

#include <cstring>

namespace {

// One row of text per pixel row, one character per pixel.
using Picture = const char* [kDriverPictureHeight];

// A picture's position here is its position in the strip, so reordering them changes which icon a
// given index shows. Each picture needs all 14 rows: a missing one would compile as a null
// pointer, which strlen below can't take.
constexpr Picture kPictures[kDriverPictureCount] = {
    {// the OPC UA mark
     "................", "..BBBBBBBBBBBB..", ".BBBBBBBBBBBBBB.", ".BWBBWBBBBWWBBB.", ".BWBBWBBBWBBWBB.",
     ".BWBBWBBBWBBWBB.", ".BWBBWBBBWWWWBB.", ".BWBBWBBBWBBWBB.", ".BWBBWBBBWBBWBB.", ".BBWWBBBBWBBWBB.",
     ".BBBBBBBBBBBBBB.", "..BBBBBBBBBBBB..", "................", "................"},
    {// a network
     "................", "......KKKK......", "......KCCK......", "......KKKK......", ".......K........",
     ".KKKKKKKKKKKKKK.", ".K.....K......K.", ".K.....K......K.", "KKKK..KKKK..KKKK", "KCCK..KCCK..KCCK",
     "KKKK..KKKK..KKKK", "................", "................", "................"},
    {// a server
     "................", "....KKKKKKKK....", "....KGGGGGGK....", "....KDDDDDDK....", "....KGGGGGGK....",
     "....KDDDDDDK....", "....KGGGGGGK....", "....KGGGGLGK....", "....KGGGGGGK....", "....KGGGGGGK....",
     "....KGGGGGGK....", "....KKKKKKKK....", "...KKKKKKKKKK...", "................"},
    {// variable, read and write
     "................", "....K......K....", "...KK......KK...", "..KKKKKKKKKKKK..", "...KK......KK...",
     "....K......K....", "................", "...KKKKKKKKKK...", "...KYYYYYYYYK...", "...KYYYYYYYYK...",
     "...KYYYYYYYYK...", "...KYYYYYYYYK...", "...KKKKKKKKKK...", "................"},
    {// variable, write only
     "................", "....K...........", "...KK...........", "..KKKKKKKKKKKK..", "...KK...........",
     "....K...........", "................", "...KKKKKKKKKK...", "...KYYYYYYYYK...", "...KYYYYYYYYK...",
     "...KYYYYYYYYK...", "...KYYYYYYYYK...", "...KKKKKKKKKK...", "................"},
    {// variable, read only
     "................", "...........K....", "...........KK...", "..KKKKKKKKKKKK..", "...........KK...",
     "...........K....", "................", "...KKKKKKKKKK...", "...KYYYYYYYYK...", "...KYYYYYYYYK...",
     "...KYYYYYYYYK...", "...KYYYYYYYYK...", "...KKKKKKKKKK...", "................"},
    {// variable, no access
     "................", "................", "................", "................", "................",
     "................", "................", "...KKKKKKKKKK...", "...KYYYYYYYYK...", "...KYYYYYYYYK...",
     "...KYYYYYYYYK...", "...KYYYYYYYYK...", "...KKKKKKKKKK...", "................"},
};

// A character without a case of its own, '.' included, gives the background grey, so a mistyped
// letter shows up as a hole in the picture and not as an error.
platform::COLORREF Colour(char c) {
    switch (c) {
    case 'B':
        return platform::RGB(0, 84, 166); // the mark's blue
    case 'W':
        return platform::RGB(255, 255, 255);
    case 'K':
        return platform::RGB(0, 0, 0);
    case 'C':
        return platform::RGB(0, 160, 200);
    case 'G':
        return platform::RGB(160, 160, 160);
    case 'D':
        return platform::RGB(96, 96, 96);
    case 'L':
        return platform::RGB(0, 200, 0);
    case 'Y':
        return platform::RGB(255, 220, 80);
    default:
        return platform::RGB(192, 192, 192); // the background
    }
}

} // namespace

std::unique_ptr<platform::Bitmap> LoadDriverBitmap() {
    auto bitmap = std::make_unique<platform::Bitmap>(kDriverPictureWidth * kDriverPictureCount,
                                                     kDriverPictureHeight, 24, Colour('.'));
    for (int picture = 0; picture < kDriverPictureCount; ++picture)
        for (int y = 0; y < kDriverPictureHeight; ++y) {
            const char* row = kPictures[picture][y];
            // The row's length stops the loop before the text's end if a row is shorter than 16;
            // the width stops it if a row is longer, so it can't spill into the next picture.
            const int width = static_cast<int>(std::strlen(row));
            // The picture's left edge is added to x: in the server, picture 2, the first 'K' of
            // row 1 is at x = 4 and lands in column 2 * 16 + 4 = 36.
            for (int x = 0; x < kDriverPictureWidth && x < width; ++x)
                bitmap->SetPixel(picture * kDriverPictureWidth + x, y, Colour(row[x]));
        }
    return bitmap;
}
