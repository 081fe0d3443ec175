#pragma once
// The start notice's pictures (Korea6.gib): three 400 x 480 safety pictograms for the right half of
// the notice screen, each on a ground of its own colour (0 red: no phone while driving, 1 green: a
// safe distance on the road, 2 blue: the speed limit), drawn inside a 20-pixel margin of the ground.

#include <cstdint>
#include <vector>

// The container: u32 count at 4 of a 20-byte head, then entries {u32 id, u32 extra, u32 offset,
// u32 size} with the running numbers as ids, then the JPEG pictures. Empty when a picture cannot be
// encoded.
std::vector<std::uint8_t> NoticePictureFile();
