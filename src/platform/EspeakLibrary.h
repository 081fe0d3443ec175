#pragma once
// espeak-ng, the text-to-speech stand-in's synthesiser, opened at run time instead of linked: it
// brings some thirty libraries along (sound servers, codecs, X11, D-Bus), and loading and
// relocating them at the program's start took 25-30 ms of a start-up that needs none of them
// before the voice engine is loaded. Preload opens it and starts its synthesiser (espeak-ng keeps
// one a process, started once and never ended) on a thread of its own, beside the start-up; Get
// waits for that (or does it itself when nothing preloaded it).

#include <espeak-ng/speak_lib.h>

struct EspeakLibrary {
    decltype(&::espeak_Initialize) Initialize = nullptr;
    decltype(&::espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&::espeak_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&::espeak_Synth) Synth = nullptr;
    int sampleRate = 0; // of the started synthesiser

    // Starts opening the library on a thread of its own; later calls do nothing.
    static void Preload();
    // The library with every function found and its synthesiser started, synthesising to the
    // callback given to SetSynthCallback (from any thread, waiting for a preload under way); null
    // when it cannot be opened, lacks one of them or its synthesiser does not start (why is in
    // Error()).
    static const EspeakLibrary* Get();
    static const char* Error();
};
