#include "platform/EspeakLibrary.h"

#include "platform/LibrarySymbols.h"

#include <future>
#include <mutex>
#include <string>

namespace {

constexpr const char* kLibrary = "libespeak-ng.so.1";

std::string g_espeakError;

// Fills every pointer of the table from the library; false (with the missing name in error) when
// one is not there.
bool Bind(void* library, EspeakLibrary& espeak, std::string& error)
{
    bool ok = true;
    const auto bind = [&](auto& pointer, const char* name) { BindSymbol(library, kLibrary, pointer, name, ok, error); };
    bind(espeak.Initialize, "espeak_Initialize");
    bind(espeak.SetSynthCallback, "espeak_SetSynthCallback");
    bind(espeak.SetVoiceByName, "espeak_SetVoiceByName");
    bind(espeak.Synth, "espeak_Synth");
    return ok;
}

const EspeakLibrary* OpenEspeak()
{
    // Kept loaded for the process's life: the synthesiser is started once and never ended.
    void* library = OpenLibrary(kLibrary, g_espeakError);
    static EspeakLibrary espeak;
    if (!library || !Bind(library, espeak, g_espeakError))
        return nullptr;
    // Reading its phoneme data takes some 10 ms, here beside the start-up.
    espeak.sampleRate = espeak.Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 500, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (espeak.sampleRate <= 0) {
        g_espeakError = "the synthesiser does not start";
        return nullptr;
    }
    return &espeak;
}

std::mutex g_loadLock;
std::shared_future<const EspeakLibrary*> g_load;

// The load under way or done, started (on a thread of its own, or in the first caller of get())
// when there is none.
std::shared_future<const EspeakLibrary*> Load(std::launch how)
{
    std::lock_guard lock(g_loadLock);
    if (!g_load.valid())
        g_load = std::async(how, &OpenEspeak).share();
    return g_load;
}

} // namespace

void EspeakLibrary::Preload()
{
    Load(std::launch::async);
}

const EspeakLibrary* EspeakLibrary::Get()
{
    return Load(std::launch::deferred).get();
}

const char* EspeakLibrary::Error()
{
    Get();
    return g_espeakError.c_str();
}
