// What the plug-in's export file gives the editor code: the colour and bitmap library's holder (none is
// in the target's host folder, so pictures come from the image loader).
#include "GDIWrapApi.h"

CQ7GDIWrapApi& GetGDIWrapApi() {
    static CQ7GDIWrapApi holder;
    return holder;
}
