#include "base/KeyNode.h"

#include <algorithm>

namespace KeyBytes {

BYTE* PutText(BYTE* p, const char16_t* text, std::size_t units)
{
    for (std::size_t i = 0; i < units; ++i) {
        p = PutU16(p, text[i]);
    }
    return p;
}

void GetText(char16_t* dst, std::size_t dstUnits, const BYTE* p, std::size_t byteCount)
{
    std::fill(dst, dst + dstUnits, u'\0');
    for (std::size_t i = 0; i < byteCount; ++i) {
        dst[i / 2] = static_cast<char16_t>(dst[i / 2] | p[i] << (8 * (i % 2)));
    }
}

std::size_t BoundedLength(const char16_t* s, std::size_t maxUnits)
{
    std::size_t n = 0;
    while (n < maxUnits && s[n] != 0) {
        ++n;
    }
    return n;
}

} // namespace KeyBytes

CKeyNode::CKeyNode() = default;
CKeyNode::~CKeyNode() = default;

void CKeyNode::SetName(const char16_t* name)
{
    std::size_t n = name ? KeyBytes::BoundedLength(name, NAME_UNITS - 1) : 0;
    std::fill(m_szName, m_szName + NAME_UNITS, u'\0');
    std::copy(name, name + n, m_szName);
}

std::size_t CKeyNode::PackedNameUnits() const
{
    return KeyBytes::BoundedLength(m_szName, NAME_PACKED_MAX);
}

DWORD CKeyNode::NameSize() const { return static_cast<DWORD>(1 + 2 * PackedNameUnits()); }

BYTE* CKeyNode::PackName(BYTE* out) const
{
    std::size_t units = PackedNameUnits();
    *out++ = static_cast<BYTE>(2 * units);
    return KeyBytes::PutText(out, m_szName, units);
}

const BYTE* CKeyNode::UnpackName(const BYTE* in, std::size_t len)
{
    if (len < 1) {
        return nullptr;
    }
    std::size_t n = in[0];
    if (len < 1 + n) {
        return nullptr;
    }
    KeyBytes::GetText(m_szName, NAME_UNITS, in + 1, std::min<std::size_t>(n, 2 * NAME_PACKED_MAX));
    return in + 1 + n;
}

DWORD CKeyNode::GetPackedSize() const { return NameSize(); }
BYTE* CKeyNode::Pack(BYTE* out) const { return PackName(out); }
const BYTE* CKeyNode::Unpack(const BYTE* in, std::size_t len) { return UnpackName(in, len); }
