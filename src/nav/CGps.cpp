#include "nav/CGps.h"

#include "base/CWorkerThread.h"
#include "base/DebugLog.h"
#include "base/Geometry.h"
#include "base/Profile.h"
#include "nav/CNavi.h"
#include "nav/INavHost.h"
#include "platform/Clock.h"
#include "platform/LastError.h"
#include "platform/Serial.h"
#include "platform/Text.h"
#include "platform/Thread.h"

#include <cstdio>
#include <cstring>

CGps g_Gps;

namespace {
// The calendar and the menus read the GPS local time through the foundation's time source.
const bool g_bTimeSourceInstalled = (GpsTime::SetSource(&g_Gps), true);
} // namespace

namespace {

// Screen settings read for every fix.
constexpr DWORD SCREEN_TRAIL = 50; // driven trail ("궤적표시")

} // namespace

CGps::CGps() : m_Push(u"[GPS]")
{
    InitializeCriticalSection(&m_csFix);
    InitializeCriticalSection(&m_csHistory);
    InitializeCriticalSection(&m_csPort);
    InitializeCriticalSection(&m_csLog);
}

CGps::~CGps()
{
    if (this == &g_Gps)
        GpsTime::SetSource(nullptr);
    // No StopGpsLog here: writing needs the path mapping, another global that may already be
    // destroyed. The shutdown has written the log before this runs.
    DeleteCriticalSection(&m_csFix);
    DeleteCriticalSection(&m_csHistory);
    DeleteCriticalSection(&m_csPort);
    DeleteCriticalSection(&m_csLog);
}

void CGps::Start()
{
    if (!m_bEnabled)
        return;
    m_hThread = CreateThread(nullptr, 0, &CGps::GpsThreadProc, this, 0, nullptr);
}

void CGps::Stop()
{
    if (m_hThread == nullptr)
        return;
    m_dwState = GPS_STATE_STOPPING;
    DebugLog(u"GPS Thread End 1\n");
    // Wake a reader that waits for the receiver: the wait returns with no event.
    EnterCriticalSection(&m_csPort);
    if (m_hPort)
        SetCommMask(m_hPort, EV_RXCHAR | EV_BREAK | EV_ERR);
    LeaveCriticalSection(&m_csPort);
    StopThread(&m_hThread);
    if (m_dwState == GPS_STATE_STOPPING)
        m_dwState = GPS_STATE_STOPPED; // the reader was terminated in its wait
}

void CGps::SetGPSPortBaudType(DWORD port, DWORD baud, DWORD fromSettings, DWORD vsp)
{
    m_dwPort = port;
    m_dwBaud = baud;
    m_dwPortFromSettings = fromSettings;
    m_dwVsp = vsp == 1 ? 1 : 0;
    DebugLog(u"{Gps}SetGPSPortBaudType:Port(%d),Baud(%d),FromReg(%d),VSP(%d)", static_cast<int>(port),
             static_cast<int>(baud), static_cast<int>(fromSettings), static_cast<int>(vsp));
}

BOOL CGps::FindGpsPort(DWORD* foundPort)
{
    int port = -1;
    BOOL found = ::FindGpsPort(1, &port);
    if (foundPort)
        *foundPort = found ? static_cast<DWORD>(port) : 0;
    return found;
}

void CGps::SetGpsPort(DWORD port) { m_dwPort = port; }

void CGps::GetSatellites(GpsSatellite* dest, int n)
{
    if (!dest || n <= 0)
        return;
    if (n > kGpsSatellites)
        n = kGpsSatellites;
    EnterCriticalSection(&m_csFix);
    std::memcpy(dest, m_Sats, sizeof(GpsSatellite) * static_cast<std::size_t>(n));
    LeaveCriticalSection(&m_csFix);
}

void CGps::GetLocalTime(SYSTEMTIME* st)
{
    if (!st)
        return;
    EnterCriticalSection(&m_csFix);
    *st = m_stLocal;
    LeaveCriticalSection(&m_csFix);
}

void CGps::InvalidateLocalTime()
{
    EnterCriticalSection(&m_csFix);
    m_stLocal = SYSTEMTIME{};
    LeaveCriticalSection(&m_csFix);
}

GpsFix CGps::GetFix()
{
    EnterCriticalSection(&m_csFix);
    GpsFix f = m_Fix;
    LeaveCriticalSection(&m_csFix);
    return f;
}

void CGps::AddPosHistory(std::int32_t lon, std::int32_t lat, DWORD headingSpeed)
{
    EnterCriticalSection(&m_csHistory);
    bool add = true;
    if (m_nHistory > 0) {
        LonLat newest{m_History[0].lon, m_History[0].lat};
        LonLat pos{lon, lat};
        add = UtilGetDistance(&newest, &pos) >= 10000;
    }
    if (add) {
        std::memmove(m_History + 1, m_History, sizeof(GpsHistoryEntry) * (kGpsHistorySize - 1));
        m_History[0] = GpsHistoryEntry{lon, lat, headingSpeed};
        if (m_nHistory < kGpsHistorySize)
            ++m_nHistory;
    }
    LeaveCriticalSection(&m_csHistory);
}

void CGps::ClearPosHistory()
{
    EnterCriticalSection(&m_csHistory);
    std::memset(m_History, 0, sizeof m_History);
    m_nHistory = 0;
    LeaveCriticalSection(&m_csHistory);
}

int CGps::GetPosHistory(GpsHistoryEntry* dest, int n)
{
    EnterCriticalSection(&m_csHistory);
    int count = n < m_nHistory ? n : m_nHistory;
    if (count > 0)
        std::memcpy(dest, m_History, sizeof(GpsHistoryEntry) * static_cast<std::size_t>(count));
    LeaveCriticalSection(&m_csHistory);
    return count > 0 ? count : 0;
}

void CGps::CopySatellites(const CNmeaParser& parser)
{
    EnterCriticalSection(&m_csFix);
    m_Fix.satInView = parser.m_Fix.satInView;
    std::memcpy(m_Sats, parser.m_Sats, sizeof m_Sats);
    LeaveCriticalSection(&m_csFix);
}

void CGps::MarkBadSentence()
{
    EnterCriticalSection(&m_csFix);
    m_Fix.fixType = 0;
    LeaveCriticalSection(&m_csFix);
    ClearPosHistory();
}

void CGps::PublishFix(const CNmeaParser& parser, bool listener)
{
    EnterCriticalSection(&m_csFix);
    m_Fix = parser.m_Fix;
    m_Fix.valid = parser.m_bValid ? 1 : 0;
    GpsFix fix = m_Fix;
    LeaveCriticalSection(&m_csFix);
    m_nAltitude = parser.m_nAltitude;
    m_dwDrStatus = parser.m_Fix.drStatus;

    if (g_Profile.Byte(PS_SCREEN, SCREEN_TRAIL) && fix.valid)
        AddPosHistory(fix.lon, fix.lat,
                      static_cast<std::uint16_t>(fix.heading) | (static_cast<DWORD>(static_cast<std::uint16_t>(fix.speed)) << 16));
    else
        ClearPosHistory();

    if (m_bFeed) {
        NaviThreadMsg msg{};
        msg.type = THREADMSG_GPS;
        std::memcpy(msg.payload, &fix, sizeof fix);
        g_Navi.PosUpdate(msg, 0);
    }

    SetTimeFromGps(fix.satUsed);

    INavHost* host = NavHost::Get();
    HWND to = host ? host->GpsListener() : nullptr;
    if (!listener || to == nullptr)
        return;
    SYSTEMTIME t;
    GetLocalTime(&t);
    // The whole 255 bytes are sent: zero-filled first, so no stale bytes leave the process.
    char text[256] = {};
    std::snprintf(text, sizeof text, "%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d", t.wYear, t.wMonth, t.wDay,
                  t.wHour, t.wMinute, t.wSecond, static_cast<int>(parser.m_dRawLon * 10000),
                  static_cast<int>(parser.m_dRawLat * 10000), static_cast<int>(m_nAltitude.load()), fix.speed,
                  fix.heading, fix.satUsed, fix.valid);
    m_Push.Push(to, host->MainWindow(), WM_USER_GPS_TEXT, text, kGpsTextSize);
}

void CGps::SetTimeFromGps(BYTE satUsed)
{
    EnterCriticalSection(&m_csFix);
    m_stLocal = SYSTEMTIME{};
    std::int32_t date = m_Fix.date;
    std::int32_t time = m_Fix.time;
    LeaveCriticalSection(&m_csFix);

    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(GpsYear(date));
    st.wMonth = static_cast<WORD>((date / 100) % 100);
    st.wDay = static_cast<WORD>(date / 10000);
    std::int32_t t = time / 1000;
    st.wHour = static_cast<WORD>(t / 10000);
    st.wMinute = static_cast<WORD>((t - st.wHour * 10000) / 100);
    st.wSecond = static_cast<WORD>(t % 100);

    // Receivers of today report years far beyond the original 2020 bound; a year of the last
    // century (a week-number rollover: 1999 for 2019) is no time of today.
    if (date >= 0 && st.wYear >= kGpsFirstYear && st.wYear <= kGpsLastYear) {
        FILETIME ft, local;
        SYSTEMTIME localTime{};
        bool converted = SystemTimeToFileTime(&st, &ft) && FileTimeToLocalFileTime(&ft, &local) &&
                         FileTimeToSystemTime(&local, &localTime);
        // The local time first: the main window reads it when the time's publication reaches it.
        if (converted) {
            EnterCriticalSection(&m_csFix);
            m_stLocal = localTime;
            LeaveCriticalSection(&m_csFix);
        }
        if (!m_bTimePublished && satUsed != 0) {
            if (!m_bClockSet) {
                ::SetSystemTime(&st);
                m_bClockSet = 1;
            }
            m_bTimePublished = 1;
            DebugLog(u"[GPS] time of the receiver taken: %04d-%02d-%02d %02d:%02d:%02d UTC\n", st.wYear, st.wMonth,
                     st.wDay, st.wHour, st.wMinute, st.wSecond);
            NavHost::Post(NavEvent::GpsTimeSet);
            if (g_Profile.Byte(PS_SCREEN, SCREEN_CLOCK))
                NavHost::Post(NavEvent::ShowClock);
            if (converted)
                if (INavHost* host = NavHost::Get())
                    host->SetGpsTime(localTime);
        }
    }

    EnterCriticalSection(&m_csFix);
    GpsFix* copy = &m_FixCopies[m_nFixCopy];
    m_nFixCopy = (m_nFixCopy + 1) % kFixCopies;
    *copy = m_Fix;
    LeaveCriticalSection(&m_csFix);
    NavHost::Post(NavEvent::GpsFix, reinterpret_cast<LPARAM>(copy));
}

void CGps::SetPort(HANDLE port)
{
    EnterCriticalSection(&m_csPort);
    m_hPort = port;
    LeaveCriticalSection(&m_csPort);
}

DWORD CGps::GpsThreadProc(LPVOID param)
{
    return static_cast<CGps*>(param)->ReadLoop();
}

DWORD CGps::ReadLoop()
{
    char16_t name[32];
    if (!m_dwPortFromSettings) {
        u16snprintf(name, 32, u"COM%d:", 5);
    } else if (m_dwVsp) {
        u16snprintf(name, 32, u"VSP%d:", static_cast<int>(m_dwPort));
        DebugLog(u"{Registry VSP GPS_PORT_TYPE Read Success}");
    } else {
        if (m_dwPort < 10)
            u16snprintf(name, 32, u"COM%d:", static_cast<int>(m_dwPort));
        else
            u16snprintf(name, 32, u"\\\\.\\COM%d", static_cast<int>(m_dwPort));
        DebugLog(u"{Registry GPS_PORT_TYPE Read Success}");
    }

    HANDLE port = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        DebugLog(u"[GPS] port(%s) open Failed:%d", name, static_cast<int>(GetLastError()));
        m_dwState = GPS_STATE_STOPPED;
        return 1;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    dcb.fBinary = 1;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.BaudRate = 9600;
    if (m_dwPortFromSettings) {
        dcb.BaudRate = m_dwBaud;
        DebugLog(u"[GPS] GPS BaudRate [%d] ", static_cast<int>(m_dwBaud));
        DebugLog(u"[GPS] Registry GPS_BAUD_TYPE Read Success");
    }
    if (!SetCommState(port, &dcb)) {
        DebugLog(u"[GPS] SetCommState failed(%d)", static_cast<int>(GetLastError()));
        CloseHandle(port);
        m_dwState = GPS_STATE_STOPPED;
        return 1;
    }
    SetCommMask(port, EV_RXCHAR | EV_BREAK | EV_ERR);
    SetupComm(port, 2048, 2048);
    PurgeComm(port, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, 100, 0, 0};
    SetCommTimeouts(port, &timeouts);
    DebugLog(u"[GPS] port[%s] Baudrate[%d]", name, static_cast<int>(dcb.BaudRate));
    SetPort(port);
    m_dwState = GPS_STATE_RUNNING;

    auto closePort = [&] {
        SetPort(nullptr);
        CloseHandle(port);
        m_dwState = GPS_STATE_STOPPED;
    };

    // The values the fault handler reports.
    BOOL bWait = 0, bRet = 0;
    DWORD dwEvent = 0, dwError = 0, nRead = 0;
    int nLength = 0, nCopyLen = 0;
    auto buffers = std::make_unique<NmeaLineBuffer>();
    NmeaLineBuffer& lines = *buffers;
    BYTE chunk[2048];
    try {
        CNmeaParser parser;
        parser.SetRejectLog(&m_Rejects);
        int emptyReads = 0;
        while (m_dwState == GPS_STATE_RUNNING) {
            std::memset(chunk, 0, sizeof chunk);
            dwEvent = 0;
            bWait = WaitCommEvent(port, &dwEvent, nullptr);
            if (!bWait || !(dwEvent & EV_RXCHAR)) {
                DebugLog(u"[GPS] WaitCommEvent Error !!!! return [%d] dwevent [%d]", bWait, static_cast<int>(dwEvent));
                Sleep(50);
                continue;
            }
            nRead = 0;
            bRet = ReadFile(port, chunk, sizeof chunk, &nRead, nullptr);
            if (!bRet) {
                dwError = GetLastError();
                if (dwError == static_cast<DWORD>(ERROR_ACCESS_DENIED)) {
                    DebugLog(u"[GPS] port closed");
                    NavHost::Post(NavEvent::GpsNoSignal);
                    closePort();
                    return 0;
                }
                Sleep(50);
                continue;
            }
            if (nRead == 0) {
                if (emptyReads < 10) {
                    ++emptyReads;
                } else {
                    emptyReads = 0;
                    EnterCriticalSection(&m_csFix);
                    m_Fix.satUsed = 0;
                    m_Fix.fixType = 0;
                    LeaveCriticalSection(&m_csFix);
                    NavHost::Post(NavEvent::GpsNoSignal);
                }
                Sleep(50);
                continue;
            }
            emptyReads = 0;
            if (m_dwLogging)
                WriteGpsLog(chunk, nRead);
            // A byte that is no NMEA text costs only the sentence it is in (DecodeLines): a
            // receiver's own sentences (a lower-case unit letter) come in every burst with its fixes.
            nLength = static_cast<int>(nRead);
            nCopyLen = static_cast<int>(nRead);
            if (!DecodeBytes(lines, parser, chunk, nRead, true)) {
                closePort();
                return 0;
            }
        }
    } catch (...) {
        // A fault anywhere in the reader: report it, close the port and have the main window
        // restart the reader.
        DebugLog(u"[GPS] ThreadProc Exception !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        NavHost::Post(NavEvent::GpsRestart);
        DebugLog(u"[GPS] bWait [%d], dwEvent [%d], dwError [%d], nLength [%d], nRead [%d], nCopyLen [%d], bRet [%d]", bWait,
                 static_cast<int>(dwEvent), static_cast<int>(dwError), nLength, static_cast<int>(nRead), nCopyLen, bRet);
        DebugLog(u"[GPS] nCommBuf len [%d], nMsgBuf len [%d]", static_cast<int>(strnlen(reinterpret_cast<char*>(chunk), sizeof chunk)),
                 static_cast<int>(strnlen(reinterpret_cast<const char*>(lines.Data()), static_cast<std::size_t>(lines.Count()))));
        closePort();
        return 0;
    }
    closePort();
    return 0;
}
