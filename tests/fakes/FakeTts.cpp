#include "fakes/FakeTts.h"

#include "platform/Text.h"

int FakeTts::loadResult = 0;
std::vector<std::string>* FakeTts::log = nullptr;
FakeTts* FakeTts::last = nullptr;

namespace {

void Log(const std::string& line)
{
    if (FakeTts::log)
        FakeTts::log->push_back(line);
}

}  // namespace

FakeTts::FakeTts(HWND w, UINT m) : CPowerTTSCE(w, m), window(w), message(m)
{
    Log("Tts.Create(" + std::to_string(m) + ")");
    last = this;
}

FakeTts::~FakeTts()
{
    Log("Tts.Delete()");
    if (last == this)
        last = nullptr;
}

CPowerTTSCE* FakeTts::Create(HWND window, UINT message)
{
    return new FakeTts(window, message);
}

int FakeTts::LoadEngine(const char* dataFolder, const char* voiceName, int sampleRate, int option)
{
    Log(std::string("Tts.LoadEngine(") + dataFolder + "," + voiceName + "," + std::to_string(sampleRate) + "," +
        std::to_string(option) + ")");
    return loadResult;
}

void FakeTts::SetVolume(int volume)
{
    Log("Tts.SetVolume(" + std::to_string(volume) + ")");
}

void FakeTts::UnLoadEngine()
{
    Log("Tts.UnLoadEngine()");
}

int FakeTts::Speak(const char16_t* text)
{
    Log("Tts.Speak(" + Utf16ToUtf8(text) + ")");
    return 1;
}
