// The copy-data request table, in code order. Columns: code, name, record check and size (the
// bytes the handler reads; "None" rows read nothing), guards (CopyDataTable.h), handler.
//
// Records (little-endian):
//   1030 GpsFix (32 bytes)                 1035 u32 mode, optional
//   1039 u32 volume 0..65535                1051 NMEA text, up to 256 bytes or the first zero
//   1059 u32 place 0/1/2                    1066 i32 lon, i32 lat in 1/10000 degree (WGS84)
//   1069 u32 level 0..5                     1070, 1072, 1079, 1080, 1196 i32 lon, i32 lat
//   1073 u32 km                             1081 u32 switch       1089 i32 level step
//   1101 u16 count + count x 49-byte PoliceMarkerRecord (checked by its handler)
//   1183 u32 guidance mode                  1195 u32 port, u32 baud rate
//   1199 u32 kind 0/1/2                     1200, 1208 u32 value
#include "app/CopyDataTable.h"

#include <algorithm>

namespace {

using R = CopyDataRecord;
using F = CMainFrame;

constexpr CopyDataEntry kCopyDataTable[] = {
    {WM_EXTERNAL_GPS_POSITION, "WM_EXTERNAL_GPS_POSITION", R::Fixed, 32, 0, &F::OnCdExternalGpsPosition},
    {WM_USER_EXIT_REQUEST, "WM_USER_EXIT_REQUEST", R::Optional, 4, CDG_INIT_DONE | CDG_B, &F::OnCdExitRequest},
    {WM_USER_PIP_MODE_1, "WM_USER_PIP_MODE_1", R::None, 0, 0, &F::OnCdPipMode},
    {WM_USER_PIP_MODE_2, "WM_USER_PIP_MODE_2", R::None, 0, 0, &F::OnCdPipMode},
    {WM_USER_PIP_MODE_OFF, "WM_USER_PIP_MODE_OFF", R::None, 0, 0, &F::OnCdPipMode},
    {WM_SET_VOLUME, "WM_SET_VOLUME", R::Fixed, 4, 0, &F::OnCdSetVolume},
    {WM_USER_GET_SPEED, "WM_USER_GET_SPEED", R::None, 0, 0, &F::OnCdGetSpeed},
    {WM_USER_ZOOM_IN, "WM_USER_ZOOM_IN", R::None, 0, CDG_B, &F::OnCdZoomIn},
    {WM_USER_ZOOM_OUT, "WM_USER_ZOOM_OUT", R::None, 0, CDG_B, &F::OnCdZoomOut},
    {WM_USER_RETURN_TO_MAP, "WM_USER_RETURN_TO_MAP", R::None, 0, CDG_S | CDG_D | CDG_B, &F::OnCdReturnToMap},
    {WM_USER_CAR_POSITION, "WM_USER_CAR_POSITION", R::None, 0, CDG_B | CDG_D, &F::OnCdCarPosition},
    {WM_USER_REGISTER_CAMERA, "WM_USER_REGISTER_CAMERA", R::None, 0, CDG_B | CDG_MAP, &F::OnCdRegisterCamera},
    {WM_USER_MENU_AROUND, "WM_USER_MENU_AROUND", R::None, 0, CDG_P, &F::OnCdShowMenu},
    {WM_USER_DIRECT_SEARCH_CURSOR, "WM_USER_DIRECT_SEARCH_CURSOR", R::None, 0, CDG_NO_OVERVIEW | CDG_B,
     &F::OnCdDirectSearchCursor},
    {WM_USER_1048, "WM_USER_1048", R::None, 0, CDG_B, &F::OnCd1048},
    {WM_USER_GUIDE_VOICE_OFF, "WM_USER_GUIDE_VOICE_OFF", R::None, 0, 0, &F::OnCdGuideVoiceOff},
    {WM_USER_GUIDE_VOICE_ON, "WM_USER_GUIDE_VOICE_ON", R::None, 0, 0, &F::OnCdGuideVoiceOn},
    {WM_USER_GPS_DATA, "WM_USER_GPS_DATA", R::Fixed, 1, 0, &F::OnCdGpsData},
    {WM_USER_MENU_SEARCH, "WM_USER_MENU_SEARCH", R::None, 0, CDG_D | CDG_S | CDG_B | CDG_P, &F::OnCdShowMenu},
    {WM_USER_1053, "WM_USER_1053", R::None, 0, CDG_B | CDG_NO_OVERVIEW | CDG_NO_MENU, &F::OnCd1053},
    {WM_USER_MENU_SETUP, "WM_USER_MENU_SETUP", R::None, 0, CDG_B | CDG_P, &F::OnCdShowMenu},
    {WM_USER_MENU_BACK, "WM_USER_MENU_BACK", R::None, 0, CDG_S, &F::OnCdMenuBack},
    {WM_USER_MENU_GPS, "WM_USER_MENU_GPS", R::None, 0, CDG_P, &F::OnCdShowMenu},
    {WM_USER_GET_TOTDIST, "WM_USER_GET_TOTDIST", R::None, 0, 0, &F::OnCdGetTotalDistance},
    {WM_USER_GET_MAP_POS, "WM_USER_GET_MAP_POS", R::None, 0, 0, &F::OnCdGetMapPos},
    {WM_USER_GOTO_HOME_FAVORITE, "WM_USER_GOTO_HOME_FAVORITE", R::Fixed, 4, CDG_B, &F::OnCdGotoHomeFavorite},
    {WM_USER_CANCEL_ROUTE, "WM_USER_CANCEL_ROUTE", R::None, 0, CDG_B | CDG_NO_SEARCH, &F::OnCdCancelRoute},
    {WM_USER_REGISTER_CURSOR_POINT, "WM_USER_REGISTER_CURSOR_POINT", R::None, 0, CDG_P, &F::OnCdRegisterCursorPoint},
    {WM_USER_MENU_RECENT, "WM_USER_MENU_RECENT", R::None, 0, CDG_P, &F::OnCdShowMenu},
    {WM_USER_ROUTE_OVERVIEW, "WM_USER_ROUTE_OVERVIEW", R::None, 0, CDG_MAP | CDG_B | CDG_NO_SIM, &F::OnCdRouteOverview},
    {WM_USER_MENU_POINTS, "WM_USER_MENU_POINTS", R::None, 0, CDG_P, &F::OnCdShowMenu},
    {WM_USER_RESET_TOTDIST, "WM_USER_RESET_TOTDIST", R::None, 0, 0, &F::OnCdSetTotalDistance},
    {WM_USER_SHOW_WGS84_POS, "WM_USER_SHOW_WGS84_POS", R::Fixed, 8, 0, &F::OnCdShowWgs84Pos},
    {WM_USER_GET_GUIDE_LAYOUT, "WM_USER_GET_GUIDE_LAYOUT", R::None, 0, CDG_G, &F::OnCdGetGuideLayout},
    {WM_USER_GET_SCREEN_STATE, "WM_USER_GET_SCREEN_STATE", R::None, 0, CDG_G, &F::OnCdGetScreenState},
    {WM_USER_VOLUME_LEVEL, "WM_USER_VOLUME_LEVEL", R::Fixed, 4, 0, &F::OnCdVolumeLevel},
    {WM_USER_SHOW_POS, "WM_USER_SHOW_POS", R::Fixed, 8, 0, &F::OnCdShowPos},
    {WM_USER_DIRECT_SEARCH_POS, "WM_USER_DIRECT_SEARCH_POS", R::Fixed, 8, CDG_B, &F::OnCdDirectSearchPos},
    {WM_USER_SET_TOTDIST, "WM_USER_SET_TOTDIST", R::Fixed, 4, 0, &F::OnCdSetTotalDistance},
    {WM_USER_GET_START_NAME, "WM_USER_GET_START_NAME", R::None, 0, 0, &F::OnCdGetRoutePointName},
    {WM_USER_GET_GOAL_NAME, "WM_USER_GET_GOAL_NAME", R::None, 0, 0, &F::OnCdGetRoutePointName},
    {WM_EXTERNAL_CAR_ANGEL, "WM_EXTERNAL_CAR_ANGEL", R::None, 0, 0, &F::OnCdGetCarAngle},
    {WM_USER_MENU_UNITY_SEARCH, "WM_USER_MENU_UNITY_SEARCH", R::None, 0, CDG_P, &F::OnCdShowMenu},
    {WM_USER_MENU_ADDRESS, "WM_USER_MENU_ADDRESS", R::None, 0, CDG_P, &F::OnCdShowMenu},
    {WM_USER_ADD_WAYPOINT, "WM_USER_ADD_WAYPOINT", R::Fixed, 8, 0, &F::OnCdAddWaypoint},
    {WM_USER_GET_ADDRESS, "WM_USER_GET_ADDRESS", R::Fixed, 8, 0, &F::OnCdGetAddress},
    {WM_USER_VOICE_SWITCH, "WM_USER_VOICE_SWITCH", R::Fixed, 4, 0, &F::OnCdVoiceSwitch},
    {WM_USER_HIDE_WINDOW, "WM_USER_HIDE_WINDOW", R::None, 0, 0, &F::OnCdHideWindow},
    {WM_USER_SHOW_WINDOW, "WM_USER_SHOW_WINDOW", R::None, 0, 0, &F::OnCdShowWindow},
    {WM_USER_GET_CURSOR_POS, "WM_USER_GET_CURSOR_POS", R::None, 0, 0, &F::OnCdGetCursorPos},
    {WM_USER_GET_DEVICE_ID, "WM_USER_GET_DEVICE_ID", R::None, 0, 0, &F::OnCdGetDeviceId},
    {WM_USER_MENU_TRAFFIC, "WM_USER_MENU_TRAFFIC", R::None, 0, CDG_B | CDG_NO_SEARCH | CDG_P, &F::OnCdMenuTraffic},
    {WM_USER_BROADCAST_1042, "WM_USER_BROADCAST_1042", R::None, 0, 0, &F::OnCdBroadcast1042},
    {WM_USER_ZOOM_BY, "WM_USER_ZOOM_BY", R::Fixed, 4, CDG_B | CDG_NO_MENU | CDG_NO_OVERVIEW, &F::OnCdZoomBy},
    {WM_USER_GET_ROUTE_STATE, "WM_USER_GET_ROUTE_STATE", R::None, 0, 0, &F::OnCdGetRouteState},
    {WM_USER_REGISTER_POS_RECEIVER, "WM_USER_REGISTER_POS_RECEIVER", R::None, 0, 0, &F::OnCdRegisterReceiver},
    {WM_USER_GET_ROUTE_DISTTIME, "WM_USER_GET_ROUTE_DISTTIME", R::None, 0, 0, &F::OnCdGetRouteDistTime},
    {WM_USER_UNREGISTER_LISTENER, "WM_USER_UNREGISTER_LISTENER", R::None, 0, 0, &F::OnCdRegisterReceiver},
    {WM_USER_GET_GUIDE_VOICE, "WM_USER_GET_GUIDE_VOICE", R::None, 0, 0, &F::OnCdGetGuideVoice},
    {WM_USER_GUIDE_VOICE_RESTORE, "WM_USER_GUIDE_VOICE_RESTORE", R::None, 0, 0, &F::OnCdGuideVoiceRestore},
    {WM_USER_GUIDE_VOICE_MODE2, "WM_USER_GUIDE_VOICE_MODE2", R::None, 0, 0, &F::OnCdGuideVoiceMode2},
    {WM_USER_PIP_MODE_OTHER, "WM_USER_PIP_MODE_OTHER", R::None, 0, 0, &F::OnCdPipMode},
    {WM_USER_POLICE_COMMAND, "WM_USER_POLICE_COMMAND", R::None, 0, 0, &F::OnCdPoliceCommand},
    {WM_USER_1102, "WM_USER_1102", R::None, 0, 0, &F::OnCdNoEffect},
    {WM_USER_REGISTER_LISTENER, "WM_USER_REGISTER_LISTENER", R::None, 0, 0, &F::OnCdRegisterReceiver},
    {WM_USER_SET_GUIDE_MODE, "WM_USER_SET_GUIDE_MODE", R::Fixed, 4, 0, &F::OnCdSetGuideMode},
    {WM_USER_PHOTO_CHECK, "WM_USER_PHOTO_CHECK", R::None, 0, 0, &F::OnCdPhotoCheck},
    {WM_USER_GPS_SET_PORT, "WM_USER_GPS_SET_PORT", R::Fixed, 8, CDG_S, &F::OnCdGpsSetPort},
    {WM_USER_GET_ADMIN_NAME, "WM_USER_GET_ADMIN_NAME", R::Fixed, 8, 0, &F::OnCdGetAdminName},
    {WM_USER_RG_INFO, "WM_USER_RG_INFO", R::None, 0, 0, &F::OnCdRegisterReceiver},
    {WM_USER_SET_ROUTE_POINT, "WM_USER_SET_ROUTE_POINT", R::Fixed, 4, CDG_B | CDG_MAP, &F::OnCdSetRoutePoint},
    {WM_USER_SET_DAYNIGHT, "WM_USER_SET_DAYNIGHT", R::Fixed, 4, CDG_B | CDG_MAP, &F::OnCdSetDayNight},
    {WM_USER_GET_DAYNIGHT, "WM_USER_GET_DAYNIGHT", R::None, 0, CDG_G, &F::OnCdGetDayNight},
    {WM_USER_FORCE_DAYNIGHT, "WM_USER_FORCE_DAYNIGHT", R::Fixed, 4, CDG_B, &F::OnCdForceDayNight},
    {WM_USER_NAVI_INFO, "WM_USER_NAVI_INFO", R::None, 0, 0, &F::OnCdRegisterReceiver},
    {WM_USER_MENU_ADDRESS2, "WM_USER_MENU_ADDRESS2", R::None, 0, CDG_P, &F::OnCdShowMenu},
    {WM_USER_GET_MYPOINT_NAMES, "WM_USER_GET_MYPOINT_NAMES", R::None, 0, 0, &F::OnCdRegisterReceiver},
};

constexpr bool InCodeOrder()
{
    for (std::size_t i = 1; i < std::size(kCopyDataTable); ++i)
        if (kCopyDataTable[i - 1].code >= kCopyDataTable[i].code)
            return false;
    return true;
}
static_assert(InCodeOrder(), "the table is searched by code");

} // namespace

const CopyDataEntry* FindCopyDataEntry(DWORD code)
{
    const auto* end = std::end(kCopyDataTable);
    const auto* it = std::lower_bound(std::begin(kCopyDataTable), end, code,
                                      [](const CopyDataEntry& e, DWORD c) { return e.code < c; });
    return it != end && it->code == code ? it : nullptr;
}

const CopyDataEntry* CopyDataEntries(std::size_t* count)
{
    *count = std::size(kCopyDataTable);
    return kCopyDataTable;
}

bool IsTpegCopyData(DWORD code)
{
    switch (code) {
    case CD_TPEG_0:
    case CD_TPEG_1:
    case CD_TPEG_11:
    case CD_TPEG_15:
    case CD_TPEG_20:
    case CD_TPEG_22:
    case CD_TPEG_24:
        return true;
    default:
        return false;
    }
}
