#pragma once
// A program of the build shown in its real display window (the SDL2 back-end) on the X server of
// $DISPLAY, used as a person would use it: xdotool moves and presses the pointer and types keys
// through the server, in the window's own coordinates; the window manager's close request asks it
// to end; what the window shows is read back from the server's screen (XScreen). Its standard
// output is read line by line. The program is killed when this object goes while it still runs.

#include "support/ChildProcess.h"
#include "window/RgbImage.h"
#include "window/XScreen.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class WindowProgram {
public:
    // Starts program with args on the current $DISPLAY with the SDL2 back-end chosen.
    WindowProgram(const XScreen& screen, const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env = {});

    // xdotool's path, or empty (with the reason) when it is not installed.
    static std::string Xdotool(std::string* error);

    // Waits until the program's window is shown on the server; false with the reason.
    bool WaitForWindow(std::chrono::milliseconds timeout, std::string* error);
    unsigned long window() const { return m_window; }
    ChildProcess& process() { return m_process; }

    // Pointer and keys through the X server. False when xdotool failed.
    bool Tap(int x, int y);
    bool Press(int x, int y); // moves there, then holds the left button down
    bool MoveTo(int x, int y);
    bool Release();
    bool Keys(const std::vector<std::string>& keys); // xdotool key names, typed one after another
    bool RequestClose() { return m_screen.RequestClose(m_window); }
    // Takes the window off the screen and puts it back (unmapped and mapped again).
    bool Hide();
    bool Show();

    // The window's screen, read again and again until match accepts it or the time is up; the last
    // one read either way.
    RgbImage WaitForScreen(const std::function<bool(const RgbImage&)>& match, std::chrono::milliseconds timeout);
    // Reads lines until one starts with prefix and returns it; the lines read before it are added to
    // before when given.
    std::optional<std::string> WaitForLine(const std::string& prefix, std::vector<std::string>* before = nullptr,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    bool Xdo(std::vector<std::string> args);

    const XScreen& m_screen;
    ChildProcess m_process;
    unsigned long m_window = 0;
};
