// Route files through route control and the real stand-ins: a selected route saved under a name and
// as the recent route, turn-by-turn routes only copied, names that would leave the Route folder
// refused, a saved file read back to its points (a new search asked for under the file's name),
// files of another kind refused, and one load at a time.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <sys/stat.h>

#include "app/FrameMessages.h"
#include "modules/CModules.h"
#include "nav/CRouteSearch.h"
#include "nav/IRouteHost.h"
#include "base/Profile.h"
#include "platform/Clock.h"
#include "platform/DevicePath.h"
#include "platform/Text.h"
#include "support/DemoRoot.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"
#include "support/RecordingWindow.h"

namespace {

namespace fs = std::filesystem;

// What route control tells the main window about a route file.
struct FileHost : IRouteHost {
    HWND window = nullptr;
    std::u16string failure, pending;
    HWND MainWindow() override { return window; }
    void SetRouteFileFailure(const char16_t* text, const char16_t* title) override { failure = text; }
    void SetPendingRouteName(const char16_t* name) override { pending = name; }
};

class RouteFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.made);
        ASSERT_EQ(g_Modules.LoadModules(MODULE_STARTUP), 1u) << Utf16ToUtf8(g_Modules.ErrorText());
        ASSERT_EQ(g_Modules.InitModules(MODULE_STARTUP, 0), 1u) << Utf16ToUtf8(g_Modules.ErrorText());
        host.window = reply.hwnd;
        RouteHost::Set(&host);
        g_RP.Init();
        g_RP.StartThread();
        const LonLat start{45696680, 13505214}, goal{45708920, 13514944};
        g_RP.SetStartPos(&start, 1);
        g_RP.SetGoalPos(&goal, 0, 0);
        g_RP.RequestSearch(reply.hwnd, ROUTE_TYPE_RECOMMENDED);
        ASSERT_TRUE(Pump(WM_USER_WORKER_RESULT, 10000));
        g_RP.SetActiveRoute(0);
        ASSERT_EQ(g_RP.RouteSelect(0, 0), 1);
    }
    void TearDown() override
    {
        g_RP.JoinRouteFileThread();
        g_RP.Stop();
        RouteHost::Set(nullptr);
        g_Modules.CloseModules(MODULE_STARTUP);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    bool Pump(UINT message, DWORD ms)
    {
        const DWORD begin = GetTickCount();
        do {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            if (!reply.Of(message).empty())
                return true;
            Sleep(10);
        } while (GetTickCount() - begin < ms);
        return false;
    }
    fs::path Route(const std::string& name) const { return root.UserData("Route") / name; }
    // The device path the route menus hand over (its components matched without regard to case).
    static std::u16string Device(const std::string& name)
    {
        return std::u16string(g_Profile.UserDataFolder()) + u"\\Route\\" + Utf8ToUtf16(name);
    }

    IsolatedRuntime runtime;
    DemoRoot root;
    RecordingWindow reply;
    FileHost host;
};

TEST_F(RouteFiles, SavedUnderANameAndAsTheRecentRoute)
{
    EXPECT_EQ(g_RP.SaveRouteFile(u"최근경로"), 1);
    EXPECT_TRUE(fs::exists(Route("최근경로.rp")));
    EXPECT_EQ(g_RP.RouteFileExists(u"최근경로"), 0); // never reported, so it is never asked about
    EXPECT_EQ(g_RP.RouteFileExists(u"집"), 0);
    EXPECT_EQ(g_RP.SaveRouteFile(u"집"), 1);
    EXPECT_EQ(g_RP.RouteFileExists(u"집"), 1);
    for (const char16_t* refused : {u"../집", u"a\\b", u"a/b", u""}) {
        EXPECT_EQ(g_RP.SaveRouteFile(refused), 0) << Utf16ToUtf8(refused);
        EXPECT_EQ(g_RP.RouteFileExists(refused), 0);
    }
    const std::u16string tooLong(300, u'가');
    EXPECT_EQ(g_RP.SaveRouteFile(tooLong.c_str()), 0);
}

TEST_F(RouteFiles, TurnByTurnRoutesAreOnlyCopied)
{
    g_RP.m_RouteRecord[0].byTurnByTurn = 1;
    EXPECT_EQ(g_RP.SaveRouteFile(u"최근경로"), 0);
    EXPECT_EQ(g_RP.SaveRouteFile(u"회사"), 0); // no recent turn-by-turn route to copy
    std::ofstream(Route("최근경로.tbt")) << "turn by turn";
    EXPECT_EQ(g_RP.SaveRouteFile(u"회사"), 1);
    EXPECT_EQ(g_RP.RouteFileExists(u"회사"), 1);
    EXPECT_EQ(g_RP.SaveRouteFile(u"회사"), 0); // the copy never overwrites
    g_RP.m_RouteRecord[0].byTurnByTurn = 0;
    EXPECT_FALSE(fs::exists(Route("회사.rp")));
}

// The stand-in keeps the points: loading gives back the start and the goal and asks for a new search
// under the file's name. The extension counts in any case; other kinds are refused.
TEST_F(RouteFiles, ReadBackToItsPointsOrRefused)
{
    ASSERT_EQ(g_RP.SaveRouteFile(u"집"), 1);
    const RoutePoint start = *g_RP.GetStart(), goal = *g_RP.GetGoal();
    g_RP.ClearAll(0);
    EXPECT_EQ(g_RP.LoadRouteFile(Device("집.RP").c_str()), -1);
    EXPECT_EQ(host.pending, u"집");
    EXPECT_EQ(g_RP.GetStart()->markLon, start.markLon);
    EXPECT_EQ(g_RP.GetStart()->markLat, start.markLat);
    EXPECT_EQ(g_RP.GetGoal()->markLon, goal.markLon);
    EXPECT_EQ(g_RP.GetGoal()->markLat, goal.markLat);
    EXPECT_TRUE(host.failure.empty());

    std::ofstream(Route("집.tbt")) << "turn by turn";
    EXPECT_EQ(g_RP.LoadRouteFile(Device("집.tbt").c_str()), 0);
    EXPECT_EQ(host.failure, u"경로파일을 읽는데\n실패하였습니다.");
    host.failure.clear();
    std::ofstream(Route("깨짐.rp")) << "not a route file";
    EXPECT_EQ(g_RP.LoadRouteFile(Device("깨짐.rp").c_str()), 0);
    EXPECT_EQ(host.failure, u"경로파일을 읽는데\n실패하였습니다.");
    EXPECT_EQ(g_RP.m_bSearching, 0u);
}

// What is no route file (a folder, a FIFO that never has a writer, a link to the endless /dev/zero)
// is refused at once, by the check before a load and by the load itself, with the failure box and
// a log line that names the file; nothing under the name is changed.
TEST_F(RouteFiles, WhatIsNoFileIsRefusedAndNamed)
{
    FakeDebugConsole console;
    const struct {
        const char* name;
        void (*make)(const fs::path&);
    } kRows[] = {
        {"폴더.rp", [](const fs::path& p) { fs::create_directory(p); }},
        {"파이프.rp", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"영.rp", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        row.make(Route(row.name));
        const fs::file_type type = fs::symlink_status(Route(row.name)).type();
        const std::u16string path = Device(row.name);
        for (int load = 0; load < 2; ++load) {
            host.failure.clear();
            console.Clear();
            if (load == 0)
                EXPECT_FALSE(g_RP.CheckRouteFile(path.c_str()));
            else
                EXPECT_EQ(g_RP.LoadRouteFile(path.c_str()), 0);
            EXPECT_EQ(host.failure, u"경로파일을 읽는데\n실패하였습니다.");
            EXPECT_TRUE(console.WaitFor(u"route file refused (-1): " + path, 5000)) << "load " << load;
        }
        EXPECT_EQ(fs::symlink_status(Route(row.name)).type(), type);
        fs::remove_all(Route(row.name));
    }
    EXPECT_EQ(g_RP.m_bSearching, 0u);
}

// A second load while the reader of the first still runs is refused; the first one ends with its
// result posted to the main window.
TEST_F(RouteFiles, OneLoadAtATime)
{
    ASSERT_EQ(g_RP.SaveRouteFile(u"집"), 1);
    {
        CRouteSearch::PointGuard hold(g_RP); // the reader waits for the route points
        ASSERT_EQ(g_RP.LoadRouteFileAsync(Device("집.rp").c_str()), 1);
        Sleep(50);
        EXPECT_EQ(g_RP.LoadRouteFileAsync(Device("집.rp").c_str()), 0);
    }
    // The reader's new-search request is served here while the results are awaited.
    bool fileDone = false;
    for (int i = 0; i < 1000 && !fileDone; ++i) {
        Pump(WM_USER_WORKER_RESULT, 0);
        for (const auto& m : reply.Of(WM_USER_WORKER_RESULT))
            fileDone = fileDone || (m.wParam == WR_ROUTE_FILE_DONE && m.lParam == -1);
        Sleep(10);
    }
    EXPECT_TRUE(fileDone);
    // Finished: the next load starts.
    EXPECT_EQ(g_RP.LoadRouteFileAsync(Device("집.rp").c_str()), 1);
}

// Route control's stop (at shutdown, before the engines close) waits for a reader that is still at
// work: here one waiting for the route points, which another thread holds for two seconds.
TEST_F(RouteFiles, TheStopWaitsForTheReader)
{
    ASSERT_EQ(g_RP.SaveRouteFile(u"집"), 1);
    std::mutex lock;
    std::condition_variable changed;
    bool held = false, stopped = false;
    std::thread holder([&] {
        CRouteSearch::PointGuard hold(g_RP);
        std::unique_lock<std::mutex> l(lock);
        held = true;
        changed.notify_all();
        changed.wait_for(l, std::chrono::seconds(2), [&] { return stopped; });
    });
    {
        std::unique_lock<std::mutex> l(lock);
        changed.wait(l, [&] { return held; });
    }
    ASSERT_EQ(g_RP.LoadRouteFileAsync(Device("집.rp").c_str()), 1);
    g_RP.Stop();
    Pump(WM_USER_WORKER_RESULT, 0);
    bool fileDone = false;
    for (const auto& m : reply.Of(WM_USER_WORKER_RESULT))
        fileDone = fileDone || m.wParam == WR_ROUTE_FILE_DONE;
    EXPECT_TRUE(fileDone) << "the reader had ended when the stop came back";
    {
        std::lock_guard<std::mutex> l(lock);
        stopped = true;
    }
    changed.notify_all();
    holder.join();
}

}  // namespace
