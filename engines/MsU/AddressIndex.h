#pragma once
// The index of the address levels, Korea.gax beside Korea.gad (DemoSearchIndex.h): the children
// of each parent item as a run. Mapped and checked whole once, when the address tree is first
// walked: its HEAD must name the items' file (count and CRC), its runs cover its entries in key
// order, and every entry be an item of the file, in item order, under the run's parent (one pass
// over the items' parents, what a single scan costs). A damaged index is refused and the tree
// scans. A look-up checks the entries it reads again and answers false should the file have
// changed underneath.

#include <cstdint>
#include <vector>

#include "DemoFile.h"

class AddressIndex {
public:
    // Maps the index at devicePath for the address items of section in data; false (and no
    // index) when it is missing, damaged, or made for other data.
    bool Open(const char16_t* devicePath, const DemoFile& data, const char* section);
    // The same for an index file already read and checked as a container.
    bool Use(DemoFile index, const DemoFile& data, const char* section);
    bool IsOpen() const { return m_section != nullptr; }

    // The items whose parent index is parent, in item order, into out; false when the index's
    // entries for it are damaged (out then holds nothing of use).
    bool Children(std::uint32_t parent, std::vector<std::uint32_t>& out) const;

private:
    DemoFile m_file;
    DemoFile m_data;
    const char* m_section = nullptr;
    std::uint32_t m_items = 0;
};
