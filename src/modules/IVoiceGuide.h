#pragma once
// The voice engine ("VkdVoiceU.so"): recorded prompts, guidance phrases and sequences, lane and
// safety announcements, POI audio, effect sounds, volumes and, when one is handed over, the
// text-to-speech engine.
//
// Callers and what they rely on:
// - Module initialisation: Open("<Data>\\Wav\\", 0, 0) (result not looked at), SetTtsEngine when
//   the text-to-speech engine loaded, SetVolumes, SetPromptFolder (the number of prompts found,
//   0 = failure), SetChannelLevel(3). Start-up: SetPlayCallbacks(on-start, on-end, 0, 0); the
//   callbacks run on the engine's thread and only post broadcasts.
// - Prompts are named by ids such as "CT00035"; PlayPrompt takes one or more ids written one
//   after the other ("CT00064CT00067").
// - Navigation thread, from the guidance snapshot: PlayGuidePhrase, PlayGuideSequence,
//   PlayLaneGuide, PlaySafetyGuide, PlayPoiAudio, IsPlaying, IsGuideAllowed.
// - Route control: PlayRouteSummary(text, length).
// - Commands: IsBusy, CanPlay, StopPoiAudio(0), SetVoiceSwitch(0 or 1).
// - Search detail pages (the audio-guide button): PlayPoiAudio(audio-guide id, 1) or
//   (id, 1, id); StopPoiAudio(0), (1), (0, 0) or (1, 4) when the page is left or the button
//   turned off.
// - Map screen: PlayRemaining every quarter hour of the remaining time; OnTtsPlayDone; the hourly
//   time signal: IsPromptPlaying, then PlayValue(hour, 0, 3) or PlayPrompt("TM%5d" with the hour,
//   after "CT00045" when CanPlay), or "CT00045" alone.
// - Guidance pane, a tapped highway row: IsPromptPlaying (nothing is said while a prompt plays),
//   PlayPrompt once per facility ("EC003xx", then "EC00323"), or one text of a toll gate's fee
//   ("EC00120", "NM%5d" number prompts, "EC00115") or of positions ("ND" tokens of seven units,
//   "EC00225EC00227") with the limit of GetHighwayPrompt(0). Several PlayPrompt calls play one
//   after the other.

#include "platform/Types.h"

class CPowerTTSCE;

using VoicePlayCallback = void (*)();

class IVoiceGuide {
public:
    virtual DWORD GetModuleVersion() = 0;

    // Opens the prompt folder (with a trailing backslash). Non-zero success.
    virtual DWORD Open(const char16_t* promptFolder, DWORD reserved1, DWORD reserved2) = 0;
    virtual void Close() = 0;
    // The text-to-speech engine for texts without recorded prompts; null takes it away.
    virtual void SetTtsEngine(CPowerTTSCE* tts) = 0;
    // Master, guidance, warning and effect volumes, 0..255 each.
    virtual void SetVolumes(BYTE master, BYTE guidance, BYTE warning, BYTE effect) = 0;
    // The folder of the recorded guidance prompts; an empty text keeps the built-in ones.
    // Returns the number of prompts found there, 0 = none (failure).
    virtual DWORD SetPromptFolder(const char16_t* folder) = 0;
    virtual void SetChannelLevel(int level) = 0;
    virtual void SetPlayCallbacks(VoicePlayCallback onStart, VoicePlayCallback onEnd, void* reserved1,
                                  void* reserved2) = 0;
    virtual void SetVoiceSwitch(int on) = 0;

    // ---- Playing ----
    virtual int PlayPrompt(const char16_t* promptIds) = 0;
    // Speaks a route summary text of length bytes.
    virtual int PlayRouteSummary(const BYTE* text, int length) = 0;
    virtual int PlayGuidePhrase(const BYTE* phrase, int count) = 0;
    virtual int PlayGuideSequence(const BYTE* sequence, int count, const BYTE* extra, int extraCount) = 0;
    virtual int PlayLaneGuide(const BYTE* lanes, int count) = 0;
    virtual int PlaySafetyGuide(const BYTE* items, int count) = 0;
    // The spoken description of a place by its audio-guide id. mode: 0 from guidance (the place
    // passed), 1 asked for on a detail page; third: the id again from some pages, else 0.
    // Non-zero when it plays.
    virtual int PlayPoiAudio(DWORD poiAudioId, int mode, DWORD third = 0) = 0;
    // Stops the place's description (whatever the two values: the callers pass 0 or 1, then 0
    // or 4).
    virtual void StopPoiAudio(int reserved, int reserved2 = 0) = 0;
    // The audio notice of a partner place: a text of length bytes (UTF-16LE, at most 259).
    virtual int PlayCameraWarning(const BYTE* text, int length) = 0;
    // A short effect sound by its 16-bit id (clicks 200..202, button sounds 215/221/227/228,
    // message box 222/223, error 225). Non-zero when it plays.
    virtual int PlayEffect(WORD id) = 0;
    // The second phrase of a turn-list row (GetGuideVoiceEx's items), spoken like PlayGuideSequence.
    virtual int PlayGuideSequenceEx(const BYTE* sequence, int count, const BYTE* extra, int extraCount) = 0;
    // Non-zero while a prompt is being played.
    virtual int IsPlaying() = 0;
    virtual int IsBusy() = 0;
    // Non-zero when a new prompt may start now.
    virtual int CanPlay() = 0;
    // Non-zero when the guidance item may be announced now.
    virtual int IsGuideAllowed(DWORD item, int reserved) = 0;
    // Speaks the remaining time of minutes to the goal (target 3) or to the next waypoint (4).
    virtual int PlayRemaining(int reserved, int minutes, int target) = 0;
    // The speech engine finished a text (its WM_TTS_PLAY_DONE message, passed on by the main
    // window).
    virtual void OnTtsPlayDone(WPARAM wParam, LPARAM lParam) = 0;
    // Non-zero while a recorded prompt is being played (the hourly time signal waits for it).
    virtual int IsPromptPlaying() = 0;
    // Speaks a number of a unit: unit 3 is the hour of the time signal ("<value>시").
    virtual int PlayValue(int value, int reserved, int unit) = 0;
    // The limit of the positions a highway facility's prompt may name (the guidance pane compares
    // the first value of each position with it); 0 when positions are not to be said.
    virtual int GetHighwayPrompt(int reserved) = 0;

protected:
    ~IVoiceGuide() = default;
};
