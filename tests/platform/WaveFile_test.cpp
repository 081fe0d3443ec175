#include "platform/WaveFile.h"

#include "platform/SoundPlayer.h"
#include "platform/WaveOut.h"
#include "platform/Registry.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>
#include <fstream>

namespace {

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

void PutId(std::vector<std::uint8_t>& b, const char* id)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(id[i]));
}

// A WAVE file: an optional chunk before "fmt ", the format and the data.
std::vector<std::uint8_t> Wave(int channels, int bits, int rate, const std::vector<std::uint8_t>& data,
                               bool extraChunk = false)
{
    std::vector<std::uint8_t> b;
    PutId(b, "RIFF");
    Put32(b, 0);
    PutId(b, "WAVE");
    if (extraChunk) {
        PutId(b, "LIST");
        Put32(b, 3);
        for (std::uint8_t v : {1, 2, 3, 0}) // odd size, one pad byte
            b.push_back(v);
    }
    PutId(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(b, static_cast<std::uint16_t>(bits));
    PutId(b, "data");
    Put32(b, static_cast<std::uint32_t>(data.size()));
    for (std::uint8_t v : data)
        b.push_back(v);
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

TEST(WaveFile, SamplesOfEachFormatBecome16BitMono)
{
    struct Case {
        const char* name;
        int channels, bits;
        std::vector<std::uint8_t> data;
        std::vector<std::int16_t> samples;
        bool extra;
    };
    const Case cases[] = {
        {"16-bit mono", 1, 16, {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00}, {-32768, 32767, 1}, false},
        {"16-bit stereo mixed", 2, 16, {0x00, 0x10, 0x00, 0x30, 0x00, 0x80, 0x00, 0x80}, {0x2000, -32768}, false},
        {"8-bit mono", 1, 8, {0, 128, 255}, {-32768, 0, 32512}, false},
        {"8-bit stereo", 2, 8, {0, 255}, {-128}, false},
        {"a chunk before the format", 1, 16, {0x34, 0x12}, {0x1234}, true},
        {"a half frame at the end is dropped", 1, 16, {0x01, 0x00, 0x02}, {1}, false},
    };
    for (const Case& c : cases) {
        const auto bytes = Wave(c.channels, c.bits, 22050, c.data, c.extra);
        WaveFile w;
        std::string error;
        ASSERT_TRUE(WaveFile::Parse(bytes.data(), bytes.size(), w, &error)) << c.name << ": " << error;
        EXPECT_EQ(w.rate, 22050) << c.name;
        EXPECT_EQ(w.samples, c.samples) << c.name;
    }
}

TEST(WaveFile, DamagedOrUnplayableFilesAreRefusedWithAReason)
{
    auto good = Wave(1, 16, 8000, {1, 0, 2, 0});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    auto truncated = good;
    truncated.resize(truncated.size() - 1);
    auto longChunk = good;
    longChunk[16] = 0xFF; // the format chunk claims more bytes than the file has
    auto adpcm = good;
    adpcm[20] = 2;
    auto threeChannels = Wave(3, 16, 8000, {});
    auto bits24 = Wave(1, 24, 8000, {});
    auto slow = Wave(1, 16, 10, {});
    const Case cases[] = {
        {"empty", {}, "not a RIFF WAVE file"},
        {"not RIFF", std::vector<std::uint8_t>(good.begin() + 1, good.end()), "not a RIFF WAVE file"},
        {"data past the end", truncated, "a chunk runs past the end of the file"},
        {"format past the end", longChunk, "a chunk runs past the end of the file"},
        {"not PCM", adpcm, "not PCM"},
        {"three channels", threeChannels, "only one or two channels are played"},
        {"24 bits", bits24, "only 8 or 16 bits a sample are played"},
        {"rate", slow, "sample rate out of range"},
        {"no chunks", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), "no format chunk"},
    };
    for (const Case& c : cases) {
        WaveFile w;
        std::string error;
        EXPECT_FALSE(WaveFile::Parse(c.bytes.data(), c.bytes.size(), w, &error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
}

TEST(PlaySound, PlaysAWaveFileOfTheDeviceTreeAndRefusesOthers)
{
    TempDir dir;
    ProgramFolderScope scope(dir / "Quorvanel_PeLu");
    RegistryUseMemory();
    std::filesystem::create_directories(dir / "UserData");
    const auto bytes = Wave(1, 16, 8000, std::vector<std::uint8_t>(1600, 0));
    std::ofstream(dir / "UserData" / "splash.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(dir / "UserData" / "bad.wav") << "not a wave";

    const int before = SoundPlayer::StartedCount();
    EXPECT_TRUE(PlaySoundW(u"\\Storage Card\\UserData\\splash.wav", nullptr, SND_ASYNC));
    EXPECT_EQ(SoundPlayer::LastStarted(), u"\\Storage Card\\UserData\\splash.wav");
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, SND_NOWAIT)); // stops it
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    EXPECT_TRUE(PlaySoundW(u"\\Storage Card\\UserData\\splash.wav", nullptr, SND_SYNC));
    EXPECT_FALSE(SoundPlayer::IsPlaying());
    EXPECT_FALSE(PlaySoundW(u"\\Storage Card\\UserData\\bad.wav", nullptr, SND_ASYNC));
    EXPECT_FALSE(PlaySoundW(u"\\Storage Card\\UserData\\missing.wav", nullptr, SND_ASYNC));
    // A FIFO under the sound's name (the start sound, played at every start) is refused at once,
    // never waited on: the start-up went no further.
    ASSERT_EQ(::mkfifo((dir / "UserData" / "fifo.wav").c_str(), 0644), 0);
    EXPECT_EQ(RunForked([] { return PlaySoundW(u"\\Storage Card\\UserData\\fifo.wav", nullptr, SND_ASYNC) ? 1 : 0; }), 0)
        << "the sound waited on a FIFO";
    EXPECT_EQ(SoundPlayer::StartedCount(), before + 2);
}

} // namespace
