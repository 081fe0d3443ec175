// The guidance step over scripted guidance records: which commands each change of the guidance
// state posts to the main window, the gates, the voice items, the records pushed to registered
// programs, and preparation and reset of the guidance state.
#include "nav/CNavi.h"

#include "nav/NavMessages.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "fakes/FakeEngineSet.h"
#include "modules/CModules.h"
#include "nav/FakeGuideRoute.h"
#include "nav/FakeNavHost.h"
#include "platform/Window.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes U32(DWORD v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes Zero(std::size_t n) { return Bytes(n, 0); }

// A guidance record as the engine writes it.
struct Record {
    Bytes bytes = Bytes(CRGData::kRecordSize, 0);
    std::size_t at = 24;
    Record() { std::memcpy(&bytes[1], "RG DATA", 7); }
    Record& Item(BYTE tag, const Bytes& value)
    {
        bytes[at] = tag;
        bytes[at + 1] = static_cast<BYTE>(value.size() + 1);
        std::copy(value.begin(), value.end(), bytes.begin() + static_cast<long>(at) + 2);
        at += 2 + value.size();
        ++bytes[23];
        return *this;
    }
    Record& Kind(BYTE k) { return Item(1, {k}); }
    Record& Image(WORD id) { return Item(3, Cat({Zero(23), {BYTE(id), BYTE(id >> 8)}, Zero(2)})); }
    Record& JunctionView(DWORD id) { return Item(39, Cat({U32(id), Zero(8)})); }
    Record& Lane(std::int32_t lon, std::int32_t lat) { return Item(23, Cat({U32(lon), U32(lat), Zero(36)})); }
    Record& Phrase(const std::u16string& text)
    {
        Bytes v;
        for (char16_t c : text) {
            v.push_back(BYTE(c));
            v.push_back(BYTE(c >> 8));
        }
        return Item(30, v);
    }
    // The next manoeuvre: its distance and its turn code.
    Record& Turn(BYTE code, DWORD metres) { return Item(32, U32(metres)).Item(36, Cat({{code}, Zero(23)})); }
};

class GuidanceStep : public ::testing::Test {
protected:
    GuidanceStep() : m_scope(m_dir / "App")
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        EXPECT_EQ(g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_MM | MODULE_RG | MODULE_RMAN | MODULE_VOICE),
                  1u);
        navi.m_nStartGate = 0;
        navi.m_CurPos.onLink = 1;
        engines.rg.onComputeGuidance = [this](BYTE* out, WORD*, WORD*) {
            std::memcpy(out, next.bytes.data(), next.bytes.size());
        };
        g_Profile.ItemBlock(0)[0] = 1;      // junction detail
        g_Profile.VoiceBlock(0)[VOICE_TYPE] = 1;
        g_Profile.Byte(PS_ROUTEOPT, 5) = 1; // automatic re-route
    }
    ~GuidanceStep() override { g_Modules.UnloadModules(MODULE_ALL); }

    // Runs one step over the record; returns the commands it posted other than CMD_RG_UPDATE, and
    // re-route requests as "route 23/type".
    std::vector<std::string> Step(const Record& r)
    {
        next = r;
        host.frames.clear();
        navi.RGExec();
        std::vector<std::string> out;
        for (const auto& f : host.frames) {
            if (f.message == WM_USER_COMMAND && CommandCode(f.wParam) != CMD_RG_UPDATE)
                out.push_back(std::to_string(CommandCode(f.wParam)) + ":" +
                              (f.lParam > 255 ? std::string("el") : std::to_string(f.lParam)));
            else if (f.message == WM_USER_ROUTE_SEARCH)
                out.push_back("route " + std::to_string(f.wParam) + "/" + std::to_string(f.lParam));
        }
        return out;
    }
    int RgUpdates() const
    {
        int n = 0;
        for (const auto& f : host.frames)
            n += f.message == WM_USER_COMMAND && CommandCode(f.wParam) == CMD_RG_UPDATE;
        return n;
    }

    TempDir m_dir;
    ProgramFolderScope m_scope;
    FakeNavHost host;
    FakeEngineSet engines{g_Modules};
    FakeGuideRoute route;
    CNavi navi;
    Record next;
};

using V = std::vector<std::string>;

TEST_F(GuidanceStep, ChangesOfTheGuidanceStatePostTheirCommandsOnce)
{
    const std::string show = std::to_string(CMD_SHOW_GUIDE_IMAGE) + ":el";
    const std::string hide = std::to_string(CMD_HIDE_GUIDE_IMAGE) + ":el";
    const std::string pane = std::to_string(CMD_GUIDE_ENTER_RGPANE_MODE) + ":el";
    const std::string lane = std::to_string(CMD_LANE_INFO_UPDATE) + ":el";
    const std::string laneClear = std::to_string(CMD_LANE_INFO_CLEAR) + ":el";
    const std::string arrive = std::to_string(CMD_ROUTE_CLEAR) + ":0";
    const std::string exitHighway = std::to_string(CMD_GUIDE_EXIT_HIGHWAY_MODE) + ":0";
    const std::string exitPane = std::to_string(CMD_GUIDE_EXIT_RGPANE_MODE) + ":1";
    route.selected = 0; // a guided route: no free-road panes
    const struct {
        const char* name;
        Record record;
        V commands;
    } steps[] = {
        {"nothing", Record().Kind(0), {}},
        // A picture on the screen closes the highway pane each step.
        {"a guidance picture appears", Record().Kind(0).Image(7), {show, exitHighway}},
        {"another picture replaces it", Record().Kind(0).Image(9), {exitHighway}},
        {"the picture goes", Record().Kind(0), {hide}},
        {"a junction view", Record().Kind(1).JunctionView(5), {pane}},
        {"the same junction view", Record().Kind(1).JunctionView(5), {}},
        // Leaving the junction closes its pane.
        {"lanes ahead", Record().Kind(0).Lane(45700000, 13500000), {exitPane, lane}},
        {"the same lanes", Record().Kind(0).Lane(45700000, 13500000), {}},
        {"lanes end", Record().Kind(0), {laneClear}},
        {"arrival", Record().Kind(6), {arrive}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(Step(s.record), s.commands);
        EXPECT_EQ(RgUpdates(), 1) << "each step ends with the snapshot";
    }
}

TEST_F(GuidanceStep, AnOffRouteEventWaitsForTheUserAndAnyOtherEventCancelsIt)
{
    FakeDebugConsole console;
    route.selected = 0;
    route.routeType = 4;
    const std::string reroute = "route 23/4";
    EXPECT_EQ(Step(Record().Kind(5)), V{reroute}) << "off the route: re-route at once";

    host.canReroute = false; // the user drags the map
    EXPECT_EQ(Step(Record().Kind(5)), V{}) << "reserved";
    host.canReroute = true;
    EXPECT_EQ(Step(Record().Kind(7)), V{reroute}) << "the next kind-7 event runs it";
    EXPECT_EQ(Step(Record().Kind(7)), V{}) << "only once";

    host.canReroute = false;
    Step(Record().Kind(5));
    host.canReroute = true;
    Step(Record().Kind(0));
    EXPECT_TRUE(console.WaitFor(u"예약이 취소되었다 0", 2000));
    EXPECT_EQ(Step(Record().Kind(7)), V{}) << "cancelled";

    // While simulating, leaving the route is only logged and nothing is spoken.
    host.guide.simulating = true;
    EXPECT_EQ(Step(Record().Kind(5).Phrase(u"우회전입니다")), V{});
    EXPECT_TRUE(engines.voice.CallsOf("PlayGuidePhrase").empty());
}

TEST_F(GuidanceStep, GatesAndUnusableRecords)
{
    navi.m_nStartGate = 1;
    Step(Record().Kind(0));
    EXPECT_TRUE(engines.rg.CallsOf("ComputeGuidance").empty()) << "before the first fix nothing is computed";
    host.guide.simulating = true;
    Step(Record().Kind(0));
    EXPECT_EQ(engines.rg.CallsOf("ComputeGuidance").size(), 1u) << "unless simulated driving runs";

    Record broken;
    broken.bytes[1] = 'X';
    next = broken;
    host.frames.clear();
    navi.RGExec();
    ASSERT_EQ(host.frames.size(), 1u);
    EXPECT_EQ(CommandCode(host.frames[0].wParam), CMD_RG_UPDATE);
    EXPECT_EQ(host.frames[0].lParam, 0) << "the viewers clear themselves";

    // A simulated position while simulated driving no longer runs publishes nothing more.
    host.guide.simulating = false;
    navi.m_nStartGate = 0;
    navi.m_CurPos.simMark = 'd';
    EXPECT_EQ(Step(Record().Kind(0).Image(3)), V{});
    EXPECT_EQ(RgUpdates(), 0);
}

TEST_F(GuidanceStep, VoiceItemsArePlayedUnlessAPromptIsPlaying)
{
    Step(Record().Kind(1).Phrase(u"좌회전입니다"));
    const auto calls = engines.voice.CallsOf("PlayGuidePhrase");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "Voice.PlayGuidePhrase(ptr,13)") << "the item's length byte: 12 text bytes and itself";
    engines.voice.Script("IsPlaying", 1);
    Step(Record().Kind(1).Phrase(u"우회전입니다"));
    EXPECT_EQ(engines.voice.CallsOf("PlayGuidePhrase").size(), 1u);
    engines.voice.Script("IsPlaying", 0);
    g_Profile.VoiceBlock(0)[VOICE_TYPE] = 0;
    Step(Record().Kind(1).Phrase(u"우회전입니다"));
    EXPECT_EQ(engines.voice.CallsOf("PlayGuidePhrase").size(), 1u) << "voice type 0: silent";
}

// The items of a step that comes while a prompt still plays are dropped: not made over the
// prompt, nor later once the voice is free (they would speak a distance of the past, or of another
// route's turn); the guidance item is neither asked for nor counted. Each later step makes only its
// own items.
TEST_F(GuidanceStep, AVoiceItemThatComesWhileAPromptPlaysIsDropped)
{
    constexpr BYTE kLeft = 6; // the stand-in engine's left-turn code
    const std::u16string busy = u"700미터 앞에서 좌회전입니다", own = u"좌회전입니다";
    const std::string ownCall = "Voice.PlayGuidePhrase(ptr," + std::to_string(own.size() * 2 + 1) + ")";
    const struct {
        const char* what;
        Record next; // the step once the voice is free
        std::vector<std::string> played;
    } kRows[] = {
        {"a step without an item", Record().Kind(0).Turn(kLeft, 600), {}},
        {"the same turn nearer", Record().Kind(1).Turn(kLeft, 120), {}},
        {"a step with its own item", Record().Kind(1).Turn(kLeft, 40).Phrase(own), {ownCall}},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        host.statistics.clear();
        engines.voice.Script("IsPlaying", 1);
        Step(Record().Kind(0).Turn(kLeft, 650).Phrase(busy).Item(62, U32(7)));
        EXPECT_TRUE(engines.voice.CallsOf("PlayGuidePhrase").empty()) << "not over the prompt playing";
        EXPECT_TRUE(engines.voice.CallsOf("IsGuideAllowed").empty());
        EXPECT_TRUE(host.statistics.empty());
        engines.voice.Script("IsPlaying", 0);
        Step(row.next);
        Step(Record().Kind(0).Turn(kLeft, 30));
        EXPECT_EQ(engines.voice.CallsOf("PlayGuidePhrase"), row.played);
        engines.voice.ClearCalls();
    }
}

// The arrival (event kind 6) ends the route in its own step, so no later step could say it: its
// phrase is made even while another prompt plays (the voice queues it behind that one). With the
// voice free the arrival's step makes all its items, as any other step does.
TEST_F(GuidanceStep, TheArrivalIsSaidWhileAnotherPromptPlays)
{
    const std::u16string arrival = u"목적지에 도착했습니다. 경로 안내를 종료합니다";
    const std::string phraseCall = "Voice.PlayGuidePhrase(ptr," + std::to_string(arrival.size() * 2 + 1) + ")";
    const struct {
        int playing;
        V phrases;
        std::size_t sequences, lanes, guideItems;
    } kRows[] = {
        {1, {phraseCall}, 0, 0, 0}, // only the arrival's phrase goes behind the prompt playing
        {0, {phraseCall}, 1, 1, 1},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.playing);
        engines.voice.ClearCalls();
        engines.voice.Script("IsPlaying", row.playing);
        const V posted = Step(Record().Kind(6).Phrase(arrival).Item(43, {'a', 0}).Item(53, {'b', 0}).Item(62, U32(7)));
        EXPECT_NE(std::find(posted.begin(), posted.end(), std::to_string(CMD_ROUTE_CLEAR) + ":0"), posted.end())
            << "the route cleared";
        EXPECT_EQ(engines.voice.CallsOf("PlayGuidePhrase"), row.phrases);
        EXPECT_EQ(engines.voice.CallsOf("PlayGuideSequence").size(), row.sequences);
        EXPECT_EQ(engines.voice.CallsOf("PlayLaneGuide").size(), row.lanes);
        EXPECT_EQ(engines.voice.CallsOf("IsGuideAllowed").size(), row.guideItems);
    }
    engines.voice.Script("IsPlaying", 0);
}

// A guidance item counts in category 3 as allowed (third u16 counter) or refused (fourth); the
// item's own number is no count.
TEST_F(GuidanceStep, GuidanceItemsAreCountedByTheirAnswer)
{
    const struct {
        int allowed;
        Bytes counters;
    } kRows[] = {{1, {0, 0, 0, 0, 1, 0, 0, 0}}, {0, {0, 0, 0, 0, 0, 0, 1, 0}}};
    for (const auto& row : kRows) {
        host.statistics.clear();
        engines.voice.Script("IsGuideAllowed", row.allowed);
        Step(Record().Kind(1).Item(62, U32(0x01020304)));
        ASSERT_EQ(host.statistics.size(), 1u) << row.allowed;
        EXPECT_EQ(host.statistics[0].first, 3);
        EXPECT_EQ(host.statistics[0].second, row.counters) << row.allowed;
    }
}

TEST_F(GuidanceStep, RecordsGoOnlyToProgramsThatRegisteredForThem)
{
    IsolatedRuntime runtime;
    struct Got {
        ULONG_PTR code;
        WPARAM wParam;
        Bytes bytes;
    };
    std::vector<Got> received;
    RecordingWindow receiver(WS_VISIBLE, nullptr, u"receiver", [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_COPYDATA) {
            const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
            const BYTE* data = static_cast<const BYTE*>(cds->lpData);
            received.push_back({cds->dwData, w, Bytes(data, data + cds->cbData)});
        }
        return std::nullopt;
    });
    RecordingWindow main(WS_VISIBLE, nullptr, u"main");
    host.mainWindow = main.hwnd; // the pushed records name no sender all the same
    auto pump = [&](std::size_t want) {
        for (int i = 0; i < 200 && received.size() < want; ++i) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    Step(Record().Kind(1).Item(32, U32(250)).Item(4, Cat({U32(250), U32(900)})));
    pump(1);
    EXPECT_TRUE(received.empty()) << "nobody registered";
    host.receivers[WM_USER_NAVI_INFO] = receiver.hwnd;
    Step(Record().Kind(1).Item(32, U32(240)).Item(4, Cat({U32(240), U32(890)})));
    pump(1);
    ASSERT_EQ(received.size(), 1u) << "only the navigation record was asked for";
    EXPECT_EQ(received[0].code, WM_USER_NAVI_INFO);
    ASSERT_EQ(received[0].bytes.size(), sizeof(NaviInfoRecord));
    NaviInfoRecord r;
    std::memcpy(&r, received[0].bytes.data(), sizeof r);
    EXPECT_EQ(r.guideDistance, 240u);
    EXPECT_EQ(r.rg.turnDistance, 240u);
    // The guidance record and the position record too, each with wParam 0.
    host.receivers[WM_USER_RG_INFO] = receiver.hwnd;
    host.receivers[kPosRecordRegistration] = receiver.hwnd;
    navi.SendRgInfo();
    navi.SendPosRecord();
    pump(3);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1].code, WM_USER_RG_INFO);
    EXPECT_EQ(received[2].code, WM_USER_POS_RECORD);
    for (const Got& g : received)
        EXPECT_EQ(g.wParam, 0u) << g.code;
}

TEST_F(GuidanceStep, ResetDropsTheSnapshotAndTheStateWhileStepsRun)
{
    route.selected = 0;
    Step(Record().Kind(1).JunctionView(5).Image(4));
    BYTE block[CRGData::kBlockSize];
    ASSERT_TRUE(navi.CopyCurRGData(block));
    // Steps on another thread while the UI thread resets and a third copies the snapshot as the
    // car mark does: the locks keep each whole (ThreadSanitizer sees a read beside the reset).
    std::thread steps([&] {
        for (int i = 0; i < 200; ++i)
            navi.RGExec();
    });
    std::thread reader([&] {
        BYTE seen[CRGData::kBlockSize];
        for (int i = 0; i < 200; ++i)
            navi.CopyCurRGData(seen);
    });
    for (int i = 0; i < 200; ++i)
        navi.ResetGuidance();
    steps.join();
    reader.join();
    navi.ResetGuidance();
    EXPECT_FALSE(navi.CopyCurRGData(block));
    EXPECT_EQ(navi.m_nLastEventKind, -1);
    EXPECT_EQ(navi.m_nPaneCursor[0], -1);
    EXPECT_EQ(navi.m_wGuideImage, 0);
    // The same junction view is entered again after the reset.
    EXPECT_EQ(Step(Record().Kind(1).JunctionView(5)), V{std::to_string(CMD_GUIDE_ENTER_RGPANE_MODE) + ":el"});
}

} // namespace
