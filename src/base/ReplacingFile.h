#pragma once
// Writes a file so that it is never left half-written: the contents go to a temporary file of this
// writer's own beside the target ("<target>.tmp-<pid>-<n>", created exclusively), and Commit
// replaces the target with it in one step: the contents are flushed to the storage before the
// rename and the folder after it, so that after a power cut the target is the old or the new
// file, never an empty one. Several writers of one target each write their own temporary file;
// the last complete one wins. A writer that dies before Commit leaves the old target as it was;
// its stale temporary file is removed by the next successful Commit.

#include "platform/Types.h"

#include <cstddef>
#include <string>

class mFile;

class ReplacingFile {
public:
    explicit ReplacingFile(const char16_t* target);
    // Closes and deletes the temporary file unless Commit has run.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file (read-write, new). Null when it cannot be created.
    mFile* Open();
    mFile* File() const { return m_file; }
    // Closes the temporary file; when ok, replaces the target with it and returns 1. When not ok,
    // or when the replacement fails, deletes the temporary file, keeps the target and returns 0.
    int Commit(bool ok);
    const std::u16string& TempPath() const { return m_temp; }

    // Writes the whole of bytes as the target's new contents in one call: a temporary file of this
    // writer's own, forced to the storage, renamed over the target, the folder forced after it. 1
    // when written; 0 when not (a full disk, a missing folder): then the target keeps its old
    // contents, the temporary file is gone and a line says so in the debug log. Every file an
    // engine stand-in writes goes through here.
    static int WriteWhole(const char16_t* target, const void* bytes, std::size_t n);

    // Keeps a file under another name (one generation: an older file of that name is deleted).
    // 1 when moved, 0 when there was nothing to move or the move failed.
    static int SetAside(const char16_t* path, const char16_t* asidePath);

    // Removes the temporary files that writers which are gone left in the folder and its
    // subfolders (two levels down): a start calls it for the folders the program writes to. The
    // number removed.
    static int RemoveStaleTemporaries(const char16_t* folder);

private:
    std::u16string m_target;
    std::u16string m_temp;
    mFile* m_file = nullptr;
};
