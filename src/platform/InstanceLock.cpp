#include "platform/InstanceLock.h"

#include "platform/Ipc.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::mutex g_lock;
std::map<std::string, int> g_held; // name -> descriptor that holds its lock for the process's life

} // namespace

bool TakeInstanceLock(const char* name)
{
    std::lock_guard lock(g_lock);
    if (g_held.count(name))
        return true;
    const std::string dir = ipc::RuntimeDir();
    if (dir.empty()) {
        std::fprintf(stderr, "instance lock %s: no runtime folder\n", name);
        return true;
    }
    const std::string path = dir + "/" + name + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "instance lock %s: cannot open %s: %s\n", name, path.c_str(), std::strerror(errno));
        return true;
    }
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK)
            return false; // another process holds it
        std::fprintf(stderr, "instance lock %s: cannot lock %s: %s\n", name, path.c_str(), std::strerror(e));
        return true;
    }
    g_held[name] = fd;
    return true;
}
