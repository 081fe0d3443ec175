#pragma once
// Writes a file so that it is never left half-written: the contents go to a temporary file beside
// the target ("<target>.tmp"), and Commit replaces the target with it in one step, flushed to the
// storage first. A writer that dies before Commit leaves the old target as it was (and a stale
// temporary file, which the next writer overwrites).

#include "platform/Types.h"

#include <string>

class mFile;

class ReplacingFile {
public:
    explicit ReplacingFile(const char16_t* target);
    // Closes and deletes the temporary file unless Commit has run.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file (read-write, truncated). Null when it cannot be created.
    mFile* Open();
    mFile* File() const { return m_file; }
    // Closes the temporary file; when ok, replaces the target with it and returns 1. When not ok,
    // or when the replacement fails, deletes the temporary file, keeps the target and returns 0.
    int Commit(bool ok);
    const std::u16string& TempPath() const { return m_temp; }

    // Keeps a file under another name (one generation: an older file of that name is deleted).
    // 1 when moved, 0 when there was nothing to move or the move failed.
    static int SetAside(const char16_t* path, const char16_t* asidePath);

private:
    std::u16string m_target;
    std::u16string m_temp;
    mFile* m_file = nullptr;
};
