#include "base/RegConfig.h"

#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/GpsPortSetup.h"
#include "platform/Clock.h"
#include "platform/Registry.h"

CRegConfig g_RegConfig;

int CheckRegType(CRegConfig& config, const char16_t* name, DWORD* value, DWORD* type)
{
    *value = 0;
    *type = REG_SZ;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kRegConfigKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        DebugLog(u"{CheckRegType} Open RegOpenKey failed(%s)\n", name);
        return 1;
    }
    DWORD size = 0;
    DWORD queried = REG_SZ;
    LONG result = RegQueryValueEx(key, name, nullptr, &queried, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        *type = queried;
        BYTE data[4] = {};
        size = sizeof data;
        result = RegQueryValueEx(key, name, nullptr, &queried, data, &size);
        if (result == ERROR_SUCCESS) {
            *value = GetLE32(data);
        }
    }
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) {
        *value = 0;
        DebugLog(u"{CheckRegType} FAIL Query Value(%s)\n", name);
        return 2;
    }
    DebugLog(u"{CheckRegType} SUCCESS Query Value(%s)(%d)\n", name, static_cast<int>(*value));
    return 0;
}

void CRegConfig::SetDefaults()
{
    *this = CRegConfig();
}

int CRegConfig::ReadAll(IGpsPortSetup* gps)
{
    DWORD value = 0;
    DWORD type = 0;
    auto read = [&](const char16_t* name) { return CheckRegType(*this, name, &value, &type) == 0; };
    // A value read as stored into its member; a failed read keeps the default.
    auto take = [&](const char16_t* name, DWORD& member) {
        if (read(name)) {
            member = value;
        }
    };

    if (read(u"VolumeType")) {
        VolumeType = value > 4 ? 2 : value;
    }
    if (read(u"VolumeLevel")) {
        VolumeLevel = value < 6 ? value : 3;
    }
    MenuType = read(u"MenuType") && value <= 3 ? value : 0;
    if (MenuType == 3) {
        take(u"MenuImage", MenuImage);
    }
    take(u"MuteBtnType", MuteBtnType);
    take(u"PowerBtnType", PowerBtnType);
    take(u"DeviceType", DeviceType);
    take(u"REMOTEUI", REMOTEUI);
    take(u"SplashSound", SplashSound);
    read(u"BTN_CLICK_MSG");
    BTN_CLICK_MSG = type == REG_DWORD ? value : 0;
    read(u"GPS_DATA_TYPE");
    if (type == REG_DWORD) {
        GPS_DATA_TYPE = value;
    } else {
        GPS_DATA_TYPE = 0;
        DebugLog(u"RegGPSDataType(%d)(%d)\n", 0, static_cast<int>(type));
    }

    ReadGpsPort(gps);

    take(u"NMEA_FORMAT_TYPE", NMEA_FORMAT_TYPE);
    if (read(u"MenuAniType")) {
        MenuAniTypePresent = 1;
        if (value < 2) {
            MenuAniType = value;
        }
    }
    take(u"ShowClock", ShowClock);
    take(u"TRAFFIC_MODE", TRAFFIC_MODE);
    take(u"AutoDayNight", AutoDayNight);
    take(u"DisplayType", DisplayType);
    if (DisplayType == 1) {
        take(u"Flags", Flags);
        take(u"FourCC", FourCC);
        take(u"BitCount", BitCount);
        take(u"RYBitMask", RYBitMask);
        take(u"GUBitMask", GUBitMask);
        take(u"BVBitMask", BVBitMask);
        take(u"AlphaBitMask", AlphaBitMask);
    }
    take(u"TollFareType", TollFareType);
    return 1;
}

void CRegConfig::ReadGpsPort(IGpsPortSetup* gps)
{
    DWORD value = 0;
    DWORD type = 0;
    // The port and its speed are both needed: without either the reader gets port 1 at 9600.
    auto readPort = [&](const char16_t* name, DWORD& member) {
        if (CheckRegType(*this, name, &value, &type) != 0) {
            if (gps != nullptr) {
                gps->SetGPSPortBaudType(1, 9600, 0, 0);
            }
            DebugLog(u"{Registry Read Fail}Open %s failed\n", name);
            return false;
        }
        member = value;
        return true;
    };
    if (!readPort(u"GPS_PORT_TYPE", GPS_PORT_TYPE) || !readPort(u"GPS_BAUD_TYPE", GPS_BAUD_TYPE)) {
        return;
    }

    int mode = CheckRegType(*this, u"GPS_PORT_MODE", &value, &type);
    if (mode == 2) {
        GpsPortModePresent = 0;
        if (gps != nullptr) {
            gps->SetGPSPortBaudType(GPS_PORT_TYPE, GPS_BAUD_TYPE, 1, 0);
        }
    } else if (mode == 0) {
        GpsPortModePresent = 1;
        if (gps != nullptr) {
            gps->SetGPSPortBaudType(GPS_PORT_TYPE, GPS_BAUD_TYPE, 1, value);
        }
    }

    if (CheckRegType(*this, u"GPS_AUTO_FIND", &value, &type) == 0 && value == 1) {
        DebugLog(u"Start Gps Port, BaudRate Auto Finding\n");
        DWORD start = GetTickCount();
        DWORD found = 0;
        if (gps == nullptr || !gps->FindGpsPort(&found)) {
            DebugLog(u"Auto Find Failed\n");
        } else {
            double seconds = static_cast<double>(GetTickCount() - start) / 1000.0;
            DebugLog(u"End Auto Finding : [Com%d] Time[%.2f]\n", static_cast<int>(found), seconds);
            gps->SetGpsPort(found);
        }
    }
}
