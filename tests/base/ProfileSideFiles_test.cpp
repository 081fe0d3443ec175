#include "base/ProfileSideFiles.h"

#include "base/ProfileFile.h"
#include "support/FakeDebugConsole.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

namespace {

using Bytes = ProfileSandbox::Bytes;

class ProfileSideFilesTest : public ::testing::Test {
protected:
    CProfile& P() { return *box.profile; }
    static Bytes Soi(std::uint32_t count, std::uint32_t records)
    {
        Bytes b(16 + 104 * records, 0);
        ProfileSandbox::PutU32(b, 0, 1);
        ProfileSandbox::PutU32(b, 8, count);
        for (std::uint32_t i = 0; i < records; ++i)
            ProfileSandbox::PutU32(b, 16 + 104 * i, 100 + i);
        return b;
    }
    static std::unique_ptr<SoiRecord> Record(DWORD key)
    {
        auto r = std::make_unique<SoiRecord>();
        r->fill(0);
        PutLE32(r->data(), key);
        return r;
    }
    std::vector<DWORD> Keys()
    {
        std::vector<DWORD> keys;
        for (DWORD i = 0; i < P().SoiCount(); ++i)
            keys.push_back(P().SoiAt(i) ? GetLE32(P().SoiAt(i)->data()) : 0);
        return keys;
    }

    FakeDebugConsole console;
    ProfileSandbox box;
};

TEST_F(ProfileSideFilesTest, SoiFileIsTrustedOnlyWhenItsSizeMatchesACountUpToTwenty)
{
    struct Case {
        const char* what;
        std::uint32_t count, records;
        DWORD loaded;
    };
    const Case cases[] = {
        {"three records", 3, 3, 3},
        {"count one too many", 4, 3, 0},
        {"twenty", 20, 20, 20},
        {"twenty-one with matching size", 21, 21, 0},
        {"count whose size wraps in 32 bits", 0x20000000, 0, 0}, // 0x20000000 * 104 + 16 wraps to 16
        {"no file", 0, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.records == 0xFFFFFFFF)
            std::filesystem::remove(box.UserData("SOI.bin"));
        else
            ProfileSandbox::Write(box.UserData("SOI.bin"), Soi(c.count, c.records));
        LoadSOI(P());
        EXPECT_EQ(P().SoiCount(), c.loaded);
        if (c.loaded > 0) {
            EXPECT_EQ(P().FindSOI(100 + c.loaded - 1), static_cast<int>(c.loaded) - 1);
        } else if (c.records != 0xFFFFFFFF) {
            EXPECT_EQ(ProfileSandbox::Read(box.UserData("SOI.bin")).size(), 0u); // emptied on disk
            // ... after the damaged file was kept aside, whole.
            EXPECT_EQ(ProfileSandbox::Read(box.UserData("SOI_err.bin")), Soi(c.count, c.records));
        }
        EXPECT_EQ(P().SoiAt(0) != nullptr, c.loaded > 0);
    }
    // The emptied file at the next start leaves the kept one as it was.
    ProfileSandbox::Write(box.UserData("SOI.bin"), Soi(4, 3));
    LoadSOI(P());
    LoadSOI(P());
    EXPECT_EQ(ProfileSandbox::Read(box.UserData("SOI_err.bin")), Soi(4, 3));
}

TEST_F(ProfileSideFilesTest, AddDeleteAndSaveTheList)
{
    for (DWORD key : {7u, 8u, 9u}) {
        auto r = Record(key);
        EXPECT_EQ(P().AddSOI(r), 1);
        EXPECT_EQ(r, nullptr);
    }
    auto dup = Record(8);
    EXPECT_EQ(P().AddSOI(dup), 0);
    EXPECT_NE(dup, nullptr); // the caller keeps it
    EXPECT_EQ(P().SoiCount(), 3u);

    EXPECT_EQ(P().DeleteSOI(8), 1);
    EXPECT_EQ(Keys(), (std::vector<DWORD>{7, 9}));
    EXPECT_EQ(P().DeleteSOI(8), 0);

    EXPECT_EQ(SaveSOI(P()), 1);
    Bytes disk = ProfileSandbox::Read(box.UserData("SOI.bin"));
    ASSERT_EQ(disk.size(), 16u + 2 * 104);
    EXPECT_EQ(ProfileSandbox::GetU32(disk, 8), 2u);
    EXPECT_EQ(ProfileSandbox::GetU32(disk, 16 + 104), 9u);

    // Freed records with the count kept: the file written still matches its own head.
    P().FreeSOI();
    EXPECT_EQ(SaveSOI(P()), 1);
    LoadSOI(P());
    EXPECT_EQ(P().SoiCount(), 0u);
}

TEST_F(ProfileSideFilesTest, TheTwentyFirstRecordIsRefused)
{
    for (DWORD key = 1; key <= kSoiMaxRecords; ++key) {
        auto r = Record(key);
        ASSERT_EQ(P().AddSOI(r), 1);
    }
    auto extra = Record(99);
    EXPECT_EQ(P().AddSOI(extra), 0);
    EXPECT_NE(extra, nullptr);
    EXPECT_EQ(P().SoiCount(), kSoiMaxRecords);
}

TEST_F(ProfileSideFilesTest, LastPositionOverridesTheMapSectionOnlyWhenWhole)
{
    struct Case {
        const char* what;
        std::int32_t lon, lat, level;
        std::size_t size;
        std::int32_t wantLon, wantLat, wantLevel;
    };
    const Case cases[] = {
        {"whole", 45000000, 12000000, 4, 24, 45000000, 12000000, 4},
        {"level 0", 45000000, 12000000, 0, 24, 45000000, 12000000, 8},
        {"level 11", 45000000, 12000000, 11, 24, 45000000, 12000000, 8},
        {"latitude at the top", 45000000, 14500000, 3, 24, 45000000, 14500000, 3},
        {"short file", 1, 1, 1, 10, 45100000, 12100000, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P().SetU32(PS_MAP, MAP_LON, 45100000);
        P().SetU32(PS_MAP, MAP_LAT, 12100000);
        P().SetU32(PS_MAP, MAP_LEVEL, 6);
        Bytes b(24, 0);
        ProfileSandbox::PutU32(b, 0, static_cast<std::uint32_t>(c.lon));
        ProfileSandbox::PutU32(b, 4, static_cast<std::uint32_t>(c.lat));
        ProfileSandbox::PutU32(b, 8, static_cast<std::uint32_t>(c.level));
        ProfileSandbox::PutU32(b, 16, 321);
        b.resize(c.size);
        ProfileSandbox::Write(box.UserData("Rec/Last.bin"), b);
        EXPECT_EQ(LoadLastPos(P()), 1);
        EXPECT_EQ(P().GetI32(PS_MAP, MAP_LON), c.wantLon);
        EXPECT_EQ(P().GetI32(PS_MAP, MAP_LAT), c.wantLat);
        EXPECT_EQ(P().GetI32(PS_MAP, MAP_LEVEL), c.wantLevel);
        EXPECT_EQ(P().OdometerBase(), P().GetU32(PS_MAP, MAP_ODOMETER));
    }
    // A short file is deleted by the check; SaveLastPos writes exactly the Map section.
    CheckLastPosFile(P());
    EXPECT_FALSE(ProfileSandbox::Exists(box.UserData("Rec/Last.bin")));
    EXPECT_EQ(P().SaveLastPos(), 1);
    Bytes disk = ProfileSandbox::Read(box.UserData("Rec/Last.bin"));
    EXPECT_EQ(disk, Bytes(P().Section(PS_MAP), P().Section(PS_MAP) + 24));
    CheckLastPosFile(P());
    EXPECT_TRUE(ProfileSandbox::Exists(box.UserData("Rec/Last.bin")));
}

TEST_F(ProfileSideFilesTest, NoticeSwitchTurnsEveryNoticeSettingOnOrOff)
{
    struct Case {
        std::uint32_t value;
        BYTE function, chime, entry;
        const char16_t* line;
    };
    const Case cases[] = {
        {1, 1, 2, 1, u">> 브렐보 광고를 모두 On 합니다.\n"},
        {0, 0, 1, 0, u">> 브렐보 광고를 모두 Off 합니다.\n"},
        {2, 7, 9, 7, nullptr}, // changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        for (DWORD i : {15u, 16u, 17u})
            P().Byte(PS_FUNCTION, i) = 7;
        for (int mode = 0; mode < 2; ++mode) {
            P().VoiceBlock(mode)[VOICE_HOURLY_CHIME] = 9;
            P().ItemBlock(mode)[ITEM_NOTICE_ENTRY] = 7;
        }
        Bytes v(4, 0);
        ProfileSandbox::PutU32(v, 0, c.value);
        ProfileSandbox::Write(box.Data("HMNS.dat"), v);
        console.Clear();
        LoadNoticeFile(P());
        for (DWORD i : {15u, 16u, 17u})
            EXPECT_EQ(P().Byte(PS_FUNCTION, i), c.function);
        for (int mode = 0; mode < 2; ++mode) {
            EXPECT_EQ(P().VoiceBlock(mode)[VOICE_HOURLY_CHIME], c.chime);
            EXPECT_EQ(P().ItemBlock(mode)[ITEM_NOTICE_ENTRY], c.entry);
        }
        if (c.line) {
            EXPECT_TRUE(console.Has(c.line));
        }
        // The Guide and Function sections were saved.
        Bytes disk = ProfileSandbox::Read(box.UserData("Pelu_config2.bin"));
        ASSERT_EQ(disk.size(), kProfileFileSize);
        EXPECT_EQ(disk[728 + 16], c.function);
        EXPECT_EQ(disk[164 + VOICE_HOURLY_CHIME], c.chime);
        EXPECT_TRUE(ProfileSandbox::Exists(box.Data("HMNS.dat")));
    }
}

TEST_F(ProfileSideFilesTest, ResetNoticeFileDeletesTheSwitchWhenANoticeIsOn)
{
    struct Case {
        const char* what;
        BYTE banner, chime0, chime1, entry1;
        DWORD mode;
        bool deleted;
    };
    const Case cases[] = {
        {"all off", 0, 1, 1, 0, 0, false},
        {"banner on", 1, 1, 1, 0, 0, true},
        {"notice chime in the other set", 0, 1, 2, 0, 0, true},
        {"entry on in the other set", 0, 1, 1, 1, 0, true},
        {"chime off in the set in force", 0, 1, 0, 0, 1, true},
        {"chime off in the other set", 0, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileSandbox::Write(box.Data("HMNS.dat"), Bytes(4, 0));
        for (DWORD i : {15u, 16u, 17u})
            P().Byte(PS_FUNCTION, i) = 0;
        P().Byte(PS_FUNCTION, 16) = c.banner;
        P().VoiceBlock(0)[VOICE_HOURLY_CHIME] = c.chime0;
        P().VoiceBlock(1)[VOICE_HOURLY_CHIME] = c.chime1;
        P().ItemBlock(0)[ITEM_NOTICE_ENTRY] = 0;
        P().ItemBlock(1)[ITEM_NOTICE_ENTRY] = c.entry1;
        P().SetU32(PS_GUIDE, GUIDE_MODE, c.mode);
        P().ResetNoticeFile();
        EXPECT_EQ(ProfileSandbox::Exists(box.Data("HMNS.dat")), !c.deleted);
    }
}

TEST_F(ProfileSideFilesTest, ProfileLoadReadsTheSideFiles)
{
    ProfileSandbox::Write(box.UserData("SOI.bin"), Soi(2, 2));
    EXPECT_EQ(ProfileLoad(P()), 1);
    EXPECT_EQ(P().SoiCount(), 2u);
    // Saving everything writes SOI.bin too, unless there is no TPEG traffic.
    auto r = Record(55);
    P().AddSOI(r);
    EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_ALL), 1);
    EXPECT_EQ(ProfileSandbox::Read(box.UserData("SOI.bin")).size(), 16u + 3 * 104);
    ProfileSandbox::SetTrafficMode(kTrafficModeNone);
    P().DeleteSOI(55);
    EXPECT_EQ(ProfileSave(P(), PROFILE_SAVE_ALL), 1);
    EXPECT_EQ(ProfileSandbox::Read(box.UserData("SOI.bin")).size(), 16u + 3 * 104);
}

} // namespace
