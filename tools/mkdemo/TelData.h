#pragma once
// The telephone data (Tel folder, TelData.cpp): one file per province, "Tel\<nn>.tel" with nn the
// province number of the telephone search (서울 9, 경기 2, 부산 8, 제주 15, ...).

#include "City.h"
#include "DemoOutput.h"

NamedFiles TelFiles(const City& c);
