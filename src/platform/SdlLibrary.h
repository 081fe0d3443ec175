#pragma once
// SDL2, opened when the window or the sound first needs it. The program does not link it: a
// navigator without a display and with the null sound (tests, servers, the benches, a headless
// demo) never loads it nor the twenty-odd libraries it brings along (X11, Wayland, input, sound
// servers, D-Bus), whose loading and relocation took about a quarter of a bare start.

#include <SDL2/SDL.h>

struct SdlLibrary {
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&::SDL_GetWindowSurface) GetWindowSurface = nullptr;
    decltype(&::SDL_UpdateWindowSurface) UpdateWindowSurface = nullptr;
    decltype(&::SDL_LockSurface) LockSurface = nullptr;
    decltype(&::SDL_UnlockSurface) UnlockSurface = nullptr;
    decltype(&::SDL_ConvertPixels) ConvertPixels = nullptr;
    decltype(&::SDL_StartTextInput) StartTextInput = nullptr;
    decltype(&::SDL_PollEvent) PollEvent = nullptr;
    decltype(&::SDL_EventState) EventState = nullptr;
    decltype(&::SDL_GetTicks) GetTicks = nullptr;
    decltype(&::SDL_iconv_string) IconvString = nullptr;
    decltype(&::SDL_strlen) Strlen = nullptr;
    decltype(&::SDL_free) Free = nullptr;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;

    // The library with every function found, opened on the first call (from any thread); null
    // when it cannot be opened or lacks one of them (why is in Error()).
    static const SdlLibrary* Get();
    static const char* Error();
};
