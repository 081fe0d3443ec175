#pragma once
// Tables of the Korean lunisolar calendar for the lunar years 1841..2043, generated from the
// published month list by tools/lunargen (LunarTables.cpp is its output).

#include "platform/Types.h"

namespace LunarTables {
constexpr int FIRST_YEAR = 1841;
constexpr int LAST_YEAR = 2043;
constexpr int YEARS = LAST_YEAR - FIRST_YEAR + 1;
// Day number (days since 0001-01-01 = day 1) of 1841-01-22, the day before lunar new year 1841.
constexpr int BASE_DAY = 672068;

// Entry k: days from lunar new year 1841 to the new year of lunar year 1842 + k.
extern const DWORD kYearStart[YEARS];
// Row year - 1841, column month - 1: 1 a 29-day month, 2 a 30-day month, 3 a 29-day month and a
// 29-day leap month, 4 29 and 30, 5 30 and 29, 6 30 and 30.
extern const WORD kMonthType[YEARS][12];
} // namespace LunarTables
