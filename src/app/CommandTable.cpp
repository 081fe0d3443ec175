// The command table: one row per code 101..213 in code order. Columns: code, name, handler,
// entry rule, whether the handler takes the argument of the high word, whether lParam may be the
// address of a record (menu parameters and results included). Rows without a handler are
// the codes without an action (129 and 190 are still sent by their senders and dropped here).
#include "app/CommandTable.h"
#include "app/FrameMessages.h"

constexpr CommandEntry kCommandTable[kCommandCount] = {
    {CMD_SHOW_WAIT_POPUP, "CMD_SHOW_WAIT_POPUP", &CMainFrame::OnCmdShowWaitPopup, CommandRule::Always, false, false},
    {CMD_MENU_ENTER, "CMD_MENU_ENTER", &CMainFrame::OnCmdMenuEnter, CommandRule::Always, true, true},
    {CMD_MENU_BACK, "CMD_MENU_BACK", &CMainFrame::OnCmdMenuBack, CommandRule::Always, true, true},
    {CMD_MENU_CLOSE_ALL, "CMD_MENU_CLOSE_ALL", &CMainFrame::OnCmdMenuCloseAll, CommandRule::Always, false, false},
    {CMD_MENU_EXIT, "CMD_MENU_EXIT", &CMainFrame::OnCmdMenuExit, CommandRule::Always, false, false},
    {CMD_MAP_ACTION, "CMD_MAP_ACTION", &CMainFrame::OnCmdMapAction, CommandRule::Always, false, false},
    {CMD_MAP_GOTO_POINT, "CMD_MAP_GOTO_POINT", &CMainFrame::OnCmdMapGotoPoint, CommandRule::NeedsMap, false, true},
    {CMD_MAP_SHOW_PLACE, "CMD_MAP_SHOW_PLACE", &CMainFrame::OnCmdMapShowPlace, CommandRule::NeedsMap, false, true},
    {CMD_RELOAD_USER_POINTS, "CMD_RELOAD_USER_POINTS", &CMainFrame::OnCmdReloadUserPoints, CommandRule::Always, false, false},
    {CMD_OPTION_GUIDE_CHANGED, "CMD_OPTION_GUIDE_CHANGED", &CMainFrame::OnCmdOptionGuideChanged, CommandRule::Always, false, false},
    {CMD_OPTION_DISPLAY_CHANGED, "CMD_OPTION_DISPLAY_CHANGED", &CMainFrame::OnCmdOptionDisplayChanged, CommandRule::Always, false, false},
    {112, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_OPTION_ROUTE_CHANGED, "CMD_OPTION_ROUTE_CHANGED", &CMainFrame::OnCmdOptionRouteChanged, CommandRule::Always, false, false},
    {CMD_OPTION_ETC_CHANGED, "CMD_OPTION_ETC_CHANGED", &CMainFrame::OnCmdOptionEtcChanged, CommandRule::Always, false, false},
    {CMD_RG_UPDATE, "CMD_RG_UPDATE", &CMainFrame::OnCmdRgUpdate, CommandRule::Always, false, true},
    {116, "", nullptr, CommandRule::Ignored, false, false},
    {117, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_ROUTE_CLEAR, "CMD_ROUTE_CLEAR", &CMainFrame::OnCmdRouteClear, CommandRule::Always, false, false},
    {CMD_NAVI_POS_UPDATE, "CMD_NAVI_POS_UPDATE", &CMainFrame::OnCmdNaviPosUpdate, CommandRule::Always, false, true},
    {CMD_STARTUP, "CMD_STARTUP", &CMainFrame::OnCmdStartup, CommandRule::Always, false, false},
    {CMD_ARM_PERIODIC_RESEARCH, "CMD_ARM_PERIODIC_RESEARCH", &CMainFrame::OnCmdArmPeriodicResearch, CommandRule::Always, false, false},
    {CMD_EXIT_PROGRAM, "CMD_EXIT_PROGRAM", &CMainFrame::OnCmdExitProgram, CommandRule::Always, false, false},
    {CMD_FIT_MAP_TO_ROUTE, "CMD_FIT_MAP_TO_ROUTE", &CMainFrame::OnCmdFitMapToRoute, CommandRule::Always, false, false},
    {CMD_OPEN_ROUTE_FILE, "CMD_OPEN_ROUTE_FILE", &CMainFrame::OnCmdOpenRouteFile, CommandRule::Always, false, true},
    {CMD_LANE_INFO_CLEAR, "CMD_LANE_INFO_CLEAR", &CMainFrame::OnCmdLaneInfoClear, CommandRule::Always, false, false},
    {CMD_LANE_INFO_UPDATE, "CMD_LANE_INFO_UPDATE", &CMainFrame::OnCmdLaneInfoUpdate, CommandRule::Always, false, false},
    {127, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_DEVICEREMOVAL, "CMD_DEVICEREMOVAL", &CMainFrame::OnCmdDeviceRemoval, CommandRule::Always, false, false},
    {CMD_DEVICEARRIVAL, "CMD_DEVICEARRIVAL", nullptr, CommandRule::Ignored, false, false},
    {CMD_REGISTER_CURRENT_POINT, "CMD_REGISTER_CURRENT_POINT", &CMainFrame::OnCmdRegisterCurrentPoint, CommandRule::Always, false, false},
    {CMD_REGISTER_USER_CAMERA, "CMD_REGISTER_USER_CAMERA", &CMainFrame::OnCmdRegisterUserCamera, CommandRule::Always, false, false},
    {132, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_MAP_GOTO_POINT_EX, "CMD_MAP_GOTO_POINT_EX", &CMainFrame::OnCmdMapGotoPointEx, CommandRule::NeedsMap, false, true},
    {CMD_GUIDE_EXIT_HIGHWAY_MODE, "CMD_GUIDE_EXIT_HIGHWAY_MODE", &CMainFrame::OnCmdGuideExitHighwayMode, CommandRule::Always, false, false},
    {CMD_GUIDE_ENTER_RGPANE_MODE, "CMD_GUIDE_ENTER_RGPANE_MODE", &CMainFrame::OnCmdGuideEnterRgPaneMode, CommandRule::Always, false, false},
    {CMD_GUIDE_ENTER_HIGHWAY_PANE_MODE, "CMD_GUIDE_ENTER_HIGHWAY_PANE_MODE", &CMainFrame::OnCmdGuideEnterHighwayPaneMode, CommandRule::Always, false, false},
    {CMD_GUIDE_EXIT_RGPANE_MODE, "CMD_GUIDE_EXIT_RGPANE_MODE", &CMainFrame::OnCmdGuideExitRgPaneMode, CommandRule::Always, false, false},
    {CMD_GPS_NO_SIGNAL, "CMD_GPS_NO_SIGNAL", &CMainFrame::OnCmdGpsNoSignal, CommandRule::Always, false, false},
    {CMD_PIP_MODE, "CMD_PIP_MODE", &CMainFrame::OnCmdPipMode, CommandRule::Always, false, false},
    {CMD_EASY_ROUTE, "CMD_EASY_ROUTE", &CMainFrame::OnCmdEasyRoute, CommandRule::Always, false, false},
    {CMD_GUIDE_ENTER_TPEG_SUM, "CMD_GUIDE_ENTER_TPEG_SUM", &CMainFrame::OnCmdGuideEnterTpegSum, CommandRule::NeedsTraffic, false, false},
    {CMD_GUIDE_EXIT_TPEG_SUM, "CMD_GUIDE_EXIT_TPEG_SUM", &CMainFrame::OnCmdGuideExitTpegSum, CommandRule::NeedsTraffic, false, false},
    {CMD_RECEIVE_CAM_DATA_COMPLETE, "CMD_RECEIVE_CAM_DATA_COMPLETE", &CMainFrame::OnCmdReceiveCamDataComplete, CommandRule::NeedsTraffic, false, false},
    {CMD_CAM_DATA_UPDATE_RESULT, "CMD_CAM_DATA_UPDATE_RESULT", &CMainFrame::OnCmdCamDataUpdateResult, CommandRule::NeedsTraffic, false, false},
    {CMD_GOTO_HOME_FAVORITE, "CMD_GOTO_HOME_FAVORITE", &CMainFrame::OnCmdGotoHomeFavorite, CommandRule::Always, false, false},
    {CMD_MENU_ENTER_EX, "CMD_MENU_ENTER_EX", &CMainFrame::OnCmdMenuEnterEx, CommandRule::Always, true, true},
    {CMD_TPEG_RTM_UPDATED, "CMD_TPEG_RTM_UPDATED", &CMainFrame::OnCmdTpegRtmUpdated, CommandRule::NeedsTraffic, false, false},
    {CMD_TPEG_NWS_UPDATED, "CMD_TPEG_NWS_UPDATED", &CMainFrame::OnCmdTpegNwsUpdated, CommandRule::NeedsTraffic, false, false},
    {CMD_TPEG_CTTSUM_UPDATED, "CMD_TPEG_CTTSUM_UPDATED", &CMainFrame::OnCmdTpegCttSumUpdated, CommandRule::Always, false, false},
    {CMD_REFRESH_RTM, "CMD_REFRESH_RTM", &CMainFrame::OnCmdRefreshRtm, CommandRule::NeedsTraffic, false, false},
    {CMD_REFRESH_NWS, "CMD_REFRESH_NWS", &CMainFrame::OnCmdRefreshNws, CommandRule::NeedsTraffic, false, false},
    {CMD_GET_GUIDE_RTM_ON_ROUTE, "CMD_GET_GUIDE_RTM_ON_ROUTE", &CMainFrame::OnCmdGetGuideRtmOnRoute, CommandRule::NeedsTraffic, false, false},
    {CMD_CLEAR_RTM_GUIDE_ON_ROUTE, "CMD_CLEAR_RTM_GUIDE_ON_ROUTE", &CMainFrame::OnCmdClearRtmGuideOnRoute, CommandRule::NeedsTraffic, false, false},
    {CMD_TPEG_TIME_REFRESH, "CMD_TPEG_TIME_REFRESH", &CMainFrame::OnCmdTpegTimeRefresh, CommandRule::Always, false, false},
    {CMD_TPEG_EVENT_10008, "CMD_TPEG_EVENT_10008", &CMainFrame::OnCmdTpegEvent10008, CommandRule::Always, false, false},
    {CMD_TPEG_SET_PARSE_STATUS, "CMD_TPEG_SET_PARSE_STATUS", &CMainFrame::OnCmdTpegSetParseStatus, CommandRule::NeedsTrafficParse, false, false},
    {CMD_SHOW_SEARCH_MARKERS, "CMD_SHOW_SEARCH_MARKERS", &CMainFrame::OnCmdShowSearchMarkers, CommandRule::Always, false, true},
    {158, "", nullptr, CommandRule::Ignored, false, false},
    {159, "", nullptr, CommandRule::Ignored, false, false},
    {160, "", nullptr, CommandRule::Ignored, false, false},
    {161, "", nullptr, CommandRule::Ignored, false, false},
    {162, "", nullptr, CommandRule::Ignored, false, false},
    {163, "", nullptr, CommandRule::Ignored, false, false},
    {164, "", nullptr, CommandRule::Ignored, false, false},
    {165, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_PHOTO_SCAN_DONE, "CMD_PHOTO_SCAN_DONE", &CMainFrame::OnCmdPhotoScanDone, CommandRule::Always, false, false},
    {CMD_167, "CMD_167", &CMainFrame::OnCmd167, CommandRule::Always, false, false},
    {CMD_CLEAR_SEARCH_MARKERS, "CMD_CLEAR_SEARCH_MARKERS", &CMainFrame::OnCmdClearSearchMarkers, CommandRule::Always, false, false},
    {CMD_169, "CMD_169", &CMainFrame::OnCmd169, CommandRule::Always, false, false},
    {CMD_LIST_FLAG_SET, "CMD_LIST_FLAG_SET", &CMainFrame::OnCmdListFlagSet, CommandRule::Always, false, false},
    {CMD_LIST_FLAG_CLEAR, "CMD_LIST_FLAG_CLEAR", &CMainFrame::OnCmdListFlagClear, CommandRule::Always, false, false},
    {172, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_SHOW_GUIDE_IMAGE, "CMD_SHOW_GUIDE_IMAGE", &CMainFrame::OnCmdShowGuideImage, CommandRule::Always, false, false},
    {CMD_HIDE_GUIDE_IMAGE, "CMD_HIDE_GUIDE_IMAGE", &CMainFrame::OnCmdHideGuideImage, CommandRule::Always, false, false},
    {175, "", nullptr, CommandRule::Ignored, false, false},
    {176, "", nullptr, CommandRule::Ignored, false, false},
    {177, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_178, "CMD_178", &CMainFrame::OnCmd178, CommandRule::Always, false, false},
    {179, "", nullptr, CommandRule::Ignored, false, false},
    {180, "", nullptr, CommandRule::Ignored, false, false},
    {181, "", nullptr, CommandRule::Ignored, false, false},
    {182, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_GPS_RESET, "CMD_GPS_RESET", &CMainFrame::OnCmdGpsReset, CommandRule::Always, false, false},
    {CMD_SEARCH_MARKER_SELECT, "CMD_SEARCH_MARKER_SELECT", &CMainFrame::OnCmdSearchMarkerSelect, CommandRule::Always, false, false},
    {185, "", nullptr, CommandRule::Ignored, false, false},
    {186, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_MAP_LAYOUT_46_47, "CMD_MAP_LAYOUT_46_47", &CMainFrame::OnCmdMapLayout4647, CommandRule::Always, false, false},
    {CMD_UPDATE_DAY_NIGHT, "CMD_UPDATE_DAY_NIGHT", &CMainFrame::OnCmdUpdateDayNight, CommandRule::Always, false, false},
    {189, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_NOP_190, "CMD_NOP_190", nullptr, CommandRule::Ignored, false, false},
    {191, "", nullptr, CommandRule::Ignored, false, false},
    {192, "", nullptr, CommandRule::Ignored, false, false},
    {193, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_MENU_GOTO_LEVEL, "CMD_MENU_GOTO_LEVEL", &CMainFrame::OnCmdMenuGotoLevel, CommandRule::Always, true, true},
    {CMD_MENU_RETURN_TO_LEVEL, "CMD_MENU_RETURN_TO_LEVEL", &CMainFrame::OnCmdMenuReturnToLevel, CommandRule::Always, true, true},
    {196, "", nullptr, CommandRule::Ignored, false, false},
    {197, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_PREVIEW_PLACE, "CMD_PREVIEW_PLACE", &CMainFrame::OnCmdPreviewPlace, CommandRule::NeedsMenu, false, false},
    {199, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_TOGGLE_CAPTURE_PROGRAM, "CMD_TOGGLE_CAPTURE_PROGRAM", &CMainFrame::OnCmdToggleCaptureProgram, CommandRule::Always, false, false},
    {CMD_DISK_FULL, "CMD_DISK_FULL", &CMainFrame::OnCmdDiskFull, CommandRule::NeedsTraffic, false, false},
    {202, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_GPS_TIME_SET, "CMD_GPS_TIME_SET", &CMainFrame::OnCmdGpsTimeSet, CommandRule::Always, false, false},
    {CMD_SET_DESTINATION, "CMD_SET_DESTINATION", &CMainFrame::OnCmdSetDestination, CommandRule::NeedsMenu, false, true},
    {CMD_DIRECT_ROUTE_SEARCH, "CMD_DIRECT_ROUTE_SEARCH", &CMainFrame::OnCmdDirectRouteSearch, CommandRule::Always, false, true},
    {CMD_TPEG_CTTL3_UPDATED, "CMD_TPEG_CTTL3_UPDATED", &CMainFrame::OnCmdTpegCttl3Updated, CommandRule::Always, false, false},
    {CMD_TPEG_RESET_CTTL3, "CMD_TPEG_RESET_CTTL3", &CMainFrame::OnCmdTpegResetCttl3, CommandRule::Always, false, false},
    {CMD_TPEG_RESET_CTTSUM, "CMD_TPEG_RESET_CTTSUM", &CMainFrame::OnCmdTpegResetCttSum, CommandRule::Always, false, false},
    {209, "", nullptr, CommandRule::Ignored, false, false},
    {210, "", nullptr, CommandRule::Ignored, false, false},
    {CMD_TOGGLE_TBT_MODE, "CMD_TOGGLE_TBT_MODE", &CMainFrame::OnCmdToggleTbtMode, CommandRule::Always, false, false},
    {CMD_GPS_RESTART, "CMD_GPS_RESTART", &CMainFrame::OnCmdGpsRestart, CommandRule::Always, false, false},
    {CMD_NAVI_RESTART, "CMD_NAVI_RESTART", &CMainFrame::OnCmdNaviRestart, CommandRule::Always, false, false},
};

namespace {

consteval bool RowsInCodeOrder()
{
    for (int i = 0; i < kCommandCount; ++i)
        if (kCommandTable[i].code != CMD_FIRST + i)
            return false;
    return true;
}
static_assert(RowsInCodeOrder(), "one row per code, in code order");

} // namespace

const CommandEntry* CMainFrame::FindCommand(WORD code)
{
    if (code < CMD_FIRST || code > CMD_LAST)
        return nullptr;
    return &kCommandTable[code - CMD_FIRST];
}

bool AcceptForeignPost(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_USER_COMMAND) {
        // The turn-list toggle is posted only by the program's own guidance code.
        if (CommandCode(wParam) == CMD_TOGGLE_TBT_MODE)
            return false;
        const CommandEntry* entry = CMainFrame::FindCommand(CommandCode(wParam));
        return !entry || !entry->lParamIsAddress;
    }
    if (message == WM_USER_WORKER_RESULT)
        return wParam != WR_GPS_FIX;
    return true;
}
