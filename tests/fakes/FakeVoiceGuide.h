#pragma once
// A recording fake of the voice engine (IVoiceGuide): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include "fakes/FakeEngine.h"
#include "modules/IVoiceGuide.h"

class FakeVoiceGuide : public IVoiceGuide, public FakeEngine {
public:
    FakeVoiceGuide() : FakeEngine("Voice") {}

    DWORD version = 0x10000;

    DWORD GetModuleVersion() override { return version; }
    DWORD Open(const char16_t* promptFolder, DWORD reserved1, DWORD reserved2) override {
        return Call<DWORD>("Open", 1, promptFolder, reserved1, reserved2);
    }
    void Close() override { Call("Close", 0); }
    void SetTtsEngine(CPowerTTSCE* tts) override { Call("SetTtsEngine", 0, tts); }
    void SetVolumes(BYTE master, BYTE guidance, BYTE warning, BYTE effect) override {
        Call("SetVolumes", 0, master, guidance, warning, effect);
    }
    DWORD SetPromptFolder(const char16_t* folder) override { return Call<DWORD>("SetPromptFolder", 10, folder); }
    void SetChannelLevel(int level) override { Call("SetChannelLevel", 0, level); }
    void SetPlayCallbacks(VoicePlayCallback onStart, VoicePlayCallback onEnd, void* reserved1,
                          void* reserved2) override {
        Call("SetPlayCallbacks", 0, onStart, onEnd, reserved1, reserved2);
    }
    void SetVoiceSwitch(int on) override { Call("SetVoiceSwitch", 0, on); }
    int PlayPrompt(const char16_t* promptIds) override { return Call<int>("PlayPrompt", 0, promptIds); }
    int PlayRouteSummary(const BYTE* text, int length) override {
        return Call<int>("PlayRouteSummary", 0, text, length);
    }
    int PlayGuidePhrase(const BYTE* phrase, int count) override {
        return Call<int>("PlayGuidePhrase", 0, phrase, count);
    }
    int PlayGuideSequence(const BYTE* sequence, int count, const BYTE* extra, int extraCount) override {
        return Call<int>("PlayGuideSequence", 0, sequence, count, extra, extraCount);
    }
    int PlayLaneGuide(const BYTE* lanes, int count) override { return Call<int>("PlayLaneGuide", 0, lanes, count); }
    int PlaySafetyGuide(const BYTE* items, int count) override { return Call<int>("PlaySafetyGuide", 0, items, count); }
    int PlayPoiAudio(DWORD poiAudioId, int mode, DWORD third = 0) override {
        return Call<int>("PlayPoiAudio", 0, poiAudioId, mode, third);
    }
    void StopPoiAudio(int reserved, int reserved2 = 0) override { Call("StopPoiAudio", 0, reserved, reserved2); }
    int PlayCameraWarning(const BYTE* text, int length) override {
        return Call<int>("PlayCameraWarning", 0, text, length);
    }
    int PlayEffect(WORD id) override { return Call<int>("PlayEffect", 1, id); }
    int PlayGuideSequenceEx(const BYTE* sequence, int count, const BYTE* extra, int extraCount) override {
        return Call<int>("PlayGuideSequenceEx", 0, sequence, count, extra, extraCount);
    }
    int IsPlaying() override { return Call<int>("IsPlaying", 0); }
    int IsBusy() override { return Call<int>("IsBusy", 0); }
    int CanPlay() override { return Call<int>("CanPlay", 1); }
    int IsGuideAllowed(DWORD item, int reserved) override { return Call<int>("IsGuideAllowed", 0, item, reserved); }
    int PlayRemaining(int reserved, int minutes, int target) override {
        return Call<int>("PlayRemaining", 1, reserved, minutes, target);
    }
    void OnTtsPlayDone(WPARAM wParam, LPARAM lParam) override { Call("OnTtsPlayDone", 0, wParam, lParam); }
    int IsPromptPlaying() override { return Call<int>("IsPromptPlaying", 0); }
    int PlayValue(int value, int reserved, int unit) override { return Call<int>("PlayValue", 1, value, reserved, unit); }
    int GetHighwayPrompt(int reserved) override { return Call<int>("GetHighwayPrompt", 0, reserved); }
};
