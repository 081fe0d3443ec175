#pragma once
// What the module manager needs of the main window, which lives in a higher layer: the window
// handle, the start-up progress bar, the night flags, the map level, the guidance and volume
// settings pushed after the engines open, the junction view redrawn after a theme change, the
// broadcast of state changes and the application version. The main window implements it and
// registers itself with CModules::SetHost; without a host the module manager runs on its own
// (tests, benchmarks): no window, no progress, no broadcasts.

#include "platform/Types.h"

class IModulesHost {
public:
    // The main window; null while there is none.
    virtual HWND MainWindow() = 0;
    // Moves the start-up progress bar to step n; returns n + 1.
    virtual int ShowInitProgress(int step) = 0;
    // Keeps the night flags of the theme in force and of the display (m_bThemeNight,
    // m_bDisplayNight).
    virtual void SetNightFlags(int themeNight, int displayNight) = 0;
    // The map level of the map screen (m_nMapLevel).
    virtual void SetMapLevel(int level) = 0;
    // Pushes the guidance settings of the guide mode in force to the guidance engine.
    virtual void ApplyGuideOptions() = 0;
    // Pushes the four volumes to the voice engine.
    virtual void SetSoftVolume() = 0;
    // After a day theme was chosen: when the guidance pane is shown in its junction mode, its
    // junction view is prepared and its route drawn again.
    virtual void RedrawJunctionView() = 0;
    // Posts VKD_MSG_BROADCAST (event, value) to HWND_BROADCAST.
    virtual void Broadcast(int event, int value) = 0;
    // (major << 6) | minor of the application version the main window keeps.
    virtual int AppVersionValue() = 0;
    // Whether the main window's start notice has been dismissed (the TPEG events wait for it).
    virtual bool NoticeDone() = 0;
    // Posts WM_USER_COMMAND (command, data) to the main window.
    virtual void PostCommand(int command, LPARAM data) = 0;

protected:
    ~IModulesHost() = default;
};
