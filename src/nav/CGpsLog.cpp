// The GPS log of CGps: the raw bytes read from the receiver, appended in blocks to
// UserData\MyLog\[yyyymmdd]<drive name>.txt.

#include "base/DebugLog.h"
#include "base/Profile.h"
#include "nav/CGps.h"
#include "nav/INavHost.h"
#include "platform/Clock.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/HostFile.h"
#include "platform/Text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr DWORD kNoFile = 0xFFFFFFFFu;

// Appends the bytes to the file. False when they are not all on it (no file, a full disk): the
// caller then stops the log.
bool AppendToFile(const char16_t* path, const BYTE* bytes, DWORD n, DWORD* written)
{
    *written = 0;
    // Never waited on: a FIFO or a device under the log's name is refused, not opened.
    const int fd = OpenRegularFile(ToHostPath(path), O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0)
        return false;
    while (*written < n) {
        const ssize_t w = ::write(fd, bytes + *written, n - *written);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        *written += static_cast<DWORD>(w);
    }
    const bool closed = ::close(fd) == 0;
    return *written == n && closed;
}

} // namespace

void CGps::MakeGpsLogName()
{
    std::u16string start, goal, name;
    if (INavHost* host = NavHost::Get())
        host->GetRouteEndNames(&start, &goal);
    if (start.empty()) {
        // An unnamed start names the log after the car's district, whatever the goal.
        INavHost* host = NavHost::Get();
        if (!host || !host->GetAdminLastName(&name) || name.empty())
            name = u"행정계";
    } else if (goal.empty()) {
        name = start;
    } else {
        name = start + u"~" + goal;
    }
    std::u16string clean;
    for (char16_t c : name)
        if (c != u'/' && c != u':' && c != u'*' && c != u'?' && c != u' ')
            clean += c;
    u16ncpy(m_szLogName, 260, clean.c_str(), clean.size());
}

int CGps::StartGpsLog()
{
    MakeGpsLogName();
    SYSTEMTIME t;
    GetLocalTime(&t);
    char16_t path[260] = {};
    bool found = false;
    for (int k = 0; k <= 100 && !found; ++k) {
        if (k == 0)
            u16snprintf(path, 260, u"%s\\MyLog\\[%d%02d%02d]%s.txt", g_Profile.UserDataFolder(), t.wYear, t.wMonth, t.wDay,
                        m_szLogName);
        else
            u16snprintf(path, 260, u"%s\\MyLog\\[%d%02d%02d]%s_%03d.txt", g_Profile.UserDataFolder(), t.wYear, t.wMonth,
                        t.wDay, m_szLogName, k);
        found = GetFileAttributes(path) == kNoFile;
    }
    EnterCriticalSection(&m_csLog);
    if (!found) {
        m_szLogPath[0] = 0;
        m_dwLogging = 0;
        LeaveCriticalSection(&m_csLog);
        if (INavHost* host = NavHost::Get())
            host->ShowMessage(u"로그파일은 100개까지만 저장이 가능합니다");
        return 0;
    }
    u16cpy(m_szLogPath, 260, path);
    DebugLog(u"GPS Write %s", m_szLogPath);
    m_pLogBuffer = std::make_unique<BYTE[]>(GPS_LOG_BUFFER_SIZE);
    m_dwLogBlocks = 0;
    m_dwLogBytes = 0;
    m_dwLogging = 1;
    LeaveCriticalSection(&m_csLog);
    return 1;
}

void CGps::StopGpsLog()
{
    EnterCriticalSection(&m_csLog);
    if (m_szLogPath[0] && m_pLogBuffer && m_dwLogBytes > 0) {
        DWORD written = 0;
        if (AppendToFile(m_szLogPath, m_pLogBuffer.get(), m_dwLogBytes, &written))
            DebugLog(u"GPS StopLog Size:%d", static_cast<int>(written));
        else
            DebugLog(u"GPS log stopped: writing %s failed (%d of %d bytes)", m_szLogPath, static_cast<int>(written),
                     static_cast<int>(m_dwLogBytes));
    }
    EndLog();
    LeaveCriticalSection(&m_csLog);
}

void CGps::EndLog()
{
    m_szLogPath[0] = 0;
    m_pLogBuffer.reset();
    m_dwLogBytes = 0;
    m_dwLogging = 0;
}

void CGps::WriteGpsLog(const BYTE* bytes, DWORD n)
{
    EnterCriticalSection(&m_csLog);
    if (!m_szLogPath[0] || !m_pLogBuffer) {
        LeaveCriticalSection(&m_csLog);
        return;
    }
    while (n > 0) {
        if (m_dwLogBytes + n >= GPS_LOG_BUFFER_SIZE) {
            DWORD now = GetTickCount();
            if (m_dwLogBlocks > 0)
                DebugLog(u"GPS Write Interval:%d", static_cast<int>(now - m_dwLogTick));
            m_dwLogTick = now;
            DWORD written = 0;
            if (!AppendToFile(m_szLogPath, m_pLogBuffer.get(), m_dwLogBytes, &written)) {
                // A full disk or a vanished card: said once, and the menu shows the log stopped.
                DebugLog(u"GPS log stopped: writing %s failed (%d of %d bytes)", m_szLogPath, static_cast<int>(written),
                         static_cast<int>(m_dwLogBytes));
                EndLog();
                break;
            }
            DebugLog(u"GPS WriteLog Size:%d", static_cast<int>(written));
            m_dwLogBytes = 0;
            ++m_dwLogBlocks;
        }
        // A chunk larger than the buffer (never from the reader, which reads 2048 at most) goes
        // in buffer-sized parts, so nothing is written past the buffer.
        DWORD take = n < GPS_LOG_BUFFER_SIZE - 1 ? n : GPS_LOG_BUFFER_SIZE - 1;
        std::memcpy(m_pLogBuffer.get() + m_dwLogBytes, bytes, take);
        m_dwLogBytes += take;
        bytes += take;
        n -= take;
    }
    LeaveCriticalSection(&m_csLog);
}
