#include "platform/display/SdlDisplay.h"

#include "platform/Clock.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "platform/display/KeyMap.h"

#include "platform/SdlLibrary.h"

#include <algorithm>

namespace {

// SDL's functions, once Open has found the library (nothing else runs before a successful Open).
const SdlLibrary& Sdl()
{
    return *SdlLibrary::Get();
}

// How long ago, on the host's clock, SDL read an event it stamped at sdlTicks.
DWORD SdlAge(Uint32 sdlTicks)
{
    const Uint32 real = Sdl().GetTicks() - sdlTicks;
    return real < InputClock::kMaxAgeMs ? real : 0;
}

} // namespace

SdlDisplay::~SdlDisplay()
{
    // A window whose picture could not be taken back stays (drawing may still go there: a thread
    // that still holds a DC onto the screen); the process is ending.
    if (window_ && (!lent_ || GdiEndScreenLoan())) {
        Sdl().DestroyWindow(window_);
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlDisplay::Lend(SDL_Surface* shown)
{
    // The main window's surface is 32-bit X8R8G8B8 rows, SDL's RGB888: on a 24-bit X server the
    // window's own picture has that form, and the surface draws straight into it.
    lent_ = shown && shown->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(shown) &&
            GdiLendScreenPixels(shown->pixels, shown->pitch, shown->w, shown->h);
    return lent_;
}

bool SdlDisplay::Open(std::string* error)
{
    if (!SdlLibrary::Get()) {
        if (error)
            *error = SdlLibrary::Error();
        return false;
    }
    // The main window's surface draws in the window's own surface (on X11 a shared image the
    // server reads), lent to it: no renderer, no texture (another 800x480 picture of 1.5 MB that
    // every change was copied through), no GL driver (some 60 MB).
    Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error)
            *error = Sdl().GetError();
        return false;
    }
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    window_ = Sdl().CreateWindow("navigator", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Surface* shown = window_ ? Sdl().GetWindowSurface(window_) : nullptr;
    if (!shown) {
        if (error)
            *error = Sdl().GetError();
        return false;
    }
    Lend(shown);
    // Each X event comes first as itself: its stamp is when the driver made the input.
    Sdl().EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    Sdl().StartTextInput();
    return true;
}

DWORD SdlDisplay::AgeOf(XEventTime::Input made, unsigned sdlTicks)
{
    if (stamped_ != made) // an event SDL made of its own (a motion on entering the window)
        return SdlAge(sdlTicks) * Clock::Rate();
    stamped_ = XEventTime::Input::Other;
    return stampedAge_ * Clock::Rate();
}

bool SdlDisplay::PumpInput()
{
    SDL_Event e;
    while (Sdl().PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Closing the window (or SIGINT/SIGTERM, which SDL turns into the same event) asks the
            // main window to close, as the device's power-off did: the program saves and ends through
            // its own WM_CLOSE and WM_DESTROY handling. Without a main window nothing could end it.
            if (!main_ || !PostMessage(main_, WM_CLOSE, 0, 0))
                return false;
            break;
        case SDL_SYSWMEVENT: {
            // SDL stamps an event when it reads it from the server, which is late when the
            // program was busy or stopped: every input read after a hold would carry one time.
            // The server's own stamp, taken when the driver touched, is the time of the input.
            std::uint32_t serverMs = 0;
            XEventTime::Input input = XEventTime::Input::Other;
            if (XEventTime::Of(e, &serverMs, &input)) {
                stampedAge_ = serverClock_.Age(serverMs, Sdl().GetTicks());
                stamped_ = input;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // The X server keeps no copy of a window's pixels: what was drawn before the window was
            // mapped, or while it was covered, is gone and must be shown again.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                shownGeneration_ = ~0u;
            // A new size makes SDL replace the window's picture at the next look: the lent one
            // is taken back first (at the next present, when something still draws in it now).
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && lent_)
                loanEnding_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && main_) {
                buttonDown_ = true;
                WindowInput::Mouse(main_, WM_LBUTTONDOWN, e.button.x, e.button.y,
                                   AgeOf(XEventTime::Input::ButtonDown, e.button.timestamp));
            }
            break;
        case SDL_MOUSEMOTION:
            // A touch screen reports moves only while touched.
            if (buttonDown_ && main_)
                WindowInput::Mouse(main_, WM_MOUSEMOVE, e.motion.x, e.motion.y,
                                   AgeOf(XEventTime::Input::Motion, e.motion.timestamp));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && buttonDown_ && main_) {
                buttonDown_ = false;
                WindowInput::Mouse(main_, WM_LBUTTONUP, e.button.x, e.button.y,
                                   AgeOf(XEventTime::Input::ButtonUp, e.button.timestamp));
            }
            break;
        case SDL_KEYDOWN: {
            const DWORD age = AgeOf(XEventTime::Input::KeyDown, e.key.timestamp);
            const int mods = ((e.key.keysym.mod & KMOD_SHIFT) ? 1 : 0) | ((e.key.keysym.mod & KMOD_CTRL) ? 2 : 0);
            WPARAM code = 0;
            if (!main_ || !KeyMap::Translate(e.key.keysym.sym, mods, &code))
                break;
            // The release reports the key that was pressed, even when Shift or Ctrl was let go first.
            keysDown_[e.key.keysym.sym] = code;
            WindowInput::Key(main_, WM_KEYDOWN, code, e.key.repeat ? 1 : 0, age);
            break;
        }
        case SDL_KEYUP: {
            const DWORD age = AgeOf(XEventTime::Input::KeyUp, e.key.timestamp);
            const auto down = keysDown_.find(e.key.keysym.sym);
            if (down == keysDown_.end())
                break;
            const WPARAM code = down->second;
            keysDown_.erase(down);
            if (main_)
                WindowInput::Key(main_, WM_KEYUP, code, 0, age);
            break;
        }
        case SDL_TEXTINPUT:
            if (main_) {
                // UTF-8 from SDL to the device's UTF-16 units, one WM_CHAR each.
                char* units = Sdl().IconvString("UTF-16LE", "UTF-8", e.text.text, Sdl().Strlen(e.text.text) + 1);
                if (units) {
                    for (const unsigned char* p = reinterpret_cast<unsigned char*>(units); p[0] || p[1]; p += 2)
                        WindowInput::Key(main_, WM_CHAR, static_cast<WPARAM>(p[0] | (p[1] << 8)));
                    Sdl().Free(units);
                }
            }
            break;
        default:
            break;
        }
    }
    return true;
}

void SdlDisplay::Present()
{
    if (loanEnding_) {
        // The window's picture is not looked at again (SDL would free it) before the loan ended.
        if (lent_ && !GdiEndScreenLoan())
            return;
        lent_ = false;
        loanEnding_ = false;
        shownGeneration_ = ~0u;
    }
    const unsigned generation = GdiSurfaceGeneration();
    if (!window_ || generation == shownGeneration_)
        return;
    if (lent_ && GdiScreenInLentPixels()) {
        // The main window's surface draws in the window's own picture: showing it copies nothing.
        if (Sdl().UpdateWindowSurface(window_) == 0)
            shownGeneration_ = generation;
        return;
    }
    HBITMAP surface = GdiWindowSurface(main_);
    // Asked again each time unless lent: SDL makes a new one when the window's size changed.
    SDL_Surface* shown = Sdl().GetWindowSurface(window_);
    if (!surface || !shown)
        return;
    if (!lent_ && Lend(shown) && GdiScreenInLentPixels()) {
        Present();
        return;
    }
    // Before the main window draws in the lent picture, or another form of picture (another depth
    // of X server): copied, converted when needed, at each change.
    const int w = std::min(surface->width, shown->w), h = std::min(surface->height, shown->h);
    if (Sdl().LockSurface(shown) != 0)
        return;
    const int converted = Sdl().ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, surface->bits, surface->stride,
                                              shown->format->format, shown->pixels, shown->pitch);
    Sdl().UnlockSurface(shown);
    if (converted == 0 && Sdl().UpdateWindowSurface(window_) == 0)
        shownGeneration_ = generation;
}
