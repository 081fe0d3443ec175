#include "platform/display/SdlDisplay.h"

#include "platform/Gdi.h"
#include "platform/Window.h"
#include "platform/display/KeyMap.h"

#include "platform/SdlLibrary.h"

namespace {

// SDL's functions, once Open has found the library (nothing else runs before a successful Open).
const SdlLibrary& Sdl()
{
    return *SdlLibrary::Get();
}

} // namespace

SdlDisplay::~SdlDisplay()
{
    if (texture_)
        Sdl().DestroyTexture(texture_);
    if (renderer_)
        Sdl().DestroyRenderer(renderer_);
    if (window_)
        Sdl().DestroyWindow(window_);
    if (window_ || renderer_)
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::Open(std::string* error)
{
    if (!SdlLibrary::Get()) {
        if (error)
            *error = SdlLibrary::Error();
        return false;
    }
    // An 800x480 picture copied once per change needs no GPU: SDL's software renderer draws into
    // the window's own surface, and no GL driver is loaded (it would take some 60 MB).
    Sdl().SetHint(SDL_HINT_RENDER_DRIVER, "software");
    Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error)
            *error = Sdl().GetError();
        return false;
    }
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    window_ = Sdl().CreateWindow("navigator", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    if (window_)
        renderer_ = Sdl().CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
        texture_ = Sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
        if (error)
            *error = Sdl().GetError();
        return false;
    }
    Sdl().StartTextInput();
    return true;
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
        case SDL_WINDOWEVENT:
            // The X server keeps no copy of a window's pixels: what was drawn before the window was
            // mapped, or while it was covered, is gone and must be shown again.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                shownGeneration_ = ~0u;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && main_) {
                buttonDown_ = true;
                WindowInput::Mouse(main_, WM_LBUTTONDOWN, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            // A touch screen reports moves only while touched.
            if (buttonDown_ && main_)
                WindowInput::Mouse(main_, WM_MOUSEMOVE, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && buttonDown_ && main_) {
                buttonDown_ = false;
                WindowInput::Mouse(main_, WM_LBUTTONUP, e.button.x, e.button.y);
            }
            break;
        case SDL_KEYDOWN: {
            const int mods = ((e.key.keysym.mod & KMOD_SHIFT) ? 1 : 0) | ((e.key.keysym.mod & KMOD_CTRL) ? 2 : 0);
            WPARAM code = 0;
            if (!main_ || !KeyMap::Translate(e.key.keysym.sym, mods, &code))
                break;
            // The release reports the key that was pressed, even when Shift or Ctrl was let go first.
            keysDown_[e.key.keysym.sym] = code;
            WindowInput::Key(main_, WM_KEYDOWN, code, e.key.repeat ? 1 : 0);
            break;
        }
        case SDL_KEYUP: {
            const auto down = keysDown_.find(e.key.keysym.sym);
            if (down == keysDown_.end())
                break;
            const WPARAM code = down->second;
            keysDown_.erase(down);
            if (main_)
                WindowInput::Key(main_, WM_KEYUP, code, 0);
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
    const unsigned generation = GdiSurfaceGeneration();
    if (!texture_ || generation == shownGeneration_)
        return;
    shownGeneration_ = generation;
    HBITMAP surface = GdiWindowSurface(main_);
    if (!surface)
        return;
    // The surface is 32-bit X8R8G8B8 rows, the texture's own format.
    Sdl().UpdateTexture(texture_, nullptr, surface->bits, surface->stride);
    Sdl().RenderClear(renderer_);
    Sdl().RenderCopy(renderer_, texture_, nullptr, nullptr);
    Sdl().RenderPresent(renderer_);
}
