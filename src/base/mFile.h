#pragma once
// mFile: the one handle through which the program reads and writes its own files, in plain mode
// or memory-mapped. Handles are made only by mFile::Create and mFile::Open and freed only by
// mFile::Close; every operation accepts a null handle. Results are fixed: byte counts, 1 or 0, a
// null handle (GetLastError tells why a Create or Open failed); failures log "{Warnning}" lines
// through UtilDebugLog.
//
// Paths are device paths (backslashes); they reach the host through the platform's path mapping.
// Sharing between handles of the same file, in this process or another, follows the mode:
// a read-only handle lets other read-only handles open the file; a read-write handle shares with
// nobody. This is held by advisory locks (flock) taken at opening.

#include "platform/Types.h"

#include <cstdint>

// Mode bits.
constexpr DWORD MFILE_READONLY = 1;     // read access, shared with other readers; else read-write
constexpr DWORD MFILE_CREATE_ALWAYS = 2; // mFile::Create truncates an existing file; else fails
constexpr DWORD MFILE_MAPPED = 4;       // reads and writes go through a view of the whole file

class mFile {
public:
    // Creates the file (CREATE_ALWAYS with MFILE_CREATE_ALWAYS, else CREATE_NEW). Null on failure.
    static mFile* Create(const char16_t* path, DWORD mode);
    // Opens an existing file. Null on failure; a plain open logs
    // "mFile::Open(Windows/File) [%s] Failed : %d\n" with the error code.
    static mFile* Open(const char16_t* path, DWORD mode);
    static void Close(mFile* f);
    // Bytes read; 0 on failure or at the end of the file.
    static DWORD Read(mFile* f, void* buffer, DWORD count);
    // Bytes written; 0 on failure. A mapped write stops at the end of the view.
    static DWORD Write(mFile* f, const void* buffer, DWORD count);
    // Absolute position: 1 done, 0 failed.
    static int Seek(mFile* f, DWORD position);
    // Relative position: 1 done, 0 failed.
    static int SeekCurrent(mFile* f, std::int32_t delta);
    static DWORD Tell(mFile* f);
    // The file's size (low 32 bits); 0 for null or when it cannot be read.
    static DWORD GetSize(mFile* f);
    static int Exists(const char16_t* path);
    static BOOL Delete(const char16_t* path);

    static constexpr std::size_t kPathUnits = 256;

private:
    mFile() = default;
    static mFile* Make(const char16_t* path, DWORD mode, bool create);
    bool MapView(int fd);
    void Unmap();
    bool Remap();

    DWORD m_mode = 0;
    int m_file = -1;
    void* m_view = nullptr;
    DWORD m_size = 0;
    DWORD m_position = 0;
    DWORD m_readSinceMapping = 0;
    DWORD m_mappedLength = 0;
    char16_t m_path[kPathUnits] = {};
};
