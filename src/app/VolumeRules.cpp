#include "app/VolumeRules.h"

#include "base/ProfileLayout.h"

DWORD DeviceVolumeForLevel(int level)
{
    const DWORD value = static_cast<DWORD>(level) * kVolumeStep;
    return (value & 0xFFFF) | (value << 16);
}

int LevelFromDeviceVolume(DWORD sysVol)
{
    const DWORD left = sysVol & 0xFFFF;
    if (left == 0)
        return 0;
    for (int level = 1; level < kVolumeTopLevel; ++level)
        if (left <= static_cast<DWORD>(level) * kVolumeStep)
            return level;
    return kVolumeTopLevel;
}

VoiceVolumes VoiceVolumesFor(int level, const BYTE* voiceBlock)
{
    auto mix = [](BYTE volume) { return static_cast<BYTE>((volume + 1) * 25); };
    return {static_cast<BYTE>(level * 20), mix(voiceBlock[VOICE_GUIDE_VOLUME]), mix(voiceBlock[VOICE_WARN_VOLUME]),
            mix(voiceBlock[VOICE_EFFECT_VOLUME])};
}

bool StartupVolumeNeedsDevice(DWORD volumeType, DWORD registryLevel)
{
    return volumeType == VOLTYPE_PREVIOUS_SETTING || (volumeType == 3 && registryLevel == kNoVolumeLevel);
}

StartupVolume ChooseStartupVolume(DWORD volumeType, DWORD registryLevel, int storedLevel, bool deviceRead,
                                  DWORD sysVol)
{
    const bool haveRegistry = registryLevel != kNoVolumeLevel;
    const int reg = static_cast<int>(registryLevel);
    switch (volumeType) {
    case VOLTYPE_PREVIOUS_SETTING:
        if (deviceRead)
            return {StartupVolume::StoreAndSet, LevelFromDeviceVolume(sysVol)};
        return {};
    case 1:
        if (haveRegistry)
            return {StartupVolume::StoreAndSet, reg};
        return {};
    case 2:
        if (storedLevel >= 0 && storedLevel <= kVolumeTopLevel)
            return {StartupVolume::StoreAndSet, storedLevel};
        return {StartupVolume::StoreAndSet, haveRegistry ? reg : 3};
    case 3:
        if (haveRegistry)
            return {StartupVolume::StoreAndSet, reg};
        return {StartupVolume::StoreAndSet, deviceRead ? LevelFromDeviceVolume(sysVol) : 3};
    case 4:
        if (haveRegistry)
            return {StartupVolume::StoreAndBroadcast, reg};
        return {};
    default:
        return {};
    }
}
