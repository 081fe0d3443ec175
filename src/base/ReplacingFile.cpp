#include "base/ReplacingFile.h"

#include "base/mFile.h"
#include "platform/FileReplace.h"
#include "platform/FileSystem.h"

ReplacingFile::ReplacingFile(const char16_t* target) : m_target(target), m_temp(m_target + u".tmp") {}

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
    if (m_file == nullptr) {
        m_file = mFile::Create(m_temp.c_str(), MFILE_CREATE_ALWAYS);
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
        return 1;
    }
    DeleteFile(m_temp.c_str());
    return 0;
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
