#pragma once
// PlaySoundW with the device's flags: a WAVE file played through the sound output (SDL2 audio,
// or the null sink when there is no sound device), scaled by the wave-out volume (WaveOut.h). One
// sound plays at a time: a new one stops the one playing. A null sound stops what plays.
//
// Differences from the device: only files are played (SND_FILENAME is implied, a module's
// resources are not looked at), SND_LOOP is not offered, and a file that is missing or not a
// playable WAVE gives FALSE with a line on standard error and no default sound.

#include <string>

#include "platform/Types.h"

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_NOWAIT = 0x2000;
constexpr DWORD SND_FILENAME = 0x20000;

// sound: a device path of a WAVE file, or null to stop. SND_ASYNC returns once playing started;
// without it the call returns when the sound has ended. SND_NOSTOP gives FALSE while a sound
// plays. TRUE when the sound plays (or was stopped).
BOOL PlaySoundW(const char16_t* sound, void* module, DWORD flags);

namespace SoundPlayer {
// Tests: the device path of the last file started, and how many were started.
std::u16string LastStarted();
int StartedCount();
// True while a sound plays.
bool IsPlaying();
} // namespace SoundPlayer
