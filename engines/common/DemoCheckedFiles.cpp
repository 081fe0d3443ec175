#include "DemoCheckedFiles.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::vector<DemoFileIdentity>& Files()
{
    static std::vector<DemoFileIdentity> files;
    return files;
}

bool Same(const DemoFileIdentity& a, const DemoFileIdentity& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs &&
           a.changedNs == b.changedNs && std::memcmp(a.kind, b.kind, sizeof a.kind) == 0;
}

} // namespace

bool DemoCheckedFiles::Known(const DemoFileIdentity& file)
{
    std::lock_guard lock(Lock());
    for (const DemoFileIdentity& f : Files())
        if (Same(f, file))
            return true;
    return false;
}

void DemoCheckedFiles::Add(const DemoFileIdentity& file)
{
    std::lock_guard lock(Lock());
    for (const DemoFileIdentity& f : Files())
        if (Same(f, file))
            return;
    Files().push_back(file);
}
