#pragma once
// Writes a bitmap of any of the layer's formats to an 8-bit RGB PNG file.

#include "platform/Gdi.h"

#include <string>

class PngWriter {
public:
    static bool Write(const std::string& path, HBITMAP bitmap, std::string* error);
};
