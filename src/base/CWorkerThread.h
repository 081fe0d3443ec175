#pragma once
// The holder shared by the long-lived threads (navigation, route search, storage monitor): the
// thread handle, an auto-reset event that wakes the thread, and its queue of 80-byte records.
// The holder has no lock: each owner guards the queue with its own lock, starts its thread into
// m_hThread and stops it with StopThread after telling it to end.

#include "base/CRecordQueue.h"
#include "platform/Types.h"

class CWorkerThread {
public:
    CWorkerThread();  // no thread; the event created auto-reset and not signalled
    ~CWorkerThread(); // closes the event and empties the queue; the thread handle is the owner's
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    HANDLE m_hThread = nullptr;
    HANDLE m_hEvent = nullptr;
    CRecordQueue queue;
};

// Waits for the thread to end by itself: 30 polls of its exit code, 100 ms apart (at most 29
// pauses). A thread still running at the 30th poll is terminated. Either way the handle is closed
// and *pHandle set to null. Returns 1 when the thread ended by itself, 0 when it was terminated.
// StopThread sends nothing: the owner tells the thread to end first.
int StopThread(HANDLE* pHandle);
