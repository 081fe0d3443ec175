#pragma once
// A main window for the positioning tests: records every event with its argument (a GpsFix
// argument is copied at once, as the real window reads it when the message arrives), answers the
// queries from fields the test sets, and is installed for the life of the object.

#include "modules/GpsTypes.h"
#include "nav/INavHost.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class FakeNavHost : public INavHost {
public:
    struct Event {
        NavEvent event;
        LPARAM arg;
        GpsFix fix; // the record a GpsFix or NaviPosUpdate argument pointed to when posted
    };

    FakeNavHost() { NavHost::Set(this); }
    ~FakeNavHost() override { NavHost::Set(nullptr); }

    void Post(NavEvent event, LPARAM arg) override
    {
        if (onPost)
            onPost(event);
        Event e{event, arg, {}};
        if ((event == NavEvent::GpsFix || event == NavEvent::NaviPosUpdate) && arg)
            e.fix = *reinterpret_cast<const GpsFix*>(arg);
        std::lock_guard lock(m_mutex);
        m_events.push_back(e);
        m_changed.notify_all();
    }
    void PostFrame(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        std::lock_guard lock(m_mutex);
        frames.push_back({message, wParam, lParam});
    }
    GuideHostState GuideState() override { return guide; }
    bool TakeSkipOneStep() override
    {
        const bool s = skipOneStep;
        skipOneStep = false;
        return s;
    }
    bool CanAutoReroute() override { return canReroute; }
    HWND PushReceiver(DWORD code) override
    {
        auto it = receivers.find(code);
        return it == receivers.end() ? nullptr : it->second;
    }
    void Broadcast(WPARAM event, LPARAM value) override
    {
        std::lock_guard lock(m_mutex);
        broadcasts.push_back({event, value});
    }
    HWND GpsListener() override { return listener; }
    HWND MainWindow() override { return mainWindow; }
    void SetGpsTime(const SYSTEMTIME& local) override
    {
        std::lock_guard lock(m_mutex);
        gpsTime = local;
        ++gpsTimeSets;
    }
    void GetRouteEndNames(std::u16string* start, std::u16string* goal) override
    {
        *start = routeStart;
        *goal = routeGoal;
    }
    bool GetAdminLastName(std::u16string* name) override
    {
        *name = adminName;
        return !adminName.empty();
    }
    void ShowMessage(const char16_t* text) override
    {
        std::lock_guard lock(m_mutex);
        messages.push_back(text);
    }

    void SetDeadReckoned(int matched) override { deadReckoned.push_back(matched); }
    void SetCarSync(int on) override { carSync = on; }
    bool HoldsMapUpdates() override { return holdMap; }
    bool IsHighwayMode() override { return highway; }
    bool IsSimulating() override { return simulating; }
    bool IsRouteSearching() override { return searching; }
    void UpdateViewArea(LONG lon, LONG lat, int heading) override { viewAreas.push_back({lon, lat, heading}); }

    std::vector<Event> Events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    std::vector<Event> Of(NavEvent event) const
    {
        std::vector<Event> out;
        for (auto& e : Events())
            if (e.event == event)
                out.push_back(e);
        return out;
    }
    int Count(NavEvent event) const { return static_cast<int>(Of(event).size()); }
    // Waits (real time) until at least n events of the kind were posted.
    bool WaitFor(NavEvent event, int n, int ms) const
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] {
            int c = 0;
            for (auto& e : m_events)
                c += e.event == event;
            return c >= n;
        });
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }

    void CountStatistic(int category, const BYTE* item, int size) override
    {
        std::lock_guard lock(m_mutex);
        statistics.push_back({category, std::vector<BYTE>(item, item + size)});
    }

    std::vector<std::pair<int, std::vector<BYTE>>> statistics; // category, record
    HWND listener = nullptr;
    HWND mainWindow = nullptr;
    SYSTEMTIME gpsTime{};
    int gpsTimeSets = 0;
    std::u16string routeStart, routeGoal, adminName;
    std::vector<std::u16string> messages;
    // Navigation thread side (read after the thread stopped).
    std::vector<int> deadReckoned;
    int carSync = 0;
    bool holdMap = false, highway = false, simulating = false, searching = false;
    struct ViewArea {
        LONG lon, lat;
        int heading;
    };
    std::vector<ViewArea> viewAreas;
    // The guidance step's side: messages posted to the frame, broadcasts, the state it reads.
    struct Frame {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Frame> frames;
    std::vector<std::pair<WPARAM, LPARAM>> broadcasts;
    GuideHostState guide;
    bool skipOneStep = false;
    bool canReroute = true;
    std::map<DWORD, HWND> receivers;
    // Called on the posting thread before an event is recorded.
    std::function<void(NavEvent)> onPost;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Event> m_events;
};
