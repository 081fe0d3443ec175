#pragma once
// Reads basic6.mug by absolute position through an open mFile, through a small buffer so that the
// many small fields of a record cost no file call each. The first short read or failed seek
// marks the reader failed; from then on every read yields zeros and Ok() stays false, so a loader
// can read a whole record and test once.

#include <string>

#include "platform/Types.h"

class mFile;

class MugReader {
public:
    explicit MugReader(mFile* file);

    bool Ok() const { return m_bOk; }
    mFile* File() const { return m_pFile; }
    bool Seek(DWORD position);
    bool Skip(DWORD count);
    DWORD Tell() const;
    DWORD Size() const;
    bool Read(void* buffer, DWORD count);
    BYTE U8();
    WORD U16();
    DWORD U32();
    // A 60-byte name field into 30 units; the last unit is always a terminator.
    void Name(char16_t* out);
    // count UTF-16 units without terminator.
    std::u16string Units(DWORD count);

private:
    static constexpr DWORD kBufferSize = 4096;
    bool Fill(DWORD count);

    mFile* m_pFile;
    bool m_bOk = true;
    DWORD m_nPos = 0;      // logical position in the file
    DWORD m_nSize = 0;
    DWORD m_nBufStart = 0; // file position of m_Buffer[0]
    DWORD m_nBufLen = 0;
    BYTE m_Buffer[kBufferSize];
};
