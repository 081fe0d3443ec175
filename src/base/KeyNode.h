#pragma once
// A node of the small named-value tree that packs itself into a byte stream and unpacks itself
// again. Every node starts its packed form with its name:
//   u8 n = 2 * min(name length, 31); n bytes of UTF-16LE name (no terminator)
// Unpacking takes the length of the input and refuses (null) anything that would read past it.

#include "base/ByteOrder.h"
#include "platform/Types.h"

#include <cstddef>

class CKeyNode {
public:
    static constexpr int NAME_UNITS = 32;
    static constexpr int NAME_PACKED_MAX = 31;

    CKeyNode();
    virtual ~CKeyNode();
    CKeyNode(const CKeyNode&) = delete;
    CKeyNode& operator=(const CKeyNode&) = delete;

    virtual DWORD GetPackedSize() const;
    // Writes GetPackedSize() bytes at out; returns the pointer after them.
    virtual BYTE* Pack(BYTE* out) const;
    // Reads the node from at most len bytes at in; returns the pointer after the bytes read, or
    // null when the data are refused.
    virtual const BYTE* Unpack(const BYTE* in, std::size_t len);

    BYTE GetType() const { return m_nType; }
    const char16_t* GetName() const { return m_szName; }
    // Keeps at most NAME_UNITS - 1 units, always terminated.
    void SetName(const char16_t* name);

protected:
    // Units of the name that are packed (at most 31).
    std::size_t PackedNameUnits() const;
    DWORD NameSize() const;
    BYTE* PackName(BYTE* out) const;
    const BYTE* UnpackName(const BYTE* in, std::size_t len);

    BYTE m_nType = 0;
    char16_t m_szName[NAME_UNITS] = {};
};

// Little-endian helpers shared by the node classes.
namespace KeyBytes {
inline BYTE* PutU16(BYTE* p, WORD v)
{
    PutLE16(p, v);
    return p + 2;
}
inline BYTE* PutU32(BYTE* p, DWORD v)
{
    PutLE32(p, v);
    return p + 4;
}
inline WORD GetU16(const BYTE* p) { return GetLE16(p); }
inline DWORD GetU32(const BYTE* p) { return GetLE32(p); }
// Packs units of text as UTF-16LE.
BYTE* PutText(BYTE* p, const char16_t* text, std::size_t units);
// Clears dst (dstUnits units) and fills it from byteCount bytes of UTF-16LE; an odd last byte
// becomes the low half of a unit. byteCount must leave room for the terminator.
void GetText(char16_t* dst, std::size_t dstUnits, const BYTE* p, std::size_t byteCount);
std::size_t BoundedLength(const char16_t* s, std::size_t maxUnits);
} // namespace KeyBytes
