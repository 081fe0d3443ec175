#pragma once
// MugWindowDC: for drawing outside a paint, the owner window's device context and a memory
// context made for it; both are given back when it goes out of scope.

#include "mug/IMugOwner.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

class MugWindowDC {
public:
    explicit MugWindowDC(IMugOwner* owner)
        : m_hwnd(owner ? owner->GetMugWindow() : nullptr), m_hdc(GetDC(m_hwnd)), m_memdc(CreateCompatibleDC(m_hdc))
    {
    }
    ~MugWindowDC()
    {
        ReleaseMemDC();
        if (m_hdc)
            ReleaseDC(m_hwnd, m_hdc);
    }
    MugWindowDC(const MugWindowDC&) = delete;
    MugWindowDC& operator=(const MugWindowDC&) = delete;

    HDC Dc() const { return m_hdc; }
    HDC MemDc() const { return m_memdc; }
    // Gives the memory context back early, for a caller that goes on drawing with a context of its own.
    void ReleaseMemDC()
    {
        if (m_memdc)
            DeleteDC(m_memdc);
        m_memdc = nullptr;
    }

private:
    HWND m_hwnd;
    HDC m_hdc;
    HDC m_memdc;
};
