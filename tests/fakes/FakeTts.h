#pragma once
// A text-to-speech engine for tests: LoadEngine returns the scripted result and nothing is
// spoken; every call is appended to the shared log as "Tts.<Op>(args)".

#include <string>
#include <vector>

#include "platform/CPowerTTSCE.h"

class FakeTts : public CPowerTTSCE {
public:
    FakeTts(HWND window, UINT message);
    ~FakeTts() override;

    int LoadEngine(const char* dataFolder, const char* voiceName, int sampleRate, int option) override;
    void SetVolume(int volume) override;
    void UnLoadEngine() override;
    int Speak(const char16_t* text) override;

    // Made by CModules through Create; scripted and observed through these.
    static CPowerTTSCE* Create(HWND window, UINT message);
    static int loadResult;
    static std::vector<std::string>* log;
    static FakeTts* last;
    HWND window;
    UINT message;
};
