#pragma once
// The main window as the positioning side's host (nav/INavHost.h): the receiver window another
// program registered for the per-fix GPS text, the main window as the sender of records and the
// target of the positioning events. Installed by the start-up command, removed when the frame is
// deleted. The answers that belong to route control and the map screen stay at their defaults
// until those subsystems fill them.

#include "nav/INavHost.h"

class CMainFrame;

class FrameNavHost : public INavHost {
public:
    explicit FrameNavHost(CMainFrame& frame) : m_frame(frame) {}

    HWND GpsListener() override;
    HWND MainWindow() override;
    void SetGpsTime(const SYSTEMTIME& local) override;
    void GetRouteEndNames(std::u16string* start, std::u16string* goal) override;
    bool GetAdminLastName(std::u16string* name) override;
    void ShowMessage(const char16_t* text) override;

    // Installs a host for the frame (replacing any other) or removes the frame's.
    static void Install(CMainFrame& frame);
    static void Remove(CMainFrame& frame);

private:
    CMainFrame& m_frame;
};
