#pragma once
// One record of the resource table of basic6.mug: a named picture (or strip of equal frames) whose
// bytes lie in the file at resource data base + data offset.

#include <string>

#include "platform/Types.h"

struct MugResource {
    DWORD id = 0;          // kept, never used for lookup
    std::u16string name;   // empty: the entry can never be found
    DWORD dataOffset = 0;  // relative to the header's resource data base
    DWORD dataSize = 0;
    BYTE type = 0;         // 0 BMP file image, 1 texture image
    BYTE frameCount = 1;
};
