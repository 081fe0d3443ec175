// The search for the serial port a receiver answers on.

#include "base/DebugLog.h"
#include "nav/CGps.h"
#include "platform/Clock.h"
#include "platform/LastError.h"
#include "platform/Serial.h"
#include "platform/Text.h"

HANDLE OpenComPort(int port)
{
    char16_t name[32];
    if (port < 10)
        u16snprintf(name, 32, u"COM%d:", port);
    else
        u16snprintf(name, 32, u"\\\\.\\COM%d", port);
    return CreateFileW(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL DetectNmea(HANDLE port)
{
    SetCommMask(port, EV_RXCHAR | EV_ERR);
    SetupComm(port, 2048, 2048);
    PurgeComm(port, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, 100, 0, 0};
    SetCommTimeouts(port, &timeouts);
    NmeaLineBuffer lines;
    CNmeaParser parser;
    char line[256];
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 1000) {
        BYTE bytes[16];
        DWORD n = 0;
        if (!ReadFile(port, bytes, sizeof bytes, &n, nullptr)) {
            if (GetLastError() == static_cast<DWORD>(ERROR_ACCESS_DENIED))
                return 0;
            continue;
        }
        if (n == 0)
            continue;
        lines.Append(bytes, static_cast<int>(n));
        while (lines.GetLine(line, 255, true) > 0) {
            int r = parser.DecodeNmea(line);
            if (r >= NMEA_FIX_INVALID && r <= NMEA_SATS_COMPLETE) {
                DebugLog(u"GPS 수신기 찾음");
                return 1;
            }
        }
    }
    return 0;
}

BOOL ProbeGpsBaud(HANDLE port, DWORD baud)
{
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    dcb.fBinary = 1;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.BaudRate = baud;
    if (!SetCommState(port, &dcb))
        return 0;
    return DetectNmea(port);
}

BOOL ProbeGpsPort(int port, DWORD baud)
{
    HANDLE h = OpenComPort(port);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    BOOL found = ProbeGpsBaud(h, baud);
    CloseHandle(h);
    return found;
}

BOOL FindGpsPort(int first, int* foundPort)
{
    if (foundPort)
        *foundPort = -1;
    if (first >= 9)
        return 0;
    for (int p = first; p <= 8; ++p) {
        HANDLE h = OpenComPort(p);
        if (h == INVALID_HANDLE_VALUE)
            continue;
        BOOL found = ProbeGpsBaud(h, g_Gps.m_dwBaud);
        CloseHandle(h);
        if (found) {
            if (foundPort)
                *foundPort = p;
            return 1;
        }
    }
    return 0;
}
