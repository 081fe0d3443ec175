#include "base/RunProgram.h"

#include <spawn.h>

#include <string>

#include "platform/DevicePath.h"

extern char** environ;

int RunProgram(const char16_t* path)
{
    if (!path || !*path)
        return 0;
    std::string host = ToHostPath(path);
    char* argv[] = {host.data(), nullptr};
    pid_t pid = 0;
    // The child is not waited for, as the program it starts runs on its own.
    return posix_spawn(&pid, host.c_str(), nullptr, nullptr, argv, environ) == 0 ? 1 : 0;
}
