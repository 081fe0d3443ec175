#include "DemoSettings.h"

#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"

#include <memory>

// The defaults and the first start's changes as the navigator applies them (the registry of the
// demo device names no clock, volume or toll class), the map at its standard centre, and the
// shortcut panel's mode byte set to use. The file holds the image byte for byte.
std::vector<std::uint8_t> DemoSettingsFile()
{
    const auto profile = std::make_unique<CProfile>();
    ApplyFirstStart(*profile);
    profile->SetU32(PS_MAP, MAP_LON, static_cast<std::uint32_t>(kMapDefaultLon));
    profile->SetU32(PS_MAP, MAP_LAT, static_cast<std::uint32_t>(kMapDefaultLat));
    profile->Byte(PS_MISC, MISC_SHORTCUT_MODE) = 1;
    const BYTE* image = profile->Image();
    return {image, image + kProfileFileSize};
}
