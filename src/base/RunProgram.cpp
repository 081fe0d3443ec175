#include "base/RunProgram.h"

#include <spawn.h>

#include <string>

#include "platform/Text.h"

extern char** environ;

int RunProgram(const char16_t* path)
{
    if (!path || !*path)
        return 0;
    std::string host = Utf16ToUtf8(path);
    for (char& c : host)
        if (c == '\\')
            c = '/';
    char* argv[] = {host.data(), nullptr};
    pid_t pid = 0;
    // The child is not waited for, as the program it starts runs on its own.
    return posix_spawn(&pid, host.c_str(), nullptr, nullptr, argv, environ) == 0 ? 1 : 0;
}
