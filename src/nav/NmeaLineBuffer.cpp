#include "nav/NmeaLineBuffer.h"

#include "base/DebugLog.h"

#include <algorithm>
#include <cstring>

namespace {
bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }
} // namespace

void NmeaLineBuffer::MakeRoom()
{
    // Keep only the sentence that started last; everything before it can never become a line.
    int keep = 0;
    for (int i = m_nCount - 1; i > 0; --i)
        if (m_buf[i] == '$') {
            keep = m_nCount - i;
            break;
        }
    m_nDropped += m_nCount - keep;
    std::memmove(m_buf, m_buf + m_nCount - keep, static_cast<std::size_t>(keep));
    m_nCount = keep;
}

int NmeaLineBuffer::Append(const void* bytes, int n)
{
    if (n <= 0 || bytes == nullptr)
        return 0;
    if (m_nCount == kSize)
        MakeRoom();
    int take = std::min(n, kSize - m_nCount);
    std::memcpy(m_buf + m_nCount, bytes, static_cast<std::size_t>(take));
    m_nCount += take;
    return take;
}

int NmeaLineBuffer::GetLine(char* dest, int size, bool skipLeading)
{
    if (skipLeading) {
        int start = 0;
        while (start < m_nCount && IsLineEnd(m_buf[start]))
            ++start;
        std::memmove(m_buf, m_buf + start, static_cast<std::size_t>(m_nCount - start));
        m_nCount -= start;
    }
    if (m_nCount == 0)
        return 0;
    int end = 0;
    while (end < m_nCount && !IsLineEnd(m_buf[end]))
        ++end;
    if (end == m_nCount)
        return 0;
    if (m_nDropped > 0) {
        DebugLog(u"%s %d bytes without a line end dropped", m_prefix, m_nDropped);
        m_nDropped = 0;
    }
    int copy = size > 0 ? std::min(size - 1, end) : 0;
    m_bCut = end > copy;
    if (size > 0) {
        std::memcpy(dest, m_buf, static_cast<std::size_t>(copy));
        dest[copy] = '\0';
    }
    int next = end;
    while (next < m_nCount && IsLineEnd(m_buf[next]))
        ++next;
    std::memmove(m_buf, m_buf + next, static_cast<std::size_t>(m_nCount - next));
    m_nCount -= next;
    return copy;
}
