#pragma once
// The navigator's two volumes, as numbers. The wave-out volume of the device is set in six levels
// (0..5, kept in the Function section of the profile at offset 32): level n is n x 13107 on both
// channels. The voice engine mixes guidance, warnings and effects with volumes of its own, taken
// from the level and the voice block of the guide mode in force. At start-up the level is chosen
// by the head unit's registry value VolumeType (0..4); ChooseStartupVolume is that rule.
//
// The main window's volume operations (SetVolume, GetVolume, SetSoftVolume, the start-up volume)
// act on what these functions compute.

#include "platform/Types.h"

inline constexpr int kVolumeTopLevel = 5;
inline constexpr DWORD kVolumeStep = 13107;
// VolumeType: 0 keeps the device's volume (the previous setting).
inline constexpr DWORD VOLTYPE_PREVIOUS_SETTING = 0;
// The registry held no VolumeLevel.
inline constexpr DWORD kNoVolumeLevel = 255;

// The wave-out value of a level: the channel value (level x 13107, low 16 bits) in the low word,
// level x 13107 in the high word. Level 5 gives 0xFFFFFFFF, 0 gives 0.
DWORD DeviceVolumeForLevel(int level);
// The level of a device volume, by its left channel v: 0 when v is 0, else the smallest level n
// with v <= n x 13107 (5 at most).
int LevelFromDeviceVolume(DWORD sysVol);

// The four mixing volumes of the voice engine: master = level x 20; guidance, warning and effect =
// (their volume 1..5 + 1) x 25, from bytes 65, 66 and 67 of the voice block; each its low byte.
struct VoiceVolumes {
    BYTE master, guidance, warning, effect;
};
VoiceVolumes VoiceVolumesFor(int level, const BYTE* voiceBlock);

// The start-up volume rule, by VolumeType:
//   0  the device volume, when it can be read, becomes the level (stored and set again)
//   1  the registry level, when there is one, is stored and set
//   2  the stored level when it is 0..5, else the registry level or 3; stored and set
//   3  the registry level; else the device's level when it can be read; else 3; stored and set
//   4  the registry level, when there is one, is stored and broadcast; the device is not touched
//   other: nothing
// No start-up volume plays the confirmation sound.
struct StartupVolume {
    enum Action { None, StoreAndSet, StoreAndBroadcast };
    Action action = None;
    int level = 0;
};
// Whether the rule of this type and registry level looks at the device volume (read it first).
bool StartupVolumeNeedsDevice(DWORD volumeType, DWORD registryLevel);
// deviceRead: the device volume could be read, into sysVol.
StartupVolume ChooseStartupVolume(DWORD volumeType, DWORD registryLevel, int storedLevel, bool deviceRead,
                                  DWORD sysVol);
