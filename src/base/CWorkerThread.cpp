#include "base/CWorkerThread.h"

#include "base/DebugLog.h"
#include "platform/Clock.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

CWorkerThread::CWorkerThread()
{
    m_hEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
}

CWorkerThread::~CWorkerThread()
{
    if (m_hEvent)
        CloseHandle(m_hEvent);
    queue.RemoveAll();
}

int StopThread(HANDLE* pHandle)
{
    if (!pHandle || !*pHandle)
        return 1;
    constexpr int kPolls = 30;
    constexpr DWORD kPauseMs = 100;
    int polls = 0;
    for (;;) {
        DWORD code = 0;
        if (GetExitCodeThread(*pHandle, &code) && code != STILL_ACTIVE) {
            DebugLog(u"___Thread 정상종료");
            CloseHandle(*pHandle);
            *pHandle = nullptr;
            return 1;
        }
        if (++polls == kPolls) {
            // The platform asks the thread to stop and waits a bounded time before letting it go.
            TerminateThread(*pHandle, code);
            CloseHandle(*pHandle);
            *pHandle = nullptr;
            DebugLog(u"___Thread 비정상종료");
            return 0;
        }
        Sleep(kPauseMs);
    }
}
