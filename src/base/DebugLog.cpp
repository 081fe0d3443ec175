#include "base/DebugLog.h"

#include "platform/LastError.h"
#include "platform/SystemStatus.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char16_t* kConsoleClass = u"_DEBUG_CONSOLE_CLASS";
constexpr const char16_t* kConsoleTitle = u"Debug Console";
constexpr std::size_t kMessageUnits = 1024;
// The longest a line waits for a console of another process: a frame. A line not answered by then
// still reaches it, and the lines after it wait behind it; a console that does not answer for long
// is skipped until it does (the window layer's rule), so no thread logs at its pace.
constexpr UINT kRemoteLineWaitMs = 30;
constexpr double kMegabyte = 1048576.0;

// -1 not read yet, 0 off, 1 on.
std::atomic<int> g_stderrCopy{-1};

bool StderrCopy()
{
    int v = g_stderrCopy.load(std::memory_order_relaxed);
    if (v < 0) {
        const char* env = std::getenv("NAV_DEBUG_STDERR");
        v = (env && std::strcmp(env, "1") == 0) ? 1 : 0;
        g_stderrCopy.store(v, std::memory_order_relaxed);
    }
    return v == 1;
}

// Logging never changes the caller's last error (a failing step logs, then reads it).
struct LastErrorKeeper {
    DWORD saved = GetLastError();
    ~LastErrorKeeper() { SetLastError(saved); }
};

struct FreeMemory {
    double physMB;
    double virtMB;
};

FreeMemory QueryFreeMemory()
{
    MEMORYSTATUS ms{};
    ms.dwLength = sizeof(ms);
    GlobalMemoryStatus(&ms);
    return {ms.dwAvailPhys / kMegabyte, ms.dwAvailVirtual / kMegabyte};
}

// Sends one finished line to the console (when there is one) and copies it to standard error
// when asked to.
LRESULT Emit(HWND console, const char16_t* line)
{
    if (StderrCopy()) {
        std::string utf8 = Utf16ToUtf8(line);
        std::fprintf(stderr, "%s%s", utf8.c_str(),
                     utf8.empty() || utf8.back() != '\n' ? "\n" : "");
    }
    if (!console)
        return 0;
    COPYDATASTRUCT cds{};
    cds.dwData = 0;
    cds.cbData = static_cast<DWORD>((u16len(line) + 1) * sizeof(char16_t));
    cds.lpData = const_cast<char16_t*>(line);
    DWORD pid = 0;
    GetWindowThreadProcessId(console, &pid);
    if (pid == GetCurrentProcessId())
        return SendMessage(console, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    DWORD_PTR result = 0;
    SendMessageTimeout(console, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_DELIVERLATE, kRemoteLineWaitMs,
                       &result);
    return static_cast<LRESULT>(result);
}

// Formats the message (cut at kMessageUnits - 1 units) behind the free-memory prefix and the
// separator, in a line of at most lineUnits units with its terminator, and sends it. Nothing is
// formatted while no console listens and no copy to standard error is asked for.
LRESULT LogLine(const char16_t* separator, std::size_t lineUnits, const char16_t* format, std::va_list args)
{
    LastErrorKeeper keep;
    HWND console = FindWindow(kConsoleClass, kConsoleTitle);
    if (!console && !StderrCopy())
        return 0;

    char16_t message[kMessageUnits];
    u16vsnprintf(message, kMessageUnits, format ? format : u"", args);

    FreeMemory mem = QueryFreeMemory();
    char16_t line[2 * kMessageUnits];
    u16snprintf(line, lineUnits, u"[p%.3fM v%.3fM]%s%s", mem.physMB, mem.virtMB, separator, message);
    return Emit(console, line);
}

} // namespace

namespace DebugLogConfig {
void ReloadEnvironment()
{
    g_stderrCopy.store(-1, std::memory_order_relaxed);
}
} // namespace DebugLogConfig

LRESULT DebugLog(const char16_t* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const LRESULT result = LogLine(u"", kMessageUnits, format, args);
    va_end(args);
    return result;
}

void UtilDebugLog(const char16_t* format, ...)
{
    std::va_list args;
    va_start(args, format);
    LogLine(u" ", 2 * kMessageUnits, format, args);
    va_end(args);
}
