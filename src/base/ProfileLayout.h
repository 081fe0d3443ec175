#pragma once
// Byte layout of the settings image and of Pelu_config2.bin. The image is the file, byte for
// byte: a 12-byte head followed by the sections in this order. Fields are named by section and
// offset inside the section; many callers name them by their offset in the file instead (Screen
// byte 42 is file byte 78). Multi-byte fields are little-endian and may sit at any byte position.
//
//   file offset  size  content
//   0            2     u16 minor version (2)
//   2            2     u16 major version (6)
//   4            4     u32 date of the last full save: year << 16 | month << 8 | day
//   8            4     u32 reserved, written back as read
//   12           24    Map
//   36           128   Screen
//   164          524   Guide
//   688          40    RouteOpt
//   728          820   Function
//   1548         20    Search
//   1568         96    SearchAround
//   1664         128   Misc
//   1792         32    Traffic
//   1824               end

#include "base/ByteOrder.h"
#include "platform/Types.h"

#include <cstdint>

enum ProfileSection : int {
    PS_HEAD = 0,
    PS_MAP,
    PS_SCREEN,
    PS_GUIDE,
    PS_ROUTEOPT,
    PS_FUNCTION,
    PS_SEARCH,
    PS_SEARCHAROUND,
    PS_MISC,
    PS_TRAFFIC,
    PS_COUNT
};

struct ProfileSectionInfo {
    DWORD fileOffset;
    DWORD size;
};

inline constexpr ProfileSectionInfo kProfileSections[PS_COUNT] = {
    {0, 12}, {12, 24}, {36, 128}, {164, 524}, {688, 40}, {728, 820}, {1548, 20}, {1568, 96}, {1664, 128}, {1792, 32},
};

inline constexpr DWORD kProfileFileSize = 1824;
inline constexpr WORD kProfileMinorVersion = 2;
inline constexpr WORD kProfileMajorVersion = 6;
// A profile file is read or written only when its size lies in this range.
inline constexpr DWORD kProfileMinFileSize = 100;
inline constexpr DWORD kProfileMaxFileSize = 10000;

constexpr DWORD SectionOffset(ProfileSection s) { return kProfileSections[s].fileOffset; }
constexpr DWORD SectionSize(ProfileSection s) { return kProfileSections[s].size; }

static_assert(SectionOffset(PS_TRAFFIC) + SectionSize(PS_TRAFFIC) == kProfileFileSize);
static_assert(SectionOffset(PS_SCREEN) + 42 == 78);
static_assert(SectionOffset(PS_GUIDE) == 164);

// Head fields (offsets in the head).
inline constexpr DWORD HEAD_MINOR = 0;
inline constexpr DWORD HEAD_MAJOR = 2;
inline constexpr DWORD HEAD_DATE = 4;
inline constexpr DWORD HEAD_RESERVED = 8;

// Map section fields.
inline constexpr DWORD MAP_LON = 0;
inline constexpr DWORD MAP_LAT = 4;
inline constexpr DWORD MAP_LEVEL = 8;
inline constexpr DWORD MAP_VIEW = 12;
inline constexpr DWORD MAP_ODOMETER = 16;
inline constexpr DWORD MAP_VIEW2 = 20;
inline constexpr DWORD kMapSectionSize = 24;

// The map centre is kept inside these ranges; outside values are replaced by the defaults.
inline constexpr std::int32_t kMapLonMin = 44000000;
inline constexpr std::int32_t kMapLonMax = 47000000;
inline constexpr std::int32_t kMapLatMin = 11000000;
inline constexpr std::int32_t kMapLatMax = 14500000;
inline constexpr std::int32_t kMapDefaultLon = 45703412;
inline constexpr std::int32_t kMapDefaultLat = 13510565;
inline constexpr std::int32_t kMapDefaultLevel = 8;

// Guide section: two sets of blocks, one per guide mode; the set of the guide mode is in force.
inline constexpr DWORD GUIDE_VOICE = 0;    // 100 bytes a mode
inline constexpr DWORD GUIDE_ALERT = 200;  // 40 bytes a mode
inline constexpr DWORD GUIDE_ITEM = 280;   // 40
inline constexpr DWORD GUIDE_CAUTION = 360; // 40
inline constexpr DWORD GUIDE_LED = 440;    // 40
inline constexpr DWORD GUIDE_MODE = 520;   // u32
inline constexpr DWORD kVoiceBlockSize = 100;
inline constexpr DWORD kGuideBlockSize = 40;

// Voice block fields.
inline constexpr DWORD VOICE_NAME = 0; // UTF-16 [32]
inline constexpr DWORD kVoiceNameUnits = 32;
inline constexpr DWORD VOICE_TYPE = 64;
inline constexpr DWORD VOICE_GUIDE_VOLUME = 65;
inline constexpr DWORD VOICE_WARN_VOLUME = 66;
inline constexpr DWORD VOICE_EFFECT_VOLUME = 67;
inline constexpr DWORD VOICE_TRAFFIC_REPORT = 68;
inline constexpr DWORD VOICE_TOLL_CLASS = 69;
inline constexpr DWORD VOICE_HOURLY_CHIME = 70;
inline constexpr DWORD VOICE_DISTANCE_SHOWN = 71;
inline constexpr DWORD VOICE_TRAFFIC_POPUP = 72;
inline constexpr DWORD VOICE_TBT_MODE = 73;
inline constexpr DWORD VOICE_TOURIST_MODE = 74;
inline constexpr DWORD VOICE_AD_WHILE_DRIVING = 75;

// Guidance-item block: item 14 is the notice-entry switch.
inline constexpr DWORD ITEM_NOTICE_ENTRY = 14;

// Screen section fields used by the store itself.
inline constexpr DWORD SCREEN_CLOCK_X = 0;
inline constexpr DWORD SCREEN_CLOCK_Y = 4;
inline constexpr DWORD SCREEN_MAP_COLOURS = 41;
inline constexpr DWORD SCREEN_CLOCK = 56;
inline constexpr DWORD SCREEN_TRAFFIC_ON_MAP = 64;
inline constexpr DWORD SCREEN_NEWS_ON_MAP = 65;

// RouteOpt section: route types of the three alternatives.
inline constexpr DWORD ROUTEOPT_TYPE1 = 1;
inline constexpr DWORD ROUTEOPT_TYPE2 = 2;
inline constexpr DWORD ROUTEOPT_TYPE3 = 3;
// RouteOpt section: what route control reads of the route settings.
inline constexpr DWORD ROUTEOPT_TRAFFIC_WEIGHT = 7;
inline constexpr DWORD ROUTEOPT_INCIDENTS = 8;
inline constexpr DWORD ROUTEOPT_TIMED_RESTRICTIONS = 9;
inline constexpr DWORD ROUTEOPT_USE_LEARNED = 10;
inline constexpr DWORD ROUTEOPT_LEARNING = 11;
inline constexpr DWORD ROUTEOPT_LEAVE_BY_CHOICE = 12;
inline constexpr DWORD ROUTEOPT_DIRECT_TO_GOAL = 13;
inline constexpr DWORD ROUTEOPT_PREF_HIGHWAY = 14; // 14..21: highway, city highway, national, local,
                                                   // left turn, right turn, straight on, U-turn
inline constexpr DWORD ROUTEOPT_VEHICLE_HEADING = 22;
inline constexpr DWORD ROUTEOPT_AVOID_TOLLGATES = 23;
inline constexpr DWORD ROUTEOPT_AVOID_MOTORWAYS = 24;
inline constexpr DWORD ROUTEOPT_HIPASS = 25;       // 0 not asked, 1 avoid, 2 keep
// Function section: the map level shown after a route search (0 off).
inline constexpr DWORD FUNCTION_ROUTE_LEVEL = 6;

// Function section fields used by the store itself.
inline constexpr DWORD FUNCTION_CONSENT_SCREEN = 15;
inline constexpr DWORD FUNCTION_AD_BANNER = 16;
inline constexpr DWORD FUNCTION_DEST_POPUP = 17;
inline constexpr DWORD FUNCTION_VOLUME_LEVEL = 32;
inline constexpr DWORD FUNCTION_RECORDS = 64; // three records of 252 bytes
inline constexpr DWORD kFunctionRecordSize = 252;

// Misc section fields of the search and photo screens.
inline constexpr DWORD MISC_ONROUTE_POI_KIND = 0;    // i32: the on-route POI kind the map screen
                                                     // writes, set in memory by the on-route search
inline constexpr DWORD MISC_SLIDE_INTERVAL = 56;     // u32 seconds of the photo slide show (0 none)
inline constexpr DWORD MISC_SEARCH_AREA_FILTER = 70; // u8 area of the unified search: 1 nationwide,
                                                     // 2 my zone
inline constexpr DWORD MISC_SHORTCUT_MODE = 68;      // u8 mode of the shortcut panel: 1 use, 0 edit

// Save codes of ProfileSave; compared for equality, never combined.
inline constexpr DWORD PROFILE_SAVE_MAP = 2;
inline constexpr DWORD PROFILE_SAVE_SCREEN = 4;
inline constexpr DWORD PROFILE_SAVE_GUIDE = 8;
inline constexpr DWORD PROFILE_SAVE_SEARCH = 32;
inline constexpr DWORD PROFILE_SAVE_ROUTEOPT = 64;
inline constexpr DWORD PROFILE_SAVE_FUNCTION = 128;
inline constexpr DWORD PROFILE_SAVE_SEARCHAROUND = 512;
inline constexpr DWORD PROFILE_SAVE_MISC = 4096;
inline constexpr DWORD PROFILE_SAVE_TRAFFIC = 8192;
inline constexpr DWORD PROFILE_SAVE_ALL = 9215;

// The traffic mode that means "no TPEG traffic".
inline constexpr int kTrafficModeNone = 99;
