#pragma once
// Route control (g_RP) over the recording engine fakes: a temporary settings root with the
// defaults, every engine faked behind g_Modules, a main window on the test thread (for the
// results and the commands 156 of the route-search thread) and a route host that records what
// route control asks of the main window and answers its message boxes from a queue.

#include "nav/NavMessages.h"
#include "base/Profile.h"
#include "fakes/FakeEngineSet.h"
#include "fakes/FakeModulesHost.h"
#include "modules/CModules.h"
#include "nav/CRouteSearch.h"
#include "nav/IRouteHost.h"
#include "platform/Clock.h"
#include "platform/Sync.h"
#include "platform/Text.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/RecordingWindow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class FakeRouteHost : public IRouteHost {
public:
    HWND window = nullptr;
    int requestKind = 0;
    DWORD requestWord = 0;
    int reorder = 0;
    int naviState = -1;
    std::deque<int> answers;          // message-box answers, -1 when empty
    std::vector<std::string> boxes;   // texts of the boxes shown
    std::vector<std::string> calls;   // what else was asked, in order
    std::function<void()> whileShown; // runs while a message box is on screen
    DWORD busy = 0;

    HWND MainWindow() override { return window; }
    int RouteRequestKind() override { return requestKind; }
    DWORD RouteRequestWord() override { return requestWord; }
    int GetRouteRequestKind() override { return (requestWord & 0xFFFF) == 6 ? 1 : (requestWord & 0xFFFF) == 8 ? 2 : 0; }
    int ReorderWaypoints() override { return reorder; }
    void SetRouteSearchBusy(DWORD b) override { busy = b; }
    void DropRequestLists() override { Note("DropRequestLists"); }
    void EndSearchLists() override { Note("EndSearchLists"); }
    void AddFailedRequest(BYTE request) override
    {
        PostMessage(window, WM_USER_WORKER_RESULT, WR_ROUTE_REQUEST_FAILED, request);
    }
    int GetNaviState() override { return naviState; }
    void SetCarSync(int on) override { Note("SetCarSync(" + std::to_string(on) + ")"); }
    void SetMapLevel(int level) override { Note("SetMapLevel(" + std::to_string(level) + ")"); }
    void OnRouteSet() override { Note("OnRouteSet"); }
    void OnRouteCleared() override { Note("OnRouteCleared"); }
    int MessageBox(const char16_t* text, const char16_t*, int, int, int) override
    {
        // The frame's box runs a message loop: route control must let its locks go before it asks.
        CheckNoLockHeldForLoop("the route host's message box");
        if (whileShown)
            whileShown();
        std::lock_guard lock(m_mutex);
        boxes.push_back(Utf16ToUtf8(text));
        if (answers.empty())
            return -1;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }

private:
    void Note(std::string s)
    {
        std::lock_guard lock(m_mutex);
        calls.push_back(std::move(s));
    }
    std::mutex m_mutex;
};

class RouteControlTest : public ::testing::Test {
protected:
    RouteControlTest()
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        modulesHost.window = main.hwnd;
        g_Modules.SetHost(&modulesHost);
        EXPECT_EQ(g_Modules.LoadModules(MODULE_STARTUP), 1u);
        host.window = main.hwnd;
        RouteHost::Set(&host);
        g_RP.Init();
        g_RP.ClearAll(0);
        g_RP.m_bLearnedInUse = 0;
        g_RP.m_nLearnMarker = 0;
        engines.rman.Script("RegisterRoute", 1);
        engines.disp.Script("SetRoute", 1);
        for (const char* search : {"SearchRoute", "SearchLocalRoute", "SearchReroute"})
            engines.rp.Script(search, 1);
        // Every search fills the routes it is given with two links.
        engines.rp.onSearch = [](const RouteSearchCall* c) {
            for (const RouteSearchTarget& t : c->route)
                if (t.pRecord) {
                    *t.pLinkCount = 2;
                    t.pRecord->dwHead[0] = 600;
                }
        };
    }
    ~RouteControlTest() override
    {
        g_RP.Stop();
        g_RP.SetExiting(0);
        RouteHost::Set(nullptr);
        g_Modules.SetHost(nullptr);
        g_Modules.UnloadModules(MODULE_ALL);
    }

    // Pumps the test thread's messages until done() or the time is up.
    bool PumpUntil(const std::function<bool()>& done, DWORD ms = 5000)
    {
        const DWORD begin = GetTickCount();
        while (GetTickCount() - begin < ms) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            if (done())
                return true;
            Sleep(5);
        }
        return false;
    }

    void SetTrip()
    {
        const LonLat start{45700000, 13500000}, goal{45710000, 13510000};
        g_RP.SetStartPos(&start, 1);
        g_RP.SetGoalPos(&goal, 0, 0);
    }

    IsolatedRuntime runtime;
    TempDir dir;
    ProgramFolderScope scope{dir / "App"};
    std::vector<std::string> hostLog;
    FakeModulesHost modulesHost{&hostLog};
    FakeEngineSet engines{g_Modules};
    RecordingWindow main;
    FakeRouteHost host;
};
