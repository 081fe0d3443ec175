#pragma once
// A small GIF87a writer for the demo junction pictures: one image on a 256-entry global colour
// table, its LZW data made of literal codes only (a clear code before the table would grow past
// 9-bit codes), which every decoder reads.

#include <cstdint>
#include <vector>

// pixels: width x height palette indices, rows top to bottom; palette: 256 colours 0x00RRGGBB.
std::vector<std::uint8_t> EncodeGif(int width, int height, const std::vector<std::uint8_t>& pixels,
                                    const std::vector<std::uint32_t>& palette);
