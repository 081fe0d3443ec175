#include "nav/CRGData.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

enum Kind : BYTE {
    FIXED,    // size bytes from v[src] to dst
    STATE,    // dst <- v[src] & 0x7F, dst + 1 <- bit 7 of v[src]
    TEXT,     // dst <- L, dst + 1.. <- the L - 1 value bytes (room)
    PREFIXED, // k = v[src]; dst.. <- v[src + 1 .. src + k] (room)
    ENTRIES4, // tag 23: count c = v[42] at 168 (at most room / 4), c x 4 bytes from v[44] to 170
    TWO_PARTS,// tag 35: k = v[0] -> 1494 (room), m = v[k + 1] -> 1398 (room)
    ENTRIES10,// tag 37: count c = v[0] at 1616 (at most 16), entry i from v[1 + 10i]
    TAIL80,   // tag 38: L = 102: 1640..1719 <- v[21..100]; otherwise 1640..1647 zeroed
};

struct Field {
    BYTE tag;
    Kind kind;
    unsigned short dst;
    BYTE src;
    unsigned short size; // bytes, or the room of a variable part
};

// Where each tag's value goes in the block, in record order of the fields.
constexpr Field kFields[] = {
    {0, FIXED, 0, 0, 2},
    {1, STATE, 2, 0, 1},
    {2, FIXED, 4, 0, 1},
    // 3: position 8 bytes, three u32, then single bytes and a u16
    {3, FIXED, 8, 0, 8}, {3, FIXED, 2264, 8, 4}, {3, FIXED, 2268, 12, 4}, {3, FIXED, 2272, 16, 4},
    {3, FIXED, 16, 20, 1}, {3, FIXED, 2387, 21, 1}, {3, FIXED, 2404, 22, 1}, {3, FIXED, 2420, 23, 2},
    {3, FIXED, 2436, 25, 1}, {3, FIXED, 2437, 26, 1},
    {4, FIXED, 20, 0, 4}, {4, FIXED, 24, 4, 4}, // distance to the next guidance point, metres
    {5, FIXED, 28, 0, 2},
    {6, FIXED, 30, 0, 1},
    {7, FIXED, 31, 0, 1},
    {20, PREFIXED, 32, 0, 96},
    {23, FIXED, 128, 0, 8}, {23, FIXED, 136, 8, 2}, {23, FIXED, 140, 10, 4}, {23, FIXED, 144, 14, 4},
    {23, FIXED, 148, 18, 12}, {23, FIXED, 160, 30, 4}, {23, FIXED, 164, 34, 4}, {23, FIXED, 2382, 38, 4},
    {23, FIXED, 210, 43, 1}, {23, ENTRIES4, 168, 42, 40},
    {30, TEXT, 211, 0, 256},
    {31, FIXED, 1272, 0, 4}, {31, FIXED, 1276, 4, 4}, {31, FIXED, 1280, 8, 4}, {31, FIXED, 1284, 12, 4},
    {31, FIXED, 1288, 16, 2}, {31, FIXED, 1290, 18, 2}, {31, FIXED, 1292, 20, 1}, {31, FIXED, 1268, 21, 1},
    {32, FIXED, 1296, 0, 4},
    {33, FIXED, 1300, 0, 1}, {33, FIXED, 1301, 1, 1},
    {34, PREFIXED, 1302, 0, 96},
    {35, TWO_PARTS, 1494, 0, 96},
    {36, FIXED, 1590, 0, 10}, {36, FIXED, 1600, 10, 2}, {36, FIXED, 1604, 12, 8}, {36, FIXED, 1612, 20, 4},
    {37, ENTRIES10, 1616, 0, 16},
    {38, FIXED, 1617, 0, 1}, {38, FIXED, 1618, 1, 1}, {38, FIXED, 1620, 2, 2}, {38, FIXED, 1624, 4, 8},
    {38, FIXED, 1632, 12, 4}, {38, FIXED, 2386, 16, 1}, {38, FIXED, 1636, 17, 2}, {38, FIXED, 1638, 19, 2},
    {38, TAIL80, 1640, 21, 80},
    {39, FIXED, 1720, 0, 4}, {39, FIXED, 1724, 4, 4}, {39, FIXED, 1728, 8, 2}, {39, FIXED, 1730, 10, 2},
    {43, TEXT, 468, 0, 256},
    {44, TEXT, 725, 0, 256}, {45, TEXT, 725, 0, 256}, {46, TEXT, 725, 0, 256}, // the last one wins
    {50, FIXED, 2416, 0, 2}, {50, FIXED, 2418, 2, 2}, {50, FIXED, 2444, 4, 1},
    {51, FIXED, 2260, 0, 1}, {51, FIXED, 2261, 1, 1}, {51, FIXED, 2392, 2, 1},
    {52, FIXED, 2640, 0, 2}, // picture id of the traffic summary
    {53, TEXT, 982, 0, 257},
    {54, FIXED, 1240, 0, 8}, {54, FIXED, 1248, 8, 4}, {54, FIXED, 1252, 12, 1}, {54, FIXED, 1254, 13, 8},
    {54, FIXED, 1264, 21, 4},
    {55, FIXED, 2276, 0, 2}, {55, FIXED, 2280, 2, 4}, {55, FIXED, 2284, 6, 2}, {55, PREFIXED, 2286, 8, 96},
    {56, TEXT, 2656, 0, 259},
    {57, FIXED, 2642, 0, 1}, {57, FIXED, 2644, 1, 4}, {57, FIXED, 2648, 5, 8}, {57, FIXED, 2388, 13, 4},
    {58, FIXED, 2393, 0, 1}, {58, FIXED, 2394, 1, 1}, {58, FIXED, 2396, 2, 8},
    {59, FIXED, 2408, 0, 4}, {59, FIXED, 2412, 4, 4},
    {61, FIXED, 2423, 0, 1}, {61, FIXED, 2424, 1, 4}, {61, FIXED, 2428, 5, 8},
    {62, FIXED, 2440, 0, 4},
};

constexpr int kTags = 63;

struct TagIndex {
    std::array<unsigned short, kTags> first{};
    std::array<unsigned short, kTags> count{};
    std::array<unsigned short, kTags> need{}; // value bytes the fixed layout needs
};

constexpr TagIndex MakeIndex()
{
    TagIndex idx{};
    for (unsigned short i = 0; i < std::size(kFields); ++i) {
        const Field& f = kFields[i];
        if (idx.count[f.tag] == 0)
            idx.first[f.tag] = i;
        ++idx.count[f.tag];
        unsigned short need = f.kind == FIXED || f.kind == STATE ? f.src + f.size
                              : f.kind == TAIL80                 ? 0
                                                                 : f.src + 1;
        if (need > idx.need[f.tag])
            idx.need[f.tag] = need;
    }
    return idx;
}

constexpr TagIndex kIndex = MakeIndex();

// The fields of one tag are listed together.
constexpr bool Grouped()
{
    for (int t = 0; t < kTags; ++t)
        for (unsigned short i = 0; i < kIndex.count[t]; ++i)
            if (kFields[kIndex.first[t] + i].tag != t)
                return false;
    return true;
}
static_assert(Grouped());

} // namespace

CRGData::CRGData()
{
    InitializeCriticalSection(&m_cs);
    Clear();
    m_bValid = 0;
}

CRGData::~CRGData() { DeleteCriticalSection(&m_cs); }

void CRGData::Clear()
{
    std::memset(m_data, 0, sizeof m_data);
    m_data[1590] = 255;
}

void CRGData::Reset()
{
    EnterCriticalSection(&m_cs);
    m_bValid = 0;
    Clear();
    LeaveCriticalSection(&m_cs);
}

int CRGData::CopyOut(BYTE* dest)
{
    EnterCriticalSection(&m_cs);
    int ok = m_bValid ? 1 : 0;
    if (ok)
        std::memcpy(dest, m_data, kBlockSize);
    LeaveCriticalSection(&m_cs);
    return ok;
}

void CRGData::StoreItem(BYTE tag, const BYTE* v, std::size_t length, BYTE rawLength)
{
    if (tag >= kTags || kIndex.count[tag] == 0 || length < kIndex.need[tag])
        return; // not in the table, or too short for its layout: stepped over
    auto copy = [&](std::size_t dst, std::size_t src, std::size_t n, std::size_t room) {
        // n bytes of the value from src, no more than the value holds nor the room allows.
        if (src >= length)
            return;
        n = std::min({n, length - src, room});
        std::memcpy(m_data + dst, v + src, n);
    };
    for (unsigned short i = 0; i < kIndex.count[tag]; ++i) {
        const Field& f = kFields[kIndex.first[tag] + i];
        switch (f.kind) {
        case FIXED:
            copy(f.dst, f.src, f.size, f.size);
            break;
        case STATE:
            m_data[f.dst] = v[f.src] & 0x7F;
            m_data[f.dst + 1] = (v[f.src] & 0x80) ? 1 : 0;
            break;
        case TEXT:
            m_data[f.dst] = rawLength;
            copy(f.dst + 1u, 0, length, f.size);
            break;
        case PREFIXED:
            copy(f.dst, f.src + 1u, v[f.src], f.size);
            break;
        case ENTRIES4: {
            std::size_t room = f.size / 4;
            std::size_t have = length > 44 ? (length - 44) / 4 : 0;
            std::size_t c = std::min<std::size_t>({v[f.src], room, have});
            m_data[f.dst] = static_cast<BYTE>(c);
            copy(170, 44, c * 4, f.size);
            break;
        }
        case TWO_PARTS: {
            std::size_t k = v[0];
            copy(1494, 1, k, f.size);
            if (k + 1 < length)
                copy(1398, k + 2, v[k + 1], f.size);
            break;
        }
        case ENTRIES10: {
            std::size_t have = (length - 1) / 10;
            std::size_t c = std::min<std::size_t>({v[0], f.size, have});
            m_data[f.dst] = static_cast<BYTE>(c);
            for (std::size_t e = 0; e < c; ++e) {
                std::size_t o = 1 + 10 * e;
                std::memcpy(m_data + 2448 + 12 * e, v + o, 2);
                std::memcpy(m_data + 2452 + 12 * e, v + o + 2, 8);
            }
            break;
        }
        case TAIL80:
            if (rawLength == 102)
                copy(f.dst, f.src, f.size, f.size);
            else
                std::memset(m_data + f.dst, 0, 8);
            break;
        }
    }
}

int CRGData::Parse(const BYTE* record, std::size_t size)
{
    EnterCriticalSection(&m_cs);
    m_bValid = 0;
    Clear();
    if (record == nullptr || size < 24 || std::memcmp(record + 1, "RG DATA", 7) != 0) {
        LeaveCriticalSection(&m_cs);
        return 0;
    }
    int n = record[23];
    std::size_t pos = 24;
    for (int item = 0; item < n; ++item) {
        if (pos + 2 > size)
            break; // the buffer ends before the item's head
        BYTE tag = record[pos];
        BYTE length = record[pos + 1];
        if (length == 0) {
            pos += 1; // no room even for its own length: only the tag is passed
            continue;
        }
        if (pos + 1 + length > size)
            break; // the value would run past the buffer
        StoreItem(tag, record + pos + 2, static_cast<std::size_t>(length) - 1, length);
        pos += static_cast<std::size_t>(length) + 1;
    }
    m_bValid = 1;
    LeaveCriticalSection(&m_cs);
    return 1;
}

void CRGData::Write(std::size_t offset, const void* src, std::size_t size)
{
    if (offset > kBlockSize || size > kBlockSize - offset)
        return;
    EnterCriticalSection(&m_cs);
    std::memcpy(m_data + offset, src, size);
    LeaveCriticalSection(&m_cs);
}
