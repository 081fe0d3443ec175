#pragma once
// Where the calendar reads the current time: the GPS local time. The GPS reader installs itself
// here once it exists; until then, and whenever it has no time yet, the time reads as year 0.

#include "platform/Types.h"

class IGpsTimeSource {
public:
    virtual ~IGpsTimeSource() = default;
    // Fills st with the GPS local time; year 0 when there is no GPS time yet.
    virtual void GetLocalTime(SYSTEMTIME* st) = 0;
};

namespace GpsTime {
// Installs the source (null removes it). The source must outlive its installation.
void SetSource(IGpsTimeSource* source);
// The GPS local time, or all zero (year 0) when no source is installed.
void GetLocalTime(SYSTEMTIME* st);
} // namespace GpsTime
