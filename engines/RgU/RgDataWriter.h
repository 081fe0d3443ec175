#pragma once
// Writes an "RG DATA" record into the caller's buffer: bytes 1..7 "RG DATA", byte 23 the item
// count, then the items from byte 24, each a tag, a length L that counts itself and the value, and
// the L - 1 value bytes. An item that would not fit the buffer (or a 256th item) is left out.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class RgDataWriter {
public:
    RgDataWriter(std::uint8_t* buffer, std::size_t size);

    // One item of raw value bytes (at most 254).
    void Item(std::uint8_t tag, const std::vector<std::uint8_t>& value);

    // Value builders, little-endian.
    class Value {
    public:
        Value& U8(std::uint32_t v);
        Value& U16(std::uint32_t v);
        Value& U32(std::uint32_t v);
        Value& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
        Value& Zero(std::size_t n);
        // The text as UTF-16LE without terminator, at most maxUnits units.
        Value& Text(const std::u16string& text, std::size_t maxUnits);
        // A text prefixed with its length in bytes (one byte).
        Value& PrefixedText(const std::u16string& text, std::size_t maxUnits);
        std::vector<std::uint8_t> bytes;
    };
    void Item(std::uint8_t tag, const Value& value) { Item(tag, value.bytes); }

    int Count() const { return m_count; }

private:
    std::uint8_t* m_buf;
    std::size_t m_size;
    std::size_t m_at = 24;
    int m_count = 0;
};
