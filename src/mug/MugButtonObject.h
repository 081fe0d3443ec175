#pragma once
// MugButtonObject (type 1): a rectangular object, and the base of the image and polygon objects.
// It adds the rectangle, border and fill colours, an image strip from the resource table, drag
// state, two linked objects, the text rectangles, the enlarged hit area, the press with its 100 ms
// guard (counted from when each press was made, GetMessageTime) and the animation timer that runs
// while an animated object is shown.
//
// It draws a bordered rectangle, a frame of its resource strip (bitmap or texture), a number from
// a digit strip, or leaves itself to the application's owner drawing, chosen by its behaviour.

#include "mug/MugObject.h"

class MugButtonObject : public MugObject {
public:
    MugButtonObject();
    // A deleted object (its scene unloaded) leaves no timer slot pointing at it.
    ~MugButtonObject() override;

    void Draw(HDC hdc, HDC memdc, int direct, int present) override;
    BOOL HitTest(int x, int y) override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    int OnLongPress(int x, int y) override;
    void OnTimer(HDC hdc, HDC memdc) override;
    void DrawOutline(int width) override;
    void Invalidate() override;
    BOOL IsInRect(int l, int t, int r, int b, BOOL whole) override;
    void MoveBy(int dx, int dy) override;
    void MoveDir(int direction, int distance) override;
    void Mirror(int width) override;
    void StopTimer() override;
    void SetLink(MugObject* object) override { m_pLink1 = object; }
    void SetLinks(MugObject* object1, MugObject* object2) override
    {
        m_pLink1 = object1;
        m_pLink2 = object2;
    }
    void GetRect(RECT* out) override;
    void GetTextRect(RECT* out) override;
    void GetSubTextRect(RECT* out) override;
    void SetTextRect(int l, int t, int r, int b) override { m_rcText = RECT{l, t, r, b}; }
    void SetSubTextRect(int l, int t, int r, int b) override { m_rcSubText = RECT{l, t, r, b}; }
    RECT SetRect(int l, int t, int r, int b) override;
    void SetCenter(int x, int y) override;
    void GetInfo(MugObjectInfo* out) override;
    RECT MoveEdgeTo(int edge, int coordinate) override;
    int GetEdge(int edge) override;
    void SetVisible(BOOL on) override;
    void SetCheck(BOOL on) override {}
    void SetWidth(int w) override { m_rcObject.right = m_rcObject.left + w; }
    void SetHeight(int h) override { m_rcObject.bottom = m_rcObject.top + h; }
    void SetBorderColor(COLORREF c) override { m_crBorder = c; }
    void SetFillColor(COLORREF c) override { m_crFill = c; }
    void SetBorderWidth(BYTE w) override { m_nBorderWidth = w; }
    void SetResource(const MugResource* resource) override { m_pResource = resource; }
    const char16_t* GetResourceName() override;
    void SetDraggable(BOOL b) override { m_bDraggable = b ? 1 : 0; }
    BOOL Overlaps(int l, int t, int r, int b) override;
    void SetAutoStep(BYTE b) override { m_bAutoStep = b; }
    void SetDragOrigin(int x, int y) override;
    void DragTo(int x, int y) override;
    bool LoadFromMug(MugReader& in) override;

protected:
    void Describe(MugObjectDesc& d) override;

public:
    BOOL IsDragging() override { return m_bDragging; }
    void SetPosition(int x, int y) override;
    void SetReservedByte(BYTE b) override {}

    // Operations the button class appends.
    virtual void DrawRectangle(HDC hdc, HDC memdc, int direct);
    virtual void DrawBitmapFrame(HDC hdc, HDC memdc, int direct);
    virtual void DrawTextureFrame(HDC hdc, HDC memdc, int present);
    virtual void DrawBitmapDigits(HDC hdc, HDC memdc);
    virtual void DrawTextureDigits();
    // The drag frame (1-pixel NOTXOR pen); drawn twice, which erases it, unless keep.
    virtual void DrawDragFrame(HDC hdc, const RECT& rc, BOOL keep);
    // Draws the objects of the object's row range to the window (a scrolling list row through the
    // drawing surface).
    virtual void DrawRow(HDC hdc, HDC memdc, int direct, int present);
    virtual COLORREF GetBorderColor() { return m_crBorder; }
    virtual COLORREF GetFillColor() { return m_crFill; }
    virtual void SetFilled(BYTE b) { m_bFill = b; }

    const MugResource* GetResource() const { return m_pResource; }
    BYTE GetBorderWidth() const { return m_nBorderWidth; }
    BYTE IsFilled() const { return m_bFill; }
    BYTE IsDraggable() const { return m_bDraggable; }
    MugObject* GetLink(int which) const { return which == 0 ? m_pLink1 : m_pLink2; }
    const BYTE* GetStateFrames() const { return m_StateFrames; }

protected:
    // Draws the object at once in its current look onto the owner window, with the companion
    // group of a scroll-bar group, the linked objects and the row range.
    void ShowNow();
    // Whether a press and a release redraw the object at once (a pressed-frame offset is given).
    bool HasPressLook() const;
    // The release of an armed drag: a click when moved less than 10 pixels, else the drag end.
    int EndDrag();
    // The sound and then the click callback; false when a callback deleted this object.
    bool ReportSoundAndClick();
    // The release of a list thumb or track shows the page at the release point along the track.
    void PageAtRelease(int x, int y);
    // The release of a list row object moves the focus row there (inside) or puts the highlight
    // back on the current focus row (outside); row buttons leave the focus alone.
    void FollowListFocus(BOOL inside);
    // Draws one object at once onto the owner window.
    static void DrawNow(MugObject* object);
    // The resource strip's bitmap or texture from the stage's cache.
    HBITMAP StripBitmap();
    TextureId StripTexture();
    // Advances the strip's frame when the object is animated (or steps on every draw).
    void StepStripFrame(bool autoStep);
    // Stores the rectangle read from a record.
    void ReadRect(MugReader& in);

    POINT m_ptDragOffset = {};
    RECT m_rcObject = {};
    COLORREF m_crBorder = 0x00C800;
    BYTE m_nBorderWidth = 1;
    COLORREF m_crFill = 0x00C800;
    BYTE m_bFill = 0;
    const MugResource* m_pResource = nullptr;
    BYTE m_bDraggable = 0;
    BYTE m_bDragging = 0;
    RECT m_rcDragStart = {};
    RECT m_rcDrag = {};
    POINT m_ptLast = {};
    MugObject* m_pLink1 = nullptr;
    MugObject* m_pLink2 = nullptr;
    // Buttons and polygons never load state frames; 255 keeps their press look off.
    BYTE m_StateFrames[4] = {0, 255, 255, 255};
    BYTE m_bAutoStep = 0;
    BYTE m_bFocusRectShown = 0;
    RECT m_rcText = {};
    RECT m_rcSubText = {};
};
