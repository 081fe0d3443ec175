#include "base/KeyIntNode.h"

CKeyIntNode::CKeyIntNode() { m_nType = TYPE; }
CKeyIntNode::~CKeyIntNode() = default;

DWORD CKeyIntNode::GetPackedSize() const { return NameSize() + 7; }

BYTE* CKeyIntNode::Pack(BYTE* out) const
{
    out = PackName(out);
    *out++ = TYPE;
    *out++ = 4;
    *out++ = 0;
    return KeyBytes::PutU32(out, m_dwValue);
}

const BYTE* CKeyIntNode::Unpack(const BYTE* in, std::size_t len)
{
    const BYTE* p = UnpackName(in, len);
    if (!p || len - static_cast<std::size_t>(p - in) < 7) {
        return nullptr;
    }
    m_nType = p[0];
    if (p[1] != 4 || p[2] != 0) {
        return nullptr;
    }
    m_dwValue = KeyBytes::GetU32(p + 3);
    return p + 7;
}
