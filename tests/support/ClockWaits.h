#pragma once
// The waits of the program's virtual clock while it lives: the milliseconds of each move of the
// virtual time (a Sleep, an Advance), in order. An animation's steps are its waits.

#include "platform/Clock.h"

#include <vector>

class ClockWaits {
public:
    ClockWaits() : m_last(GetTickCount()) { m_id = Clock::AddListener(&ClockWaits::Moved, this); }
    ~ClockWaits() { Clock::RemoveListener(m_id); }
    ClockWaits(const ClockWaits&) = delete;
    ClockWaits& operator=(const ClockWaits&) = delete;

    // The waits since the last call.
    std::vector<DWORD> Take()
    {
        std::vector<DWORD> out;
        out.swap(m_waits);
        return out;
    }

private:
    static void Moved(void* self)
    {
        auto* w = static_cast<ClockWaits*>(self);
        const DWORD now = GetTickCount();
        w->m_waits.push_back(now - w->m_last);
        w->m_last = now;
    }
    std::vector<DWORD> m_waits;
    DWORD m_last;
    int m_id = 0;
};
