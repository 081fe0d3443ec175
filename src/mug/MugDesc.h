#pragma once
// The description of a whole basic6.mug in plain values: what MugWriter writes and what the UI
// description compiler builds from ui/. Field meanings are those of the file (see MugFormat.h).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

struct MugPointDesc {
    WORD x = 0;
    WORD y = 0;
};

struct MugObjectDesc {
    BYTE type = 1; // 0 image, 1 button, 3 polygon; other values write the type byte alone
    std::u16string name;
    BYTE number = 0;
    std::u16string text;
    BYTE transparent = 1;
    BYTE opacity = 100;
    WORD userValue[3] = {0xFFFF, 0xFFFF, 0};
    BYTE behavior = 1;
    BYTE stateTable[32] = {};
    BYTE fps = 0;
    BYTE mirrorable = 1;
    BYTE hitEdges = 0;
    BYTE hitMargin = 0;
    BYTE tag = 0;
    // Rectangle (all types; a polygon stores it after its points).
    WORD left = 0, top = 0, right = 0, bottom = 0;
    // Button and polygon.
    BYTE borderWidth = 1;
    COLORREF borderColor = 0x00C800;
    COLORREF fillColor = 0x00C800;
    BYTE filled = 0;
    std::vector<MugPointDesc> points;
    // Image.
    WORD frameWidth = 0, frameHeight = 0;
    BYTE frameCount = 1;
    BYTE stateFrames[4] = {0, 255, 255, 255};
    std::u16string fileName;
    std::vector<std::uint8_t> image; // the object's own BMP file image; empty = none
    BYTE imageKind = 0;
    BYTE noMirror = 1;
    WORD textOffsetX = 0, textOffsetY = 0;
};

struct MugGroupDesc {
    std::u16string name;
    BYTE number = 0;
    BYTE fixed = 0;
    BYTE kind = 0;
    BYTE listType = 0;
    BYTE rows = 0;
    BYTE columns = 0;
    BYTE gapObjects = 0;
    std::vector<MugObjectDesc> objects; // at most 255 entries
};

struct MugSceneDesc {
    std::u16string name;
    BYTE reserved = 0;
    std::vector<MugGroupDesc> groups; // at most 255
};

struct MugResourceDesc {
    DWORD id = 0;
    std::u16string name;
    BYTE type = 0; // 0 BMP file image, 1 texture image
    BYTE frameCount = 1;
    std::vector<std::uint8_t> data;
};

struct MugFileDesc {
    DWORD version = 0x10005;
    WORD screenWidth = 800;
    WORD screenHeight = 480;
    std::vector<MugSceneDesc> scenes;       // at most 255
    std::vector<MugResourceDesc> resources; // written in this order (the loader expects name order)
};
