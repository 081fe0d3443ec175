#pragma once
// Broadcast events: the registered message "VKD_MSG_BROADCAST" posted to every window of every
// process (HWND_BROADCAST), the event code in wParam and a value in lParam. The navigator only
// posts them; other programs of the head unit listen.

#include "platform/Types.h"

// Event codes (wParam), value (lParam) and occasion. 1003 and 1004 (night and day theme applied)
// are posted by the module manager, which defines them (modules/CModules.h); 1006, 1007, 1016
// and 1017 (route search begun and ended, start and goal set) by route control, which defines
// them (nav/CRouteSearch.h). 1028..1030, 1037..1041 and 1054 are never posted.
enum : WPARAM {
    BM_NOTIFY_GPS_FIX = 1000,            // first valid fixes counted down after start-up (0)
    BM_NOTIFY_VOICE_START = 1001,        // the voice engine starts speaking (0)
    BM_NOTIFY_VOICE_END = 1002,          // the voice engine stopped speaking (0)
    BM_NOTIFY_EXIT_BEGIN = 1005,         // the shutdown begins (0)
    BM_NOTIFY_1008 = 1008,               // the map screen's button 12 was pressed (0)
    BM_NOTIFY_VOLUME = 1009,             // the volume level 0..5 was set
    BM_NOTIFY_PIP_MODE = 1010,           // split-screen mode applied (0, 1, 2, 63) or refused (-1)
    BM_NOTIFY_SPEED = 1011,              // answer to WM_USER_GET_SPEED: km/h
    BM_NOTIFY_1012 = 1012,               // the traffic menu is about to be opened (0)
    BM_NOTIFY_STARTUP_DONE = 1013,       // the start-up has finished (0)
    BM_NOTIFY_STARTUP_BEGIN = 1014,      // the start-up thread has begun (0)
    BM_NOTIFY_1015 = 1015,               // the start notice closed, the GPS reader started (0)
    BM_NOTIFY_RG_UPDATE = 1018,          // a new guidance snapshot was shown: metres to the next point
    BM_NOTIFY_1019 = 1019,               // guidance stopped or simulated driving ended (0)
    BM_NOTIFY_MENU_SHOW = 1020,          // a menu screen covers the map (0)
    BM_NOTIFY_MENU_HIDE = 1021,          // the menus closed (0)
    BM_NOTIFY_1022 = 1022,               // a panel covers (1) or uncovers (0) the map
    BM_NOTIFY_ACTIVATE = 1023,           // the main window's activation state (WM_ACTIVATE's wParam)
    BM_NOTIFY_WINDOW_HIDDEN = 1024,      // the window was disabled on request (0)
    BM_NOTIFY_WINDOW_SHOWN = 1025,       // the window was enabled and shown at 800 x 480 (0)
    BM_NOTIFY_MAP_BUTTONS = 1026,        // map buttons shown (1) or hidden (0)
    BM_NOTIFY_EXIT_DONE = 1027,          // the engines are released; the window closes next (0)
    BM_NOTIFY_CHANGE_ADMIN = 1031,       // the car entered another district: the snapshot's district byte
    BM_NOTIFY_GUIDE_LAYOUT = 1032,       // the guidance panel's side (0 left, 1 right)
    BM_NOTIFY_SOUND_START = 1033,        // a sound cue is about to play (0)
    BM_NOTIFY_SOUND_END = 1034,          // a sound cue was played (0)
    BM_NOTIFY_MSGBOX_SHOW = 1035,        // the message box opens (0)
    BM_NOTIFY_MSGBOX_CLOSE = 1036,       // the message box closed (0)
    BM_NOTIFY_1042 = 1042,               // on request WM_USER_BROADCAST_1042 only (0)
    BM_NOTIFY_1043 = 1043,               // the shortcut panel closed: 1 when the guidance panes closed
    BM_NOTIFY_ADDR_1044 = 1044,          // address search step events 1044..1049
    BM_NOTIFY_ADDR_1045 = 1045,
    BM_NOTIFY_ADDR_1046 = 1046,
    BM_NOTIFY_ADDR_1047 = 1047,
    BM_NOTIFY_ADDR_1048 = 1048,
    BM_NOTIFY_ADDR_1049 = 1049,
    BM_NOTIFY_GUIDE_VOICE = 1050,        // the guidance voice: 1 on, 0 off
    BM_NOTIFY_CHANGE_ADMIN2 = 1051,      // the car entered another province: its number
    BM_NOTIFY_STARTUP_DONE2 = 1052,      // the start-up has finished, second notice (0)
    BM_NOTIFY_GUIDE_OPTION = 1053,       // the guide option menu switched its voice settings (1 or 0)
    BM_NOTIFY_1055 = 1055,               // a police marker on the map was touched: its id
    BM_NOTIFY_TPEG_MENU = 1056,          // a traffic menu was entered or returned to (1) or left (0)
    BM_NOTIFY_OVERVIEW_1057 = 1057,      // the whole-route view was switched on (0)
    BM_NOTIFY_OVERVIEW_1058 = 1058,      // the whole-route view was switched off (0)
    BM_NOTIFY_DAYNIGHT_SETTING = 1059,   // the day/night setting (0 automatic, 1 day, 2 night)
};

// The registered broadcast message number; registers it on first use, so a broadcast made before
// the start-up registered it still goes out under the right number.
UINT GetBroadcastMessage();
// Posts one event to every window. FALSE when the post failed.
BOOL PostBroadcast(WPARAM event, LPARAM value);
