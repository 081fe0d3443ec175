// Places on the map, end to end through the real program: the category page opened from the main
// menu (its search entry, then the search hub's map search) finds the demo fuel stations in view
// and draws their markers with the count label; a tap on a marker opens the result popup with the
// station's name, distance, phone and prices. Markers another program sends (copy data 1101) are
// drawn in menu-image mode 3 and a tap on one broadcasts 1055 with its id.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using navrun::Channel;
using navrun::CompareWithReference;
using navrun::Screenshot;
using navrun::WaitForBroadcast;

// ui/MENU_MAIN.ui: the main menu's search entry (group 1 object 0), the search hub's map search
// (group 4 object 4).
constexpr struct { int x, y; } kSearchEntry{106, 160}, kMapSearch{245, 200};

class PlacesOnMapTest : public navrun::NavigatorRun {
protected:
    // The fuel prices come within seconds of the start.
    PlacesOnMapTest() { m_env.push_back("NAV_TPEG_INTERVAL=5"); }
    // The navigator with the map as its first screen and these registry values.
    std::unique_ptr<ChildProcess> StartWith(const std::string& registry)
    {
        StartOnTheMap(m_tree);
        std::ofstream(m_tree.Program("registry.txt")) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n" << registry;
        return Start();
    }
    // A head-unit key (negative codes go as their bit pattern).
    std::string Key(int key)
    {
        return Peer({"post", "--title", "PeLu", "--msg", "256", "--wparam",
                     std::to_string(static_cast<unsigned long long>(static_cast<long long>(key))), "--lparam", "0"});
    }
    // A finger down and up, both delivered.
    void Tap(int x, int y)
    {
        EXPECT_EQ(Post(0x201, 1, (y << 16) | x), "posted\n");
        EXPECT_EQ(Post(0x202, 0, (y << 16) | x), "posted\n");
    }
    // Reads navpeer's listener until a broadcast line holding text arrives.
    static bool WaitForBroadcastLine(ChildProcess& listener, const std::string& text,
                                     std::chrono::milliseconds timeout = 60s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = listener.ReadLine(500ms);
            if (line && line->find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // The navigator's log up to a line holding text; the line itself.
    static std::string LogLine(ChildProcess& navigator, const std::string& text, std::chrono::milliseconds timeout = 20s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = navigator.ReadLine(1s);
            if (line && std::getenv("PLACES_TRACE"))
                std::fprintf(stderr, "%s\n", line->c_str());
            if (line && line->find(text) != std::string::npos)
                return *line;
        }
        return {};
    }
    // A pixel within 15 of (r, g, b) on every channel (the markers' edges are blended).
    static bool Near(std::uint32_t c, int r, int g, int b)
    {
        return std::abs(Channel(c, 16) - r) < 16 && std::abs(Channel(c, 8) - g) < 16 && std::abs(Channel(c, 0) - b) < 16;
    }
    // The centres of the blobs of a colour above y = 398 (a blob: pixels within 20 px across and 40 px
    // down of its first).
    static std::vector<std::pair<int, int>> Blobs(const RgbImage& image, int r, int g, int b)
    {
        std::vector<std::pair<int, int>> first, sum;
        std::vector<int> count;
        for (int y = 0; y < 398; ++y)
            for (int x = 0; x < 800; ++x) {
                if (!Near(image.At(x, y), r, g, b))
                    continue;
                std::size_t i = 0;
                while (i < first.size() && (std::abs(first[i].first - x) > 20 || std::abs(first[i].second - y) > 40))
                    ++i;
                if (i == first.size()) {
                    first.push_back({x, y});
                    sum.push_back({0, 0});
                    count.push_back(0);
                }
                sum[i].first += x;
                sum[i].second += y;
                ++count[i];
            }
        std::vector<std::pair<int, int>> out;
        for (std::size_t i = 0; i < first.size(); ++i)
            if (count[i] >= 20)
                out.push_back({sum[i].first / count[i], sum[i].second / count[i]});
        return out;
    }
};

TEST_F(PlacesOnMapTest, TheCategoryPageShowsTheFuelStationsInViewAndATapShowsTheStationsPrices)
{
    auto listener = Listen();
    ASSERT_FALSE(HasFailure()) << "navpeer's listener";
    auto navigator = StartWith("\"TRAFFIC_MODE\"=dword:00000002\n");
    ASSERT_TRUE(WaitForBroadcast(*listener, 1052)) << "the start-up never finished";
    // The notice's close starts the GPS reader and offers the fuel prices the broadcast held, in
    // either order.
    bool closed = false, fuel = false;
    for (const auto end = std::chrono::steady_clock::now() + 60s; !(closed && fuel) && std::chrono::steady_clock::now() < end;)
        if (const auto line = navigator->ReadLine(1s)) {
            closed = closed || line->find("[GPS] port") != std::string::npos;
            fuel = fuel || line->find("fuel prices on the map") != std::string::npos;
        }
    ASSERT_TRUE(closed) << "the start notice never closed";
    ASSERT_TRUE(fuel) << "fuel prices were never announced";
    // Two levels wider (level 6), so that several of the city's stations are in view.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Peer({"cmd", "zoom-out"}), "result=1\n");
    const RgbImage before = Screenshot(*navigator);
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(Blobs(before, 0xE0, 0x50, 0x20).empty()) << "no marker before the search";

    // The menu key opens the main menu; its search entry pushes the search hub, whose map search
    // leaves the menus for the map's category page, which searches the fuel stations in view at
    // once. A tap is two navpeer posts that a loaded machine can land far enough apart to be taken
    // for a held press, so an unanswered tap is tried again.
    EXPECT_EQ(Key(-14), "posted\n");
    ASSERT_FALSE(LogLine(*navigator, "MainFrame::Show").empty()) << "the menu key opened no main menu";
    std::string hub;
    for (int attempt = 0; attempt < 3 && hub.empty(); ++attempt) {
        Tap(kSearchEntry.x, kSearchEntry.y);
        hub = LogLine(*navigator, "ClearCacheAll::Menu Enter", 8s);
    }
    ASSERT_FALSE(hub.empty()) << "the search entry opened no menu";
    EXPECT_EQ(CompareWithReference(navrun::ScreenshotWhen(*navigator, navrun::MatchesReference("hub-search"), 60s), "hub-search", 0, 0, 800, 480), "");
    std::string count;
    for (int attempt = 0; attempt < 3 && count.empty(); ++attempt) {
        Tap(kMapSearch.x, kMapSearch.y);
        count = LogLine(*navigator, "{Places} 총 ", 8s);
    }
    ASSERT_FALSE(count.empty()) << "no count label";
    const RgbImage shown =
        navrun::ScreenshotWhen(*navigator, [](const RgbImage& shot) { return !Blobs(shot, 0xE0, 0x50, 0x20).empty(); }, 60s);
    const auto markers = Blobs(shown, 0xE0, 0x50, 0x20);
    ASSERT_FALSE(markers.empty()) << "no marker drawn";
    // The label counts the markers drawn.
    EXPECT_NE(count.find("총 " + std::to_string(markers.size()) + "건 검색"), std::string::npos)
        << count << " for " << markers.size() << " markers";

    // A tap on a marker: its prices are fetched and the result popup shows over the map.
    const std::string prices = TapForLine(*navigator, markers[0].first, markers[0].second, " 가격 ");
    ASSERT_FALSE(prices.empty()) << "no prices for the tapped station";
    EXPECT_NE(prices.find("주유소"), std::string::npos) << prices;
    const RgbImage popup =
        navrun::ScreenshotWhen(*navigator, [](const RgbImage& shot) { return Near(shot.At(619, 300), 0x1E, 0x2A, 0x38); }, 60s);
    if (std::getenv("PLACES_TRACE")) {
        shown.WritePng("/tmp/iss31_shown.png");
        popup.WritePng("/tmp/iss31_popup.png");
    }
    // The popup panel (424..732 x 208..376, between its price rows and its keys) with light text in
    // its name, phone and price rows.
    EXPECT_TRUE(Near(popup.At(619, 300), 0x1E, 0x2A, 0x38)) << std::hex << popup.At(619, 300);
    auto lightText = [&popup](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += Channel(popup.At(x, y), 16) > 0xD0 && Channel(popup.At(x, y), 8) > 0xD0 &&
                     Channel(popup.At(x, y), 0) > 0xD0;
        return n;
    };
    EXPECT_GT(lightText(432, 214, 656, 238), 30) << "the station's name";
    EXPECT_GT(lightText(432, 240, 724, 262), 30) << "its phone and distance";
    EXPECT_GT(lightText(454, 264, 598, 284), 30) << "the first price row";
    EXPECT_EQ(navigator->Wait(0ms), -1) << "the navigator runs on";
}

TEST_F(PlacesOnMapTest, MarkersOfAnotherProgramAreDrawnAndATapBroadcastsTheirId)
{
    auto listener = Listen();
    ASSERT_FALSE(HasFailure()) << "navpeer's listener";
    auto navigator = StartWith("\"MenuType\"=dword:00000003\n\"MenuImage\"=dword:00000003\n");
    ASSERT_TRUE(WaitForBroadcast(*listener, 1052)) << "the start-up never finished";
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port").empty()) << "the start notice never closed";
    const auto position = Peer({"query", "map-position"});
    long lon = 0, lat = 0;
    ASSERT_EQ(std::sscanf(position.c_str(), "map-position lon=%ld lat=%ld", &lon, &lat), 2) << position;
    // Two markers a little west and east of the centre: kinds 1 and 2.
    const std::string markers = "4711,1,0," + std::to_string(lon - 700) + "," + std::to_string(lat) + ",0,단속;" +
                                "4712,2,0," + std::to_string(lon + 700) + "," + std::to_string(lat) + ",0,검문";
    EXPECT_EQ(Peer({"cmd", "police", "--markers", markers}), "result=1\n");
    // The markers show with the next picture of the map (a level change draws one).
    EXPECT_EQ(Peer({"cmd", "zoom-out"}), "result=1\n");
    const RgbImage shown = navrun::ScreenshotWhen(
        *navigator,
        [](const RgbImage& shot) { return Blobs(shot, 0xE0, 0x20, 0x60).size() == 1 && Blobs(shot, 0x20, 0xA0, 0x60).size() == 1; },
        20s);
    ASSERT_FALSE(shown.empty()) << "no picture: the navigator ended (" << navigator->Wait(0ms) << ")";
    if (std::getenv("PLACES_TRACE"))
        shown.WritePng("/tmp/iss31_police.png");
    const auto west = Blobs(shown, 0xE0, 0x20, 0x60);
    const auto east = Blobs(shown, 0x20, 0xA0, 0x60);
    ASSERT_EQ(west.size(), 1u) << "the kind-1 marker";
    ASSERT_EQ(east.size(), 1u) << "the kind-2 marker";
    EXPECT_LT(west[0].first, east[0].first);

    Tap(east[0].first, east[0].second);
    EXPECT_TRUE(WaitForBroadcastLine(*listener, "wparam=1055 lparam=4712")) << "no broadcast of the tapped marker";
}

} // namespace
