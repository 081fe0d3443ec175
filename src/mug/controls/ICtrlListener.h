#pragma once
// ICtrlListener: what a window-less control reports to its owner. The cookie is the word the
// control was given with its listener; it tells the listener which control (or column) speaks.

#include "platform/Types.h"

class CCtrlBase;

class ICtrlListener {
public:
    // Non-zero: the listener drew the control.
    virtual int OnCtrlDraw(CCtrlBase* control, HDC hdc, DWORD cookie) = 0;
    // Returned as the control's press result.
    virtual int OnCtrlPress(CCtrlBase* control, DWORD cookie) = 0;
    // Returned as the control's release result; panels treat non-zero as handled.
    virtual int OnCtrlClick(CCtrlBase* control, DWORD cookie) = 0;
    // A command from a container (page changes, row choices: the row's index and its item data,
    // pointer-sized).
    virtual int OnCtrlCommand(DWORD id, DWORD_PTR argument, DWORD cookie) = 0;
    // A notification passed on by panels.
    virtual int OnCtrlNotify(DWORD value, DWORD cookie) = 0;

protected:
    ~ICtrlListener() = default;
};
