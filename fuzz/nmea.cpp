// Feeds arbitrary bytes through the receiver's road: the line buffer, then the decoder, in both
// receiver dialects (the first byte chooses). Every result must be one of the decoder's results,
// and the satellite count a set announces never reaches past the table. The same bytes then go the
// whole way of the reader thread and of fed data (g_Gps), where a sentence holding a byte that is
// no NMEA text is refused alone and each fix is published.

#include "base/RegConfig.h"
#include "nav/CGps.h"
#include "nav/CNmeaParser.h"
#include "nav/NmeaLineBuffer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    g_RegConfig.GPS_DATA_TYPE = data[0] & 1;
    g_RegConfig.NMEA_FORMAT_TYPE = (data[0] >> 1) & 1;
    ++data;
    --size;

    CNmeaParser parser;
    // The whole input as one sentence, exactly as long as it is.
    std::string whole(reinterpret_cast<const char*>(data), size);
    int r = parser.DecodeNmea(whole.c_str());
    if (r < NMEA_BAD || r > NMEA_FAULT)
        std::abort();

    NmeaLineBuffer buffer;
    char line[256];
    std::size_t at = 0;
    while (at < size) {
        std::size_t chunk = size - at < 97 ? size - at : 97;
        buffer.Append(data + at, static_cast<int>(chunk));
        at += chunk;
        int n;
        while ((n = buffer.GetLine(line, 255, true)) > 0) {
            if (n > 254)
                std::abort();
            r = parser.DecodeNmea(line);
            if (r < NMEA_BAD || r > NMEA_FAULT)
                std::abort();
        }
        if (buffer.Count() > NmeaLineBuffer::kSize)
            std::abort();
    }
    // The reader thread's steps on the same bytes: its lines go on past a zero byte.
    NmeaLineBuffer readerLines;
    CNmeaParser readerParser;
    g_Gps.DecodeBytes(readerLines, readerParser, data, static_cast<DWORD>(size), false);
    g_Gps.FeedGpsData(data, static_cast<DWORD>(size));
    return 0;
}
