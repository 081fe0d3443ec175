#include "modules/ModuleMeter.h"

#include "base/DebugLog.h"
#include "platform/Clock.h"
#include "platform/SystemStatus.h"

namespace {

void Available(double* phys, double* virt)
{
    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    *phys = status.dwAvailPhys / 1024.0;
    *virt = status.dwAvailVirtual / 1024.0;
}

}  // namespace

ModuleMeter::ModuleMeter() : m_dwTick(GetTickCount())
{
    Available(&m_dPhys, &m_dVirt);
}

void ModuleMeter::LogTime(const char16_t* format) const
{
    DebugLog(format, static_cast<int>(GetTickCount() - m_dwTick));
}

void ModuleMeter::LogMemory() const
{
    double phys = 0;
    double virt = 0;
    Available(&phys, &virt);
    DebugLog(u"UseMem[%3f:%3f]kb\n", m_dPhys - phys, m_dVirt - virt);
}
