#pragma once
// Counts the sentences the GPS reader refuses, by kind, and logs them without flooding the log:
// the first refusal of a kind is logged at once, later ones of that kind are counted and logged as
// one line with their number once a minute has passed since that kind's last line. A receiver
// sending garbage at ten times its rate thus costs one line per kind and minute.
//
// Lines: "[GPS] sentence refused (<reason>): <n> since the last line"
//
// Thread-safe: the port reader and the fed-data path share one.

#include "platform/Types.h"

#include <mutex>

enum class NmeaReject : int {
    Checksum,   // no '*' or a checksum that does not match
    Overlong,   // a line longer than the reader's line buffer
    OutOfWorld, // a latitude beyond 90 degrees or a longitude beyond 180 degrees
    ForeignByte, // a byte other than '$'..'Z' (a blank, '!', a lower-case letter, 0x80 and up)
    NoCarSpeed,  // an RMC speed no car drives (the fix is taken at the speed before)
    Count
};

class NmeaRejectLog {
public:
    static constexpr DWORD kIntervalMs = 60000;

    void Note(NmeaReject kind);
    // Refusals noted and not yet logged.
    int Pending(NmeaReject kind) const;

private:
    struct Kind {
        int pending = 0;
        DWORD lastLine = 0;
        bool logged = false;
    };
    mutable std::mutex m_mutex;
    Kind m_kinds[static_cast<int>(NmeaReject::Count)];
};
