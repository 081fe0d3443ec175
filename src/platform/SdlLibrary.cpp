#include "platform/SdlLibrary.h"

#include "platform/LibrarySymbols.h"

#include <string>

namespace {

std::string g_error;

// Fills every pointer of the table from the library; false (with the missing name in error) when
// one is not there.
bool Bind(void* library, SdlLibrary& sdl, std::string& error)
{
    bool ok = true;
    const auto bind = [&](auto& pointer, const char* name) { BindSymbol(library, "libSDL2", pointer, name, ok, error); };
    bind(sdl.GetError, "SDL_GetError");
    bind(sdl.SetHint, "SDL_SetHint");
    bind(sdl.InitSubSystem, "SDL_InitSubSystem");
    bind(sdl.QuitSubSystem, "SDL_QuitSubSystem");
    bind(sdl.CreateWindow, "SDL_CreateWindow");
    bind(sdl.DestroyWindow, "SDL_DestroyWindow");
    bind(sdl.GetWindowSurface, "SDL_GetWindowSurface");
    bind(sdl.UpdateWindowSurface, "SDL_UpdateWindowSurface");
    bind(sdl.LockSurface, "SDL_LockSurface");
    bind(sdl.UnlockSurface, "SDL_UnlockSurface");
    bind(sdl.ConvertPixels, "SDL_ConvertPixels");
    bind(sdl.StartTextInput, "SDL_StartTextInput");
    bind(sdl.PollEvent, "SDL_PollEvent");
    bind(sdl.EventState, "SDL_EventState");
    bind(sdl.GetTicks, "SDL_GetTicks");
    bind(sdl.IconvString, "SDL_iconv_string");
    bind(sdl.Strlen, "SDL_strlen");
    bind(sdl.Free, "SDL_free");
    bind(sdl.OpenAudioDevice, "SDL_OpenAudioDevice");
    bind(sdl.PauseAudioDevice, "SDL_PauseAudioDevice");
    bind(sdl.CloseAudioDevice, "SDL_CloseAudioDevice");
    return ok;
}

const SdlLibrary* Open()
{
    // Kept loaded for the process's life (SDL's own threads and handlers outlive any one user).
    void* library = OpenLibrary("libSDL2-2.0.so.0", g_error);
    static SdlLibrary sdl;
    return library && Bind(library, sdl, g_error) ? &sdl : nullptr;
}

} // namespace

const SdlLibrary* SdlLibrary::Get()
{
    static const SdlLibrary* const library = Open();
    return library;
}

const char* SdlLibrary::Error()
{
    Get();
    return g_error.c_str();
}
