#pragma once
// The bytes received so far, cut into NMEA lines: 4096 bytes and a count. The reader thread has
// one, the fed-data path another.

#include <cstddef>

class NmeaLineBuffer {
public:
    static constexpr int kSize = 4096;

    // prefix starts the line logged for dropped bytes ("[GPS]").
    explicit NmeaLineBuffer(const char16_t* prefix = u"[GPS]") : m_prefix(prefix) {}

    void Clear()
    {
        m_nCount = 0;
        m_nDropped = 0;
    }
    // Appends as much of the n bytes as fits. A full buffer always makes room first: the callers
    // take every complete line out after each append, so a full buffer holds bytes that never
    // formed a line; it is emptied down to the sentence that started last (all of it when that
    // starts at its first byte). The bytes thrown away are counted, and logged in one line when
    // the next line comes out. Returns the number of bytes appended (0 only for no bytes).
    int Append(const void* bytes, int n);
    // Takes the next complete line out. With skipLeading, leading CR and LF bytes are passed over
    // and leave the buffer. The line ends at the next CR or LF; without one, 0 and the rest stays.
    // min(size - 1, length) bytes are copied to dest and zero-terminated; the line and the CR/LF
    // run after it leave the buffer. Returns the copied length; a line longer than size - 1 is
    // reported by Cut().
    int GetLine(char* dest, int size, bool skipLeading);
    // Whether the last line GetLine gave was cut to fit.
    bool Cut() const { return m_bCut; }

    int Count() const { return m_nCount; }
    // Bytes thrown away since the last line came out.
    int Dropped() const { return m_nDropped; }
    const unsigned char* Data() const { return m_buf; }

private:
    void MakeRoom();

    unsigned char m_buf[kSize];
    int m_nCount = 0;
    int m_nDropped = 0;
    bool m_bCut = false;
    const char16_t* m_prefix;
};
