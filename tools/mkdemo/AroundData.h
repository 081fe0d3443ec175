#pragma once
// The around database's added sections of Korea.gth (AroundData.cpp) and the banners of Korea6.gav.

#include <cstdint>
#include <vector>

#include "City.h"
#include "DemoOutput.h"
#include "DemoSearchRecords.h"

struct AroundData {
    std::vector<DemoAroundPlace> places;   // "APLC"
    std::vector<DemoAroundInfo> infos;     // "AINF"
    std::vector<DemoCoursePoint> course;   // "CPNT"
    std::vector<DemoAroundLink> links;     // "ALNK"
};

// The places, their pages and the course points; their photos are appended to gti (the contents of
// Korea.gti: "KGTI", u32 count, then the pictures), whose count is raised to match.
AroundData MakeAroundData(const City& c, std::vector<std::uint8_t>& gti);
// Korea6.gav: three banners (480 x 80 JPEG), u32 count at 4 of a 20-byte head, then entries
// {u32 id, u32 offset, u32 size} with ids 0 to 2, then the pictures.
std::vector<std::uint8_t> BannerFile();
