// tools/nmea-replay: its sentence work, and the real tool driving the GPS reader.

#include "support/BuildPaths.h"
#include "NmeaReplay.h"

#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/FakeNavHost.h"
#include "nav/NmeaTestUtil.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/Serial.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NmeaReplay, ShiftMovesPositionsAcrossHemispheresAndReChecksums)
{
    struct Case {
        std::string in;
        double dLat, dLon;
        std::string out;
    };
    const Case cases[] = {
        {Nmea("GPRMC,030719.000,A,3747.0873,S,17518.8938,E,0.69,181.39,311214,,,A"), 75.0, -48.0,
         Nmea("GPRMC,030719.000,A,3712.9127,N,12718.8938,E,0.69,181.39,311214,,,A")},
        {Nmea("GPGGA,132820.60,4134.49821229,N,09345.03351845,W,2,09,1.0,278.020,M,-31.442,M,7.6,0133"), -4.0, 220.75,
         Nmea("GPGGA,132820.60,3734.49821229,N,12659.96648155,E,2,09,1.0,278.020,M,-31.442,M,7.6,0133")},
        {Nmea("GPGSV,3,1,12,17,72,207,32"), 1.0, 1.0, Nmea("GPGSV,3,1,12,17,72,207,32")},
        {Nmea("GPRMC,105025.80,V,,,,,,,081009,,W,N"), 1.0, 1.0, Nmea("GPRMC,105025.80,V,,,,,,,081009,,W,N")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NmeaReplay::Shift(c.in, c.dLat, c.dLon), c.out) << c.in;

    EXPECT_EQ(NmeaReplay::TimeOfDay("$GPRMC,030719.250,A*00"), 3L * 3600000 + 7 * 60000 + 19250);
    EXPECT_EQ(NmeaReplay::TimeOfDay("$GPGSA,A,3*00"), std::nullopt);
    EXPECT_EQ(NmeaReplay::ReadLog("# c\r\n$A\r\n\r\n$B\n").size(), 2u);
}

TEST(NmeaReplay, TheToolDrivesTheReaderWithTheLogMovedOntoKorea)
{
    RegistryUseMemory();
    g_Navi.m_NaviThread.queue.RemoveAll();
    FakeNavHost host;
    ChildProcess replay(std::string(NAV_BINARY_DIR) + "/tools/nmea-replay/nmea-replay",
                        {"--rate", "20", "--to", "37.5,127.0", std::string(NAV_TEST_DATA_DIR) + "/nmea/bu353s4.log"});
    ASSERT_TRUE(replay.running());
    auto path = replay.ReadLine();
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(SerialPorts::Map(u"COM5:", *path), ERROR_SUCCESS);
    {
        CGps gps;
        gps.Start();
        ASSERT_TRUE(host.WaitFor(NavEvent::GpsFix, 5, 5000));
        gps.Stop();
        Clock::ResetSystemTime();
    }
    auto fixes = host.Of(NavEvent::GpsFix);
    // 37.5 N 127.0 E on the Bessel datum, within a few hundred metres of the log's wander.
    const GpsFix& f = fixes.back().fix;
    EXPECT_NEAR(f.lat / 360000.0, 37.5 - 0.0028, 0.005);
    EXPECT_NEAR(f.lon / 360000.0, 127.0 + 0.0021, 0.005);
    EXPECT_EQ(f.valid, 1);
    EXPECT_EQ(f.date, 311214);
    g_Navi.m_NaviThread.queue.RemoveAll();
}

} // namespace
