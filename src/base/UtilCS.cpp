#include "base/UtilCS.h"

CRITICAL_SECTION* UtilInitCS(CRITICAL_SECTION* cs)
{
    InitializeCriticalSection(cs);
    return cs;
}

void UtilDeleteCS(CRITICAL_SECTION* cs)
{
    DeleteCriticalSection(cs);
}

void UtilEnterCS(CRITICAL_SECTION* cs)
{
    EnterCriticalSection(cs);
}

void UtilLeaveCS(CRITICAL_SECTION* cs)
{
    LeaveCriticalSection(cs);
}
