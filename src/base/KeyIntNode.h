#pragma once
// Integer leaf of the named-value tree. Packed: name; u8 type (2); u8 4; u8 0; u32 value.

#include "base/KeyNode.h"

class CKeyIntNode : public CKeyNode {
public:
    static constexpr BYTE TYPE = 2;

    CKeyIntNode();
    ~CKeyIntNode() override;

    DWORD GetPackedSize() const override;
    BYTE* Pack(BYTE* out) const override;
    // Refuses a leaf whose two bytes after the type are not 4 and 0.
    const BYTE* Unpack(const BYTE* in, std::size_t len) override;

    DWORD GetValue() const { return m_dwValue; }
    void SetValue(DWORD value) { m_dwValue = value; }

private:
    DWORD m_dwValue = 0;
};
