#include "platform/HostFile.h"

#include "platform/SyncOps.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

template <class Bytes>
int ReadAllFrom(int fd, Bytes& out, std::size_t maxBytes)
{
    int err = 0;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            err = n < 0 ? errno : 0;
            break;
        }
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
            err = EFBIG;
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    if (err != 0) {
        out.clear();
    }
    return err;
}

} // namespace

namespace {

template <class Bytes>
int ReadRegular(const std::string& path, Bytes& out, std::size_t maxBytes, bool followLink)
{
    out.clear();
    // Without O_NONBLOCK a FIFO under the name would block the open until a writer came, for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && !S_ISREG(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    if (err == 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        err = EFBIG;
    }
    if (err == 0) {
        out.reserve(static_cast<std::size_t>(st.st_size));
        err = ReadAllFrom(fd, out, maxBytes);
    }
    ::close(fd);
    return err;
}

} // namespace

int ReadRegularFile(const std::string& path, std::string& out, std::size_t maxBytes, bool followLink)
{
    return ReadRegular(path, out, maxBytes, followLink);
}

int ReadRegularFile(const std::string& path, std::vector<unsigned char>& out, std::size_t maxBytes, bool followLink)
{
    return ReadRegular(path, out, maxBytes, followLink);
}

int OpenRegularFile(const std::string& path, int flags, mode_t mode)
{
    // Not blocking: opening a FIFO for reading would wait for a writer, for writing for a reader.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && !S_ISREG(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    // A regular file never blocks; the flag is taken off so that writes behave as plain ones.
    if (err == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

int CheckOwnRegularFile(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return errno;
    }
    if (!S_ISREG(st.st_mode)) {
        return EINVAL;
    }
    return st.st_uid == ::geteuid() ? 0 : EPERM;
}

int ReadOwnRegularFd(int fd, std::string& out, std::size_t maxBytes)
{
    out.clear();
    if (const int err = CheckOwnRegularFile(fd)) {
        return err;
    }
    if (::lseek(fd, 0, SEEK_SET) < 0) {
        return errno;
    }
    return ReadAllFrom(fd, out, maxBytes);
}

int ReadOwnRegularFile(const std::string& path, std::string& out, std::size_t maxBytes)
{
    out.clear();
    // Without O_NONBLOCK a FIFO planted under the name would block the open until a writer came.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return errno;
    }
    const int err = ReadOwnRegularFd(fd, out, maxBytes);
    ::close(fd);
    return err;
}

bool ReplaceableTarget(const std::string& path)
{
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        return errno == ENOENT || errno == ENOTDIR;
    }
    if (S_ISREG(own.st_mode)) {
        return true;
    }
    // A link is replaced (not written through) when it leads to a file, or to nothing: it holds
    // nothing then, as a missing file.
    struct stat led {};
    if (!S_ISLNK(own.st_mode)) {
        return false;
    }
    if (::stat(path.c_str(), &led) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(led.st_mode);
}

int UniqueTempFile(const std::string& path, mode_t mode, std::string& temp)
{
    static std::atomic<unsigned> counter{0};
    const std::string prefix = path + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = prefix + std::to_string(counter.fetch_add(1));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd; // a name left by a dead process with our pid is skipped
        }
    }
    errno = EEXIST;
    return -1;
}

namespace {

// Whether the part of a name after its ".tmp-" is "<pid>-<n>" of a process that is gone.
bool OfADeadWriter(const std::string& name, std::size_t after)
{
    unsigned long pid = 0;
    unsigned long n = 0;
    int used = 0;
    if (std::sscanf(name.c_str() + after, "%lu-%lu%n", &pid, &n, &used) != 2 ||
        after + static_cast<std::size_t>(used) != name.size() || pid == 0 || pid > 0x7FFFFFFF) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The names of the folder that the test picks, as paths.
template <class Pick>
std::vector<std::string> NamesIn(const std::string& folder, Pick pick)
{
    std::vector<std::string> out;
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) {
        return out;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != ".." && pick(name)) {
            out.push_back(folder + "/" + name);
        }
    }
    ::closedir(d);
    return out;
}

} // namespace

void RemoveStaleTempFiles(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    const auto stale = NamesIn(SyncOps::FolderOf(path), [&](const std::string& name) {
        return name.compare(0, prefix.size(), prefix) == 0 && OfADeadWriter(name, prefix.size());
    });
    for (const std::string& file : stale) {
        ::unlink(file.c_str());
    }
}

int RemoveStaleTempFilesUnder(const std::string& folder, int depth)
{
    int removed = 0;
    const auto stale = NamesIn(folder, [](const std::string& name) {
        const std::size_t at = name.rfind(".tmp-");
        return at != std::string::npos && at > 0 && OfADeadWriter(name, at + 5);
    });
    for (const std::string& file : stale) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(file.c_str()) == 0) {
            ++removed;
        }
    }
    if (depth > 0) {
        const auto folders = NamesIn(folder, [&](const std::string& name) {
            struct stat st {};
            return ::lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        });
        for (const std::string& sub : folders) {
            removed += RemoveStaleTempFilesUnder(sub, depth - 1);
        }
    }
    return removed;
}

namespace {

// Writes data to a temporary file beside path and renames it over path; durable: the contents are
// forced to the storage before the rename and the folder after it.
int Replace(const std::string& path, std::string_view data, mode_t mode, bool durable)
{
    // A file marked read-only (no owner write bit) is kept: the device refuses to write it, and the
    // rename below would replace it (and drop its mark) whatever its mode. A folder is kept too.
    struct stat target {};
    if (::lstat(path.c_str(), &target) == 0 && (S_ISDIR(target.st_mode) || (target.st_mode & S_IWUSR) == 0)) {
        return S_ISDIR(target.st_mode) ? EISDIR : EACCES;
    }
    if (!ReplaceableTarget(path)) {
        return EINVAL;
    }
    std::string temp;
    const int fd = UniqueTempFile(path, mode, temp);
    if (fd < 0) {
        return errno;
    }
    int err = 0;
    std::size_t done = 0;
    while (err == 0 && done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (err == 0 && durable) {
        err = SyncOps::Current().SyncFile(fd, temp);
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    SyncOps& ops = SyncOps::Current();
    if (err == 0) {
        err = ops.Rename(temp, path);
        if (err == 0) {
            RemoveStaleTempFiles(path);
            return durable ? ops.SyncFolder(SyncOps::FolderOf(path)) : 0;
        }
    }
    ::unlink(temp.c_str());
    return err;
}

} // namespace

int ReplaceHostFile(const std::string& path, std::string_view data, mode_t mode)
{
    return Replace(path, data, mode, true);
}

int ReplaceRuntimeFile(const std::string& path, std::string_view data, mode_t mode)
{
    return Replace(path, data, mode, false);
}
