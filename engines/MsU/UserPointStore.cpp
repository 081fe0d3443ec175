#include "UserPointStore.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <cerrno>
#include <iterator>
#include <optional>

#include <sys/stat.h>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "DemoTables.h"
#include "EngineModule.h"
#include "base/DebugLog.h"
#include "base/ReplacingFile.h"
#include "base/mFile.h"
#include "platform/FileReplace.h"
#include "platform/HostFile.h"
#include "platform/Text.h"

namespace {

constexpr const char* kGroupKind = "UPG1";
constexpr const char* kPointSection = "UPNT";
constexpr const char* kBlockSection = "UPBL";
constexpr std::uint32_t kGroupVersion = 1;
// A group of the most points with what they carry (their names, memos and pictures) stays below
// this; a larger file under a group's name is refused unread.
constexpr std::size_t kGroupFileMaxBytes = DemoStoreBound(UserPointStore::kMaxPoints, UserPointStore::kRecordBytes, 8u << 20);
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

std::uint32_t U32At(const std::uint8_t* bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    std::memcpy(&v, bytes + offset, 4);
    return v;
}

// Sets a record's block sizes to zero where its blocks are missing.
void ZeroSize(std::uint8_t* bytes, int block)
{
    static constexpr std::size_t kOffset[] = {35, 36, 40};
    std::memset(bytes + kOffset[block], 0, block == 0 ? 1 : 4);
}

// Takes the blocks of a record's sizes from the caller's buffers; a missing buffer empties it.
void TakeBlocks(UserPointStore::Point& p, const void* const* blocks)
{
    for (int b = 0; b < 3; ++b) {
        const std::size_t size = UserPointStore::BlockSize(p.bytes, b);
        const auto* from = static_cast<const std::uint8_t*>(blocks ? blocks[b] : nullptr);
        if (size && from)
            p.blocks[b].assign(from, from + size);
        else {
            p.blocks[b].clear();
            ZeroSize(p.bytes, b);
        }
    }
}

// Whether anything is under the name: a link to nothing or a link loop counts (a new group is not
// made over it).
bool FileExists(const std::u16string& devicePath)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(EngineHostPath(devicePath.c_str()), error);
    return std::filesystem::exists(status) || (error && error != std::errc::no_such_file_or_directory);
}

bool RemoveFile(const std::u16string& devicePath)
{
    std::error_code error;
    return std::filesystem::remove(EngineHostPath(devicePath.c_str()), error);
}

// A group file before a split writes it: whether there was one, and its bytes when it is a
// regular file that reads whole (a group file is at most some 2000 records and their blocks).
struct FormerFile {
    bool existed = false;
    std::optional<std::vector<char>> bytes;

    static FormerFile Of(const std::u16string& devicePath)
    {
        namespace fs = std::filesystem;
        FormerFile f;
        std::error_code error;
        const std::string host = EngineHostPath(devicePath.c_str());
        f.existed = fs::exists(host, error) || error;
        if (!fs::is_regular_file(host, error))
            return f;
        std::vector<unsigned char> bytes;
        if (ReadRegularFile(host, bytes, kGroupFileMaxBytes) == 0)
            f.bytes = std::vector<char>(bytes.begin(), bytes.end());
        return f;
    }
};

int Rank(const std::u16string& name)
{
    if (name == UserPointStore::kDefaultGroup)
        return 0;
    return name == UserPointStore::kCameraGroup ? 1 : 2;
}

// The record of a change of two files (a point moved to another group, a group renamed), written
// once the groups' new contents lie beside their files as "<group>.mgf.next": "UPJ1", then per
// step a kind (u16: 1 put the group's .next file in place, 2 remove the group's file), the name's
// length in units (u16) and the name, and last the CRC-32 (u32) of all before it. While it is
// there the change is made, whole; the next load finishes it. Without it a .next file is what a
// change cut short left, and goes. A journal whose check fails (cut after a step, a name changed
// on a worn card) would make half a change or remove a group's points: it is never acted on.
constexpr const char16_t* kJournalName = u"MyPoint.mgj";
constexpr char kJournalMagic[4] = {'U', 'P', 'J', '1'};
constexpr std::uint16_t kJournalPut = 1, kJournalRemove = 2;
constexpr const char16_t* kNextSuffix = u".next";

} // namespace

std::size_t UserPointStore::BlockSize(const std::uint8_t* bytes, int block)
{
    switch (block) {
    case 0:
        return static_cast<std::size_t>(bytes[35]) * 2;
    case 1:
        return U32At(bytes, 36);
    default:
        return U32At(bytes, 40);
    }
}

bool UserPointStore::IsReserved(const std::u16string& name)
{
    return name == kDefaultGroup || name == kCameraGroup;
}

int UserPointStore::SpecialSymbol(const std::u16string& name)
{
    for (int i = 0; i < 3; ++i)
        if (name == kSpecialNames[i])
            return i;
    return -1;
}

bool UserPointStore::IsGroupName(const std::u16string& name)
{
    // "UserPoint" is the older store's file: a group file of that name would be written over it and
    // never be read as a group.
    if (name.empty() || name.size() > kGroupNameUnits || name == u"." || name == u".." || name == u"UserPoint")
        return false;
    // Blanks before or after a name would make a group that reads like another one (or like none).
    if (name.front() == u' ' || name.back() == u' ')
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

const UserPointStore::Group* UserPointStore::Find(const std::u16string& name) const
{
    for (const Group& g : m_groups)
        if (g.name == name)
            return &g;
    return nullptr;
}

bool UserPointStore::HasGroup(const std::u16string& name) const
{
    return Find(name) != nullptr;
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
    const DemoError error = EngineLoad(file, path.c_str(), kGroupKind, kGroupFileMaxBytes);
    const std::uint32_t count = error == DEMO_OK ? file.Count(kPointSection, kRecordBytes) : 0;
    const DemoFile::Section* section = error == DEMO_OK ? file.Find(kPointSection) : nullptr;
    const DemoFile::Section* blob = error == DEMO_OK ? file.Find(kBlockSection) : nullptr;
    const std::uint32_t blobBytes = blob ? file.Count(kBlockSection, 1) : 0;
    // The blocks must fill the block section exactly; the sum stays far below 2^64.
    std::uint64_t wanted = 0;
    for (std::uint32_t i = 0; i < count && count <= kMaxPoints; ++i)
        for (int b = 0; b < 3; ++b)
            wanted += BlockSize(file.Record(kPointSection, i), b);
    const bool lying = (blob && blob->count != blobBytes) || wanted != blobBytes;
    if (error != DEMO_OK || (section && section->count != count) || count > kMaxPoints || lying) {
        // A link to nothing (or a file gone since the folder was listed) holds nothing: the group
        // is as if its file were missing.
        if (error == DEMO_MISSING)
            return false;
        if (error == DEMO_UNREADABLE) {
            // A folder, a device or a read error: nothing there to keep aside, and no list from it.
            // Its points may still be there (a worn card reads again): the file is never written
            // over in this run.
            DebugLog(u"MsU : group file %s cannot be read, left as it is\n", path.c_str());
            m_unreadable.push_back(name);
            return false;
        }
        // While a journal is left unread nothing in the folder is moved, not even a damaged file.
        if (m_folderUnreadable) {
            DebugLog(u"MsU : group file %s refused (%d), left as it is\n", path.c_str(),
                     static_cast<int>(error != DEMO_OK ? error : DEMO_BAD_RECORD));
            m_unreadable.push_back(name);
            return false;
        }
        DebugLog(u"MsU : group file %s refused (%d), kept as .bad\n", path.c_str(),
                 static_cast<int>(error != DEMO_OK ? error : DEMO_BAD_RECORD));
        if (!ReplacingFile::SetAside(path.c_str(), (path + u".bad").c_str()) && FileExists(path)) {
            // Not moved aside (a read-only folder): it stays where it is, and so unwritten.
            DebugLog(u"MsU : group file %s could not be kept aside, left as it is\n", path.c_str());
            m_unreadable.push_back(name);
        }
        return false;
    }
    Group& g = FindOrMake(name);
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        Point p;
        p.group = name;
        std::memcpy(p.bytes, file.Record(kPointSection, i), kRecordBytes);
        for (int b = 0; b < 3; ++b) {
            const std::size_t size = BlockSize(p.bytes, b);
            const std::uint8_t* from = size ? file.Record(kBlockSection, static_cast<std::uint32_t>(at)) : nullptr;
            if (from)
                p.blocks[b].assign(from, from + size);
            at += size;
        }
        g.points.push_back(std::move(p));
    }
    return true;
}

bool UserPointStore::Unreadable(const std::u16string& name) const
{
    return m_folderUnreadable || std::find(m_unreadable.begin(), m_unreadable.end(), name) != m_unreadable.end();
}

std::vector<std::uint8_t> UserPointStore::GroupBytes(const Group& group)
{
    DemoWriter writer(kGroupKind, kGroupVersion);
    std::vector<std::uint8_t> records;
    records.reserve(group.points.size() * kRecordBytes);
    for (const Point& p : group.points)
        records.insert(records.end(), p.bytes, p.bytes + kRecordBytes);
    writer.Add(kPointSection, kRecordBytes, records.data(), static_cast<std::uint32_t>(group.points.size()));
    std::vector<std::uint8_t> blocks;
    for (const Point& p : group.points)
        for (const auto& block : p.blocks)
            blocks.insert(blocks.end(), block.begin(), block.end());
    if (!blocks.empty())
        writer.Add(kBlockSection, 1, blocks.data(), static_cast<std::uint32_t>(blocks.size()));
    return writer.Finish();
}

std::u16string UserPointStore::JournalPath() const
{
    return m_folder + u"\\" + kJournalName;
}

// Writes the groups and removes the files of the groups named, all or none, even across a power
// cut: the new contents go beside their files (".next"), then the journal naming every step, then
// the steps are made and the journal goes. A cut before the journal is whole leaves every file as
// it was (the next load removes the .next files); after it, the next load makes the steps left.
bool UserPointStore::WriteTogether(const std::vector<const Group*>& writes, const std::vector<std::u16string>& removes)
{
    std::vector<std::u16string> named;
    for (const Group* g : writes)
        named.push_back(g->name);
    named.insert(named.end(), removes.begin(), removes.end());
    for (const std::u16string& name : named)
        if (Unreadable(name)) {
            DebugLog(u"MsU : group file %s cannot be read: not written\n", GroupPath(name).c_str());
            return false;
        }
    // A file that would refuse its replacement or removal (a folder, a file marked read-only) is
    // found now, before anything is written: once the journal is there, every step must be made.
    for (const std::u16string& name : named) {
        struct stat st {};
        const std::string host = EngineHostPath(GroupPath(name).c_str());
        if (::lstat(host.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0)) {
            DebugLog(u"MsU : group file %s cannot be replaced: not written\n", GroupPath(name).c_str());
            return false;
        }
    }
    std::vector<std::u16string> prepared;
    auto dropPrepared = [&] {
        for (const std::u16string& path : prepared)
            RemoveFile(path);
    };
    for (const Group* g : writes) {
        const std::vector<std::uint8_t> bytes = GroupBytes(*g);
        const std::u16string next = GroupPath(g->name) + kNextSuffix;
        if (!ReplacingFile::WriteWhole(next.c_str(), bytes.data(), bytes.size())) {
            dropPrepared();
            return false;
        }
        prepared.push_back(next);
    }
    std::vector<std::uint8_t> journal(kJournalMagic, kJournalMagic + 4);
    auto step = [&](std::uint16_t kind, const std::u16string& name) {
        const auto units = static_cast<std::uint16_t>(name.size());
        for (std::uint16_t v : {kind, units}) {
            journal.push_back(static_cast<std::uint8_t>(v & 0xFF));
            journal.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        for (char16_t c : name) {
            journal.push_back(static_cast<std::uint8_t>(c & 0xFF));
            journal.push_back(static_cast<std::uint8_t>(c >> 8));
        }
    };
    for (const Group* g : writes)
        step(kJournalPut, g->name);
    for (const std::u16string& name : removes)
        step(kJournalRemove, name);
    const std::uint32_t check = DemoCrc32(journal.data(), journal.size());
    for (int shift = 0; shift < 32; shift += 8)
        journal.push_back(static_cast<std::uint8_t>(check >> shift));
    if (!ReplacingFile::WriteWhole(JournalPath().c_str(), journal.data(), journal.size())) {
        dropPrepared();
        return false;
    }
    // From here the change is made: what cannot be finished now is finished by the next load.
    return FinishJournal();
}

// Makes the steps of a journal left in the folder; true when there was none or every step is made
// (the journal is gone then). A journal that cannot be read is left for a later load, and no group
// is written meanwhile.
bool UserPointStore::FinishJournal()
{
    namespace fs = std::filesystem;
    const std::u16string path = JournalPath();
    std::vector<unsigned char> bytes;
    const int error = ReadRegularFile(EngineHostPath(path.c_str()), bytes, 8 + 2 * kMaxGroups * (4 + 2 * kGroupNameUnits));
    if (error == ENOENT)
        return true;
    struct Step {
        std::uint16_t kind;
        std::u16string name;
    };
    std::vector<Step> steps;
    bool whole = error == 0 && bytes.size() >= 8 && std::memcmp(bytes.data(), kJournalMagic, 4) == 0 &&
                 U32At(bytes.data(), bytes.size() - 4) == DemoCrc32(bytes.data(), bytes.size() - 4);
    // The steps, up to the check.
    const std::size_t end = whole ? bytes.size() - 4 : 0;
    for (std::size_t at = 4; whole && at < end;) {
        if (at + 4 > end) {
            whole = false;
            break;
        }
        const std::uint16_t kind = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
        const std::size_t units = static_cast<std::size_t>(bytes[at + 2] | bytes[at + 3] << 8);
        at += 4;
        if ((kind != kJournalPut && kind != kJournalRemove) || at + units * 2 > end) {
            whole = false;
            break;
        }
        std::u16string name;
        for (std::size_t i = 0; i < units; ++i)
            name.push_back(static_cast<char16_t>(bytes[at + 2 * i] | bytes[at + 2 * i + 1] << 8));
        at += units * 2;
        if (!IsGroupName(name)) {
            whole = false;
            break;
        }
        steps.push_back({kind, name});
    }
    if (!whole) {
        DebugLog(u"MsU : %s cannot be read: left as it is, no group is written\n", path.c_str());
        m_folderUnreadable = true;
        return false;
    }
    bool done = true;
    for (const Step& step : steps) {
        const std::u16string target = GroupPath(step.name);
        if (step.kind == kJournalPut) {
            const std::u16string next = target + kNextSuffix;
            if (FileExists(next) && !MoveFileEx(next.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                done = false;
        } else if (FileExists(target) && !RemoveFile(target)) {
            done = false;
        }
    }
    if (!done) {
        DebugLog(u"MsU : %s could not be finished: left for the next load, no group is written\n", path.c_str());
        m_folderUnreadable = true;
        return false;
    }
    std::error_code ignored;
    fs::remove(EngineHostPath(path.c_str()), ignored);
    return true;
}

bool UserPointStore::WriteGroup(const Group& group) const
{
    // A file that is there but could not be read may still hold points: nothing replaces it.
    if (Unreadable(group.name)) {
        DebugLog(u"MsU : group file %s cannot be read: not written\n", GroupPath(group.name).c_str());
        return false;
    }
    const std::vector<std::uint8_t> bytes = GroupBytes(group);
    ReplacingFile out(GroupPath(group.name).c_str());
    mFile* f = out.Open();
    if (!f)
        return false;
    const auto size = static_cast<DWORD>(bytes.size());
    return out.Commit(mFile::Write(f, bytes.data(), size) == size) == 1;
}

// Whether the group held, before the split began, a point like p in everything but its id: the
// point of an earlier split that stopped half-way, which a retry must not add again.
bool UserPointStore::HeldBefore(const std::vector<Group>& before, const Point& p)
{
    for (const Group& g : before)
        if (g.name == p.group)
            for (const Point& q : g.points)
                if (std::memcmp(q.bytes + 4, p.bytes + 4, kRecordBytes - 4) == 0)
                    return true;
    return false;
}

// All or nothing: the points go into the groups in memory, then every group touched is written;
// when one cannot be (a full card, a folder in its place), the files already written get their
// former contents back (or go, when the split made them) and the groups are as before.
bool UserPointStore::Import(const std::vector<Point>& points)
{
    const std::vector<Group> before = m_groups;
    std::vector<std::u16string> touched;
    for (Point p : points) {
        const int symbol = SpecialSymbol(p.group);
        if (symbol >= 0)
            p.bytes[12] = static_cast<std::uint8_t>(symbol);
        if (symbol >= 0 || !IsGroupName(p.group))
            p.group = kDefaultGroup;
        TakeBlocks(p, nullptr);
        if (HeldBefore(before, p))
            continue;
        if (Count() >= kMaxPoints) {
            // A group file of more than 2000 points would be refused at the next opening.
            DebugLog(u"MsU : the older points would pass %d: not split\n", static_cast<int>(kMaxPoints));
            m_groups = before;
            return false;
        }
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
    // The files as they are, to be put back byte for byte when the split cannot complete.
    std::vector<FormerFile> former;
    for (const std::u16string& name : touched) {
        former.push_back(FormerFile::Of(GroupPath(name)));
        // A file that is there but cannot be read whole could not be put back: nothing is written.
        if (former.back().existed && !former.back().bytes) {
            DebugLog(u"MsU : group file %s cannot be read back: the split is not made\n", GroupPath(name).c_str());
            m_groups = before;
            return false;
        }
    }
    std::size_t written = 0;
    while (written < touched.size() && WriteGroup(*Find(touched[written])))
        ++written;
    if (written == touched.size())
        return true;
    DebugLog(u"MsU : group file %s could not be written: the split is undone\n", GroupPath(touched[written]).c_str());
    m_groups = before;
    for (std::size_t i = 0; i < written; ++i) {
        const std::u16string path = GroupPath(touched[i]);
        if (!former[i].existed)
            RemoveFile(path);
        else if (former[i].bytes)
            ReplacingFile::WriteWhole(path.c_str(), former[i].bytes->data(), former[i].bytes->size());
    }
    return false;
}

std::vector<UserPointStore::Point> UserPointStore::ReadSingleFileStore(bool& readable) const
{
    std::vector<Point> points;
    const std::u16string path = m_folder + u"\\UserPoint.mgf";
    readable = false;
    std::string data;
    const int error = ReadRegularFile(EngineHostPath(path.c_str()), data, 8 + kMaxPoints * kSingleEntryBytes);
    if (error == ENOENT)
        return points;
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
            DebugLog(u"MsU : %s not split: nothing of it was filed\n", path.c_str());
    }
}

void UserPointStore::Load()
{
    namespace fs = std::filesystem;
    m_groups.clear();
    m_unreadable.clear();
    m_folderUnreadable = false;
    std::error_code error;
    const std::string host = EngineHostPath(m_folder.c_str());
    std::vector<std::u16string> names;
    // A folder that is there but cannot be listed may hold any group: none is written.
    if (fs::exists(host, error) && !fs::is_directory(host, error)) {
        DebugLog(u"MsU : %s is no folder: no group is written\n", m_folder.c_str());
        m_folderUnreadable = true;
    }
    // A change of two files cut short is finished (its journal there) or undone (only its .next
    // files there) before any group is read.
    const bool journalDone = !m_folderUnreadable && FinishJournal();
    fs::directory_iterator listing(host, error);
    if (error && error != std::errc::no_such_file_or_directory && !m_folderUnreadable) {
        DebugLog(u"MsU : %s cannot be listed: no group is written\n", m_folder.c_str());
        m_folderUnreadable = true;
    }
    for (const auto& entry : listing) {
        const std::string file = entry.path().filename().string();
        if (entry.is_directory(error)) {
            // A folder under a group's name is no group, and never written over.
            if (file.size() > 4 && u16iequal(Utf8ToUtf16(file.substr(file.size() - 4)), u".mgf")) {
                const std::u16string name = Utf8ToUtf16(file.substr(0, file.size() - 4));
                DebugLog(u"MsU : group file %s cannot be read, left as it is\n", GroupPath(name).c_str());
                m_unreadable.push_back(name);
            }
            continue;
        }
        if (journalDone && file.size() > 9 && file.compare(file.size() - 9, 9, ".mgf.next") == 0) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
            continue;
        }
        if (file.size() > 4 && u16iequal(Utf8ToUtf16(file.substr(file.size() - 4)), u".mgf") &&
            file != "UserPoint.mgf")
            names.push_back(Utf8ToUtf16(file.substr(0, file.size() - 4)));
    }
    std::sort(names.begin(), names.end());
    for (const std::u16string& name : names)
        ReadGroup(name);
    SplitOlderStores();
    // The reserved groups are made when missing; one whose file could not be read stays as it is,
    // and empty in this run.
    for (const char16_t* reserved : {kDefaultGroup, kCameraGroup})
        if (!Find(reserved) && !Unreadable(reserved))
            WriteGroup(FindOrMake(reserved));
}

std::uint32_t UserPointStore::Add(const std::u16string& group, const std::uint8_t* bytes, const void* const* blocks)
{
    // The point goes to the group named, whatever its name: only the older stores' special groups
    // are filed in "기본" (Import).
    const std::u16string& name = group;
    if (!bytes || !IsGroupName(name) || Count() >= kMaxPoints)
        return 0;
    if (Unreadable(name)) {
        DebugLog(u"MsU : group file %s cannot be read: the point is not added\n", GroupPath(name).c_str());
        return 0;
    }
    const bool existed = Find(name) != nullptr;
    Group& g = FindOrMake(name);
    std::uint32_t highest = 0;
    for (const Point& q : g.points)
        highest = std::max(highest, IdOf(q));
    Point p;
    p.group = name;
    std::memcpy(p.bytes, bytes, kRecordBytes);
    SetId(p, highest + 1);
    TakeBlocks(p, blocks);
    g.points.push_back(std::move(p));
    if (!WriteGroup(g)) {
        g.points.pop_back();
        if (!existed)
            m_groups.erase(m_groups.begin() + (&g - m_groups.data()));
        return 0;
    }
    return highest + 1;
}

bool UserPointStore::AddGroup(const std::u16string& name)
{
    if (!IsGroupName(name) || Find(name) || FileExists(GroupPath(name)) ||
        m_groups.size() >= kMaxGroups)
        return false;
    if (!WriteGroup({name, {}}))
        return false;
    m_groups.push_back({name, {}});
    return true;
}

bool UserPointStore::RenameGroup(const std::u16string& from, const std::u16string& to)
{
    Group* g = Find(from);
    if (!g || IsReserved(from) || !IsGroupName(to) || Find(to) || FileExists(GroupPath(to)))
        return false;
    Group renamed{to, g->points};
    for (Point& p : renamed.points)
        p.group = to;
    // The new file and the old one's removal are made together: a cut never leaves both.
    if (!WriteTogether({&renamed}, {from}))
        return false;
    *g = std::move(renamed);
    return true;
}

std::uint32_t UserPointStore::MovePoint(const std::u16string& from, std::uint32_t id, const std::u16string& to,
                                        const std::uint8_t* bytes, const void* const* blocks)
{
    Group* source = Find(from);
    if (!source || !bytes || from == to || !IsGroupName(to) || Unreadable(to))
        return 0;
    const auto at = std::find_if(source->points.begin(), source->points.end(),
                                 [&](const Point& p) { return IdOf(p) == id; });
    if (at == source->points.end())
        return 0;
    Group left{from, source->points};
    left.points.erase(left.points.begin() + (at - source->points.begin()));
    const Group* target = Find(to);
    Group joined{to, target ? target->points : std::vector<Point>{}};
    std::uint32_t highest = 0;
    for (const Point& q : joined.points)
        highest = std::max(highest, IdOf(q));
    Point p;
    p.group = to;
    std::memcpy(p.bytes, bytes, kRecordBytes);
    SetId(p, highest + 1);
    TakeBlocks(p, blocks);
    joined.points.push_back(std::move(p));
    // Both files or neither: a cut never leaves the point in both groups, nor in none.
    if (!WriteTogether({&joined, &left}, {}))
        return 0;
    Find(from)->points = std::move(left.points);
    FindOrMake(to).points = std::move(joined.points);
    return highest + 1;
}

bool UserPointStore::DeleteGroup(const std::u16string& name)
{
    Group* g = Find(name);
    if (!g || IsReserved(name))
        return false;
    // A journal left unread may still name this group's file: it is not removed meanwhile.
    if (Unreadable(name)) {
        DebugLog(u"MsU : group file %s cannot be read: not deleted\n", GroupPath(name).c_str());
        return false;
    }
    if (!RemoveFile(GroupPath(name)))
        return false;
    m_groups.erase(m_groups.begin() + (g - m_groups.data()));
    return true;
}

const UserPointStore::Point* UserPointStore::FindPoint(const std::u16string& group, std::uint32_t id) const
{
    const Group* g = Find(group);
    if (!g)
        return nullptr;
    for (const Point& p : g->points)
        if (IdOf(p) == id)
            return &p;
    return nullptr;
}

bool UserPointStore::UpdatePoint(const std::u16string& group, std::uint32_t id, const std::uint8_t* bytes,
                                 const void* const* blocks)
{
    Group* g = Find(group);
    if (!g || !bytes || id == 0)
        return false;
    for (Point& p : g->points) {
        if (IdOf(p) != id)
            continue;
        const Point before = p;
        std::memcpy(p.bytes + 4, bytes + 4, kRecordBytes - 4);
        const void* kept[3] = {};
        for (int b = 0; b < 3; ++b) {
            kept[b] = blocks ? blocks[b] : nullptr;
            if (!kept[b] && BlockSize(p.bytes, b) == before.blocks[b].size())
                kept[b] = before.blocks[b].data();
        }
        TakeBlocks(p, kept);
        if (WriteGroup(*g))
            return true;
        p = before;
        return false;
    }
    return false;
}

bool UserPointStore::DeletePoint(const std::u16string& group, std::uint32_t id)
{
    Group* g = Find(group);
    if (!g)
        return false;
    for (std::size_t i = 0; i < g->points.size(); ++i) {
        if (IdOf(g->points[i]) != id)
            continue;
        const Point removed = g->points[i];
        g->points.erase(g->points.begin() + static_cast<std::ptrdiff_t>(i));
        if (WriteGroup(*g))
            return true;
        g->points.insert(g->points.begin() + static_cast<std::ptrdiff_t>(i), removed);
        return false;
    }
    return false;
}
