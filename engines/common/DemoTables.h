#pragma once
// Copies the records of a section of a parsed demo file into a vector.

#include <cstring>
#include <vector>

#include "DemoFile.h"

template <typename T>
std::vector<T> DemoTable(const DemoFile& file, const char* id)
{
    std::vector<T> out(file.Count(id, sizeof(T)));
    for (std::uint32_t i = 0; i < out.size(); ++i)
        std::memcpy(&out[i], file.Record(id, i), sizeof(T));
    return out;
}
