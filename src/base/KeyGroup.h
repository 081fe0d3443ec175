#pragma once
// Group node of the named-value tree: owns up to 48 children. Packed: name; u16 child count; the
// children packed in order. Unpacking accepts only leaves as children and at most 47 of them:
// a child's kind is the byte after its name (1 string, 2 integer; 0, which is also what an empty
// nested group looks like, is passed over together with its two bytes and counts as an entry).

#include "base/KeyNode.h"

class CKeyGroup : public CKeyNode {
public:
    static constexpr int MAX_CHILDREN = 48;

    CKeyGroup();
    ~CKeyGroup() override;

    DWORD GetPackedSize() const override;
    BYTE* Pack(BYTE* out) const override;
    // Replaces the children with those read; on refusal the group is left empty.
    const BYTE* Unpack(const BYTE* in, std::size_t len) override;

    // Destroys every child and sets the count to 0.
    void RemoveAll();
    // Takes ownership of child; 0 (and the caller keeps it) when the group is full or child null.
    BOOL AddChild(CKeyNode* child);
    WORD GetCount() const { return m_nCount; }
    CKeyNode* GetChild(int i) const { return i >= 0 && i < m_nCount ? m_pChildren[i] : nullptr; }

private:
    const BYTE* UnpackChildren(const BYTE* p, const BYTE* end, WORD count);

    WORD m_nCount = 0;
    CKeyNode* m_pChildren[MAX_CHILDREN] = {};
};
