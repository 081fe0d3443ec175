#pragma once
// The wave-out volume of the sound device, with the device's names. The volume is one store for
// the whole program: the low word is the left channel, the high word the right, 0..0xFFFF each.
// Every sound the program plays (PlaySoundW, the text-to-speech engine) is scaled by it on its way
// to the SDL2 audio output; the null sink of a headless run takes the volume all the same, so the
// program behaves alike with and without a sound card.
//
// Like the device, the volume outlives the program: it is kept in the registry under
// HKEY_CURRENT_USER\ControlPanel\Volume, value "Volume" (0xFFFFFFFF when absent), read at the first
// call and written at each change. A failed registry write keeps the new volume for this run.

#include <cstddef>
#include <cstdint>

#include "platform/Types.h"

using HWAVEOUT = void*;
using MMRESULT = UINT;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

// device: null (the default device) is the only one there is. NODRIVER when no device is there
// (WaveOutControl::SetDevicePresent(false)).
MMRESULT waveOutSetVolume(HWAVEOUT device, DWORD volume);
// INVALPARAM for a null result pointer.
MMRESULT waveOutGetVolume(HWAVEOUT device, DWORD* volume);

// The gain of a volume for the one mono output: the mean of the two channels, 0..0xFFFF.
DWORD WaveOutGain(DWORD volume);
// Scales 16-bit samples in place by a gain 0..0xFFFF (0xFFFF leaves them unchanged).
void ApplyWaveOutGain(std::int16_t* samples, std::size_t count, DWORD gain);
// The gain of the volume in force now.
DWORD CurrentWaveOutGain();

namespace WaveOutControl {
// Tests: without a device every call fails with MMSYSERR_NODRIVER (the volume stays as it was).
void SetDevicePresent(bool present);
// Tests: forgets the store, so the next call reads the registry again.
void Reset();
} // namespace WaveOutControl
