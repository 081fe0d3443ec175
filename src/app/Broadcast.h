#pragma once
// Broadcast events: the registered message "VKD_MSG_BROADCAST" posted to every window of every
// process (HWND_BROADCAST), the event code in wParam and a value in lParam. The navigator only
// posts them; other programs of the head unit listen.

#include "platform/Types.h"

// Event codes (wParam).
enum : WPARAM {
    BM_NOTIFY_VOICE_START = 1001,      // the voice engine starts speaking (value 0)
    BM_NOTIFY_VOICE_END = 1002,        // the voice engine stopped speaking (value 0)
    BM_NOTIFY_EXIT_BEGIN = 1005,       // the shutdown begins (value 0)
    BM_NOTIFY_VOLUME = 1009,           // the volume level 0..5 was set
    BM_NOTIFY_STARTUP_DONE = 1013,     // the start-up has finished (value 0)
    BM_NOTIFY_STARTUP_BEGIN = 1014,    // the start-up thread has begun (value 0)
    BM_NOTIFY_RG_UPDATE = 1018,        // a new guidance snapshot was shown (value: metres to the next point)
    BM_NOTIFY_1019 = 1019,             // guidance was stopped or simulated driving ended (value 0)
    BM_NOTIFY_EXIT_DONE = 1027,        // the engines are released; the window closes next (value 0)
    BM_NOTIFY_GUIDE_LAYOUT = 1032,     // the guidance panel's side (value: 0 left, 1 right)
    BM_NOTIFY_GUIDE_VOICE = 1050,      // the guide voice folder changed (value 0)
    BM_NOTIFY_STARTUP_DONE2 = 1052,    // the start-up has finished, second notice (value 0)
    BM_NOTIFY_DAYNIGHT_SETTING = 1059, // the day/night setting (value: the setting)
    BM_NOTIFY_MENU_SHOW = 1020, // a menu screen covers the map (value 0)
    BM_NOTIFY_MENU_HIDE = 1021, // the menus closed (value 0)
    BM_NOTIFY_ACTIVATE = 1023,  // the main window's activation state (value: WM_ACTIVATE's wParam)
};

// The registered broadcast message number; registers it on first use, so a broadcast made before
// the start-up registered it still goes out under the right number.
UINT GetBroadcastMessage();
// Posts one event to every window. FALSE when the post failed.
BOOL PostBroadcast(WPARAM event, LPARAM value);
