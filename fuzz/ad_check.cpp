// The monthly advertising statistics file: arbitrary bytes as this month's file, then one record
// of each category added to it. A damaged file must be refused, never written past its sections.
#include "base/AdCheckFile.h"
#include "platform/DevicePath.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // On a file system in memory (every input writes the file), as the program names it: the
    // UserData folder beside the program folder.
    static const std::filesystem::path root = [] {
        std::filesystem::path r = "/dev/shm/fuzz-adcheck-" + std::to_string(getpid());
        std::filesystem::create_directories(r / "App");
        std::filesystem::create_directories(r / "UserData" / "BrelvoCheck");
        SetProgramFolder((r / "App").string());
        std::atexit([] { std::filesystem::remove_all("/dev/shm/fuzz-adcheck-" + std::to_string(getpid())); });
        return r;
    }();
    if (std::FILE* f = std::fopen((root / "UserData" / "BrelvoCheck" / "202405.bin").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    SYSTEMTIME date{};
    date.wYear = 2024;
    date.wMonth = 5;
    date.wDay = 1;
    CAdCheckFile file;
    if (file.Open(&date, u"\\Storage Card\\UserData")) {
        BYTE record[8] = {1, 0, 2, 0, 3, 0, 4, 0};
        file.SetPendingValue(7);
        for (int category = 0; category < CAdCheckFile::CATEGORIES; ++category)
            file.AddRecord(category, record);
    }
    return 0;
}
