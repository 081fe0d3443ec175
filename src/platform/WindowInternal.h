#pragma once
// Shared between the window layer's source files; not for code above the platform layer.

#include "platform/MessageQueue.h"
#include "platform/WindowObject.h"
#include "platform/WindowTable.h"

#include <functional>
#include <memory>

namespace win {

inline std::shared_ptr<WindowObject> Lookup(HWND hwnd)
{
    return WindowTable::Instance().Get(hwnd);
}

// Sends to a local window: a direct call on its own thread, else through its queue. timeoutMs < 0
// waits without limit. *ok is false when it ran out of time or nobody handled it (window
// destroyed, thread ended). keepAlive is held until the receiver is done with lParam. onHandled,
// when given, is called with the result on the window's thread as soon as the procedure returns.
LRESULT SendLocal(const std::shared_ptr<WindowObject>& w, UINT msg, WPARAM wParam, LPARAM lParam,
                  long timeoutMs, std::shared_ptr<void> keepAlive, bool* ok,
                  std::function<void(LRESULT)> onHandled = {});

// The inter-process side (WindowIpc.cpp).
void RegisterWithOtherProcesses(WindowObject& w);
BOOL PostRemote(const RemoteWindow& r, UINT msg, WPARAM wParam, LPARAM lParam);
// Only WM_COPYDATA crosses processes by SendMessage (its payload is copied); others give 0.
// deliverLate: SMTO_DELIVERLATE (Window.h).
LRESULT SendRemote(const RemoteWindow& r, UINT msg, WPARAM wParam, LPARAM lParam, long timeoutMs,
                   bool* ok, bool deliverLate = false);
void PostToOtherProcesses(UINT msg, WPARAM wParam, LPARAM lParam);
HWND FindInOtherProcesses(LPCTSTR className, LPCTSTR title);

} // namespace win
