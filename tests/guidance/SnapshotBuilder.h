#pragma once
// Builds "RG DATA" records item by item and decodes them with the real decoder into a snapshot.

#include "nav/CRGData.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class SnapshotBuilder {
public:
    SnapshotBuilder& Item(std::uint8_t tag, const std::vector<std::uint8_t>& value)
    {
        m_items.push_back(tag);
        m_items.push_back(static_cast<std::uint8_t>(value.size() + 1));
        m_items.insert(m_items.end(), value.begin(), value.end());
        ++m_count;
        return *this;
    }
    SnapshotBuilder& Status(int status) { return Item(1, {static_cast<std::uint8_t>(status)}); }
    SnapshotBuilder& TurnDistance(std::uint32_t metres) { return Item(32, U32(metres)); }
    SnapshotBuilder& TurnName(const std::u16string& name) { return Item(34, Prefixed(name)); }
    SnapshotBuilder& Directions(const std::u16string& first, const std::u16string& second)
    {
        std::vector<std::uint8_t> v = Prefixed(first);
        const std::vector<std::uint8_t> b = Prefixed(second);
        v.insert(v.end(), b.begin(), b.end());
        return Item(35, v);
    }
    // Turn codes, the turn point and the distance to the second turn.
    SnapshotBuilder& Turn(int code, int code2, std::int32_t lon, std::int32_t lat, std::uint32_t second)
    {
        std::vector<std::uint8_t> v(24, 0);
        v[0] = static_cast<std::uint8_t>(code);
        v[1] = static_cast<std::uint8_t>(code2);
        std::memcpy(&v[2], &lon, 4);
        std::memcpy(&v[6], &lat, 4);
        std::memcpy(&v[20], &second, 4);
        return Item(36, v);
    }
    SnapshotBuilder& Picture(std::uint32_t id)
    {
        std::vector<std::uint8_t> v(22, 0);
        std::memcpy(&v[0], &id, 4);
        return Item(31, v);
    }
    // A safety alert: code, distance, position, limit, time and the first section point (a full
    // item of length 102, the decoder's full form, when section is set).
    SnapshotBuilder& Alert(int code, std::uint16_t metres, std::int32_t lon, std::int32_t lat, std::uint32_t limit,
                           std::uint16_t seconds, std::int32_t sectionLon = 0, std::int32_t sectionLat = 0)
    {
        std::vector<std::uint8_t> v(sectionLon ? 101 : 21, 0);
        v[0] = static_cast<std::uint8_t>(code);
        std::memcpy(&v[2], &metres, 2);
        std::memcpy(&v[4], &lon, 4);
        std::memcpy(&v[8], &lat, 4);
        std::memcpy(&v[12], &limit, 4);
        std::memcpy(&v[17], &seconds, 2);
        if (sectionLon) {
            std::memcpy(&v[21], &sectionLon, 4);
            std::memcpy(&v[25], &sectionLat, 4);
        }
        return Item(38, v);
    }
    // The traffic event ahead: kind, distance, position and link.
    SnapshotBuilder& Event(int kind, std::uint32_t metres, std::int32_t lon, std::int32_t lat, std::uint32_t link = 0)
    {
        std::vector<std::uint8_t> v(17, 0);
        v[0] = static_cast<std::uint8_t>(kind);
        std::memcpy(&v[1], &metres, 4);
        std::memcpy(&v[5], &lon, 4);
        std::memcpy(&v[9], &lat, 4);
        std::memcpy(&v[13], &link, 4);
        return Item(57, v);
    }
    std::vector<std::uint8_t> Record() const
    {
        std::vector<std::uint8_t> r(CRGData::kRecordSize, 0);
        std::memcpy(&r[1], "RG DATA", 7);
        r[23] = m_count;
        std::memcpy(&r[24], m_items.data(), std::min(m_items.size(), r.size() - 24));
        return r;
    }
    void Into(CRGData& snapshot) const
    {
        const std::vector<std::uint8_t> r = Record();
        snapshot.Reset();
        snapshot.Parse(r.data(), r.size());
    }

    static std::vector<std::uint8_t> U32(std::uint32_t v)
    {
        std::vector<std::uint8_t> b(4);
        std::memcpy(b.data(), &v, 4);
        return b;
    }
    static std::vector<std::uint8_t> Prefixed(const std::u16string& text)
    {
        std::vector<std::uint8_t> v{static_cast<std::uint8_t>(text.size() * 2)};
        const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
        v.insert(v.end(), p, p + text.size() * 2);
        return v;
    }

private:
    std::vector<std::uint8_t> m_items;
    std::uint8_t m_count = 0;
};
