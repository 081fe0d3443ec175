#pragma once
// Notification of the removal of the volume that holds a folder: the host's counterpart of the
// device's storage-manager search and block-device notifications. It reads the mount table
// (/proc/self/mountinfo), finds the mount that holds the folder (the longest mount point that is a
// path prefix of it; the topmost when mounts are stacked), and waits for the kernel's signal that
// the table changed. Waiting costs nothing: poll() on the table with a time-out, plus an eventfd so
// that another thread can wake the waiter (to stop it, or in tests to make it look again).

#include "platform/Types.h"

#include <string>
#include <string_view>

class MountWatch {
public:
    struct Mount {
        int id = -1;
        std::string mountPoint;
        std::string source; // the device name, e.g. "/dev/mmcblk1p1"
    };

    MountWatch() = default;
    ~MountWatch();
    MountWatch(const MountWatch&) = delete;
    MountWatch& operator=(const MountWatch&) = delete;

    // Opens the mount table (tablePath, "/proc/self/mountinfo" when empty) and the wake-up
    // descriptor. False when either cannot be set up.
    bool Open(const std::string& tablePath = {});
    void Close();
    bool IsOpen() const { return m_table >= 0; }

    // The mount that holds hostFolder in the current table; false when none does or the table
    // cannot be read.
    bool FindMountOf(const std::string& hostFolder, Mount* out);
    // 1 when a mount with this id is in the current table, 0 when not, -1 when the table cannot
    // be read.
    int IsMounted(int mountId);

    enum class WaitResult { Changed, Woken, Timeout, Error };
    // Waits at most ms (real milliseconds) for the table to change or for Wake.
    WaitResult Wait(DWORD ms);
    // Wakes a Wait on another thread. Safe from any thread while the watch is open.
    void Wake();

    // Parses the text of a mountinfo table (exposed for tests).
    static bool ParseLine(std::string_view line, Mount* out);

private:
    bool ReadTable(std::string* text);

    int m_table = -1;
    int m_wake = -1;
};
