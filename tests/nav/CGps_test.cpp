// The publishing steps of CGps, driven through the fed-data path (the same steps the reader
// thread takes, without a thread).

#include "nav/CGps.h"

#include "base/GpsTimeSource.h"
#include "base/Profile.h"
#include "nav/CNavi.h"
#include "nav/FakeNavHost.h"
#include "nav/NmeaTestUtil.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "support/IsolatedRuntime.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

class GpsPublishTest : public ::testing::Test {
protected:
    GpsPublishTest()
    {
        g_Navi.m_NaviThread.queue.RemoveAll();
        CNmeaParser::SetRememberedCourse(0.0);
        g_Profile.Byte(PS_SCREEN, 50) = 1; // driven trail on
    }
    ~GpsPublishTest() override
    {
        g_Navi.m_NaviThread.queue.RemoveAll();
        g_Profile.Byte(PS_SCREEN, 50) = 0;
    }
    void Feed(const std::string& text) { gps.FeedGpsData(reinterpret_cast<const BYTE*>(text.data()), static_cast<DWORD>(text.size())); }
    static std::string Rmc(const std::string& date, char status = 'A', const std::string& lat = "3730.0000")
    {
        return Nmea("GPRMC,031500.000," + std::string(1, status) + "," + lat + ",N,12700.0000,E,10.0,90.0," + date + ",,") +
               "\r\n";
    }
    static std::string Gga(int sats)
    {
        return Nmea("GPGGA,031500.000,3730.0000,N,12700.0000,E,1," + std::to_string(sats) + ",1.0,12.0,M,20.0,M,,") + "\r\n";
    }

    VirtualClock clock;
    FakeNavHost host;
    CGps gps;
};

TEST_F(GpsPublishTest, AFixIsPublishedThreeWaysAsCopies)
{
    Feed(Gga(7) + Rmc("150324"));
    GpsFix fix = gps.GetFix();
    EXPECT_EQ(fix.lon, 45720767);
    EXPECT_EQ(fix.valid, 1);
    EXPECT_EQ(fix.satUsed, 7);
    EXPECT_EQ(gps.GetAltitude(), 12);

    ASSERT_EQ(g_Navi.QueueCount(), 1);
    NaviThreadMsg msg{};
    g_Navi.m_NaviThread.queue.GetHead(&msg);
    EXPECT_EQ(msg.type, THREADMSG_GPS);
    EXPECT_EQ(std::memcmp(msg.payload, &fix, sizeof fix), 0);

    auto fixes = host.Of(NavEvent::GpsFix);
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(std::memcmp(&fixes[0].fix, &fix, sizeof fix), 0);
    // Later fixes never write the record the window was handed, until fifteen more have passed.
    const GpsFix* handed = reinterpret_cast<const GpsFix*>(fixes[0].arg);
    for (int i = 0; i < 15; ++i)
        Feed(Rmc("150324", 'A', "3731.0000"));
    EXPECT_EQ(handed->lat, fix.lat);

    gps.m_bFeed = 0;
    g_Navi.m_NaviThread.queue.RemoveAll();
    Feed(Rmc("150324"));
    EXPECT_EQ(g_Navi.QueueCount(), 0);
}

// The reader publishes fix after fix while the map screen's GPS icons read the dead-reckoning
// status on the window's thread: each read is a status a fix had, and the last fix's stays. (Under
// ThreadSanitizer the status written as a plain word showed here as a race.)
TEST_F(GpsPublishTest, TheWindowReadsTheDeadReckoningStatusWhileTheReaderPublishes)
{
    CNmeaParser parser;
    ASSERT_EQ(parser.DecodeNmea(Nmea("GPRMC,031500.000,A,3730.1234,N,12701.2345,E,10.0,90.0,150324,,").c_str()),
              NMEA_FIX_VALID);
    constexpr int kFixes = 500;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int i = 0; i < kFixes; ++i) {
            parser.m_Fix.drStatus = static_cast<std::uint8_t>(i % 2 ? 5 : 4);
            gps.PublishFix(parser, false);
        }
        done = true;
    });
    int unknown = 0;
    while (!done) {
        const DWORD status = gps.m_dwDrStatus;
        if (status != 0 && status != 4 && status != 5)
            ++unknown;
    }
    reader.join();
    EXPECT_EQ(unknown, 0);
    EXPECT_EQ(gps.m_dwDrStatus.load(), 5u);
    g_Navi.m_NaviThread.queue.RemoveAll();
}

TEST_F(GpsPublishTest, TheClockIsSetOnceByTheFirstDatedFixWithSatellites)
{
    Feed(Gga(0) + Rmc("150324"));
    SYSTEMTIME local;
    gps.GetLocalTime(&local);
    EXPECT_EQ(local.wYear, 2024);
    EXPECT_EQ(local.wHour, 12); // 03:15 UTC is 12:15 in Korea
    EXPECT_EQ(host.Count(NavEvent::GpsTimeSet), 0);
    EXPECT_EQ(gps.m_bClockSet.load(), 0);

    Feed(Gga(5) + Rmc("150324"));
    EXPECT_EQ(host.Count(NavEvent::GpsTimeSet), 1);
    EXPECT_EQ(host.Count(NavEvent::ShowClock), 1); // the clock setting is on by default
    EXPECT_EQ(host.gpsTimeSets, 1);
    EXPECT_EQ(host.gpsTime.wHour, 12);
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    EXPECT_EQ(utc.wYear, 2024);
    EXPECT_EQ(utc.wMonth, 3);
    EXPECT_EQ(utc.wHour, 3);
    EXPECT_EQ(utc.wMinute, 15);

    Feed(Rmc("160324"));
    EXPECT_EQ(host.Count(NavEvent::GpsTimeSet), 1);
    EXPECT_EQ(host.Count(NavEvent::GpsFix), 3);
}

// Two-digit years of 80..99 are the last century's: a receiver whose week number rolled over
// reports 1999 for 2019, which must not set the clock to 2099.
TEST_F(GpsPublishTest, UsableYearsRunFrom2006To2079)
{
    struct Case {
        const char* date;
        WORD year; // 0: not usable
    };
    const Case cases[] = {{"010105", 0},    {"311205", 0},    {"010106", 2006}, {"010121", 2021}, {"311279", 2079},
                          {"010180", 0},    {"220899", 0},    {"311299", 0},    {"010100", 0}};
    for (const Case& c : cases) {
        CGps fresh;
        host.Clear();
        fresh.FeedGpsData(reinterpret_cast<const BYTE*>((Gga(6) + Rmc(c.date)).c_str()),
                          static_cast<DWORD>((Gga(6) + Rmc(c.date)).size()));
        SYSTEMTIME local;
        fresh.GetLocalTime(&local);
        EXPECT_EQ(local.wYear, c.year ? c.year : 0) << c.date;
        EXPECT_EQ(host.Count(NavEvent::GpsTimeSet), c.year ? 1 : 0) << c.date;
        EXPECT_EQ(host.Count(NavEvent::GpsFix), 1) << c.date; // posted whatever the year
        Clock::ResetSystemTime();
    }
}

TEST_F(GpsPublishTest, BadSentencesClearTheFixTypeAndTheTrail)
{
    Feed(Nmea("GPGSA,A,3,1,2,3,,,,,,,,,,2.0,1.5,1.0") + "\r\n" + Rmc("150324"));
    GpsHistoryEntry h[20];
    EXPECT_EQ(gps.GetPosHistory(h, 20), 1);
    EXPECT_EQ(gps.GetFix().fixType, 2);
    Feed("$GPRMC," + std::string(300, '1') + "*00\r\n");
    EXPECT_EQ(gps.GetFix().fixType, 0);
    EXPECT_EQ(gps.GetPosHistory(h, 20), 0);

    // An invalid fix is still published, and clears the trail too.
    Feed(Rmc("150324"));
    Feed(Rmc("150324", 'V'));
    EXPECT_EQ(gps.GetFix().valid, 0);
    EXPECT_EQ(gps.GetPosHistory(h, 20), 0);
    EXPECT_EQ(g_Navi.QueueCount(), 3);
}

// The reader's steps on a receiver's bytes: a sentence holding a byte that is no NMEA text (a zero
// byte among them: the line goes on past it) is dropped and counted as such, and the fix type and
// the trail stay as they were; checksum digits in lower case are the receiver's own sentence.
TEST_F(GpsPublishTest, AReceiverSentenceWithAForeignByteLeavesTheFixAndTheTrail)
{
    std::string nul = Rmc("150324");
    nul[30] = '\0';
    std::string lowerSum = Rmc("150324");
    ASSERT_EQ(lowerSum.substr(lowerSum.size() - 4), "0E\r\n");
    lowerSum[lowerSum.size() - 3] = 'e';
    const struct {
        const char* what;
        std::string line;
        bool taken;
    } kRows[] = {
        {"an RMC with a zero byte in the middle", nul, false},
        {"a lower-case letter in a field", "$PGRMZ,2282,f,3*21\r\n", false},
        {"lower-case checksum digits", lowerSum, true},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        CGps fresh;
        NmeaLineBuffer lines;
        CNmeaParser parser;
        host.Clear();
        auto give = [&](const std::string& text) {
            ASSERT_EQ(fresh.DecodeBytes(lines, parser, reinterpret_cast<const BYTE*>(text.data()),
                                        static_cast<DWORD>(text.size()), false),
                      1);
        };
        give(Nmea("GPGSA,A,3,1,2,3,,,,,,,,,,2.0,1.5,1.0") + "\r\n" + Rmc("150324"));
        ASSERT_EQ(fresh.GetFix().fixType, 2);
        give(row.line); // the first refusal is logged at once; the second waits for the next line
        give(row.line);
        EXPECT_EQ(fresh.GetFix().fixType, 2);
        GpsHistoryEntry h[20];
        EXPECT_EQ(fresh.GetPosHistory(h, 20), 1);
        EXPECT_EQ(fresh.Rejects().Pending(NmeaReject::ForeignByte), row.taken ? 0 : 1);
        EXPECT_EQ(host.Count(NavEvent::GpsFix), row.taken ? 3 : 1);
        g_Navi.m_NaviThread.queue.RemoveAll();
    }
}

TEST_F(GpsPublishTest, TheTrailKeepsTwentyPositionsTenMetresApart)
{
    GpsHistoryEntry h[20];
    gps.AddPosHistory(45720000, 13500000, 1);
    gps.AddPosHistory(45720000, 13500016, 2); // about 5 m
    EXPECT_EQ(gps.GetPosHistory(h, 20), 1);
    for (int i = 1; i <= 20; ++i)
        gps.AddPosHistory(45720000, 13500000 + 100 * i, static_cast<DWORD>(10 + i));
    ASSERT_EQ(gps.GetPosHistory(h, 20), 20);
    EXPECT_EQ(h[0].headingSpeed, 30u);
    EXPECT_EQ(h[19].headingSpeed, 11u); // the first entry fell out
    gps.ClearPosHistory();
    gps.AddPosHistory(45720000, 13500000 + 2000, 5);
    gps.AddPosHistory(45720000, 13500000 + 2001, 6);
    EXPECT_EQ(gps.GetPosHistory(h, 20), 1);
}

TEST_F(GpsPublishTest, FedBlocksEndAtTheirTextAndMayBeLong)
{
    std::string block = Rmc("150324");
    block.resize(256, '\0');
    Feed(block);
    EXPECT_EQ(host.Count(NavEvent::GpsFix), 1);
    // The zero bytes of the first block do not spoil the next block's first sentence.
    Feed(Rmc("160324"));
    EXPECT_EQ(host.Count(NavEvent::GpsFix), 2);
    // A block longer than the line buffer loses no sentence.
    std::string many;
    for (int i = 0; i < 100; ++i)
        many += Rmc("170324");
    ASSERT_GT(many.size(), 4096u);
    Feed(many);
    EXPECT_EQ(host.Count(NavEvent::GpsFix), 102);
}

TEST(GpsListener, TheTextIs255BytesZeroFilledAndSentInOrder)
{
    IsolatedRuntime runtime;
    FakeNavHost host;
    RecordingWindow listener;
    std::vector<std::string> texts;
    std::vector<DWORD> sizes;
    listener.SetHook([&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg != WM_COPYDATA)
            return std::nullopt;
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        EXPECT_EQ(cds->dwData, WM_USER_GPS_TEXT);
        sizes.push_back(cds->cbData);
        const char* p = static_cast<const char*>(cds->lpData);
        texts.emplace_back(p, cds->cbData);
        return 1;
    });
    host.listener = listener.hwnd;
    {
        CGps gps;
        CNmeaParser parser;
        ASSERT_EQ(parser.DecodeNmea(Nmea("GPRMC,031500.000,A,3730.1234,N,12701.2345,E,10.0,90.0,150324,,").c_str()),
                  NMEA_FIX_VALID);
        gps.PublishFix(parser, true);
        ASSERT_EQ(parser.DecodeNmea(Nmea("GPRMC,031501.000,V,3730.1234,N,12701.2345,E,0.0,,150324,,").c_str()),
                  NMEA_FIX_INVALID);
        gps.PublishFix(parser, true);
        for (int i = 0; i < 200 && texts.size() < 2; ++i) {
            WindowTesting::PumpUntilIdle();
            gps.WaitPushIdle(10);
        }
        Clock::ResetSystemTime();
    }
    g_Navi.m_NaviThread.queue.RemoveAll();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(sizes[0], 255u);
    EXPECT_EQ(std::string(texts[0].c_str()), "2024, 3, 15, 12, 15, 0, 127012345, 37301234, 0, 185, 900, 0, 1");
    EXPECT_EQ(std::string(texts[1].c_str()).substr(0, 22), "2024, 3, 15, 12, 15, 1");
    EXPECT_EQ(texts[0].find_first_not_of('\0', std::strlen(texts[0].c_str())), std::string::npos);
}

} // namespace

namespace {

TEST(GpsTimeSource, TheCalendarReadsTheReadersLocalTime)
{
    VirtualClock clock;
    FakeNavHost host;
    std::string rmc = Nmea("GPRMC,031500.000,A,3730.0000,N,12700.0000,E,10.0,90.0,150324,,") + "\r\n";
    g_Gps.FeedGpsData(reinterpret_cast<const BYTE*>(rmc.data()), static_cast<DWORD>(rmc.size()));
    SYSTEMTIME st;
    g_Gps.GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2024) << "reader";
    GpsTime::GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wHour, 12);
    g_Gps.InvalidateLocalTime();
    GpsTime::GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 0);
    g_Navi.m_NaviThread.queue.RemoveAll();
}

} // namespace

namespace {

TEST(GpsListener, AHungListenerNeverHoldsTheReader)
{
    IsolatedRuntime runtime;
    FakeNavHost host;
    RecordingWindow listener; // this thread never pumps: the listener hangs
    host.listener = listener.hwnd;
    auto start = std::chrono::steady_clock::now();
    {
        CGps gps;
        CNmeaParser parser;
        ASSERT_EQ(parser.DecodeNmea(Nmea("GPRMC,031500.000,A,3730.1234,N,12701.2345,E,10.0,90.0,150324,,").c_str()),
                  NMEA_FIX_VALID);
        for (int i = 0; i < 100; ++i)
            gps.PublishFix(parser, true);
        // Waiting for the listener would take a second per text.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_GT(host.Count(NavEvent::GpsFix), 99);
    }
    Clock::ResetSystemTime();
    g_Navi.m_NaviThread.queue.RemoveAll();
}

} // namespace
