// The pane's highway list: rebuild, passing times, summary lines, list commands and pages, over the
// recording guidance fake.
#include "guidance/HighwayList.h"
#include "guidance/HighwayTestItems.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fakes/FakeRouteGuide.h"

namespace {

using hwtest::Item;

struct HighwayFixture : ::testing::Test {
    FakeRouteGuide rg;
    HighwayList list;
    BYTE block[2916]{};

    void SetUp() override
    {
        HighwayItem rest = Item(u"기흥휴게소", 2, 52, 11);
        rest.wFacility[0] = 16513;
        rest.wFacility[1] = 300;  // no brand
        rest.wFacility[2] = 17924;
        rg.highwayItems = {Item(u"신갈IC", 1, 21, 10), rest, Item(u"수원IC", 1, 80, 12),
                           Item(u"서울TG", 3, 120, 13, {}, 1050), Item(u"안성휴게소", 2, 300, 14),
                           Item(u"천안IC", 4, 450, 15)};
        rg.tripAverage = 87;
        SetList(6, 0);
        const std::u16string text = u"경부고속도로";
        std::memcpy(block + HighwayList::kTextAt, text.data(), text.size() * 2);
    }
    void SetList(int count, int current)
    {
        block[HighwayList::kCountAt] = static_cast<BYTE>(count);
        block[HighwayList::kCurrentAt] = static_cast<BYTE>(current);
    }
    std::u16string Line(int n)
    {
        char16_t buf[64];
        list.Line(n, buf, std::size(buf));
        return buf;
    }
    HighwayEntry At(int i)
    {
        HighwayEntry e{};
        EXPECT_TRUE(list.Entry(i, &e));
        return e;
    }
    void Summary(bool simulating, BYTE hour, BYTE minute, const char16_t* goal = u"부산역")
    {
        HighwayList::Clock c;
        c.simulating = simulating;
        c.hour = hour;
        c.minute = minute;
        list.UpdateSummary(&rg, block, c, goal);
    }
};

TEST_F(HighwayFixture, RebuildCopiesItemsAndKeepsAnUnchangedList)
{
    ASSERT_TRUE(list.Refresh(&rg, block, false));
    ASSERT_EQ(list.Count(), 6);
    EXPECT_EQ(At(3).item.dwToll, 1050u);
    EXPECT_EQ(At(3).byHour, 255);
    EXPECT_EQ(At(3).byMinute, 255);
    EXPECT_EQ(Line(0), u"경부고속도로");
    EXPECT_EQ(Line(1), u"진출 : 천안IC");

    Summary(false, 9, 5);  // item 0 gets the start time
    EXPECT_EQ(At(0).byHour, 9);
    // Same first name, identifier and count: no reload, passing times survive.
    EXPECT_FALSE(list.Refresh(&rg, block, false));
    EXPECT_EQ(At(0).byMinute, 5);
    // A new identifier at item 0, or another count, reloads.
    rg.highwayItems[0].dwId = 99;
    EXPECT_TRUE(list.Refresh(&rg, block, false));
    EXPECT_EQ(At(0).byHour, 255);
    SetList(5, 0);
    EXPECT_TRUE(list.Refresh(&rg, block, false));
    EXPECT_EQ(list.Count(), 5);
}

TEST_F(HighwayFixture, PassingTimes)
{
    struct Case {
        const char* what;
        bool simulating;
        int current;
        int stamped;  // entry that gets 10:42, -1 none
    } cases[] = {
        {"first summary at index 0 stamps item 0", false, 0, 0},
        {"passing item 2 stamps it", false, 3, 2},
        {"no times while simulating", true, 3, -1},
        {"the exit passed stamps the last item", false, 6, 5},
        {"an index past the list is ignored", false, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.Refresh(&rg, block, true);
        SetList(6, c.current);
        Summary(c.simulating, 10, 42);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(At(i).byHour, i == c.stamped ? 10 : 255) << i;
        EXPECT_EQ(list.PassCursor(), c.current <= 6 ? c.current : -1);
        SetList(6, 0);
    }
}

TEST_F(HighwayFixture, SummaryLines)
{
    list.Refresh(&rg, block, false);
    Summary(false, 8, 0, u"부산역");
    const std::u16string expected[HighwayList::kLines] = {
        u"경부고속도로",           u"진출 : 천안IC",   u"진출 : 45.0km",   u"다음 휴게소 : 기흥휴게소",
        u"휴게소 : SK주유소,OilBank", u"휴게소 : 5.2km", u"남은 휴게소 : 2개", u"다음 요금소 : 서울TG",
        u"요금 : 1,050원",         u"요금소 : 12.0km", u"목적지 : 부산역",   u"평균속도 : 87km/h",
    };
    for (int n = 0; n < HighwayList::kLines; ++n)
        EXPECT_EQ(Line(n), expected[n]) << n;
    EXPECT_EQ(list.RestCursor(), 1);
    EXPECT_EQ(list.TollCursor(), 3);

    // Past the toll gate and the last rest area: their lines are cleared.
    SetList(6, 5);
    Summary(false, 8, 30);
    for (int n = 3; n <= 9; ++n)
        EXPECT_EQ(Line(n), u"") << n;
    EXPECT_EQ(list.RestCursor(), -1);
    EXPECT_EQ(list.TollCursor(), -1);
}

// The highway-mode picture: after the usual lines, the next rest area counted again from the
// current item, the count, exit and toll lines cleared and the trip so far from the engine.
TEST_F(HighwayFixture, HighwayModeLinesTellTheTripSoFar)
{
    list.Refresh(&rg, block, false);
    Summary(false, 8, 0, u"부산역");
    rg.tripMetres = 12345;
    rg.tripMaximum = 104;
    SetList(6, 2); // past the first rest area
    list.UpdateHighwayModeSummary(&rg, block);
    const std::u16string expected[HighwayList::kLines] = {
        u"경부고속도로",  u"진출 : 천안IC",   u"",
        u"다음 휴게소 : 안성휴게소", u"", u"휴게소 : 30.0km",
        u"",             u"",              u"",
        u"주행거리 : 12.3km", u"최고속도 : 104km/h", u"평균속도 : 87km/h",
    };
    for (int n = 0; n < HighwayList::kLines; ++n)
        EXPECT_EQ(Line(n), expected[n]) << n;
    EXPECT_EQ(list.RestCursor(), 4);
    EXPECT_EQ(list.TollCursor(), -1);

    SetList(6, 5); // no rest area left
    list.UpdateHighwayModeSummary(&rg, block);
    for (int n = 3; n <= 6; ++n)
        EXPECT_EQ(Line(n), u"") << n;
    EXPECT_EQ(list.RestCursor(), -1);
}

TEST_F(HighwayFixture, LongTextsAreCutToTheLine)
{
    list.Refresh(&rg, block, false);
    const std::u16string goal(80, u'가');
    Summary(false, 8, 0, goal.c_str());
    const std::u16string line = Line(10);
    EXPECT_EQ(line.size(), std::size_t(HighwayList::kLineUnits - 1));
    EXPECT_EQ(line.substr(0, 6), u"목적지 : ");
}

TEST_F(HighwayFixture, NothingWithoutListOrItems)
{
    Summary(false, 8, 0);
    EXPECT_EQ(Line(0), u"");
    list.Refresh(&rg, block, false);
    SetList(0, 0);
    Summary(false, 8, 0);
    EXPECT_EQ(list.PassCursor(), -1);
}

TEST(HighwayFee, Formats)
{
    struct Case {
        DWORD fee;
        const char16_t* summary;
    } cases[] = {
        {0, u"요금 : 0원"},          {999, u"요금 : 999원"},      {1005, u"요금 : 1,005원"},
        {1050, u"요금 : 1,050원"},    {1500, u"요금 : 1,500원"},   {12000, u"요금 : 12,000원"},
        {4294967295u, u"요금 : 4294967,295원"},
    };
    for (const Case& c : cases) {
        char16_t out[64];
        HighwayList::FormatFee(out, std::size(out), u"요금 : ", c.fee);
        EXPECT_EQ(std::u16string(out), c.summary) << c.fee;
    }
}

TEST_F(HighwayFixture, ListCommands)
{
    list.Refresh(&rg, block, false);
    struct Step {
        int command;
        int current;
        int rows;
        HighwayCommandResult result;
        int offset;
        bool allItems;
    } steps[] = {
        {0, 0, 4, HWCMD_DONE, 1, true},   // 6 - 0 - 0 > 3
        {0, 0, 4, HWCMD_DONE, 2, true},   // 6 - 0 - 1 > 3
        {0, 0, 4, HWCMD_DONE, 3, true},   // 6 - 0 - 2 > 3
        {0, 0, 4, HWCMD_DONE, 3, true},   // 6 - 0 - 3 = 3: the end
        {2, 0, 4, HWCMD_DONE, 2, true},
        {1, 0, 4, HWCMD_DONE, 0, true},
        {2, 0, 4, HWCMD_DONE, 0, true},   // not below 0
        {0, 0, 3, HWCMD_DONE, 0, true},   // fewer than four rows shown
        {3, 0, 4, HWCMD_DONE, 0, false},  // two rest areas ahead
        {0, 0, 4, HWCMD_DONE, 1, false},  // 2 > 0 + 1
        {0, 0, 4, HWCMD_DONE, 1, false},  // exactly offset + 1 rest areas: no change
        {4, 0, 4, HWCMD_DONE, 1, true},
        {3, 5, 4, HWCMD_NO_REST_AREAS, 1, true},  // refused: nothing changes
    };
    for (const Step& s : steps) {
        SetList(6, s.current);
        EXPECT_EQ(list.Command(s.command, &rg, block, s.rows), s.result) << s.command;
        EXPECT_EQ(list.Offset(), s.offset) << s.command;
        EXPECT_EQ(list.AllItemsView(), s.allItems) << s.command;
    }
}

TEST_F(HighwayFixture, PageWindow)
{
    rg.highwayItems.resize(20, Item(u"IC", 1, 500, 50));
    SetList(20, 0);
    list.Refresh(&rg, block, false);
    int first = -1;
    int last = -1;
    list.Page(&first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 7);
    struct Case {
        const char* op;
        int arg;
        int first;
        int last;
    } cases[] = {
        {"set", 7, 6, 13}, {"set", 2, 0, 7},   {"set", 3, 3, 10}, {"up", 0, 0, 2},  {"set", 11, 9, 16},
        {"up", 0, 1, 8},   {"set", 12, 12, 19}, {"down", 0, 12, 19}, {"set", 0, 0, 7}, {"down", 0, 8, 15},
        {"down", 0, 16, 23}, {"down", 0, 16, 23}, {"up", 0, 8, 15}, {"up", 0, 0, 7}, {"up", 0, 0, 7},
    };
    for (const Case& c : cases) {
        if (std::string(c.op) == "set")
            list.SetPageForItem(c.arg);
        else if (std::string(c.op) == "down")
            list.PageDown();
        else
            list.PageUp();
        list.Page(&first, &last);
        EXPECT_EQ(first, c.first) << c.op << " " << c.arg;
        EXPECT_EQ(last, c.last) << c.op << " " << c.arg;
    }
}

TEST_F(HighwayFixture, ClearAndResetView)
{
    list.Refresh(&rg, block, false);
    Summary(false, 8, 0);
    list.ResetView();
    EXPECT_EQ(list.PassCursor(), -1);
    EXPECT_TRUE(list.RefreshPending());
    EXPECT_EQ(list.Count(), 6);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Valid());
    HighwayEntry e{};
    EXPECT_FALSE(list.Entry(0, &e));
    EXPECT_FALSE(list.Entry(-1, &e));
}

}  // namespace

namespace {

TEST(HighwayTexts, DistancesTimesAndIcons)
{
    struct Case {
        int kind;  // 0 distance, 1 minutes, 2 fee without prefix, 3 row fee
        DWORD value;
        const char16_t* text;
    } cases[] = {
        {0, 0, u"0.0"},     {0, 52, u"5.2"},       {0, 999, u"99.9"},     {0, 1000, u"100"},
        {0, 65535, u"6553"}, {1, 0, u"1분이내"},    {1, 1, u"1분"},        {1, 59, u"59분"},
        {1, 60, u"1:00분"},  {1, 125, u"2:05분"},   {2, 1050, u"1,050원"}, {2, 900, u"900원"},
        {3, 12000, u"[요금] 12,000원"}, {3, 1005, u"[요금] 1,005원"},
    };
    for (const Case& c : cases) {
        char16_t out[64];
        if (c.kind == 0)
            HighwayList::FormatDistance(out, std::size(out), static_cast<WORD>(c.value));
        else if (c.kind == 1)
            HighwayList::FormatMinutes(out, std::size(out), c.value);
        else
            HighwayList::FormatFee(out, std::size(out), c.kind == 2 ? u"" : u"[요금] ", c.value);
        EXPECT_EQ(std::u16string(out), c.text) << c.kind << " " << c.value;
    }
    const int frames[10] = {0, 1, 2, 3, 0, 0, 0, 1, 1, 1};
    for (int kind = 0; kind < 10; ++kind)
        EXPECT_EQ(HighwayList::IconFrame(static_cast<BYTE>(kind)), frames[kind]) << kind;
}

}  // namespace
