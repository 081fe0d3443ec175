// The program's one sound device: prompts, clicks and raw sounds share the device opened at the
// first sound; without a device one line says so and nothing waits; sounds of other rates reach the
// device converted to its rate.
#include "platform/CPowerTTSCE.h"
#include "platform/Registry.h"
#include "platform/SoundOut.h"
#include "platform/SoundPlayer.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A device that counts its openings and takes samples as fast as they come (or, with no device,
// refuses to open).
class CountingBackend final : public SoundBackend {
public:
    struct Counts {
        std::atomic<int> opens{0};
        std::atomic<long> samples{0}; // non-zero samples taken
    };
    CountingBackend(Counts& counts, bool device) : m_counts(counts), m_device(device) {}
    ~CountingBackend() override
    {
        m_quit = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool Open(int, std::function<void(std::int16_t*, std::size_t)> fill, std::string* error) override
    {
        ++m_counts.opens;
        if (!m_device) {
            *error = "no card";
            return false;
        }
        m_thread = std::thread([this, fill] {
            std::vector<std::int16_t> block(512);
            while (!m_quit) {
                fill(block.data(), block.size());
                for (std::int16_t s : block)
                    m_counts.samples += s != 0;
                std::this_thread::sleep_for(1ms);
            }
        });
        return true;
    }

private:
    Counts& m_counts;
    bool m_device;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

// A 16-bit mono WAVE file of count samples of value at rate.
void WriteWave(const std::filesystem::path& path, int rate, std::size_t count, std::int16_t value)
{
    std::ofstream out(path, std::ios::binary);
    auto le = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto data = static_cast<std::uint32_t>(count * 2);
    out << "RIFF";
    le(36 + data, 4);
    out << "WAVEfmt ";
    le(16, 4), le(1, 2), le(1, 2), le(static_cast<std::uint32_t>(rate), 4), le(static_cast<std::uint32_t>(rate) * 2, 4);
    le(2, 2), le(16, 2);
    out << "data";
    le(data, 4);
    for (std::size_t i = 0; i < count; ++i)
        le(static_cast<std::uint16_t>(value), 2);
}

class SoundOutTest : public ::testing::Test {
protected:
    SoundOutTest() : m_scope(m_dir / "App")
    {
        RegistryUseMemory();
        std::filesystem::create_directories(m_dir / "Data" / "TTS");
        std::filesystem::create_directories(m_dir / "UserData");
        WriteWave(m_dir / "UserData" / "click.wav", 8000, 400, 3000);
    }
    ~SoundOutTest() override { SoundOut::UseBackend(nullptr); }

    void Click() { EXPECT_TRUE(PlaySoundW(u"\\Storage Card\\UserData\\click.wav", nullptr, SND_SYNC)); }

    IsolatedRuntime m_runtime;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    CountingBackend::Counts m_counts;
};

TEST_F(SoundOutTest, TwoPromptsAndThreeClicksOpenTheDeviceOnce)
{
    SoundOut::UseBackend(std::make_unique<CountingBackend>(m_counts, true));
    CPowerTTSCE tts(nullptr, 0);
    ASSERT_EQ(tts.LoadEngine("\\Storage Card\\Data\\TTS", kPowerTtsVoice, 22000, 0), TTS_OK);
    ASSERT_EQ(tts.Speak(u"경로를 안내합니다."), 1);
    Click();
    ASSERT_EQ(tts.Speak(u"목적지에 도착했습니다."), 1);
    Click();
    Click();
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (tts.IsSpeaking() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(tts.IsSpeaking(), 0) << "the prompts were played";
    tts.UnLoadEngine();
    EXPECT_EQ(m_counts.opens, 1);
    EXPECT_GT(m_counts.samples, 3 * 400) << "the sounds reached the device";
}

TEST_F(SoundOutTest, WithoutADeviceOneLineSaysSoAndNothingWaits)
{
    SoundOut::UseBackend(std::make_unique<CountingBackend>(m_counts, false));
    ::testing::internal::CaptureStderr();
    const std::vector<std::int16_t> tone(22050 * 30, 1000); // thirty seconds that are never waited for
    std::atomic<bool> stop{false};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
        auto out = SoundOut::Open(22050);
        EXPECT_FALSE(out->IsDevice());
        out->Play(tone.data(), tone.size(), stop);
        Click();
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_EQ(printed, "no audio device: sounds and prompts are printed only\n");
    EXPECT_EQ(m_counts.opens, 1);
}

TEST_F(SoundOutTest, SoundsOfOtherRatesReachTheDeviceAtItsRate)
{
    SoundOut::UseBackend(std::make_unique<CountingBackend>(m_counts, true));
    struct Case {
        int rate;
        std::size_t count;
    };
    for (const Case c : {Case{11025, 1103}, Case{SoundOut::kDeviceRate, 2205}, Case{44100, 4410}}) {
        m_counts.samples = 0;
        const std::vector<std::int16_t> tone(c.count, 1000);
        std::atomic<bool> stop{false};
        auto out = SoundOut::Open(c.rate);
        ASSERT_TRUE(out->IsDevice());
        out->Play(tone.data(), tone.size(), stop);
        // The device's thread counts the last block just after it was taken.
        const double expected = SoundOut::kDeviceRate / 10.0;
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (m_counts.samples < expected - 2 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        // A tenth of a second at the device's rate, one sample either way for the conversion's end.
        EXPECT_NEAR(static_cast<double>(m_counts.samples), expected, 2.0) << c.rate;
    }
}

} // namespace
