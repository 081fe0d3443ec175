#include "app/VolumeRules.h"

#include "base/ProfileLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(VolumeRules, LevelsAndDeviceValues)
{
    const DWORD device[] = {0, 0x33333333u, 0x66666666u, 0x99999999u, 0xCCCCCCCCu, 0xFFFFFFFFu};
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(DeviceVolumeForLevel(level), device[level]) << level;
        EXPECT_EQ(LevelFromDeviceVolume(device[level]), level) << level;
    }
    // The left channel decides, rounding up to the next level.
    struct Case {
        DWORD sysVol;
        int level;
    };
    const Case cases[] = {{13107, 1}, {13108, 2}, {1, 1}, {0xFFFF0000u, 0}, {52429, 5}, {52428 | 0xFFFF0000u, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelFromDeviceVolume(c.sysVol), c.level) << std::hex << c.sysVol;
}

TEST(VolumeRules, VoiceEngineVolumes)
{
    BYTE block[kVoiceBlockSize] = {};
    block[VOICE_GUIDE_VOLUME] = block[VOICE_WARN_VOLUME] = block[VOICE_EFFECT_VOLUME] = 3;
    VoiceVolumes v = VoiceVolumesFor(5, block);
    EXPECT_EQ(std::vector<int>({v.master, v.guidance, v.warning, v.effect}), std::vector<int>({100, 100, 100, 100}));
    block[VOICE_GUIDE_VOLUME] = 1;
    block[VOICE_WARN_VOLUME] = 1;
    block[VOICE_EFFECT_VOLUME] = 5;
    v = VoiceVolumesFor(0, block);
    EXPECT_EQ(std::vector<int>({v.master, v.guidance, v.warning, v.effect}), std::vector<int>({0, 50, 50, 150}));
}

TEST(VolumeRules, StartupRuleOfEachVolumeType)
{
    using A = StartupVolume;
    struct Case {
        const char* name;
        DWORD type, registry;
        int stored;
        bool deviceRead;
        DWORD sysVol;
        A::Action action;
        int level;
    };
    const Case cases[] = {
        {"0 takes the device's level", 0, 4, 1, true, 13108, A::StoreAndSet, 2},
        {"0 unreadable device changes nothing", 0, 4, 1, false, 0, A::None, 0},
        {"1 registry level", 1, 4, 1, true, 0xFFFFFFFF, A::StoreAndSet, 4},
        {"1 without registry level", 1, kNoVolumeLevel, 1, true, 0, A::None, 0},
        {"2 stored level in range", 2, 4, 5, false, 0, A::StoreAndSet, 5},
        {"2 stored level 0 is in range", 2, 4, 0, false, 0, A::StoreAndSet, 0},
        {"2 out of range takes the registry", 2, 1, 7, false, 0, A::StoreAndSet, 1},
        {"2 out of range without registry is 3", 2, kNoVolumeLevel, 7, false, 0, A::StoreAndSet, 3},
        {"3 registry level first", 3, 2, 5, true, 0xFFFFFFFF, A::StoreAndSet, 2},
        {"3 then the device", 3, kNoVolumeLevel, 5, true, 13107, A::StoreAndSet, 1},
        {"3 unreadable device is 3", 3, kNoVolumeLevel, 5, false, 0, A::StoreAndSet, 3},
        {"4 broadcasts the registry level", 4, 2, 5, true, 0, A::StoreAndBroadcast, 2},
        {"4 without registry level", 4, kNoVolumeLevel, 5, true, 0, A::None, 0},
        {"unknown type", 5, 2, 5, true, 0, A::None, 0},
    };
    for (const Case& c : cases) {
        const StartupVolume v = ChooseStartupVolume(c.type, c.registry, c.stored, c.deviceRead, c.sysVol);
        EXPECT_EQ(v.action, c.action) << c.name;
        if (c.action != A::None) {
            EXPECT_EQ(v.level, c.level) << c.name;
        }
    }
    EXPECT_TRUE(StartupVolumeNeedsDevice(0, 3));
    EXPECT_TRUE(StartupVolumeNeedsDevice(3, kNoVolumeLevel));
    EXPECT_FALSE(StartupVolumeNeedsDevice(3, 2));
    EXPECT_FALSE(StartupVolumeNeedsDevice(2, kNoVolumeLevel));
}

} // namespace
