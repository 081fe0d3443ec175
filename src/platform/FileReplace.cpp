#include "platform/FileReplace.h"

#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

BOOL Fail(DWORD code)
{
    SetLastError(code);
    return FALSE;
}

// Flushes a file or folder to the storage; any descriptor of the same file will do.
bool SyncPath(const std::string& host, int flags)
{
    int fd = ::open(host.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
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
    if (::lstat(dst.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && S_ISREG(st.st_mode) && !SyncPath(src, O_RDONLY)) {
        return Fail(ErrorFromErrno(errno));
    }
    if (::rename(src.c_str(), dst.c_str()) != 0) {
        return Fail(ErrorFromErrno(errno));
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0) {
        std::string folder = std::filesystem::path(dst).parent_path().string();
        SyncPath(folder.empty() ? std::string(".") : folder, O_RDONLY | O_DIRECTORY);
    }
    return TRUE;
}
