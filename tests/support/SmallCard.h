#pragma once
// A user-data folder on a small card of its own, for the tests of a full card: a tmpfs of a few
// hundred kilobytes mounted over the device tree's UserData in a mount namespace of the navigator's
// own (unshare), holding a copy of what the folder held and then filled to its last byte. No disk
// of the machine is written to, and the card goes away with the navigator's process. The test
// frees the card (FreeSmallCard) through the process's own view of its files (/proc/PID/root).
//
// It needs root (CI runs as root) or unprivileged user namespaces; SmallCardUnavailable says why
// this machine allows neither, and the test skips with that.

#include "support/TempDir.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace navrun {

// The program that lays the card: card.sh USERDATA BYTES PROGRAM ARGS...
inline std::filesystem::path WriteSmallCardScript(const std::filesystem::path& folder)
{
    const std::filesystem::path script = folder / "card.sh";
    std::ofstream(script) << "set -e\n"
                             "data=\"$1\"; size=\"$2\"; shift 2\n"
                             "mkdir -p \"$data.seed\"\n"
                             "cp -a \"$data/.\" \"$data.seed/\"\n"
                             "mount -t tmpfs -o size=\"$size\",mode=0755 card \"$data\"\n"
                             "cp -a \"$data.seed/.\" \"$data/\"\n"
                             "cat /dev/zero > \"$data/.filler\" 2>/dev/null || true\n"
                             "exec \"$@\"\n";
    return script;
}

// The unshare options that give a mount namespace here: root's own, else one in a user namespace.
inline std::string SmallCardUnshare() { return ::geteuid() == 0 ? "-m" : "-Urm"; }

// Empty when a card can be laid here; else why not.
inline std::string SmallCardUnavailable()
{
    TempDir dir;
    const std::string probe = "unshare " + SmallCardUnshare() + " /bin/sh -c 'mount -t tmpfs -o size=64k card \"" +
                              dir.path().string() + "\"' >/dev/null 2>&1";
    const int status = std::system(probe.c_str());
    if (status != 0)
        return "no card of its own: 'unshare " + SmallCardUnshare() +
               "' with a tmpfs mount is refused here (needs root or user namespaces)";
    return {};
}

// The launcher (NavigatorRun::m_launcher) that starts the navigator on a full card of bytes over
// userData.
inline std::string SmallCardLauncher(const std::filesystem::path& script, const std::filesystem::path& userData,
                                     std::size_t bytes)
{
    return "unshare " + SmallCardUnshare() + " /bin/sh '" + script.string() + "' '" + userData.string() + "' " +
           std::to_string(bytes) + " ";
}

// Makes room on the card of the running navigator pid: removes the filler through the process's
// view of its files. False when it could not.
inline bool FreeSmallCard(pid_t pid, const std::filesystem::path& userData)
{
    std::error_code error;
    return std::filesystem::remove(std::filesystem::path("/proc/" + std::to_string(pid) + "/root") /
                                       userData.relative_path() / ".filler",
                                   error);
}

} // namespace navrun
