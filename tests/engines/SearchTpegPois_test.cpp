// The search stand-in's traffic POI listings and MyBox (UTPEGPOI.bin) over the demo data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "base/Profile.h"
#include "modules/ITpeg.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SearchTpegPois : public StandInModules {
protected:
    SearchTpegPois() : StandInModules(true) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        ASSERT_NE(m.Tpeg(), nullptr);
        const char16_t* path = m.Tpeg()->GetDataPath(20);
        ASSERT_NE(path, nullptr);
        tpeg = s->OpenTpegPoiDb(path, 1);
        ASSERT_NE(tpeg, 0u);
        box = OpenBox();
        ASSERT_NE(box, 0u);
    }
    void TearDown() override
    {
        s->CloseTpegPoiDb(tpeg);
        s->CloseUserTpegPoiDb(box);
        StandInModules::TearDown();
    }
    DWORD OpenBox() { return s->OpenUserTpegPoiDb(u16format(u"%s\\UTPEGPOI.bin", g_Profile.UserDataFolder()).c_str()); }
    DWORD ReopenBox()
    {
        s->CloseUserTpegPoiDb(box);
        box = OpenBox();
        return box;
    }
    // The names of a listing read from a top index through the cursor.
    template <class Get, class Next>
    static std::vector<std::string> Names(int count, Get get, Next next)
    {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            TpegPoiRecord r{};
            if (!get(&r))
                break;
            out.push_back(Utf16ToUtf8(std::u16string(r.szName, u16nlen(r.szName, 64))));
            if (!next())
                break;
        }
        return out;
    }
    std::vector<std::string> BoxNames()
    {
        const int n = s->UserTpegPoiGetCount(box, 0);
        return Names(n, [&](TpegPoiRecord* r) { return s->UserTpegPoiGetItem(box, r); },
                     [&] { return s->UserTpegPoiNext(box); });
    }

    ISearch* s = nullptr;
    DWORD tpeg = 0, box = 0;
};

TEST_F(SearchTpegPois, CategoriesAreListedAndSoughtWithTheirDetails)
{
    const struct {
        int category;
        std::vector<std::string> names;
    } kCases[] = {
        {1, {"용산 국밥 명가", "효창 손칼국수", "원효 돈가스"}},
        {2, {"효창공원 산책", "한강 노을 명소"}},
        {3, {"겨울철 안전운전 요령", "연비를 높이는 운전 습관"}},
        {0, {}},
        {4, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.category);
        const int n = s->TpegPoiGetCount(tpeg, c.category);
        // The traffic engine sends its places in turn: the order is the batch's, the set is not.
        std::vector<std::string> names = Names(n, [&](TpegPoiRecord* r) { return s->TpegPoiGetInfo(tpeg, r); },
                                               [&] { return s->TpegPoiNext(tpeg); });
        std::vector<std::string> sorted = names, expected = c.names;
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
        s->TpegPoiEndQuery(tpeg);
        // The listing stays for seeks and details.
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(s->TpegPoiSeek(tpeg, i), 1);
            TpegPoiRecord r{};
            ASSERT_EQ(s->TpegPoiGetInfo(tpeg, &r), 1);
            EXPECT_EQ(Utf16ToUtf8(r.szName), names[static_cast<std::size_t>(i)]);
            EXPECT_EQ(r.lon == 0 && r.lat == 0, c.category == 3);
            TpegPoiDetail d{};
            ASSERT_EQ(s->TpegPoiGetDetail(tpeg, &d, i), i);
            EXPECT_EQ(Utf16ToUtf8(d.szName), names[static_cast<std::size_t>(i)]);
            EXPECT_EQ(+d.wTextALength, 0);
            EXPECT_GT(+d.dwTextBLength, 10u);
            ASSERT_NE(+d.pTextB, nullptr);
            EXPECT_EQ(u16nlen(d.pTextB, d.dwTextBLength), +d.dwTextBLength);
            ASSERT_GT(+d.dwPictureSize, 4u);
            EXPECT_EQ(d.pPicture[0], 0xFF);
            EXPECT_EQ(d.pPicture[1], 0xD8);
            EXPECT_EQ(+d.lon, +r.lon);
            FreeTpegPoiDetail(&d);
        }
        EXPECT_EQ(s->TpegPoiSeek(tpeg, n), 0);
        TpegPoiRecord past{};
        EXPECT_EQ(s->TpegPoiGetInfo(tpeg, &past), 0);
        TpegPoiDetail none{};
        EXPECT_LT(s->TpegPoiGetDetail(tpeg, &none, n), 0);
        EXPECT_LT(s->TpegPoiGetDetail(tpeg, &none, -1), 0);
        EXPECT_EQ(+none.pTextB, nullptr);
    }
}

TEST_F(SearchTpegPois, MyBoxAddsOnceKeepsFiftyAndDeletesAscendingIndexes)
{
    EXPECT_EQ(BoxNames(), (std::vector<std::string>{"용산 국밥 명가", "겨울철 안전운전 요령"}));
    ASSERT_EQ(s->TpegPoiGetCount(tpeg, 2), 2);
    TpegPoiDetail park{};
    ASSERT_EQ(s->TpegPoiGetDetail(tpeg, &park, 0), 0);
    EXPECT_EQ(s->UserTpegPoiAdd(box, &park), USER_TPEG_POI_ADDED);
    EXPECT_EQ(s->UserTpegPoiAdd(box, &park), USER_TPEG_POI_PRESENT);

    // Written at once: a new handle reads it with its picture, icon and texts.
    ASSERT_NE(ReopenBox(), 0u);
    const std::string parkName = Utf16ToUtf8(park.szName);
    EXPECT_TRUE(parkName == "효창공원 산책" || parkName == "한강 노을 명소") << parkName;
    EXPECT_EQ(BoxNames(), (std::vector<std::string>{"용산 국밥 명가", "겨울철 안전운전 요령", parkName}));
    ASSERT_EQ(s->UserTpegPoiSeek(box, 2), 1);
    TpegPoiRecord r{};
    ASSERT_EQ(s->UserTpegPoiGetItem(box, &r), 1);
    EXPECT_EQ(+r.dwIcon, 78u);
    TpegPoiDetail kept{};
    ASSERT_EQ(s->UserTpegPoiGetDetail(box, &kept, 2), 2);
    EXPECT_EQ(+kept.dwPictureSize, +park.dwPictureSize);
    EXPECT_EQ(std::u16string(kept.pTextB, kept.dwTextBLength), std::u16string(park.pTextB, park.dwTextBLength));
    EXPECT_EQ(Utf16ToUtf8(kept.szLine1), Utf16ToUtf8(park.szLine1));
    FreeTpegPoiDetail(&kept);

    // Filled up to fifty; the fifty-first is refused.
    for (int i = 3; i < kUserTpegPoiMax; ++i) {
        TpegPoiDetail d{};
        u16cpy(d.szName, 64, Utf8ToUtf16("곳" + std::to_string(i)).c_str());
        d.lon = 45700000 + i;
        d.lat = 13510000;
        ASSERT_EQ(s->UserTpegPoiAdd(box, &d), USER_TPEG_POI_ADDED) << i;
    }
    TpegPoiDetail extra{};
    u16cpy(extra.szName, 64, u"하나 더");
    EXPECT_EQ(s->UserTpegPoiAdd(box, &extra), USER_TPEG_POI_FULL);
    EXPECT_EQ(s->UserTpegPoiAdd(box, &park), USER_TPEG_POI_PRESENT);

    // Indexes are taken while they rise: 49 after 1 is taken, 0 after it is not, 60 is outside.
    const WORD indexes[] = {1, 3, 49, 0, 60};
    EXPECT_EQ(s->UserTpegPoiDelete(box, indexes, 5), 1);
    ASSERT_NE(ReopenBox(), 0u);
    const std::vector<std::string> names = BoxNames();
    ASSERT_EQ(names.size(), 47u);
    EXPECT_EQ(names[0], "용산 국밥 명가");
    EXPECT_EQ(names[1], parkName);
    EXPECT_EQ(names[2], "곳4");
    EXPECT_EQ(names.back(), "곳48");
    const WORD none[] = {70};
    EXPECT_EQ(s->UserTpegPoiDelete(box, none, 1), 0);
    FreeTpegPoiDetail(&park);
}

// A box file refused as damaged (or too large to be one) is set aside and the box starts empty,
// its new entries saved; one that cannot be read at all (a folder, a device) or written (marked
// read-only) is left as it is, and an addition or a deletion says it was not saved and keeps
// nothing the card does not hold.
TEST_F(SearchTpegPois, ABoxThatCannotBeReadOrWrittenSaysSoAndLosesNothing)
{
    namespace fs = std::filesystem;
    const fs::path file = root.UserData("UTPEGPOI.bin");
    const fs::path aside = root.UserData("UTPEGPOI.bin.bad");
    TpegPoiDetail d{};
    u16cpy(d.szName, 64, u"새 곳");
    enum Kind { kDamaged, kTooLarge, kFolder, kZeros, kReadOnly };
    const struct {
        const char* what;
        Kind kind;
        bool setAside;
        int added;
    } kRows[] = {
        {"damaged", kDamaged, true, USER_TPEG_POI_ADDED},
        {"larger than any box", kTooLarge, true, USER_TPEG_POI_ADDED},
        {"a folder", kFolder, false, USER_TPEG_POI_NOT_SAVED},
        {"a link to /dev/zero", kZeros, false, USER_TPEG_POI_NOT_SAVED},
        {"marked read-only", kReadOnly, false, USER_TPEG_POI_NOT_SAVED},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        s->CloseUserTpegPoiDb(box);
        box = 0;
        fs::remove_all(file);
        fs::remove(aside);
        std::string before;
        switch (row.kind) {
        case kDamaged:
            before = "not a box";
            break;
        case kTooLarge:
            before = "x";
            break;
        case kFolder:
            fs::create_directory(file);
            break;
        case kZeros:
            fs::create_symlink("/dev/zero", file);
            break;
        case kReadOnly:
            break;
        }
        if (!before.empty())
            std::ofstream(file, std::ios::binary) << before;
        if (row.kind == kTooLarge) { // a sparse file: no disk is filled
            fs::resize_file(file, 8u << 20);
            before.resize(8u << 20, '\0');
        }
        if (row.kind == kReadOnly) {
            // A box of one entry, then marked read-only.
            box = OpenBox();
            ASSERT_EQ(s->UserTpegPoiAdd(box, &d), USER_TPEG_POI_ADDED);
            s->CloseUserTpegPoiDb(box);
            before = ReadWhole(file);
            fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            u16cpy(d.szName, 64, u"또 새 곳");
        }
        box = OpenBox();
        ASSERT_NE(box, 0u);
        const std::vector<std::string> listed = BoxNames();
        EXPECT_EQ(s->UserTpegPoiAdd(box, &d), row.added);
        EXPECT_EQ(BoxNames(), row.added == USER_TPEG_POI_ADDED ? std::vector<std::string>{Utf16ToUtf8(d.szName)} : listed)
            << "the box holds what the card holds";
        EXPECT_EQ(fs::exists(aside), row.setAside);
        if (row.setAside) {
            EXPECT_EQ(ReadWhole(aside), before);
        }
        if (row.kind == kFolder) {
            EXPECT_TRUE(fs::is_directory(file));
        }
        if (row.kind == kZeros) {
            EXPECT_TRUE(fs::is_symlink(file));
        }
        if (row.kind == kReadOnly) {
            EXPECT_EQ(ReadWhole(file), before) << "the read-only box is kept";
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none) << "and its mark";
            const WORD first = 0;
            EXPECT_EQ(s->UserTpegPoiDelete(box, &first, 1), 0) << "a deletion that was not written";
            EXPECT_EQ(BoxNames(), listed);
            fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        }
        u16cpy(d.szName, 64, u"새 곳");
    }
    s->CloseUserTpegPoiDb(box);
    fs::remove_all(file);
    fs::remove(aside);
    box = OpenBox();
}

} // namespace
