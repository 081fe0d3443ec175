#pragma once
// The provinces of the telephone search by list position, read from the module manager's province
// table (CModulesSearchDb.cpp) without setting anything on the engine: the telephone screen asks
// for every province's data before it chooses one.

#include "platform/Types.h"

constexpr DWORD kTelProvinceCount = 17;

// The province number (as ISearch::TelSetProvince takes it) of a list position; -1 past the table.
int GetTelProvinceNumber(DWORD position);
