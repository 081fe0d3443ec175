#include "nav/CPushSender.h"

#include "base/DebugLog.h"
#include "platform/Window.h"

#include <chrono>

CPushSender::CPushSender(const char16_t* tag, DWORD timeoutMs, std::size_t maxWaiting)
    : m_tag(tag), m_timeoutMs(timeoutMs), m_maxWaiting(maxWaiting)
{
}

CPushSender::~CPushSender()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CPushSender::Push(HWND to, HWND from, ULONG_PTR dwData, const void* data, DWORD size)
{
    Record r{to, from, dwData, std::vector<BYTE>(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size)};
    std::size_t dropped = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_stop)
            return;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
        if (m_queue.size() >= m_maxWaiting) {
            m_queue.pop_front();
            dropped = ++m_dropped;
        }
        m_queue.push_back(std::move(r));
    }
    m_wake.notify_one();
    if (dropped)
        DebugLog(u"%s push to a slow window: oldest record dropped (%d so far)\n", m_tag, static_cast<int>(dropped));
}

bool CPushSender::WaitIdle(DWORD ms)
{
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_queue.empty() && !m_sending; });
}

std::size_t CPushSender::Dropped() const
{
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

void CPushSender::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            break;
        Record r = std::move(m_queue.front());
        m_queue.pop_front();
        m_sending = true;
        lock.unlock();
        COPYDATASTRUCT cds{};
        cds.dwData = r.dwData;
        cds.cbData = static_cast<DWORD>(r.bytes.size());
        cds.lpData = r.bytes.data();
        DWORD_PTR result = 0;
        if (!SendMessageTimeout(r.to, WM_COPYDATA, reinterpret_cast<WPARAM>(r.from), reinterpret_cast<LPARAM>(&cds),
                                SMTO_DELIVERLATE, m_timeoutMs, &result))
            DebugLog(u"%s push timed out or the window is gone\n", m_tag);
        lock.lock();
        m_sending = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
    m_sending = false;
    m_idle.notify_all();
}
