// The user's points as lists: every point, or the points of one named group, read from
// MyPoint.dat in the user-point folder (a demo container "UPT1" with "UPNT" records; a missing
// file is an empty database).
#include "SearchEngine.h"

#include <cstring>

#include "DemoTables.h"

namespace {

std::vector<DemoUserPoint> LoadPoints(const std::u16string& folder)
{
    DemoFile file;
    const std::u16string path = folder + u"\\MyPoint.dat";
    if (EngineLoad(file, path.c_str(), "UPT1") != DEMO_OK)
        return {};
    return DemoTable<DemoUserPoint>(file, "UPNT");
}

// The 120-byte point record of the list: position at 4 and 8, kind byte 12, name at 44.
std::vector<std::uint8_t> ItemBytes(const DemoUserPoint& p)
{
    std::vector<std::uint8_t> b(108, 0);
    std::memcpy(&b[4], &p.lon, 4);
    std::memcpy(&b[8], &p.lat, 4);
    b[12] = p.kind;
    std::memcpy(&b[44], p.name, sizeof p.name);
    return b;
}

} // namespace

int SearchEngine::UserPointOpenList(DWORD db, int)
{
    std::lock_guard lock(m_lock);
    m_userList.clear();
    m_nUserListAt = 0;
    Db* d = Get(db, "USER");
    if (!d)
        return 0;
    for (const DemoUserPoint& p : LoadPoints(d->path))
        m_userList.push_back(ItemBytes(p));
    return static_cast<int>(m_userList.size());
}

int SearchEngine::UserPointOpenSpecial(DWORD db, const char16_t* group, int, int)
{
    std::lock_guard lock(m_lock);
    m_userList.clear();
    m_nUserListAt = 0;
    Db* d = Get(db, "USER");
    if (!d || !group)
        return 0;
    for (const DemoUserPoint& p : LoadPoints(d->path)) {
        char16_t name[9] = {};
        std::memcpy(name, p.group, sizeof p.group);
        if (std::u16string(name) == group)
            m_userList.push_back(ItemBytes(p));
    }
    return static_cast<int>(m_userList.size());
}

int SearchEngine::UserPointListCount(DWORD)
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_userList.size());
}

int SearchEngine::UserPointListGetItem(DWORD, SearchItemRecord* item)
{
    std::lock_guard lock(m_lock);
    if (!item || m_nUserListAt >= m_userList.size())
        return 0;
    std::memcpy(item->bytes, m_userList[m_nUserListAt].data(), sizeof item->bytes);
    return 1;
}

int SearchEngine::UserPointListNext(DWORD)
{
    std::lock_guard lock(m_lock);
    if (m_nUserListAt < m_userList.size())
        ++m_nUserListAt;
    return m_nUserListAt < m_userList.size() ? 1 : 0;
}

void SearchEngine::UserPointListClose(DWORD)
{
    std::lock_guard lock(m_lock);
    m_userList.clear();
    m_nUserListAt = 0;
}
