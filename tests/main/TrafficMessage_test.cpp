// A traffic message on the map end to end through the real navigator in live traffic: another
// program asks for the messages, the traffic hub's incident screen puts the map on an incident, and
// a tap on the incident's icon opens its popup over the map with the message and its start and end
// times written on the popup's panels (not bare boxes).
#include "main/TrafficRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

using namespace std::chrono_literals;

namespace traffic_message {

// ui/MENU_MAIN.ui: the hub's incidents button; ui/MENU_TPEG_RTM.ui: "go to the place".
constexpr POINT kIncidents{553, 200}, kGoToPlace{357, 444};
// The map's centre, where the place shown lies, and the incident icon standing 25 px above it.
constexpr POINT kIncidentIcon{400, 240 - 25};
// ui/MapMenu.ui group 19: the message (3) and its start and end times (4, 5).
constexpr RECT kMessage{170, 100, 630, 232}, kStart{170, 238, 398, 278}, kEnd{402, 238, 630, 278};

// Pixels of the rectangle unlike its most common colour (its face): the ink of what is written.
long Ink(const RgbImage& shot, const RECT& r)
{
    std::map<std::uint32_t, long> colours;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            ++colours[shot.At(x, y)];
    long face = 0;
    for (const auto& [colour, n] : colours)
        face = std::max(face, n);
    return static_cast<long>(r.right - r.left) * (r.bottom - r.top) - face;
}

class TrafficMessage : public TrafficRun {};

TEST_F(TrafficMessage, AnIncidentsIconOpensItsPopupWithItsTexts)
{
    auto navigator = StartWithFuelPrices();
    ASSERT_TRUE(navigator);
    Post(0x401, 150, 0); // CMD_REFRESH_RTM
    const std::string fetched = navrun::LogLine(*navigator, "GetRefreshRtmData(", 20s);
    ASSERT_FALSE(fetched.empty()) << "the messages fetched";
    ASSERT_GT(std::atoi(fetched.c_str() + fetched.find('(') + 1), 0) << fetched;

    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27", 10s));
    ASSERT_FALSE(TapForLine(*navigator, kIncidents.x, kIncidents.y, "{Menu} enter 30").empty());
    const std::string place = TapForLine(*navigator, kGoToPlace.x, kGoToPlace.y, "(MenuTPEG)LinkName: ");
    ASSERT_FALSE(place.empty()) << "the incident's place";
    const long lon = std::atol(place.c_str() + place.find("Lon: ") + 5);
    const long lat = std::atol(place.c_str() + place.find("Lat: ") + 5);
    const std::string expected = "cursor-position lon=" + std::to_string(lon) + " lat=" + std::to_string(lat) + "\n";
    ASSERT_EQ(PeerUntil({"query", "cursor-position"}, expected, 15s), expected) << "the map on the incident";

    // The icon over the incident's point: its popup.
    ASSERT_FALSE(TapForLine(*navigator, kIncidentIcon.x, kIncidentIcon.y, "*PtInRtmInMapSelected").empty())
        << "the incident's icon";
    const auto written = [](const RgbImage& s) { return Ink(s, kMessage) > 300 && Ink(s, kStart) > 60 && Ink(s, kEnd) > 60; };
    const RgbImage popup = navrun::ScreenshotWhen(*navigator, written, 20s);
    ASSERT_FALSE(popup.empty());
    EXPECT_GT(Ink(popup, kMessage), 300) << "the message written";
    EXPECT_GT(Ink(popup, kStart), 60) << "the start time written";
    EXPECT_GT(Ink(popup, kEnd), 60) << "the end time written";
    if (const char* keep = std::getenv("NAV_KEEP_PICTURE"))
        popup.WritePng(keep);
    Exit(*navigator);
}

} // namespace traffic_message
