#pragma once
// CNmeaParser: one NMEA 0183 sentence at a time into the fields of a GpsFix and a satellite table.
// Four sentences are decoded ($GPRMC, $GPGSA, $GPGSV, $GPGGA), dispatched through a table by
// their first seven characters; every other sentence (other talkers too) is NMEA_OTHER. The RMC
// position is shifted from WGS84 to Bessel 1841 and stored in hundredths of an arc-second.
//
// Two receiver dialects, chosen by the registry values GPS_DATA_TYPE and NMEA_FORMAT_TYPE
// (g_RegConfig): with GPS_DATA_TYPE non-zero and NMEA_FORMAT_TYPE 1 the receiver reports dead
// reckoning in extra GGA fields and validity in the RMC mode indicator.
//
// Every field read stops at the end of the text: no input can make the decoder read outside the
// sentence. A parser belongs to one thread; the remembered course is shared by all parsers.

#include "modules/GpsTypes.h"

class NmeaRejectLog;
enum class NmeaReject : int;

#include <cstdint>

// Results of DecodeNmea.
enum NmeaResult : int {
    NMEA_BAD = 0,           // no sentence, no '*', or checksum mismatch
    NMEA_ERROR = 1,         // GSV numbering out of range, RMC course outside 0..360, or an RMC or
                            // GGA position beyond 90 degrees of latitude or 180 of longitude
    NMEA_FIX_INVALID = 2,   // RMC decoded, fix not valid
    NMEA_OTHER = 3,         // GGA, GSA, a GSV that is not the last of its set, any other sentence
    NMEA_FIX_VALID = 4,     // RMC decoded, fix valid
    NMEA_SATS_COMPLETE = 5, // the last GSV sentence of a set decoded
    NMEA_FAULT = 6,         // a fault while decoding (kept for the callers' result tables)
};

class CNmeaParser {
public:
    CNmeaParser() { Init(); }

    // Clears the fix image and the satellites, valid flag 0, GGA quality '6'. The altitude, the
    // raw position and the remembered course are kept.
    void Init();
    // sentence: a zero-terminated 8-bit line without its CR/LF.
    int DecodeNmea(const char* sentence);
    // Where refused sentences (checksum, position outside the world) are counted and logged; none
    // by default.
    void SetRejectLog(NmeaRejectLog* rejects) { m_pRejects = rejects; }
    // Whether an NMEA latitude (ddmm.mmmm) and longitude (dddmm.mmmm) lie on the globe.
    static bool InsideWorld(double lat, double lon);

    // Field readers: each reads one comma-separated field at the cursor and leaves the cursor
    // after the character that ended it (never past the end of the text). A malformed field reads
    // as 0 and the cursor moves past the field's end.
    int ReadInt();
    double ReadDouble();
    char ReadChar();
    int ReadChecksum();

    void ToHundredthSeconds(double lon, double lat);

    // The remembered course over ground, shared by every parser (degrees).
    static double RememberedCourse();
    static void SetRememberedCourse(double course);

    const char* m_pCursor = nullptr;
    GpsFix m_Fix{};
    GpsSatellite m_Sats[kGpsSatellites]{};
    std::uint32_t m_bValid = 0;
    std::int32_t m_nAltitude = 0;
    double m_dRawLon = 0.0;
    double m_dRawLat = 0.0;
    char m_cGgaQuality = '6';
    // The speed of the last valid RMC (tenths of km/h): a fix reporting a speed no car drives goes
    // on at it.
    int m_nTakenSpeed = 0;

private:
    int DecodeRmc();
    int DecodeGsa();
    int DecodeGsv();
    int DecodeGga();
    void SkipField();
    int Refuse(NmeaReject kind, int result);

    NmeaRejectLog* m_pRejects = nullptr;

    struct Sentence {
        const char* prefix; // the first seven characters
        int (CNmeaParser::*decode)();
    };
    static const Sentence kSentences[];
};
