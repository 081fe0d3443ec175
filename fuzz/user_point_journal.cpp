// Feeds arbitrary bytes to the user-point store as the journal of a change of two files
// (MyPoint.mgj) left in a MyPoint folder in the middle of a change: 기본 holds 도서관 and 식당,
// 여행 holds 해변, and the new contents of a move (기본: 식당, 여행: 해변 도서관) and of a rename of
// 여행 to 가족 (가족: 해변) lie beside them as .next files. Byte 0 is no part of the journal: when its
// bit 0 is set the journal's check (the CRC-32 of what comes before it, at its end) is made right,
// so that its steps are reached. The folder is then loaded and a point added to 기본.
//
// A journal whose check fails is never acted on: every file of the folder stays as it was, and
// nothing is added. One whose check holds is finished (no journal and no .next file left) or,
// again, leaves every file as it was.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "DemoFile.h"
#include "UserPointStore.h"
#include "base/ByteOrder.h"
#include "platform/DevicePath.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, Bytes>;

// The MyPoint folder on the card, as the program names it (beside the program folder), and where
// it lies.
constexpr const char16_t* kDeviceFolder = u"\\Storage Card\\MyPoint";
fs::path g_folder;
Files g_laid; // the folder as each run finds it

Bytes ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const Bytes& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Files Contents(const fs::path& folder)
{
    Files files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = ReadAll(e.path());
    return files;
}

void Empty(const fs::path& folder)
{
    std::error_code error;
    for (const auto& e : fs::directory_iterator(folder, error))
        fs::remove_all(e.path(), error);
}

// A point record named name (the rest as a new point's).
Bytes Record(const std::u16string& name)
{
    Bytes r(UserPointStore::kRecordBytes, 0);
    r[13] = 255;
    for (std::size_t i = 0; i < name.size() && i < 32; ++i) {
        r[44 + 2 * i] = static_cast<std::uint8_t>(name[i] & 0xFF);
        r[45 + 2 * i] = static_cast<std::uint8_t>(name[i] >> 8);
    }
    return r;
}

// The group files a store writes for the groups given, read back from a scratch folder.
Files Written(const std::vector<std::pair<std::u16string, std::vector<std::u16string>>>& groups)
{
    Empty(g_folder);
    UserPointStore store(kDeviceFolder);
    store.Load();
    for (const auto& [group, names] : groups)
        for (const std::u16string& name : names)
            if (store.Add(group, Record(name).data()) == 0)
                std::abort();
    return Contents(g_folder);
}

void Lay()
{
    char pattern[] = "/tmp/fuzz_point_journal_XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    SetProgramFolder((fs::path(pattern) / "App").string());
    g_folder = fs::path(pattern) / "MyPoint";
    fs::create_directories(g_folder);
    std::atexit([] { fs::remove_all(g_folder.parent_path()); });
    g_laid = Written({{u"기본", {u"도서관", u"식당"}}, {u"여행", {u"해변"}}});
    for (const auto& [name, bytes] : Written({{u"기본", {u"식당"}}, {u"여행", {u"해변", u"도서관"}}, {u"가족", {u"해변"}}}))
        if (name != "사용자카메라.mgf")
            g_laid[name + ".next"] = bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    if (g_folder.empty())
        Lay();
    Empty(g_folder);
    for (const auto& [name, bytes] : g_laid)
        WriteAll(g_folder / name, bytes);
    Bytes journal(data + 1, data + size);
    if ((data[0] & 1) && journal.size() >= 4)
        PutLE32(journal.data() + journal.size() - 4, DemoCrc32(journal.data(), journal.size() - 4));
    const bool checked = journal.size() >= 4 && GetLE32(journal.data() + journal.size() - 4) ==
                                                    DemoCrc32(journal.data(), journal.size() - 4);
    WriteAll(g_folder / "MyPoint.mgj", journal);
    Files before = Contents(g_folder);

    UserPointStore store(kDeviceFolder);
    store.Load();
    const std::uint32_t added = store.Add(u"기본", Record(u"공원").data());
    const Files after = Contents(g_folder);
    const bool unchanged = after == before;
    if (!checked && (!unchanged || added != 0))
        std::abort(); // a journal not as written was acted on
    bool finished = !after.count("MyPoint.mgj");
    for (const auto& [name, bytes] : after)
        finished = finished && !(name.size() > 5 && name.compare(name.size() - 5, 5, ".next") == 0);
    if (checked && !finished && (!unchanged || added != 0))
        std::abort(); // a journal half made, and the folder written meanwhile
    return 0;
}
