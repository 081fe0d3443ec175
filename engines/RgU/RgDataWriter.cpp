#include "RgDataWriter.h"

#include <algorithm>
#include <cstring>

RgDataWriter::RgDataWriter(std::uint8_t* buffer, std::size_t size) : m_buf(buffer), m_size(size)
{
    if (m_size < 24)
        return;
    std::memcpy(m_buf + 1, "RG DATA", 7);
    m_buf[23] = 0;
}

void RgDataWriter::Item(std::uint8_t tag, const std::vector<std::uint8_t>& value)
{
    if (m_size < 24 || value.size() > 254 || m_count >= 255 || m_at + 2 + value.size() > m_size)
        return;
    m_buf[m_at] = tag;
    m_buf[m_at + 1] = static_cast<std::uint8_t>(value.size() + 1);
    std::copy(value.begin(), value.end(), m_buf + m_at + 2);
    m_at += 2 + value.size();
    m_buf[23] = static_cast<std::uint8_t>(++m_count);
}

RgDataWriter::Value& RgDataWriter::Value::U8(std::uint32_t v)
{
    bytes.push_back(static_cast<std::uint8_t>(v));
    return *this;
}

RgDataWriter::Value& RgDataWriter::Value::U16(std::uint32_t v)
{
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
}

RgDataWriter::Value& RgDataWriter::Value::U32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
}

RgDataWriter::Value& RgDataWriter::Value::Zero(std::size_t n)
{
    bytes.insert(bytes.end(), n, 0);
    return *this;
}

RgDataWriter::Value& RgDataWriter::Value::Text(const std::u16string& text, std::size_t maxUnits)
{
    const std::size_t n = std::min(text.size(), maxUnits);
    for (std::size_t i = 0; i < n; ++i)
        U16(text[i]);
    return *this;
}

RgDataWriter::Value& RgDataWriter::Value::PrefixedText(const std::u16string& text, std::size_t maxUnits)
{
    const std::size_t n = std::min(text.size(), maxUnits);
    U8(static_cast<std::uint32_t>(n * 2));
    return Text(text, n);
}
