// The text-to-speech stand-in: loading and its results, speaking a Korean sentence on its own thread
// into a WAV file, and the speech-done message.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/CPowerTTSCE.h"
#include "support/ProgramFolderScope.h"
#include "support/RecordingWindow.h"
#include "support/TempDir.h"

namespace {

constexpr UINT kDone = 0x1B70;

struct Wave {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

Wave ReadWave(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    Wave w;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF")
        return w;
    w.rate = b[24] | b[25] << 8 | b[26] << 16 | b[27] << 24;
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        w.samples.push_back(static_cast<std::int16_t>(b[i] | b[i + 1] << 8));
    return w;
}

// Pumps the calling thread's messages until the window received the message or time is up.
bool PumpUntil(RecordingWindow& window, UINT message, int count = 1)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        if (static_cast<int>(window.Of(message).size()) >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class PowerTts : public testing::Test {
protected:
    PowerTts() : scope(dir / "App") { std::filesystem::create_directories(dir / "Data" / "TTS"); }
    std::string TtsFolder() const { return "\\Storage Card\\Data\\TTS"; }

    IsolatedRuntime runtime;
    TempDir dir;
    ProgramFolderScope scope;
};

TEST_F(PowerTts, LoadResults)
{
    CPowerTTSCE tts(nullptr, kDone);
    EXPECT_EQ(tts.LoadEngine("\\Storage Card\\Data\\NoSuchFolder", kPowerTtsVoice, 22000, 0), TTS_LOAD_FAILED);
    EXPECT_EQ(tts.LoadEngine(TtsFolder().c_str(), "no-such-voice", 22000, 0), TTS_LOAD_FAILED);
    EXPECT_EQ(tts.Speak(u"안녕하세요"), 0);
    EXPECT_EQ(tts.LoadEngine(TtsFolder().c_str(), kPowerTtsVoice, 22000, 0), TTS_OK);
    EXPECT_EQ(tts.LoadEngine(TtsFolder().c_str(), kPowerTtsVoice, 22000, 0), TTS_ALREADY_LOADED);
    tts.UnLoadEngine();
    EXPECT_EQ(tts.LoadEngine(TtsFolder().c_str(), kPowerTtsVoice, 22000, 0), TTS_OK);
}

TEST_F(PowerTts, SpeaksKoreanOnItsOwnThreadAndPostsTheDoneMessage)
{
    RecordingWindow window;
    CPowerTTSCE tts(window.hwnd, kDone);
    ASSERT_EQ(tts.LoadEngine(TtsFolder().c_str(), kPowerTtsVoice, 22000, 0), TTS_OK);
    tts.SetVolume(100);
    tts.SetWaveOutputForTest((dir / "speech").string());
    ASSERT_EQ(tts.Speak(u"삼백 미터 앞에서 오른쪽 방향입니다."), 1);
    ASSERT_TRUE(PumpUntil(window, kDone));
    EXPECT_EQ(tts.IsSpeaking(), 0);

    const Wave w = ReadWave(dir / "speech0.wav");
    ASSERT_GT(w.rate, 8000);
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    // A sentence of a dozen syllables takes one to six seconds to say.
    EXPECT_GT(seconds, 1.0);
    EXPECT_LT(seconds, 6.0);
    double energy = 0;
    for (std::int16_t s : w.samples)
        energy += static_cast<double>(s) * s;
    const double rms = std::sqrt(energy / std::max<std::size_t>(w.samples.size(), 1));
    EXPECT_GT(rms, 300.0);

    // Half the volume gives (about) half the amplitude.
    tts.SetVolume(50);
    ASSERT_EQ(tts.Speak(u"삼백 미터 앞에서 오른쪽 방향입니다."), 1);
    ASSERT_TRUE(PumpUntil(window, kDone, 2));
    const Wave half = ReadWave(dir / "speech1.wav");
    ASSERT_NEAR(static_cast<double>(half.samples.size()), static_cast<double>(w.samples.size()),
                w.samples.size() * 0.01);
    double halfEnergy = 0;
    for (std::int16_t s : half.samples)
        halfEnergy += static_cast<double>(s) * s;
    EXPECT_NEAR(std::sqrt(halfEnergy / half.samples.size()), rms / 2, rms * 0.05);
}

TEST_F(PowerTts, PlayingWithoutASoundDeviceNeverWaits)
{
    setenv("NAV_AUDIO", "null", 1);
    RecordingWindow window;
    CPowerTTSCE tts(window.hwnd, kDone);
    ASSERT_EQ(tts.LoadEngine(TtsFolder().c_str(), kPowerTtsVoice, 22000, 0), TTS_OK);
    ASSERT_EQ(tts.Speak(u"경로를 안내합니다."), 1);
    ASSERT_EQ(tts.Speak(u"목적지에 도착했습니다."), 1);
    EXPECT_TRUE(PumpUntil(window, kDone, 2));
    unsetenv("NAV_AUDIO");
}

TEST_F(PowerTts, UnloadingWhileSpeakingEndsCleanly)
{
    CPowerTTSCE tts(nullptr, kDone);
    ASSERT_EQ(tts.LoadEngine(TtsFolder().c_str(), kPowerTtsVoice, 22000, 0), TTS_OK);
    for (int i = 0; i < 5; ++i)
        tts.Speak(u"고속도로 입구까지 이 킬로미터 남았습니다.");
    tts.Stop();
    tts.UnLoadEngine();
    EXPECT_EQ(tts.IsSpeaking(), 0);
}

}  // namespace
