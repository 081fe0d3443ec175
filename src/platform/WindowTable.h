#pragma once
// The handle table of windows. A handle packs a slot index and the slot's generation, so a handle
// of a destroyed window never names a later window: IsWindow on a stale handle is false. Freed slots
// are reused only after many others (FIFO), and each reuse bumps the generation.
//
// Windows of other processes get proxy handles in the same table. Those found by FindWindow stay
// (until a message to one finds its window gone, WindowIpc.cpp);
// those made for the sender of an arriving WM_COPYDATA (any id another process cares to send) are
// kept for the most recently used kMaxSenderHandles senders only, so that a peer sending ever new
// ids cannot grow the table: the handle of a sender not seen for long goes stale like that of a
// destroyed window. A sender's handle the program holds (a window registered to receive records)
// is out of that count and stays while it is held, until its window is found gone. Remote handles
// are found through hash maps, never by scanning the table.

#include "platform/WindowObject.h"

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace win {

class WindowTable {
public:
    static constexpr std::size_t kMaxSenderHandles = 1024;

    static WindowTable& Instance();

    HWND Add(std::shared_ptr<WindowObject> window); // sets window->hwnd
    // The same remote window (process, window id) always gets the same handle while it lives.
    HWND AddRemote(std::uint32_t pid, std::uint64_t windowId, const ipc::Endpoint* endpoint);
    std::shared_ptr<WindowObject> Get(HWND hwnd) const;
    std::shared_ptr<RemoteWindow> GetRemote(HWND hwnd) const;
    // Holds (or lets go of) the handle of a sender of copy data: held, it is never dropped for
    // newer senders. Holds are counted; let go of as often as held, the handle is the most recent
    // sender's. False for a handle that is no sender's.
    bool Hold(HWND hwnd, bool hold);
    // The window of another process is gone: its handle goes stale, held or not. False when it
    // had none.
    bool RemoveRemote(std::uint32_t pid, std::uint64_t windowId);
    void Remove(HWND hwnd);
    std::vector<std::shared_ptr<WindowObject>> Windows() const; // local windows
    std::size_t RemoteCount() const; // proxy handles held

private:
    struct Slot {
        std::uint32_t generation = 0;
        std::shared_ptr<WindowObject> local;
        std::shared_ptr<RemoteWindow> remote;
    };
    struct RemoteKey {
        std::uint32_t pid;
        std::uint64_t windowId;
        bool operator==(const RemoteKey&) const = default;
    };
    struct RemoteKeyHash {
        std::size_t operator()(const RemoteKey& k) const {
            return std::hash<std::uint64_t>()(k.windowId * 0x9E3779B97F4A7C15ull ^ k.pid);
        }
    };
    bool Decode(HWND hwnd, std::size_t* index) const;
    HWND Allocate(Slot** slot);
    void Free(std::size_t index);
    HWND HandleOf(std::size_t index) const;

    mutable std::mutex m_mutex;
    std::vector<Slot> m_slots;
    std::deque<std::uint32_t> m_free;
    // Found by FindWindow: slot index.
    std::unordered_map<RemoteKey, std::size_t, RemoteKeyHash> m_found;
    // Senders of copy data, most recently used first, and where each stands in that order.
    std::list<std::pair<RemoteKey, std::size_t>> m_senderOrder;
    std::unordered_map<RemoteKey, std::list<std::pair<RemoteKey, std::size_t>>::iterator, RemoteKeyHash> m_senders;
    // Senders whose handles are held: slot index and holds.
    std::unordered_map<RemoteKey, std::pair<std::size_t, int>, RemoteKeyHash> m_held;
    void AddSender(const RemoteKey& key, std::size_t index);
};

} // namespace win
