#pragma once
// The real-picture junctions of the demo city: Reviv6.ovo (the photographs and arrows as GIF
// files behind an index of 12-byte entries) and Korea.gjp (which junction shows which pictures).

#include <cstdint>
#include <vector>

#include "City.h"

// The junctions with pictures.
std::vector<DemoJunctionPicture> JunctionPictures(const City& city);
// Reviv6.ovo: u32 picture count, then per id from 1 an entry (u32 id, u32 offset, u32 size), then
// the GIF files.
std::vector<std::uint8_t> JunctionPictureFile();
