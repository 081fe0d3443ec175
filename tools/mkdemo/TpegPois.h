#pragma once
// The points of interest of the traffic broadcast (TPEG\TPEGPOI.bin): recommended restaurants (1)
// and travel places (2) at places of the city, and expert columns (3) without a position, each with
// a picture.

#include <cstdint>
#include <vector>

#include "City.h"
#include "DemoUserRecords.h"

struct TpegPoiData {
    std::vector<DemoTpegPoi> entries;
    std::vector<std::uint8_t> pictures; // the JPEG pictures one after another
};

TpegPoiData MakeTpegPois(const City& c);
// "TPP1": "TPOI" the entries, "JPEG" the pictures (record size 1).
std::vector<std::uint8_t> TpegPoiFile(const TpegPoiData& data);
