#pragma once
// Serial ports with the device's names, structures, constants and semantics: CreateFileW on a port
// name, the DCB settings, the event mask, the read time-outs, WaitCommEvent, ReadFile and
// WriteFile, PurgeComm. The handle is closed with CloseHandle (Sync.h).
//
// Port names: "COM5:", "\\.\COM12" and "VSP3:" (any case). Each names a host device through the
// registry: the REG_SZ value "COM5" (or "VSP3") under HKEY_LOCAL_MACHINE\Platform\SerialPorts holds
// its host path (a pseudo-terminal in tests and demos, /dev/ttyUSB0 in a car). A name that is not
// mapped, or is no port name, fails with ERROR_FILE_NOT_FOUND, as a port that is not there does on
// the device. Other files are opened through mFile and the file functions, never here.
//
// A port opened without sharing (share 0) is locked for the program: a second open fails with
// ERROR_ACCESS_DENIED, as the device refuses a port that is already open.
//
// Time-outs of the port (COMMTIMEOUTS, WaitCommEvent) are real time even under the virtual clock:
// they bound waits on a device, not program time. Every wait also ends when the thread is asked
// to stop (TerminateThread), failing with ERROR_OPERATION_ABORTED.
//
// A device that goes away (a pseudo-terminal whose other side closed, an unplugged USB receiver)
// is reported as the device reported it: WaitCommEvent returns with EV_RXCHAR, and ReadFile then
// fails with ERROR_ACCESS_DENIED.

#include "platform/FileSystem.h" // FILE_ATTRIBUTE_NORMAL, one definition for both
#include "platform/Types.h"

#include <string>

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD MAXDWORD = 0xFFFFFFFFu;

constexpr LONG ERROR_OPERATION_ABORTED = 995;

// Event mask bits.
constexpr DWORD EV_RXCHAR = 0x0001;
constexpr DWORD EV_RXFLAG = 0x0002;
constexpr DWORD EV_TXEMPTY = 0x0004;
constexpr DWORD EV_CTS = 0x0008;
constexpr DWORD EV_DSR = 0x0010;
constexpr DWORD EV_RLSD = 0x0020;
constexpr DWORD EV_BREAK = 0x0040;
constexpr DWORD EV_ERR = 0x0080;
constexpr DWORD EV_RING = 0x0100;

constexpr DWORD PURGE_TXABORT = 0x0001;
constexpr DWORD PURGE_RXABORT = 0x0002;
constexpr DWORD PURGE_TXCLEAR = 0x0004;
constexpr DWORD PURGE_RXCLEAR = 0x0008;

constexpr BYTE NOPARITY = 0;
constexpr BYTE ODDPARITY = 1;
constexpr BYTE EVENPARITY = 2;
constexpr BYTE MARKPARITY = 3;
constexpr BYTE SPACEPARITY = 4;
constexpr BYTE ONESTOPBIT = 0;
constexpr BYTE ONE5STOPBITS = 1;
constexpr BYTE TWOSTOPBITS = 2;
constexpr DWORD DTR_CONTROL_DISABLE = 0;
constexpr DWORD DTR_CONTROL_ENABLE = 1;
constexpr DWORD DTR_CONTROL_HANDSHAKE = 2;
constexpr DWORD RTS_CONTROL_DISABLE = 0;
constexpr DWORD RTS_CONTROL_ENABLE = 1;
constexpr DWORD RTS_CONTROL_HANDSHAKE = 2;
constexpr DWORD RTS_CONTROL_TOGGLE = 3;

struct DCB {
    DWORD DCBlength;
    DWORD BaudRate;
    DWORD fBinary : 1;
    DWORD fParity : 1;
    DWORD fOutxCtsFlow : 1;
    DWORD fOutxDsrFlow : 1;
    DWORD fDtrControl : 2;
    DWORD fDsrSensitivity : 1;
    DWORD fTXContinueOnXoff : 1;
    DWORD fOutX : 1;
    DWORD fInX : 1;
    DWORD fErrorChar : 1;
    DWORD fNull : 1;
    DWORD fRtsControl : 2;
    DWORD fAbortOnError : 1;
    DWORD fDummy2 : 17;
    WORD wReserved;
    WORD XonLim;
    WORD XoffLim;
    BYTE ByteSize;
    BYTE Parity;
    BYTE StopBits;
    char XonChar;
    char XoffChar;
    char ErrorChar;
    char EofChar;
    char EvtChar;
    WORD wReserved1;
};

struct COMMTIMEOUTS {
    DWORD ReadIntervalTimeout;
    DWORD ReadTotalTimeoutMultiplier;
    DWORD ReadTotalTimeoutConstant;
    DWORD WriteTotalTimeoutMultiplier;
    DWORD WriteTotalTimeoutConstant;
};

// Opens a serial port by its device name (see above). access: GENERIC_READ and/or GENERIC_WRITE;
// disposition must be OPEN_EXISTING. Returns INVALID_HANDLE_VALUE with the last error set.
HANDLE CreateFileW(LPCTSTR name, DWORD access, DWORD share, LPVOID security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);

// Reads under the port's time-outs:
// - interval MAXDWORD, multiplier and constant 0: returns at once with what is buffered;
// - interval and multiplier MAXDWORD, constant c: returns at once with what is buffered, else
//   waits at most c ms for the first byte and returns what came with it;
// - otherwise: total time-out multiplier × n + constant (none when both are 0), and once a byte
//   came, an interval time-out between bytes (none when 0); all zero waits for n bytes.
// Overlapped I/O is not offered (overlapped must be null).
BOOL ReadFile(HANDLE port, LPVOID buffer, DWORD n, DWORD* read, LPVOID overlapped);
BOOL WriteFile(HANDLE port, LPCVOID buffer, DWORD n, DWORD* written, LPVOID overlapped);

// Applies the settings as termios (raw, binary): baud rate (a standard rate), data bits 5..8,
// parity none/odd/even (mark and space are refused), one or two stop bits, RTS/CTS when
// fOutxCtsFlow or RTS_CONTROL_HANDSHAKE, XON/XOFF when fOutX/fInX. A refused setting fails with
// ERROR_INVALID_PARAMETER and changes nothing. A device that is no terminal keeps the settings
// without applying them.
BOOL SetCommState(HANDLE port, const DCB* dcb);
BOOL GetCommState(HANDLE port, DCB* dcb);
// Sets the events WaitCommEvent waits for. A wait in progress returns TRUE with mask 0.
BOOL SetCommMask(HANDLE port, DWORD mask);
BOOL GetCommMask(HANDLE port, DWORD* mask);
// Queue sizes are recorded; the host's queues are the kernel's.
BOOL SetupComm(HANDLE port, DWORD inQueue, DWORD outQueue);
// RXCLEAR/TXCLEAR drop what the queues hold; RXABORT/TXABORT end reads, writes and waits in
// progress on other threads (ERROR_OPERATION_ABORTED).
BOOL PurgeComm(HANDLE port, DWORD flags);
BOOL SetCommTimeouts(HANDLE port, const COMMTIMEOUTS* timeouts);
BOOL GetCommTimeouts(HANDLE port, COMMTIMEOUTS* timeouts);
// Waits until an event of the mask happens: EV_RXCHAR when input is buffered, EV_ERR on a line
// error, both when the device went away. Overlapped waits are not offered.
BOOL WaitCommEvent(HANDLE port, DWORD* eventMask, LPVOID overlapped);

namespace SerialPorts {
inline constexpr const char16_t* kRegistryKey = u"Platform\\SerialPorts";
// The registry value name of a port name ("COM5:" and "\\.\COM5" give "COM5", "VSP3:" gives
// "VSP3"); empty when the name is no port name.
std::u16string ValueName(const char16_t* portName);
// The host device a port name is mapped to; empty when none.
std::string HostDevice(const char16_t* portName);
// Maps the port name (any of its forms) to a host device in the registry (an empty path removes
// the mapping). Returns ERROR_SUCCESS or the registry's error.
LONG Map(const char16_t* portName, const std::string& hostPath);
} // namespace SerialPorts
