#pragma once
// The main window as the positioning side and the navigation thread see it (nav/INavHost.h): the
// receiver window another program registered for the per-fix GPS text, the main window as the
// sender of records and the target of the positioning events, the first GPS time, the district's
// last word at the car, the shared message box. Installed by the start-up command (before the
// navigation thread and the GPS reader start), removed when the frame is deleted. The guidance
// step reads the frame's guidance and simulation flags through it (plain reads of the frame's
// words, as the navigation thread reads them on the device) and finds the windows other programs
// registered for the pushed records. There is no route yet whose end names the GPS log could take.

#include "nav/INavHost.h"
#include "platform/Types.h"

#include <atomic>
#include <mutex>

class CMainFrame;

class FrameNavHost : public INavHost {
public:
    explicit FrameNavHost(CMainFrame& frame) : m_frame(frame) {}

    HWND GpsListener() override;
    // The receivers other programs registered for the guidance (1198), navigation (1209) and
    // position (1092) records.
    HWND PushReceiver(DWORD code) override;
    HWND MainWindow() override;
    void SetGpsTime(const SYSTEMTIME& local) override;
    void GetRouteEndNames(std::u16string* start, std::u16string* goal) override;
    // The last word of the district name at the car's position ("시 구 동" gives "동").
    bool GetAdminLastName(std::u16string* name) override;
    // Called on the UI thread (the GPS log's start): the shared message box with one button.
    void ShowMessage(const char16_t* text) override;
    void SetDeadReckoned(int matched) override { m_nDeadReckoned = matched; }
    void SetCarSync(int on) override;
    bool IsHighwayMode() override;
    bool IsSimulating() override;
    bool IsRouteSearching() override;
    GuideHostState GuideState() override;
    bool TakeSkipOneStep() override;
    bool HoldsMapUpdates() override;
    void CountStatistic(int category, const BYTE* item, int size) override;
    bool CanAutoReroute() override;
    DWORD CarSpeed() override;
    void ClearGuidePicture() override;
    void Broadcast(WPARAM event, LPARAM value) override;
    void ClearHighwayPaneMode() override;
    bool CheckJctPictures(int pictureA, int previousA, int pictureB, int previousB) override;

    // The first GPS time (local); false until the reader has set it.
    bool GpsTime(SYSTEMTIME* local);
    int DeadReckoned() const { return m_nDeadReckoned.load(); }

    // Installs a host for the frame (replacing any other) or removes the frame's.
    static void Install(CMainFrame& frame);
    static void Remove(CMainFrame& frame);

private:
    CMainFrame& m_frame;
    std::mutex m_lock;
    SYSTEMTIME m_gpsTime{};
    bool m_bGpsTime = false;
    std::atomic<int> m_nDeadReckoned{0};
};
