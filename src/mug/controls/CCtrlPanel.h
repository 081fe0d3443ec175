#pragma once
// CCtrlPanel: a container of window-less child controls. It draws them in insertion order, routes
// presses and releases to them and passes their listener calls on to its own listener.

#include "mug/controls/ICtrlListener.h"
#include "platform/Gdi.h"
#include "platform/Types.h"

class CCtrlBase;

// Draws the bitmap resource id keyed with the given colour: (id, hdc, x, y, width, height, source x,
// source y, key). Installed by the program; while it is null the resource pictures are not drawn.
using CtrlResBitmapProc = int (*)(int id, HDC hdc, int x, int y, int width, int height, int xSrc, int ySrc,
                                  COLORREF key);
extern CtrlResBitmapProc g_pfnCtrlResBitmap;

constexpr int CTRL_PANEL_MAX_CHILDREN = 35;

class CCtrlPanel : public ICtrlListener {
public:
    explicit CCtrlPanel(DWORD creationValue = 0);
    virtual ~CCtrlPanel(); // deletes the children
    CCtrlPanel(const CCtrlPanel&) = delete;
    CCtrlPanel& operator=(const CCtrlPanel&) = delete;

    // Children's calls, passed on to the panel's listener with the panel's cookie.
    int OnCtrlDraw(CCtrlBase* control, HDC hdc, DWORD cookie) override;
    int OnCtrlPress(CCtrlBase* control, DWORD cookie) override;
    // The listener's click answer; 0 turns into a command (child id, child cookie, panel cookie).
    int OnCtrlClick(CCtrlBase* control, DWORD cookie) override;
    int OnCtrlCommand(DWORD id, DWORD_PTR argument, DWORD cookie) override;
    int OnCtrlNotify(DWORD value, DWORD cookie) override;

    virtual void SetListener(ICtrlListener* listener, DWORD cookie);
    virtual void Draw(HDC hdc);
    // Draws into the window's DC; nothing without a window.
    virtual void Redraw();
    // Index of the first child that took the press, else -1.
    virtual int OnLButtonDown(const POINT* pt);
    // The answer of the first pressed child to the release, else -1.
    virtual int OnLButtonUp(const POINT* pt);
    // A move of a pressed pointer; -1 when the panel does not take it.
    virtual int OnMouseMove(const POINT* pt) { return -1; }
    virtual void SetChildText(int index, const char16_t* text);
    virtual void SetBackground(int resourceId, int x, int y, int width, int height);
    virtual void DrawBackground(HDC hdc);

    // Appends a child and takes it over. A full panel refuses it (false, the caller keeps it).
    bool AddChild(CCtrlBase* control);
    void DeleteChildren();
    int GetChildCount() const { return m_nChildCount; }
    CCtrlBase* GetChild(int index) const
    {
        return index >= 0 && index < m_nChildCount ? m_pChildren[index] : nullptr;
    }
    void SetWindow(HWND hwnd) { m_hWnd = hwnd; }
    HWND GetWindow() const { return m_hWnd; }
    void SetHidden(BOOL hidden) { m_bHidden = hidden ? 1 : 0; }
    BOOL IsHidden() const { return m_bHidden != 0; }
    void SetEnabled(BOOL enabled) { m_bEnabled = enabled ? 1 : 0; }
    BOOL IsEnabled() const { return m_bEnabled != 0; }
    DWORD GetCookie() const { return m_nCookie; }
    // A shared panel belongs to several screens: a screen that drops its panels only empties it.
    void SetShared(BOOL shared) { m_bShared = shared ? 1 : 0; }
    BOOL IsShared() const { return m_bShared != 0; }
    ICtrlListener* GetListener() const { return m_pListener; }

protected:
    CCtrlBase* m_pChildren[CTRL_PANEL_MAX_CHILDREN] = {};
    int m_nChildCount = 0;
    HWND m_hWnd = nullptr;
    DWORD m_bHidden = 0;
    DWORD m_nCreationValue = 0;
    DWORD m_nFlag = 0;
    DWORD m_bEnabled = 1;
    DWORD m_bShared = 0;
    ICtrlListener* m_pListener = nullptr;
    DWORD m_nCookie = 0;
    int m_nBackground = -1;
    int m_nBackgroundX = 0, m_nBackgroundY = 0, m_nBackgroundWidth = 0, m_nBackgroundHeight = 0;
};
