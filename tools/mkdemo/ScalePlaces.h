#pragma once
// A country-sized set of places for the benches (mkdemo --scale N): the demo's own places, then
// made-up ones up to N, spread over the 17 provinces by population, with Korean names,
// categories, telephone numbers and addresses (ScalePlaces.cpp). Never part of the demo data.

#include <cstdint>
#include <map>
#include <vector>

#include "DemoRecords.h"
#include "DemoSearchRecords.h"

// The places to append to the demo's first places for count places in all (none when first
// already has them).
std::vector<DemoPoi> ScalePlaces(std::size_t first, std::size_t count);
// The telephone province number (Tel\<nn>.tel) of a place made by ScalePlaces, by its code.
int ScaleTelProvince(std::uint32_t adminCode);
