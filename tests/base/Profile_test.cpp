#include "base/Profile.h"

#include "platform/Text.h"
#include "support/FakeDebugConsole.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Defaults named both ways: by section and offset, and by offset in the file.
TEST(Profile, DefaultsAddressedBySectionAndByFileOffset)
{
    CProfile p;
    struct Case {
        ProfileSection section;
        DWORD offset;
        DWORD fileOffset;
        BYTE value;
    };
    const Case cases[] = {
        {PS_HEAD, HEAD_MINOR, 0, 2},
        {PS_HEAD, HEAD_MAJOR, 2, 6},
        {PS_MAP, MAP_LEVEL, 20, 8},
        {PS_SCREEN, 41, 77, 1},  // map colours
        {PS_SCREEN, 42, 78, 0},  // day/night
        {PS_SCREEN, 45, 81, 2},  // view angle
        {PS_SCREEN, 59, 95, 0},  // car icon
        {PS_GUIDE, VOICE_TYPE, 228, 2},
        {PS_GUIDE, 100 + VOICE_HOURLY_CHIME, 334, 2},
        {PS_GUIDE, GUIDE_ALERT + 3, 367, 10},
        {PS_GUIDE, GUIDE_CAUTION + 14, 538, 0},
        {PS_GUIDE, GUIDE_LED + 12, 616, 1},
        {PS_GUIDE, GUIDE_LED + 13, 617, 0},
        {PS_ROUTEOPT, 4, 692, 30},
        {PS_ROUTEOPT, 21, 709, 4},
        {PS_FUNCTION, 4, 732, 100},
        {PS_FUNCTION, FUNCTION_VOLUME_LEVEL, 760, 3},
        {PS_FUNCTION, FUNCTION_RECORDS + 252, 1044, 0xFF},
        {PS_SEARCHAROUND, 36, 1604, 0},
        {PS_MISC, 56, 1720, 5},
        {PS_TRAFFIC, 8, 1800, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileOffset);
        EXPECT_EQ(SectionOffset(c.section) + c.offset, c.fileOffset);
        EXPECT_EQ(p.Byte(c.section, c.offset), c.value);
        EXPECT_EQ(p.FileByte(c.fileOffset), c.value);
    }
    // Multi-byte fields read the same both ways and are little-endian in the image.
    EXPECT_EQ(p.GetI32(PS_MAP, MAP_VIEW), -1);
    EXPECT_EQ(p.GetU32(PS_SCREEN, 0), 367u);
    EXPECT_EQ(p.GetFileU32(36), 367u);
    EXPECT_EQ(p.GetU32(PS_SEARCHAROUND, 4), 50102u);
    EXPECT_EQ(p.GetU32(PS_SEARCHAROUND, 12), 0xFFFFFFFFu);
    EXPECT_EQ(p.GetU32(PS_MISC, 4 + 8 * 4), 19u);
    EXPECT_EQ(p.GetU32(PS_TRAFFIC, 4), 372u);
    p.SetFileU32(SectionOffset(PS_MISC) + 48, 123);
    EXPECT_EQ(p.GetI32(PS_MISC, 48), 123);
    p.Byte(PS_SCREEN, 42) = 2;
    EXPECT_EQ(p.FileByte(78), 2);
}

TEST(Profile, BothGuidanceSetsHaveTheSameDefaults)
{
    CProfile p;
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode);
        const BYTE* v = p.VoiceBlock(mode);
        EXPECT_EQ(v[VOICE_TYPE], 2);
        EXPECT_EQ(v[VOICE_GUIDE_VOLUME], 3);
        EXPECT_EQ(v[VOICE_WARN_VOLUME], 3);
        EXPECT_EQ(v[VOICE_EFFECT_VOLUME], 3);
        EXPECT_EQ(v[76], 1);
        EXPECT_EQ(v[77], 0);
        for (DWORD i = 10; i <= 21; ++i)
            EXPECT_EQ(p.AlertBlock(mode)[i], 1) << i;
        EXPECT_EQ(p.AlertBlock(mode)[22], 0);
        EXPECT_EQ(p.ItemBlock(mode)[14], 1);
        EXPECT_EQ(p.ItemBlock(mode)[15], 0);
    }
    EXPECT_EQ(p.GetU32(PS_GUIDE, GUIDE_MODE), 0u);
}

// The stored guidance mode indexes the guidance blocks: a value that names no mode takes the
// default instead of reading past them.
TEST(Profile, AGuidanceModeOutOfRangeTakesTheDefault)
{
    CProfile p;
    const struct {
        std::uint32_t stored;
        int mode;
    } kRows[] = {{0, 0}, {1, 1}, {2, 0}, {255, 0}, {0xFFFFFFFF, 0}};
    for (const auto& row : kRows) {
        p.SetU32(PS_GUIDE, GUIDE_MODE, row.stored);
        EXPECT_EQ(p.GuideMode(), row.mode) << row.stored;
    }
}

TEST(Profile, RouteCountFollowsTheSecondAndThirdAlternatives)
{
    CProfile p;
    struct Case {
        BYTE second, third;
        int count;
    };
    for (Case c : {Case{0, 0, 1}, {2, 0, 2}, {0, 4, 2}, {2, 4, 3}}) {
        p.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE2) = c.second;
        p.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE3) = c.third;
        EXPECT_EQ(p.GetRouteCount(), c.count);
    }
}

TEST(Profile, FoldersSitBesideTheProgramFolderAndAreCreatedOnce)
{
    FakeDebugConsole console;
    ProfileSandbox box;
    CProfile& p = *box.profile;
    EXPECT_EQ(Utf16ToUtf8(p.DataFolder()), "\\Storage Card\\Data");
    EXPECT_EQ(Utf16ToUtf8(p.UserDataFolder()), "\\Storage Card\\UserData");
    EXPECT_EQ(Utf16ToUtf8(p.SpeedWarnSound()), "\\Storage Card\\Data\\wav\\overspeed.wav");
    for (const char* name : {"MyLog", "MyPoint", "Route", "Rec", "Theme", "DriverCourse", "MyVoice", "MyPhoto",
                             "MyPhoto/thumb", "BrelvoCheck"})
        EXPECT_TRUE(std::filesystem::is_directory(box.UserData(name))) << name;

    console.Clear();
    EXPECT_EQ(p.CreateUserFolders(), 1);
    EXPECT_TRUE(console.Messages().empty());
    EXPECT_EQ(CProfile::CreateFolder(p.UserDataFolder()), 0);
}

TEST(Profile, FolderFailuresAreLoggedByCause)
{
    FakeDebugConsole console;
    ProfileSandbox box;
    std::u16string missingParent = std::u16string(box.profile->UserDataFolder()) + u"\\No\\Such";
    EXPECT_EQ(CProfile::CreateFolder(missingParent.c_str()), 0);
    EXPECT_TRUE(console.Has(u"App Directory Error.[" + missingParent + u"]\n"));
}

} // namespace
