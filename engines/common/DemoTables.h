#pragma once
// Copies the records of a section of a parsed demo file into a vector.

#include <vector>

#include "DemoFile.h"

template <typename T>
std::vector<T> DemoTable(const DemoFile& file, const char* id)
{
    std::vector<T> out(file.Count(id, sizeof(T)));
    const DemoFile::Section* s = out.empty() ? nullptr : file.Find(id);
    if (s && s->recordSize == sizeof(T)) {
        // The records lie one after another as the vector holds them: one read.
        file.Read(s->offset, out.data(), out.size() * sizeof(T));
    } else {
        for (std::uint32_t i = 0; i < out.size(); ++i)
            file.CopyRecord(id, i, &out[i], sizeof(T));
    }
    // A file found cut while it was read is read as missing.
    if (file.Cut())
        out.clear();
    return out;
}
