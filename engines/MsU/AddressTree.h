#pragma once
// One address scheme of the search stand-in: the administrative tree of Korea.gad ("ALVL", lot
// numbers) or Korea.gadn ("RLVL", road names) with the walking cursor, the initial-consonant
// filter and the name search of src/modules/ISearch.h; and the number index of one handle
// (Address\Lot<nn>.idx or Address\Road<nn>.idx) with its number search. No locking: the engine
// holds its lock around every call.
// The tree reads its items in place from the (mapped) file; a level's children come from the
// levels' index (AddressIndex, Korea.gax) when there is one of this file, else from a scan of the
// items' parents: the same items in the same order.

#include <cstdint>
#include <string>
#include <vector>

#include "AddressIndex.h"
#include "DemoFile.h"
#include "DemoSearchRecords.h"
#include "base/AddressRecords.h"
#include "platform/Types.h"

class AddressTree {
public:
    // The items of section in data; index, when open, answers the levels' children.
    AddressTree(DemoFile data, const char* section, AddressIndex index = {});

    int GoRoot();
    // 1 descended; 0 the item has no lower level (kept as the chosen one) or does not exist.
    int EnterByIndex(WORD index);
    int EnterByNumber(DWORD number);
    int GoUp();
    int SetFilter(BYTE initial);
    DWORD Count() const { return static_cast<DWORD>(m_level.size()); }
    int Read(AdminLevelRecord* record) const;
    int MoveNext();
    int Seek(WORD index);
    int Rewind() { return Seek(0); }
    int Initials(DWORD* table) const;
    // The level key of the item entered last (0 none or without numbers).
    DWORD LevelKey() const;

    int SearchName(const char16_t* text);
    int NameCount() const { return static_cast<int>(m_names.size()); }
    int GetName(AddressNameRecord* record) const;
    int NextName();
    int SeekName(WORD index);

    // The filter index of a name: 1..14 by its first syllable's initial (tense ones with their
    // plain twin), 15 for names that do not begin with a Hangul syllable.
    static int InitialOf(const char16_t* name);
    // The initial table of the counts per filter (halfwords: the filter's letter, its count).
    static void InitialTable(const DWORD counts[kAddrInitials], DWORD* table);

private:
    static constexpr std::uint32_t kRootParent = 0xFFFFFFFE; // the level holding the country
    static constexpr std::uint32_t kCountry = 0xFFFFFFFD;    // the country item
    static constexpr std::uint32_t kProvinceParent = 0xFFFFFFFF;
    std::vector<std::uint32_t> Children(std::uint32_t parent) const;
    std::uint32_t ItemCount() const { return m_count; }
    DemoAddressItem Item(std::uint32_t i) const;
    std::uint32_t ParentOf(std::uint32_t i) const;
    int Enter(std::uint32_t item);
    void List();

    DemoFile m_file;
    const char* m_section;
    std::uint32_t m_count;
    mutable AddressIndex m_index; // dropped when a look-up finds it damaged
    std::vector<std::uint32_t> m_path; // the entered items; the current level lists the children of the last
    std::uint32_t m_chosen = kRootParent;
    int m_filter = 0;
    std::vector<std::uint32_t> m_level; // the filtered level
    std::size_t m_at = 0;
    std::vector<AddressNameRecord> m_names;
    std::size_t m_nameAt = 0;
};

class AddressNumbers {
public:
    // keyShift: 24 lot numbers, 27 road names.
    explicit AddressNumbers(unsigned keyShift) : m_shift(keyShift) {}
    // Reads the file's "NUMS" (kind "AIX1" or "RIX1"); 0 when it cannot be read.
    int Open(const char16_t* folder, DWORD file);
    int Search(DWORD levelKey, int kind, WORD main, WORD sub, BYTE* status);
    int Get(AddressNumberRecord* record) const;
    int Next();
    int Seek(WORD index);
    void End() { m_rows.clear(); m_at = 0; }

    static constexpr std::size_t kNearest = 5;

private:
    unsigned m_shift;
    DWORD m_file = 0;
    std::vector<DemoAddressNumber> m_numbers;
    std::vector<DemoAddressNumber> m_rows;
    std::size_t m_at = 0;
};
