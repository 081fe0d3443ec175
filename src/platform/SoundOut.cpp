#include "platform/SoundOut.h"

#include "platform/SdlLibrary.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <vector>

#include <dlfcn.h>

#include "platform/WaveOut.h"

namespace {

constexpr const char* kNoDeviceLine = "no audio device: sounds and prompts are printed only";

bool WantDevice()
{
    if (const char* choice = std::getenv("NAV_AUDIO"))
        return std::strcmp(choice, "sdl") == 0;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The sound library's error handler type (a printf-like function).
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library prints its failures on standard error, several lines for
// each attempt. The same library SDL loads is given a handler that keeps them quiet; the program's
// own line says what happened.
void SilenceAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return; // SDL will not find it either
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&QuietAlsa);
    // Kept loaded: the handler must stay in force for the device's life.
}

class SdlBackend final : public SoundBackend {
public:
    ~SdlBackend() override
    {
        if (m_device == 0)
            return;
        sdl->CloseAudioDevice(m_device);
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool Open(int rate, std::function<void(std::int16_t*, std::size_t)> fill, std::string* error) override
    {
        if (!sdl) {
            *error = SdlLibrary::Error();
            return false;
        }
        SilenceAlsa();
        if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = sdl->GetError();
            return false;
        }
        m_fill = std::move(fill);
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &SdlBackend::Callback;
        want.userdata = this;
        m_device = sdl->OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (m_device == 0) {
            *error = sdl->GetError();
            sdl->QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        sdl->PauseAudioDevice(m_device, 0);
        return true;
    }

private:
    static void Callback(void* self, Uint8* stream, int bytes)
    {
        static_cast<SdlBackend*>(self)->m_fill(reinterpret_cast<std::int16_t*>(stream),
                                               static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    }

    const SdlLibrary* sdl = SdlLibrary::Get();
    std::function<void(std::int16_t*, std::size_t)> m_fill;
    SDL_AudioDeviceID m_device = 0;
};

// The program's one device and the sounds playing on it.
class Device {
public:
    struct Voice {
        std::vector<std::int16_t> samples;
        std::size_t pos = 0;
    };

    // Opens the device at the first call; true when there is one.
    bool Ready()
    {
        std::lock_guard lock(m_openLock);
        if (m_tried)
            return m_open;
        m_tried = true;
        ++m_opens;
        std::unique_ptr<SoundBackend> backend = std::move(m_next);
        if (!backend && WantDevice())
            backend = std::make_unique<SdlBackend>();
        if (!backend)
            return false; // no device asked for: silent by choice
        std::string error;
        m_open = backend->Open(SoundOut::kDeviceRate, [this](std::int16_t* out, std::size_t n) { Fill(out, n); }, &error);
        if (m_open)
            m_backend = std::move(backend);
        else
            std::fprintf(stderr, "%s\n", kNoDeviceLine);
        return m_open;
    }

    // Plays voice to its end or until stop.
    void Play(const std::shared_ptr<Voice>& voice, const std::atomic<bool>& stop)
    {
        std::unique_lock lock(m_lock);
        m_voices.push_back(voice);
        while (!stop && voice->pos < voice->samples.size())
            m_drained.wait_for(lock, std::chrono::milliseconds(10));
        m_voices.remove(voice);
    }

    void UseBackend(std::unique_ptr<SoundBackend> backend)
    {
        std::lock_guard lock(m_openLock);
        m_backend.reset(); // its device is closed: nothing calls Fill from it any more
        m_next = std::move(backend);
        m_tried = false;
        m_open = false;
    }

    int Opens()
    {
        std::lock_guard lock(m_openLock);
        return m_opens;
    }

private:
    // The device's thread: the sum of the playing sounds, clipped.
    void Fill(std::int16_t* out, std::size_t n)
    {
        std::vector<int> sum(n, 0);
        {
            std::lock_guard lock(m_lock);
            for (const auto& v : m_voices) {
                const std::size_t take = std::min(n, v->samples.size() - v->pos);
                for (std::size_t i = 0; i < take; ++i)
                    sum[i] += v->samples[v->pos + i];
                v->pos += take;
            }
        }
        m_drained.notify_all();
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
    }

    std::mutex m_openLock;
    bool m_tried = false;
    bool m_open = false;
    int m_opens = 0;
    std::unique_ptr<SoundBackend> m_next;
    std::unique_ptr<SoundBackend> m_backend;

    std::mutex m_lock;
    std::condition_variable m_drained;
    std::list<std::shared_ptr<Voice>> m_voices;
};

Device& TheDevice()
{
    // Never destroyed: the device's thread may call it until the process ends.
    static Device* device = new Device;
    return *device;
}

// Samples of one rate at the device's rate, by linear interpolation.
std::vector<std::int16_t> Convert(const std::int16_t* samples, std::size_t count, int rate)
{
    if (rate <= 0 || rate == SoundOut::kDeviceRate || count == 0)
        return std::vector<std::int16_t>(samples, samples + count);
    const double step = static_cast<double>(rate) / SoundOut::kDeviceRate;
    const auto n = static_cast<std::size_t>(static_cast<double>(count) / step);
    std::vector<std::int16_t> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const double f = at - static_cast<double>(k);
        const int a = samples[k], b = samples[std::min(k + 1, count - 1)];
        out[i] = static_cast<std::int16_t>(a + (b - a) * f);
    }
    return out;
}

class NullSound final : public SoundOut {
public:
    void Play(const std::int16_t*, std::size_t, const std::atomic<bool>&) override {}
    bool IsDevice() const override { return false; }
};

class DeviceSound final : public SoundOut {
public:
    explicit DeviceSound(int rate) : m_rate(rate) {}
    void Play(const std::int16_t* samples, std::size_t count, const std::atomic<bool>& stop) override
    {
        auto voice = std::make_shared<Device::Voice>();
        voice->samples = Convert(samples, count, m_rate);
        // The wave-out volume in force when the sound starts.
        ApplyWaveOutGain(voice->samples.data(), voice->samples.size(), CurrentWaveOutGain());
        TheDevice().Play(voice, stop);
    }
    bool IsDevice() const override { return true; }

private:
    int m_rate;
};

}  // namespace

std::unique_ptr<SoundOut> SoundOut::Open(int rate)
{
    if (TheDevice().Ready())
        return std::make_unique<DeviceSound>(rate);
    return std::make_unique<NullSound>();
}

void SoundOut::UseBackend(std::unique_ptr<SoundBackend> backend)
{
    TheDevice().UseBackend(std::move(backend));
}

int SoundOut::DeviceOpens()
{
    return TheDevice().Opens();
}
