#include "mug/MugReader.h"

#include <cstring>

#include "base/mFile.h"
#include "mug/MugFormat.h"

MugReader::MugReader(mFile* file) : m_pFile(file), m_nPos(mFile::Tell(file)), m_nSize(mFile::GetSize(file)) {}

bool MugReader::Seek(DWORD position)
{
    if (m_bOk && !mFile::Seek(m_pFile, position))
        m_bOk = false;
    if (m_bOk)
        m_nPos = position;
    return m_bOk;
}

bool MugReader::Fill(DWORD count)
{
    if (!mFile::Seek(m_pFile, m_nPos))
        return false;
    m_nBufStart = m_nPos;
    m_nBufLen = mFile::Read(m_pFile, m_Buffer, kBufferSize);
    return m_nBufLen >= count;
}

bool MugReader::Skip(DWORD count)
{
    if (!m_bOk)
        return false;
    // Skipping past the end is a short read too: the record it belongs to is incomplete.
    DWORD target = Tell() + count;
    if (target < Tell() || target > Size())
        m_bOk = false;
    else
        m_nPos = target; // the next read seeks when it leaves the buffer
    return m_bOk;
}

DWORD MugReader::Tell() const { return m_nPos; }

DWORD MugReader::Size() const { return m_nSize; }

bool MugReader::Read(void* buffer, DWORD count)
{
    if (count == 0)
        return m_bOk;
    if (!m_bOk) {
        std::memset(buffer, 0, count);
        return false;
    }
    const bool buffered = m_nPos >= m_nBufStart && m_nPos - m_nBufStart + DWORD(count) <= m_nBufLen &&
                          m_nPos - m_nBufStart <= m_nBufLen;
    if (buffered) {
        std::memcpy(buffer, m_Buffer + (m_nPos - m_nBufStart), count);
    } else if (count >= kBufferSize) {
        if (!mFile::Seek(m_pFile, m_nPos) || mFile::Read(m_pFile, buffer, count) != count)
            m_bOk = false;
    } else if (Fill(count)) {
        std::memcpy(buffer, m_Buffer, count);
    } else {
        m_bOk = false;
    }
    if (!m_bOk) {
        std::memset(buffer, 0, count);
        return false;
    }
    m_nPos += count;
    return true;
}

BYTE MugReader::U8()
{
    BYTE b = 0;
    Read(&b, 1);
    return b;
}

WORD MugReader::U16()
{
    BYTE b[2];
    Read(b, 2);
    return static_cast<WORD>(b[0] | (b[1] << 8));
}

DWORD MugReader::U32()
{
    BYTE b[4];
    Read(b, 4);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<DWORD>(b[3]) << 24);
}

void MugReader::Name(char16_t* out)
{
    BYTE raw[MugFormat::kNameBytes];
    Read(raw, sizeof raw);
    for (int i = 0; i < MugFormat::kNameUnits; ++i)
        out[i] = static_cast<char16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
    out[MugFormat::kNameUnits - 1] = 0;
}

std::u16string MugReader::Units(DWORD count)
{
    BYTE raw[2 * 255];
    std::u16string s;
    while (m_bOk && count > 0) {
        DWORD n = count < 255 ? count : 255;
        if (!Read(raw, 2 * n))
            break;
        for (DWORD i = 0; i < n; ++i)
            s.push_back(static_cast<char16_t>(raw[2 * i] | (raw[2 * i + 1] << 8)));
        count -= n;
    }
    return m_bOk ? s : std::u16string();
}
