#pragma once
// The gallery of basic6.mug: every scene drawn as its screens show it (each view names the groups,
// or single objects of a group, that the screen shows together), in the day and the night
// palette, one PNG per view, one PNG per view with its buttons' four frames (normal, pressed,
// disabled, selected, as quarters), and a contact sheet of all views:
//   DIR/day-<view>.png, DIR/day-<view>-frames.png, DIR/night-..., DIR/contact-sheet.png

#include <functional>
#include <string>

#include "platform/Types.h"

class Gallery {
public:
    // render draws the stage into the window's surface; hwnd is that window.
    static bool Write(const std::string& dir, const std::string& dayMug, const std::string& nightMug, HWND hwnd,
                      const std::function<void()>& render, std::string* error);
};
