// The short label of a route alternative by its type, the detour labels and the avoidance label,
// and the title of a route alternative.
#include "app/FrameFixture.h"
#include "nav/CRouteSearch.h"

#include <gtest/gtest.h>

namespace {

class RouteLabels : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        for (RouteRecord& r : g_RP.m_RouteRecord)
            r.Empty();
    }
    static void Route(int n, DWORD type, DWORD detourKind = 4)
    {
        RouteRecord& r = g_RP.m_RouteRecord[n];
        r.dwType = type;
        r.dwLinkCount = 10;
        r.option.dwWord1 = (kRouteOptionWord1 & 0x1FFFFFFF) | (detourKind << 29);
    }

    RecordingFrame frame{true};
};

TEST_F(RouteLabels, LabelByRouteType)
{
    const struct {
        DWORD type;
        const char16_t* label;
    } kRows[] = {{1, u"추천"}, {2, u"고속"}, {3, u"무료"}, {4, u"최단"}, {5, u"My"},
                 {6, u"추천2"}, {7, u"교통"}, {8, u"현재"}, {23, u"현재"}};
    for (const auto& row : kRows) {
        Route(0, row.type);
        EXPECT_EQ(frame.GetRouteTypeLabel(0), row.label) << row.type;
    }
    Reset(); // no route in the slot
    EXPECT_EQ(frame.GetRouteTypeLabel(0), u"현재");
}

// Alternative 1 while detours are shown takes its detour kind; another kind keeps the last label.
TEST_F(RouteLabels, DetourAndAvoidanceLabels)
{
    frame.m_nRouteRequest = ROUTE_REQ_DETOUR;
    const struct {
        DWORD kind;
        const char16_t* label;
    } kRows[] = {{1, u"우회1"}, {3, u"우회2"}, {5, u"우회3"}, {4, u"우회3"}, {0, u"우회3"}};
    for (const auto& row : kRows) {
        Route(1, ROUTE_TYPE_DETOUR, row.kind);
        EXPECT_EQ(frame.GetRouteTypeLabel(1), row.label) << row.kind;
    }
    Route(0, 1);
    EXPECT_EQ(frame.GetRouteTypeLabel(0), u"추천"); // only alternative 1 is a detour
    frame.m_nRouteRequest = ROUTE_REQ_AVOID_SECTIONS;
    EXPECT_EQ(frame.GetRouteTypeLabel(1), u"회피");
    EXPECT_EQ(frame.GetRouteTypeLabel(0), u"추천");
}

TEST_F(RouteLabels, TitleOfTheTwoNames)
{
    EXPECT_EQ(CMainFrame::RouteTitleText(u"용산역", u"공덕역"), u"용산역 ~ 공덕역");
    EXPECT_EQ(CMainFrame::RouteTitleText(u"용산역", u""), u"용산역");
    EXPECT_EQ(CMainFrame::RouteTitleText(u"", u"공덕역"), u"공덕역");
    EXPECT_EQ(CMainFrame::RouteTitleText(u"", u""), u"");
    const std::u16string longName(200, u'가');
    EXPECT_EQ(CMainFrame::RouteTitleText(longName.c_str(), longName.c_str()).size(), CMainFrame::kRouteTitleUnits);
}

}  // namespace
