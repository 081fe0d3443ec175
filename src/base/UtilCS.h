#pragma once
// One-line wrappers of the critical-section calls, used by the stage, guidance code and threads.

#include "platform/Sync.h"

CRITICAL_SECTION* UtilInitCS(CRITICAL_SECTION* cs);
void UtilDeleteCS(CRITICAL_SECTION* cs);
void UtilEnterCS(CRITICAL_SECTION* cs);
void UtilLeaveCS(CRITICAL_SECTION* cs);
