#pragma once
// The program's sound output: 16-bit mono samples of any rate played on the one sound device of
// the program. The device is opened once, at the first sound, and kept for the program's life;
// every sound (clicks, effects, prompts, speech) is mixed into it, so sounds may overlap. Without a
// device the sounds play into nothing: each Play returns at once, and one line says so
// ("no audio device: sounds and prompts are printed only"). The library's own complaints about a
// missing sound card never reach the console.
//
// NAV_AUDIO=sdl|null chooses; without it SDL is tried only when a display ($DISPLAY or
// $WAYLAND_DISPLAY) is there, as for the screen. Samples reach the device scaled by the wave-out
// volume (WaveOut.h).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What opens the sound device: SDL2 audio in the program; tests count and feed it.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Opens the device for 16-bit mono samples at rate and calls fill(out, count) from the device's
    // own thread whenever it needs samples. False with the reason when there is no device.
    virtual bool Open(int rate, std::function<void(std::int16_t*, std::size_t)> fill, std::string* error) = 0;
};

class SoundOut {
public:
    virtual ~SoundOut() = default;
    // An output for samples of the given rate on the program's device (opened at the first call);
    // never null.
    static std::unique_ptr<SoundOut> Open(int rate);
    // Plays the samples and returns when they have been played or stop became true.
    virtual void Play(const std::int16_t* samples, std::size_t count, const std::atomic<bool>& stop) = 0;
    // Whether samples reach a device (false without one).
    virtual bool IsDevice() const = 0;

    // The rate the device is opened with; sounds of other rates are converted.
    static constexpr int kDeviceRate = 22050;
    // Tests: the back-end the device is opened with from now on (null: the program's own choice);
    // the device is opened again at the next sound. How often a device was asked to open.
    static void UseBackend(std::unique_ptr<SoundBackend> backend);
    static int DeviceOpens();
};
