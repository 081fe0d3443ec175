#pragma once
// Copies the records of a section of a parsed demo file into a vector.

#include <algorithm>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"

// A section whose records hold a position off the earth is damaged: logged, read as missing.
void DemoNoteOffTheEarth(const char* id);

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
    // Every reader may take the difference or the sum of two positions of a table in 32 bits.
    if constexpr (requires(const T& r) {
                      r.lon;
                      r.lat;
                  }) {
        if (!std::all_of(out.begin(), out.end(), [](const T& r) { return DemoOnEarth(r.lon, r.lat); })) {
            DemoNoteOffTheEarth(id);
            out.clear();
        }
    }
    return out;
}
