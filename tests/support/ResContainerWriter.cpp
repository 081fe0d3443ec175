#include "support/ResContainerWriter.h"

#include <algorithm>
#include <fstream>

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> MakeResContainer(bool gib, std::vector<ResContainerEntry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    const std::size_t entryBytes = gib ? 16 : 12;
    std::vector<std::uint8_t> out(20 + entries.size() * entryBytes, 0);
    PutU32(out, 4, static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = 20 + i * entryBytes;
        const auto offset = static_cast<std::uint32_t>(out.size());
        const auto size = static_cast<std::uint32_t>(entries[i].data.size());
        PutU32(out, at, entries[i].id);
        if (gib) {
            PutU32(out, at + 4, entries[i].extra);
            PutU32(out, at + 8, offset);
            PutU32(out, at + 12, size);
        } else {
            PutU32(out, at + 4, offset);
            PutU32(out, at + 8, size);
        }
        out.insert(out.end(), entries[i].data.begin(), entries[i].data.end());
    }
    return out;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
