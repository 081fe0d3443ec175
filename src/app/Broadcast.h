#pragma once
// Broadcast events: the registered message "VKD_MSG_BROADCAST" posted to every window of every
// process (HWND_BROADCAST), the event code in wParam and a value in lParam. The navigator only
// posts them; other programs of the head unit listen.

#include "platform/Types.h"

// Event codes (wParam).
enum : WPARAM {
    BM_NOTIFY_MENU_SHOW = 1020, // a menu screen covers the map (value 0)
    BM_NOTIFY_MENU_HIDE = 1021, // the menus closed (value 0)
    BM_NOTIFY_ACTIVATE = 1023,  // the main window's activation state (value: WM_ACTIVATE's wParam)
};

// The registered broadcast message number; registers it on first use, so a broadcast made before
// the start-up registered it still goes out under the right number.
UINT GetBroadcastMessage();
// Posts one event to every window. FALSE when the post failed.
BOOL PostBroadcast(WPARAM event, LPARAM value);
