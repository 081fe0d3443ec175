#pragma once
// The search indexes tools/mkdemo writes beside the data they index (tools/mkdemo/README.md):
//   Korea.gpx ("GPX1") beside Korea.gpi: the places' names and addresses, the places by category
//   and by grid cell;
//   Tel\<nn>.tlx ("TLX2") beside Tel\<nn>.tel: the numbers' digits and the names;
//   Korea.gax ("GAX1") beside Korea.gad: the children of each address level.
// All are demo containers (DemoFile.h). Their "HEAD" names the file they index by its record
// count and its CRC (header bytes 24..27): an index of other data is not used.
//
// A text index (letter X) is four sections over one text per record:
//   "XTXT" u16 units: every record's text, folded as the names are compared (blanks removed,
//          NFC, case-folded), each followed by a 0 unit;
//   "XBEG" u32: where each record's text begins in XTXT, and one more entry: the units in XTXT;
//   "XSUF" u32: the suffix array of XTXT: the positions of every unit but the 0 ones, ordered by
//          the units from there (unit values; a 0 unit ends a text and sorts first);
//   "XDOC" u32: the record of each XSUF entry;
//   "XTOP" (DemoIndexTop): every kDemoIndexTopStep-th XSUF entry's first units, so that a search
//          narrows the array in a small table before it reads the large ones (optional);
//   "XINI" u64: for each lone initial consonant i (U+1100 + i, i below kDemoIndexInitials) in
//          turn, a bit per record (record r: bit r % 64 of word r / 64) set where the record's
//          text holds a unit the initial matches (a syllable with that initial, the letter
//          itself or its compatibility letter; NameMatcher::UnitRanges), so that a lone initial,
//          which matches most texts, costs a bitmap instead of most of the array (optional).
// Names are letter 'N', addresses 'A', telephone digits 'D' (the exchange and the line as the
// caller types them after a '#' that marks the number's start, "#%u%04u": the numbers beginning
// with some digits are the suffixes beginning with '#' and them).
//
// "CATP" u32: the places ordered by category, then by place; "CATD" (DemoIndexRun): a run of CATP
// per category code, in code order.
// "GRDP" u32: the places ordered by grid cell (DemoGridCell), then by place; "GRDD"
// (DemoIndexRun): a run of GRDP per cell key, in key order.
// "LVLP" u32: the address items of Korea.gad's ALVL ordered by parent index, then by item;
// "LVLD" (DemoIndexRun): a run of LVLP per parent index (0xFFFFFFFF: the provinces), in key order.
// Its HEAD counts ALVL's items.

#include <algorithm>
#include <cstdint>

#pragma pack(push, 1)

struct DemoIndexHead {
    std::uint32_t records;  // records of the indexed file's main section
    std::uint32_t dataCrc;  // the indexed file's CRC (its header bytes 24..27)
};
static_assert(sizeof(DemoIndexHead) == 8);

inline constexpr std::uint32_t kDemoIndexTopStep = 128;
inline constexpr std::uint32_t kDemoIndexTopUnits = 8;
struct DemoIndexTop {
    char16_t units[kDemoIndexTopUnits]; // the suffix's first units, 0 after its text's end
};
static_assert(sizeof(DemoIndexTop) == 16);

inline constexpr std::uint32_t kDemoIndexInitials = 19;

struct DemoIndexRun {
    std::uint32_t key;
    std::uint32_t first;    // index of the run's first entry
    std::uint32_t count;
};
static_assert(sizeof(DemoIndexRun) == 12);

#pragma pack(pop)

// Grid cells of about a kilometre: 4096 units (1/360000 degree) a side.
inline constexpr int kDemoGridShift = 12;

inline std::uint32_t DemoGridColumn(std::int32_t units)
{
    // Floor division, then centred in 16 bits: every position has a cell.
    const std::int64_t cell = (std::int64_t{units} >> kDemoGridShift) + 0x8000;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(cell, 0, 0xFFFF));
}

// The key of the cell of a position: row (latitude) in the high 16 bits, column in the low.
inline std::uint32_t DemoGridCell(std::int32_t lon, std::int32_t lat)
{
    return DemoGridColumn(lat) << 16 | DemoGridColumn(lon);
}
