// The theme screen's path stack: pushes and pops with and without the region filter's mark, the
// jumps, the list level found from a detail level, the parked filter state, the labels of the path
// bar, and the refusal of an eleventh entry.
#include "menus/search/CMenuSearchTheme.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::u16string> Bar(const CMenuSearchTheme& t)
{
    const char16_t* labels[CMenuSearchTheme::kPathEntries] = {};
    const int n = t.PathBarLabels(labels);
    return {labels, labels + n};
}

TEST(ThemePathStack, PopsAndJumps)
{
    CMenuSearchTheme t;
    t.m_dwListState = 7;
    t.PopPath();
    EXPECT_EQ(t.m_dwListState, 7u) << "an empty stack changes nothing";
    EXPECT_EQ(t.PopPathTo(0), 0u);

    t.ResetPath(0);
    t.m_dwListState = 5;
    t.PopPath();
    EXPECT_EQ(t.m_nPathTop, -1);
    EXPECT_EQ(t.m_dwListState, 0u) << "the root state";

    t.ResetPath(0);
    t.PushPath(2, u"드라이브코스");
    t.PushPath(7, u"한강드라이브");
    t.PushPath(9, u"");
    EXPECT_EQ(t.PopPathTo(3), 9u) << "the top itself: nothing cleared";
    EXPECT_EQ(t.m_nPathTop, 3);
    EXPECT_EQ(t.PopPathTo(1), 2u);
    EXPECT_EQ(t.m_nPathTop, 1);
    EXPECT_EQ(t.m_aPath[2].szLabel[0], 0);
    EXPECT_EQ(t.PopPathTo(5), 0u) << "a level above the top empties the stack";
    EXPECT_EQ(t.m_nPathTop, -1);

    // Without a mark the unwinding empties the stack.
    t.ResetPath(0);
    t.PushPath(1, u"축제");
    t.UnwindPathToMark();
    EXPECT_EQ(t.m_nPathTop, -1);
}

TEST(ThemePathStack, ListLevelFromADetailLevel)
{
    CMenuSearchTheme t;
    t.ResetPath(0);
    t.PushPath(2, u"드라이브코스");
    t.PushPath(7, u"한강드라이브");
    t.PushPath(9, u"");
    t.PushPath(10, u"");
    EXPECT_EQ(t.PopToListLevel(), 2u);
    EXPECT_EQ(t.m_nPathTop, 1);

    t.ResetPath(0);
    t.PushPath(7, u"맛집");
    EXPECT_EQ(t.PopToListLevel(), 0u);
    EXPECT_EQ(t.m_nPathTop, 0);
}

TEST(ThemePathStack, RegionLevelsBehindTheMarkAndTheParkedFilter)
{
    CMenuSearchTheme t;
    t.ResetPath(0);
    t.PushPath(1, u"축제");
    t.PushPath(7, u"봄축제");
    t.m_nMark = t.m_nPathTop;
    t.PushPath(1, u"서울특별시");
    t.PushPath(2, u"용산구");
    t.PopPath();
    EXPECT_EQ(t.m_dwListState, 7u) << "the marked entry's state whatever region level is shown";
    t.UnwindPathToMark();
    EXPECT_EQ(t.m_nPathTop, 2);
    EXPECT_EQ(t.m_nMark, -1);

    t.m_nMark = 2;
    t.m_dwRegionCode = 11170000;
    u16cpy(t.m_szRegionName, 40, u"용산구");
    t.m_Region.dwCode[0] = 11000000;
    t.SaveFilterState();
    EXPECT_EQ(t.m_dwRegionCode, 0u);
    EXPECT_EQ(t.m_nMark, -1);
    EXPECT_EQ(t.m_Region.dwCode[0], 0u);
    t.RestoreFilterState();
    EXPECT_EQ(t.m_dwRegionCode, 11170000u);
    EXPECT_EQ(t.m_nMark, 2);
    EXPECT_EQ(std::u16string(t.m_szRegionName), u"용산구");
    EXPECT_EQ(t.m_Region.dwCode[0], 11000000u);
    EXPECT_EQ(t.m_nSavedMark, -1);
}

TEST(ThemePathStack, PathBarLabels)
{
    CMenuSearchTheme t;
    t.ResetPath(0);
    t.PushPath(0, u"");
    t.PushPath(1, u"축제");
    EXPECT_TRUE(Bar(t).empty()) << "entry 1 without a label: no bar";
    EXPECT_FALSE(t.ShowPathBar());

    t.ResetPath(0);
    t.PushPath(1, u"축제");
    t.PushPath(7, u"봄축제");
    t.PushPath(8, u"");
    t.PushPath(1, u"서울특별시");
    EXPECT_EQ(Bar(t), (std::vector<std::u16string>{u"축제", u"봄축제"}));

    // A label is kept to 63 characters.
    t.ResetPath(0);
    t.PushPath(1, std::u16string(80, u'가').c_str());
    EXPECT_EQ(std::u16string(t.m_aPath[1].szLabel).size(), 63u);
}

TEST(ThemePathStack, AnEleventhEntryIsRefused)
{
    CMenuSearchTheme t;
    t.ResetPath(0);
    for (int i = 1; i < CMenuSearchTheme::kPathEntries; ++i)
        EXPECT_EQ(t.PushPath(static_cast<DWORD>(i), u"단계"), 1);
    EXPECT_EQ(t.PushPath(3, u"넘침"), 0);
    EXPECT_EQ(t.m_nPathTop, CMenuSearchTheme::kPathEntries - 1);
    EXPECT_EQ(t.m_aPath[9].dwState, 9u);
}

} // namespace
