// The device's file-system calls on top of POSIX, through the device-path mapping.

#include "platform/FileSystem.h"

#include "platform/DevicePath.h"
#include "platform/HostFile.h"
#include "platform/Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

BOOL fail(DWORD code)
{
    SetLastError(code);
    return FALSE;
}

// ERROR_PATH_NOT_FOUND when the folder that should hold the path is missing, else
// ERROR_FILE_NOT_FOUND: the device tells the two apart.
DWORD missingError(const std::string& host)
{
    std::string parent = std::filesystem::path(host).parent_path().string();
    struct stat st;
    if (!parent.empty() && (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        return ERROR_PATH_NOT_FOUND;
    }
    return ERROR_FILE_NOT_FOUND;
}

DWORD errorFor(int err, const std::string& host)
{
    return err == ENOENT ? missingError(host) : ErrorFromErrno(err);
}

DWORD attributesOf(const struct stat& st)
{
    if (S_ISDIR(st.st_mode)) {
        return FILE_ATTRIBUTE_DIRECTORY | ((st.st_mode & S_IWUSR) ? 0 : FILE_ATTRIBUTE_READONLY);
    }
    return (st.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

constexpr std::int64_t kUnixEpochIn100ns = 116444736000000000LL; // 1970-01-01 as a FILETIME

FILETIME toFileTime(const struct timespec& ts)
{
    std::int64_t v = kUnixEpochIn100ns + static_cast<std::int64_t>(ts.tv_sec) * 10000000 + ts.tv_nsec / 100;
    if (v < 0) {
        v = 0;
    }
    return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFF), static_cast<DWORD>(static_cast<std::uint64_t>(v) >> 32)};
}

struct timespec toTimespec(const FILETIME* ft)
{
    if (!ft) {
        return timespec{0, UTIME_OMIT};
    }
    const std::int64_t v = static_cast<std::int64_t>((static_cast<std::uint64_t>(ft->dwHighDateTime) << 32) |
                                                     ft->dwLowDateTime) -
                           kUnixEpochIn100ns;
    std::int64_t seconds = v / 10000000;
    std::int64_t rest = v % 10000000;
    if (rest < 0) { // before 1970: the nanoseconds stay positive
        rest += 10000000;
        --seconds;
    }
    return timespec{static_cast<time_t>(seconds), static_cast<long>(rest * 100)};
}

bool matchNoCase(const char16_t* pattern, const char16_t* name)
{
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
    // Iterative wild-card match with one back-tracking point for the last '*'.
    const char16_t* star = nullptr;
    const char16_t* resume = nullptr;
    while (*name) {
        if (*pattern == u'*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == u'?' || (*pattern && lower(*pattern) == lower(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == u'*') {
        ++pattern;
    }
    return *pattern == 0;
}

bool matchPattern(const std::u16string& pattern, const std::u16string& name)
{
    if (pattern == u"*.*") {
        return true; // the device's "everything", also names without a dot
    }
    return matchNoCase(pattern.c_str(), name.c_str());
}

struct FindHandle : HandleObject {
    std::string folder;
    std::vector<std::string> names;
    std::size_t next = 0;
};

bool fillFindData(const std::string& folder, const std::string& name, WIN32_FIND_DATA* data)
{
    std::string full = (folder == "/" ? "" : folder) + "/" + name;
    struct stat st;
    if (stat(full.c_str(), &st) != 0) {
        return false; // removed since the listing
    }
    *data = WIN32_FIND_DATA{};
    data->dwFileAttributes = attributesOf(st);
    data->ftLastWriteTime = toFileTime(st.st_mtim);
    data->ftLastAccessTime = toFileTime(st.st_atim);
    data->ftCreationTime = toFileTime(st.st_mtim); // no portable birth time: the last write
    std::uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    Utf8ToUtf16(data->cFileName, MAX_PATH, name);
    return true;
}

bool fillNext(FindHandle* h, WIN32_FIND_DATA* data)
{
    while (h->next < h->names.size()) {
        if (fillFindData(h->folder, h->names[h->next++], data)) {
            return true;
        }
    }
    return false;
}

} // namespace

BOOL SetFileTime(LPCTSTR path, const FILETIME*, const FILETIME* lastAccess, const FILETIME* lastWrite)
{
    std::string host = ToHostPath(path);
    if (host.empty()) {
        return fail(ERROR_PATH_NOT_FOUND);
    }
    const struct timespec times[2] = {toTimespec(lastAccess), toTimespec(lastWrite)};
    if (utimensat(AT_FDCWD, host.c_str(), times, 0) != 0) {
        return fail(errorFor(errno, host));
    }
    return TRUE;
}

DWORD GetFileAttributes(LPCTSTR path)
{
    std::string host = ToHostPath(path);
    struct stat st;
    if (host.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (stat(host.c_str(), &st) != 0) {
        SetLastError(errorFor(errno, host));
        return INVALID_FILE_ATTRIBUTES;
    }
    return attributesOf(st);
}

BOOL SetFileAttributes(LPCTSTR path, DWORD attributes)
{
    std::string host = ToHostPath(path);
    struct stat st;
    if (host.empty() || stat(host.c_str(), &st) != 0) {
        return fail(host.empty() ? ERROR_PATH_NOT_FOUND : errorFor(errno, host));
    }
    mode_t mode = st.st_mode & 07777;
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    if (chmod(host.c_str(), mode) != 0) {
        return fail(ErrorFromErrno(errno));
    }
    return TRUE;
}

BOOL CreateDirectory(LPCTSTR path, void*)
{
    std::string host = ToHostPath(path);
    if (host.empty()) {
        return fail(ERROR_PATH_NOT_FOUND);
    }
    if (mkdir(host.c_str(), 0777) != 0) {
        return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    }
    return TRUE;
}

BOOL RemoveDirectory(LPCTSTR path)
{
    std::string host = ToHostPath(path);
    if (host.empty() || rmdir(host.c_str()) != 0) {
        return fail(host.empty() ? ERROR_PATH_NOT_FOUND : errorFor(errno, host));
    }
    return TRUE;
}

BOOL DeleteFile(LPCTSTR path)
{
    std::string host = ToHostPath(path);
    if (host.empty()) {
        return fail(ERROR_PATH_NOT_FOUND);
    }
    struct stat st;
    if (lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return fail(ERROR_ACCESS_DENIED);
    }
    if (unlink(host.c_str()) != 0) {
        return fail(errorFor(errno, host));
    }
    return TRUE;
}

BOOL MoveFile(LPCTSTR from, LPCTSTR to)
{
    std::string src = ToHostPath(from);
    std::string dst = ToHostPath(to);
    if (src.empty() || dst.empty()) {
        return fail(ERROR_PATH_NOT_FOUND);
    }
    struct stat st;
    if (lstat(src.c_str(), &st) != 0) {
        return fail(errorFor(errno, src));
    }
    // The device never replaces an existing name. A name differing only in case is the same
    // entry there: renaming to it is allowed.
    struct stat target;
    if (lstat(dst.c_str(), &target) == 0) {
        if (target.st_dev != st.st_dev || target.st_ino != st.st_ino) {
            return fail(ERROR_ALREADY_EXISTS);
        }
        // The lookup found the entry itself: take the new spelling as written.
        std::u16string device = to;
        std::size_t cut = device.find_last_of(u"\\/");
        std::string name = Utf16ToUtf8(cut == std::u16string::npos ? device : device.substr(cut + 1));
        dst = std::filesystem::path(dst).parent_path().string() + "/" + name;
    }
    if (rename(src.c_str(), dst.c_str()) != 0) {
        return fail(errorFor(errno, dst));
    }
    return TRUE;
}

BOOL CopyFile(LPCTSTR from, LPCTSTR to, BOOL failIfExists)
{
    std::string src = ToHostPath(from);
    std::string dst = ToHostPath(to);
    if (src.empty() || dst.empty()) {
        return fail(ERROR_PATH_NOT_FOUND);
    }
    // Only a regular file is copied, and only the bytes it had when it was opened: a FIFO or a
    // device (a link to /dev/zero) would never end and fill the card, a file that grows meanwhile
    // would not either. Opened without blocking, so a FIFO is refused instead of waited on.
    int in = open(src.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0) {
        return fail(errorFor(errno, src));
    }
    struct stat source {};
    if (fstat(in, &source) != 0 || !S_ISREG(source.st_mode)) {
        close(in);
        return fail(ERROR_ACCESS_DENIED);
    }
    auto left = static_cast<std::uint64_t>(source.st_size);
    struct stat target {};
    if (!failIfExists && stat(dst.c_str(), &target) == 0 && S_ISREG(target.st_mode) && (target.st_mode & S_IWUSR) == 0) {
        close(in);
        return fail(ERROR_ACCESS_DENIED); // a file marked read-only is not written over
    }
    // Not waited on either: a FIFO or a device under the target's name is refused.
    int flags = O_WRONLY | O_CREAT | (failIfExists ? O_EXCL : O_TRUNC);
    int out = OpenRegularFile(dst, flags, 0666);
    if (out < 0) {
        int err = errno;
        close(in);
        return fail(err == EEXIST ? ERROR_FILE_EXISTS : errorFor(err, dst));
    }
    char buf[65536];
    DWORD error = ERROR_SUCCESS;
    while (left > 0) {
        ssize_t n = read(in, buf, static_cast<std::size_t>(std::min<std::uint64_t>(left, sizeof buf)));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = ERROR_READ_FAULT;
            break;
        }
        if (n == 0) {
            break;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) {
                continue;
            }
            if (w <= 0) {
                error = errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
                break;
            }
            done += w;
        }
        left -= static_cast<std::uint64_t>(n);
        if (error != ERROR_SUCCESS) {
            break;
        }
    }
    close(in);
    if (close(out) != 0 && error == ERROR_SUCCESS) {
        error = ERROR_WRITE_FAULT;
    }
    if (error != ERROR_SUCCESS) {
        unlink(dst.c_str()); // never leave a partial copy behind
        return fail(error);
    }
    return TRUE;
}

HANDLE FindFirstFile(LPCTSTR pattern, WIN32_FIND_DATA* data)
{
    std::u16string device = pattern ? pattern : u"";
    std::size_t cut = device.find_last_of(u"\\/");
    std::u16string namePattern = cut == std::u16string::npos ? device : device.substr(cut + 1);
    std::u16string folderPart = cut == std::u16string::npos ? std::u16string() : device.substr(0, cut);
    if (!data || namePattern.empty()) {
        SetLastError(namePattern.empty() ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string folder;
    if (cut == std::u16string::npos) {
        folder = GetProgramFolderHost();
    } else if (folderPart.empty()) {
        folder = ToHostPath(u"\\"); // the device's root
    } else {
        folder = ToHostPath(folderPart);
    }
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto* h = new FindHandle;
    h->folder = folder;
    while (const dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        if (matchPattern(namePattern, Utf8ToUtf16(name))) {
            h->names.push_back(std::move(name));
        }
    }
    closedir(dir);
    std::sort(h->names.begin(), h->names.end(),
              [](const std::string& a, const std::string& b) { return Utf8ToUtf16(a) < Utf8ToUtf16(b); });
    if (!fillNext(h, data)) {
        delete h;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* data)
{
    auto* h = dynamic_cast<FindHandle*>(find == INVALID_HANDLE_VALUE ? nullptr : find);
    if (!h || !data) {
        return fail(ERROR_INVALID_HANDLE);
    }
    if (!fillNext(h, data)) {
        return fail(ERROR_NO_MORE_FILES);
    }
    return TRUE;
}

BOOL FindClose(HANDLE find)
{
    auto* h = dynamic_cast<FindHandle*>(find == INVALID_HANDLE_VALUE ? nullptr : find);
    if (!h) {
        return fail(ERROR_INVALID_HANDLE);
    }
    delete h;
    return TRUE;
}
