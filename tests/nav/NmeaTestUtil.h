#pragma once
// Helpers of the positioning tests: sentences with their checksum, and the registry dialect.

#include "base/RegConfig.h"

#include <cstdio>
#include <string>

// "$" + body + "*" + the XOR checksum in upper-case hexadecimal.
inline std::string Nmea(const std::string& body)
{
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return "$" + body + "*" + hex;
}

// Sets the receiver dialect for one test and puts the defaults back after it.
class DialectScope {
public:
    DialectScope(unsigned dataType, unsigned formatType)
    {
        g_RegConfig.GPS_DATA_TYPE = dataType;
        g_RegConfig.NMEA_FORMAT_TYPE = formatType;
    }
    ~DialectScope()
    {
        g_RegConfig.GPS_DATA_TYPE = 0;
        g_RegConfig.NMEA_FORMAT_TYPE = 0;
    }
};
