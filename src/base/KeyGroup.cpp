#include "base/KeyGroup.h"

#include "base/KeyIntNode.h"
#include "base/KeyStrNode.h"

CKeyGroup::CKeyGroup() = default;

CKeyGroup::~CKeyGroup() { RemoveAll(); }

void CKeyGroup::RemoveAll()
{
    for (int i = 0; i < m_nCount; ++i) {
        delete m_pChildren[i];
        m_pChildren[i] = nullptr;
    }
    m_nCount = 0;
}

BOOL CKeyGroup::AddChild(CKeyNode* child)
{
    if (!child || m_nCount >= MAX_CHILDREN) {
        return FALSE;
    }
    m_pChildren[m_nCount++] = child;
    return TRUE;
}

DWORD CKeyGroup::GetPackedSize() const
{
    DWORD size = NameSize() + 2;
    for (int i = 0; i < m_nCount; ++i) {
        size += m_pChildren[i]->GetPackedSize();
    }
    return size;
}

BYTE* CKeyGroup::Pack(BYTE* out) const
{
    out = PackName(out);
    out = KeyBytes::PutU16(out, m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        out = m_pChildren[i]->Pack(out);
    }
    return out;
}

const BYTE* CKeyGroup::Unpack(const BYTE* in, std::size_t len)
{
    RemoveAll();
    const BYTE* end = in + len;
    const BYTE* p = UnpackName(in, len);
    if (!p || end - p < 2) {
        return nullptr;
    }
    WORD count = KeyBytes::GetU16(p);
    p += 2;
    if (count >= MAX_CHILDREN) {
        return nullptr;
    }
    p = UnpackChildren(p, end, count);
    if (!p) {
        RemoveAll();
    }
    return p;
}

const BYTE* CKeyGroup::UnpackChildren(const BYTE* p, const BYTE* end, WORD count)
{
    for (WORD i = 0; i < count; ++i) {
        std::size_t left = static_cast<std::size_t>(end - p);
        // The kind byte follows the child's name.
        if (left < 1 || left < 2 + static_cast<std::size_t>(p[0])) {
            return nullptr;
        }
        std::size_t nameSize = 1 + p[0];
        BYTE type = p[nameSize];
        CKeyNode* child = nullptr;
        if (type == 0) {
            if (left < nameSize + 2) {
                return nullptr;
            }
            p += nameSize + 2;
            continue;
        }
        if (type == CKeyStrNode::TYPE) {
            child = new CKeyStrNode;
        } else if (type == CKeyIntNode::TYPE) {
            child = new CKeyIntNode;
        } else {
            return nullptr;
        }
        m_pChildren[m_nCount++] = child;
        p = child->Unpack(p, left);
        if (!p) {
            return nullptr;
        }
    }
    return p;
}
