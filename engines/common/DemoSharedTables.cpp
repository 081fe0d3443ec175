#include "DemoSharedTables.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct Lent {
    DemoFileIdentity file;
    std::string what;
    std::weak_ptr<const void> table;
};

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::vector<Lent>& Tables()
{
    static std::vector<Lent> tables;
    return tables;
}

bool Same(const DemoFileIdentity& a, const DemoFileIdentity& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs &&
           a.changedNs == b.changedNs && std::memcmp(a.kind, b.kind, sizeof a.kind) == 0;
}

// The table lent under the key; expired entries are dropped on the way.
std::shared_ptr<const void> Held(const DemoFileIdentity& file, const std::string& what)
{
    auto& tables = Tables();
    tables.erase(std::remove_if(tables.begin(), tables.end(), [](const Lent& l) { return l.table.expired(); }),
                 tables.end());
    for (const Lent& l : tables)
        if (l.what == what && Same(l.file, file))
            if (auto table = l.table.lock())
                return table;
    return nullptr;
}

} // namespace

std::shared_ptr<const void> DemoSharedTables::Find(const DemoFileIdentity& file, const std::string& what)
{
    std::lock_guard lock(Lock());
    return Held(file, what);
}

std::shared_ptr<const void> DemoSharedTables::Lend(const DemoFileIdentity& file, const std::string& what,
                                                   std::shared_ptr<const void> table)
{
    std::lock_guard lock(Lock());
    if (auto held = Held(file, what))
        return held;
    if (table)
        Tables().push_back(Lent{file, what, table});
    return table;
}
