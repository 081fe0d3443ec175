#pragma once
// The traffic-information engine ("mTrafficU.so"): traffic along the route for guidance, fed by
// the navigation thread with the car's position.
//
// Callers and what they rely on:
// - Module initialisation: Open(ITpeg interface or null in traffic mode 99, Data folder, version
//   value) non-zero success; in traffic mode 99 OpenLinkTable("<Data>\\Trafficinfo.gtt") non-zero
//   success.
// - Navigation thread: UpdateMatched(the matched position record as 18 words, the link's traffic
//   value, seconds since 1970) on a link, else Update(lon, lat, heading-speed word, seconds).

#include "platform/Types.h"

class ITpeg;

class ITrafficInfo {
public:
    virtual DWORD GetModuleVersion() = 0;

    // version: (major << 6) | minor of the application.
    virtual DWORD Open(ITpeg* tpeg, const char16_t* dataFolder, SHORT version) = 0;
    virtual int OpenLinkTable(const char16_t* path) = 0;
    virtual void Update(LONG lon, LONG lat, DWORD headingSpeed, DWORD seconds) = 0;
    virtual void UpdateMatched(const DWORD record[18], DWORD linkValue, DWORD seconds) = 0;

protected:
    ~ITrafficInfo() = default;
};
