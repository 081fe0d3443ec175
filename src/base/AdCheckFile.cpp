#include "base/AdCheckFile.h"

#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/mFile.h"
#include "platform/Text.h"

#include <cstring>

const CAdCheckFile::DirEntry CAdCheckFile::kLayout[CATEGORIES] = {
    {108, 6, 0, 24}, {252, 4, 0, 500}, {2252, 7, 0, 600}, {6452, 8, 0, 1}, {6460, 8, 0, 1}, {6468, 6, 0, 1000},
};

namespace {

constexpr std::size_t kPathUnits = 256;

// Adds the u16 words of add to those of rec, from word 'from' on.
void AddWords(BYTE* rec, const BYTE* add, int from, int count)
{
    for (int i = from; i < count; ++i) {
        PutLE16(rec + 2 * i, static_cast<WORD>(GetLE16(rec + 2 * i) + GetLE16(add + 2 * i)));
    }
}

class Lock {
public:
    explicit Lock(CRITICAL_SECTION* cs) : m_cs(cs) { EnterCriticalSection(m_cs); }
    ~Lock() { LeaveCriticalSection(m_cs); }

private:
    CRITICAL_SECTION* m_cs;
};

bool WriteAll(mFile* f, const void* data, DWORD n) { return mFile::Write(f, data, n) == n; }
bool ReadAll(mFile* f, void* data, DWORD n) { return mFile::Read(f, data, n) == n; }

} // namespace

CAdCheckFile g_AdCheck;

CAdCheckFile::CAdCheckFile() { InitializeCriticalSection(&m_cs); }

CAdCheckFile::~CAdCheckFile()
{
    if (m_pFile) {
        mFile::Close(m_pFile);
        m_pFile = nullptr;
    }
    DeleteCriticalSection(&m_cs);
}

void CAdCheckFile::SetPendingValue(DWORD value)
{
    Lock lock(&m_cs);
    m_dwPending = value;
}

DWORD CAdCheckFile::GetPendingValue()
{
    Lock lock(&m_cs);
    return m_dwPending;
}

int CAdCheckFile::Open(const SYSTEMTIME* date, const char16_t* userDataFolder)
{
    Lock lock(&m_cs);
    std::memset(m_szFolder, 0, sizeof m_szFolder);
    std::memset(m_szFileName, 0, sizeof m_szFileName);
    if (!date || !userDataFolder) {
        return 0;
    }
    // A folder or path that does not fit is refused rather than cut to another name.
    if (u16snprintf(m_szFolder, std::size(m_szFolder), u"%s\\BrelvoCheck", userDataFolder) < 0) {
        DebugLog(u"{AdCheckFile} Open : folder name too long\n");
        m_szFolder[0] = 0;
        return 0;
    }
    u16snprintf(m_szFileName, std::size(m_szFileName), u"%04d%02d.bin", date->wYear, date->wMonth);

    char16_t path[kPathUnits];
    char16_t old[32];
    u16snprintf(old, std::size(old), u"%04d%02d.bin", date->wYear - 1, date->wMonth);
    if (u16snprintf(path, kPathUnits, u"%s\\%s", m_szFolder, old) >= 0 && mFile::Exists(path)) {
        mFile::Delete(path);
    }

    if (u16snprintf(path, kPathUnits, u"%s\\%s", m_szFolder, m_szFileName) < 0) {
        DebugLog(u"{AdCheckFile} Open : path too long\n");
        return 0;
    }
    if (!mFile::Exists(path)) {
        mFile* f = mFile::Create(path, 0);
        if (!f) {
            DebugLog(u"{AdCheckFile} Open : cannot create [%s]\n", path);
            return 0;
        }
        // Head, directory, and zeroed sections up to the end of section 4.
        BYTE head[NEW_FILE_SIZE] = {};
        PutLE32(head, HEAD_MAGIC);
        for (int c = 0; c < CATEGORIES; ++c) {
            BYTE* e = head + DIRECTORY_OFFSET + 16 * c;
            PutLE32(e, kLayout[c].offset);
            PutLE32(e + 4, kLayout[c].recordSize);
            PutLE32(e + 8, 0);
            PutLE32(e + 12, kLayout[c].capacity);
        }
        bool written = WriteAll(f, head, sizeof head);
        mFile::Close(f);
        if (!written) {
            DebugLog(u"{AdCheckFile} Open : cannot write [%s]\n", path);
            mFile::Delete(path);
            return 0;
        }
    }
    m_bValid = 1;
    return 1;
}

int CAdCheckFile::AddRecord(int category, const BYTE* data)
{
    Lock lock(&m_cs);
    return AddLocked(category, data);
}

int CAdCheckFile::AddLocked(int category, const BYTE* data)
{
    if (!m_bValid || category < 0 || category >= CATEGORIES || (category != 1 && !data)) {
        return 0;
    }
    // Appended records with a zero value are not written.
    if ((category == 1 && m_dwPending == 0) || ((category == 2 || category == 5) && GetLE32(data) == 0)) {
        return 1;
    }
    char16_t path[kPathUnits];
    if (u16snprintf(path, kPathUnits, u"%s\\%s", m_szFolder, m_szFileName) < 0) {
        return 0;
    }
    mFile* f = mFile::Open(path, 0);
    if (!f) {
        return 0;
    }
    m_pFile = f;
    int result = AddToFile(f, category, data);
    mFile::Close(f);
    m_pFile = nullptr;
    return result;
}

int CAdCheckFile::AddToFile(mFile* f, int category, const BYTE* data)
{
    const DirEntry& fixed = kLayout[category];
    DWORD entryPos = DIRECTORY_OFFSET + 16 * static_cast<DWORD>(category);
    BYTE e[16];
    if (!mFile::Seek(f, entryPos) || !ReadAll(f, e, sizeof e)) {
        DebugLog(u"{AdCheckFile} AddRecord : cannot read the directory entry %d\n", category);
        return 0;
    }
    DirEntry entry = {GetLE32(e), GetLE32(e + 4), GetLE32(e + 8), GetLE32(e + 12)};
    if (entry.offset != fixed.offset || entry.recordSize != fixed.recordSize || entry.capacity != fixed.capacity ||
        entry.used > entry.capacity) {
        DebugLog(u"{AdCheckFile} AddRecord : directory entry %d does not match the layout\n", category);
        return 0;
    }

    DWORD index = category == 0 ? GetLE16(data) : entry.used;
    if (index >= entry.capacity) {
        return 0;
    }
    DWORD pos = entry.offset + entry.recordSize * index;
    BYTE rec[8] = {};
    switch (category) {
    case 0:
    case 3:
    case 4: {
        // Read, add and write back in place; the used count stays.
        if (!mFile::Seek(f, pos) || !ReadAll(f, rec, entry.recordSize)) {
            DebugLog(u"{AdCheckFile} AddRecord : cannot read the record of category %d\n", category);
            return 0;
        }
        if (category == 0) {
            PutLE16(rec, static_cast<WORD>(index));
            AddWords(rec, data, 1, 3);
        } else {
            AddWords(rec, data, 0, 4);
        }
        if (!mFile::Seek(f, pos) || !WriteAll(f, rec, entry.recordSize)) {
            DebugLog(u"{AdCheckFile} AddRecord : cannot write the record of category %d\n", category);
            return 0;
        }
        return 1;
    }
    default:
        break;
    }

    // Categories 1, 2 and 5 append a record and count it.
    if (category == 1) {
        PutLE32(rec, m_dwPending);
    } else {
        std::memcpy(rec, data, entry.recordSize);
    }
    BYTE used[4];
    PutLE32(used, entry.used + 1);
    if (!mFile::Seek(f, pos) || !WriteAll(f, rec, entry.recordSize) || !mFile::Seek(f, entryPos + 8) ||
        !WriteAll(f, used, sizeof used)) {
        DebugLog(u"{AdCheckFile} AddRecord : cannot write the record of category %d\n", category);
        return 0;
    }
    if (category == 1) {
        m_dwPending = 0;
    }
    return 1;
}
