#include "platform/SoundOut.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/WaveOut.h"

namespace {

class NullSound final : public SoundOut {
public:
    void Play(const std::int16_t*, std::size_t, const std::atomic<bool>&) override {}
    bool IsDevice() const override { return false; }
};

class SdlSound final : public SoundOut {
public:
    explicit SdlSound(SDL_AudioDeviceID device) : m_device(device) {}
    ~SdlSound() override
    {
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void Play(const std::int16_t* samples, std::size_t count, const std::atomic<bool>& stop) override
    {
        // The wave-out volume in force when the sound starts.
        std::vector<std::int16_t> scaled(samples, samples + count);
        ApplyWaveOutGain(scaled.data(), scaled.size(), CurrentWaveOutGain());
        SDL_QueueAudio(m_device, scaled.data(), static_cast<Uint32>(scaled.size() * sizeof(std::int16_t)));
        SDL_PauseAudioDevice(m_device, 0);
        while (!stop && SDL_GetQueuedAudioSize(m_device) > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (stop)
            SDL_ClearQueuedAudio(m_device);
    }
    bool IsDevice() const override { return true; }

private:
    SDL_AudioDeviceID m_device;
};

bool WantDevice()
{
    if (const char* choice = std::getenv("NAV_AUDIO"))
        return std::strcmp(choice, "sdl") == 0;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

std::unique_ptr<SoundOut> SoundOut::Open(int rate)
{
    if (WantDevice() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        if (SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0))
            return std::make_unique<SdlSound>(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return std::make_unique<NullSound>();
}
