// Feeds arbitrary bytes to the user-point store as the files of a MyPoint folder: byte 0 picks the
// file (a group file, the default group's file, the older single-file store or the starting list);
// when bit 0 of byte 1 is set a container's header is made consistent (magic, kind, size and check
// sum) so that its sections are reached. The folder is then loaded (splitting what it can), a
// point is added, every point listed with its blocks (whose sizes must be those its record
// gives), the first point updated and deleted, and the group renamed and deleted. The load loses
// nothing of the file: its bytes stay where they were, or aside as ".bad" or ".old".

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "DemoFile.h"
#include "UserPointStore.h"
#include "base/ByteOrder.h"
#include "platform/DevicePath.h"

namespace {

std::filesystem::path g_folder;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The MyPoint folder beside the program folder, named as the program names it.
    if (g_folder.empty()) {
        char pattern[] = "/tmp/fuzz_points_XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        SetProgramFolder((std::filesystem::path(pattern) / "App").string());
        g_folder = std::filesystem::path(pattern) / "MyPoint";
        std::filesystem::create_directories(g_folder);
        std::atexit([] { std::filesystem::remove_all(g_folder.parent_path()); });
    }
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(g_folder, error))
        std::filesystem::remove_all(e.path(), error);
    const struct {
        const char* name;
        const char* kind;
    } kFiles[] = {{"가족.mgf", "UPG1"}, {"기본.mgf", "UPG1"}, {"UserPoint.mgf", nullptr}, {"MyPoint.dat", "UPT1"}};
    const auto& file = kFiles[data[0] % 4];
    std::vector<std::uint8_t> b(data + 2, data + size);
    if ((data[1] & 1) && file.kind && b.size() >= kDemoHeaderSize) {
        std::copy_n("KNVD", 4, b.begin());
        std::copy_n(file.kind, 4, b.begin() + 4);
        PutLE32(b.data() + 20, static_cast<std::uint32_t>(b.size()));
        PutLE32(b.data() + 24, DemoCrc32(b.data() + kDemoHeaderSize, b.size() - kDemoHeaderSize));
    }
    if (FILE* f = std::fopen((g_folder / file.name).c_str(), "wb")) {
        if (!b.empty())
            std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    UserPointStore store(u"\\Storage Card\\MyPoint");
    store.Load();
    // Whatever the store made of the file, its bytes are still in the folder: read where they
    // are, kept aside as damaged (".bad") or as an older store once split (".old").
    bool kept = false;
    for (const char* suffix : {"", ".bad", ".old"}) {
        std::error_code ignored;
        const std::filesystem::path p = g_folder / (std::string(file.name) + suffix);
        if (kept || !std::filesystem::is_regular_file(p, ignored))
            continue;
        std::vector<std::uint8_t> now;
        if (FILE* f = std::fopen(p.c_str(), "rb")) {
            std::uint8_t chunk[4096];
            for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
                now.insert(now.end(), chunk, chunk + n);
            std::fclose(f);
        }
        kept = now == b;
    }
    if (!kept)
        std::abort();
    std::uint8_t record[UserPointStore::kRecordBytes] = {};
    record[13] = 255;
    store.Add(u"가족", record);
    std::size_t named = 0;
    for (const UserPointStore::Point& p : store.Points()) {
        named += p.bytes[44] != 0 ? 1 : 0;
        for (int b = 0; b < 3; ++b)
            if (p.blocks[b].size() != UserPointStore::BlockSize(p.bytes, b))
                std::abort();
    }
    for (const UserPointStore::Point& p : store.Points()) {
        std::uint32_t id = 0;
        std::copy_n(p.bytes, 4, reinterpret_cast<std::uint8_t*>(&id));
        const std::u16string group = p.group;
        store.UpdatePoint(group, id, record, nullptr);
        store.DeletePoint(group, id);
        store.RenameGroup(group, u"여행");
        store.DeleteGroup(u"여행");
        break;
    }
    return named > store.Count() ? 1 : 0;
}
