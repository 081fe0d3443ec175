#pragma once
// CRegConfig: the device settings the head unit's maker keeps as DWORD values in the registry key
// HKEY_LOCAL_MACHINE\SOFTWARE\VKD\PeLu. g_RegConfig is the one instance; the members keep the
// values' names and are read by the other subsystems. Construction sets the defaults only; the
// program calls ReadAll once at start, after the GPS reader exists and after g_Profile.Init, and
// before the profile is loaded. The values are never written back.

#include "platform/Types.h"

class IGpsPortSetup;

inline constexpr const char16_t* kRegConfigKey = u"SOFTWARE\\VKD\\PeLu";

class CRegConfig {
public:
    CRegConfig() = default;
    virtual ~CRegConfig() = default;

    // Back to the defaults of every member.
    void SetDefaults();
    // Reads every value in the fixed order and applies its rule; hands the GPS port settings to
    // gps (none: not handed) and runs the port search when GPS_AUTO_FIND is 1. Returns 1.
    int ReadAll(IGpsPortSetup* gps);

    DWORD VolumeType = 0;
    DWORD VolumeLevel = 0xFFFFFFFFu;
    DWORD MenuType = 0;
    DWORD MenuImage = 0;
    DWORD MuteBtnType = 0;
    DWORD PowerBtnType = 1;
    DWORD DeviceType = 0;
    DWORD SplashSound = 1;
    DWORD GPS_DATA_TYPE = 0;
    DWORD NMEA_FORMAT_TYPE = 0;
    DWORD GPS_PORT_TYPE = 1;
    DWORD GPS_BAUD_TYPE = 9600;
    DWORD GpsPortModePresent = 0;
    DWORD Reserved = 0;
    DWORD BTN_CLICK_MSG = 0;
    DWORD REMOTEUI = 0;
    DWORD MenuAniType = 0xFFFFFFFFu;
    DWORD MenuAniTypePresent = 0;
    DWORD ShowClock = 0xFFFFFFFFu;
    DWORD TRAFFIC_MODE = 99;
    DWORD AutoDayNight = 0;
    DWORD DisplayType = 0;
    DWORD Flags = 64;
    DWORD FourCC = 0;
    DWORD BitCount = 16;
    DWORD RYBitMask = 0xF800;
    DWORD GUBitMask = 0x07E0;
    DWORD BVBitMask = 0x001F;
    DWORD AlphaBitMask = 0;
    DWORD TollFareType = 1;

private:
    void ReadGpsPort(IGpsPortSetup* gps);
};

// Reads one DWORD value of the key: 0 read, 1 the key failed to open, 2 the value failed to read.
// On failure value is 0 and type 1 (REG_SZ) unless the size query found the value's type.
int CheckRegType(CRegConfig& config, const char16_t* name, DWORD* value, DWORD* type);

extern CRegConfig g_RegConfig;
