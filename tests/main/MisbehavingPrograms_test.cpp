// Other programs that misbehave, end to end against the real navigator: one row a program's fault.
// Each row starts the navigator on a device tree of its own, lets the misbehaving program loose
// while the start notice is up, and checks the same things of every row while it misbehaves: the
// driver's tap on the notice closes it at the next tick of the one-second timer, a tap on the map
// is taken, another program's query is answered, each within its bound; the navigator's memory
// (VmRSS) stays within its bound of what it held before; then the row's own check that every
// answer it had says what was done, nothing was done twice and nothing after a refusal.
//
// A new fault joins with one line of kRows; its program is a function that starts it (raw
// connections to the navigator's window, navpeer, nmea-replay) and returns what keeps it going.
#include "mapscreen/LivingMapConst.h"
#include "platform/IpcFrame.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace misbehaving_programs {

using namespace navrun;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The bounds every row is held to. None is a speed target (bench/ measures those): each is what no
// loaded two-core run of a sound navigator misses, and what a program holding the navigator's
// threads, or its memory, does miss.
constexpr auto kTapBound = 10s;   // a tap's effect on the screen's log
constexpr auto kQueryBound = 10s; // another program's query, answered (navpeer's whole run)
constexpr long kMemoryBoundKiB = 32 << 10; // VmRSS over what the navigator held before the fault

// ui/MapMenu.ui: the map's zoom-in button, and the line its press logs.
constexpr int kZoomInX = 764, kZoomInY = 262;
constexpr const char* kZoomInClick = "{MapMenu} click (4, 5)";

// A connection of the test's own to the navigator's window, speaking the frames of the window
// layer's transport: what a program written without the window layer sends.
class RawPeer {
public:
    explicit RawPeer(const std::string& socketPath)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
        if (m_fd >= 0 && ::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawPeer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    bool ok() const { return m_fd >= 0; }

    // A WM_COPYDATA frame: code, sender window id and payload.
    static std::vector<std::uint8_t> CopyData(std::uint64_t code, std::uint64_t sender,
                                              const std::vector<std::uint8_t>& payload)
    {
        IpcFrame frame;
        frame.kind = IpcFrame::Kind::CopyData;
        frame.message = 0x004A;
        frame.wParam = sender;
        frame.dwData = code;
        return frame.Encode(payload.data(), payload.size());
    }
    // Writes the bytes whole (false when the navigator closed the connection or took none of them
    // within the bound, which only bounds a hang).
    bool Write(const std::vector<std::uint8_t>& bytes, std::size_t count = SIZE_MAX)
    {
        count = std::min(count, bytes.size());
        for (std::size_t at = 0; at < count;) {
            pollfd p{m_fd, POLLOUT, 0};
            if (::poll(&p, 1, 60000) <= 0)
                return false;
            const ssize_t n = ::send(m_fd, bytes.data() + at, count - at, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (n <= 0)
                return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }
    // The next Result frame's value; nothing when the connection ended (or nothing came within the
    // bound, which only bounds a hang).
    std::optional<std::int64_t> Result(std::chrono::milliseconds bound = 60s)
    {
        std::uint8_t header[IpcFrame::kHeaderSize];
        std::size_t got = 0;
        const auto end = Clock::now() + bound;
        while (got < sizeof header) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{m_fd, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
                return std::nullopt;
            const ssize_t n = ::recv(m_fd, header + got, sizeof header - got, MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (n <= 0)
                return std::nullopt;
            got += static_cast<std::size_t>(n);
        }
        IpcFrame frame;
        std::uint32_t length = 0;
        if (IpcFrame::DecodeHeader(header, sizeof header, frame, length) != IpcFrame::Status::Ok ||
            frame.kind != IpcFrame::Kind::Result)
            return std::nullopt;
        return frame.lParam;
    }
    // True once the navigator has closed the connection (within the bound).
    bool Closed(std::chrono::milliseconds bound = 60s)
    {
        const auto end = Clock::now() + bound;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{m_fd, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
                return false;
            std::uint8_t b[4096];
            const ssize_t n = ::recv(m_fd, b, sizeof b, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                return true;
        }
    }

private:
    int m_fd = -1;
};

class MisbehavingPrograms;

// What a misbehaving program leaves running until the row ends (its processes, connections and
// threads), what waits until it has done its harm (once the notice is away: the row's figures are
// taken then), and its own check, made after the common ones while it still misbehaves.
struct Misbehaviour {
    std::vector<std::unique_ptr<ChildProcess>> programs;
    std::vector<std::unique_ptr<RawPeer>> peers;
    std::function<void()> settle;
    std::function<void()> check;
};
using Program = Misbehaviour (*)(MisbehavingPrograms& run);

struct Row {
    const char* name;
    Program program;
    // A receiver plays a car standing on the demo street from before the navigator starts (it
    // reads its port at the start): one fix a second, over and over.
    bool gps = false;
    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

class MisbehavingPrograms : public NavigatorRun, public ::testing::WithParamInterface<Row> {
public:
    MisbehavingPrograms()
    {
        // The map's buttons stay up ("지도버튼숨김" off): a row whose program takes longer than the
        // buttons' 20 seconds to do its harm (250 large requests under the sanitizers) still finds
        // the zoom-in button where the driver's tap lands, not the map under it.
        StartOnTheMap(m_tree, [](CProfile& profile) { profile.Byte(PS_SCREEN, kScreenHideButtons) = 0; });
        // The address sanitizer keeps freed blocks aside (256 MiB by default) before it reuses or
        // unmaps them: a small quarantine lets the navigator's resident memory show what it holds.
        for (std::string& e : m_env)
            if (e.rfind("ASAN_OPTIONS=", 0) == 0)
                e += ":quarantine_size_mb=4";
    }

    // The socket of the navigator's window, from the descriptions in the runtime folder.
    std::string WindowSocket()
    {
        for (const auto& entry : fs::directory_iterator(m_tmp / "run")) {
            if (entry.path().extension() != ".win")
                continue;
            const std::string bytes = ReadAll(entry.path());
            IpcFrame frame;
            std::u16string className, title;
            if (IpcFrame::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), frame) ==
                    IpcFrame::Status::Ok &&
                IpcFrame::DecodeWindowInfo(frame.payload, className, title) && title == u"PeLu" &&
                frame.dwData == static_cast<std::uint64_t>(m_navigator->pid()))
                return fs::path(entry.path()).replace_extension(".sock").string();
        }
        return {};
    }
    std::unique_ptr<RawPeer> Connect()
    {
        auto peer = std::make_unique<RawPeer>(WindowSocket());
        EXPECT_TRUE(peer->ok()) << "a connection to the navigator's window";
        return peer;
    }

    // The navigator's log: every line read so far is kept, so that a row's check finds a line the
    // common checks read past.
    bool Logged(const std::string& text, std::chrono::milliseconds bound = 60s)
    {
        for (std::size_t i = 0; i < m_log.size(); ++i)
            if (m_log[i].find(text) != std::string::npos)
                return true;
        for (const auto end = Clock::now() + bound; Clock::now() < end;) {
            const auto line = m_navigator->ReadLine(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
            if (!line)
                return false;
            m_log.push_back(*line);
            if (line->find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // Keeps the lines that come within the time (a wait for the next one, not for the program).
    void ReadOn(std::chrono::milliseconds time)
    {
        if (const auto line = m_navigator->ReadLine(time))
            m_log.push_back(*line);
    }
    // How long until the action's line is logged once more than before it (at most a minute; the
    // caller checks that it came).
    std::chrono::milliseconds UntilLogged(const std::string& text, const std::function<void()>& action,
                                          bool* came = nullptr)
    {
        const int before = Count(text);
        const auto at = Clock::now();
        action();
        while (Count(text) == before && Clock::now() < at + 60s)
            ReadOn(100ms);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - at);
        const bool logged = Count(text) > before;
        if (came)
            *came = logged;
        EXPECT_TRUE(logged) << "\"" << text << "\" never logged";
        return took;
    }
    // Lines holding text among those logged by now.
    int Count(const std::string& text)
    {
        while (const auto line = m_navigator->ReadLine(0ms))
            m_log.push_back(*line);
        int n = 0;
        for (const std::string& line : m_log)
            n += line.find(text) != std::string::npos;
        return n;
    }
    // The navigator's resident memory, KiB.
    long ResidentKiB()
    {
        std::ifstream in("/proc/" + std::to_string(m_navigator->pid()) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                return std::atol(line.c_str() + 6);
        return -1;
    }
    using NavigatorRun::HandPace;
    using NavigatorRun::Key;
    using NavigatorRun::Peer;
    using NavigatorRun::Replay;
    const std::vector<std::string>& Env() const { return m_env; }

protected:
    void TearDown() override
    {
        if (m_navigator && m_navigator->running())
            m_navigator->Signal(SIGTERM), m_navigator->Wait(30s);
        m_navigator.reset();
        NavigatorRun::TearDown();
    }

    std::unique_ptr<ChildProcess> m_navigator;
    std::vector<std::string> m_log;
};

// ---- The misbehaving programs ----

// The record of set-total-distance: u32 kilometres.
std::vector<std::uint8_t> Km(std::uint32_t km)
{
    return {static_cast<std::uint8_t>(km), static_cast<std::uint8_t>(km >> 8), static_cast<std::uint8_t>(km >> 16),
            static_cast<std::uint8_t>(km >> 24)};
}

// A thread of a misbehaving program, joined however the row ends.
class Joined {
public:
    explicit Joined(std::function<void()> body) : m_thread(std::move(body)) {}
    ~Joined() { Join(); }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

// A program that sends a large request and stops in the middle of it, holding its connection: the
// navigator drops it once the frame has not come whole in time, and serves everyone else meanwhile.
Misbehaviour StallsMidFrame(MisbehavingPrograms& run)
{
    Misbehaviour m;
    m.peers.push_back(run.Connect());
    const auto frame = RawPeer::CopyData(1072, 0, std::vector<std::uint8_t>(IpcFrame::kMaxPayload, 0x5A));
    EXPECT_TRUE(m.peers.back()->Write(frame, frame.size() / 2)) << "half the frame";
    RawPeer* stalled = m.peers.back().get();
    m.check = [&run, stalled] {
        EXPECT_TRUE(run.Logged("not complete within")) << "the stalled frame is refused and logged";
        EXPECT_TRUE(stalled->Closed()) << "the stalled connection is dropped";
        EXPECT_EQ(run.Count("CMD_SET_DESTINATION"), 0) << "nothing of the stalled request was done";
    };
    return m;
}

// ---- Programs that stop reading or answering, and floods ----

// The runtime folder the navigator and its peers share.
std::string RunFolder(MisbehavingPrograms& run)
{
    for (const std::string& e : run.Env())
        if (e.rfind("NAV_RUNTIME_DIR=", 0) == 0)
            return e.substr(std::strlen("NAV_RUNTIME_DIR="));
    return {};
}

// A window registered by the test's own process that never takes a connection, so never reads nor
// answers: its socket listens with room for `backlog` connections, which the test may fill itself.
class DeafWindow {
public:
    DeafWindow(const std::string& folder, const std::u16string& className, const std::u16string& title,
               std::uint64_t id, int backlog, bool fill)
        : m_base(folder + "/w" + std::to_string(::getpid()) + "-" + Hex(id))
    {
        m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, (m_base + ".sock").c_str(), sizeof addr.sun_path - 1);
        EXPECT_EQ(::bind(m_listen, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(m_listen, backlog), 0);
        while (fill) { // connections nobody takes, up to the last room
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
                ::close(fd);
                break;
            }
            m_filled.push_back(fd);
        }
        IpcFrame info;
        info.kind = IpcFrame::Kind::Window;
        info.wParam = id;
        info.dwData = static_cast<std::uint64_t>(::getpid());
        info.payload = IpcFrame::EncodeWindowInfo(className, title);
        const auto bytes = info.Encode();
        std::ofstream(m_base + ".win", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~DeafWindow()
    {
        ::unlink((m_base + ".win").c_str());
        ::unlink((m_base + ".sock").c_str());
        for (int fd : m_filled)
            ::close(fd);
        ::close(m_listen);
    }
    DeafWindow(const DeafWindow&) = delete;
    DeafWindow& operator=(const DeafWindow&) = delete;

private:
    static std::string Hex(std::uint64_t v)
    {
        char s[32];
        std::snprintf(s, sizeof s, "%llx", static_cast<unsigned long long>(v));
        return s;
    }
    std::string m_base;
    int m_listen = -1;
    std::vector<int> m_filled;
};

// Requests one after another on one connection, each sent when the last is answered; the check that
// every one was answered "done" (1) within the bound. A navigator waiting a second (or three) on a
// deaf window for each misses it by far; a sound one answers them all within a fraction of it.
constexpr int kBurst = 20;
constexpr auto kBurstBound = 10s;
void BurstAnsweredInTime(MisbehavingPrograms& run, std::uint64_t code, std::uint64_t sender,
                         const std::vector<std::uint8_t>& payload)
{
    const auto peer = run.Connect();
    const auto frame = RawPeer::CopyData(code, sender, payload);
    const auto start = Clock::now();
    int done = 0;
    for (int i = 0; i < kBurst; ++i)
        done += peer->Write(frame) && peer->Result() == 1;
    const auto took = Clock::now() - start;
    EXPECT_EQ(done, kBurst) << "requests " << code << " answered done";
    EXPECT_LE(took, kBurstBound) << kBurst << " requests " << code;
    std::printf("[ figures  ] %d requests %llu one after another: %lld ms\n", kBurst,
                static_cast<unsigned long long>(code),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

// The figures a stalled program must not move, printed beside the time each takes with no such
// program (the figure a driver or a program notices). The tests assert only the generous bounds
// above: the bursts are what a navigator that waits on the stalled program once a request misses.
// The menu key until the main menu is drawn. The figure includes the start of navpeer, which
// posts the key: the well-behaved row shows what that adds.
constexpr long kMenuKeyTargetMs = 50;
constexpr long kReturnToMapTargetMs = 200; // return-to-map, answered
constexpr long kQueryTargetMs = 200;       // a query of navpeer (its start included)
constexpr long kLineTargetMs = 30;         // a request that logs a line, answered

void PrintFigure(const char* what, std::chrono::milliseconds took, long targetMs)
{
    std::printf("[ figures  ] %s: %lld ms (target %ld ms)\n", what, static_cast<long long>(took.count()), targetMs);
}

// The driver's menu key opens the main menu, and another program's return-to-map closes it: each
// broadcasts what the screen shows to every registered window.
void MenuAndBackToTheMap(MisbehavingPrograms& run, const std::string& beside)
{
    MisbehavingPrograms::HandPace();
    const auto menu = run.UntilLogged("{Menu} drawn 0", [&run] { run.Key(-14); });
    EXPECT_LE(menu, kTapBound) << "the menu key";
    PrintFigure(("the menu key " + beside).c_str(), menu, kMenuKeyTargetMs);
    const auto at = Clock::now();
    const std::string answer = run.Peer({"cmd", "return-to-map"});
    const auto back = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - at);
    EXPECT_EQ(answer, "result=1\n");
    EXPECT_LE(back, kQueryBound) << "return-to-map";
    PrintFigure(("return-to-map " + beside).c_str(), back, kReturnToMapTargetMs);
}

// Every registered window gets the navigator's broadcasts; this one takes no connection (its room
// is full), as a program that stopped does once its connections pile up. Each post to it fails at
// once: a request that broadcasts is answered at once, and so are the driver's menu key and a
// return to the map, which broadcast what the screen shows.
Misbehaviour NeverReadsItsBroadcasts(MisbehavingPrograms& run)
{
    Misbehaviour m;
    auto deaf = std::make_shared<DeafWindow>(RunFolder(run), u"DeafClass", u"Deaf", 0xDEAF, 0, true);
    m.check = [&run, deaf] {
        BurstAnsweredInTime(run, 1087, 0, {}); // each broadcasts BM_NOTIFY_1042
        EXPECT_TRUE(run.Logged("fail: it takes no connection")) << "the refused posts are logged";
        MenuAndBackToTheMap(run, "beside a window that never reads");
    };
    return m;
}

// A window that takes the navigator's replies and never answers them: each request naming it as
// its sender is answered at once, however many come, and another program's query behind four of
// them is answered in its usual time.
Misbehaviour NeverAnswersItsReplies(MisbehavingPrograms& run)
{
    Misbehaviour m;
    constexpr std::uint64_t kId = 0xA11CE;
    auto deaf = std::make_shared<DeafWindow>(RunFolder(run), u"MuteClass", u"Mute", kId, 128, false);
    m.check = [&run, deaf] {
        BurstAnsweredInTime(run, 1074, kId, {}); // each sends the start name back to the window
        EXPECT_TRUE(run.Logged("has not answered in time")) << "the window that stalled is logged";
        std::vector<std::unique_ptr<RawPeer>> four;
        for (int i = 0; i < 4; ++i) {
            four.push_back(run.Connect());
            EXPECT_TRUE(four.back()->Write(RawPeer::CopyData(1074, kId, {})));
        }
        const auto at = Clock::now();
        EXPECT_EQ(run.Peer({"query", "screen-state"}), "screen-state state=0\n");
        const auto query = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - at);
        EXPECT_LE(query, kQueryBound) << "the query behind four requests";
        for (auto& peer : four)
            EXPECT_EQ(peer->Result(), std::optional<std::int64_t>(1)) << "each of the four answered done";
        PrintFigure("a query behind four requests whose windows never answer", query, kQueryTargetMs);
    };
    return m;
}

// A debug console that never answers: no line of the debug log waits on it more than once.
Misbehaviour ConsoleNeverAnswers(MisbehavingPrograms& run)
{
    Misbehaviour m;
    auto deaf = std::make_shared<DeafWindow>(RunFolder(run), u"_DEBUG_CONSOLE_CLASS", u"Debug Console", 0xC0, 128, false);
    m.check = [&run, deaf] {
        BurstAnsweredInTime(run, 1069, 0, {3, 0, 0, 0}); // each logs "***Set_Volume_level 3"
        const auto peer = run.Connect();
        const auto at = Clock::now();
        EXPECT_TRUE(peer->Write(RawPeer::CopyData(1069, 0, {3, 0, 0, 0})));
        EXPECT_EQ(peer->Result(), std::optional<std::int64_t>(1));
        const auto line = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - at);
        EXPECT_LE(line, kQueryBound) << "a request that logs a line";
        PrintFigure("a request that logs a line beside a debug console that never answers", line, kLineTargetMs);
    };
    return m;
}

// Programs that each send their next request the moment the last is answered (one thread each,
// on connections of the test's own) until the row's check ends them. Each asks about a place of the
// demo city, over and over: the name of its area (1196), which looks it up in the map data; or
// shows a place of its own on the map (1070) and asks for its address (1080), each of which redraws
// the map on the window's thread, so that requests wait while one is served and the queue of
// requests never runs empty. Every answer must be "done".
class Flood {
public:
    Flood(MisbehavingPrograms& run, int programs, std::vector<std::uint64_t> codes)
    {
        for (int i = 0; i < programs; ++i)
            m_peers.push_back(run.Connect());
        for (int i = 0; i < programs; ++i)
            m_threads.emplace_back([this, p = m_peers[static_cast<std::size_t>(i)].get(), codes, i] { Run(*p, codes, i); });
    }
    ~Flood() { Stop(); }
    // Ends the flood; the answers it had, and whether each said "done".
    std::pair<long, bool> Stop()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
        return {m_answers.load(), m_allDone.load()};
    }

private:
    // A place of the demo city (system units, little-endian).
    static std::vector<std::uint8_t> Place(std::int32_t lon, std::int32_t lat)
    {
        std::vector<std::uint8_t> place(8);
        const std::int32_t lonLat[2] = {lon, lat};
        std::memcpy(place.data(), lonLat, sizeof lonLat);
        return place;
    }
    void Run(RawPeer& peer, const std::vector<std::uint64_t>& codes, int program)
    {
        // Two places of this program's own, a few kilometres apart, each shown in turn: no other
        // program's, so that each showing moves the map (a place already shown is answered 0) and
        // draws it anew.
        constexpr std::int32_t kLon = 45697537, kLat = 13509106, kApart = 9000;
        std::vector<std::vector<std::uint8_t>> frames[2];
        for (int turn = 0; turn < 2; ++turn)
            for (std::uint64_t code : codes)
                frames[turn].push_back(RawPeer::CopyData(code, 0, Place(kLon + program * 200, kLat + turn * kApart)));
        for (std::size_t n = 0; !m_stop; ++n) {
            const auto& frame = frames[(n / codes.size()) % 2][n % codes.size()];
            if (!peer.Write(frame))
                return;
            const auto r = peer.Result();
            if (!r)
                return;
            ++m_answers;
            if (*r != 1)
                m_allDone = false;
        }
    }
    std::vector<std::unique_ptr<RawPeer>> m_peers;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_answers{0};
    std::atomic<bool> m_allDone{true};
    std::vector<std::thread> m_threads;
};

template <int kPrograms, std::uint64_t... kCodes>
Misbehaviour Floods(MisbehavingPrograms& run)
{
    Misbehaviour m;
    auto flood = std::make_shared<Flood>(run, kPrograms, std::vector<std::uint64_t>{kCodes...});
    m.check = [flood] {
        const auto [answers, allDone] = flood->Stop();
        EXPECT_GT(answers, 0) << "the flood was served";
        EXPECT_TRUE(allDone) << "every answer of the flood says done";
        std::string codes;
        for (std::uint64_t code : {kCodes...})
            codes += " " + std::to_string(code);
        std::printf("[ figures  ] %d programs flooding with%s: %ld requests answered\n", kPrograms, codes.c_str(),
                    answers);
    };
    return m;
}

// 250 programs, each sending a request of 1 MiB and keeping its connection open once answered: the
// navigator keeps no request's bytes once it is answered. Each is answered 0 (the code names no
// request: nothing is done).
Misbehaviour HoldsLargeRequestsOpen(MisbehavingPrograms& run)
{
    constexpr int kPrograms = 250;
    auto m = std::make_shared<Misbehaviour>();
    auto answers = std::make_shared<std::vector<std::optional<std::int64_t>>>();
    const std::string socket = run.WindowSocket();
    auto sending = std::make_shared<Joined>([m, answers, socket] {
        const auto frame = RawPeer::CopyData(1, 0, std::vector<std::uint8_t>(IpcFrame::kMaxPayload, 0x5A));
        for (int i = 0; i < kPrograms; ++i) {
            auto peer = std::make_unique<RawPeer>(socket);
            answers->push_back(peer->ok() && peer->Write(frame) ? peer->Result() : std::nullopt);
            m->peers.push_back(std::move(peer));
        }
    });
    Misbehaviour out;
    out.settle = [sending] { sending->Join(); };
    out.check = [m, answers] {
        ASSERT_EQ(answers->size(), static_cast<std::size_t>(kPrograms));
        for (std::size_t i = 0; i < answers->size(); ++i)
            EXPECT_EQ((*answers)[i], std::optional<std::int64_t>(0)) << "program " << i << ": answered, nothing done";
        m->peers.clear();
    };
    return out;
}

// 1,100 programs, each sending one request under a sender window of its own, beside a program that
// registered once for the position and guidance records and sends nothing more: the receiver keeps
// getting its records.
Misbehaviour NewSendersBesideAReceiver(MisbehavingPrograms& run)
{
    constexpr int kSenders = 1100;
    Misbehaviour m;
    m.programs.push_back(std::make_unique<ChildProcess>(kNavpeer, std::vector<std::string>{"watch", "--register", "pos,rg"},
                                                        run.Env()));
    ChildProcess* receiver = m.programs.back().get();
    EXPECT_TRUE(receiver->WaitForLine("ready", 60s)) << "the receiver's registrations";
    m.peers.push_back(run.Connect());
    RawPeer* senders = m.peers.back().get();
    int answered = 0;
    for (int i = 0; i < kSenders; ++i)
        answered += senders->Write(RawPeer::CopyData(1, 0x7000000 + static_cast<std::uint64_t>(i), {1, 2, 3, 4})) &&
                    senders->Result() == std::optional<std::int64_t>(0);
    EXPECT_EQ(answered, kSenders) << "each sender answered 0: nothing done";
    m.check = [&run, receiver] {
        // Records pushed once the senders were served (the first fixes come after the notice).
        while (receiver->ReadLine(0ms)) {
        }
        EXPECT_TRUE(receiver->WaitForLine("position ", 60s)) << "the receiver's position records stopped";
        // Its program ends without a word: the receiver is dropped once a record finds it gone.
        receiver->Signal(SIGKILL);
        EXPECT_TRUE(run.Logged("the position receiver's window is gone: dropped")) << "the gone receiver";
    };
    return m;
}

// A program that writes its second request before it has read the answer to the first, on one
// connection: no answer is lost, and each answer says what was done.
Misbehaviour TwoRequestsOnOneConnection(MisbehavingPrograms& run)
{
    Misbehaviour m;
    m.peers.push_back(run.Connect());
    RawPeer* peer = m.peers.back().get();
    auto both = RawPeer::CopyData(1073, 0, Km(111));
    const auto second = RawPeer::CopyData(1073, 0, Km(222));
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_TRUE(peer->Write(both));
    m.check = [&run, peer] {
        const auto first = peer->Result();
        const auto then = peer->Result();
        EXPECT_EQ(first, std::optional<std::int64_t>(1)) << "the first request's answer";
        // The second is answered (set), or refused with the connection closed (not set).
        const std::string total = run.Peer({"query", "total-distance"});
        if (then) {
            EXPECT_EQ(*then, 1);
            EXPECT_EQ(total, "total-distance km=222\n");
        } else {
            EXPECT_TRUE(peer->Closed()) << "neither answered nor refused";
            EXPECT_TRUE(run.Logged("sent before the answer to its last one")) << "the refusal's log line";
            EXPECT_EQ(total, "total-distance km=111\n") << "a refused request was carried out";
        }
    };
    return m;
}

// The neighbour of every fault: a program that reads each answer before its next request, one of
// them as large as a request may be. Each answer says what was done.
Misbehaviour BehavesWell(MisbehavingPrograms& run)
{
    Misbehaviour m;
    m.peers.push_back(run.Connect());
    RawPeer* peer = m.peers.back().get();
    EXPECT_TRUE(peer->Write(RawPeer::CopyData(1, 0, std::vector<std::uint8_t>(IpcFrame::kMaxPayload, 0x5A))));
    EXPECT_EQ(peer->Result(), std::optional<std::int64_t>(0)) << "a request of no code: nothing done";
    EXPECT_TRUE(peer->Write(RawPeer::CopyData(1073, 0, Km(333))));
    EXPECT_EQ(peer->Result(), std::optional<std::int64_t>(1));
    m.check = [&run] {
        EXPECT_EQ(run.Peer({"query", "total-distance"}), "total-distance km=333\n");
        MenuAndBackToTheMap(run, "of the program that behaves");
    };
    return m;
}

const Row kRows[] = {
    {"WellBehaved", &BehavesWell},
    {"StalledMidFrame", &StallsMidFrame},
    {"LargeRequestsHeldOpen", &HoldsLargeRequestsOpen},
    {"NewSendersBesideAReceiver", &NewSendersBesideAReceiver, true},
    {"TwoRequestsOnOneConnection", &TwoRequestsOnOneConnection},
    {"NeverReadsBroadcasts", &NeverReadsItsBroadcasts},
    {"NeverAnswersReplies", &NeverAnswersItsReplies},
    {"DebugConsoleNeverAnswers", &ConsoleNeverAnswers},
    {"TwentyProgramsFlooding", &Floods<20, 1196>},
    {"HundredProgramsFlooding", &Floods<100, 1196>},
    {"TwentyProgramsFloodingWithRedraws", &Floods<20, 1070, 1080>},
    {"HundredProgramsFloodingWithRedraws", &Floods<100, 1070, 1080>},
};

TEST_P(MisbehavingPrograms, TheDriverAndOtherProgramsAreServedWithinTheirBoundsAndEveryAnswerIsTrue)
{
    std::unique_ptr<ChildProcess> gps;
    if (GetParam().gps)
        gps = Replay(StandingLog(60), 1, {"--loop"});
    m_navigator = Start();
    ASSERT_TRUE(WaitForWindow()) << "the navigator's window";
    // The notice is up: the start-up has loaded what the run holds.
    ASSERT_TRUE(Logged("{Voice} 음성안내: 안전 운전 하십시오.")) << "the start notice";
    const long before = ResidentKiB();

    Misbehaviour m = GetParam().program(*this);

    // The driver's tap on the notice; the next tick of the one-second timer closes it.
    auto at = Clock::now();
    Tap(400, 240);
    ASSERT_TRUE(Logged("[GPS] port", 60s)) << "the notice never closed";
    const auto timer = Clock::now() - at;
    EXPECT_LE(timer, kTapBound) << "the tap on the notice and the timer's next tick";

    if (m.settle)
        m.settle();

    // A tap on the map's zoom-in button (ui/MapMenu.ui 4:5).
    HandPace();
    const int clicks = Count(kZoomInClick);
    at = Clock::now();
    Tap(kZoomInX, kZoomInY);
    while (Count(kZoomInClick) == clicks && Clock::now() < at + 60s)
        ReadOn(100ms);
    const auto tap = Clock::now() - at;
    EXPECT_GT(Count(kZoomInClick), clicks) << "the tap on the map was not taken";
    EXPECT_LE(tap, kTapBound) << "the tap on the map";

    // Another program's query.
    at = Clock::now();
    EXPECT_EQ(Peer({"query", "screen-state"}), "screen-state state=0\n");
    const auto query = Clock::now() - at;
    EXPECT_LE(query, kQueryBound) << "another program's query";

    const long after = ResidentKiB();
    EXPECT_LE(after - before, kMemoryBoundKiB) << "VmRSS " << before << " KiB before, " << after << " KiB after";
    std::printf("[ figures  ] %s: notice tap and tick %lld ms, map tap %lld ms, query %lld ms, VmRSS %ld -> %ld KiB\n",
                GetParam().name, static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(timer).count()),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(tap).count()),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(query).count()), before, after);

    if (m.check)
        m.check();
    m.peers.clear();
    m.programs.clear();
    Exit(*m_navigator);
}

INSTANTIATE_TEST_SUITE_P(Rows, MisbehavingPrograms, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace misbehaving_programs
