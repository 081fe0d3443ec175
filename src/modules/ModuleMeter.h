#pragma once
// The time and memory a start-up step took: taken when the step begins, logged when it ends
// (" Dal Init Time %d\n" and "UseMem[%3f:%3f]kb\n" with the physical and virtual memory used in KB).

#include "platform/Types.h"

class ModuleMeter {
public:
    ModuleMeter();
    // The step's time line (a format with one %d, the milliseconds since the start).
    void LogTime(const char16_t* format) const;
    void LogMemory() const;

private:
    DWORD m_dwTick;
    double m_dPhys;
    double m_dVirt;
};
