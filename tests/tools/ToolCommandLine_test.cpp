// Every program and script of tools/ (the build's own list) answers --help with its usage and
// refuses an option it does not know, writing nothing: run in an empty folder, with an empty
// runtime folder, both stay empty. mkdemo once took "--help" for its Data folder and wrote a data
// set into a folder of that name; a mistyped option of another tool was taken for a file name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& list)
{
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, '|');)
        if (!item.empty())
            out.push_back(item);
    return out;
}

// A tool and how it is started: a program of the build, or a script through Python.
struct Tool {
    std::string name;
    std::vector<std::string> command;
};

std::vector<Tool> Tools()
{
    std::vector<Tool> tools;
    for (const std::string& program : Split(NAV_TOOL_PROGRAMS))
        tools.push_back({fs::path(program).filename().string(), {program}});
    for (const std::string& script : Split(NAV_TOOL_SCRIPTS))
        tools.push_back({fs::path(script).filename().string(), {NAV_PYTHON, script}});
    return tools;
}

struct Ran {
    int exitCode = -1; // -1: killed by a signal or not ended in time
    std::string out, err;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the command in folder, with runtime as the runtime folder, its output kept in files of
// outputs. The bound only ends a tool that hangs (one that took the option for a reason to start).
Ran RunIn(const std::vector<std::string>& command, const fs::path& folder, const fs::path& runtime,
        const fs::path& outputs)
{
    const fs::path out = outputs / "out", err = outputs / "err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(127);
        ::setenv("NAV_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("NAV_DISPLAY", "headless", 1);
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Ran ran;
    if (pid < 0)
        return ran;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (status != -1 && WIFEXITED(status))
        ran.exitCode = WEXITSTATUS(status);
    ran.out = ReadFile(out);
    ran.err = ReadFile(err);
    return ran;
}

std::string Listing(const fs::path& folder)
{
    std::string names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names += fs::relative(entry.path(), folder).string() + " ";
    return names;
}

TEST(ToolCommandLine, EveryToolAnswersHelpAndRefusesAnUnknownOptionWritingNothing)
{
    const std::vector<Tool> tools = Tools();
    ASSERT_TRUE(std::any_of(tools.begin(), tools.end(), [](const Tool& t) { return t.name == "mkdemo"; }))
        << "the build's list of tools";
    struct Row {
        std::vector<std::string> args;
        bool help; // answered with the usage (else refused)
    };
    const Row rows[] = {
        {{"--help"}, true},
        {{"-h"}, true},
        {{"out", "--help"}, true},
        {{"--no-such-option"}, false},
        {{"out", "--no-such-option"}, false},
        {{"-x", "out"}, false},
    };
    for (const Tool& tool : tools) {
        for (const Row& row : rows) {
            TempDir folder, runtime, outputs;
            std::vector<std::string> command = tool.command;
            command.insert(command.end(), row.args.begin(), row.args.end());
            std::string args;
            for (const std::string& a : row.args)
                args += " " + a;
            SCOPED_TRACE(tool.name + args);
            const Ran ran = RunIn(command, folder.path(), runtime.path(), outputs.path());
            if (row.help) {
                EXPECT_EQ(ran.exitCode, 0) << ran.err;
                EXPECT_NE(ran.out.find(tool.name), std::string::npos) << "the usage names the tool: " << ran.out;
            } else {
                EXPECT_GT(ran.exitCode, 0) << "refused, not killed nor taken";
                const std::string option = row.args[0] == "out" ? row.args[1] : row.args[0];
                EXPECT_NE(ran.err.find(option), std::string::npos) << "the refusal names the option: " << ran.err;
            }
            EXPECT_EQ(Listing(folder.path()), "") << "written into the current folder";
            EXPECT_EQ(Listing(runtime.path()), "") << "written into the runtime folder";
        }
    }
}

}  // namespace
