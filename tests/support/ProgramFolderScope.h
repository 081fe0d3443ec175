#pragma once
// Points the program folder at a test's own folder for the lifetime of the object, then restores
// the previous one. The device's storage card is then the parent of that folder.

#include "platform/DevicePath.h"

#include <filesystem>
#include <string>

class ProgramFolderScope {
public:
    explicit ProgramFolderScope(const std::filesystem::path& hostFolder) : m_previous(GetProgramFolderHost())
    {
        std::filesystem::create_directories(hostFolder);
        SetProgramFolder(hostFolder.string());
    }
    ~ProgramFolderScope() { SetProgramFolder(m_previous); }
    ProgramFolderScope(const ProgramFolderScope&) = delete;
    ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;

private:
    std::string m_previous;
};
