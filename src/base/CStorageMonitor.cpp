#include "base/CStorageMonitor.h"

#include "base/DebugLog.h"
#include "platform/DevicePath.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "platform/Window.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

CStorageMonitor g_StorageMonitor;

namespace {

// The longest wait between two looks at the stop request; a change of the mount table or a
// wake-up ends each wait at once.
constexpr DWORD kWaitMs = 5000;

void EndProcess(DWORD processId, DWORD exitCode)
{
    if (processId == static_cast<DWORD>(::getpid()))
        std::_Exit(static_cast<int>(exitCode));
    ::kill(static_cast<pid_t>(processId), SIGKILL);
}

} // namespace

CStorageMonitor::~CStorageMonitor()
{
    CloseThread();
}

void CStorageMonitor::SetSourceForTest(const std::string& tablePath, const std::string& hostFolder)
{
    m_tablePath = tablePath;
    m_hostFolder = hostFolder;
}

void CStorageMonitor::SetTerminator(Terminator terminator)
{
    m_terminator = std::move(terminator);
}

void CStorageMonitor::Poke()
{
    std::lock_guard lock(m_mutex);
    m_watch.Wake();
}

void CStorageMonitor::StartMfDiskThread()
{
    m_stop = false;
    m_bCardRemoved = false;
    m_MfDiskThread.m_hThread = CreateThread(nullptr, 0, &CStorageMonitor::MfDiskThreadProc, this, 0, nullptr);
}

void CStorageMonitor::CloseThread()
{
    if (!m_MfDiskThread.m_hThread)
        return;
    DebugLog(u"m_MfDiskThread.CloseThread");
    m_stop = true;
    Poke();
    StopThread(&m_MfDiskThread.m_hThread);
}

DWORD CStorageMonitor::MfDiskThreadProc(LPVOID parameter)
{
    return static_cast<CStorageMonitor*>(parameter)->Run();
}

DWORD CStorageMonitor::Run()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_watch.Open(m_tablePath)) {
            // Without a notification source there is nothing to wait for: end here rather than
            // loop.
            DebugLog(u"{MfDisk} mount table unavailable, storage monitor ends\n");
            return 0;
        }
    }
    if (m_stop) {
        std::lock_guard lock(m_mutex);
        m_watch.Close();
        return 0;
    }

    // The volume of the program: the mount that holds the program folder.
    MountWatch::Mount card;
    bool remembered = m_watch.FindMountOf(m_hostFolder.empty() ? GetProgramFolderHost() : m_hostFolder, &card);
    std::u16string cardName = Utf8ToUtf16(card.source);
    if (remembered)
        DebugLog(u"sdcard root = %s", cardName.c_str());

    while (!m_bCardRemoved) {
        if (m_stop || ThreadStopRequested())
            break;
        MountWatch::WaitResult r = m_watch.Wait(kWaitMs);
        if (r == MountWatch::WaitResult::Error) {
            DebugLog(u"{MfDisk} mount table unavailable, storage monitor ends\n");
            break;
        }
        if (r == MountWatch::WaitResult::Timeout || m_stop || !remembered)
            continue;
        // A table that cannot be read says nothing about the card: only a table without the
        // mount is a removal.
        if (m_watch.IsMounted(card.id) != 0)
            continue;
        DebugLog(u"%s SD카드가 제거되어 프로세스를 종료시킵니다.", cardName.c_str());
        {
            std::lock_guard lock(m_mutex);
            m_watch.Close();
        }
        m_bCardRemoved = true;
        EndMainProcess();
        return 0;
    }
    std::lock_guard lock(m_mutex);
    m_watch.Close();
    return 0;
}

void CStorageMonitor::EndMainProcess()
{
    HWND main = FindWindow(nullptr, u"PeLu");
    if (!main)
        return;
    DWORD processId = 0;
    GetWindowThreadProcessId(main, &processId);
    // The exit code of a running process is STILL_ACTIVE, which the device passed on.
    constexpr DWORD kStillActive = 259;
    if (m_terminator)
        m_terminator(processId, kStillActive);
    else
        EndProcess(processId, kStillActive);
}
