#include "platform/WaveOut.h"

#include "platform/Registry.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class WaveOutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistryUseMemory();
        WaveOutControl::Reset();
    }
    void TearDown() override { WaveOutControl::Reset(); }
};

TEST_F(WaveOutTest, FullVolumeUntilSetAndTheSetVolumeReadsBack)
{
    DWORD v = 0;
    ASSERT_EQ(waveOutGetVolume(nullptr, &v), MMSYSERR_NOERROR);
    EXPECT_EQ(v, 0xFFFFFFFFu);
    ASSERT_EQ(waveOutSetVolume(nullptr, 0x33336666u), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutGetVolume(nullptr, &v), MMSYSERR_NOERROR);
    EXPECT_EQ(v, 0x33336666u);
}

TEST_F(WaveOutTest, TheVolumeOutlivesTheProgramInTheRegistry)
{
    TempDir dir;
    RegistryUseFile((dir / "registry.txt").string());
    ASSERT_EQ(waveOutSetVolume(nullptr, 0x66666666u), MMSYSERR_NOERROR);
    // A new program run: the store is read again from the file.
    WaveOutControl::Reset();
    RegistryUseFile((dir / "registry.txt").string());
    DWORD v = 0;
    ASSERT_EQ(waveOutGetVolume(nullptr, &v), MMSYSERR_NOERROR);
    EXPECT_EQ(v, 0x66666666u);
}

TEST_F(WaveOutTest, WithoutADeviceBothCallsFailAndTheVolumeStays)
{
    ASSERT_EQ(waveOutSetVolume(nullptr, 0x10001000u), MMSYSERR_NOERROR);
    WaveOutControl::SetDevicePresent(false);
    DWORD v = 7;
    EXPECT_EQ(waveOutSetVolume(nullptr, 0), MMSYSERR_NODRIVER);
    EXPECT_EQ(waveOutGetVolume(nullptr, &v), MMSYSERR_NODRIVER);
    EXPECT_EQ(v, 7u);
    WaveOutControl::SetDevicePresent(true);
    ASSERT_EQ(waveOutGetVolume(nullptr, &v), MMSYSERR_NOERROR);
    EXPECT_EQ(v, 0x10001000u);
    EXPECT_EQ(waveOutGetVolume(nullptr, nullptr), MMSYSERR_INVALPARAM);
}

TEST_F(WaveOutTest, TheOutputIsScaledByTheMeanOfBothChannels)
{
    struct Case {
        DWORD volume;
        std::int16_t in;
        std::int16_t out;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, 32767, 32767}, {0xFFFFFFFFu, -32768, -32768}, {0, 32767, 0},
        {0x7FFF7FFFu, 32767, 16383}, {0x0000FFFFu, -20000, -9999}, // left only: half the gain
    };
    for (const Case& c : cases) {
        std::int16_t s = c.in;
        ApplyWaveOutGain(&s, 1, WaveOutGain(c.volume));
        EXPECT_EQ(s, c.out) << std::hex << c.volume << " " << std::dec << c.in;
    }
    ASSERT_EQ(waveOutSetVolume(nullptr, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(CurrentWaveOutGain(), 0u);
}

} // namespace
