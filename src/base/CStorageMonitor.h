#pragma once
// The storage monitor: a thread that watches the volume holding the program folder and, when that
// volume goes away (the card is pulled), ends the whole process at once, as the device did: no
// settings are saved and no engine is closed, because nothing on the card can be reached any more.
//
// On the host the volume is the mount that holds the program folder. The thread waits on the
// mount table's change notification (no polling loop); it ends by itself after a removal, when
// CloseThread asks it to, or when the notification source cannot be set up (logged).

#include "base/CWorkerThread.h"
#include "platform/MountWatch.h"
#include "platform/Types.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

class CStorageMonitor {
public:
    CStorageMonitor() = default;
    ~CStorageMonitor();

    // Starts the monitor thread; its handle goes into m_MfDiskThread.
    void StartMfDiskThread();
    // When a monitor thread runs: logs "m_MfDiskThread.CloseThread", asks it to end and stops it.
    void CloseThread();

    CWorkerThread m_MfDiskThread;

    // ---- Tests ----
    // Reads this mount table and watches this host folder instead of /proc/self/mountinfo and the
    // program folder. Set before StartMfDiskThread.
    void SetSourceForTest(const std::string& tablePath, const std::string& hostFolder);
    // Makes the thread look at the mount table again now (as a change notification does).
    void Poke();
    // Replaces what ends the process (pid and exit code of the main window's process); tests
    // record the call instead of ending the test program.
    using Terminator = std::function<void(DWORD processId, DWORD exitCode)>;
    void SetTerminator(Terminator terminator);

private:
    static DWORD MfDiskThreadProc(LPVOID parameter);
    DWORD Run();
    void EndMainProcess();

    std::mutex m_mutex; // guards m_watch's open state against Poke and CloseThread
    MountWatch m_watch;
    std::atomic<bool> m_stop{false};
    bool m_bCardRemoved = false;
    std::string m_tablePath;
    std::string m_hostFolder;
    Terminator m_terminator;
};

// The one storage monitor of the program.
extern CStorageMonitor g_StorageMonitor;
