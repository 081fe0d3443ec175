#include "platform/SyncOps.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<SyncOps*> g_override{nullptr};

} // namespace

int SyncOps::SyncFile(int fd, const std::string&)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

int SyncOps::Rename(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int SyncOps::SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

SyncOps& SyncOps::Current()
{
    static SyncOps* real = new SyncOps; // never destroyed: a thread may replace a file while the program ends
    SyncOps* ops = g_override.load();
    return ops != nullptr ? *ops : *real;
}

void SyncOps::Use(SyncOps* ops)
{
    g_override.store(ops);
}

std::string SyncOps::FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

int SyncOps::Replace(const std::string& temp, const std::string& path)
{
    SyncOps& ops = Current();
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return errno;
    }
    int err = ops.SyncFile(fd, temp);
    ::close(fd);
    if (err == 0) {
        err = ops.Rename(temp, path);
    }
    if (err == 0) {
        // The new contents are in place whatever this gives; a failure only means the old name
        // might come back after a power cut, and the caller is told.
        err = ops.SyncFolder(FolderOf(path));
    }
    return err;
}
