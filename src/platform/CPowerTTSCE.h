#pragma once
// The text-to-speech engine the head unit's maker bought in, as a stand-in over espeak-ng with
// its Korean voice. It is made with the window and the message to post when speech ends, loaded
// with its data folder and voice, and speaks one text at a time on its own thread: Speak returns
// at once, the samples go to the sound output (SDL2 audio when a device exists, otherwise a null
// sink, so nothing ever waits for a sound card), and the window receives the message when the
// speech has ended or was stopped.
//
// LoadEngine results (0 = loaded): TTS_ALREADY_LOADED, TTS_LOAD_FAILED (the data folder is missing
// or the synthesiser or voice cannot be started), TTS_THREAD_FAILED, TTS_WAVEOUT_FAILED,
// TTS_NO_MEMORY.

#include <atomic>
#include <cstddef>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Types.h"

class SoundOut;

enum : int {
    TTS_OK = 0,
    TTS_ALREADY_LOADED = 3,
    TTS_LOAD_FAILED = 4,
    TTS_THREAD_FAILED = 5,
    TTS_WAVEOUT_FAILED = 8,
    TTS_NO_MEMORY = 11,
};

// The voice installed with the engine (espeak-ng's Korean voice).
inline constexpr const char* kPowerTtsVoice = "ko";

class CPowerTTSCE {
public:
    CPowerTTSCE(HWND window, UINT doneMessage);
    virtual ~CPowerTTSCE();
    CPowerTTSCE(const CPowerTTSCE&) = delete;
    CPowerTTSCE& operator=(const CPowerTTSCE&) = delete;

    // dataFolder: the engine's folder (device path, ANSI) which must exist; voiceName: the
    // installed voice ("ko" when empty); sampleRate: the output rate asked for; option: 0.
    virtual int LoadEngine(const char* dataFolder, const char* voiceName, int sampleRate, int option);
    // 0..100.
    virtual void SetVolume(int volume);
    virtual void UnLoadEngine();
    // Queues the text and returns; 1 queued, 0 not loaded or empty text.
    virtual int Speak(const char16_t* text);
    // Drops the queued texts and ends the current speech (the done message is still posted).
    virtual void Stop();
    // Non-zero while a text is queued or being spoken.
    virtual int IsSpeaking();
    // Plays 16-bit mono samples of the given rate on the program's sound device, beside the speech,
    // and returns when they have been played or stop became true. An engine library that was handed
    // this object plays its own sounds through it, so the program keeps one device.
    virtual void PlaySamples(const std::int16_t* samples, std::size_t count, int rate, const std::atomic<bool>& stop);

    // Writes the speech as 16-bit mono WAV files in place of playing it: the n-th text spoken
    // goes to "<prefix><n>.wav" (n from 0). For tests; an empty prefix plays again.
    void SetWaveOutputForTest(const std::string& prefix);

private:
    void Run();
    void SpeakOne(const std::u16string& text);
    void Output(const std::vector<std::int16_t>& samples);

    HWND m_hWnd;
    UINT m_uDoneMessage;
    bool m_bLoaded = false;
    int m_nRate = 22050;
    std::atomic<int> m_nVolume{100};
    std::string m_voice;
    std::string m_waveOutputPrefix;
    int m_nWaveFiles = 0;

    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::u16string> m_queue;
    bool m_bQuit = false;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bBusy{false};
    std::unique_ptr<SoundOut> m_audio; // SDL2 device or null sink
};
