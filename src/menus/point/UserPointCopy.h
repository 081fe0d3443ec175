#pragma once
// What the point screens do with user-point records and their blocks: deep copies, names and the
// point's picture as a bitmap-file image.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/SearchRecords.h"
#include "modules/CModules.h"

namespace userpoint {

// The search engine and its user-point handle (0 without the engine).
inline ISearch* Search()
{
    return g_Modules.Search();
}

inline DWORD UserDb()
{
    return Search() ? g_Modules.m_hUserData : 0;
}

// The shared message box with a text and its buttons (a timeout when positive); the pressed
// button's value, -1 without a box.
int AskBox(const char16_t* text, int button1, int button2, int timeout);

// Pictures larger than this once decoded are not shown.
inline constexpr std::int64_t kPictureLimit = 0x300000;
// Units of a point name in the record and in the tables sent to other programs.
inline constexpr std::size_t kNameUnits = 32;

// The sizes of the record's three blocks in bytes: memo (length + 1 units), picture, third block;
// 0 where the record has none.
std::size_t BlockBytes(const SearchItemRecord& record, int block);
// Copies every field and, for each block whose size and source buffer are not zero, a new buffer
// with its bytes (the memo with its terminator). The destination's own buffers are not freed.
void CopyUserPointRecord(SearchItemRecord* to, const SearchItemRecord* from);
// Frees the record's old buffers and allocates new ones for the sizes its record gives (each only
// when not 0); false when an allocation failed (that buffer stays null).
bool AllocateBlocks(SearchItemRecord* record);
// The name at offset 44, at most 31 units.
std::u16string NameOf(const SearchItemRecord& record);
void SetName(SearchItemRecord* record, const char16_t* name);
// The picture decoded into a bitmap-file image: the 14-byte file header ("BM", pixels at 54), the
// 40-byte info header and 24-bit pixels; empty when it does not decode within kPictureLimit.
std::vector<std::uint8_t> MakeBitmapFromJpeg(const std::uint8_t* data, std::size_t size);

} // namespace userpoint
