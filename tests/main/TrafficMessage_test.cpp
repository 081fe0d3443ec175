// A traffic message on the map end to end through the real navigator in live traffic: once the
// map has fetched the received messages, another program shows an incident's place on the map, and
// a tap on the incident's icon there opens its popup with the message and its start and end times
// written on the popup's panels (not bare boxes).
#include "main/TrafficRun.h"

#include "DemoFile.h"
#include "DemoRecords.h"
#include "base/KstTime.h"
#include "platform/Text.h"
#include "support/LabelPainter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace traffic_message {

// ui/MapMenu.ui group 19: the message (3) and its start and end times (4, 5), with rounded corners
// where the map shows through.
constexpr RECT kMessage{424, 56, 732, 188}, kStart{424, 192, 732, 232}, kEnd{424, 238, 732, 278};
constexpr int kCorner = 10;
// The owner draw's style of the times.
constexpr LabelPainter::Style kTimeStyle{0xFFFFFF, 0xFFFFFF, 18, 0x11, 1};

// The received road-traffic messages of the tree's traffic data (TPEG\TPEG.BIN).
std::vector<DemoRtm> ReceivedMessages(const std::filesystem::path& file)
{
    DemoFile data;
    std::vector<DemoRtm> out;
    if (data.Load(file.string(), "TPG1") != DEMO_OK)
        return out;
    for (std::uint32_t i = 0; i < data.Count("RTM_", sizeof(DemoRtm)); ++i) {
        DemoRtm m;
        std::memcpy(&m, data.Record("RTM_", i), sizeof m);
        out.push_back(m);
    }
    return out;
}

// A time as the popup writes it: year, month, day, hour and minute in Korean time.
std::u16string PopupTime(std::uint32_t seconds, const char* end)
{
    KstTm tm{};
    SecondsToKstTm(&tm, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%2d/%02d/%02d/%02d:%02d%s", tm.year % 100, tm.month, tm.day, tm.hour, tm.minute, end);
    return Utf8ToUtf16(text);
}

// The panel of the screenshot shows exactly the text the drawing engine draws on its face in the
// owner draw's style (the rounded corners left out).
bool ShowsTime(LabelPainter& painter, const RgbImage& shot, RECT r, const std::u16string& text)
{
    const std::uint32_t face = shot.At(r.left + kCorner, r.top + 3);
    const int width = r.right - r.left;
    const std::vector<std::uint32_t> painted = painter.Draw(text.c_str(), r, face, kTimeStyle);
    for (int y = r.top + 3; y < r.bottom - 3; ++y)
        for (int x = r.left + kCorner; x < r.right - kCorner; ++x)
            if (shot.At(x, y) != painted[static_cast<std::size_t>((y - r.top) * width + (x - r.left))])
                return false;
    return true;
}

// The popup's times are the message's own start and end, whenever it was received.
bool ShowsTimesOf(LabelPainter& painter, const RgbImage& shot, const DemoRtm& message)
{
    return ShowsTime(painter, shot, kStart, PopupTime(message.start, "\n")) &&
           ShowsTime(painter, shot, kEnd, PopupTime(message.end, ""));
}

class TrafficMessage : public TrafficRun {};

TEST_F(TrafficMessage, AnIncidentsIconOpensItsPopupWithItsTexts)
{
    const std::vector<DemoRtm> messages = ReceivedMessages(m_tree.Data("TPEG/TPEG.BIN"));
    ASSERT_GE(messages.size(), 4u);
    const DemoRtm works = messages[3]; // road works on 용산로6길
    LabelPainter painter;
    ASSERT_TRUE(painter.ok());

    // The map fetches the received messages every three minutes of its clock: ten times as fast,
    // the first fetch comes within the drive.
    m_env.push_back("NAV_CLOCK_RATE=10");
    auto navigator = StartWithFuelPrices();
    ASSERT_TRUE(navigator);
    const std::string fetched = navrun::LogLine(*navigator, "GetRefreshRtmData(", 60s);
    ASSERT_FALSE(fetched.empty()) << "the messages fetched";
    ASSERT_GE(std::atoi(fetched.c_str() + fetched.find('(') + 1), 4) << fetched;

    // Another program shows the works' place: the map is centred on it, the icon 25 px above.
    EXPECT_EQ(Peer({"cmd", "show-position", "--lon", std::to_string(works.lon), "--lat", std::to_string(works.lat)}),
              "result=1\n");
    EXPECT_EQ(Peer({"query", "cursor-position"}),
              "cursor-position lon=" + std::to_string(works.lon) + " lat=" + std::to_string(works.lat) + "\n");
    ASSERT_FALSE(TapForLine(*navigator, 400, 240 - 25, "*PtInRtmInMapSelected").empty()) << "the works' icon";

    // The times first: they are drawn with the message, whose picture a reference update writes.
    const auto written = [&](const RgbImage& shot) {
        return ShowsTimesOf(painter, shot, works) &&
               navrun::CompareWithReference(shot, "traffic-message", kMessage.left, kMessage.top, kMessage.right,
                                            kMessage.bottom, false)
                   .empty();
    };
    const RgbImage popup = navrun::ScreenshotWhen(*navigator, written);
    ASSERT_FALSE(popup.empty());
    // The message on its panel as the reviewed reference shows it, and its own start and end.
    EXPECT_EQ(navrun::CompareWithReference(popup, "traffic-message", kMessage.left, kMessage.top, kMessage.right,
                                           kMessage.bottom),
              "");
    EXPECT_TRUE(ShowsTimesOf(painter, popup, works)) << "the start and end times";
    Exit(*navigator);
}

} // namespace traffic_message
