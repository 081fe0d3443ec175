#pragma once
// The main window's private messages and the command codes of WM_USER_COMMAND.
//
// Worker threads, engine callbacks, menu screens, the stage callbacks and the copy-data protocol
// never touch the screen: they post or send these messages to the main window, which acts on them
// on the UI thread. Numbers are the device's; other processes rely on them.
//
// The messages and command codes the navigation and route-search threads post (WM_USER_COMMAND
// and its fields among them) are declared in their own layer, nav/NavMessages.h, included here:
// the command table and every handler keep using them by name.

#include "nav/NavMessages.h"
#include "platform/Window.h"

// ---- Private window messages ----
// wParam / lParam of each are given beside it.
constexpr UINT WM_USER_RESERVED_407 = WM_USER + 0x07;   // 0x407  only returns 1
constexpr UINT WM_USER_ROUTE_CANCEL = WM_USER + 0x08;   // 0x408  detour choice 0, 1 or 2 (the detour
                                                        //        request: it cancels nothing)
constexpr UINT WM_USER_RESERVED_40A = WM_USER + 0x0A;   // 0x40A  only returns 0
constexpr UINT WM_USER_MAP_AUTOSCROLL = WM_USER + 0xA2; // 0x4A2  0 / 0

// Stage messages: wParam = object | group << 16, lParam = two 16-bit values of the object.
constexpr UINT WM_MUG_PRESS = 0x1789;      // only returns 0
constexpr UINT WM_MUG_MAP_CLICK = 0x178A;  // a click on the map screen
constexpr UINT WM_MUG_MENU_EVENT = 0x178B; // forwarded to the current menu
constexpr UINT WM_MUG_REPEAT = 0x178C;     // a held button repeats
constexpr UINT WM_MUG_MENU_CLICK = 0x178D; // forwarded to the current menu
constexpr UINT WM_MUG_PANEL_CLICK = 0x178E; // group 3 of "MENU_COMMON_CONTROL", the map-preview panel
constexpr UINT WM_MUG_LIST_EVENT = 0x178F; // forwarded to the current menu

constexpr UINT WM_TTS_PLAY_DONE = 0x1B70; // 7024: the speech engine finished a text

// Registered by name at run time (the same number in every process).
inline constexpr const char16_t* kVkdBroadcastMessageName = u"VKD_MSG_BROADCAST";
inline constexpr const char16_t* kAntennaMessageName = u"WM_DMBANTLV";

// WM_USER_WORKER_RESULT wParam (500..503 in nav/NavMessages.h).
// The guidance pane's worker finished a highway picture: restart the pane timer (lParam 0).
constexpr WPARAM WR_PANE_TIMER = 504;

// ---- Command codes (low word of wParam of WM_USER_COMMAND) ----
// Codes without a name here or in nav/NavMessages.h carry no action; the dispatcher ignores them.
enum : WORD {
    CMD_FIRST = 101,
    CMD_SHOW_WAIT_POPUP = 101,              // lParam WAITPOPUP_* (0 hides)
    CMD_MENU_ENTER = 102,                   // arg menu id; lParam MENU_PARAM_NEW_ROOT or a parameter
    CMD_MENU_BACK = 103,                    // arg mode 0, 1 or 2; lParam result for the menu below
    CMD_MENU_CLOSE_ALL = 104,               //
    CMD_MENU_EXIT = 105,                    // lParam MAPACT_*
    CMD_MAP_ACTION = 106,                   // lParam MAPACT_*
    CMD_MAP_GOTO_POINT = 107,               // lParam PlaceRecord (a bare position from menu id 2)
    CMD_MAP_SHOW_PLACE = 108,               // lParam PlaceRecord
    CMD_RELOAD_USER_POINTS = 109,           //
    CMD_OPTION_GUIDE_CHANGED = 110,         // lParam guidance option id
    CMD_OPTION_ROUTE_CHANGED = 113,         // lParam route option id
    CMD_OPTION_ETC_CHANGED = 114,           // lParam convenience option id
    CMD_STARTUP = 120,                      // lParam 0 start; STARTUP_FAILED from the start-up thread
    CMD_EXIT_PROGRAM = 122,                 // lParam 0 ask, 101 after the search, 200 restart, 301 exit
    CMD_OPEN_ROUTE_FILE = 124,              // lParam file name (0: nothing)
    CMD_DEVICEREMOVAL = 128,                //
    CMD_DEVICEARRIVAL = 129,                // sent on storage arrival; no action
    CMD_REGISTER_CURRENT_POINT = 130,       //
    CMD_REGISTER_USER_CAMERA = 131,         // lParam 1 from another process
    CMD_MAP_GOTO_POINT_EX = 133,            // lParam as 107
    CMD_PIP_MODE = 139,                     // lParam 0 layout 1, 1 layout 2, 2 full map
    CMD_EASY_ROUTE = 140,                   // lParam easy-mode choice
    CMD_RECEIVE_CAM_DATA_COMPLETE = 143,    //
    CMD_CAM_DATA_UPDATE_RESULT = 144,       // lParam 1 success
    CMD_GOTO_HOME_FAVORITE = 145,           // lParam 0, 1 or 2
    CMD_MENU_ENTER_EX = 146,                // arg menu id; lParam 290..294 a page, else a parameter
    CMD_TPEG_RTM_UPDATED = 147,             // lParam a time kept for the refresh
    CMD_TPEG_NWS_UPDATED = 148,             // lParam as 147
    CMD_TPEG_CTTSUM_UPDATED = 149,          // lParam a time
    CMD_REFRESH_RTM = 150,                  // lParam 1 remembers a failed refresh
    CMD_REFRESH_NWS = 151,                  // lParam as 150
    CMD_TPEG_TIME_REFRESH = 154,            // lParam a time, 0 the GPS clock
    CMD_TPEG_EVENT_10008 = 155,             //
    CMD_SHOW_SEARCH_MARKERS = 157,          // lParam 114-byte OilStationRecord
    CMD_PHOTO_SCAN_DONE = 166,              // lParam scan result
    CMD_LIST_FLAG_SET = 170,                //
    CMD_LIST_FLAG_CLEAR = 171,              //
    CMD_178 = 178,                          //
    CMD_GPS_RESET = 183,                    // lParam serial port number
    CMD_SEARCH_MARKER_SELECT = 184,         // lParam 146 keeps the guidance panes
    CMD_MAP_LAYOUT_46_47 = 187,             // lParam 0 or 1
    CMD_UPDATE_DAY_NIGHT = 188,             //
    CMD_NOP_190 = 190,                      // posted before CMD_SET_DESTINATION; no action
    CMD_MENU_GOTO_LEVEL = 194,              // arg stack level; lParam result
    CMD_MENU_RETURN_TO_LEVEL = 195,         // arg 1 keeps the top menu; lParam result
    CMD_PREVIEW_PLACE = 198,                //
    CMD_TOGGLE_CAPTURE_PROGRAM = 200,       //
    CMD_DISK_FULL = 201,                    // lParam 0
    CMD_SET_DESTINATION = 204,              // lParam PlaceRecord
    CMD_DIRECT_ROUTE_SEARCH = 205,          // lParam direct-search request record
    CMD_TPEG_CTTL3_UPDATED = 206,           //
    CMD_TPEG_RESET_CTTL3 = 207,             //
    CMD_TPEG_RESET_CTTSUM = 208,            //
    CMD_TOGGLE_TBT_MODE = 211,              // the turn-list button: toggle the turn-list mode on the UI thread
    CMD_LAST = 213,
};

// lParam of CMD_MENU_ENTER that makes the entered menu the new root of the stack.
constexpr LPARAM MENU_PARAM_NEW_ROOT = 1005;
// lParam of CMD_MENU_EXIT / CMD_MAP_ACTION: leave the menus without redrawing.
constexpr LPARAM MAPACT_NO_REDRAW = 10;

// lParam of CMD_STARTUP posted by the start-up thread when loading or opening the engines failed:
// the UI thread shows the module manager's text and shuts the program down.
constexpr LPARAM STARTUP_FAILED = 1;

// lParam of CMD_DIRECT_ROUTE_SEARCH, filled by the copy-data protocol for another program: code
// 1047 routes to the map cursor, 1072 to the position. The frame keeps the record; the command's
// handler frees nothing.
struct DirectSearchRequest {
    DWORD code;     // 1047 or 1072
    DWORD value;    // the request's cbData (1072)
    POINT* position; // 1072: the position, in 1/360000 degree
};

// ---- Wait-popup kinds (lParam of CMD_SHOW_WAIT_POPUP) ----
enum : int {
    WAITPOPUP_HIDE = 0,           // hides the popup and repaints
    WAITPOPUP_PLEASE_WAIT = 1,    // "잠시 기다려 주십시오..."
    WAITPOPUP_ROUTE_SEARCH = 2,   // "경로 탐색 중입니다"
    WAITPOPUP_ROUTE_RECEIVE = 3,  // "경로 수신 중입니다"
    WAITPOPUP_ONLINE_SEARCH = 4,  // "온라인 검색 중입니다"
    WAITPOPUP_DATA_RECEIVE = 5,   // "데이터 수신 중입니다"
    WAITPOPUP_DEPARTURE_TIME = 6, // the departure-time line, then "잠시 기다려 주십시오..."
    WAITPOPUP_RESTART = 7,        // "PeLu를 재시작합니다"
    WAITPOPUP_CAMERA_UPDATE = 8,  // "카메라 데이터를\n업데이트하는 중입니다..."
    WAITPOPUP_LONG_WAIT = 9,      // "장시간이 소요됩니다.\n잠시 기다려 주십시오.."
    WAITPOPUP_KIND_COUNT = 10,
};

// The texts of the wait-popup kinds 1..9 (index = kind; kind 0 has none).
inline constexpr const char16_t* kWaitPopupTexts[WAITPOPUP_KIND_COUNT] = {
    nullptr,
    u"잠시 기다려 주십시오...",
    u"경로 탐색 중입니다",
    u"경로 수신 중입니다",
    u"온라인 검색 중입니다",
    u"데이터 수신 중입니다",
    u"잠시 기다려 주십시오...",
    u"PeLu를 재시작합니다",
    u"카메라 데이터를\n업데이트하는 중입니다...",
    u"장시간이 소요됩니다.\n잠시 기다려 주십시오..",
};

// Answers of the shared message box (MsgBoxDoModal).
enum : int {
    MSGBOX_NOT_ASKED = -2, // another box was up, or the program that asked stopped waiting
    MSGBOX_TIMEOUT = -1,   // the box closed by itself
    MSGBOX_YES = 1,
    MSGBOX_NO = 2,
    MSGBOX_ALT = 4,      // the alternative second button
};
// Button types of MsgBoxDoModal: (MSGBOX_BTN_YES, MSGBOX_BTN_NO) is the yes/no question;
// (MSGBOX_BTN_CONFIRM, 0) a single confirming button that closes by itself after 5000 ms.
enum : int {
    MSGBOX_BTN_YES = 1,
    MSGBOX_BTN_NO = 2,
    MSGBOX_BTN_CONFIRM = 3,
};
