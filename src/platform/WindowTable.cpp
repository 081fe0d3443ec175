#include "platform/WindowTable.h"

#include <cstdint>
#include <optional>

namespace win {

namespace {
// Slot indices are offset so that no handle collides with HWND_BROADCAST or small integers; the
// generation sits in the upper 32 bits.
constexpr std::uint64_t kIndexBase = 0x10000;
// A freed slot waits until this many other slots are free before it is used again.
constexpr std::size_t kReuseDelay = 256;

HWND Encode(std::uint32_t generation, std::size_t index)
{
    auto v = (static_cast<std::uint64_t>(generation) << 32) | (index + kIndexBase);
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(v));
}
} // namespace

WindowTable& WindowTable::Instance()
{
    // Never destroyed: thread-exit clean-up may run after static destructors.
    static auto* table = new WindowTable;
    return *table;
}

bool WindowTable::Decode(HWND hwnd, std::size_t* index) const
{
    auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hwnd));
    auto low = v & 0xFFFFFFFFu;
    if (low < kIndexBase)
        return false;
    auto i = static_cast<std::size_t>(low - kIndexBase);
    if (i >= m_slots.size() || m_slots[i].generation != static_cast<std::uint32_t>(v >> 32))
        return false;
    if (!m_slots[i].local && !m_slots[i].remote)
        return false;
    *index = i;
    return true;
}

HWND WindowTable::Allocate(Slot** slot)
{
    std::size_t index;
    if (m_free.size() > kReuseDelay) {
        index = m_free.front();
        m_free.pop_front();
    } else {
        index = m_slots.size();
        m_slots.emplace_back();
    }
    Slot& s = m_slots[index];
    if (++s.generation == 0)
        s.generation = 1;
    *slot = &s;
    return Encode(s.generation, index);
}

HWND WindowTable::Add(std::shared_ptr<WindowObject> window)
{
    std::lock_guard lock(m_mutex);
    Slot* slot;
    HWND h = Allocate(&slot);
    window->hwnd = h;
    slot->local = std::move(window);
    return h;
}

HWND WindowTable::HandleOf(std::size_t index) const
{
    return Encode(m_slots[index].generation, index);
}

HWND WindowTable::AddRemote(std::uint32_t pid, std::uint64_t windowId, const ipc::Endpoint* endpoint)
{
    std::lock_guard lock(m_mutex);
    const RemoteKey key{pid, windowId};
    if (auto it = m_found.find(key); it != m_found.end())
        return HandleOf(it->second);
    if (!endpoint) {
        if (auto it = m_held.find(key); it != m_held.end())
            return HandleOf(it->second.first);
        if (auto it = m_senders.find(key); it != m_senders.end()) {
            m_senderOrder.splice(m_senderOrder.begin(), m_senderOrder, it->second);
            return HandleOf(it->second->second);
        }
    }
    auto remote = std::make_shared<RemoteWindow>();
    remote->pid = pid;
    remote->windowId = windowId;
    if (endpoint) {
        remote->endpoint = *endpoint;
        remote->resolved = true;
    }
    Slot* slot;
    HWND h = Allocate(&slot);
    slot->remote = std::move(remote);
    const std::size_t index = static_cast<std::size_t>(slot - m_slots.data());
    if (endpoint) {
        m_found.emplace(key, index);
        return h;
    }
    AddSender(key, index);
    return h;
}

void WindowTable::AddSender(const RemoteKey& key, std::size_t index)
{
    m_senderOrder.emplace_front(key, index);
    m_senders.emplace(key, m_senderOrder.begin());
    if (m_senders.size() > kMaxSenderHandles)
        Free(m_senderOrder.back().second); // the sender not seen for the longest
}

bool WindowTable::Hold(HWND hwnd, bool hold)
{
    std::lock_guard lock(m_mutex);
    std::size_t i;
    if (!Decode(hwnd, &i) || !m_slots[i].remote || m_slots[i].remote->resolved)
        return false;
    const RemoteKey key{m_slots[i].remote->pid, m_slots[i].remote->windowId};
    if (auto held = m_held.find(key); held != m_held.end()) {
        held->second.second += hold ? 1 : -1;
        if (held->second.second <= 0) {
            m_held.erase(held);
            AddSender(key, i);
        }
        return true;
    }
    auto it = m_senders.find(key);
    if (it == m_senders.end() || !hold)
        return false;
    m_senderOrder.erase(it->second);
    m_senders.erase(it);
    m_held.emplace(key, std::make_pair(i, 1));
    return true;
}

bool WindowTable::RemoveRemote(std::uint32_t pid, std::uint64_t windowId)
{
    std::lock_guard lock(m_mutex);
    const RemoteKey key{pid, windowId};
    std::optional<std::size_t> index;
    if (auto it = m_held.find(key); it != m_held.end())
        index = it->second.first;
    else if (auto sender = m_senders.find(key); sender != m_senders.end())
        index = sender->second->second;
    else if (auto found = m_found.find(key); found != m_found.end())
        index = found->second;
    if (!index)
        return false;
    Free(*index);
    return true;
}

std::shared_ptr<WindowObject> WindowTable::Get(HWND hwnd) const
{
    std::lock_guard lock(m_mutex);
    std::size_t i;
    return Decode(hwnd, &i) ? m_slots[i].local : nullptr;
}

std::shared_ptr<RemoteWindow> WindowTable::GetRemote(HWND hwnd) const
{
    std::lock_guard lock(m_mutex);
    std::size_t i;
    return Decode(hwnd, &i) ? m_slots[i].remote : nullptr;
}

void WindowTable::Remove(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    std::size_t i;
    if (Decode(hwnd, &i))
        Free(i);
}

void WindowTable::Free(std::size_t i)
{
    if (auto& r = m_slots[i].remote) {
        const RemoteKey key{r->pid, r->windowId};
        if (r->resolved) {
            m_found.erase(key);
        } else if (auto it = m_senders.find(key); it != m_senders.end()) {
            m_senderOrder.erase(it->second);
            m_senders.erase(it);
        } else {
            m_held.erase(key);
        }
    }
    m_slots[i].local.reset();
    m_slots[i].remote.reset();
    m_free.push_back(static_cast<std::uint32_t>(i));
}

std::size_t WindowTable::RemoteCount() const
{
    std::lock_guard lock(m_mutex);
    return m_found.size() + m_senders.size() + m_held.size();
}

std::vector<std::shared_ptr<WindowObject>> WindowTable::Windows() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<WindowObject>> out;
    for (auto& s : m_slots)
        if (s.local)
            out.push_back(s.local);
    return out;
}

} // namespace win
