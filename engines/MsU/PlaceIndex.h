#pragma once
// The search index of the places, Korea.gpx beside Korea.gpi (DemoSearchIndex.h), mapped and
// checked once when the places are opened: the names and addresses as text indexes, the places
// by category and by grid cell. Without the file (or with one of other data) the searches scan
// the places as before.

#include <cstdint>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "TextIndex.h"

class PlaceIndex {
public:
    // Maps the index at devicePath for the places file given; false (and no index) when it is
    // missing, damaged, or made for other data.
    bool Open(const char16_t* devicePath, const DemoFile& places);
    // The same for an index file already read and checked as a container.
    bool Use(DemoFile index, const DemoFile& places);
    // false as well once the file was found cut (DemoFile::Whole): the places are scanned.
    bool IsOpen() const { return m_names.IsOpen() && !m_file.Cut(); }

    const TextIndex& Names() const { return m_names; }
    const TextIndex& Addresses() const { return m_addresses; }
    // Adds the places of the category code to the set.
    void AddCategory(std::uint32_t code, RecordSet& set) const;
    // Adds the places of the grid cells the box (units, inclusive) touches to the set; false (and
    // nothing added) for a box of more cells than kMaxCells, which a scan answers sooner.
    static constexpr std::uint64_t kMaxCells = 1 << 16;
    bool AddCells(std::int32_t west, std::int32_t south, std::int32_t east, std::int32_t north, RecordSet& set) const;
    // Whether the index file still has its size (DemoFile::Whole); a cut one is read as missing.
    bool Whole() const { return m_file.Whole(); }
    // The bytes of the index file.
    std::size_t Size() const { return m_file.Size(); }

private:
    // The run of the key in the runs section, as (first, end) within the listed section.
    void AddRun(const char* runs, const char* listed, std::uint32_t key, RecordSet& set) const;

    DemoFile m_file;
    TextIndex m_names, m_addresses;
    std::uint32_t m_places = 0;
};
