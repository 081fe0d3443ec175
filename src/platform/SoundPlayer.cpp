#include "platform/SoundPlayer.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/DevicePath.h"
#include "platform/HostFile.h"
#include "platform/SoundOut.h"
#include "platform/WaveFile.h"

namespace {

// WAVE files larger than this are refused (a splash sound is a few hundred KB).
constexpr std::size_t kMaxWaveBytes = 32u << 20;

struct Player {
    std::mutex lock; // guards thread, last and count
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> playing{false};
    std::u16string last;
    int count = 0;

    ~Player() { StopLocked(); }

    void StopLocked()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
        stop = false;
    }
};

Player& ThePlayer()
{
    static Player player;
    return player;
}

void PlayWave(const std::shared_ptr<WaveFile>& wave, const std::atomic<bool>& stop, std::atomic<bool>& playing)
{
    std::unique_ptr<SoundOut> out = SoundOut::Open(wave->rate);
    out->Play(wave->samples.data(), wave->samples.size(), stop);
    playing = false;
}

} // namespace

BOOL PlaySoundW(const char16_t* sound, void*, DWORD flags)
{
    Player& p = ThePlayer();
    std::lock_guard<std::mutex> guard(p.lock);
    if (!sound) {
        p.StopLocked();
        return TRUE;
    }
    if ((flags & SND_NOSTOP) && p.playing)
        return FALSE;
    const std::string host = ToHostPath(sound);
    std::string bytes;
    if (ReadRegularFile(host, bytes, kMaxWaveBytes) != 0) {
        std::fprintf(stderr, "PlaySound: %s cannot be read\n", host.c_str());
        return FALSE;
    }
    auto wave = std::make_shared<WaveFile>();
    std::string error;
    if (!WaveFile::Parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), *wave, &error)) {
        std::fprintf(stderr, "PlaySound: %s: %s\n", host.c_str(), error.c_str());
        return FALSE;
    }
    p.StopLocked();
    p.last = sound;
    ++p.count;
    p.playing = true;
    if (flags & SND_ASYNC) {
        p.thread = std::thread([wave, &p] { PlayWave(wave, p.stop, p.playing); });
        return TRUE;
    }
    PlayWave(wave, p.stop, p.playing);
    return TRUE;
}

namespace SoundPlayer {

std::u16string LastStarted()
{
    Player& p = ThePlayer();
    std::lock_guard<std::mutex> guard(p.lock);
    return p.last;
}

int StartedCount()
{
    Player& p = ThePlayer();
    std::lock_guard<std::mutex> guard(p.lock);
    return p.count;
}

bool IsPlaying()
{
    return ThePlayer().playing;
}

} // namespace SoundPlayer
