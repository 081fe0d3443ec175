#pragma once
// CCtrlBase: a window-less, owner-drawn control: a rectangle with an id, a style, a state, a text,
// three image-list images and a listener. Its container hands it the device context to draw into
// and the points of the pointer events.

#include "platform/Gdi.h"
#include "platform/Types.h"

class ICtrlListener;

// Style bits.
constexpr DWORD CTRL_STYLE_IMAGE = 1;
constexpr DWORD CTRL_STYLE_OWNERDRAW = 2;
constexpr DWORD CTRL_STYLE_CENTER = 4;
constexpr DWORD CTRL_STYLE_RIGHT = 8;
constexpr DWORD CTRL_STYLE_VCENTER = 16;
constexpr DWORD CTRL_STYLE_BOTTOM = 32;

// State bits.
constexpr DWORD CTRL_STATE_PRESSED = 1;
constexpr DWORD CTRL_STATE_IMAGE3 = 2;
constexpr DWORD CTRL_STATE_HIDDEN = 8;
constexpr DWORD CTRL_STATE_DISABLED = 16;
constexpr DWORD CTRL_STATE_IMAGE2 = 32;
constexpr DWORD CTRL_STATE_LATCH = 64;

class CCtrlBase {
public:
    CCtrlBase() = default;
    virtual ~CCtrlBase();
    CCtrlBase(const CCtrlBase&) = delete;
    CCtrlBase& operator=(const CCtrlBase&) = delete;

    virtual void SetId(DWORD id) { m_nId = id; }
    virtual void SetStyle(DWORD style) { m_nStyle = style; }
    virtual void ModifyState(DWORD mask, DWORD bits) { m_nState = (m_nState & ~mask) | bits; }
    virtual void Show(BOOL show) { ModifyState(CTRL_STATE_HIDDEN, show ? 0 : CTRL_STATE_HIDDEN); }
    virtual void Enable(BOOL enable) { ModifyState(CTRL_STATE_DISABLED, enable ? 0 : CTRL_STATE_DISABLED); }
    virtual void SetRect(const RECT* rc);
    // Null or empty frees the copy; the same length copies in place; else a new copy.
    virtual void SetText(const char16_t* text);
    virtual void SetImages(HIMAGELIST list0, DWORD index0, HIMAGELIST list1, DWORD index1, HIMAGELIST list2,
                           DWORD index2);
    virtual void SetImage(HIMAGELIST list, DWORD index);
    virtual void SetListener(ICtrlListener* listener, DWORD cookie);
    virtual void SetCookie(DWORD cookie) { m_nCookie = cookie; }
    virtual void SetUserData(DWORD value) { m_nUserData = value; }
    virtual DWORD GetId() { return m_nId; }
    virtual DWORD GetStyle() { return m_nStyle; }
    virtual DWORD GetState() { return m_nState; }
    virtual void GetRect(RECT* out);
    virtual const char16_t* GetText() { return m_pText; }
    // Image i (0..2); out of range gives no list and index 0.
    virtual void GetImage(int i, HIMAGELIST* list, DWORD* index);
    virtual DWORD GetCookie() { return m_nCookie; }
    virtual DWORD GetUserData() { return m_nUserData; }
    virtual void Draw(HDC hdc);
    // 0 when the point lies in the rectangle (right and bottom excluded), else -1.
    virtual int HitTest(const POINT* pt);
    virtual int OnLButtonDown(const POINT* pt, HDC hdc);
    virtual int OnLButtonUp(const POINT* pt, HDC hdc);
    virtual void OnMouseMove() {}

    ICtrlListener* GetListener() const { return m_pListener; }
    BOOL IsHidden() const { return (m_nState & CTRL_STATE_HIDDEN) != 0; }
    BOOL IsDisabled() const { return (m_nState & CTRL_STATE_DISABLED) != 0; }
    // DrawText flags of the style.
    UINT TextFlags() const;

protected:
    void DrawImage(HDC hdc, HIMAGELIST list, DWORD index);

    DWORD m_nId = 0;
    DWORD m_nStyle = 0;
    DWORD m_nState = 0;
    RECT m_rc = {};
    char16_t* m_pText = nullptr;
    HIMAGELIST m_hImages[3] = {};
    DWORD m_nImages[3] = {};
    ICtrlListener* m_pListener = nullptr;
    DWORD m_nCookie = 0;
    DWORD m_nUserData = 0;
};
