#pragma once
// The handle table of windows. A handle packs a slot index and the slot's generation, so a handle
// of a destroyed window never names a later window: IsWindow on a stale handle is false. Freed slots
// are reused only after many others (FIFO), and each reuse bumps the generation.

#include "platform/WindowObject.h"

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace win {

class WindowTable {
public:
    static WindowTable& Instance();

    HWND Add(std::shared_ptr<WindowObject> window); // sets window->hwnd
    // The same remote window (process, window id) always gets the same handle while it lives.
    HWND AddRemote(std::uint32_t pid, std::uint64_t windowId, const ipc::Endpoint* endpoint);
    std::shared_ptr<WindowObject> Get(HWND hwnd) const;
    std::shared_ptr<RemoteWindow> GetRemote(HWND hwnd) const;
    void Remove(HWND hwnd);
    std::vector<std::shared_ptr<WindowObject>> Windows() const; // local windows

private:
    struct Slot {
        std::uint32_t generation = 0;
        std::shared_ptr<WindowObject> local;
        std::shared_ptr<RemoteWindow> remote;
    };
    bool Decode(HWND hwnd, std::size_t* index) const;
    HWND Allocate(Slot** slot);

    mutable std::mutex m_mutex;
    std::vector<Slot> m_slots;
    std::deque<std::uint32_t> m_free;
};

} // namespace win
