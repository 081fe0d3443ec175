// Every store the navigator reads or writes, through every way its storage can fail, end to end in
// a device tree of the test's own. One start a row: the failure laid on every other store (half
// the stores one start, the other half the next), the navigator started, the screens that read the
// stores opened, a setting changed, the navigator ended. Each time it starts and ends with its
// message (every wait bounded, no signal), what was there and could not be read is left as it was
// (a damaged file may be kept aside whole), the stores not failed change only as a run without a
// failure changes them, a failure of a file read is logged with its name, and nothing failed is
// called saved.
//
// A new store joins with one line of kStores; a new failure with one line of kFailures.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"
#include "support/SmallCard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace storage_hunt {

using namespace navrun;
namespace fs = std::filesystem;

// The stores, by their path below the tree's root, and whether the hunt's moments read them (the
// start-up, the screens Visit opens, the end); a store read only on another screen is still
// failed, and checked but for its log line.
struct Store {
    const char* path;
    bool read;
    // Written by a run without a failure (the settings at the end, say).
    bool written = false;
    // A mirror the program rewrites whole whenever it saves (the last place, a copy of the
    // settings' map section): one that cannot be read is taken from the settings and written anew.
    bool mirror = false;
};
const Store kStores[] = {
    {"UserData/Pelu_config2.bin", true, true},  // the settings file
    {"Quorvanel_PeLu/registry.txt", true, true}, // the registry
    {"UserData/MyPoint/기본.mgf", true},        // the default point group
    {"UserData/MyPoint/사용자카메라.mgf", true}, // the user cameras' group
    {"UserData/MyPoint/친구.mgf", true},        // a point group of the user's
    {"UserData/RecentData.bin", true},          // the recent places
    {"UserData/InputHistory.bin", true},        // the search words typed
    {"UserData/AdminHistory.bin", true},        // the addresses chosen
    {"UserData/UTPEGPOI.bin", false},           // MyBox
    {"UserData/Route/우리집 ~ 회사.rp", false}, // a route file
    {"UserData/Korea.gsr", true},               // the learned routes
    {"UserData/SOI.bin", false},                // the traffic summary's favourites
    {"UserData/Rec/Last.bin", true, true, true}, // the last place
    {"Data/TPEG/TPEG.BIN", true},               // the traffic files
    {"Data/TPEG/TPEGPOI.bin", true, true},      // (what the traffic receiver took)
    {"Data/TPEG/OIL.BIN", false},
    {"UserData/MyPhoto/가족사진.jpg", false},   // a photo the photo records are made from
    {"UserData/splash.wav", true},              // the start sound
};

enum class Failure {
    Absent,
    Empty,
    CutShort, // its first 7 bytes
    CutHalf,
    Folder,
    Fifo,
    Socket,
    Unreadable, // mode 0200, the navigator without the capability to override it: reads fail
    DanglingLink,
    LinkLoop,
    Endless, // a link to /dev/zero
    PastBound, // 1 GiB (sparse): larger than any store's reader takes
    ReadOnly,
    FullCard, // the whole user-data folder on a full card
};

struct Row {
    const char* name;
    Failure failure;
    int part; // the stores failed: those of an even index (0) or an odd one (1)
    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name << row.part; }
};

constexpr Failure kFailures[] = {Failure::Absent, Failure::Empty, Failure::CutShort, Failure::CutHalf,
                                 Failure::Folder, Failure::Fifo, Failure::Socket, Failure::Unreadable,
                                 Failure::DanglingLink, Failure::LinkLoop, Failure::Endless, Failure::PastBound,
                                 Failure::ReadOnly, Failure::FullCard};

const char* NameOf(Failure f)
{
    constexpr const char* kNames[] = {"Absent",     "Empty",        "CutShort", "CutHalf", "Folder",
                                      "Fifo",       "Socket",       "Unreadable", "DanglingLink", "LinkLoop",
                                      "Endless",    "PastBound",    "ReadOnly", "FullCard"};
    return kNames[static_cast<int>(f)];
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (Failure f : kFailures)
        for (int part : {0, 1})
            if (f != Failure::FullCard || part == 0) // the card holds every user store at once
                rows.push_back({NameOf(f), f, part});
    return rows;
}

// Whether the failure leaves something under the name that was there and cannot be read (left as
// it is), or a damaged file (left, or kept aside whole).
// (A link to nothing holds nothing: it is read as a missing file, and may be replaced as one.)
bool Unreadable(Failure f)
{
    return f == Failure::Folder || f == Failure::Fifo || f == Failure::Socket || f == Failure::Unreadable ||
           f == Failure::LinkLoop || f == Failure::Endless || f == Failure::PastBound || f == Failure::ReadOnly;
}
bool Damaged(Failure f) { return f == Failure::CutShort || f == Failure::CutHalf; }

// What lies under a name: its type, mode, link target, size and (a regular file of at most a
// megabyte) bytes.
struct Seen {
    fs::file_type type = fs::file_type::not_found;
    fs::perms perms = fs::perms::none;
    std::string link;
    std::uintmax_t size = 0;
    std::optional<std::string> bytes;
    bool operator==(const Seen&) const = default;
};

Seen Look(const fs::path& p)
{
    Seen s;
    std::error_code error;
    const fs::file_status st = fs::symlink_status(p, error);
    s.type = st.type();
    if (s.type == fs::file_type::not_found)
        return s;
    s.perms = st.permissions();
    if (s.type == fs::file_type::symlink)
        s.link = fs::read_symlink(p, error).string();
    if (s.type == fs::file_type::regular) {
        s.size = fs::file_size(p, error);
        if (s.size <= (1u << 20) && (s.perms & fs::perms::owner_read) != fs::perms::none)
            s.bytes = ReadAll(p);
    }
    return s;
}

std::string Describe(const Seen& s)
{
    return "type " + std::to_string(static_cast<int>(s.type)) + " mode " +
           std::to_string(static_cast<unsigned>(s.perms)) + " link '" + s.link + "' size " + std::to_string(s.size) +
           (s.bytes ? " bytes " + std::to_string(s.bytes->size()) : "");
}

// A short, valid start sound: 16-bit mono PCM, a tenth of a second of silence.
std::string StartSound()
{
    const std::uint32_t rate = 16000, bytes = rate / 10 * 2;
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    return "RIFF" + u32(36 + bytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) +
           u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

class StorageHunt : public NavigatorRun, public ::testing::WithParamInterface<Row> {
protected:
    fs::path At(const std::string& store) const { return fs::path(m_tree.Root()) / store; }

    // The tree every row starts from: the demo user data, the map first, traffic on, a start
    // sound.
    void Lay()
    {
        m_tree.LayDemoUserData();
        StartOnTheMap(m_tree);
        std::ofstream(m_tree.Program("registry.txt"))
            << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
        std::ofstream(m_tree.UserData("splash.wav"), std::ios::binary) << StartSound();
        // The last place: the map section of the settings' defaults.
        CProfile profile;
        profile.Init();
        ProfileDefaults(profile);
        fs::create_directories(m_tree.UserData("Rec"));
        std::ofstream(m_tree.UserData("Rec/Last.bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(profile.Section(PS_MAP)), kMapSectionSize);
        for (const Store& store : kStores)
            ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(At(store.path)))) << store.path << " is laid as a file";
    }

    // Lays the failure on the store: never through a link to the build's files.
    static void Fail(const fs::path& p, Failure f)
    {
        const std::string bytes = ReadAll(p);
        fs::remove(p);
        switch (f) {
        case Failure::Absent:
        case Failure::FullCard:
            if (f == Failure::FullCard)
                std::ofstream(p, std::ios::binary) << bytes;
            break;
        case Failure::Empty:
            std::ofstream(p, std::ios::binary).flush();
            break;
        case Failure::CutShort:
            std::ofstream(p, std::ios::binary) << bytes.substr(0, 7);
            break;
        case Failure::CutHalf:
            std::ofstream(p, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
            break;
        case Failure::Folder:
            fs::create_directory(p);
            break;
        case Failure::Fifo:
            ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
            break;
        case Failure::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            ASSERT_LT(p.string().size(), sizeof addr.sun_path) << p;
            std::strcpy(addr.sun_path, p.c_str());
            ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << p;
            ::close(fd);
            break;
        }
        case Failure::Unreadable:
            std::ofstream(p, std::ios::binary) << bytes;
            fs::permissions(p, fs::perms::owner_write);
            break;
        case Failure::DanglingLink:
            fs::create_symlink(p.filename().string() + ".gone", p);
            break;
        case Failure::LinkLoop:
            fs::create_symlink(p.filename(), p);
            break;
        case Failure::Endless:
            fs::create_symlink("/dev/zero", p);
            break;
        case Failure::PastBound:
            std::ofstream(p, std::ios::binary) << bytes;
            fs::resize_file(p, std::uintmax_t{1} << 30);
            break;
        case Failure::ReadOnly:
            std::ofstream(p, std::ios::binary) << bytes;
            fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        }
    }

    // Reads the navigator's lines until it ended (the time only bounds a hang); its exit code, -1
    // when it ended by a signal or not at all.
    static int WaitForEnd(ChildProcess& navigator, std::chrono::seconds bound)
    {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            if (navigator.ReadLine(1s))
                continue;
            if (const int code = navigator.Wait(0ms); code != -1)
                return code;
        }
        navigator.Signal(SIGKILL);
        return navigator.Wait(10s) == -1 ? -1 : -2;
    }

    // The moments that read and write the stores once the start-up is over: the point list, the
    // recent places, the traffic hub, a setting changed on the map (saved at the end).
    void Visit(ChildProcess& navigator)
    {
        for (const char* menu : {"menu-points", "menu-recent", "menu-traffic", "menu-unified-search", "menu-address"})
            EXPECT_EQ(Peer({"cmd", menu}), "result=1\n") << menu;
        Key(-1);
        (void)navigator;
    }
};

// A run without a failure writes the stores marked written, and only those: the others are the
// ones the rows below hold unchanged.
TEST_F(StorageHunt, ARunWithoutAFailureWritesOnlyTheStoresMarkedWritten)
{
    ASSERT_NO_FATAL_FAILURE(Lay());
    std::map<std::string, Seen> before;
    for (const Store& store : kStores)
        before[store.path] = Look(At(store.path));
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start-up never finished";
    Visit(*navigator);
    Exit(*navigator);
    for (const Store& store : kStores)
        EXPECT_EQ(!(Look(At(store.path)) == before[store.path]), store.written) << store.path;
}

TEST_P(StorageHunt, TheNavigatorStartsAndEndsAndLosesNothing)
{
    const Row row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Lay());
    std::vector<std::string> failed, kept;
    std::map<std::string, bool> read, mirror, written;
    for (std::size_t i = 0; i < std::size(kStores); ++i) {
        const bool user = std::string(kStores[i].path).rfind("UserData/", 0) == 0;
        const bool fails = row.failure == Failure::FullCard ? user : static_cast<int>(i % 2) == row.part;
        (fails ? failed : kept).push_back(kStores[i].path);
        read[kStores[i].path] = kStores[i].read;
        mirror[kStores[i].path] = kStores[i].mirror;
        written[kStores[i].path] = kStores[i].written;
    }
    std::map<std::string, Seen> before;
    for (const std::string& store : kept)
        before[store] = Look(At(store));
    std::map<std::string, std::string> original;
    for (const std::string& store : failed) {
        original[store] = ReadAll(At(store));
        ASSERT_NO_FATAL_FAILURE(Fail(At(store), row.failure)) << store;
        before[store] = Look(At(store));
    }
    if (row.failure == Failure::Unreadable)
        m_launcher = "setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search ";
    if (row.failure == Failure::FullCard) {
        if (const std::string why = SmallCardUnavailable(); !why.empty())
            GTEST_SKIP() << why;
        m_launcher = SmallCardLauncher(WriteSmallCardScript(m_tmp.path()), fs::path(m_tree.Root()) / "UserData", 4u << 20);
    }

    auto navigator = Start();
    const bool started = LogShows(*navigator, "[GPS] port", 60s);
    EXPECT_TRUE(started) << "the start-up never finished";
    if (started) {
        Visit(*navigator);
        EXPECT_EQ(Post(0x401, 122, 101), "posted\n") << "the exit command";
    }
    EXPECT_EQ(WaitForEnd(*navigator, started ? 90s : 5s), 0) << "the navigator's end";
    navigator.reset(); // its transcript written
    const std::string transcript = ReadAll(m_tmp / ("navigator" + std::to_string(m_starts) + ".log"));

    // Left as it was: what could not be read; a damaged file at its place or kept aside whole.
    for (const std::string& store : failed) {
        SCOPED_TRACE(store);
        const Seen now = Look(At(store));
        if (mirror[store]) {
            // (taken from the settings and written anew)
        } else if (row.failure == Failure::PastBound && !(now == before[store])) {
            // A file too large for its reader may be kept aside whole (renamed).
            bool aside = false;
            for (const auto& e : fs::directory_iterator(At(store).parent_path()))
                aside = aside || (e.is_regular_file() && e.file_size() == before[store].size);
            EXPECT_TRUE(aside) << "the file too large is neither in its place nor kept aside";
        } else if (Unreadable(row.failure)) {
            EXPECT_TRUE(now == before[store]) << "was " << Describe(before[store]) << ", is " << Describe(now);
        } else if (Damaged(row.failure)) {
            bool whole = false;
            for (const auto& e : fs::directory_iterator(At(store).parent_path()))
                whole = whole || (e.is_regular_file() && ReadAll(e.path()) == *before[store].bytes);
            EXPECT_TRUE(whole) << "the damaged file is neither in its place nor kept aside";
        }
        // A failure is said: a file there that could not be read, or a damaged one, is named in
        // the log when it was read.
        const std::string leaf = At(store).filename().string();
        // (A file past its bound whose reader takes only the records it states, and leaves it as
        // it is or, a mirror, writes it anew, met no failure.)
        const bool said = Damaged(row.failure) || (Unreadable(row.failure) && row.failure != Failure::ReadOnly &&
                                                   (row.failure != Failure::PastBound || (!mirror[store] && !(now == before[store]))));
        if (read[store] && said) {
            EXPECT_NE(transcript.find(leaf), std::string::npos) << "no line names " << leaf;
        }
        // Nothing failed is called saved.
        for (std::size_t at = transcript.find(leaf); at != std::string::npos; at = transcript.find(leaf, at + 1)) {
            const std::size_t from = transcript.rfind('\n', at) + 1;
            const std::string line = transcript.substr(from, transcript.find('\n', at) - from);
            if (row.failure == Failure::ReadOnly || row.failure == Failure::FullCard) {
                EXPECT_TRUE(line.find(" saved") == std::string::npos || line.find("not") != std::string::npos) << line;
            }
        }
    }
    // The other stores change only as a run without a failure changes them.
    for (const std::string& store : kept) {
        if (written[store])
            continue;
        const Seen now = Look(At(store));
        EXPECT_TRUE(now == before[store]) << store << " was " << Describe(before[store]) << ", is " << Describe(now);
    }
    // Put back what a failure made unreadable for the test's own clean-up.
    for (const std::string& store : failed) {
        std::error_code error;
        if (fs::is_regular_file(fs::symlink_status(At(store), error)))
            fs::permissions(At(store), fs::perms::owner_all, fs::perm_options::add, error);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStore, StorageHunt, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name) + "Part" + std::to_string(info.param.part);
                         });

} // namespace storage_hunt
