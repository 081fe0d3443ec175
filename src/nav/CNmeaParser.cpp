#include "nav/CNmeaParser.h"

#include "base/DebugLog.h"
#include "base/RegConfig.h"
#include "nav/DatumShift.h"
#include "nav/NmeaRejectLog.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The course of the last RMC sentence that had one, whichever parser read it.
std::atomic<double> g_dCourse{0.0};

bool EndsField(char c) { return c == ',' || c == '*'; }

std::int32_t TruncI32(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::int16_t TruncI16(double v)
{
    std::int32_t i = TruncI32(v);
    if (i > 32767)
        return 32767;
    if (i < -32768)
        return -32768;
    return static_cast<std::int16_t>(i);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// NMEA positions are ddmm.mmmm (latitude) and dddmm.mmmm (longitude). Any number a line may hold
// (a field of a hundred digits too) gives degrees, which the world's bounds then refuse.
double NmeaDegrees(double v)
{
    const double degrees = std::trunc(v / 100);
    return degrees + (v - degrees * 100) / 60;
}

bool NmeaDialect() { return g_RegConfig.GPS_DATA_TYPE != 0 && g_RegConfig.NMEA_FORMAT_TYPE == 1; }

} // namespace

// Sentences by their first seven characters; the fields each one reads are listed at its decoder.
const CNmeaParser::Sentence CNmeaParser::kSentences[] = {
    {"$GPRMC,", &CNmeaParser::DecodeRmc},
    {"$GPGSA,", &CNmeaParser::DecodeGsa},
    {"$GPGSV,", &CNmeaParser::DecodeGsv},
    {"$GPGGA,", &CNmeaParser::DecodeGga},
};

double CNmeaParser::RememberedCourse() { return g_dCourse.load(std::memory_order_relaxed); }
void CNmeaParser::SetRememberedCourse(double course) { g_dCourse.store(course, std::memory_order_relaxed); }

void CNmeaParser::Init()
{
    m_Fix = GpsFix{};
    for (GpsSatellite& s : m_Sats)
        s = GpsSatellite{};
    m_bValid = 0;
    m_cGgaQuality = '6';
    m_nTakenSpeed = 0;
}

void CNmeaParser::SkipField()
{
    while (*m_pCursor != '\0' && !EndsField(*m_pCursor))
        ++m_pCursor;
    if (*m_pCursor != '\0')
        ++m_pCursor;
}

int CNmeaParser::ReadInt()
{
    std::int64_t v = 0;
    while (*m_pCursor >= '0' && *m_pCursor <= '9') {
        if (v < 100000000000LL)
            v = v * 10 + (*m_pCursor - '0');
        ++m_pCursor;
    }
    char end = *m_pCursor;
    if (end == '\0')
        return static_cast<int>(v > 2147483647LL ? 2147483647LL : v);
    if (!EndsField(end)) {
        SkipField();
        return 0;
    }
    ++m_pCursor;
    return static_cast<int>(v > 2147483647LL ? 2147483647LL : v);
}

double CNmeaParser::ReadDouble()
{
    double v = 0.0;
    double divisor = 0.0; // 0 before the '.'
    for (;;) {
        char c = *m_pCursor;
        if (c >= '0' && c <= '9') {
            if (divisor == 0.0) {
                v = v * 10 + (c - '0');
            } else {
                divisor *= 10;
                v += (c - '0') / divisor;
            }
            ++m_pCursor;
        } else if (c == '.' && divisor == 0.0) {
            divisor = 1.0;
            ++m_pCursor;
        } else if (EndsField(c)) {
            ++m_pCursor;
            return v;
        } else {
            // A second '.', any other character or the end of the text.
            SkipField();
            return 0.0;
        }
    }
}

char CNmeaParser::ReadChar()
{
    char c = *m_pCursor;
    if (c == '\0')
        return 0;
    if (c == ',') {
        ++m_pCursor;
        return 0;
    }
    if (EndsField(m_pCursor[1])) {
        m_pCursor += 2;
        return c;
    }
    SkipField();
    return 0;
}

int CNmeaParser::ReadChecksum()
{
    int v = 0;
    int digit;
    while ((digit = HexDigit(*m_pCursor)) >= 0) {
        v = (v * 16 + digit) & 0xFF;
        ++m_pCursor;
    }
    char end = *m_pCursor;
    if (end == '\0' || end == '\r' || end == '\n')
        return v;
    return 0;
}

bool CNmeaParser::InsideWorld(double lat, double lon)
{
    return NmeaDegrees(lat) <= 90.0 && NmeaDegrees(lon) <= 180.0;
}

int CNmeaParser::Refuse(NmeaReject kind, int result)
{
    if (m_pRejects)
        m_pRejects->Note(kind);
    return result;
}

void CNmeaParser::ToHundredthSeconds(double lon, double lat)
{
    m_Fix.lon = RadiansToHundredthSeconds(lon);
    m_Fix.lat = RadiansToHundredthSeconds(lat);
}

int CNmeaParser::DecodeNmea(const char* s)
{
    if (s == nullptr)
        return NMEA_BAD;
    const char* star = std::strchr(s, '*');
    if (*s == '\0')
        return NMEA_BAD;
    if (star == nullptr)
        return Refuse(NmeaReject::Checksum, NMEA_BAD);
    unsigned char sum = 0;
    for (const char* p = s + 1; p < star; ++p)
        sum ^= static_cast<unsigned char>(*p);
    m_pCursor = star + 1;
    if (sum != ReadChecksum())
        return Refuse(NmeaReject::Checksum, NMEA_BAD);
    if (std::strlen(s) < 7)
        return NMEA_OTHER;
    for (const Sentence& row : kSentences)
        if (std::memcmp(s, row.prefix, 7) == 0) {
            m_pCursor = s + 7;
            return (this->*row.decode)();
        }
    return NMEA_OTHER;
}

// $GPRMC,hhmmss.sss,status,ddmm.mmmm,N/S,dddmm.mmmm,E/W,knots,course,ddmmyy,magvar
//        [,var E/W,mode]  (the last two in the dead-reckoning dialect)
int CNmeaParser::DecodeRmc()
{
    double time = ReadDouble();
    char status = ReadChar();
    double lat = ReadDouble();
    ReadChar(); // N/S: positions are taken as north
    double lon = ReadDouble();
    ReadChar(); // E/W: positions are taken as east
    double knots = ReadDouble();
    const bool hasCourse = *m_pCursor != ',';
    double readCourse = 0.0;
    if (hasCourse)
        readCourse = ReadDouble();
    else
        ++m_pCursor; // no course: the remembered one stays
    int date = ReadInt();
    ReadDouble(); // magnetic variation
    const bool dialect = NmeaDialect();
    char mode = 0;
    if (dialect) {
        ReadChar(); // variation direction
        mode = ReadChar();
    }

    if (!InsideWorld(lat, lon))
        return Refuse(NmeaReject::OutOfWorld, NMEA_ERROR);
    // Remembered only for a sentence taken and a course of the compass: a refused one's course is
    // no course of the car, and would stand for every empty course after it.
    if (hasCourse && readCourse >= 0.0 && readCourse <= 360.0)
        SetRememberedCourse(readCourse);
    // A speed no car drives (9999 knots saturates to 3276.7 km/h) is the receiver's fault, not the
    // car's: the fix keeps its position and course and goes on at the speed of the last valid fix,
    // so that nothing carries the car on at that speed.
    std::int16_t speed = TruncI16(knots * 18.52);
    if (speed > kCarTopSpeed) {
        Refuse(NmeaReject::NoCarSpeed, 0);
        speed = static_cast<std::int16_t>(m_nTakenSpeed);
    }
    const bool validNow = dialect ? mode != 'N' : status == 'A';
    if (validNow)
        m_nTakenSpeed = speed;
    m_dRawLat = lat;
    m_dRawLon = lon;
    if (lat == 0.0 && lon == 0.0) {
        m_Fix.lon = 0;
        m_Fix.lat = 0;
    } else {
        ShiftDatumToBessel(&lon, &lat);
        ToHundredthSeconds(lon, lat);
    }
    m_Fix.date = date;
    m_Fix.time = TruncI32(time * 1000);
    m_Fix.speed = speed;

    if (m_Fix.speed > 20 || g_RegConfig.GPS_DATA_TYPE != 0) {
        double course = hasCourse ? readCourse : RememberedCourse();
        if (course < 0.0 || course > 360.0) {
            DebugLog(u"{GPS}Abnormal head(%d)", TruncI32(course));
            return NMEA_ERROR;
        }
        m_Fix.heading = TruncI16(course * 10);
        if (dialect) {
            m_bValid = mode != 'N' ? 1 : 0;
            return m_bValid ? NMEA_FIX_VALID : NMEA_FIX_INVALID;
        }
    }
    m_bValid = status == 'A' ? 1 : 0;
    return m_bValid ? NMEA_FIX_VALID : NMEA_FIX_INVALID;
}

// $GPGSA,selection mode,fix mode 1..3,12 x satellite number,PDOP,HDOP,VDOP
int CNmeaParser::DecodeGsa()
{
    ReadChar(); // selection mode
    char fixMode = ReadChar();
    m_Fix.fixType = static_cast<std::uint8_t>(fixMode - '1');
    for (int i = 0; i < 12; ++i)
        ReadInt();
    m_Fix.pdop = TruncI16(ReadDouble() * 10);
    m_Fix.hdop = TruncI16(ReadDouble() * 10);
    m_Fix.vdop = TruncI16(ReadDouble() * 10);
    if (NmeaDialect() && m_cGgaQuality == '6')
        m_Fix.hdop = 0;
    return NMEA_OTHER;
}

// $GPGSV,sentences n,number k,satellites in view m,4 x {number,elevation,azimuth,SNR}
int CNmeaParser::DecodeGsv()
{
    int n = ReadInt();
    int k = ReadInt();
    int m = ReadInt();
    if (n < 1 || n > 8 || k < 1 || k > n)
        return NMEA_ERROR;
    m_Fix.satInView = static_cast<std::uint8_t>(m);
    int last = 4 * k < m ? 4 * k : m;
    for (int i = 4 * (k - 1); i < last; ++i) {
        m_Sats[i].prn = static_cast<std::uint16_t>(ReadInt());
        m_Sats[i].elevation = static_cast<std::uint16_t>(ReadInt());
        m_Sats[i].azimuth = static_cast<std::uint16_t>(ReadInt());
        m_Sats[i].snr = static_cast<std::uint16_t>(ReadInt());
    }
    return k < n ? NMEA_OTHER : NMEA_SATS_COMPLETE;
}

// $GPGGA,time,lat,N/S,lon,E/W,quality,satellites used,HDOP,altitude
//        [,M,geoid separation,M,dead-reckoning status]  (read when GPS_DATA_TYPE is non-zero)
int CNmeaParser::DecodeGga()
{
    ReadDouble();
    const double lat = ReadDouble();
    ReadChar();
    const double lon = ReadDouble();
    ReadChar();
    if (!InsideWorld(lat, lon))
        return Refuse(NmeaReject::OutOfWorld, NMEA_ERROR);
    m_cGgaQuality = ReadChar();
    m_Fix.satUsed = static_cast<std::uint8_t>(ReadInt());
    ReadDouble(); // HDOP: taken from GSA
    m_nAltitude = TruncI32(ReadDouble());
    if (g_RegConfig.GPS_DATA_TYPE == 0)
        return NMEA_OTHER;
    ReadChar();
    ReadDouble();
    ReadChar();
    int s = ReadInt();
    if (g_RegConfig.NMEA_FORMAT_TYPE == 1) {
        if (m_cGgaQuality == '6')
            m_Fix.drStatus = (s & 4) ? 4 : 0;
        else if (m_cGgaQuality == '1')
            m_Fix.drStatus = (s & 4) ? 5 : 1;
    } else {
        m_Fix.drStatus = static_cast<std::uint8_t>(s);
    }
    return NMEA_OTHER;
}
