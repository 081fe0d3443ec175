#include "UserPointStore.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "DemoTables.h"
#include "EngineModule.h"
#include "base/DebugLog.h"
#include "base/ReplacingFile.h"
#include "base/mFile.h"
#include "platform/Text.h"

namespace {

constexpr const char* kGroupKind = "UPG1";
constexpr const char* kPointSection = "UPNT";
constexpr std::uint32_t kGroupVersion = 1;
constexpr std::size_t kGroupNameUnits = 15;

// The single-file store: "UPT1", u32 count, then per point a group name [16] and 108 bytes.
constexpr char kSingleMagic[4] = {'U', 'P', 'T', '1'};
constexpr std::size_t kSingleGroupUnits = 16;
constexpr std::size_t kSingleEntryBytes = kSingleGroupUnits * 2 + UserPointStore::kRecordBytes;

constexpr const char16_t* kSpecialNames[] = {u"우리집", u"회사", u"관심지"};

std::uint32_t IdOf(const UserPointStore::Point& p)
{
    std::uint32_t id = 0;
    std::memcpy(&id, p.bytes, 4);
    return id;
}

void SetId(UserPointStore::Point& p, std::uint32_t id)
{
    std::memcpy(p.bytes, &id, 4);
}

std::u16string GroupText(const char16_t* units, std::size_t n)
{
    std::u16string text(units, n);
    text.resize(std::min(text.find(u'\0'), n));
    return text;
}

int Rank(const std::u16string& name)
{
    if (name == UserPointStore::kDefaultGroup)
        return 0;
    return name == UserPointStore::kCameraGroup ? 1 : 2;
}

} // namespace

int UserPointStore::SpecialSymbol(const std::u16string& name)
{
    for (int i = 0; i < 3; ++i)
        if (name == kSpecialNames[i])
            return i;
    return -1;
}

bool UserPointStore::IsGroupName(const std::u16string& name)
{
    if (name.empty() || name.size() > kGroupNameUnits || name == u"." || name == u"..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char16_t c) {
        return c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
    });
}

std::u16string UserPointStore::GroupPath(const std::u16string& group) const
{
    return m_folder + u"\\" + group + u".mgf";
}

UserPointStore::Group* UserPointStore::Find(const std::u16string& name)
{
    for (Group& g : m_groups)
        if (g.name == name)
            return &g;
    return nullptr;
}

UserPointStore::Group& UserPointStore::FindOrMake(const std::u16string& name)
{
    if (Group* g = Find(name))
        return *g;
    m_groups.push_back({name, {}});
    return m_groups.back();
}

std::vector<std::u16string> UserPointStore::Groups() const
{
    std::vector<std::u16string> names;
    for (const Group& g : m_groups)
        names.push_back(g.name);
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
        return Rank(a) != Rank(b) ? Rank(a) < Rank(b) : a < b;
    });
    return names;
}

std::vector<UserPointStore::Point> UserPointStore::Points() const
{
    std::vector<Point> out;
    for (const std::u16string& name : Groups())
        for (const Group& g : m_groups)
            if (g.name == name)
                out.insert(out.end(), g.points.begin(), g.points.end());
    return out;
}

std::size_t UserPointStore::Count() const
{
    std::size_t n = 0;
    for (const Group& g : m_groups)
        n += g.points.size();
    return n;
}

bool UserPointStore::ReadGroup(const std::u16string& name)
{
    DemoFile file;
    const std::u16string path = GroupPath(name);
    const DemoError error = EngineLoad(file, path.c_str(), kGroupKind);
    const std::uint32_t count = error == DEMO_OK ? file.Count(kPointSection, kRecordBytes) : 0;
    const DemoFile::Section* section = error == DEMO_OK ? file.Find(kPointSection) : nullptr;
    if (error != DEMO_OK || (section && section->count != count) || count > kMaxPoints) {
        DebugLog(u"MsU : group file %s refused (%d), kept as .bad\n", path.c_str(), static_cast<int>(error));
        ReplacingFile::SetAside(path.c_str(), (path + u".bad").c_str());
        return false;
    }
    Group& g = FindOrMake(name);
    for (std::uint32_t i = 0; i < count; ++i) {
        Point p;
        p.group = name;
        std::memcpy(p.bytes, file.Record(kPointSection, i), kRecordBytes);
        g.points.push_back(p);
    }
    return true;
}

bool UserPointStore::WriteGroup(const Group& group) const
{
    DemoWriter writer(kGroupKind, kGroupVersion);
    std::vector<std::uint8_t> records;
    records.reserve(group.points.size() * kRecordBytes);
    for (const Point& p : group.points)
        records.insert(records.end(), p.bytes, p.bytes + kRecordBytes);
    writer.Add(kPointSection, kRecordBytes, records.data(), static_cast<std::uint32_t>(group.points.size()));
    const std::vector<std::uint8_t> bytes = writer.Finish();
    ReplacingFile out(GroupPath(group.name).c_str());
    mFile* f = out.Open();
    if (!f)
        return false;
    const auto size = static_cast<DWORD>(bytes.size());
    return out.Commit(mFile::Write(f, bytes.data(), size) == size) == 1;
}

bool UserPointStore::Import(const std::vector<Point>& points)
{
    std::vector<std::u16string> touched;
    for (Point p : points) {
        const int symbol = SpecialSymbol(p.group);
        if (symbol >= 0)
            p.bytes[12] = static_cast<std::uint8_t>(symbol);
        if (symbol >= 0 || !IsGroupName(p.group))
            p.group = kDefaultGroup;
        Group& g = FindOrMake(p.group);
        const std::uint32_t id = IdOf(p);
        std::uint32_t highest = 0;
        bool used = false;
        for (const Point& q : g.points) {
            highest = std::max(highest, IdOf(q));
            used = used || IdOf(q) == id;
        }
        if (id == 0 || used)
            SetId(p, highest + 1);
        g.points.push_back(p);
        if (std::find(touched.begin(), touched.end(), g.name) == touched.end())
            touched.push_back(g.name);
    }
    bool ok = true;
    for (const std::u16string& name : touched)
        ok = WriteGroup(*Find(name)) && ok;
    return ok;
}

std::vector<UserPointStore::Point> UserPointStore::ReadSingleFileStore(bool& readable) const
{
    std::vector<Point> points;
    const std::u16string path = m_folder + u"\\UserPoint.mgf";
    std::ifstream in(EngineHostPath(path.c_str()), std::ios::binary);
    readable = false;
    if (!in)
        return points;
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t count = 0;
    if (data.size() >= 8)
        std::memcpy(&count, data.data() + 4, 4);
    if (data.size() < 8 || std::memcmp(data.data(), kSingleMagic, 4) != 0 || count > kMaxPoints ||
        data.size() < 8 + static_cast<std::size_t>(count) * kSingleEntryBytes) {
        DebugLog(u"MsU : %s refused, left as it is\n", path.c_str());
        return points;
    }
    readable = true;
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* e = data.data() + 8 + i * kSingleEntryBytes;
        char16_t group[kSingleGroupUnits];
        std::memcpy(group, e, sizeof group);
        Point p;
        p.group = GroupText(group, kSingleGroupUnits);
        std::memcpy(p.bytes, e + kSingleGroupUnits * 2, kRecordBytes);
        points.push_back(p);
    }
    return points;
}

// The starting list: position at 4 and 8, kind at 12, name at 44 of the point's record.
std::vector<UserPointStore::Point> UserPointStore::ReadStartingList(bool& readable) const
{
    std::vector<Point> points;
    DemoFile file;
    const std::u16string path = m_folder + u"\\MyPoint.dat";
    const DemoError error = EngineLoad(file, path.c_str(), "UPT1");
    readable = error == DEMO_OK;
    if (error != DEMO_OK) {
        if (error != DEMO_MISSING)
            DebugLog(u"MsU : %s refused (%d), left as it is\n", path.c_str(), static_cast<int>(error));
        return points;
    }
    for (const DemoUserPoint& d : DemoTable<DemoUserPoint>(file, "UPNT")) {
        Point p;
        p.group = GroupText(d.group, std::size(d.group));
        std::memset(p.bytes, 0, sizeof p.bytes);
        std::memcpy(&p.bytes[4], &d.lon, 4);
        std::memcpy(&p.bytes[8], &d.lat, 4);
        p.bytes[12] = d.kind;
        p.bytes[13] = 255;
        std::memcpy(&p.bytes[44], d.name, sizeof d.name);
        points.push_back(p);
    }
    return points;
}

void UserPointStore::SplitOlderStores()
{
    const struct {
        const char16_t* name;
        std::vector<Point> (UserPointStore::*read)(bool&) const;
    } kOlder[] = {{u"UserPoint.mgf", &UserPointStore::ReadSingleFileStore},
                  {u"MyPoint.dat", &UserPointStore::ReadStartingList}};
    for (const auto& older : kOlder) {
        bool readable = false;
        const std::vector<Point> points = (this->*older.read)(readable);
        if (!readable)
            continue;
        const std::u16string path = m_folder + u"\\" + older.name;
        if (Import(points))
            ReplacingFile::SetAside(path.c_str(), (path + u".old").c_str());
        else
            DebugLog(u"MsU : %s not split: a group file could not be written\n", path.c_str());
    }
}

void UserPointStore::Load()
{
    namespace fs = std::filesystem;
    m_groups.clear();
    std::error_code error;
    const std::string host = EngineHostPath(m_folder.c_str());
    std::vector<std::u16string> names;
    for (const auto& entry : fs::directory_iterator(host, error)) {
        if (entry.is_directory(error))
            continue;
        const std::string file = entry.path().filename().string();
        if (file.size() > 4 && u16iequal(Utf8ToUtf16(file.substr(file.size() - 4)), u".mgf") &&
            file != "UserPoint.mgf")
            names.push_back(Utf8ToUtf16(file.substr(0, file.size() - 4)));
    }
    std::sort(names.begin(), names.end());
    for (const std::u16string& name : names)
        ReadGroup(name);
    SplitOlderStores();
    for (const char16_t* reserved : {kDefaultGroup, kCameraGroup})
        if (!Find(reserved))
            WriteGroup(FindOrMake(reserved));
}

std::uint32_t UserPointStore::Add(const std::u16string& group, const std::uint8_t* bytes)
{
    const int symbol = SpecialSymbol(group);
    const std::u16string name = symbol >= 0 ? std::u16string(kDefaultGroup) : group;
    if (!bytes || !IsGroupName(name) || Count() >= kMaxPoints)
        return 0;
    const bool existed = Find(name) != nullptr;
    Group& g = FindOrMake(name);
    std::uint32_t highest = 0;
    for (const Point& q : g.points)
        highest = std::max(highest, IdOf(q));
    Point p;
    p.group = name;
    std::memcpy(p.bytes, bytes, kRecordBytes);
    SetId(p, highest + 1);
    if (symbol >= 0)
        p.bytes[12] = static_cast<std::uint8_t>(symbol);
    g.points.push_back(p);
    if (!WriteGroup(g)) {
        g.points.pop_back();
        if (!existed)
            m_groups.erase(m_groups.begin() + (&g - m_groups.data()));
        return 0;
    }
    return highest + 1;
}
