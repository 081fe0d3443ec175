#include "platform/FileReplace.h"

#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/HostFile.h"
#include "platform/LastError.h"
#include "platform/SyncOps.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

BOOL Fail(DWORD code)
{
    SetLastError(code);
    return FALSE;
}

} // namespace

BOOL MoveFileEx(LPCTSTR from, LPCTSTR to, DWORD flags)
{
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
        return MoveFile(from, to);
    }
    std::string src = ToHostPath(from);
    std::string dst = ToHostPath(to);
    if (src.empty() || dst.empty()) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    struct stat st {};
    if (::lstat(src.c_str(), &st) != 0) {
        return Fail(ErrorFromErrno(errno));
    }
    struct stat target {};
    // Neither a folder nor a file marked read-only (no owner write bit) is replaced, as on the
    // device; the host would let the rename through.
    if (::lstat(dst.c_str(), &target) == 0 && (S_ISDIR(target.st_mode) || (target.st_mode & S_IWUSR) == 0)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // Nor anything under the name that is not a file (a FIFO, a socket, a device, a link to
    // itself or to a device): what it stands for could not be read, and is kept.
    if (!ReplaceableTarget(dst)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && S_ISREG(st.st_mode)) {
        // The contents first, then the rename, then the folder entry (SyncOps.h).
        if (const int err = SyncOps::Replace(src, dst)) {
            return Fail(ErrorFromErrno(err));
        }
        return TRUE;
    }
    if (const int err = SyncOps::Current().Rename(src, dst)) {
        return Fail(ErrorFromErrno(err));
    }
    return TRUE;
}
