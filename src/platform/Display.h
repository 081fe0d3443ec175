#pragma once
// The screen of the head unit on the host: one interface, two back-ends. The SDL back-end shows an
// 800×480 window and turns mouse, touch and keys into the device's window messages; the headless
// back-end shows nothing. Both present the main window's surface and write it to PNG on request.
//
// NAV_DISPLAY=sdl|headless chooses; without it the SDL back-end is used when $DISPLAY or
// $WAYLAND_DISPLAY is set, the headless one otherwise (and when SDL cannot open a window).

#include "platform/Types.h"

#include <memory>
#include <string>

class Display {
public:
    virtual ~Display() = default;

    static std::unique_ptr<Display> Create();
    static std::unique_ptr<Display> CreateHeadless();

    virtual const char* Name() const = 0;
    // The window whose surface is shown and which receives the input messages.
    void SetMainWindow(HWND hwnd);
    HWND MainWindow() const { return main_; }
    // Turns pending host input into window messages. Closing the display window posts WM_CLOSE to
    // the main window (the program ends through its own close path); false only when there is no
    // main window to ask.
    virtual bool PumpInput() = 0;
    // Shows the main window's surface when it changed since the last call.
    virtual void Present() = 0;
    // Both, as the message pump of the window's thread does between messages.
    void Serve()
    {
        PumpInput();
        Present();
    }
    // SIGINT and SIGTERM ask the main window to close (WM_CLOSE, as closing the display window
    // does), so the program ends through its own shutdown and saves its settings; a second signal
    // ends it at once. Installed once per process, before any back-end opens.
    static void CloseOnTerminationSignals();
    // Writes the main window's surface (the screen) to a PNG file.
    bool SaveScreenshot(const std::string& path, std::string* error) const;

protected:
    HWND main_ = nullptr;
};
