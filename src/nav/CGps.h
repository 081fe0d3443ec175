#pragma once
// CGps (g_Gps): the serial GPS receiver. Its reader thread opens the port, reads raw bytes, lets
// only chunks of NMEA characters through, cuts them into lines and has them decoded; each decoded
// fix is published three ways: into the fix record here, as a THREADMSG_GPS record to the
// navigation thread, and as a GpsFix event to the main window. The first fix with a usable date and
// satellites in use sets the program's clock once (never the host's). It also keeps the driven
// positions for the trail, the satellite table, the raw GPS log, the per-fix text for a listening
// program, the port search and the path for NMEA fed by other programs (CGpsLog.cpp,
// CGpsPort.cpp, CGpsFeed.cpp).

#include "base/GpsPortSetup.h"
#include "base/GpsTimeSource.h"
#include "nav/CNmeaParser.h"
#include "nav/CPushSender.h"
#include "modules/GpsTypes.h"
#include "nav/NmeaLineBuffer.h"
#include "nav/NmeaRejectLog.h"
#include "platform/Sync.h"
#include "platform/Types.h"

#include <atomic>
#include <memory>

inline constexpr DWORD GPS_STATE_STOPPED = 0;
inline constexpr DWORD GPS_STATE_RUNNING = 1;
inline constexpr DWORD GPS_STATE_STOPPING = 2;

inline constexpr DWORD GPS_LOG_BUFFER_SIZE = 61440;
inline constexpr int kGpsHistorySize = 20;
// The per-fix text of a listening program: dwData 1181, always 255 bytes.
inline constexpr ULONG_PTR WM_USER_GPS_TEXT = 1181;
inline constexpr DWORD kGpsTextSize = 255;

// The years a receiver's date may set the clock to. NMEA dates carry two digits: 80..99 are the
// last century's (a receiver whose week number rolled over reports 1999 for 2019), the rest this
// century's; the window starts where the head unit's first receivers did.
inline constexpr int kGpsFirstYear = 2006;
inline constexpr int kGpsLastYear = 2079;
// The year of an RMC date (ddmmyy).
inline constexpr int GpsYear(std::int32_t date)
{
    const int yy = static_cast<int>(date % 100);
    return yy >= 80 ? 1900 + yy : 2000 + yy;
}

struct GpsHistoryEntry {
    std::int32_t lon;
    std::int32_t lat;
    DWORD headingSpeed; // heading (tenths of a degree) low, speed (tenths of km/h) high
};

class CGps : public IGpsPortSetup, public IGpsTimeSource {
public:
    CGps();
    ~CGps() override;
    CGps(const CGps&) = delete;
    CGps& operator=(const CGps&) = delete;

    // Starts the reader thread when enabled. It does not look for a running thread: stop first.
    void Start();
    // Asks the reader to end and waits for it (30 polls 100 ms apart, then it is terminated).
    void Stop();

    void SetGPSPortBaudType(DWORD port, DWORD baud, DWORD fromSettings, DWORD vsp) override;
    // Searches COM1..COM8 for a receiver at the stored baud rate.
    BOOL FindGpsPort(DWORD* foundPort) override;
    void SetGpsPort(DWORD port) override;

    void GetSatellites(GpsSatellite* dest, int n);
    // The local time of the last fix; all zero when it had no usable date.
    void GetLocalTime(SYSTEMTIME* st) override;
    // Forgets the GPS clock (the signal was lost).
    void InvalidateLocalTime();
    // A copy of the current fix.
    GpsFix GetFix();
    std::int32_t GetAltitude() const { return m_nAltitude.load(); }

    void AddPosHistory(std::int32_t lon, std::int32_t lat, DWORD headingSpeed);
    void ClearPosHistory();
    // Copies up to n entries, newest first; returns how many.
    int GetPosHistory(GpsHistoryEntry* dest, int n);

    // The steps taken for every fix the parser decoded; listener: the reader thread's step of
    // sending the text to a listening program.
    void PublishFix(const CNmeaParser& parser, bool listener);
    void SetTimeFromGps(BYTE satUsed);
    void CopySatellites(const CNmeaParser& parser);
    // A checksum or sentence error: no fix type, and the driven positions are forgotten.
    void MarkBadSentence();
    // Appends the bytes to lines in as many steps as they need, taking every complete line out and
    // decoding it after each (DecodeLines). 0 when the parser reported a fault (the reader then
    // closes its port), else 1.
    int DecodeBytes(NmeaLineBuffer& lines, CNmeaParser& parser, const BYTE* bytes, DWORD n, bool listener);
    // Takes every complete line out of lines and decodes it; a line cut to fit is refused.
    int DecodeLines(NmeaLineBuffer& lines, CNmeaParser& parser, bool listener);
    // The refused sentences of the reader and the fed-data path.
    const NmeaRejectLog& Rejects() const { return m_Rejects; }

    // GPS log (CGpsLog.cpp). StopGpsLog writes what is buffered; the program's shutdown calls it
    // once the reader has stopped (the destructor writes nothing: the file layer may be gone by
    // then). A write that fails stops the log with a line saying so.
    void MakeGpsLogName();
    int StartGpsLog();
    void StopGpsLog();
    void WriteGpsLog(const BYTE* bytes, DWORD n);
    const char16_t* GpsLogPath() const { return m_szLogPath; }

    // NMEA text fed by another program (CGpsFeed.cpp); the reader is stopped first.
    void FeedGpsData(const BYTE* block, DWORD size);

    DWORD State() const { return m_dwState.load(); }
    // Waits (real time, at most ms) until every text pushed to a listening program was sent.
    bool WaitPushIdle(DWORD ms) { return m_Push.WaitIdle(ms); }
    HANDLE ThreadHandle() const { return m_hThread; }

    // Members, in the order the reader's record keeps them.
    std::atomic<std::int32_t> m_nAltitude{0};
    std::atomic<DWORD> m_dwState{GPS_STATE_STOPPED};
    HANDLE m_hThread = nullptr;
    std::atomic<BYTE> m_bFeed{1}; // fixes go on to the navigation thread (paused by the camera-data conversion)
    std::atomic<BYTE> m_bTimePublished{0};
    std::atomic<BYTE> m_bClockSet{0};
    BYTE m_bEnabled = 1;
    DWORD m_dwPortFromSettings = 0;
    DWORD m_dwPort = 5;
    DWORD m_dwBaud = 9600;
    DWORD m_dwVsp = 0;
    std::atomic<DWORD> m_dwLogging{0};
    // The dead-reckoning status of the last fix: written by the reader for each fix, read by the
    // map screen's GPS icons on the window's thread: an atomic word.
    std::atomic<DWORD> m_dwDrStatus{0};

private:
    static DWORD GpsThreadProc(LPVOID param);
    DWORD ReadLoop();
    void SetPort(HANDLE port);
    // Forgets the log (path, buffer, flag); under m_csLog.
    void EndLog();

    CRITICAL_SECTION m_csFix; // the fix, the satellites and the local time
    GpsFix m_Fix{};
    GpsSatellite m_Sats[kGpsSatellites]{};
    SYSTEMTIME m_stLocal{};
    // Copies of published fixes handed to the main window, so it never reads a record the reader
    // is writing: a slot is written again only after 15 more fixes.
    static constexpr int kFixCopies = 16;
    GpsFix m_FixCopies[kFixCopies]{};
    int m_nFixCopy = 0;

    CRITICAL_SECTION m_csHistory;
    int m_nHistory = 0;
    GpsHistoryEntry m_History[kGpsHistorySize]{};

    NmeaRejectLog m_Rejects;
    NmeaLineBuffer m_FeedBuffer;
    CNmeaParser m_FeedParser;

    // The port the reader has open, for Stop to wake a wait on it.
    CRITICAL_SECTION m_csPort;
    HANDLE m_hPort = nullptr;

    // GPS log.
    CRITICAL_SECTION m_csLog;
    char16_t m_szLogName[260] = {};
    char16_t m_szLogPath[260] = {};
    DWORD m_dwLogBlocks = 0;
    DWORD m_dwLogBytes = 0;
    DWORD m_dwLogTick = 0;
    std::unique_ptr<BYTE[]> m_pLogBuffer;

    CPushSender m_Push;
};

extern CGps g_Gps;

// Port search (CGpsPort.cpp).
HANDLE OpenComPort(int port);
BOOL DetectNmea(HANDLE port);
BOOL ProbeGpsBaud(HANDLE port, DWORD baud);
BOOL ProbeGpsPort(int port, DWORD baud);
BOOL FindGpsPort(int first, int* foundPort);
