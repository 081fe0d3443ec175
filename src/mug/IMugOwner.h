#pragma once
// What the stage needs of the window that owns it (the main window): its handle for timers, device
// contexts and invalidation, its screen state, and whether the shared popups are up. The owner
// implements this; the toolkit never includes the application.

#include "platform/Types.h"

class IMugOwner {
public:
    virtual HWND GetMugWindow() = 0;
    // The owner's screen state; a group hidden outside state 1 releases the stage's capture.
    virtual int GetScreenState() = 0;
    virtual BOOL IsWaitPopupVisible() = 0;
    virtual BOOL IsMsgBoxVisible() = 0;

protected:
    ~IMugOwner() = default;
};
