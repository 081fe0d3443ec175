// The search stand-in's traffic POI listings and MyBox (UTPEGPOI.bin) over the demo data.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(SearchTpegPois, AnUnreadableBoxIsNeverOverwritten)
{
    s->CloseUserTpegPoiDb(box);
    const std::filesystem::path file = root.UserData("UTPEGPOI.bin");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a box";
    box = OpenBox();
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(BoxNames().empty());
    TpegPoiDetail d{};
    u16cpy(d.szName, 64, u"새 곳");
    EXPECT_EQ(s->UserTpegPoiAdd(box, &d), USER_TPEG_POI_ADDED); // kept for this run only
    EXPECT_EQ(BoxNames(), std::vector<std::string>{"새 곳"});
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a box");
}

} // namespace
