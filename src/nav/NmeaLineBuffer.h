#pragma once
// The bytes received so far, cut into NMEA lines: 4096 bytes and a count. The reader thread has
// one, the fed-data path another.

#include <cstddef>

class NmeaLineBuffer {
public:
    static constexpr int kSize = 4096;

    void Clear() { m_nCount = 0; }
    // Appends as much of the n bytes as fits; the rest is lost. A buffer that is full and holds no
    // line end can never give a line again, so it is first emptied down to its last '$' (all of it
    // when that is its first byte). Returns the number of bytes appended.
    int Append(const void* bytes, int n);
    // Takes the next complete line out. With skipLeading, leading CR and LF bytes are passed over
    // (a buffer holding nothing else gives 0 and is left unchanged). The line ends at the next CR
    // or LF; without one, 0 and the buffer stays as it is. min(size - 1, length) bytes are copied
    // to dest and zero-terminated; the line and the CR/LF run after it leave the buffer. Returns
    // the copied length.
    int GetLine(char* dest, int size, bool skipLeading);

    int Count() const { return m_nCount; }
    const unsigned char* Data() const { return m_buf; }

private:
    unsigned char m_buf[kSize];
    int m_nCount = 0;
};
