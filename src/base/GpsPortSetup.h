#pragma once
// What the registry settings need of the GPS reader: the port settings read from the registry,
// and the search for the port a receiver answers on. The GPS reader implements it; the registry
// settings hold a pointer and call nothing when none is given.

#include "platform/Types.h"

class IGpsPortSetup {
public:
    virtual ~IGpsPortSetup() = default;
    // The COM port number and baud rate to open; fromRegistry 1 when they were read from the
    // registry; portMode the stored GPS_PORT_MODE value (0 when absent).
    virtual void SetGPSPortBaudType(DWORD port, DWORD baud, DWORD fromRegistry, DWORD portMode) = 0;
    // Searches the ports from COM1 upwards for a receiver. TRUE with the port found, or FALSE.
    virtual BOOL FindGpsPort(DWORD* foundPort) = 0;
    // Makes port the reader's port.
    virtual void SetGpsPort(DWORD port) = 0;
};
