#pragma once
// The device's file-system calls over device paths (see DevicePath.h). Failures set the thread's
// last error to the device's numbers (LastError.h). File contents are read and written through
// POSIX directly by the file classes above this layer; these calls cover folders, names and
// attributes.

#include "platform/Clock.h"
#include "platform/LastError.h"
#include "platform/Types.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr int MAX_PATH = 260;


struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    char16_t cFileName[MAX_PATH];
};

// FILE_ATTRIBUTE_DIRECTORY for folders, FILE_ATTRIBUTE_NORMAL for writable files, READONLY for
// files the user cannot write; INVALID_FILE_ATTRIBUTES (last error 2 or 3) when the path is absent.
DWORD GetFileAttributes(LPCTSTR path);
// READONLY clears or sets the owner's write permission; the other attributes (hidden, system,
// archive) have no host meaning and are accepted without effect. FALSE when the path is absent.
BOOL SetFileAttributes(LPCTSTR path, DWORD attributes);
// Creates one folder. Fails with ERROR_ALREADY_EXISTS when something of that name exists and with
// ERROR_PATH_NOT_FOUND when the parent folder is missing. The security argument is ignored.
BOOL CreateDirectory(LPCTSTR path, void* security);
// Removes an empty folder.
BOOL RemoveDirectory(LPCTSTR path);
// Deletes a file (not a folder: ERROR_ACCESS_DENIED).
BOOL DeleteFile(LPCTSTR path);
// Renames a file or folder; fails with ERROR_ALREADY_EXISTS when the new name exists.
BOOL MoveFile(LPCTSTR from, LPCTSTR to);
// Copies a file's contents; with failIfExists an existing target is kept and ERROR_FILE_EXISTS set.
// Only a regular file is copied, as many bytes as it had when the copy began (anything else:
// ERROR_ACCESS_DENIED, without waiting on a FIFO); a target marked read-only is kept
// (ERROR_ACCESS_DENIED).
BOOL CopyFile(LPCTSTR from, LPCTSTR to, BOOL failIfExists);

// Sets a file's times by its path (the device sets them through an open handle; this layer opens
// no handles for file contents). The last write time is kept exact to 100 ns; the last access time
// too when given; the creation time is accepted and has no host meaning (the creation time reported
// is the last write time). A null time leaves that time as it is. FALSE with the device's error
// when the file is absent or its times cannot be set.
BOOL SetFileTime(LPCTSTR path, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);

// Lists the entries of a folder whose names match the last component of the pattern ('*' any
// run, '?' one character, "*.*" everything; ASCII case ignored). Without wild cards it finds the
// one named entry, which may be a folder. Entries come in the order of their names; "." and ".."
// are never listed. INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches,
// ERROR_PATH_NOT_FOUND when the folder is absent.
HANDLE FindFirstFile(LPCTSTR pattern, WIN32_FIND_DATA* data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* data);
BOOL FindClose(HANDLE find);

