#include "base/ProfileFile.h"

#include "DemoSettings.h"

#include "base/ProfileOld.h"
#include "base/mFile.h"
#include "base/ProfileSideFiles.h"
#include "support/FakeDebugConsole.h"
#include "support/ProfileSandbox.h"
#include "support/RecordingSyncOps.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <cstring>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bytes = ProfileSandbox::Bytes;

class ProfileFileTest : public ::testing::Test {
protected:
    CProfile& P() { return *box.profile; }
    std::filesystem::path File() const { return box.UserData("Pelu_config2.bin"); }
    std::filesystem::path ErrFile() const { return box.UserData("Pelu_config2_err.bin"); }
    Bytes OnDisk() const { return ProfileSandbox::Read(File()); }
    void Store(const Bytes& b) const { ProfileSandbox::Write(File(), b); }
    // A default image with a few fields changed, as a user's file would be.
    static Bytes UserFile()
    {
        Bytes b = ProfileSandbox::DefaultImage();
        ProfileSandbox::PutU32(b, 12 + MAP_LON, 45500000);
        ProfileSandbox::PutU32(b, 12 + MAP_LAT, 13000000);
        ProfileSandbox::PutU32(b, 12 + MAP_LEVEL, 5);
        b[78] = 2;              // Screen 42: night
        b[164 + 520] = 1;       // guide mode 1
        b[728 + 4] = 200;       // simulated driving speed
        b[1792 + 8] = 3;        // traffic panel layout
        return b;
    }

    FakeDebugConsole console;
    ProfileSandbox box;
};

TEST_F(ProfileFileTest, FirstStartUsesDefaultsAndWritesNothingUntilTheFirstSave)
{
    g_RegConfig.ShowClock = 0;
    g_RegConfig.VolumeLevel = 5;
    g_RegConfig.TollFareType = 6;
    EXPECT_EQ(ProfileLoad(P()), 1);
    EXPECT_EQ(P().GetI32(PS_MAP, MAP_LON), kMapDefaultLon);
    EXPECT_EQ(P().GetI32(PS_MAP, MAP_LAT), kMapDefaultLat);
    // The brief set gets its first-start values, the normal set keeps the defaults.
    EXPECT_EQ(P().VoiceBlock(0)[VOICE_AD_WHILE_DRIVING], 0);
    EXPECT_EQ(P().VoiceBlock(1)[VOICE_AD_WHILE_DRIVING], 1);
    EXPECT_EQ(P().AlertBlock(0)[17], 0);
    EXPECT_EQ(P().ItemBlock(0)[8], 0);
    EXPECT_EQ(P().ItemBlock(0)[9], 1);
    EXPECT_EQ(P().CautionBlock(0)[7], 0);
    EXPECT_EQ(P().CautionBlock(0)[5], 1);
    EXPECT_EQ(P().LedBlock(0)[0], 0);
    EXPECT_EQ(P().LedBlock(1)[0], 1);
    // Registry overrides.
    EXPECT_EQ(P().Byte(PS_SCREEN, SCREEN_CLOCK), 0);
    EXPECT_EQ(P().Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL), 5);
    EXPECT_EQ(P().VoiceBlock(0)[VOICE_TOLL_CLASS], 6);
    EXPECT_EQ(P().VoiceBlock(1)[VOICE_TOLL_CLASS], 6);
    EXPECT_FALSE(ProfileSandbox::Exists(File()));

    // Any code creates the whole file.
    EXPECT_EQ(ProfileSave(P(), 256), 1);
    Bytes disk = OnDisk();
    ASSERT_EQ(disk.size(), kProfileFileSize);
    EXPECT_EQ(disk[SectionOffset(PS_SCREEN) + SCREEN_CLOCK], 0);
    EXPECT_EQ(ProfileSandbox::GetU32(disk, 12), static_cast<std::uint32_t>(kMapDefaultLon));
}

// The demo device's settings file loads as what a first start makes, the shortcut panel in use
// mode being the one difference: nothing is set aside and nothing else departs from a new device.
TEST_F(ProfileFileTest, TheDemoSettingsAreAFirstStartsWithTheShortcutPanelInUse)
{
    ASSERT_EQ(ProfileLoad(P()), 1);
    const Bytes first(P().Image(), P().Image() + kProfileFileSize);
    EXPECT_EQ(first[SectionOffset(PS_MISC) + MISC_SHORTCUT_MODE], 0) << "a new device edits";

    Store(DemoSettingsFile());
    box.profile = std::make_unique<CProfile>();
    box.profile->Init();
    ASSERT_EQ(ProfileLoad(P()), 1);
    Bytes demo(P().Image(), P().Image() + kProfileFileSize);
    EXPECT_FALSE(ProfileSandbox::Exists(ErrFile())) << "the file was set aside";
    EXPECT_EQ(demo[SectionOffset(PS_MISC) + MISC_SHORTCUT_MODE], 1) << "the demo's panel runs commands";
    demo[SectionOffset(PS_MISC) + MISC_SHORTCUT_MODE] = 0;
    EXPECT_EQ(demo, first);
}

TEST_F(ProfileFileTest, RoundTripOfAUserFile)
{
    Store(UserFile());
    EXPECT_EQ(ProfileLoad(P()), 1);
    EXPECT_EQ(P().GetI32(PS_MAP, MAP_LEVEL), 5);
    EXPECT_EQ(P().FileByte(78), 2);
    EXPECT_EQ(P().Byte(PS_SCREEN, 42), 2);
    EXPECT_EQ(P().GetU32(PS_GUIDE, GUIDE_MODE), 1u);
    EXPECT_EQ(P().Byte(PS_FUNCTION, 4), 200);
    EXPECT_EQ(P().Byte(PS_TRAFFIC, 8), 3);

    CProfile other;
    other.Init();
    EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_ALL), 1);
    EXPECT_EQ(ProfileLoad(other), 1);
    EXPECT_EQ(0, std::memcmp(other.Image() + 12, P().Image() + 12, kProfileFileSize - 12));
}

TEST_F(ProfileFileTest, ASaveCodeWritesOnlyItsSectionsAndKeepsTheRestOfTheFile)
{
    Bytes file = UserFile();
    Store(file);
    // The image differs from the file everywhere it is written below.
    P().Byte(PS_MAP, 0) ^= 1;
    P().Byte(PS_SCREEN, 43) = 2;
    P().Byte(PS_GUIDE, VOICE_TYPE) = 1;
    P().Byte(PS_FUNCTION, 0) = 3;
    P().Byte(PS_MISC, 68) = 1;

    struct Case {
        DWORD code;
        std::vector<ProfileSection> written;
    };
    const Case cases[] = {
        {256, {}},
        {PROFILE_SAVE_SCREEN, {PS_SCREEN}},
        {PROFILE_SAVE_FUNCTION, {PS_FUNCTION, PS_GUIDE}},
        {PROFILE_SAVE_MISC, {PS_MISC}},
        {PROFILE_SAVE_MAP, {PS_MAP}},
    };
    Bytes expected = file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ProfileSave(P(), c.code), 1);
        for (ProfileSection s : c.written)
            std::memcpy(expected.data() + SectionOffset(s), P().Section(s), SectionSize(s));
        EXPECT_EQ(OnDisk(), expected);
    }
}

TEST_F(ProfileFileTest, SaveGuideClearsVoiceNamesOfOtherVoiceTypesAfterWritingThem)
{
    Store(UserFile());
    for (int mode = 0; mode < 2; ++mode) {
        P().VoiceBlock(mode)[VOICE_TYPE] = mode == 0 ? 2 : 3;
        P().VoiceBlock(mode)[VOICE_NAME] = 'A';
    }
    EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_GUIDE), 1);
    EXPECT_EQ(P().VoiceBlock(0)[VOICE_NAME], 0);
    EXPECT_EQ(P().VoiceBlock(1)[VOICE_NAME], 'A');
    Bytes disk = OnDisk();
    EXPECT_EQ(disk[164 + VOICE_NAME], 'A');
    EXPECT_EQ(disk[164 + 100 + VOICE_NAME], 'A');
}

TEST_F(ProfileFileTest, FieldRepairsWhileLoading)
{
    struct Case {
        const char* what;
        DWORD fileOffset;
        std::uint32_t stored;
        DWORD checkOffset;
        std::uint32_t loaded;
        bool u32;
    };
    const DWORD map = 12, screen = 36, route = 688;
    const Case cases[] = {
        {"longitude just below", map + MAP_LON, 43999999, map + MAP_LON, kMapDefaultLon, true},
        {"longitude at the top", map + MAP_LON, 47000000, map + MAP_LON, 47000000, true},
        {"latitude above", map + MAP_LAT, 14500001, map + MAP_LAT, kMapDefaultLat, true},
        {"old clock place", screen + SCREEN_CLOCK_X, 530, screen + SCREEN_CLOCK_X, 367, true},
        {"old clock place y", screen + SCREEN_CLOCK_X, 530, screen + SCREEN_CLOCK_Y, 2, true},
        {"clock y alone", screen + SCREEN_CLOCK_X, 531, screen + SCREEN_CLOCK_Y, 7, true},
        {"route type 9 first", route + 1, 9, route + 1, 1, false},
        {"route type 9 second", route + 2, 9, route + 2, 0, false},
        {"no first route", route + 1, 0, route + 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = UserFile();
        ProfileSandbox::PutU32(b, screen + SCREEN_CLOCK_Y, 7);
        ProfileSandbox::PutU32(b, route, 0x00000300); // byte 1 = 3, byte 2 = 0
        if (c.u32)
            ProfileSandbox::PutU32(b, c.fileOffset, c.stored);
        else
            b[c.fileOffset] = static_cast<std::uint8_t>(c.stored);
        Store(b);
        // Last.bin would repair the map section again; keep it out.
        std::filesystem::remove(box.UserData("Rec/Last.bin"));
        EXPECT_EQ(ProfileLoad(P()), 1);
        if (c.u32)
            EXPECT_EQ(P().GetFileU32(c.checkOffset), c.loaded);
        else
            EXPECT_EQ(P().FileByte(c.checkOffset), c.loaded);
    }
}

TEST_F(ProfileFileTest, DamagedContentRestoresDefaultsAndKeepsTheFileAside)
{
    struct Case {
        const char* what;
        DWORD fileOffset;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"screen byte 60", 36 + 60, 3},
        {"screen byte 40", 36 + 40, 3},
        {"negative map level", 12 + MAP_LEVEL + 3, 0x80},
        {"voice byte 75 of the brief set", 164 + 75, 3},
        {"LED byte 2 of the brief set", 164 + GUIDE_LED + 2, 7},
        {"route byte 9", 688 + 9, 3},
        {"function byte 35", 728 + 35, 3},
        {"negative misc value", 1664 + 40 + 3, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = UserFile();
        b[c.fileOffset] = c.value;
        Store(b);
        console.Clear();
        EXPECT_EQ(ProfileLoad(P()), 0);
        EXPECT_TRUE(console.Has(u"[Profile] Error UserData !!\n"));
        EXPECT_EQ(std::memcmp(P().Image(), ProfileSandbox::DefaultImage().data(), kProfileFileSize), 0);
        EXPECT_FALSE(ProfileSandbox::Exists(File()));
        EXPECT_EQ(ProfileSandbox::Read(ErrFile()), b);
        // The second call of the start-up sequence starts afresh.
        EXPECT_EQ(ProfileLoad(P()), 1);
    }
}

TEST_F(ProfileFileTest, FilesOfABadSizeAreSetAsideOneGeneration)
{
    ProfileSandbox::Write(ErrFile(), Bytes(7, 1));
    Bytes small(50, 0x5A);
    Store(small);
    console.Clear();
    EXPECT_EQ(ProfileLoad(P()), 1);
    EXPECT_TRUE(console.WaitFor(u"has 50 bytes, no settings file: set aside as Pelu_config2_err.bin", 2000));
    EXPECT_EQ(ProfileSandbox::Read(ErrFile()), small);
    EXPECT_FALSE(ProfileSandbox::Exists(File()));
    EXPECT_EQ(P().Byte(PS_MAP, MAP_LEVEL), kMapDefaultLevel);

    // A bad file met by a save is set aside too, and a whole fresh file written.
    Bytes big(10001, 0x11);
    Store(big);
    console.Clear();
    EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_SCREEN), 1);
    EXPECT_TRUE(console.WaitFor(u"has 10001 bytes, no settings file", 2000));
    EXPECT_EQ(ProfileSandbox::Read(ErrFile()), big);
    EXPECT_EQ(OnDisk().size(), kProfileFileSize);
}

// A file that exists but cannot be opened (here another holder's lock) is no bad file: it stays
// where it is, the defaults serve the run, and no save of the run writes over it.
TEST_F(ProfileFileTest, AFileThatCannotBeOpenedIsLeftAloneForTheRun)
{
    const Bytes file = UserFile();
    Store(file);
    char16_t path[kProfilePathUnits];
    ProfilePath(P(), path, kProfilePathUnits);
    mFile* holder = mFile::Open(path, 0);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(ProfileLoad(P()), 1);
    EXPECT_EQ(P().Byte(PS_MAP, MAP_LEVEL), kMapDefaultLevel);
    EXPECT_EQ(P().GetI32(PS_MAP, MAP_LON), kMapDefaultLon);
    EXPECT_FALSE(ProfileSandbox::Exists(ErrFile()));
    EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_SCREEN), 0);
    mFile::Close(holder);
    // Even once the lock is gone, this run's saves fail and the file keeps the user's settings.
    EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_ALL), 0);
    EXPECT_EQ(OnDisk(), file);
    EXPECT_FALSE(ProfileSandbox::Exists(ErrFile()));

    // The next run reads it as usual.
    CProfile next;
    next.Init();
    EXPECT_EQ(ProfileLoad(next), 1);
    EXPECT_EQ(next.GetI32(PS_MAP, MAP_LEVEL), 5);
    EXPECT_EQ(ProfileSave(next, PROFILE_SAVE_SCREEN), 1);
}

TEST_F(ProfileFileTest, VersionSixOneIsUpgradedAndRewritten)
{
    Bytes b = UserFile();
    ProfileSandbox::SetVersion(b, 6, 1);
    b[36 + SCREEN_MAP_COLOURS] = 2;
    ProfileSandbox::PutU32(b, 36 + 28, 7);
    ProfileSandbox::PutU32(b, 8, 0xABCD); // reserved word
    Store(b);
    EXPECT_EQ(ProfileLoad(P()), 1);
    EXPECT_EQ(P().Byte(PS_SCREEN, SCREEN_MAP_COLOURS), 1);
    for (DWORD offset = 24; offset <= 36; offset += 4)
        EXPECT_EQ(P().GetU32(PS_SCREEN, offset), 2u);
    Bytes disk = OnDisk();
    ASSERT_EQ(disk.size(), kProfileFileSize);
    EXPECT_EQ(disk[0], 2);
    EXPECT_EQ(disk[2], 6);
    EXPECT_EQ(ProfileSandbox::GetU32(disk, 8), 0xABCDu);
    EXPECT_EQ(disk[36 + SCREEN_MAP_COLOURS], 1);
    EXPECT_EQ(disk[728 + 4], 200);
}

TEST_F(ProfileFileTest, ATruncatedUpgradeFileIsDamagedNotHalfTrusted)
{
    Bytes b = UserFile();
    ProfileSandbox::SetVersion(b, 6, 0);
    b.resize(1000); // ends inside the Function section
    Store(b);
    console.Clear();
    EXPECT_EQ(ProfileLoad(P()), 0);
    EXPECT_TRUE(console.Has(u"[profile] LoadFunction Read Faile!\n"));
    EXPECT_EQ(std::memcmp(P().Image(), ProfileSandbox::DefaultImage().data(), kProfileFileSize), 0);
    EXPECT_EQ(ProfileSandbox::Read(ErrFile()), b);
}

TEST_F(ProfileFileTest, AnUnknownOlderVersionIsSetAside)
{
    Bytes b = UserFile();
    ProfileSandbox::SetVersion(b, 5, 3);
    Store(b);
    EXPECT_EQ(ProfileLoad(P()), 0);
    EXPECT_EQ(ProfileSandbox::Read(ErrFile()), b);
    EXPECT_EQ(P().Byte(PS_SCREEN, 42), 0);
}

TEST_F(ProfileFileTest, TrafficModeNoneSwitchesOffTrafficOnTheMap)
{
    Store(UserFile());
    ProfileSandbox::SetTrafficMode(kTrafficModeNone);
    EXPECT_EQ(ProfileLoad(P()), 1);
    EXPECT_EQ(P().Byte(PS_SCREEN, SCREEN_TRAFFIC_ON_MAP), 0);
    EXPECT_EQ(P().Byte(PS_SCREEN, SCREEN_NEWS_ON_MAP), 0);
}

TEST_F(ProfileFileTest, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    Bytes file = UserFile();
    Store(file);
    {
        // The new file cannot be put in place.
        RecordingSyncOps failing(box.UserData().parent_path().string());
        failing.Fail("rename", EIO);
        P().Byte(PS_SCREEN, 43) = 2;
        EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_SCREEN), 0);
        EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_ALL), 0);
        EXPECT_EQ(OnDisk(), file);
        std::filesystem::remove(File());
        EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_MAP), 0);
        for (const auto& entry : std::filesystem::directory_iterator(box.UserData()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << "left behind: " << entry.path();
    }
    EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_MAP), 1);
}

// A 5.5 file built field by field.
struct OldFile {
    Bytes b = Bytes(CProfileOld::kFileSize, 0);
    OldFile()
    {
        ProfileSandbox::SetVersion(b, 5, 5);
        ProfileSandbox::PutU32(b, 12 + 0, 45600000);
        ProfileSandbox::PutU32(b, 12 + 4, 9000000); // out of range
        ProfileSandbox::PutU32(b, 12 + 8, 6);
        b[12 + 12] = 0x34;
        b[12 + 13] = 0x12;
        ProfileSandbox::PutU32(b, 12 + 16, 777);
        b[36 + 9] = 5;  // map colours out of range
        b[36 + 10] = 2; // day/night
        b[36 + 67] = 1;
        b[120 + 0] = 0; // alert switches of mode 0: far off
        b[120 + 1] = 1;
        b[120 + 2] = 1;
        b[120 + 3] = 10;
        b[120 + 13] = 1;
        b[120 + 24 + 2] = 0; // mode 1: near off
        b[168 + 5] = 0;
        b[168 + 6] = 1;
        b[216 + 7] = 0;
        b[264 + 8] = 1;
        b[328 + 0] = 5; // voice on
        b[328 + 2] = 4; // toll class
        b[328 + 39] = 1;
        b[328 + 52 + 0] = 0;
        b[432] = 1;
        b[436 + 4] = 60;
        b[468 + 0] = 3;
        b[468 + 6] = 8;
        b[492 + 0] = 4;
        b[516] = 0x42;
    }
};

TEST_F(ProfileFileTest, OldFormatIsConvertedAndRewritten)
{
    OldFile old;
    Store(old.b);
    std::filesystem::remove(box.UserData("Rec/Last.bin"));
    EXPECT_EQ(ProfileLoad(P()), 1);
    CProfile& p = P();
    EXPECT_EQ(p.GetI32(PS_MAP, MAP_LON), 45600000);
    EXPECT_EQ(p.GetI32(PS_MAP, MAP_LAT), kMapDefaultLat);
    EXPECT_EQ(p.GetI32(PS_MAP, MAP_LEVEL), 6);
    EXPECT_EQ(p.GetU32(PS_MAP, MAP_VIEW), 0xFFFF1234u);
    EXPECT_EQ(p.GetU32(PS_MAP, MAP_ODOMETER), 777u);
    EXPECT_EQ(p.Byte(PS_SCREEN, SCREEN_MAP_COLOURS), 1);
    EXPECT_EQ(p.Byte(PS_SCREEN, 42), 2);
    EXPECT_EQ(p.Byte(PS_SCREEN, 66), 0);
    EXPECT_EQ(p.Byte(PS_SCREEN, 67), 1);
    // Alerts: old far switch off clears the far distances; mode 1 near off clears near.
    EXPECT_EQ(p.AlertBlock(0)[2], 0);
    EXPECT_EQ(p.AlertBlock(0)[3], 0);
    EXPECT_EQ(p.AlertBlock(0)[0], 1);
    EXPECT_EQ(p.AlertBlock(0)[4], 10);
    EXPECT_EQ(p.AlertBlock(0)[5], 1);
    EXPECT_EQ(p.AlertBlock(0)[21], 1);
    EXPECT_EQ(p.AlertBlock(1)[0], 0);
    EXPECT_EQ(p.ItemBlock(0)[12], 0);
    EXPECT_EQ(p.ItemBlock(0)[5], 1);
    EXPECT_EQ(p.CautionBlock(0)[6], 0);
    EXPECT_EQ(p.LedBlock(0)[17], 1);
    EXPECT_EQ(p.VoiceBlock(0)[VOICE_TYPE], 2);
    EXPECT_EQ(p.VoiceBlock(1)[VOICE_TYPE], 0);
    EXPECT_EQ(p.VoiceBlock(0)[VOICE_TOLL_CLASS], 4);
    EXPECT_EQ(p.VoiceBlock(0)[VOICE_HOURLY_CHIME], 1);
    EXPECT_EQ(p.GetU32(PS_GUIDE, GUIDE_MODE), 1u);
    EXPECT_EQ(p.Byte(PS_ROUTEOPT, 4), 60);
    EXPECT_EQ(p.Byte(PS_ROUTEOPT, 5), 1); // not in the old layout: default
    EXPECT_EQ(p.Byte(PS_FUNCTION, 0), 1);
    EXPECT_EQ(p.Byte(PS_FUNCTION, 6), 9);
    EXPECT_EQ(p.Byte(PS_FUNCTION, 32), 4);
    EXPECT_EQ(p.Byte(PS_FUNCTION, FUNCTION_RECORDS), 0x42);

    Bytes disk = OnDisk();
    ASSERT_EQ(disk.size(), kProfileFileSize);
    EXPECT_EQ(disk[2], 6);
    EXPECT_EQ(disk[728 + 6], 9);
}

TEST_F(ProfileFileTest, ACutOldFileKeepsWhatWasConverted)
{
    OldFile old;
    old.b[468 + 6] = 0;
    old.b.resize(400);
    Store(old.b);
    console.Clear();
    EXPECT_EQ(ProfileLoad(P()), 1);
    EXPECT_TRUE(console.Has(u"[profile] LoadGuide Read Faile!\n"));
    EXPECT_EQ(P().Byte(PS_SCREEN, 42), 2);      // converted
    EXPECT_EQ(P().Byte(PS_FUNCTION, 0), 1);     // default
    EXPECT_EQ(ProfileSandbox::Read(ErrFile()), old.b);
    EXPECT_FALSE(ProfileSandbox::Exists(File()));
}

TEST_F(ProfileFileTest, OldFunctionValuesConvert)
{
    struct Case {
        std::uint8_t start, level;
        BYTE newStart, newLevel;
    };
    for (Case c : {Case{3, 8, 1, 9}, {2, 0, 2, 0}, {0, 6, 0, 7}}) {
        OldFile old;
        old.b[468 + 0] = c.start;
        old.b[468 + 6] = c.level;
        Store(old.b);
        EXPECT_EQ(ProfileLoad(P()), 1);
        EXPECT_EQ(P().Byte(PS_FUNCTION, 0), c.newStart);
        EXPECT_EQ(P().Byte(PS_FUNCTION, 6), c.newLevel);
    }
}

// A child process saves in a loop, alternating two images, and is killed at a random moment; the
// file is then one of the two images, never a mixture or a short file. No debug console here: the
// child must not talk to a window thread it does not have.
TEST(ProfileCrash, AKilledSaverLeavesTheOldOrTheNewImage)
{
    ProfileSandbox box;
    CProfile& p = *box.profile;
    std::filesystem::path file = box.UserData("Pelu_config2.bin");
    ASSERT_EQ(ProfileSave(p, PROFILE_SAVE_ALL), 1);
    const Bytes a = ProfileSandbox::Read(file);
    Bytes b = a;
    b[12 + MAP_LEVEL] = 3;
    b[36 + 42] = 2;
    std::memset(b.data() + 728 + FUNCTION_RECORDS, 0x5A, 3 * kFunctionRecordSize);
    b[1664 + 56] = 9;
    auto same = [](const Bytes& x, const Bytes& y) {
        return x.size() == y.size() && std::memcmp(x.data() + 12, y.data() + 12, x.size() - 12) == 0;
    };
    // Whole-file saves alternate a and b; Function saves alternate a's and b's Function section
    // over a file that holds a elsewhere.
    Bytes aWithBFunction = a;
    std::memcpy(aWithBFunction.data() + 728, b.data() + 728, SectionSize(PS_FUNCTION));

    std::mt19937 random(12345);
    int changed = 0;
    for (int round = 0; round < 16; ++round) {
        bool whole = round % 2 == 0;
        ProfileSandbox::Write(file, a);
        std::memcpy(p.Image(), a.data(), kProfileFileSize);
        // The child reports each finished save through a pipe, so that the kill below lands
        // after it has really saved both images at least once, however loaded the machine is.
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(saved[0]);
            for (int n = 0;; ++n) {
                const Bytes& image = n % 2 ? b : a;
                if (whole) {
                    std::memcpy(p.Image() + 12, image.data() + 12, kProfileFileSize - 12);
                    ProfileSave(p, PROFILE_SAVE_ALL);
                } else {
                    std::memcpy(p.Section(PS_FUNCTION), image.data() + 728, SectionSize(PS_FUNCTION));
                    ProfileSave(p, PROFILE_SAVE_FUNCTION);
                }
                const char done = 1;
                (void)!write(saved[1], &done, 1);
            }
        }
        close(saved[1]);
        char done[2];
        for (std::size_t got = 0; got < sizeof done;) {
            ssize_t n = read(saved[0], done + got, sizeof done - got);
            ASSERT_GT(n, 0);
            got += static_cast<std::size_t>(n);
        }
        // A save flushes to the storage and takes some milliseconds; kill anywhere in a few of them.
        usleep(random() % 50000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(saved[0]);
        Bytes disk = ProfileSandbox::Read(file);
        if (whole)
            EXPECT_TRUE(same(disk, a) || same(disk, b)) << "round " << round;
        else
            EXPECT_TRUE(same(disk, a) || same(disk, aWithBFunction)) << "round " << round;
        changed += same(disk, a) ? 0 : 1;
        CProfile loaded;
        loaded.Init();
        EXPECT_EQ(ProfileLoad(loaded), 1) << "round " << round;
    }
    // The child did save: some rounds ended on the other image.
    EXPECT_GT(changed, 0);
}

} // namespace
