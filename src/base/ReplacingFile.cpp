#include "base/ReplacingFile.h"

#include "base/DebugLog.h"
#include "base/mFile.h"
#include "platform/FileReplace.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/HostFile.h"
#include "platform/Text.h"

#include <atomic>
#include <string>
#include <string_view>

#include <cerrno>
#include <unistd.h>

ReplacingFile::ReplacingFile(const char16_t* target) : m_target(target) {}

ReplacingFile::~ReplacingFile()
{
    if (m_file != nullptr) {
        mFile::Close(m_file);
        m_file = nullptr;
        DeleteFile(m_temp.c_str());
    }
}

mFile* ReplacingFile::Open()
{
    if (m_file != nullptr) {
        return m_file;
    }
    // A name of this writer's own, created exclusively: another writer of the same file (another
    // thread or process) never writes into it.
    static std::atomic<unsigned> counter{0};
    const std::u16string prefix = m_target + u".tmp-" + Utf8ToUtf16(std::to_string(::getpid())) + u"-";
    for (int attempt = 0; attempt < 100 && m_file == nullptr; ++attempt) {
        m_temp = prefix + Utf8ToUtf16(std::to_string(counter.fetch_add(1)));
        m_file = mFile::Create(m_temp.c_str(), 0);
        if (m_file == nullptr && GetFileAttributes(m_temp.c_str()) == INVALID_FILE_ATTRIBUTES) {
            break; // not a name clash: the folder refuses new files
        }
    }
    return m_file;
}

int ReplacingFile::Commit(bool ok)
{
    if (m_file == nullptr) {
        return 0;
    }
    mFile::Close(m_file);
    m_file = nullptr;
    if (ok && MoveFileEx(m_temp.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        RemoveStaleTempFiles(ToHostPath(m_target.c_str()));
        return 1;
    }
    DeleteFile(m_temp.c_str());
    return 0;
}

int ReplacingFile::RemoveStaleTemporaries(const char16_t* folder)
{
    constexpr int kDepth = 2;
    return folder && *folder ? RemoveStaleTempFilesUnder(ToHostPath(folder), kDepth) : 0;
}

int ReplacingFile::SetAside(const char16_t* path, const char16_t* asidePath)
{
    if (!mFile::Exists(path)) {
        return 0;
    }
    if (mFile::Exists(asidePath)) {
        mFile::Delete(asidePath);
    }
    return MoveFile(path, asidePath) ? 1 : 0;
}

int ReplacingFile::WriteWhole(const char16_t* target, const void* bytes, std::size_t n)
{
    const std::string host = target ? ToHostPath(target) : std::string();
    const int error = host.empty() ? ENOENT
                                   : ReplaceHostFile(host, std::string_view(static_cast<const char*>(bytes), n), 0644);
    if (error != 0) {
        DebugLog(u"[file] %s not written (error %d): its old contents are kept\n", target ? target : u"",
                 error);
        return 0;
    }
    return 1;
}
