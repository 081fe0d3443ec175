#pragma once
// The X server the window tests run on ($DISPLAY): reads back what a window shows, as a screenshot
// of the server's screen at the window's place, and asks a window to close the way a window
// manager does (a WM_DELETE_WINDOW client message). Input goes through xdotool (WindowProgram).

#include "window/RgbImage.h"

#include <string>

struct _XDisplay;

class XScreen {
public:
    XScreen() = default;
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    // Connects to $DISPLAY; false with the reason.
    bool Open(std::string* error);
    // The pixels of the screen where the window lies (its inside, without any frame); empty when
    // the window is gone or not on the screen.
    RgbImage Grab(unsigned long window) const;
    // The window manager's close request.
    bool RequestClose(unsigned long window) const;

private:
    _XDisplay* m_display = nullptr;
};
