#pragma once
// Writes the image containers (Korea6.gsa with 12-byte index entries, Korea6.gib with 16-byte ones)
// for tests and fuzz seeds: a 20-byte head with the count at 4, the index sorted by id, then the
// images in the given order.

#include <cstdint>
#include <string>
#include <vector>

struct ResContainerEntry {
    std::uint32_t id;
    std::uint32_t extra;  // Korea6.gib only
    std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> MakeResContainer(bool gib, std::vector<ResContainerEntry> entries);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
