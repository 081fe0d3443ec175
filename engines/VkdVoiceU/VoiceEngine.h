#pragma once
// The voice engine stand-in (VkdVoiceU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/IVoiceGuide.h"

class VoiceEngine final : public IVoiceGuide {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(const char16_t* promptFolder, DWORD reserved1, DWORD reserved2) override;
    void Close() override;
    void SetTtsEngine(CPowerTTSCE* tts) override;
    void SetVolumes(BYTE master, BYTE guidance, BYTE warning, BYTE effect) override;
    DWORD SetPromptFolder(const char16_t* folder) override;
    void SetChannelLevel(int level) override {}
    void SetPlayCallbacks(VoicePlayCallback onStart, VoicePlayCallback onEnd, void* reserved1,
                          void* reserved2) override;
    void SetVoiceSwitch(int on) override {}
    int PlayPrompt(const char16_t* promptIds) override;
    int PlayRouteSummary(const BYTE* text, int length) override { return 0; }
    // The guidance items of the route-guidance engine: a Korean text as UTF-16LE, count - 1 bytes
    // (count is the item's length byte, which counts itself).
    int PlayGuidePhrase(const BYTE* phrase, int count) override { return SpeakItem(phrase, count); }
    int PlayGuideSequence(const BYTE* sequence, int count, const BYTE* extra, int extraCount) override;
    int PlayLaneGuide(const BYTE* lanes, int count) override { return SpeakItem(lanes, count); }
    int PlaySafetyGuide(const BYTE* items, int count) override { return SpeakItem(items, count); }
    // The demo data hold no recorded place descriptions: playing and stopping one are only logged,
    // "{Voice} poi audio play <id> <mode>" and "{Voice} poi audio stop" (what the screens asked for).
    int PlayPoiAudio(DWORD poiAudioId, int mode, DWORD third = 0) override;
    void StopPoiAudio(int reserved, int reserved2 = 0) override;
    // A partner place's notice: zero-terminated UTF-16LE within length bytes, spoken as a text.
    int PlayCameraWarning(const BYTE* text, int length) override { return SpeakItem(text, length + 1); }
    // A short tone whose pitch follows the id, played on its own thread (one at a time: an effect
    // asked for while one sounds is dropped), and logged as "{Voice} 효과음: <id>".
    int PlayEffect(WORD id) override;
    int PlayGuideSequenceEx(const BYTE* sequence, int count, const BYTE* extra, int extraCount) override
    {
        return PlayGuideSequence(sequence, count, extra, extraCount);
    }
    int IsPlaying() override;
    int IsBusy() override;
    int CanPlay() override;
    int IsGuideAllowed(DWORD item, int reserved) override { return 1; }
    int PlayRemaining(int reserved, int minutes, int target) override;
    void OnTtsPlayDone(WPARAM wParam, LPARAM lParam) override {}
    int IsPromptPlaying() override { return IsPlaying(); }
    // Unit 3 (the hour of the time signal) is spoken "<value>시입니다"; other units as the number.
    int PlayValue(int value, int reserved, int unit) override;
    // Every position may be named: the limit is the largest longitude.
    int GetHighwayPrompt(int reserved) override { return 0x7FFFFFFF; }

private:
    // The prompts of "<folder>prompts.bin"; empty when the folder holds none.
    static std::vector<DemoPrompt> LoadPrompts(const char16_t* folder);
    const DemoPrompt* Find(const char16_t* id) const;
    // Speaks a text through the text-to-speech engine and logs it as spoken ("{Voice} 음성안내: ").
    int Speak(const std::u16string& text);
    // The words of one seven-unit prompt code (empty when it says nothing); number: it was a number
    // prompt, which joins the number prompts beside it without a blank.
    std::u16string SayCode(const char16_t* code, bool* number) const;
    int SpeakItem(const BYTE* bytes, int count);

    std::mutex m_lock;
    bool m_bOpen = false;
    std::vector<DemoPrompt> m_builtIn;
    std::vector<DemoPrompt> m_prompts;
    CPowerTTSCE* m_pTts = nullptr;
    BYTE m_volumes[4] = {};
    VoicePlayCallback m_onStart = nullptr;
    VoicePlayCallback m_onEnd = nullptr;
    std::atomic<bool> m_bEffectPlaying{false};
    std::atomic<bool> m_bEffectStop{false};
    std::thread m_effectThread;
    // Stops a sounding effect and waits for its thread.
    void StopEffect();

public:
    ~VoiceEngine() { StopEffect(); }
};
