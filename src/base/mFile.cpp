#include "base/mFile.h"

#include "base/DebugLog.h"
#include "platform/LastError.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Device error codes reported in the open-failure line.
constexpr DWORD kErrFileNotFound = 2;
constexpr DWORD kErrPathNotFound = 3;
constexpr DWORD kErrAccessDenied = 5;
constexpr DWORD kErrInvalidHandle = 6;
constexpr DWORD kErrSharingViolation = 32;
constexpr DWORD kErrFileExists = 80;
constexpr DWORD kErrInvalidParameter = 87;
constexpr DWORD kErrDiskFull = 112;
constexpr DWORD kErrFilenameTooLong = 206;
constexpr DWORD kErrFileInvalid = 1006;

DWORD FileErrorFromErrno(int e)
{
    switch (e) {
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kErrAccessDenied;
    case EEXIST: return kErrFileExists;
    case EWOULDBLOCK: return kErrSharingViolation;
    case ENAMETOOLONG: return kErrFilenameTooLong;
    case EBADF: return kErrInvalidHandle;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    default: return kErrInvalidParameter;
    }
}

bool ReadOnly(DWORD mode) { return (mode & MFILE_READONLY) != 0; }
bool Mapped(DWORD mode) { return (mode & MFILE_MAPPED) != 0; }

// Opens the host file with the access and creation the mode asks for and takes the advisory lock
// that stands for the share mode: shared for read-only handles (other readers may open the file,
// no writer), exclusive for read-write handles (nobody else). -1 with the last error set on failure.
int OpenHost(const std::string& host, DWORD mode, bool create)
{
    // Not blocking: a FIFO under the name is refused below instead of waiting for a writer.
    int flags = (ReadOnly(mode) ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    bool truncate = false;
    if (create) {
        if (mode & MFILE_CREATE_ALWAYS) {
            flags |= O_CREAT;
            truncate = true; // only once the lock is held, so that a shared file is never cut
        } else {
            flags |= O_CREAT | O_EXCL;
        }
    }
    int fd = ::open(host.c_str(), flags, 0644);
    if (fd < 0) {
        SetLastError(FileErrorFromErrno(errno));
        return -1;
    }
    // Only regular files: a folder, a FIFO or a device (a store linked to /dev/zero would never
    // end) is refused as the device refuses what is not a file. A file marked read-only is never
    // opened for writing, even by a user the host would let write it.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (!ReadOnly(mode) && (st.st_mode & S_IWUSR) == 0)) {
        ::close(fd);
        SetLastError(kErrAccessDenied);
        return -1;
    }
    if (::flock(fd, (ReadOnly(mode) ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        SetLastError(kErrSharingViolation);
        ::close(fd);
        return -1;
    }
    if (truncate && st.st_size != 0 && ::truncate(host.c_str(), 0) != 0) {
        SetLastError(FileErrorFromErrno(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string HostOf(const char16_t* path)
{
    return ToHostPath(path);
}

} // namespace

bool mFile::MapView(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    auto length = static_cast<DWORD>(st.st_size);
    if (length == 0) {
        // A mapping of an empty file cannot be made.
        SetLastError(kErrFileInvalid);
        return false;
    }
    int prot = ReadOnly(m_mode) ? PROT_READ : PROT_READ | PROT_WRITE;
    void* view = ::mmap(nullptr, length, prot, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        SetLastError(FileErrorFromErrno(errno));
        return false;
    }
    m_view = view;
    m_mappedLength = length;
    return true;
}

void mFile::Unmap()
{
    if (m_view)
        ::munmap(m_view, m_mappedLength);
    m_view = nullptr;
}

// Maps the file afresh after a view has been read through once: the view and the file are
// closed and the path opened and mapped again. Position and size stay. On failure the handle is
// left without a view and later reads return 0.
bool mFile::Remap()
{
    Unmap();
    if (m_file >= 0)
        ::close(m_file);
    m_file = OpenHost(HostOf(m_path), m_mode & ~MFILE_CREATE_ALWAYS, false);
    m_readSinceMapping = 0;
    if (m_file < 0)
        return false;
    return MapView(m_file);
}

mFile* mFile::Make(const char16_t* path, DWORD mode, bool create)
{
    if (!path || u16nlen(path, kPathUnits) >= kPathUnits) {
        // A path that does not fit the handle's path field is refused rather than kept
        // unterminated.
        SetLastError(path ? kErrFilenameTooLong : kErrInvalidParameter);
        char16_t shown[kPathUnits];
        u16ncpy(shown, kPathUnits, path ? path : u"", kPathUnits - 1);
        UtilDebugLog(u"mFile::Open(Windows/File) [%s] Failed : %d\n", shown,
                     static_cast<int>(GetLastError()));
        return nullptr;
    }
    int fd = OpenHost(HostOf(path), mode, create);
    if (fd < 0) {
        if (!create && !Mapped(mode))
            UtilDebugLog(u"mFile::Open(Windows/File) [%s] Failed : %d\n", path,
                         static_cast<int>(GetLastError()));
        return nullptr;
    }
    auto* f = new mFile();
    f->m_mode = mode;
    f->m_file = fd;
    u16cpy(f->m_path, kPathUnits, path);
    if (Mapped(mode)) {
        if (!f->MapView(fd)) {
            ::close(fd);
            delete f;
            return nullptr;
        }
        f->m_size = f->m_mappedLength;
    }
    return f;
}

mFile* mFile::Create(const char16_t* path, DWORD mode)
{
    return Make(path, mode, true);
}

mFile* mFile::Open(const char16_t* path, DWORD mode)
{
    return Make(path, mode, false);
}

void mFile::Close(mFile* f)
{
    if (!f)
        return;
    f->Unmap();
    if (f->m_file >= 0)
        ::close(f->m_file);
    delete f;
}

DWORD mFile::Read(mFile* f, void* buffer, DWORD count)
{
    if (!f || !buffer || count == 0) {
        UtilDebugLog(u"{Warnning} mFile::Read Failed !!!!\n");
        return 0;
    }
    if (Mapped(f->m_mode)) {
        if (!f->m_view)
            return 0;
        DWORD end = std::min(f->m_size, f->m_mappedLength);
        if (f->m_position >= end)
            return 0;
        DWORD n = std::min(count, end - f->m_position);
        // Read through the descriptor, not the view: a file cut while mapped (another program
        // truncating it) would make every read of the view past its new end a bus error.
        DWORD got = 0;
        while (got < n) {
            const ssize_t r = ::pread(f->m_file, static_cast<std::uint8_t*>(buffer) + got, n - got,
                                      static_cast<off_t>(f->m_position + got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += static_cast<DWORD>(r);
        }
        if (got < n)
            UtilDebugLog(u"{Warnning} mFile::Read [%s]: the file ends at %d, cut while mapped (%d bytes read of %d)\n",
                         f->m_path, static_cast<int>(f->m_position + got), static_cast<int>(got), static_cast<int>(n));
        n = got;
        f->m_position += n;
        f->m_readSinceMapping += n;
        if (f->m_readSinceMapping > f->m_mappedLength)
            f->Remap();
        return n;
    }
    ssize_t got = -1;
    // A failed attempt is retried from where it stopped: the file position has moved past what it
    // read, so starting the buffer over would shift the data.
    DWORD total = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // One attempt reads the rest of the count unless the file ends first.
        got = 0;
        while (total < count) {
            ssize_t r = ::read(f->m_file, static_cast<std::uint8_t*>(buffer) + total, count - total);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0) {
                got = -1;
                break;
            }
            if (r == 0)
                break;
            total += static_cast<DWORD>(r);
        }
        if (got == 0)
            return total;
    }
    UtilDebugLog(u"{Warnning} mFile::Read Failed [%s][%d][%d]!!!!\n", f->m_path,
                 static_cast<int>(count), 0);
    return 0;
}

DWORD mFile::Write(mFile* f, const void* buffer, DWORD count)
{
    if (!f)
        return 0;
    if (Mapped(f->m_mode)) {
        // Never write outside the view: the part of the count beyond it is refused, and a
        // read-only view takes nothing.
        // Nor past the file's end now (a file cut while mapped): written through the descriptor,
        // the same pages as the view's, where the view would fault past the cut.
        struct stat st {};
        const DWORD end = ::fstat(f->m_file, &st) == 0
                              ? static_cast<DWORD>(std::min<off_t>(st.st_size, static_cast<off_t>(f->m_mappedLength)))
                              : 0;
        DWORD room = f->m_view && !ReadOnly(f->m_mode) && f->m_position < end ? end - f->m_position : 0;
        DWORD n = buffer ? std::min(count, room) : 0;
        if (n > 0) {
            const ssize_t w = ::pwrite(f->m_file, buffer, n, static_cast<off_t>(f->m_position));
            n = w > 0 ? static_cast<DWORD>(w) : 0;
            f->m_position += n;
            if (f->m_position > f->m_size)
                f->m_size = f->m_position;
        }
        if (n < count)
            UtilDebugLog(u"{Warnning} mFile::Write Failed [%s][%d]!!!!\n", f->m_path,
                         static_cast<int>(count));
        return n;
    }
    DWORD total = 0;
    while (buffer && total < count) {
        ssize_t w = ::write(f->m_file, static_cast<const std::uint8_t*>(buffer) + total, count - total);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            const int err = w < 0 ? errno : ENOSPC; // nothing written: no room
            UtilDebugLog(u"{Warnning} mFile::Write Failed [%s][%d]!!!!\n", f->m_path,
                         static_cast<int>(count));
            SetLastError(FileErrorFromErrno(err)); // a full card is ERROR_DISK_FULL
            return 0;
        }
        total += static_cast<DWORD>(w);
    }
    if (!buffer && count > 0) {
        UtilDebugLog(u"{Warnning} mFile::Write Failed [%s][%d]!!!!\n", f->m_path,
                     static_cast<int>(count));
        return 0;
    }
    return total;
}

int mFile::Seek(mFile* f, DWORD position)
{
    if (!f)
        return 0;
    if (Mapped(f->m_mode)) {
        if (position > f->m_size) {
            UtilDebugLog(u"{Warnning} mFile::Seek Failed [%s][%d]!!!!\n", f->m_path,
                         static_cast<int>(position));
            return 0;
        }
        f->m_position = position;
        return 1;
    }
    return ::lseek(f->m_file, static_cast<off_t>(position), SEEK_SET) < 0 ? 0 : 1;
}

int mFile::SeekCurrent(mFile* f, std::int32_t delta)
{
    if (!f)
        return 0;
    if (Mapped(f->m_mode)) {
        // Taken as unsigned, so a move before the start fails as well.
        DWORD target = f->m_position + static_cast<DWORD>(delta);
        if (target > f->m_size) {
            UtilDebugLog(u"{Warnning} mFile::SeekCurrent Failed [%s][%d]!!!!\n", f->m_path,
                         static_cast<int>(delta));
            return 0;
        }
        f->m_position = target;
        return 1;
    }
    return ::lseek(f->m_file, static_cast<off_t>(delta), SEEK_CUR) < 0 ? 0 : 1;
}

DWORD mFile::Tell(mFile* f)
{
    if (!f)
        return 0;
    if (Mapped(f->m_mode))
        return f->m_position;
    off_t pos = ::lseek(f->m_file, 0, SEEK_CUR);
    return pos < 0 ? 0xFFFFFFFFu : static_cast<DWORD>(pos);
}

DWORD mFile::GetSize(mFile* f)
{
    if (!f || f->m_file < 0)
        return 0;
    struct stat st {};
    if (::fstat(f->m_file, &st) != 0)
        return 0;
    return static_cast<DWORD>(st.st_size);
}

int mFile::Exists(const char16_t* path)
{
    if (!path)
        return 0;
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

BOOL mFile::Delete(const char16_t* path)
{
    if (!path)
        return FALSE;
    return DeleteFile(path);
}
