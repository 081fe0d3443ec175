// The junction renderer over a map of one crossing, drawing into the recording drawing engine: the
// map-to-view turn, the refusals, the labels kept apart, the caution point's distance, the route
// band cut at the inner frame with its arrowhead, the route walk's bounds and the array's growth.
#include "guidance/CJctCore.h"

#include "fakes/FakeGraphics.h"
#include "guidance/CrossingMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Route records of 112 bytes: the link key's second word and the direction at byte 29.
std::vector<std::uint8_t> RouteLinks(std::initializer_list<std::pair<std::uint32_t, bool>> links)
{
    std::vector<std::uint8_t> out;
    for (const auto& [link, forward] : links) {
        std::uint8_t e[112] = {};
        std::memcpy(e + 4, &link, 4);
        e[29] = forward ? 1 : 0;
        out.insert(out.end(), e, e + 112);
    }
    return out;
}

bool Has(const std::vector<std::string>& calls, const std::string& prefix)
{
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

class JctCoreTest : public ::testing::Test {
protected:
    JctCoreTest()
    {
        core = CJctCore::Create(&map);
        core->SetLabelFont(14, 700, 0);
        core->SetViewRect(0, 0, 400, 480, 1);
        core->SetViewRange(600, 792, 0);
        core->ResetDrawObjects();
    }
    ~JctCoreTest() override { CJctCore::Destroy(core); }
    int Draw(int heading = 0)
    {
        core->SetCarPosition(CrossingMap::kC.lon, CrossingMap::kC.lat, heading, nullptr);
        return core->DrawImage(nullptr, &g);
    }

    CrossingMap map;
    FakeGraphics g;
    CJctCore* core = nullptr;
};

TEST(JctCore, NeedsTheMapData)
{
    EXPECT_EQ(CJctCore::Create(static_cast<IMapData*>(nullptr)), nullptr);
}

TEST_F(JctCoreTest, TheApproachPointsUp)
{
    ASSERT_EQ(Draw(0), 1);
    // 600 m across 400 px, 792 m down 480 px: 1224 longitude units are 200 px, 973 latitude 182.
    const POINT c = core->Transform(CrossingMap::kC);
    EXPECT_EQ(c.x, 200);
    EXPECT_EQ(c.y, 240);
    const POINT north = core->Transform(CrossingMap::End(1));
    EXPECT_EQ(north.x, 200);
    EXPECT_NEAR(north.y, 240 - 182, 1);
    const POINT east = core->Transform(CrossingMap::End(2));
    EXPECT_NEAR(east.x, 400, 1);
    EXPECT_EQ(east.y, 240);
    // Approaching eastwards (the western link arrives): east is up, north to the left.
    ASSERT_EQ(Draw(900), 1);
    const POINT ahead = core->Transform(CrossingMap::End(2));
    EXPECT_NEAR(ahead.x, 200, 1);
    EXPECT_NEAR(ahead.y, 240 - 200, 1);
    EXPECT_LT(core->Transform(CrossingMap::End(1)).x, 200);
    // The background in road colour 1, the park filled, the clip put back at the end.
    EXPECT_TRUE(Has(g.calls(), "FillRect(0,0,400,480,1)"));
    EXPECT_TRUE(Has(g.calls(), "FillQuad("));
    EXPECT_EQ(g.clip.right, 800);
}

TEST_F(JctCoreTest, RefusesWhatCannotBePlaced)
{
    // No approach link with the opposite direction: a heading of 45 degrees.
    EXPECT_EQ(Draw(450), 0);
    // A view narrower than 50 pixels draws nothing.
    core->SetViewRect(0, 0, 49, 200, 1);
    g.ClearCalls();
    EXPECT_EQ(Draw(0), 0);
    EXPECT_FALSE(Has(g.calls(), "FillRect"));
    // A zero scale or map unit is refused, not divided by.
    core->SetViewRect(0, 0, 400, 480, 1);
    map.unit = 0;
    EXPECT_EQ(Draw(0), 0);
    map.unit = 1000;
    map.scale.wWords[0] = 0x8000;
    EXPECT_EQ(Draw(0), 0);
}

TEST_F(JctCoreTest, LabelsAreKeptApart)
{
    auto poi = [](std::int32_t dLon, std::int32_t dLat, const char16_t* text, DWORD kind) {
        MapPoiRecord r{};
        r.pos = {CrossingMap::kC.lon + dLon, CrossingMap::kC.lat + dLat};
        r.dwKind = kind;
        std::u16string t(text);
        std::copy(t.begin(), t.end(), r.szLabel);
        return r;
    };
    map.pois = {poi(-400, 300, u"주유소", 1), poi(-390, 300, u"은행", 2), poi(400, -300, u"주유소", 1),
                poi(300, 500, u"공원", 999), poi(0, 0, u"먼곳", 1000)};
    ASSERT_EQ(Draw(0), 1);
    // The second place overlaps the first, the third repeats its text, the fifth is no label.
    const auto texts = g.CallsOf("DrawTextAt");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("주유소"), std::string::npos);
    EXPECT_NE(texts[1].find("공원"), std::string::npos);
    EXPECT_TRUE(Has(g.calls(), "SetFontSize(18)"));
}

TEST_F(JctCoreTest, TheLabelListHoldsFifty)
{
    for (int i = 0; i < 50; ++i) {
        const RECT r{i * 10, 0, i * 10 + 5, 5};
        const std::u16string t = u"L" + std::u16string(1, static_cast<char16_t>(u'A' + i));
        ASSERT_EQ(core->AddLabelRect(r, t.c_str()), 0) << i;
    }
    EXPECT_EQ(core->AddLabelRect(RECT{0, 100, 5, 105}, u"new"), 1);
}

TEST_F(JctCoreTest, TheCautionPointLiesAtTheRoadsDistance)
{
    // Class 2 with 3 lanes: (4 x 3) / 2 + 25 = 31 m along the link taken (east).
    core->SetJunctionLinks(0, 0, 0, 0, 2, 0, 1);
    ASSERT_EQ(Draw(0), 1);
    ASSERT_TRUE(core->CautionFound());
    EXPECT_NEAR(core->CautionPoint().x, 200 + 31000 / 244.95 * 400 * 245 / 600000.0, 1.5);
    EXPECT_EQ(core->CautionPoint().y, 240);
    // A road class outside the table gives none.
    map.roadClass = 20;
    ASSERT_EQ(Draw(0), 1);
    EXPECT_FALSE(core->CautionFound());
}

TEST_F(JctCoreTest, TheRouteEndsInAnArrowheadAtTheInnerFrame)
{
    ASSERT_EQ(Draw(0), 1);
    const std::vector<std::uint8_t> links = RouteLinks({{0, true}, {2, true}});
    ASSERT_EQ(core->SetRouteShape(links.data(), 2, 0, 1), 1);
    EXPECT_EQ(core->RoutePointCount(), 3);
    core->SetViewPoint(CrossingMap::kC.lon, CrossingMap::kC.lat - 400, 0);
    EXPECT_EQ(core->StartIndex(), 1);
    g.ClearCalls();
    ASSERT_EQ(core->DrawRoute(nullptr, 300, &g), 1);
    // Up to the junction, then east until the inner frame (400 - 400 / 6 = 334): the tip 12 px on.
    const auto lines = g.CallsOf("DrawPolylineEx");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("200:240 334:240"), std::string::npos) << lines[1];
    const auto quads = g.CallsOf("FillQuad");
    ASSERT_GE(quads.size(), 2u);
    EXPECT_NE(quads[0].find("346:240 334:246 334:234"), std::string::npos) << quads[0];
    // No route drawn while busy with nothing set: the second call after a refusal still works.
    const BYTE blink = core->Blink();
    ASSERT_EQ(core->DrawRoute(nullptr, 300, &g), 1);
    EXPECT_NE(core->Blink(), blink);
}

TEST_F(JctCoreTest, TheRouteWalkStaysInsideTheLinks)
{
    ASSERT_EQ(Draw(0), 1);
    const std::vector<std::uint8_t> links = RouteLinks({{0, true}, {2, true}});
    const struct {
        int count, back, forward;
    } kCases[] = {{2, 2, 3}, {2, 0, 2}, {2, -1, 1}, {0, 0, 0}, {2, 1, 7}};
    for (const auto& c : kCases) {
        EXPECT_EQ(core->SetRouteShape(links.data(), c.count, c.back, c.forward), 0) << c.back << " " << c.forward;
        EXPECT_EQ(core->StartIndex(), 0);
        EXPECT_EQ(core->DrawRoute(nullptr, 0, &g), 0);
    }
    // An unknown link in the range fails the whole shape.
    const std::vector<std::uint8_t> bad = RouteLinks({{0, true}, {9, true}});
    EXPECT_EQ(core->SetRouteShape(bad.data(), 2, 0, 1), 0);
}

TEST(JctCorePointAtDistance, AlongAPolyline)
{
    const LonLat line[3] = {{0, 0}, {1000, 0}, {1000, 1000}};
    LonLat at{};
    std::int64_t rest = -1;
    // 100 x sqrt(6) x 1000 mm along the first segment is about 244949 mm.
    EXPECT_EQ(CJctCore::PointAtDistance(line, 3, 122474, &at, &rest), 1);
    EXPECT_NEAR(at.lon, 500, 1);
    EXPECT_EQ(at.lat, 0);
    // A route shorter than the distance gives its last point and what is left.
    EXPECT_EQ(CJctCore::PointAtDistance(line, 3, 10000000, &at, &rest), 0);
    EXPECT_EQ(at.lon, 1000);
    EXPECT_EQ(at.lat, 1000);
    EXPECT_GT(rest, 0);
    // A segment without length fails.
    const LonLat still[2] = {{5, 5}, {5, 5}};
    EXPECT_EQ(CJctCore::PointAtDistance(still, 2, 10, &at, &rest), -1);
}

TEST(JctCoreArray, AFailedGrowthWritesNothing)
{
    mArray<LonLat> a(256, 256);
    EXPECT_EQ(a.GetCapacity(), 256);
    ASSERT_NE(a.At(300), nullptr);
    EXPECT_EQ(a.GetSize(), 301);
    EXPECT_EQ(a.GetCapacity(), 512);
    // A capacity beyond what the array can address: the access fails, the array stays.
    EXPECT_EQ(a.At(0x7FFFFFF0), nullptr);
    EXPECT_EQ(a.GetSize(), 301);
    EXPECT_EQ(a.GetCapacity(), 512);
}

} // namespace
