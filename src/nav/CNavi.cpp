#include "nav/CNavi.h"

#include "base/DebugLog.h"
#include "platform/Clock.h"

CNavi g_Navi;

CNavi::CNavi()
{
    InitializeCriticalSection(&m_csQueue);
    InitializeCriticalSection(&m_csGuide);
    InitializeCriticalSection(&m_csPosCopy);
}

CNavi::~CNavi()
{
    // The owner stops the thread (shutdown, tests); one still running is told to end first.
    if (m_NaviThread.m_hThread) {
        m_bStop = 1;
        SetEvent(m_NaviThread.m_hEvent);
        StopThread(&m_NaviThread.m_hThread);
    }
    DeleteCriticalSection(&m_csPosCopy);
    DeleteCriticalSection(&m_csGuide);
    DeleteCriticalSection(&m_csQueue);
}

void CNavi::PosUpdate(const NaviThreadMsg& msg, int simulated)
{
    EnterCriticalSection(&m_csQueue);
    int count = m_NaviThread.queue.GetCount();
    if (simulated && count >= 1) {
        DebugLog(u"CNavi:PosUpdate simul process delayed\n");
    } else if (count < 3) {
        m_NaviThread.queue.AddTail(msg);
        if (!SetEvent(m_NaviThread.m_hEvent))
            DebugLog(u"CNavi : SetEvent Error!\n");
        Sleep(0);
    } else {
        m_NaviThread.queue.DropHead();
        DebugLog(u"CNavi:PosUpdate m_NaviThread.queue.RemoveHead, process delayed(%d)\n", m_NaviThread.queue.GetCount());
    }
    LeaveCriticalSection(&m_csQueue);
}

int CNavi::IsQueueEmpty()
{
    EnterCriticalSection(&m_csQueue);
    int empty = m_NaviThread.queue.IsEmpty() ? 1 : 0;
    LeaveCriticalSection(&m_csQueue);
    return empty;
}

int CNavi::QueueCount()
{
    EnterCriticalSection(&m_csQueue);
    int n = m_NaviThread.queue.GetCount();
    LeaveCriticalSection(&m_csQueue);
    return n;
}

bool CNavi::CopyCurRGData(BYTE* out)
{
    const int i = m_nCurRGData.load();
    return i >= 0 && m_RGData[i].CopyOut(out) == 1;
}

CRGData& CNavi::PublishRGData(const BYTE* record, std::size_t size)
{
    const int next = (m_nCurRGData.load() + 1) % kRGDataRing;
    m_RGData[next].Parse(record, size);
    m_nCurRGData = next;
    return m_RGData[next];
}
