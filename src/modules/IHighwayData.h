#pragma once
// The highway-data engine ("HwDalU.so"): interchanges, junctions, rest areas and tollgates of
// the highways (Korea.ghw and Korea.ghd). The guidance engine is handed its pair; the route
// control asks it for interchange names.

#include "platform/Types.h"

// Capacity of the name GetIcName writes (units, with the terminator).
inline constexpr int kIcNameUnits = 64;

class IHighwayData {
public:
    virtual DWORD GetModuleVersion() = 0;

    // Opens the facility file and the detail file. Non-zero success.
    virtual DWORD Open(const char16_t* ghwPath, const char16_t* ghdPath) = 0;
    virtual void Close() = 0;
    // The name of interchange id into name (kIcNameUnits units). 1 found, 0 not.
    virtual int GetIcName(DWORD id, char16_t* name) = 0;

protected:
    ~IHighwayData() = default;
};
