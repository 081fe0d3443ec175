#include "base/PlaceRecord.h"

#include <cstring>

namespace {

class Writer {
public:
    explicit Writer(BYTE* p) : m_p(p) {}
    void U8(BYTE v) { *m_p++ = v; }
    void U16(WORD v)
    {
        U8(static_cast<BYTE>(v));
        U8(static_cast<BYTE>(v >> 8));
    }
    void U32(DWORD v)
    {
        U16(static_cast<WORD>(v));
        U16(static_cast<WORD>(v >> 16));
    }
    void Text(const char16_t* s, int units)
    {
        for (int i = 0; i < units; ++i) {
            U16(s[i]);
        }
    }
    void Bytes(const BYTE* b, int n)
    {
        for (int i = 0; i < n; ++i) {
            U8(b[i]);
        }
    }

private:
    BYTE* m_p;
};

class Reader {
public:
    explicit Reader(const BYTE* p) : m_p(p) {}
    BYTE U8() { return *m_p++; }
    WORD U16()
    {
        WORD lo = U8();
        return static_cast<WORD>(lo | U8() << 8);
    }
    DWORD U32()
    {
        DWORD lo = U16();
        return lo | static_cast<DWORD>(U16()) << 16;
    }
    void Text(char16_t* s, int units)
    {
        for (int i = 0; i < units; ++i) {
            s[i] = U16();
        }
        s[units - 1] = 0;
    }
    void Bytes(BYTE* b, int n)
    {
        for (int i = 0; i < n; ++i) {
            b[i] = U8();
        }
    }

private:
    const BYTE* m_p;
};

} // namespace

void PlaceRecord::ToBytes(BYTE* out) const
{
    Writer w(out);
    w.U32(static_cast<DWORD>(lon));
    w.U32(static_cast<DWORD>(lat));
    w.Text(szName, NAME_UNITS);
    w.Text(szAddr, ADDR_UNITS);
    w.U32(dwDistance);
    w.U32(dwAddrCode);
    w.U32(static_cast<DWORD>(nDirection));
    w.U32(dwCategory);
    w.U32(dwFlags);
    w.Text(szTel, TEL_UNITS);
    w.U8(byTelRecord);
    w.Bytes(reserved277, 3);
    w.U32(dwRowIndex);
    w.Bytes(byAttr, 8);
    w.U32(dwDetailIndex);
    w.U8(byRecentKind);
    w.U8(reserved297);
    w.U8(byPlainPoint);
    w.U8(byRecentEntryKind);
}

PlaceRecord PlaceRecord::FromBytes(const BYTE* in)
{
    PlaceRecord p;
    std::memset(&p, 0, sizeof p);
    Reader r(in);
    p.lon = static_cast<LONG>(r.U32());
    p.lat = static_cast<LONG>(r.U32());
    r.Text(p.szName, NAME_UNITS);
    r.Text(p.szAddr, ADDR_UNITS);
    p.dwDistance = r.U32();
    p.dwAddrCode = r.U32();
    p.nDirection = static_cast<LONG>(r.U32());
    p.dwCategory = r.U32();
    p.dwFlags = r.U32();
    r.Text(p.szTel, TEL_UNITS);
    p.byTelRecord = r.U8();
    r.Bytes(p.reserved277, 3);
    p.dwRowIndex = r.U32();
    r.Bytes(p.byAttr, 8);
    p.dwDetailIndex = r.U32();
    p.byRecentKind = r.U8();
    p.reserved297 = r.U8();
    p.byPlainPoint = r.U8();
    p.byRecentEntryKind = r.U8();
    return p;
}
