#pragma once
// The main window as the positioning side and the navigation thread see it (nav/INavHost.h). The
// start-up installs it right before the navigation thread starts; the shutdown removes it once the
// GPS reader and the navigation thread have stopped. Events are posted to the window (INavHost's
// table); the queries answer from the engines and from what this object keeps.
//
// What is not there yet answers "none": no other program registers for the per-fix GPS text, and
// there is no route whose end names the GPS log could take.

#include "nav/INavHost.h"
#include "platform/Types.h"

#include <atomic>
#include <mutex>

class CMainFrame;

class CFrameNavHost final : public INavHost {
public:
    explicit CFrameNavHost(CMainFrame& frame) : m_frame(frame) {}

    HWND GpsListener() override { return nullptr; }
    HWND MainWindow() override;
    void SetGpsTime(const SYSTEMTIME& local) override;
    void GetRouteEndNames(std::u16string* start, std::u16string* goal) override;
    // The last word of the district name at the car's position ("시 구 동" gives "동").
    bool GetAdminLastName(std::u16string* name) override;
    // Called on the UI thread (the GPS log's start): the shared message box with one button.
    void ShowMessage(const char16_t* text) override;
    void SetDeadReckoned(int matched) override { m_nDeadReckoned = matched; }
    void SetCarSync(int on) override;

    // The first GPS time (local); false until the reader has set it.
    bool GpsTime(SYSTEMTIME* local);
    int DeadReckoned() const { return m_nDeadReckoned.load(); }

private:
    CMainFrame& m_frame;
    std::mutex m_lock;
    SYSTEMTIME m_gpsTime{};
    bool m_bGpsTime = false;
    std::atomic<int> m_nDeadReckoned{0};
};
