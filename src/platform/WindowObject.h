#pragma once
// The object behind a local window handle. Its mutable state (style, geometry, user data, update
// region, destroyed flag) is guarded by the owner queue's mutex so that any thread may read it.

#include "platform/Ipc.h"
#include "platform/Window.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace win {

class MessageQueue;

struct WindowObject {
    HWND hwnd = nullptr;
    std::u16string className;
    std::u16string title;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;
    DWORD exStyle = 0;
    std::shared_ptr<MessageQueue> queue; // the owner thread's queue
    DWORD threadId = 0;

    // Guarded by queue->mutex.
    DWORD style = 0;
    RECT rect{}; // relative to the parent; screen coordinates for a top-level window
    LONG_PTR userData = 0;
    bool invalid = false; // update region not empty
    RECT update{};        // bounding box of the update region, client coordinates
    bool erase = false;   // the background must be erased before painting
    bool destroying = false;
    bool destroyed = false;
    std::uint64_t zorder = 0; // place among its siblings: the highest is on top
    HWND zorderRequest = nullptr; // HWND_TOP or HWND_BOTTOM of the last z-order change

    // Touched only by the owner thread: the registration that lets other processes reach it.
    std::unique_ptr<ipc::Listener> listener;

    bool IsTopLevel() const { return parent == nullptr && (style & WS_CHILD) == 0; }
};

// A window of another process, reached through the inter-process transport. Its identity never
// changes after it enters the handle table; a sender's endpoint, looked up on first use, is kept.
struct RemoteWindow {
    std::uint32_t pid = 0;
    std::uint64_t windowId = 0;
    // Known when found by FindWindow; otherwise looked up among the registered windows on use.
    bool resolved = false;
    ipc::Endpoint endpoint;
    // The endpoint of a sender once looked up: a window's socket path follows from its process and
    // id, so it stays right for as long as that window lives (and a dead one refuses the connect).
    mutable std::mutex lookupMutex;
    mutable std::optional<ipc::Endpoint> lookedUp;
};

} // namespace win
