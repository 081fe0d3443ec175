#include "platform/WaveOut.h"

#include <atomic>
#include <mutex>

#include "platform/Registry.h"

namespace {

constexpr const char16_t* kVolumeKey = u"ControlPanel\\Volume";
constexpr const char16_t* kVolumeValue = u"Volume";
constexpr DWORD kFullVolume = 0xFFFFFFFFu;

struct Store {
    std::mutex lock;
    bool loaded = false;
    std::atomic<DWORD> volume{kFullVolume};
    std::atomic<bool> present{true};
};

Store& TheStore()
{
    static Store store;
    return store;
}

// Reads the kept volume once (under the store's lock).
void LoadLocked(Store& s)
{
    if (s.loaded)
        return;
    s.loaded = true;
    DWORD value = kFullVolume;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kVolumeKey, 0, 0, &key) == ERROR_SUCCESS) {
        DWORD type = 0;
        DWORD size = sizeof(value);
        DWORD read = 0;
        if (RegQueryValueEx(key, kVolumeValue, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size) ==
                ERROR_SUCCESS &&
            type == REG_DWORD && size == sizeof(read))
            value = read;
        RegCloseKey(key);
    }
    s.volume = value;
}

void SaveLocked(DWORD value)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kVolumeKey, 0, nullptr, 0, 0, nullptr, &key, &disposition) !=
        ERROR_SUCCESS)
        return;
    RegSetValueEx(key, kVolumeValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
}

} // namespace

MMRESULT waveOutSetVolume(HWAVEOUT device, DWORD volume)
{
    if (device)
        return MMSYSERR_INVALPARAM;
    Store& s = TheStore();
    if (!s.present)
        return MMSYSERR_NODRIVER;
    std::lock_guard<std::mutex> guard(s.lock);
    s.loaded = true;
    s.volume = volume;
    SaveLocked(volume);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetVolume(HWAVEOUT device, DWORD* volume)
{
    if (device || !volume)
        return MMSYSERR_INVALPARAM;
    Store& s = TheStore();
    if (!s.present)
        return MMSYSERR_NODRIVER;
    std::lock_guard<std::mutex> guard(s.lock);
    LoadLocked(s);
    *volume = s.volume;
    return MMSYSERR_NOERROR;
}

DWORD WaveOutGain(DWORD volume)
{
    return ((volume & 0xFFFF) + (volume >> 16)) / 2;
}

void ApplyWaveOutGain(std::int16_t* samples, std::size_t count, DWORD gain)
{
    if (gain >= 0xFFFF)
        return;
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::int32_t>(samples[i]) * static_cast<std::int32_t>(gain) /
                                               0xFFFF);
}

DWORD CurrentWaveOutGain()
{
    Store& s = TheStore();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        LoadLocked(s);
    }
    return WaveOutGain(s.volume);
}

namespace WaveOutControl {

void SetDevicePresent(bool present)
{
    TheStore().present = present;
}

void Reset()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    s.loaded = false;
    s.volume = kFullVolume;
    s.present = true;
}

} // namespace WaveOutControl
