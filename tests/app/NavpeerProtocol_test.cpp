// navpeer's side of the copy-data protocol: the records it builds for named requests and the lines
// it prints for replies and pushed records, byte for byte against the layouts both sides share; the
// messages of its finger gestures.
#include "Gesture.h"
#include "Protocol.h"
#include "app/CopyDataRecords.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using navpeer::Options;

std::vector<std::uint8_t> Build(const char* name, const Options& options)
{
    const navpeer::Request* request = navpeer::FindRequest(name);
    EXPECT_NE(request, nullptr) << name;
    std::vector<std::uint8_t> record;
    if (request) {
        EXPECT_TRUE(navpeer::BuildRecord(*request, options, record)) << name;
    }
    return record;
}

TEST(NavpeerProtocolTest, RequestsAreFoundByNameOrCode)
{
    EXPECT_EQ(navpeer::FindRequest("zoom-by")->code, 1089u);
    EXPECT_EQ(navpeer::FindRequest("1089")->code, 1089u);
    EXPECT_EQ(navpeer::FindRequest("set-destination")->code, 1072u);
    EXPECT_EQ(navpeer::FindRequest("no-such-request"), nullptr);
    std::vector<std::uint8_t> record;
    EXPECT_FALSE(navpeer::BuildRecord(*navpeer::FindRequest("zoom-by"), {}, record)) << "--value is required";
    EXPECT_FALSE(navpeer::BuildRecord(*navpeer::FindRequest("show-position"), {{"lon", "1"}, {"lat", "x"}}, record));
}

TEST(NavpeerProtocolTest, RecordsAreBuiltInTheirLayouts)
{
    EXPECT_EQ(Build("zoom-by", {{"value", "-3"}}), (std::vector<std::uint8_t>{0xFD, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Build("exit", {}), std::vector<std::uint8_t>{}) << "the mode is optional";
    EXPECT_EQ(Build("show-position", {{"lon", "0x01020304"}, {"lat", "5"}}),
              (std::vector<std::uint8_t>{4, 3, 2, 1, 5, 0, 0, 0}));
    // Decimal degrees go out in 1/10000 degree.
    const std::vector<std::uint8_t> wgs = Build("show-wgs84", {{"lon", "126.97805"}, {"lat", "37.5665"}});
    ASSERT_EQ(wgs.size(), 8u);
    EXPECT_EQ(GetLE32(wgs.data()), 1269781u);
    EXPECT_EQ(GetLE32(wgs.data() + 4), 375665u);
    // A fix: position, heading and speed words, the valid byte at 29.
    const std::vector<std::uint8_t> fix =
        Build("gps-position", {{"lon", "45700000"}, {"lat", "13500000"}, {"heading", "900"}, {"speed", "420"}});
    ASSERT_EQ(fix.size(), 32u);
    EXPECT_EQ(GetLE32(fix.data()), 45700000u);
    EXPECT_EQ(GetLE16(fix.data() + 8), 900);
    EXPECT_EQ(GetLE16(fix.data() + 10), 420);
    EXPECT_EQ(fix[29], 1);
    // NMEA: the text, its written-out line ends made real, a terminating zero.
    const std::vector<std::uint8_t> nmea = Build("gps-data", {{"text", "$GPRMC,1\\r\\n"}});
    EXPECT_EQ(std::string(nmea.begin(), nmea.end()), std::string("$GPRMC,1\r\n", 10) + '\0');
    // Police markers: a u16 count, then 49-byte records with a 16-unit label.
    const std::vector<std::uint8_t> police =
        Build("police", {{"markers", "7,1,3,45700000,13500000,9,단속;8,0,0,1,2,0,B"}});
    ASSERT_EQ(police.size(), 2u + 2 * sizeof(PoliceMarkerRecord));
    EXPECT_EQ(GetLE16(police.data()), 2);
    EXPECT_EQ(GetLE32(police.data() + 2), 7u);
    EXPECT_EQ(police[2 + 4], 1);
    EXPECT_EQ(GetLE16(police.data() + 2 + 5), 3);
    EXPECT_EQ(GetLE32(police.data() + 2 + 7), 45700000u);
    EXPECT_EQ(GetLE16(police.data() + 2 + 15), 9);
    EXPECT_EQ(GetLE16(police.data() + 2 + 17), u'단');
    EXPECT_EQ(GetLE32(police.data() + 2 + 49), 8u);
    const std::vector<std::uint8_t> announced = Build("police", {{"markers", ""}, {"count", "51"}});
    EXPECT_EQ(announced, (std::vector<std::uint8_t>{51, 0}));
}

std::vector<std::uint8_t> Utf16(const std::u16string& text, std::size_t bytes)
{
    std::vector<std::uint8_t> out(bytes, 0);
    std::memcpy(out.data(), text.data(), text.size() * 2);
    return out;
}

// A text table as the navigator sends it (2026, 2028): u32 32, u32 count, texts of 32 units.
std::vector<std::uint8_t> TextTable(const std::vector<std::u16string>& texts)
{
    std::vector<std::uint8_t> out(8 + texts.size() * 64, 0);
    PutLE32(out.data(), 32);
    PutLE32(out.data() + 4, static_cast<std::uint32_t>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        std::memcpy(out.data() + 8 + i * 64, texts[i].data(), texts[i].size() * 2);
    return out;
}

TEST(NavpeerProtocolTest, PushedRecordsAndRepliesArePrintedFieldByField)
{
    PosRecord pos{45700000, 13500000, 84, 40};
    EXPECT_EQ(navpeer::DescribeCopyData(WM_USER_POS_RECORD, reinterpret_cast<const std::uint8_t*>(&pos), sizeof pos),
              "position lon=45700000 lat=13500000 heading=84 speed=40");

    NaviInfoRecord navi{};
    navi.rg.speed = 40;
    navi.rg.turnDistance = 120;
    std::memcpy(navi.rg.turnName, u"명동", 6);
    navi.rg.turnCode = 3;
    navi.rg.secondTurnCode = 255;
    navi.rg.alertDistance = 300;
    navi.guideDistance = 120;
    navi.routeCount = 2;
    navi.value28 = 7;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&navi);
    EXPECT_EQ(navpeer::DescribeCopyData(WM_USER_RG_INFO, bytes, sizeof navi.rg),
              "rg-info size=308 speed=40 turn-distance=120 turn-name=\"명동\" direction2=\"\" direction1=\"\" turn=3 "
              "second-turn=255 second-distance=0 alert=0 alert-distance=300");
    EXPECT_EQ(navpeer::DescribeCopyData(WM_USER_NAVI_INFO, bytes, sizeof navi),
              "navi-info size=376 speed=40 turn-distance=120 turn-name=\"명동\" direction2=\"\" direction1=\"\" turn=3 "
              "second-turn=255 second-distance=0 alert=0 alert-distance=300 next=120 routes=2 value28=7");
    // Too short for its layout: shown as bytes, never read past them.
    EXPECT_EQ(navpeer::DescribeCopyData(WM_USER_POS_RECORD, bytes, 3), "copydata dwdata=1206 size=3 hex=280000");

    std::vector<std::uint8_t> names = TextTable({u"집", u"회사"});
    EXPECT_EQ(navpeer::DescribeCopyData(WM_USER_MYPOINT_NAMES, names.data(), names.size()),
              "point-names size=136 units=32 count=2 \"집\" \"회사\"");
    names.resize(8 + 64); // a count the data does not hold: only the names that are there
    EXPECT_EQ(navpeer::DescribeCopyData(WM_USER_MYPOINT_NAMES, names.data(), names.size()),
              "point-names size=72 units=32 count=2 \"집\"");

    // The address texts come in the same table: their own name, the same rules.
    std::vector<std::uint8_t> table = TextTable({u"서울특별시", u"마포구\n"});
    EXPECT_EQ(navpeer::DescribeCopyData(ADDR_REMOTE_TABLE, table.data(), table.size()),
              "address-table size=136 units=32 count=2 \"서울특별시\" \"마포구\\n\"");
    PutLE32(table.data() + 4, 0xFFFFFFFF); // a count far beyond the data
    table.resize(8 + 64 + 10);             // and a second text cut short
    EXPECT_EQ(navpeer::DescribeCopyData(ADDR_REMOTE_TABLE, table.data(), table.size()),
              "address-table size=82 units=32 count=4294967295 \"서울특별시\"");
    PutLE32(table.data(), 0xFFFFFFFF); // texts longer than the data: none printed
    EXPECT_EQ(navpeer::DescribeCopyData(ADDR_REMOTE_TABLE, table.data(), table.size()),
              "address-table size=82 units=4294967295 count=4294967295");
    PutLE32(table.data(), 0);
    EXPECT_EQ(navpeer::DescribeCopyData(ADDR_REMOTE_TABLE, table.data(), table.size()),
              "address-table size=82 units=0 count=4294967295");
    EXPECT_EQ(navpeer::DescribeCopyData(ADDR_REMOTE_TABLE, table.data(), 7), "copydata dwdata=2028 size=7 hex=00000000FFFFFF")
        << "shorter than its head";

    std::vector<std::uint8_t> text(255, 0);
    std::memcpy(text.data(), "2014, 12, 31", 12);
    EXPECT_EQ(navpeer::DescribeCopyData(1181, text.data(), text.size()), "gps-text size=255 text=\"2014, 12, 31\"");
    const std::vector<std::uint8_t> start = Utf16(u"시청 \"앞\"", 100);
    EXPECT_EQ(navpeer::DescribeCopyData(WM_USER_START_NAME_REPLY, start.data(), start.size()),
              "start-name size=100 text=\"시청 \\\"앞\\\"\"");
    std::uint8_t distTime[8];
    PutLE32(distTime, 6000);
    PutLE32(distTime + 4, 540);
    EXPECT_EQ(navpeer::DescribeCopyData(WM_USER_ROUTE_DISTTIME_REPLY, distTime, 8),
              "route-distance-time size=8 metres=6000 time=540");

    EXPECT_EQ(navpeer::DescribePost(WM_USER_CURSOR_POS_REPLY, 45700000, 13500000),
              "cursor-position lon=45700000 lat=13500000");
    EXPECT_EQ(navpeer::DescribePost(WM_USER_TOTDIST_REPLY, 12, 0), "total-distance km=12");
    EXPECT_EQ(navpeer::DescribeBroadcast(1010, -1), "broadcast 1010 PIP_MODE value=-1");
}

// Taps: each point a press and its release back to back, the taps --gap ms apart (250 by default);
// a drag keeps its moves. Bad arguments plan nothing.
TEST(NavpeerGestureTest, TapsOfOneRunAndTheirLine)
{
    using navpeer::GestureStep;
    constexpr UINT kDown = WM_LBUTTONDOWN, kUp = WM_LBUTTONUP, kMove = WM_MOUSEMOVE;
    std::vector<GestureStep> steps;
    ASSERT_TRUE(navpeer::PlanGesture("tap", {"10", "20"}, {}, steps));
    EXPECT_EQ(steps, (std::vector<GestureStep>{{kDown, MK_LBUTTON, 10, 20, 0}, {kUp, 0, 10, 20, 0}}));
    EXPECT_EQ(navpeer::GestureLine("tap", steps), "tapped");

    ASSERT_TRUE(navpeer::PlanGesture("tap", {"10", "20", "399", "200", "0", "32767"}, {}, steps));
    EXPECT_EQ(steps, (std::vector<GestureStep>{{kDown, MK_LBUTTON, 10, 20, 0},
                                               {kUp, 0, 10, 20, 0},
                                               {kDown, MK_LBUTTON, 399, 200, 250},
                                               {kUp, 0, 399, 200, 0},
                                               {kDown, MK_LBUTTON, 0, 32767, 250},
                                               {kUp, 0, 0, 32767, 0}}));
    EXPECT_EQ(navpeer::GestureLine("tap", steps), "tapped taps=3");
    ASSERT_TRUE(navpeer::PlanGesture("tap", {"1", "2", "3", "4"}, {{"gap", "0x10"}}, steps));
    EXPECT_EQ(steps[2].waitMs, 16);

    ASSERT_TRUE(navpeer::PlanGesture("drag", {"0", "0", "40", "20"}, {{"steps", "2"}}, steps));
    EXPECT_EQ(steps, (std::vector<GestureStep>{{kDown, MK_LBUTTON, 0, 0, 0},
                                               {kMove, MK_LBUTTON, 20, 10, 20},
                                               {kMove, MK_LBUTTON, 40, 20, 20},
                                               {kUp, 0, 40, 20, 20}}));
    EXPECT_EQ(navpeer::GestureLine("drag", steps), "dragged moves=2");

    const std::vector<std::vector<std::string>> badTaps = {{}, {"1"}, {"1", "2", "3"}, {"1", "32768"}, {"-1", "2"},
                                                           {"x", "2"}};
    for (const auto& points : badTaps)
        EXPECT_FALSE(navpeer::PlanGesture("tap", points, {}, steps)) << points.size();
    EXPECT_FALSE(navpeer::PlanGesture("tap", {"1", "2"}, {{"gap", "10001"}}, steps));
    EXPECT_FALSE(navpeer::PlanGesture("drag", {"1", "2"}, {}, steps));
}

} // namespace
