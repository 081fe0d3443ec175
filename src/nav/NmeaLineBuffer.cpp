#include "nav/NmeaLineBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }
} // namespace

int NmeaLineBuffer::Append(const void* bytes, int n)
{
    if (n <= 0 || bytes == nullptr)
        return 0;
    if (m_nCount == kSize && std::none_of(m_buf, m_buf + m_nCount, IsLineEnd)) {
        // Full of bytes that never formed a line: keep only the sentence that started last.
        const unsigned char* last = nullptr;
        for (int i = m_nCount - 1; i > 0 && !last; --i)
            if (m_buf[i] == '$')
                last = m_buf + i;
        int keep = last ? static_cast<int>(m_buf + m_nCount - last) : 0;
        std::memmove(m_buf, m_buf + m_nCount - keep, static_cast<std::size_t>(keep));
        m_nCount = keep;
    }
    int take = std::min(n, kSize - m_nCount);
    std::memcpy(m_buf + m_nCount, bytes, static_cast<std::size_t>(take));
    m_nCount += take;
    return take;
}

int NmeaLineBuffer::GetLine(char* dest, int size, bool skipLeading)
{
    int start = 0;
    if (skipLeading)
        while (start < m_nCount && IsLineEnd(m_buf[start]))
            ++start;
    if (start == m_nCount)
        return 0;
    int end = start;
    while (end < m_nCount && !IsLineEnd(m_buf[end]))
        ++end;
    if (end == m_nCount)
        return 0;
    int length = end - start;
    int copy = size > 0 ? std::min(size - 1, length) : 0;
    if (size > 0) {
        std::memcpy(dest, m_buf + start, static_cast<std::size_t>(copy));
        dest[copy] = '\0';
    }
    int next = end;
    while (next < m_nCount && IsLineEnd(m_buf[next]))
        ++next;
    std::memmove(m_buf, m_buf + next, static_cast<std::size_t>(m_nCount - next));
    m_nCount -= next;
    return copy;
}
