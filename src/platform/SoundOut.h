#pragma once
// A 16-bit mono sound output: SDL2 audio when a sound device can be opened, otherwise a null sink
// that takes every sample at once, so that nothing waits for a sound card (headless runs, tests).
// NAV_AUDIO=sdl|null chooses; without it SDL is tried only when a display ($DISPLAY or
// $WAYLAND_DISPLAY) is there, as for the screen. Samples reach the device scaled by the wave-out
// volume (WaveOut.h).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class SoundOut {
public:
    virtual ~SoundOut() = default;
    // The output for the given sample rate; never null (the null sink when no device opens).
    static std::unique_ptr<SoundOut> Open(int rate);
    // Plays the samples and returns when they have been played or stop became true.
    virtual void Play(const std::int16_t* samples, std::size_t count, const std::atomic<bool>& stop) = 0;
    // Whether samples reach a device (false for the null sink).
    virtual bool IsDevice() const = 0;
};
