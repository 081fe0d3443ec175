#include "app/Broadcast.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"

UINT GetBroadcastMessage()
{
    if (g_uVkdMsgBroadcast == 0)
        g_uVkdMsgBroadcast = RegisterWindowMessage(kVkdBroadcastMessageName);
    return g_uVkdMsgBroadcast;
}

BOOL PostBroadcast(WPARAM event, LPARAM value)
{
    return PostMessage(HWND_BROADCAST, GetBroadcastMessage(), event, value);
}
