#pragma once
// The monthly advertising statistics file <UserData>\BrelvoCheck\<yyyymm>.bin: counts of how the
// advertising and notice items are used, by category. Little-endian, byte-packed:
//   0 u32 0x00010000   4 u32 0   8 u32 0
//   12 directory: 6 entries of 16 bytes, entry c for category c:
//      u32 section offset, u32 record size, u32 records used, u32 record capacity
//   108 section 0: 24 records of 6 bytes {u16 slot, u16 a, u16 b}, added to in place by slot
//   252 section 1: 500 records of 4 bytes {u32 value}: the pending value, appended
//   2252 section 2: 600 records of 7 bytes {u32, u8, u8, u8}, appended
//   6452 section 3: 1 record {u16 x4}, added to in place
//   6460 section 4: 1 record {u16 x4}, added to in place
//   6468 section 5: 1000 records of 6 bytes {u32, u8, u8}, appended
// A new file holds the head, the directory and zeroed sections 0, 3 and 4 (6468 bytes); the
// appended sections grow as records arrive. Each call opens and closes the file; the object's lock
// makes additions from several threads follow one another.

#include "platform/Sync.h"
#include "platform/Types.h"

class mFile;

class CAdCheckFile {
public:
    static constexpr int CATEGORIES = 6;
    static constexpr DWORD HEAD_MAGIC = 0x00010000;
    static constexpr DWORD DIRECTORY_OFFSET = 12;
    static constexpr DWORD NEW_FILE_SIZE = 6468;

    struct DirEntry {
        DWORD offset;
        DWORD recordSize;
        DWORD used;
        DWORD capacity;
    };
    // The fixed layout; every directory entry read from a file must match it.
    static const DirEntry kLayout[CATEGORIES];

    CAdCheckFile();
    virtual ~CAdCheckFile();
    CAdCheckFile(const CAdCheckFile&) = delete;
    CAdCheckFile& operator=(const CAdCheckFile&) = delete;

    // Makes the file of the date's month in <userDataFolder>\BrelvoCheck (the folder must exist),
    // deleting the file of the same month one year earlier. 1, or 0 when the file cannot be made.
    int Open(const SYSTEMTIME* date, const char16_t* userDataFolder);
    // Adds one record of a category: data is the caller's record (8 bytes for categories 0, 3 and
    // 4, 7 for 2, 6 for 5; category 1 takes the pending value and no data). 1 when done or when
    // there was nothing to add; 0 when not open, the file is missing or damaged, the section is
    // full, or a read or write failed.
    int AddRecord(int category, const BYTE* data);

    // The value the next category 1 record writes; cleared when written.
    void SetPendingValue(DWORD value);
    DWORD GetPendingValue();
    BOOL IsValid() const { return m_bValid != 0; }
    const char16_t* GetFolder() const { return m_szFolder; }
    const char16_t* GetFileName() const { return m_szFileName; }

private:
    int AddLocked(int category, const BYTE* data);
    int AddToFile(mFile* f, int category, const BYTE* data);

    mFile* m_pFile = nullptr;
    char16_t m_szFolder[200] = {};
    char16_t m_szFileName[32] = {};
    DWORD m_dwPending = 0;
    DWORD m_bValid = 0;
    CRITICAL_SECTION m_cs;
};

// The one statistics file of the program (opened for the month of the first GPS time).
extern CAdCheckFile g_AdCheck;
