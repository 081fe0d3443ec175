#pragma once
// The SDL2 back-end: an 800×480 window showing the main window's surface. The left mouse button
// (and touch, which SDL turns into the mouse) becomes WM_LBUTTONDOWN/WM_MOUSEMOVE/WM_LBUTTONUP;
// keys become WM_KEYDOWN/WM_KEYUP with the head unit's key codes (see KeyMap) and typed text
// becomes WM_CHAR. A key's WM_KEYUP carries the code of its WM_KEYDOWN. Closing the window posts
// WM_CLOSE to the main window.

#include "platform/Display.h"
#include "platform/display/InputClock.h"
#include "platform/display/XEventTime.h"

#include <map>
#include <string>

struct SDL_Window;
struct SDL_Surface;

class SdlDisplay : public Display {
public:
    ~SdlDisplay() override;
    // Opens the window; false (with the reason) when SDL has no display.
    bool Open(std::string* error);
    const char* Name() const override { return "sdl"; }
    bool PumpInput() override;
    void Present() override;

private:
    // How long ago the SDL input event of kind made was made: by the X server's stamp on the X
    // event it came from (the SDL_SYSWMEVENT just before it), else by SDL's own stamp, which is
    // when SDL read it.
    DWORD AgeOf(XEventTime::Input made, unsigned sdlTicks);
    // Lends the window's own picture to the drawing layer as the screen when it has the screen's
    // form (GdiLendScreenPixels); whether it did.
    bool Lend(SDL_Surface* shown);

    SDL_Window* window_ = nullptr;
    bool lent_ = false;
    bool loanEnding_ = false; // the window's size changed: its picture is taken back before it is looked at
    unsigned shownGeneration_ = ~0u;
    bool buttonDown_ = false;
    std::map<int, WPARAM> keysDown_; // host key -> the code its press was reported with
    InputClock serverClock_;
    // The X server's stamp of the last X input event, waiting for the SDL event SDL made of it.
    XEventTime::Input stamped_ = XEventTime::Input::Other;
    DWORD stampedAge_ = 0;
};
