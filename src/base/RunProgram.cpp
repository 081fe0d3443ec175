#include "base/RunProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/DevicePath.h"
#include "platform/Text.h"

extern char** environ;

int RunProgram(const char16_t* path, const char16_t* argument)
{
    if (!path || !*path)
        return 0;
    std::string host = ToHostPath(path);
    std::string arg = argument ? Utf16ToUtf8(argument) : std::string();
    char* argv[] = {host.data(), arg.empty() ? nullptr : arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, host.c_str(), nullptr, nullptr, argv, environ) != 0)
        return 0;
    // The program runs on its own; a detached thread collects its exit so that it never stays
    // behind as a zombie, without a SIGCHLD handler that would take other children's exits.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 1;
}
