#include "base/KeyStrNode.h"

#include <algorithm>

CKeyStrNode::CKeyStrNode() { m_nType = TYPE; }
CKeyStrNode::~CKeyStrNode() = default;

void CKeyStrNode::SetText(const char16_t* text)
{
    std::size_t n = text ? KeyBytes::BoundedLength(text, TEXT_UNITS - 1) : 0;
    std::fill(m_szText, m_szText + TEXT_UNITS, u'\0');
    std::copy(text, text + n, m_szText);
}

std::size_t CKeyStrNode::PackedTextUnits() const { return KeyBytes::BoundedLength(m_szText, TEXT_UNITS - 1); }

DWORD CKeyStrNode::GetPackedSize() const { return NameSize() + 3 + static_cast<DWORD>(2 * PackedTextUnits()); }

BYTE* CKeyStrNode::Pack(BYTE* out) const
{
    std::size_t units = PackedTextUnits();
    out = PackName(out);
    *out++ = TYPE;
    out = KeyBytes::PutU16(out, static_cast<WORD>(2 * units));
    return KeyBytes::PutText(out, m_szText, units);
}

const BYTE* CKeyStrNode::Unpack(const BYTE* in, std::size_t len)
{
    const BYTE* p = UnpackName(in, len);
    if (!p) {
        return nullptr;
    }
    std::size_t left = len - static_cast<std::size_t>(p - in);
    if (left < 3) {
        return nullptr;
    }
    m_nType = p[0];
    std::size_t m = KeyBytes::GetU16(p + 1);
    if (left < 3 + m) {
        return nullptr;
    }
    KeyBytes::GetText(m_szText, TEXT_UNITS, p + 3, std::min<std::size_t>(m, 2 * (TEXT_UNITS - 1)));
    return p + 3 + m;
}
