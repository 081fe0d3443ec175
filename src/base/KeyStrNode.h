#pragma once
// String leaf of the named-value tree. Packed: name; u8 type (1); u16 m = 2 * min(text length,
// 255); m bytes of UTF-16LE text. At most 255 units are kept when unpacking.

#include "base/KeyNode.h"

class CKeyStrNode : public CKeyNode {
public:
    static constexpr BYTE TYPE = 1;
    static constexpr int TEXT_UNITS = 256;

    CKeyStrNode();
    ~CKeyStrNode() override;

    DWORD GetPackedSize() const override;
    BYTE* Pack(BYTE* out) const override;
    const BYTE* Unpack(const BYTE* in, std::size_t len) override;

    const char16_t* GetText() const { return m_szText; }
    // Keeps at most TEXT_UNITS - 1 units, always terminated.
    void SetText(const char16_t* text);

private:
    std::size_t PackedTextUnits() const;

    char16_t m_szText[TEXT_UNITS] = {};
};
