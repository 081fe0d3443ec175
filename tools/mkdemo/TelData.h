#pragma once
// The telephone data (Tel folder, TelData.cpp): one file per province, "Tel\<nn>.tel" with nn the
// province number of the telephone search (서울 9, 경기 2, 부산 8, 제주 15, ...).

#include <vector>

#include "City.h"
#include "DemoOutput.h"

// The telephone numbers by province: every place of the city under 서울 (province 9), and a few
// numbers of 경기 (2), 부산 (8) and 제주 (15), with the next-digit records of every digit prefix;
// the places of a larger set (more, ScalePlaces) each under its own province. Each file has its
// index "Tel\<nn>.tlx" beside it.
NamedFiles TelFiles(const City& c, const std::vector<DemoPoi>& more = {});
