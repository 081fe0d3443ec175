#pragma once
// Records pushed to windows of other programs by WM_COPYDATA (the per-fix GPS text, the guidance
// records), sent by a thread of their own in the order they were pushed. Each send waits at most
// a bounded time; a peer that hangs costs that time on this thread only, never on the thread that
// pushed, and only once: the records after it fail at once until the peer answers (the window
// layer's SMTO_DELIVERLATE). While a peer holds the sender up, at most a bounded number of records
// wait; beyond that the oldest is dropped and the loss logged.

#include "platform/Types.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class CPushSender {
public:
    explicit CPushSender(const char16_t* tag, DWORD timeoutMs = 1000, std::size_t maxWaiting = 64);
    ~CPushSender(); // sends nothing more; waits for a send in progress to end
    CPushSender(const CPushSender&) = delete;
    CPushSender& operator=(const CPushSender&) = delete;

    // Queues a copy of the bytes for `to`, sent with `from` as the sender window.
    void Push(HWND to, HWND from, ULONG_PTR dwData, const void* data, DWORD size);
    // Waits (real time, at most ms) until every record pushed so far was sent or dropped.
    bool WaitIdle(DWORD ms);
    std::size_t Dropped() const;

private:
    struct Record {
        HWND to;
        HWND from;
        ULONG_PTR dwData;
        std::vector<BYTE> bytes;
    };
    void Run();

    const char16_t* m_tag;
    DWORD m_timeoutMs;
    std::size_t m_maxWaiting;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Record> m_queue;
    bool m_sending = false;
    bool m_stop = false;
    std::size_t m_dropped = 0;
    std::thread m_thread;
};
