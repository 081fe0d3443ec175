// The decoder against real receiver logs and the decoding of a widely used GPS daemon (.chk
// files in tests/data/nmea). Positions are compared in WGS84 as sent (before the datum shift);
// the system takes every position as north and east, so the daemon's signs are dropped.

#include "support/BuildPaths.h"
#include "nav/CNmeaParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool Number(const std::string& line, const std::string& key, double* v)
{
    std::string k = "\"" + key + "\":";
    auto at = line.find(k);
    if (at == std::string::npos)
        return false;
    *v = std::strtod(line.c_str() + at + k.size(), nullptr);
    return true;
}

double NmeaDegrees(double v)
{
    double d = std::floor(v / 100);
    return d + (v - d * 100) / 60;
}

struct Tally {
    int fixes = 0, positions = 0, courses = 0, satelliteSets = 0, used = 0;
};

void Check(const std::string& file, Tally& t)
{
    std::ifstream in(std::string(NAV_TEST_DATA_DIR) + "/nmea/" + file);
    EXPECT_TRUE(in.good()) << file;
    CNmeaParser::SetRememberedCourse(0.0);
    CNmeaParser parser;
    std::string line, sentence;
    int result = -1;
    bool wholeSet = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("$", 0) == 0) {
            sentence = line;
            result = parser.DecodeNmea(line.c_str());
            EXPECT_NE(result, NMEA_BAD) << line;
            // A satellite set is compared only when the log holds it from its first sentence.
            if (line.rfind("$GPGSV,", 0) == 0 && line.find(",1,", 6) == line.find(',', 7))
                wholeSet = true;
            continue;
        }
        SCOPED_TRACE(file + ": " + sentence);
        double v;
        const GpsFix& fix = parser.m_Fix;
        if (sentence.rfind("$GPRMC,", 0) == 0 && line.find("\"TPV\"") != std::string::npos) {
            EXPECT_TRUE(result == NMEA_FIX_VALID || result == NMEA_FIX_INVALID) << result;
            ++t.fixes;
            double mode = 0;
            Number(line, "mode", &mode);
            EXPECT_EQ(parser.m_bValid, mode >= 2 ? 1u : 0u);
            auto time = line.find("\"time\":\"");
            if (time != std::string::npos) {
                int y, mo, d, h, mi;
                double s;
                EXPECT_EQ(std::sscanf(line.c_str() + time + 8, "%d-%d-%dT%d:%d:%lfZ", &y, &mo, &d, &h, &mi, &s), 6);
                EXPECT_EQ(fix.date, d * 10000 + mo * 100 + y % 100);
                int ms = static_cast<int>(std::lround(s * 1000));
                EXPECT_NEAR(fix.time, (h * 10000 + mi * 100) * 1000 + ms, 1); // trunc of hhmmss.sss * 1000
            }
            if (Number(line, "lat", &v)) {
                ++t.positions;
                EXPECT_NEAR(NmeaDegrees(parser.m_dRawLat), std::fabs(v), 1e-8);
                EXPECT_TRUE(Number(line, "lon", &v));
                EXPECT_NEAR(NmeaDegrees(parser.m_dRawLon), std::fabs(v), 1e-8);
            }
            if (Number(line, "speed", &v)) {
                EXPECT_NEAR(fix.speed, v * 36, 1.0); // m/s against tenths of km/h, truncated
            }
            if (Number(line, "track", &v) && fix.speed > 20) {
                ++t.courses;
                EXPECT_NEAR(fix.heading, v * 10, 1.0);
            }
        }
        if (sentence.rfind("$GPGSV,", 0) == 0 && result == NMEA_SATS_COMPLETE && wholeSet &&
            line.find("\"satellites\"") != std::string::npos) {
            ++t.satelliteSets;
            EXPECT_TRUE(Number(line, "nSat", &v));
            EXPECT_EQ(fix.satInView, v);
            std::size_t at = 0;
            for (int i = 0; (at = line.find("{\"PRN\":", at)) != std::string::npos; ++i, ++at) {
                std::string sat = line.substr(at, line.find('}', at) - at);
                if (i >= kGpsSatellites) {
                    ADD_FAILURE() << "more satellites than the table holds";
                    break;
                }
                double prn = 0, el = 0, az = 0, ss = 0;
                Number(sat, "PRN", &prn);
                Number(sat, "ss", &ss);
                EXPECT_EQ(parser.m_Sats[i].prn, prn) << i;
                // The daemon leaves out a direction it cannot use (no azimuth); the system keeps
                // whatever digits came.
                if (Number(sat, "el", &el) && Number(sat, "az", &az)) {
                    EXPECT_EQ(parser.m_Sats[i].elevation, el) << i;
                    EXPECT_EQ(parser.m_Sats[i].azimuth, az) << i;
                }
                EXPECT_EQ(parser.m_Sats[i].snr, ss) << i;
            }
        }
        if (sentence.rfind("$GPGGA,", 0) == 0 && line.find("\"SKY\"") != std::string::npos &&
            Number(line, "uSat", &v)) {
            ++t.used;
            EXPECT_EQ(fix.satUsed, v);
        }
    }
}

TEST(NmeaReference, DecodingAgreesWithTheDaemonOnRealReceiverLogs)
{
    struct Log {
        const char* file;
        int minFixes;
    };
    const Log logs[] = {
        {"bu353s4.log.chk", 20}, {"garmin-geko201.log.chk", 1}, {"haicom-305N.log.chk", 60},
        {"myguide-3100.log.chk", 10}, {"nmea-fuzzy-cases.log.chk", 7},
    };
    Tally all;
    for (const Log& log : logs) {
        Tally t;
        Check(log.file, t);
        EXPECT_GE(t.fixes, log.minFixes) << log.file;
        all.positions += t.positions;
        all.courses += t.courses;
        all.satelliteSets += t.satelliteSets;
        all.used += t.used;
    }
    // Every kind of value was compared somewhere.
    EXPECT_GT(all.positions, 50);
    EXPECT_GT(all.courses, 20);
    EXPECT_GT(all.satelliteSets, 20);
    EXPECT_GT(all.used, 20);
}

} // namespace
