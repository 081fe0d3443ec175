#include "nav/NmeaRejectLog.h"

#include "base/DebugLog.h"
#include "platform/Clock.h"

namespace {

const char16_t* const kReasons[] = {
    u"checksum",
    u"longer than a line",
    u"position outside the world",
    u"a byte that is no NMEA text",
    u"a speed no car drives; the fix goes on at the speed before",
};

} // namespace

void NmeaRejectLog::Note(NmeaReject kind)
{
    const int k = static_cast<int>(kind);
    const DWORD now = GetTickCount();
    int count = 0;
    {
        std::lock_guard lock(m_mutex);
        Kind& row = m_kinds[k];
        ++row.pending;
        if (row.logged && now - row.lastLine < kIntervalMs)
            return;
        count = row.pending;
        row.pending = 0;
        row.lastLine = now;
        row.logged = true;
    }
    DebugLog(u"[GPS] sentence refused (%s): %d since the last line", kReasons[k], count);
}

int NmeaRejectLog::Pending(NmeaReject kind) const
{
    std::lock_guard lock(m_mutex);
    return m_kinds[static_cast<int>(kind)].pending;
}
