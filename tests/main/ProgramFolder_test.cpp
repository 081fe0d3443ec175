// The program folder as it is installed: the executable and every library in it find the
// libraries they link beside themselves ($ORIGIN) and nowhere else. A copy of the folder that lacks
// one of them fails to start with the loader's message naming it, instead of quietly loading the
// build tree's.
#include "support/BuildPaths.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace program_folder_test {

namespace fs = std::filesystem;

// The run paths an ELF file names (its RUNPATH or RPATH entries), read by readelf.
std::vector<std::string> RunPaths(const fs::path& file)
{
    const RunResult r = RunProgram("/bin/sh", {"-c", "readelf -d \"$0\"", file.string()});
    std::vector<std::string> paths;
    for (std::size_t at = 0; (at = r.out.find("path: [", at)) != std::string::npos;) {
        at += 7;
        const std::string list = r.out.substr(at, r.out.find(']', at) - at);
        for (std::size_t from = 0; from <= list.size();) {
            const std::size_t colon = std::min(list.find(':', from), list.size());
            paths.push_back(list.substr(from, colon - from));
            from = colon + 1;
        }
    }
    return paths;
}

TEST(ProgramFolder, EveryFileFindsItsLibrariesBesideItselfOnly)
{
    const fs::path program = fs::path(NAV_BINARY_DIR) / "bin";
    std::vector<fs::path> files = {program / "PeLu"};
    for (const auto& entry : fs::directory_iterator(program))
        if (entry.path().extension() == ".so")
            files.push_back(entry.path());
    ASSERT_GT(files.size(), 10u) << "the engines beside the program";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        for (const std::string& path : RunPaths(file))
            EXPECT_EQ(path, "$ORIGIN") << "a run path that is not the file's own folder";
    }
    // The engines and the drawing engine load libnav_democheck.so from beside themselves.
    for (const char* engine : {"MGDIU.so", "DispLU.so", "TPEGU.so"})
        EXPECT_EQ(RunPaths(program / engine), std::vector<std::string>{"$ORIGIN"}) << engine;
    EXPECT_EQ(RunPaths(program / "PeLu"), std::vector<std::string>{"$ORIGIN"});
}

TEST(ProgramFolder, ACopyMissingALibraryFailsToStartNamingIt)
{
    TempDir copy;
    const fs::path program = fs::path(NAV_BINARY_DIR) / "bin";
    fs::copy_file(program / "PeLu", copy / "PeLu");
    const RunResult r = RunProgram("/bin/sh", {"-c", "exec \"$0\" --help 2>&1", (copy / "PeLu").string()},
                                   {"NAV_DISPLAY=headless", "NAV_AUDIO=null"});
    EXPECT_EQ(r.exitCode, 127) << r.out;
    EXPECT_NE(r.out.find("libnav_platform_shared.so: cannot open shared object file"), std::string::npos) << r.out;
}

} // namespace program_folder_test
