#pragma once
// The search indexes written beside the data they index (engines/common/DemoSearchIndex.h gives
// their layout): Korea.gpx for the places of Korea.gpi, Tel\<nn>.tlx for each telephone file,
// Korea.gax for the lot-scheme address levels of Korea.gad.

#include <cstdint>
#include <vector>

#include "DemoRecords.h"
#include "DemoSearchRecords.h"

// The index of the places of a Korea.gpi file (its bytes, whose CRC the index names).
std::vector<std::uint8_t> PlaceIndexFile(const std::vector<DemoPoi>& pois, const std::vector<std::uint8_t>& gpi);
// The index of the rows of a telephone file (its bytes).
std::vector<std::uint8_t> TelIndexFile(const std::vector<DemoTelRow>& rows, const std::vector<std::uint8_t>& tel);
// The index of the address items of a Korea.gad file (its bytes): the children of each parent.
std::vector<std::uint8_t> AddressIndexFile(const std::vector<DemoAddressItem>& items,
                                           const std::vector<std::uint8_t>& gad);
