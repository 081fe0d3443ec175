#pragma once
// CCtrlButton: a push button control with a pressed image, its own hit rectangle and a 100 ms
// guard against repeated presses. A latching button (state bit 64) still looks pressed while it is
// drawn for a release inside it.

#include "mug/controls/CCtrlBase.h"

class CCtrlButton : public CCtrlBase {
public:
    CCtrlButton(DWORD id, const RECT* rc, const char16_t* text, DWORD style);

    // Images 0..2 as the base; 3 the pressed image, 4 the image kept for the owner. Out of range:
    // no list.
    void GetImage(int i, HIMAGELIST* list, DWORD* index) override;
    void Draw(HDC hdc) override;
    // -1 when hidden; 0 when the point lies in the hit rectangle (right and bottom excluded).
    int HitTest(const POINT* pt) override;
    int OnLButtonDown(const POINT* pt, HDC hdc) override;
    int OnLButtonUp(const POINT* pt, HDC hdc) override;
    virtual void SetHitRect(const RECT* rc);
    virtual void SetImagesEx(HIMAGELIST list0, DWORD index0, HIMAGELIST list1, DWORD index1, HIMAGELIST list2,
                             DWORD index2, HIMAGELIST list3, DWORD index3, HIMAGELIST list4, DWORD index4);
    virtual void SetTag(DWORD value) { m_nTag = value; }

    void GetHitRect(RECT* out) const
    {
        if (out)
            *out = m_rcHit;
    }
    DWORD GetTag() const { return m_nTag; }

private:
    RECT m_rcHit = {};
    HIMAGELIST m_hImagesEx[2] = {};
    DWORD m_nImagesEx[2] = {};
    DWORD m_dwLastPress = 0;
    DWORD m_nTag = 0;
};
