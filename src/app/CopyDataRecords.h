#pragma once
// The copy-data protocol between the navigator and the other programs of the head unit: the
// request codes (dwData of a WM_COPYDATA sent to the main window), the reply codes, and the byte
// layouts of the records that cross the process boundary. Every record is little-endian and
// byte-packed; the sizes and offsets below are fixed, both sides rely on them.
//
// Header only and free of the frame, so that navpeer (tools/) builds and decodes the same records.
//
// Framing: COPYDATASTRUCT {dwData = request code, cbData = record size, lpData = record}, the
// sender's window (may be null) in wParam. Replies are either posted to the sender's window
// (message number = reply code, the values in wParam and lParam) or sent to it as WM_COPYDATA
// {reply code, size, record} with the main window's handle in wParam.

#include "base/ByteOrder.h"
#include "nav/GuideRecords.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>

// ---- Request codes (dwData) ----
enum : DWORD {
    // Traffic data passed on unchanged to the traffic engine.
    CD_TPEG_0 = 0,
    CD_TPEG_1 = 1,
    CD_TPEG_11 = 11,
    CD_TPEG_15 = 15,
    CD_TPEG_20 = 20,
    CD_TPEG_22 = 22,
    CD_TPEG_24 = 24,

    WM_EXTERNAL_GPS_POSITION = 1030,     // GpsFix (32 bytes)
    WM_USER_EXIT_REQUEST = 1035,         // u32 mode, optional: 1 ask, 2 restart, else exit
    WM_USER_PIP_MODE_1 = 1036,           // split-screen modes: code - 1036
    WM_USER_PIP_MODE_2 = 1037,
    WM_USER_PIP_MODE_OFF = 1038,
    WM_SET_VOLUME = 1039,                // u32 volume 0..65535
    WM_USER_GET_SPEED = 1040,            // answered by the broadcast BM_NOTIFY_SPEED
    WM_USER_ZOOM_IN = 1041,
    WM_USER_ZOOM_OUT = 1042,
    WM_USER_RETURN_TO_MAP = 1043,
    WM_USER_CAR_POSITION = 1044,
    WM_USER_REGISTER_CAMERA = 1045,
    WM_USER_MENU_AROUND = 1046,
    WM_USER_DIRECT_SEARCH_CURSOR = 1047,
    WM_USER_1048 = 1048,
    WM_USER_GUIDE_VOICE_OFF = 1049,
    WM_USER_GUIDE_VOICE_ON = 1050,
    WM_USER_GPS_DATA = 1051,             // NMEA text
    WM_USER_MENU_SEARCH = 1052,
    WM_USER_1053 = 1053,
    WM_USER_MENU_SETUP = 1054,
    WM_USER_MENU_BACK = 1055,
    WM_USER_MENU_GPS = 1056,
    WM_USER_GET_TOTDIST = 1057,
    WM_USER_GET_MAP_POS = 1058,
    WM_USER_GOTO_HOME_FAVORITE = 1059,   // u32 place 0, 1 or 2
    WM_USER_CANCEL_ROUTE = 1060,
    WM_USER_REGISTER_CURSOR_POINT = 1061,
    WM_USER_MENU_RECENT = 1062,
    WM_USER_ROUTE_OVERVIEW = 1063,
    WM_USER_MENU_POINTS = 1064,
    WM_USER_RESET_TOTDIST = 1065,
    WM_USER_SHOW_WGS84_POS = 1066,       // i32 lon, i32 lat in 1/10000 degree, WGS84
    WM_USER_GET_GUIDE_LAYOUT = 1067,
    WM_USER_GET_SCREEN_STATE = 1068,
    WM_USER_VOLUME_LEVEL = 1069,         // u32 level 0..5
    WM_USER_SHOW_POS = 1070,             // i32 lon, i32 lat (1/360000 degree)
    WM_USER_DIRECT_SEARCH_POS = 1072,    // i32 lon, i32 lat
    WM_USER_SET_TOTDIST = 1073,          // u32 km
    WM_USER_GET_START_NAME = 1074,
    WM_USER_GET_GOAL_NAME = 1075,
    WM_EXTERNAL_CAR_ANGEL = 1076,
    WM_USER_MENU_UNITY_SEARCH = 1077,
    WM_USER_MENU_ADDRESS = 1078,
    WM_USER_ADD_WAYPOINT = 1079,         // i32 lon, i32 lat
    WM_USER_GET_ADDRESS = 1080,          // i32 lon, i32 lat
    WM_USER_VOICE_SWITCH = 1081,         // u32 0/1
    WM_USER_HIDE_WINDOW = 1082,
    WM_USER_SHOW_WINDOW = 1083,
    WM_USER_GET_CURSOR_POS = 1084,
    WM_USER_GET_DEVICE_ID = 1085,
    WM_USER_MENU_TRAFFIC = 1086,
    WM_USER_BROADCAST_1042 = 1087,
    WM_USER_ZOOM_BY = 1089,              // i32 level step
    WM_USER_GET_ROUTE_STATE = 1091,
    WM_USER_REGISTER_POS_RECEIVER = 1092,
    WM_USER_GET_ROUTE_DISTTIME = 1093,
    WM_USER_UNREGISTER_LISTENER = 1094,
    WM_USER_GET_GUIDE_VOICE = 1096,
    WM_USER_GUIDE_VOICE_RESTORE = 1097,
    WM_USER_GUIDE_VOICE_MODE2 = 1098,
    WM_USER_PIP_MODE_OTHER = 1099,
    WM_USER_POLICE_COMMAND = 1101,       // u16 count, count PoliceMarkerRecord
    WM_USER_1102 = 1102,                 // accepted, no effect
    WM_USER_REGISTER_LISTENER = 1180,
    WM_USER_SET_GUIDE_MODE = 1183,       // u32 guidance mode
    WM_USER_PHOTO_CHECK = 1188,          // the photos changed: compare the folders again; no reply
    WM_USER_GPS_SET_PORT = 1195,         // u32 port, u32 baud rate
    WM_USER_GET_ADMIN_NAME = 1196,       // i32 lon, i32 lat
    WM_USER_SET_ROUTE_POINT = 1199,      // u32 kind 0 start, 1 waypoint, 2 goal
    WM_USER_SET_DAYNIGHT = 1200,         // u32 value (low byte)
    WM_USER_GET_DAYNIGHT = 1201,
    WM_USER_FORCE_DAYNIGHT = 1208,       // u32 value
    WM_USER_MENU_ADDRESS2 = 2030,
    WM_USER_GET_MYPOINT_NAMES = 2033,
};

// Codes below this are ignored unless they are traffic data; codes from it on without a row get
// no more than the default handling.
inline constexpr DWORD kCopyDataFirstRequest = 1024;

// ---- Reply and pushed-record codes ----
enum : DWORD {
    WM_USER_TOTDIST_REPLY = 1174,        // posted: wParam km
    WM_USER_MAP_POS_REPLY = 1175,        // posted: wParam lon, lParam lat
    WM_USER_SCREEN_STATE_REPLY = 1176,   // posted: wParam screen state
    WM_USER_START_NAME_REPLY = 1177,     // copy data: 100 bytes, UTF-16 text
    WM_USER_GOAL_NAME_REPLY = 1178,      // copy data: 100 bytes
    WM_USER_CAR_ANGLE_REPLY = 1179,      // posted: wParam degrees
    WM_USER_GPS_TEXT_PUSH = 1181,        // pushed: 255-byte text of 13 comma-separated fields
    WM_USER_ADDRESS_REPLY = 1182,        // copy data: 100-byte name or 64 bytes of a POI row
    WM_USER_CURSOR_POS_REPLY = 1184,     // posted: wParam lon, lParam lat
    WM_USER_DEVICE_ID_REPLY = 1185,      // copy data: 512 bytes
    WM_USER_ADMIN_NAME_REPLY = 1197,     // copy data: 100 bytes (wParam 0)
    WM_USER_DAYNIGHT_REPLY = 1202,       // posted: wParam style 0 day, 1 night
    WM_USER_GUIDE_LAYOUT_REPLY = 1203,   // posted: wParam guidance layout
    WM_USER_ROUTE_STATE_REPLY = 1205,    // posted: wParam route count
    WM_USER_ROUTE_DISTTIME_REPLY = 1207, // copy data: u32 metres, u32 time
    WM_USER_MYPOINT_NAMES = 2026,        // pushed: u32 32, u32 n, n names of 32 UTF-16 units
    ADDR_REMOTE_TABLE = 2028,            // pushed: u32 32, u32 n, n address texts of 32 UTF-16 units
};

// ---- Record sizes ----
inline constexpr DWORD kNameReplySize = 100;      // 1177, 1178, 1197 and the name form of 1182
inline constexpr DWORD kAddressPoiReplySize = 64; // the POI-row form of 1182
inline constexpr DWORD kDeviceIdReplySize = 512;  // 1185
inline constexpr DWORD kDistTimeReplySize = 8;    // 1207
inline constexpr DWORD kPositionRequestSize = 8;  // i32 lon, i32 lat
inline constexpr DWORD kGpsTextPushSize = 255;    // 1181
inline constexpr DWORD kRgInfoRecordSize = 308;   // 1198
inline constexpr DWORD kNaviInfoRecordSize = 376; // 1209
inline constexpr DWORD kNamesHeadSize = 8;        // 2026, 2028: u32 characters per text, u32 count
inline constexpr DWORD kNameUnits = 32;           // 2026, 2028: UTF-16 units per text

// The position record pushed with 1206 (PosRecord), the guidance records of 1198 and 1209 and
// their codes are the navigation thread's: nav/GuideRecords.h.

// Guidance record pushed with 1198 (the first 308 bytes of 1209 are the same).
//   0  u32 car speed km/h          4  u32 snapshot value
//   8  UTF-16[48] text             104 UTF-16[48] text      200 UTF-16[48] text
//   296 u8, 297 u8, 298 2 bytes 0, 300 u32, 304 u8, 305 u8, 306 u16
// 1209 adds: 308 u32 distance to the next guidance point (m), 312 u16 route count, 314 2 bytes 0,
//   316 u32 snapshot value, 320..375 zero.
namespace RgInfo {
inline constexpr DWORD kSpeed = 0;
inline constexpr DWORD kValue4 = 4;
inline constexpr DWORD kText1 = 8;
inline constexpr DWORD kText2 = 104;
inline constexpr DWORD kText3 = 200;
inline constexpr DWORD kTextUnits = 48;
inline constexpr DWORD kByte296 = 296;
inline constexpr DWORD kByte297 = 297;
inline constexpr DWORD kValue300 = 300;
inline constexpr DWORD kByte304 = 304;
inline constexpr DWORD kByte305 = 305;
inline constexpr DWORD kWord306 = 306;
inline constexpr DWORD kNextDistance = 308;
inline constexpr DWORD kRouteCount = 312;
inline constexpr DWORD kValue316 = 316;
} // namespace RgInfo

// Police-marker record (49 bytes), one after another behind a u16 count in request 1101.
//   0  u32 marker id (broadcast with BM_NOTIFY_1055 when the marker is touched)
//   4  u8  kind 0, 1 or 2 (one of three marker objects of the map)
//   5  u16 icon code
//   7  i32 longitude (1/360000 degree)
//  11  i32 latitude
//  15  u16 image value passed with the icon
//  17  UTF-16[16] label
#pragma pack(push, 1)
struct PoliceMarkerRecord {
    // A new element: kind, icon and image value 0xFF bytes; position and label zero.
    PoliceMarkerRecord();
    std::uint32_t id;
    std::uint8_t kind;
    std::uint16_t icon;
    std::int32_t lon;
    std::int32_t lat;
    std::uint16_t image;
    char16_t label[16];
};
#pragma pack(pop)
static_assert(sizeof(PoliceMarkerRecord) == 49);
static_assert(offsetof(PoliceMarkerRecord, kind) == 4 && offsetof(PoliceMarkerRecord, icon) == 5);
static_assert(offsetof(PoliceMarkerRecord, lon) == 7 && offsetof(PoliceMarkerRecord, lat) == 11);
static_assert(offsetof(PoliceMarkerRecord, image) == 15 && offsetof(PoliceMarkerRecord, label) == 17);

inline PoliceMarkerRecord::PoliceMarkerRecord()
    : id(0), kind(0xFF), icon(0xFFFF), lon(0), lat(0), image(0xFFFF), label{}
{
}

inline constexpr DWORD kPoliceHeadSize = 2;
inline constexpr int kPoliceMaxMarkers = 50;
