#pragma once
// The main window's messages and command codes that the navigation thread and the route-search
// thread post (and the frame's own code posts too). They live at the navigation layer so that it
// never includes the frame's headers; app/FrameMessages.h includes this file and declares the
// rest. Numbers are the device's; other processes rely on them.
//
// WM_USER_COMMAND fields:
//   wParam bits 0..15   command code (CMD_*, 101..213; any other value is ignored)
//   wParam bits 16..31  argument: a menu id for the menu commands, a stack level for the level
//                       commands, 0 otherwise (ignored by commands that take none)
//   lParam              a small sub-code (MAPACT_*, WAITPOPUP_*, option ids, 0/1/2 switches) or
//                       the address of a record owned by the sender, valid until the command ran
//                       (senders of record commands use SendMessage or a record they keep for
//                       the program's life)

#include "platform/Window.h"

// ---- Private window messages ----
// wParam / lParam of each are given beside it.
constexpr UINT WM_USER_COMMAND = WM_USER + 0x01;        // 0x401  code | arg << 16 / sub-code or record
constexpr UINT WM_USER_ROUTE_SEARCH = WM_USER + 0x02;   // 0x402  request kind / route option or 0
constexpr UINT WM_USER_WORKER_RESULT = WM_USER + 0x03;  // 0x403  WR_* / result, or the GpsFix for 501
constexpr UINT WM_USER_MAP_REFRESH = WM_USER + 0x04;    // 0x404  0 or 1 / 0 or 1
constexpr UINT WM_USER_ROUTE_BYPASS = WM_USER + 0x05;   // 0x405  200 / a value (only returns 1)

// WM_USER_WORKER_RESULT wParam.
constexpr WPARAM WR_ROUTE_SEARCH_DONE = 500;
constexpr WPARAM WR_GPS_FIX = 501;
constexpr WPARAM WR_ROUTE_FILE_DONE = 502;
// A route search failed: lParam the low byte of its request word, for the failed-request list
// (posted by route control just before the search's result).
constexpr WPARAM WR_ROUTE_REQUEST_FAILED = 503;

// ---- Command codes posted by the navigation and route-search threads ----
enum : WORD {
    CMD_OPTION_DISPLAY_CHANGED = 111,       // lParam display option id
    CMD_RG_UPDATE = 115,                    // lParam 0 reset, else a new snapshot
    CMD_ROUTE_CLEAR = 118,                  //
    CMD_NAVI_POS_UPDATE = 119,              // lParam the navigation thread's copy of the position
    CMD_ARM_PERIODIC_RESEARCH = 121,        //
    CMD_FIT_MAP_TO_ROUTE = 123,             // lParam 1 on, 0 off
    CMD_LANE_INFO_CLEAR = 125,              //
    CMD_LANE_INFO_UPDATE = 126,             //
    CMD_GUIDE_EXIT_HIGHWAY_MODE = 134,      //
    CMD_GUIDE_ENTER_RGPANE_MODE = 135,      //
    CMD_GUIDE_ENTER_HIGHWAY_PANE_MODE = 136, //
    CMD_GUIDE_EXIT_RGPANE_MODE = 137,       // lParam 2 also restores the traffic summary
    CMD_GPS_NO_SIGNAL = 138,                //
    CMD_GUIDE_ENTER_TPEG_SUM = 141,         // lParam image id
    CMD_GUIDE_EXIT_TPEG_SUM = 142,          //
    CMD_GET_GUIDE_RTM_ON_ROUTE = 152,       //
    CMD_CLEAR_RTM_GUIDE_ON_ROUTE = 153,     // lParam 0 or 1
    CMD_TPEG_SET_PARSE_STATUS = 156,        // lParam 1 before, 0 after a batch of route searches
    CMD_167 = 167,                          //
    CMD_CLEAR_SEARCH_MARKERS = 168,         // lParam 0 markers only, else also the selection
    CMD_169 = 169,                          //
    CMD_SHOW_GUIDE_IMAGE = 173,             //
    CMD_HIDE_GUIDE_IMAGE = 174,             //
    CMD_GPS_TIME_SET = 203,                 //
    CMD_GPS_RESTART = 212,                  //
    CMD_NAVI_RESTART = 213,                 //
};

constexpr WPARAM MakeCommand(WORD code, WORD arg = 0)
{
    return static_cast<WPARAM>(code) | (static_cast<WPARAM>(arg) << 16);
}
constexpr WORD CommandCode(WPARAM wParam) { return static_cast<WORD>(wParam & 0xFFFF); }
constexpr WORD CommandArg(WPARAM wParam) { return static_cast<WORD>((wParam >> 16) & 0xFFFF); }
