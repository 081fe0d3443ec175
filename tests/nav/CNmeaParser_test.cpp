#include "nav/CNmeaParser.h"

#include "nav/NmeaTestUtil.h"
#include "nav/NmeaRejectLog.h"
#include "support/FakeDebugConsole.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::string sentence;
    int result;
    std::function<void(const CNmeaParser&)> check;
};

class NmeaParserTest : public ::testing::Test {
protected:
    NmeaParserTest() { CNmeaParser::SetRememberedCourse(0.0); }
    void Run(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(parser.DecodeNmea(c.sentence.c_str()), c.result) << c.sentence;
            if (c.check)
                c.check(parser);
        }
    }
    CNmeaParser parser;
};

TEST_F(NmeaParserTest, ChecksumGuardsEverySentence)
{
    const std::string good = Nmea("GPRMC,010203.000,A,3730.0000,N,12700.0000,E,0.0,,010124,,");
    std::string lower = good;
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lower = good.substr(0, good.size() - 2) + lower.substr(lower.size() - 2);
    std::string wrong = good;
    wrong[wrong.size() - 1] = wrong.back() == '0' ? '1' : '0';
    Run({
        {"upper-case digits", good, NMEA_FIX_VALID, nullptr},
        {"lower-case digits", lower, NMEA_FIX_VALID, nullptr},
        {"line end after the digits", good + "\r\n", NMEA_FIX_VALID, nullptr},
        {"blank after the digits", good + " ", NMEA_BAD, nullptr},
        {"no star", good.substr(0, good.find('*')), NMEA_BAD, nullptr},
        {"mismatch", wrong, NMEA_BAD, nullptr},
        {"empty", "", NMEA_BAD, nullptr},
        {"other talker", Nmea("GNRMC,010203.000,A,3800.0000,N,12800.0000,E,9.0,10.0,010124,,"), NMEA_OTHER,
         [](const CNmeaParser& p) { EXPECT_NE(p.m_Fix.lat, 0); }},
        {"unknown sentence", Nmea("GPVTG,0.00,T,,,0.00,N,0.00,K,A"), NMEA_OTHER, nullptr},
        {"shorter than a prefix", Nmea("GP"), NMEA_OTHER, nullptr},
    });
    EXPECT_EQ(parser.DecodeNmea(nullptr), NMEA_BAD);
    // Nothing changes on a rejected sentence: the fix is still the first one's.
    EXPECT_EQ(parser.m_Fix.lon, 45720767);
    EXPECT_EQ(parser.m_Fix.lat, 13498996);
}

// A position off the globe (999 degrees became the car's position) is refused in RMC and GGA and
// leaves the fix as it was, and so is a number past every integer; the edges themselves are
// positions.
TEST_F(NmeaParserTest, PositionsOutsideTheWorldAreRefused)
{
    const std::string rmcAt = "GPRMC,010203.000,A,%s,N,%s,E,0.0,,010124,,";
    const std::string ggaAt = "GPGGA,010203.000,%s,N,%s,E,1,07,1.0,55.0";
    auto with = [](const std::string& pattern, const char* lat, const char* lon) {
        char body[128];
        std::snprintf(body, sizeof body, pattern.c_str(), lat, lon);
        return Nmea(body);
    };
    ASSERT_EQ(parser.DecodeNmea(with(rmcAt, "3730.0000", "12700.0000").c_str()), NMEA_FIX_VALID);
    ASSERT_EQ(parser.DecodeNmea(with(ggaAt, "3730.0000", "12700.0000").c_str()), NMEA_OTHER);
    const GpsFix before = parser.m_Fix;
    struct Position {
        const char* name;
        const char* lat;
        const char* lon;
        bool inside;
    } positions[] = {
        {"latitude 999", "99900.0000", "12700.0000", false},
        {"longitude 999", "3730.0000", "99900.0000", false},
        {"latitude 90 and a minute", "9001.0000", "12700.0000", false},
        {"longitude 180 and a minute", "3730.0000", "18001.0000", false},
        {"latitude 89 and 60 minutes and more", "8960.5000", "12700.0000", false},
        {"latitude past every integer", "99999999999999999999999999999999.0", "12700.0000", false},
        {"longitude past every integer", "3730.0000", "99999999999999999999999999999999.0", false},
        {"latitude 90", "9000.0000", "12700.0000", true},
        {"longitude 180", "3730.0000", "18000.0000", true},
    };
    for (const Position& p : positions) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(parser.DecodeNmea(with(rmcAt, p.lat, p.lon).c_str()), p.inside ? NMEA_FIX_VALID : NMEA_ERROR);
        EXPECT_EQ(parser.DecodeNmea(with(ggaAt, p.lat, p.lon).c_str()), p.inside ? NMEA_OTHER : NMEA_ERROR);
        if (!p.inside) {
            EXPECT_EQ(parser.m_Fix.lon, before.lon);
            EXPECT_EQ(parser.m_Fix.lat, before.lat);
            EXPECT_EQ(parser.m_Fix.satUsed, before.satUsed);
        }
    }
}

// Refused sentences are logged by kind: the first at once, then one counted line per minute.
TEST_F(NmeaParserTest, RefusalsAreLoggedOnceAMinutePerKindWithTheirNumber)
{
    UsePrivateRuntimeDir();
    FakeDebugConsole console;
    VirtualClock clock;
    NmeaRejectLog rejects;
    parser.SetRejectLog(&rejects);
    std::string wrong = Nmea("GPRMC,010203.000,A,3730.0000,N,12700.0000,E,0.0,,010124,,");
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    const std::string offWorld = Nmea("GPRMC,010203.000,A,99900.0000,N,12700.0000,E,0.0,,010124,,");
    auto burst = [&](int n) {
        for (int i = 0; i < n; ++i) {
            parser.DecodeNmea(wrong.c_str());
            parser.DecodeNmea(offWorld.c_str());
        }
    };
    burst(500);
    clock.Advance(30000);
    burst(100);
    EXPECT_EQ(rejects.Pending(NmeaReject::Checksum), 599);
    clock.Advance(30000);
    burst(1);
    ASSERT_TRUE(console.WaitFor(u"(position outside the world): 600 since the last line", 2000));
    ASSERT_TRUE(console.WaitFor(u"(checksum): 600 since the last line", 2000));
    // Only this parser's two kinds: a receiver's reader of a test before this one may still log
    // its own refusals to the console.
    std::vector<std::u16string> lines;
    for (const std::u16string& m : console.Messages())
        if (m.rfind(u"[GPS] sentence refused (checksum)", 0) == 0 ||
            m.rfind(u"[GPS] sentence refused (position outside the world)", 0) == 0)
            lines.push_back(m);
    EXPECT_EQ(lines, (std::vector<std::u16string>{
                         u"[GPS] sentence refused (checksum): 1 since the last line",
                         u"[GPS] sentence refused (position outside the world): 1 since the last line",
                         u"[GPS] sentence refused (checksum): 600 since the last line",
                         u"[GPS] sentence refused (position outside the world): 600 since the last line",
                     }));
}

TEST_F(NmeaParserTest, RmcGivesPositionTimeSpeedAndHeading)
{
    Run({
        {"worked example of the datum shift", Nmea("GPRMC,123519.250,A,3730.0000,N,12700.0000,E,2.0,90.0,150324,,"),
         NMEA_FIX_VALID,
         [](const CNmeaParser& p) {
             EXPECT_EQ(p.m_Fix.lon, 45720767);
             EXPECT_EQ(p.m_Fix.lat, 13498996);
             EXPECT_EQ(p.m_Fix.time, 123519250);
             EXPECT_EQ(p.m_Fix.date, 150324);
             EXPECT_EQ(p.m_Fix.speed, 37);
             EXPECT_EQ(p.m_Fix.heading, 900);
             EXPECT_EQ(p.m_bValid, 1u);
             EXPECT_DOUBLE_EQ(p.m_dRawLat, 3730.0);
             EXPECT_DOUBLE_EQ(p.m_dRawLon, 12700.0);
         }},
        {"1 knot keeps the heading", Nmea("GPRMC,123520.000,A,3730.0000,N,12700.0000,E,1.0,180.0,150324,,"),
         NMEA_FIX_VALID,
         [](const CNmeaParser& p) {
             EXPECT_EQ(p.m_Fix.speed, 18);
             EXPECT_EQ(p.m_Fix.heading, 900);
         }},
        {"course 45.5", Nmea("GPRMC,123521.000,A,3730.0000,N,12700.0000,E,5.0,45.5,150324,,"), NMEA_FIX_VALID,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.heading, 455); }},
        {"empty course repeats the last one", Nmea("GPRMC,123522.000,A,3730.0000,N,12700.0000,E,5.0,,150324,,"),
         NMEA_FIX_VALID, [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.heading, 455); }},
        {"a course off the globe is not remembered", Nmea("GPRMC,123522.500,A,99900.0000,N,12700.0000,E,5.0,270.0,150324,,"),
         NMEA_ERROR, [](const CNmeaParser&) {}},
        {"so an empty course after it repeats the last one taken",
         Nmea("GPRMC,123522.750,A,3730.0000,N,12700.0000,E,5.0,,150324,,"), NMEA_FIX_VALID,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.heading, 455); }},
        {"an impossible course is not remembered", Nmea("GPRMC,123522.800,A,3730.0000,N,12700.0000,E,5.0,400.0,150324,,"),
         NMEA_ERROR, [](const CNmeaParser&) {}},
        {"so an empty course after that repeats the last one taken too",
         Nmea("GPRMC,123522.900,A,3730.0000,N,12700.0000,E,5.0,,150324,,"), NMEA_FIX_VALID,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.heading, 455); }},
        {"status V", Nmea("GPRMC,123523.000,V,3730.0000,N,12700.0000,E,0.0,,150324,,"), NMEA_FIX_INVALID,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_bValid, 0u); }},
        {"empty coordinates", Nmea("GPRMC,123524.000,A,,,,,0.0,,150324,,"), NMEA_FIX_VALID,
         [](const CNmeaParser& p) {
             EXPECT_EQ(p.m_Fix.lon, 0);
             EXPECT_EQ(p.m_Fix.lat, 0);
         }},
        {"south and west are taken as north and east", Nmea("GPRMC,123525.000,A,3730.0000,S,12700.0000,W,0.0,,150324,,"),
         NMEA_FIX_VALID, [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.lon, 45720767); }},
        {"a malformed field reads as 0 and the next field is still read",
         Nmea("GPRMC,123526.000,A,3730.0000,N,12700.0000,E,1x2,,150324,,"), NMEA_FIX_VALID,
         [](const CNmeaParser& p) {
             EXPECT_EQ(p.m_Fix.speed, 0);
             EXPECT_EQ(p.m_Fix.date, 150324);
         }},
        {"a sentence cut after its prefix", Nmea("GPRMC,"), NMEA_FIX_INVALID,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.date, 0); }},
    });
}

// A speed no car drives (9999 knots saturates to 3276.7 km/h) is the receiver's fault: the fix
// keeps its position and course and goes on at the speed of the last valid fix; the refusal is
// counted by its kind.
TEST_F(NmeaParserTest, ASpeedNoCarDrivesIsNotTaken)
{
    NmeaRejectLog rejects;
    parser.SetRejectLog(&rejects);
    Run({
        {"90 km/h", Nmea("GPRMC,030021.000,A,3730.0000,N,12700.0000,E,48.6,90.0,150326,,"), NMEA_FIX_VALID,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.speed, 900); }},
        {"9999 knots", Nmea("GPRMC,030022.000,A,3730.0000,N,12700.1000,E,9999.0,90.0,150326,,"), NMEA_FIX_VALID,
         [](const CNmeaParser& p) {
             EXPECT_EQ(p.m_Fix.speed, 900) << "the speed before";
             EXPECT_EQ(p.m_Fix.heading, 900);
             EXPECT_GT(p.m_Fix.lon, 45720767) << "the position is taken";
             EXPECT_EQ(p.m_Fix.time, 30022000);
         }},
        {"300 km/h is a car's", Nmea("GPRMC,030023.000,A,3730.0000,N,12700.2000,E,161.9,90.0,150326,,"),
         NMEA_FIX_VALID, [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.speed, 2998); }},
        {"an absurd speed without a fix", Nmea("GPRMC,030024.000,V,,,,,9999.0,,150326,,"), NMEA_FIX_INVALID,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.speed, 2998); }},
    });
    EXPECT_EQ(rejects.Pending(NmeaReject::NoCarSpeed), 1) << "the first is logged at once, the second counted";
}

TEST_F(NmeaParserTest, AnImpossibleCourseIsLoggedAfterThePositionWasStored)
{
    UsePrivateRuntimeDir();
    FakeDebugConsole console;
    Run({{"course 400", Nmea("GPRMC,101010.000,A,3600.0000,N,12800.0000,E,5.0,400.0,150324,,"), NMEA_ERROR,
          [](const CNmeaParser& p) {
              EXPECT_NE(p.m_Fix.lat, 0);
              EXPECT_EQ(p.m_Fix.time, 101010000);
              EXPECT_EQ(p.m_Fix.speed, 92);
          }}});
    EXPECT_TRUE(console.WaitFor(u"{GPS}Abnormal head(400)", 2000));
}

TEST_F(NmeaParserTest, GsvFillsTheSatelliteTableFourAtATime)
{
    Run({
        {"2 of 3", Nmea("GPGSV,3,2,11,05,10,100,30,06,20,200,31,07,30,300,,08,40,359,33"), NMEA_OTHER,
         [](const CNmeaParser& p) {
             EXPECT_EQ(p.m_Fix.satInView, 11);
             EXPECT_EQ(p.m_Sats[4].prn, 5);
             EXPECT_EQ(p.m_Sats[6].snr, 0);
             EXPECT_EQ(p.m_Sats[7].azimuth, 359);
             EXPECT_EQ(p.m_Sats[3].prn, 0);
         }},
        {"3 of 3", Nmea("GPGSV,3,3,11,09,11,110,40,10,12,120,41,11,13,130,42"), NMEA_SATS_COMPLETE,
         [](const CNmeaParser& p) {
             EXPECT_EQ(p.m_Sats[8].prn, 9);
             EXPECT_EQ(p.m_Sats[10].snr, 42);
             EXPECT_EQ(p.m_Sats[11].prn, 0);
         }},
        {"9 sentences", Nmea("GPGSV,9,1,36,01,10,100,30"), NMEA_ERROR, nullptr},
        {"number 0", Nmea("GPGSV,3,0,11,01,10,100,30"), NMEA_ERROR, nullptr},
        {"number beyond the set", Nmea("GPGSV,2,3,11,01,10,100,30"), NMEA_ERROR, nullptr},
        {"8 of 8 with more in view than the table holds", Nmea("GPGSV,8,8,40,99,1,2,3,98,1,2,3,97,1,2,3,96,1,2,3"),
         NMEA_SATS_COMPLETE, [](const CNmeaParser& p) { EXPECT_EQ(p.m_Sats[31].prn, 96); }},
    });
}

TEST_F(NmeaParserTest, GsaAndGgaFillFixTypeDopsSatellitesAndAltitude)
{
    Run({
        {"GSA 3D", Nmea("GPGSA,A,3,17,28,06,01,30,20,26,13,,,,,1.57,1.1,2.5"), NMEA_OTHER,
         [](const CNmeaParser& p) {
             EXPECT_EQ(p.m_Fix.fixType, 2);
             EXPECT_EQ(p.m_Fix.pdop, 15);
             EXPECT_EQ(p.m_Fix.hdop, 11);
             EXPECT_EQ(p.m_Fix.vdop, 25);
         }},
        {"GSA no fix", Nmea("GPGSA,A,1,,,,,,,,,,,,,,,"), NMEA_OTHER,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.fixType, 0); }},
        {"GGA", Nmea("GPGGA,030719.000,3747.0873,S,17518.8938,E,1,08,1.1,59.9,M,23.7,M,,0000"), NMEA_OTHER,
         [](const CNmeaParser& p) {
             EXPECT_EQ(p.m_Fix.satUsed, 8);
             EXPECT_EQ(p.m_nAltitude, 59);
             EXPECT_EQ(p.m_cGgaQuality, '1');
             EXPECT_EQ(p.m_Fix.drStatus, 0);
         }},
    });
}

TEST_F(NmeaParserTest, TheDeadReckoningDialectReadsModeAndStatusFields)
{
    DialectScope dialect(1, 1);
    Run({
        {"GGA quality 6, bit 2", Nmea("GPGGA,1,3730.0,N,12700.0,E,6,05,1.0,10.0,M,20.0,M,4"), NMEA_OTHER,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.drStatus, 4); }},
        {"GSA after quality 6 clears HDOP", Nmea("GPGSA,A,3,1,2,3,,,,,,,,,,2.0,1.5,1.0"), NMEA_OTHER,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.hdop, 0); }},
        {"GGA quality 1, bit 2", Nmea("GPGGA,1,3730.0,N,12700.0,E,1,05,1.0,10.0,M,20.0,M,12"), NMEA_OTHER,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.drStatus, 5); }},
        {"GGA quality 1, no bit 2", Nmea("GPGGA,1,3730.0,N,12700.0,E,1,05,1.0,10.0,M,20.0,M,3"), NMEA_OTHER,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.drStatus, 1); }},
        {"GGA quality 2 keeps the status", Nmea("GPGGA,1,3730.0,N,12700.0,E,2,05,1.0,10.0,M,20.0,M,4"), NMEA_OTHER,
         [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.drStatus, 1); }},
        {"RMC mode N overrides status A", Nmea("GPRMC,1,A,3730.0,N,12700.0,E,0.0,10.0,150324,,E,N"),
         NMEA_FIX_INVALID, [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.heading, 100); }},
        {"RMC mode A overrides status V, slow or not", Nmea("GPRMC,1,V,3730.0,N,12700.0,E,0.0,10.0,150324,,E,A"),
         NMEA_FIX_VALID, nullptr},
    });
    DialectScope other(1, 0);
    Run({{"other format: the status field itself", Nmea("GPGGA,1,3730.0,N,12700.0,E,1,05,1.0,10.0,M,20.0,M,263"),
          NMEA_OTHER, [](const CNmeaParser& p) { EXPECT_EQ(p.m_Fix.drStatus, 7); }},
         {"other format: validity from the status", Nmea("GPRMC,1,V,3730.0,N,12700.0,E,0.0,10.0,150324,,E,A"),
          NMEA_FIX_INVALID, nullptr}});
}

TEST_F(NmeaParserTest, FieldReadersStopAtTheEndOfTheText)
{
    struct ReaderCase {
        const char* text;
        double value;
        const char* rest;
    };
    const ReaderCase doubles[] = {
        {"12.5,x", 12.5, "x"}, {",x", 0.0, "x"},   {"1.2.3,x", 0.0, "x"}, {"-1.5,x", 0.0, "x"},
        {"7.25*4F", 7.25, "4F"}, {"7.25", 0.0, ""}, {"", 0.0, ""},
    };
    for (const ReaderCase& c : doubles) {
        parser.m_pCursor = c.text;
        EXPECT_DOUBLE_EQ(parser.ReadDouble(), c.value) << c.text;
        EXPECT_STREQ(parser.m_pCursor, c.rest) << c.text;
    }
    const ReaderCase ints[] = {{"42,x", 42, "x"}, {"42", 42, ""}, {"4a2,x", 0, "x"}, {"99999999999999999999,x", 2147483647, "x"}};
    for (const ReaderCase& c : ints) {
        parser.m_pCursor = c.text;
        EXPECT_EQ(parser.ReadInt(), static_cast<int>(c.value)) << c.text;
        EXPECT_STREQ(parser.m_pCursor, c.rest) << c.text;
    }
    const char* chars[][3] = {{"A,x", "A", "x"}, {",x", "", "x"}, {"AB,x", "", "x"}, {"A", "", ""}, {"", "", ""}};
    for (auto& c : chars) {
        parser.m_pCursor = c[0];
        EXPECT_EQ(parser.ReadChar(), c[1][0]) << c[0];
        EXPECT_STREQ(parser.m_pCursor, c[2]) << c[0];
    }
}

} // namespace
