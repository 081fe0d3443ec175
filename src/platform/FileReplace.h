#pragma once
// Renaming a file over an existing one, with the device's MoveFileEx flags. MoveFile (FileSystem.h)
// never replaces a name; a writer that must never leave a half-written file writes a temporary
// file beside the target and replaces the target with it here: a reader then sees either the old
// or the new contents, even when the writer dies in the middle.

#include "platform/Types.h"

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

// Without MOVEFILE_REPLACE_EXISTING this is MoveFile. With it, an existing file of the new name is
// replaced in one step (a folder of that name is not: ERROR_ACCESS_DENIED). MOVEFILE_WRITE_THROUGH
// first forces the moved file's contents to the storage and afterwards the folder entry, so that a
// power cut after the call keeps the new contents. Failures set the last error.
BOOL MoveFileEx(LPCTSTR from, LPCTSTR to, DWORD flags);
