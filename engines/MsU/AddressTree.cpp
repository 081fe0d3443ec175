#include "AddressTree.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DemoFile.h"
#include "DemoTables.h"
#include "EngineModule.h"
#include "NameMatcher.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "platform/Text.h"

namespace {

constexpr char16_t kCountryName[] = u"대한민국";
// Compatibility letters of filters 1..14.
constexpr char16_t kInitialLetters[15] = {0,      0x3131, 0x3134, 0x3137, 0x3139, 0x3141, 0x3142, 0x3145,
                                          0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
// The filter of each of the 19 initials of a syllable.
constexpr int kFilterOfInitial[19] = {1, 1, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 9, 9, 10, 11, 12, 13, 14};

template <std::size_t N>
void CopyName(char16_t (&out)[N], const char16_t* in, std::size_t units)
{
    std::size_t n = 0;
    while (n + 1 < N && n < units && in[n])
        out[n] = in[n], ++n;
    out[n] = 0;
}

} // namespace

AddressTree::AddressTree(DemoFile data, const char* section, AddressIndex index)
    : m_file(std::move(data)), m_section(section), m_count(m_file.Count(section, sizeof(DemoAddressItem))),
      m_index(std::move(index))
{
    GoRoot();
}

DemoAddressItem AddressTree::Item(std::uint32_t i) const
{
    DemoAddressItem a;
    m_file.CopyRecord(m_section, i, &a, sizeof a);
    return a;
}

std::uint32_t AddressTree::ParentOf(std::uint32_t i) const
{
    return m_file.Record32(m_section, i, offsetof(DemoAddressItem, parent));
}

int AddressTree::InitialOf(const char16_t* name)
{
    const char16_t c = name ? name[0] : 0;
    if (c < 0xAC00 || c > 0xD7A3)
        return 15;
    return kFilterOfInitial[(c - 0xAC00) / 588];
}

std::vector<std::uint32_t> AddressTree::Children(std::uint32_t parent) const
{
    std::vector<std::uint32_t> out;
    if (parent == kRootParent) {
        out.push_back(kCountry);
        return out;
    }
    // A file cut while the navigator runs has no levels (logged once).
    if (!m_file.Whole())
        return out;
    const std::uint32_t wanted = parent == kCountry ? kProvinceParent : parent;
    if (m_index.IsOpen()) {
        if (m_index.Children(wanted, out))
            return out;
        DebugLog(u"MsU: the address levels' index is damaged (the children of item %u): the levels are scanned\n",
                 static_cast<unsigned>(wanted));
        m_index = AddressIndex{};
        out.clear();
    }
    for (std::uint32_t i = 0; i < m_count; ++i)
        if (ParentOf(i) == wanted)
            out.push_back(i);
    return out;
}

void AddressTree::List()
{
    m_level.clear();
    for (std::uint32_t i : Children(m_path.empty() ? kRootParent : m_path.back())) {
        if (m_filter == 0 || InitialOf(i == kCountry ? kCountryName : Item(i).name) == m_filter)
            m_level.push_back(i);
    }
    m_at = 0;
}

int AddressTree::GoRoot()
{
    m_path.clear();
    m_chosen = kRootParent;
    m_filter = 0;
    List();
    return 1;
}

int AddressTree::Enter(std::uint32_t item)
{
    m_chosen = item;
    if (Children(item).empty())
        return 0;
    m_path.push_back(item);
    m_filter = 0;
    List();
    return 1;
}

int AddressTree::EnterByIndex(WORD index)
{
    if (index >= m_level.size())
        return 0;
    return Enter(m_level[index]);
}

int AddressTree::EnterByNumber(DWORD number)
{
    for (std::uint32_t i : Children(m_path.empty() ? kRootParent : m_path.back()))
        if (i != kCountry && Item(i).number == number)
            return Enter(i);
    return 0;
}

int AddressTree::GoUp()
{
    if (m_path.empty())
        return 0;
    m_path.pop_back();
    m_chosen = m_path.empty() ? kRootParent : m_path.back();
    m_filter = 0;
    List();
    return 1;
}

int AddressTree::SetFilter(BYTE initial)
{
    m_filter = initial < kAddrInitials ? initial : 0;
    List();
    return 1;
}

int AddressTree::Read(AdminLevelRecord* record) const
{
    if (!record || m_at >= m_level.size())
        return 0;
    *record = AdminLevelRecord{};
    const std::uint32_t i = m_level[m_at];
    if (i == kCountry) {
        CopyName(record->szName, kCountryName, 32);
        record->byArea = 1;
        return 1;
    }
    const DemoAddressItem a = Item(i);
    CopyName(record->szName, a.name, 32);
    CopyName(record->szSecondName, a.secondName, 32);
    record->lon10 = a.lon / 10;
    record->lat10 = a.lat / 10;
    record->dwUpper = a.upper;
    record->dwLower = a.lower;
    record->byArea = a.area;
    return 1;
}

int AddressTree::MoveNext()
{
    if (m_at >= m_level.size())
        return 0;
    ++m_at;
    return m_at < m_level.size() ? 1 : 0;
}

int AddressTree::Seek(WORD index)
{
    m_at = index;
    return m_at < m_level.size() ? 1 : 0;
}

int AddressTree::Initials(DWORD* table) const
{
    if (!table)
        return 0;
    DWORD counts[kAddrInitials] = {};
    for (std::uint32_t i : Children(m_path.empty() ? kRootParent : m_path.back())) {
        ++counts[0];
        ++counts[InitialOf(i == kCountry ? kCountryName : Item(i).name)];
    }
    InitialTable(counts, table);
    return 1;
}

void AddressTree::InitialTable(const DWORD counts[kAddrInitials], DWORD* table)
{
    for (int k = 0; k < kAddrInitials; ++k)
        table[k] = (k < 15 ? kInitialLetters[k] : 0) | counts[k] << 16;
}

DWORD AddressTree::LevelKey() const
{
    if (m_chosen >= m_count)
        return 0;
    return Item(m_chosen).levelKey;
}

int AddressTree::SearchName(const char16_t* text)
{
    m_names.clear();
    m_nameAt = 0;
    if (!text || !text[0])
        return 0;
    const NameMatcher matcher(text);
    for (std::uint32_t i = 0; i < m_count; ++i) {
        const DemoAddressItem a = Item(i);
        if (!a.levelKey || !matcher.Matches(a.name, std::size(a.name)))
            continue;
        AddressNameRecord r{};
        r.dwLevelKey = a.levelKey;
        r.dwAreaCode = a.upper * 1000 + a.lower / 100;
        r.lon = a.lon;
        r.lat = a.lat;
        char16_t name[32] = {}, parent[32] = {};
        CopyName(name, a.name, 32);
        if (a.parent < m_count)
            CopyName(parent, Item(a.parent).name, 32);
        u16snprintf(r.szName, std::size(r.szName), parent[0] ? u"%s %s" : u"%s%s", parent, name);
        m_names.push_back(r);
        if (m_names.size() == 0xFFFF)
            break;
    }
    return NameCount();
}

int AddressTree::GetName(AddressNameRecord* record) const
{
    if (!record || m_nameAt >= m_names.size())
        return 0;
    *record = m_names[m_nameAt];
    return 1;
}

int AddressTree::NextName()
{
    if (m_nameAt >= m_names.size())
        return 0;
    ++m_nameAt;
    return m_nameAt < m_names.size() ? 1 : 0;
}

int AddressTree::SeekName(WORD index)
{
    m_nameAt = index;
    return m_nameAt < m_names.size() ? 1 : 0;
}

// ---- Number index ----

int AddressNumbers::Open(const char16_t* folder, DWORD file)
{
    char16_t path[300];
    const bool road = m_shift == 27;
    u16snprintf(path, std::size(path), road ? u"%s\\Road%02u.idx" : u"%s\\Lot%02u.idx", folder ? folder : u"",
                static_cast<unsigned>(file));
    DemoFile f;
    if (EngineLoad(f, path, road ? "RIX1" : "AIX1") != DEMO_OK)
        return 0;
    m_numbers = DemoTable<DemoAddressNumber>(f, "NUMS");
    m_file = file;
    End();
    return 1;
}

int AddressNumbers::Search(DWORD levelKey, int kind, WORD main, WORD sub, BYTE* status)
{
    End();
    BYTE answer = ADDR_STATUS_NONE;
    if (!m_file || levelKey >> m_shift != m_file) {
        answer = ADDR_STATUS_NO_KEY;
    } else {
        const bool lots = m_shift == 24;
        std::vector<DemoAddressNumber> candidates;
        for (const DemoAddressNumber& n : m_numbers)
            if (n.levelKey == levelKey && (!lots || n.kind == kind))
                candidates.push_back(n);
        for (const DemoAddressNumber& n : candidates)
            if (n.main == main && (sub == 0xFFFF || n.sub == sub))
                m_rows.push_back(n);
        if (!m_rows.empty()) {
            answer = ADDR_STATUS_EXACT;
        } else if (!candidates.empty()) {
            answer = ADDR_STATUS_NEAREST;
            const int wantSub = sub == 0xFFFF ? 0 : sub;
            const auto distance = [&](const DemoAddressNumber& n) {
                return std::abs(n.main - static_cast<int>(main)) * 10000 + std::abs(n.sub - wantSub);
            };
            std::stable_sort(candidates.begin(), candidates.end(),
                             [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
            candidates.resize(std::min(candidates.size(), kNearest));
            std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
                return a.main != b.main ? a.main < b.main : a.sub < b.sub;
            });
            m_rows = candidates;
        }
    }
    if (status)
        *status = answer;
    return static_cast<int>(m_rows.size());
}

int AddressNumbers::Get(AddressNumberRecord* record) const
{
    if (!record || m_at >= m_rows.size())
        return 0;
    const DemoAddressNumber& n = m_rows[m_at];
    *record = AddressNumberRecord{};
    record->lon10 = n.lon / 10;
    record->lat10 = n.lat / 10;
    record->wMain = n.main;
    record->wSub = n.sub;
    CopyName(record->szBuilding, n.building, 32);
    record->byKind = n.kind;
    return 1;
}

int AddressNumbers::Next()
{
    if (m_at >= m_rows.size())
        return 0;
    ++m_at;
    return m_at < m_rows.size() ? 1 : 0;
}

int AddressNumbers::Seek(WORD index)
{
    m_at = index;
    return m_at < m_rows.size() ? 1 : 0;
}
