#include "platform/Serial.h"

#include "platform/LastError.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Waits are cut into slices this long so that a stop request or an abort is seen quickly.
constexpr int kSliceMs = 20;

class SerialPort : public HandleObject {
public:
    explicit SerialPort(int fd) : fd(fd) {}
    ~SerialPort() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    int fd;
    std::mutex mutex; // guards the settings below
    DCB dcb{};
    COMMTIMEOUTS timeouts{};
    DWORD mask = 0;
    DWORD inQueue = 0;
    DWORD outQueue = 0;
    // Bumped by SetCommMask (ends a wait with mask 0) and by the abort flags of PurgeComm.
    std::atomic<unsigned> maskGeneration{0};
    std::atomic<unsigned> readAbort{0};
    std::atomic<unsigned> writeAbort{0};
};

SerialPort* AsPort(HANDLE h)
{
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
        return nullptr;
    return dynamic_cast<SerialPort*>(h);
}

SerialPort* PortOrFail(HANDLE h)
{
    SerialPort* p = AsPort(h);
    if (!p)
        SetLastError(ERROR_INVALID_HANDLE);
    return p;
}

using Steady = std::chrono::steady_clock;

int MillisLeft(Steady::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// The errors by which a device that went away shows itself.
bool IsVanished(int err) { return err == EIO || err == ENXIO || err == ENODEV || err == EPIPE; }

enum class Ready { Data, Timeout, Vanished, Aborted, Error };

// Waits up to ms (negative: no limit) for input, in slices, watching the stop request and abort.
Ready WaitInput(SerialPort* p, int ms, unsigned abortAtStart)
{
    auto deadline = Steady::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    for (;;) {
        if (ThreadStopRequested() || p->readAbort.load() != abortAtStart)
            return Ready::Aborted;
        int slice = kSliceMs;
        if (ms >= 0)
            slice = std::min(slice, MillisLeft(deadline));
        pollfd pfd{p->fd, POLLIN, 0};
        int r = ::poll(&pfd, 1, slice);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return Ready::Error;
        }
        if (r > 0) {
            if (pfd.revents & POLLIN)
                return Ready::Data;
            if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))
                return Ready::Vanished;
        }
        if (ms >= 0 && MillisLeft(deadline) == 0)
            return Ready::Timeout;
    }
}

// Reads what is there without waiting: bytes read, 0 for none, -1 with *vanished or errno set.
long ReadNow(SerialPort* p, BYTE* dst, DWORD n, bool* vanished)
{
    for (;;) {
        ssize_t r = ::read(p->fd, dst, n);
        if (r > 0)
            return static_cast<long>(r);
        if (r == 0) {
            // End of input is a hang-up when the device says so; a terminal set to return at
            // once may also read 0 bytes for "nothing yet".
            pollfd pfd{p->fd, POLLIN, 0};
            if (::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) {
                *vanished = true;
                return -1;
            }
            return 0;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN)
            return 0;
        if (IsVanished(errno))
            *vanished = true;
        return -1;
    }
}

speed_t SpeedOf(DWORD baud, bool* ok)
{
    struct Rate {
        DWORD baud;
        speed_t speed;
    };
    static constexpr Rate kRates[] = {
        {110, B110},       {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
        {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
        {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
    };
    for (const Rate& r : kRates)
        if (r.baud == baud) {
            *ok = true;
            return r.speed;
        }
    *ok = false;
    return B0;
}

} // namespace

namespace SerialPorts {

std::u16string ValueName(const char16_t* name)
{
    if (!name)
        return {};
    std::u16string s(name);
    auto upper = [](std::u16string v) {
        for (auto& c : v)
            if (c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - u'a' + u'A');
        return v;
    };
    s = upper(s);
    std::u16string prefix;
    std::u16string digits;
    if (s.rfind(u"\\\\.\\COM", 0) == 0) {
        prefix = u"COM";
        digits = s.substr(7);
    } else if ((s.rfind(u"COM", 0) == 0 || s.rfind(u"VSP", 0) == 0) && !s.empty() && s.back() == u':') {
        prefix = s.substr(0, 3);
        digits = s.substr(3, s.size() - 4);
    } else {
        return {};
    }
    if (digits.empty() || digits.size() > 3)
        return {};
    for (char16_t c : digits)
        if (c < u'0' || c > u'9')
            return {};
    // "COM05:" and "COM5:" are the same port.
    std::size_t first = digits.find_first_not_of(u'0');
    digits = first == std::u16string::npos ? u"0" : digits.substr(first);
    return prefix + digits;
}

std::string HostDevice(const char16_t* portName)
{
    std::u16string value = ValueName(portName);
    if (value.empty())
        return {};
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char16_t buf[512] = {};
    DWORD size = sizeof(buf) - sizeof(char16_t);
    DWORD type = 0;
    LONG r = RegQueryValueEx(key, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(key);
    if (r != ERROR_SUCCESS || type != REG_SZ)
        return {};
    return Utf16ToUtf8(buf);
}

LONG Map(const char16_t* portName, const std::string& hostPath)
{
    std::u16string value = ValueName(portName);
    if (value.empty())
        return ERROR_INVALID_PARAMETER;
    HKEY key = nullptr;
    LONG r = RegCreateKeyEx(HKEY_LOCAL_MACHINE, kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (r != ERROR_SUCCESS)
        return r;
    if (hostPath.empty()) {
        r = RegDeleteValue(key, value.c_str());
    } else {
        std::u16string path = Utf8ToUtf16(hostPath);
        r = RegSetValueEx(key, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                          static_cast<DWORD>((path.size() + 1) * sizeof(char16_t)));
    }
    RegCloseKey(key);
    return r;
}

} // namespace SerialPorts

HANDLE CreateFileW(LPCTSTR name, DWORD access, DWORD share, LPVOID, DWORD disposition, DWORD, HANDLE)
{
    if (disposition != OPEN_EXISTING || (access & (GENERIC_READ | GENERIC_WRITE)) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string host = SerialPorts::HostDevice(name);
    if (host.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    int mode = (access & GENERIC_READ) && (access & GENERIC_WRITE) ? O_RDWR
               : (access & GENERIC_WRITE)                           ? O_WRONLY
                                                                    : O_RDONLY;
    int fd = ::open(host.c_str(), mode | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(IsVanished(errno) ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    if (share == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    auto* port = new SerialPort(fd);
    // The settings a freshly opened port reports: 9600 8N1, binary, no flow control.
    port->dcb.DCBlength = sizeof(DCB);
    port->dcb.BaudRate = 9600;
    port->dcb.fBinary = 1;
    port->dcb.ByteSize = 8;
    port->dcb.Parity = NOPARITY;
    port->dcb.StopBits = ONESTOPBIT;
    SetLastError(ERROR_SUCCESS);
    return port;
}

BOOL SetCommState(HANDLE h, const DCB* dcb)
{
    SerialPort* p = PortOrFail(h);
    if (!p)
        return FALSE;
    if (!dcb) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool ok = false;
    speed_t speed = SpeedOf(dcb->BaudRate, &ok);
    bool sizeOk = dcb->ByteSize >= 5 && dcb->ByteSize <= 8;
    bool parityOk = dcb->Parity == NOPARITY || dcb->Parity == ODDPARITY || dcb->Parity == EVENPARITY;
    bool stopOk = dcb->StopBits == ONESTOPBIT || dcb->StopBits == TWOSTOPBITS;
    if (!ok || !sizeOk || !parityOk || !stopOk) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(p->mutex);
    if (::isatty(p->fd)) {
        termios t{};
        if (::tcgetattr(p->fd, &t) != 0) {
            SetLastError(ErrorFromErrno(errno));
            return FALSE;
        }
        ::cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
        static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
        t.c_cflag |= kSizes[dcb->ByteSize - 5];
        if (dcb->Parity != NOPARITY)
            t.c_cflag |= PARENB | (dcb->Parity == ODDPARITY ? PARODD : 0);
        if (dcb->StopBits == TWOSTOPBITS)
            t.c_cflag |= CSTOPB;
        if (dcb->fOutxCtsFlow || dcb->fRtsControl == RTS_CONTROL_HANDSHAKE)
            t.c_cflag |= CRTSCTS;
        t.c_iflag &= ~(IXON | IXOFF | IXANY);
        if (dcb->fOutX)
            t.c_iflag |= IXON;
        if (dcb->fInX)
            t.c_iflag |= IXOFF;
        // With a minimum of 1 a read finding nothing fails with EAGAIN (the port is non-blocking)
        // and end of input means a hang-up; time-outs are ours.
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        ::cfsetispeed(&t, speed);
        ::cfsetospeed(&t, speed);
        if (::tcsetattr(p->fd, TCSANOW, &t) != 0) {
            SetLastError(ErrorFromErrno(errno));
            return FALSE;
        }
    }
    p->dcb = *dcb;
    p->dcb.DCBlength = sizeof(DCB);
    return TRUE;
}

BOOL GetCommState(HANDLE h, DCB* dcb)
{
    SerialPort* p = PortOrFail(h);
    if (!p || !dcb) {
        if (p)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(p->mutex);
    *dcb = p->dcb;
    return TRUE;
}

BOOL SetCommMask(HANDLE h, DWORD mask)
{
    SerialPort* p = PortOrFail(h);
    if (!p)
        return FALSE;
    {
        std::lock_guard lock(p->mutex);
        p->mask = mask;
    }
    p->maskGeneration.fetch_add(1);
    return TRUE;
}

BOOL GetCommMask(HANDLE h, DWORD* mask)
{
    SerialPort* p = PortOrFail(h);
    if (!p || !mask)
        return p ? (SetLastError(ERROR_INVALID_PARAMETER), FALSE) : FALSE;
    std::lock_guard lock(p->mutex);
    *mask = p->mask;
    return TRUE;
}

BOOL SetupComm(HANDLE h, DWORD inQueue, DWORD outQueue)
{
    SerialPort* p = PortOrFail(h);
    if (!p)
        return FALSE;
    std::lock_guard lock(p->mutex);
    p->inQueue = inQueue;
    p->outQueue = outQueue;
    return TRUE;
}

BOOL PurgeComm(HANDLE h, DWORD flags)
{
    SerialPort* p = PortOrFail(h);
    if (!p)
        return FALSE;
    if (flags & PURGE_RXABORT)
        p->readAbort.fetch_add(1);
    if (flags & PURGE_TXABORT)
        p->writeAbort.fetch_add(1);
    if (::isatty(p->fd)) {
        if ((flags & PURGE_RXCLEAR) && (flags & PURGE_TXCLEAR))
            ::tcflush(p->fd, TCIOFLUSH);
        else if (flags & PURGE_RXCLEAR)
            ::tcflush(p->fd, TCIFLUSH);
        else if (flags & PURGE_TXCLEAR)
            ::tcflush(p->fd, TCOFLUSH);
    }
    return TRUE;
}

BOOL SetCommTimeouts(HANDLE h, const COMMTIMEOUTS* timeouts)
{
    SerialPort* p = PortOrFail(h);
    if (!p)
        return FALSE;
    if (!timeouts) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(p->mutex);
    p->timeouts = *timeouts;
    return TRUE;
}

BOOL GetCommTimeouts(HANDLE h, COMMTIMEOUTS* timeouts)
{
    SerialPort* p = PortOrFail(h);
    if (!p || !timeouts)
        return p ? (SetLastError(ERROR_INVALID_PARAMETER), FALSE) : FALSE;
    std::lock_guard lock(p->mutex);
    *timeouts = p->timeouts;
    return TRUE;
}

BOOL WaitCommEvent(HANDLE h, DWORD* eventMask, LPVOID overlapped)
{
    SerialPort* p = PortOrFail(h);
    if (!p)
        return FALSE;
    if (!eventMask || overlapped) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *eventMask = 0;
    unsigned generation = p->maskGeneration.load();
    DWORD mask;
    {
        std::lock_guard lock(p->mutex);
        mask = p->mask;
    }
    if (mask == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (;;) {
        if (ThreadStopRequested()) {
            SetLastError(ERROR_OPERATION_ABORTED);
            return FALSE;
        }
        if (p->maskGeneration.load() != generation)
            return TRUE; // the mask changed under the wait: the device returns with no event
        pollfd pfd{p->fd, POLLIN, 0};
        int r = ::poll(&pfd, 1, kSliceMs);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            SetLastError(ErrorFromErrno(errno));
            return FALSE;
        }
        if (r == 0)
            continue;
        DWORD events = 0;
        if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // Gone: there is something to read, and the read tells what happened.
            events = EV_RXCHAR | EV_ERR;
        } else if (pfd.revents & POLLIN) {
            events = EV_RXCHAR;
        }
        events &= mask;
        if (events) {
            *eventMask = events;
            return TRUE;
        }
        // Input is there but nobody waits for it: do not spin on it.
        struct timespec pause{0, kSliceMs * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
}

BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD n, DWORD* read, LPVOID overlapped)
{
    SerialPort* p = PortOrFail(h);
    if (read)
        *read = 0;
    if (!p)
        return FALSE;
    if ((!buffer && n) || overlapped) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (n == 0)
        return TRUE;
    COMMTIMEOUTS t;
    {
        std::lock_guard lock(p->mutex);
        t = p->timeouts;
    }
    auto* dst = static_cast<BYTE*>(buffer);
    DWORD got = 0;
    unsigned abortAtStart = p->readAbort.load();
    auto fail = [&](Ready why, bool vanished) {
        if (read)
            *read = got;
        if (vanished || why == Ready::Vanished)
            SetLastError(ERROR_ACCESS_DENIED);
        else if (why == Ready::Aborted)
            SetLastError(ERROR_OPERATION_ABORTED);
        else
            SetLastError(ErrorFromErrno(errno));
        return FALSE;
    };
    auto take = [&](bool* vanished) -> long {
        long r = ReadNow(p, dst + got, n - got, vanished);
        if (r > 0)
            got += static_cast<DWORD>(r);
        return r;
    };

    bool vanished = false;
    const bool immediate = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
                           t.ReadTotalTimeoutConstant == 0;
    const bool firstByte = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == MAXDWORD &&
                           t.ReadTotalTimeoutConstant != 0 && t.ReadTotalTimeoutConstant != MAXDWORD;
    if (immediate || firstByte) {
        if (take(&vanished) < 0)
            return fail(Ready::Error, vanished);
        if (got == 0 && firstByte) {
            Ready r = WaitInput(p, static_cast<int>(t.ReadTotalTimeoutConstant), abortAtStart);
            if (r == Ready::Data) {
                if (take(&vanished) < 0)
                    return fail(Ready::Error, vanished);
            } else if (r != Ready::Timeout) {
                if (r == Ready::Vanished && take(&vanished) < 0)
                    return fail(Ready::Error, vanished);
                if (r != Ready::Vanished)
                    return fail(r, false);
            }
        }
        if (read)
            *read = got;
        return TRUE;
    }

    // General form: a total time-out over the whole read and an interval time-out between bytes.
    std::uint64_t total = static_cast<std::uint64_t>(t.ReadTotalTimeoutMultiplier) * n + t.ReadTotalTimeoutConstant;
    bool hasTotal = total != 0;
    auto deadline = Steady::now() + std::chrono::milliseconds(hasTotal ? total : 0);
    while (got < n) {
        int wait = -1;
        if (hasTotal)
            wait = MillisLeft(deadline);
        if (got > 0 && t.ReadIntervalTimeout != 0 && t.ReadIntervalTimeout != MAXDWORD) {
            int interval = static_cast<int>(std::min<DWORD>(t.ReadIntervalTimeout, 0x7FFFFFFF));
            wait = wait < 0 ? interval : std::min(wait, interval);
        } else if (got > 0 && t.ReadIntervalTimeout == MAXDWORD) {
            break;
        }
        Ready r = WaitInput(p, wait, abortAtStart);
        if (r == Ready::Timeout)
            break;
        if (r == Ready::Aborted || r == Ready::Error)
            return fail(r, false);
        if (take(&vanished) < 0)
            return fail(Ready::Error, vanished);
    }
    if (read)
        *read = got;
    return TRUE;
}

BOOL WriteFile(HANDLE h, LPCVOID buffer, DWORD n, DWORD* written, LPVOID overlapped)
{
    SerialPort* p = PortOrFail(h);
    if (written)
        *written = 0;
    if (!p)
        return FALSE;
    if ((!buffer && n) || overlapped) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    COMMTIMEOUTS t;
    {
        std::lock_guard lock(p->mutex);
        t = p->timeouts;
    }
    std::uint64_t total = static_cast<std::uint64_t>(t.WriteTotalTimeoutMultiplier) * n + t.WriteTotalTimeoutConstant;
    auto deadline = Steady::now() + std::chrono::milliseconds(total);
    unsigned abortAtStart = p->writeAbort.load();
    const auto* src = static_cast<const BYTE*>(buffer);
    DWORD done = 0;
    while (done < n) {
        if (ThreadStopRequested() || p->writeAbort.load() != abortAtStart) {
            if (written)
                *written = done;
            SetLastError(ERROR_OPERATION_ABORTED);
            return FALSE;
        }
        ssize_t r = ::write(p->fd, src + done, n - done);
        if (r > 0) {
            done += static_cast<DWORD>(r);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && errno != EAGAIN) {
            if (written)
                *written = done;
            SetLastError(IsVanished(errno) ? ERROR_ACCESS_DENIED : ErrorFromErrno(errno));
            return FALSE;
        }
        if (total != 0 && MillisLeft(deadline) == 0)
            break;
        pollfd pfd{p->fd, POLLOUT, 0};
        ::poll(&pfd, 1, kSliceMs);
    }
    if (written)
        *written = done;
    return TRUE;
}
