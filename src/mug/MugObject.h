#pragma once
// MugObject: the common base of everything a group holds (image, button and polygon objects). It
// carries identity (type, number, name), the texts, the user values handed to the application's
// callbacks, the state flags, the behaviour code, the animation timer slot and the scrolling-text
// state, and links to its group, scene, stage and owner window. Rectangles, colours and pictures
// begin with MugButtonObject. Every operation is virtual so the derived classes can take over.

#include <string>
#include <vector>

#include "modules/IGraphics.h"
#include "mug/MugFormat.h"
#include "platform/Types.h"

class IMugOwner;
class MugGroup;
class MugReader;
struct MugObjectDesc;
class mFile;
class MugScene;
class MugStage;
struct MugResource;

// What GetInfo reports about an object.
struct MugObjectInfo {
    BYTE number = 0;
    BYTE transparent = 0;
    BYTE mirrorable = 0;
    BYTE tag = 0;
    WORD userValue[3] = {};
    const char16_t* text = nullptr;
    // Button and derived classes.
    RECT rect = {};
    BYTE behavior = 0;
    BYTE borderWidth = 0;
    COLORREF borderColor = 0;
    COLORREF fillColor = 0;
    BYTE filled = 0;
    BYTE opacity = 0;
    // Image class.
    BYTE frameCount = 0;
    WORD frameWidth = 0;
    WORD frameHeight = 0;
    BYTE noMirror = 0;
    WORD textOffsetX = 0;
    WORD textOffsetY = 0;
    BYTE stateFrames[4] = {};
};

class MugObject {
public:
    MugObject();
    virtual ~MugObject();
    MugObject(const MugObject&) = delete;
    MugObject& operator=(const MugObject&) = delete;

    virtual void LoadImageFile(const char16_t* folder) {}
    virtual void Draw(HDC hdc, HDC memdc, int direct, int present) {}
    virtual void OnTimer(HDC hdc, HDC memdc) {}
    virtual void DrawOutline(int width) {}
    virtual void Invalidate() {}
    virtual int OnLongPress(int x, int y) { return -1; }
    virtual BOOL HitTest(int x, int y) { return 0; }
    virtual int OnLButtonDown(int x, int y) { return -1; }
    virtual void OnMouseMove(int x, int y) {}
    virtual int OnLButtonUp(int x, int y) { return -1; }
    virtual BOOL IsInRect(int l, int t, int r, int b, BOOL whole) { return 0; }
    virtual void MoveBy(int dx, int dy) {}
    virtual void MoveDir(int direction, int distance) {}
    virtual void Mirror(int width) {}
    virtual void StopTimer() {}
    virtual void SetIndex(BYTE n) { m_nIndex = n; }
    virtual BYTE GetIndex() { return m_nIndex; }
    virtual void SetLink(MugObject* object) {}
    virtual void SetLinks(MugObject* object1, MugObject* object2) {}
    // Indices outside 0..2 are ignored (0 is read back).
    virtual void SetUserValue(int i, WORD value);
    virtual WORD GetUserValue(int i);
    virtual void SetTransparent(BYTE b) { m_bTransparent = b; }
    virtual void SetGroup(MugGroup* group);
    virtual void GetRect(RECT* out) {}
    virtual void GetTextRect(RECT* out) {}
    virtual void GetSubTextRect(RECT* out) {}
    virtual void SetTextRect(int l, int t, int r, int b) {}
    virtual void SetSubTextRect(int l, int t, int r, int b) {}
    virtual const char16_t* GetFileName() { return nullptr; }
    virtual RECT SetRect(int l, int t, int r, int b) { return RECT{-1, -1, -1, -1}; }
    virtual void SetCenter(int x, int y) {}
    virtual DWORD GetType() { return m_nType; }
    virtual void GetInfo(MugObjectInfo* out);
    virtual RECT MoveEdgeTo(int edge, int coordinate) { return RECT{-1, -1, -1, -1}; }
    virtual int GetEdge(int edge) { return 0; }
    virtual void SetWindow(IMugOwner* wnd) { m_pWnd = wnd; }
    virtual void SetStage(MugStage* stage) { m_pStage = stage; }
    virtual void SetVisible(BOOL on);
    virtual BOOL IsVisible() { return (m_dwFlags & MUG_FLAG_HIDDEN) == 0; }
    virtual void SetMask(BOOL on) { SetFlagBit(MUG_FLAG_MASKED, on); }
    virtual BOOL IsEnabled() { return (m_dwFlags & MUG_FLAG_DISABLED) == 0; }
    virtual void SetCheck(BOOL on) { SetFlagBit(MUG_FLAG_CHECKED, on); }
    virtual BOOL IsChecked() { return (m_dwFlags & MUG_FLAG_CHECKED) != 0; }
    virtual void SetEnable(BOOL on) { SetFlagBit(MUG_FLAG_DISABLED, !on); }
    virtual void SetTextAttr(const char16_t* text, const BYTE* attrs);
    virtual void SetText(const char16_t* text);
    virtual void SetSubText(const char16_t* text);
    virtual const BYTE* GetTextAttr() { return m_TextAttr.empty() ? nullptr : m_TextAttr.data(); }
    // Copy the text with its terminator into out (cap units, always terminated, cut to fit);
    // nothing when there is no text. Return whether there was a text.
    virtual BOOL GetText(char16_t* out, std::size_t cap);
    virtual BOOL GetSubText(char16_t* out, std::size_t cap);
    virtual void ClearTexts();
    virtual void SetTextColor(COLORREF color) { m_crText = color; }
    virtual void SetFlags(DWORD mask, DWORD bits) { m_dwFlags = (m_dwFlags & ~mask) | bits; }
    virtual DWORD GetFlags() { return m_dwFlags; }
    virtual void SetBehavior(BYTE b) { m_nBehavior = b; }
    virtual BYTE GetBehavior() { return m_nBehavior; }
    virtual void SetWidth(int w) {}
    virtual void SetHeight(int h) {}
    virtual void SetBorderColor(COLORREF c) {}
    virtual void SetFillColor(COLORREF c) {}
    virtual void SetBorderWidth(BYTE w) {}
    virtual void SetResource(const MugResource* resource) {}
    virtual void SetImageIndex(BYTE n) { m_nImageIndex = n; }
    virtual BYTE GetImageIndex() { return m_nImageIndex; }
    virtual const char16_t* GetResourceName() { return nullptr; }
    MugGroup* GetGroup() { return m_pGroup; }
    MugScene* GetScene() { return m_pScene; }
    virtual void SetFps(BYTE n) { m_nFps = n; }
    virtual void SetOpacity(BYTE percent) { m_nOpacity = percent; }
    virtual void SetDraggable(BOOL b) {}
    virtual void SetStateTable(const BYTE* table32);
    // Yields the high and the low byte of entry i; indices outside 0..15 yield zeros.
    virtual void GetStateEntry(int i, BYTE* high, BYTE* low);
    virtual const BYTE* GetStateTable() { return m_StateTable; }
    virtual void SetReservedByte(BYTE b) { m_nReserved = b; }
    virtual void SetSelect(BOOL on) { SetFlagBit(MUG_FLAG_SELECTED, on); }
    virtual BOOL Overlaps(int l, int t, int r, int b) { return 0; }
    virtual void SetMirrorable(BYTE b) { m_bMirrorable = b; }
    virtual BYTE IsMirrorable() { return m_bMirrorable; }
    virtual void SetPressed(BYTE b);
    virtual BYTE IsPressed() { return m_bPressed; }
    virtual void SetAutoStep(BYTE b) {}
    virtual void SetDragOrigin(int x, int y) {}
    virtual void DragTo(int x, int y) {}
    virtual void SetExtra(BYTE a, BYTE b, BYTE c, BYTE d, BYTE e);
    virtual BYTE GetExtraFirst() { return m_Extra[0]; }
    virtual void GetExtra(BYTE* out5);
    // Writes the object's entry at the file's position: the type byte, then the record of its type
    // as LoadFromMug reads it (the reserved bytes as zeros, so that the record reads back; an image
    // keeps the position and size of its own picture). 1 written, 0 not.
    virtual BOOL SaveToMug(mFile* file);
    // Reads the record of the object's type, the common part first. false on a short read.
    virtual bool LoadFromMug(MugReader& in);
    virtual BOOL SetTextureResource(const MugResource* resource) { return 0; }
    virtual void SetName(const char16_t* name);
    virtual const char16_t* GetName() { return m_szName; }
    // Copies the name into out (cap units, always terminated).
    void GetName(char16_t* out, std::size_t cap);
    virtual void SetRowRange(BYTE first, BYTE last)
    {
        m_nRowFirst = first;
        m_nRowLast = last;
    }
    virtual BOOL SetModuleIcon(int id, int size) { return 0; }
    virtual void SetImageRect(int l, int t, int r, int b) {}
    virtual BOOL IsTextOverflowing(int fontSize, int font, COLORREF backColor);
    virtual void StopMainTimer();
    virtual void SetMarqueeActive(BYTE b) { m_bMarqueeActive = b; }
    virtual BYTE IsMarqueeActive() { return m_bMarqueeActive; }
    virtual BOOL IsDragging() { return 0; }
    virtual void SetMarqueeSlot(BYTE n) { m_nMarqueeSlot = n; }
    virtual BYTE GetMarqueeSlot() { return m_nMarqueeSlot; }
    virtual void SetTextOffsetX(int x) {}
    virtual void SetTextOffsetY(int y) {}
    virtual int GetTextOffsetX() { return 0; }
    virtual int GetTextOffsetY() { return 0; }
    virtual void SetUserData(DWORD value) {}
    virtual DWORD GetUserData() { return 0; }
    virtual void ReleaseMarqueeTextures();
    virtual int GetTextLineHeight() { return 0; }
    // The scrolling text's rectangle and look of the last PrepareMarquee: left, top, right,
    // bottom, font size, font, text colour, background colour.
    virtual void GetMarqueeParams(DWORD out[8]);
    virtual void SetPosition(int x, int y) {}
    virtual void SetTag(BYTE b) { m_nTag = b; }
    virtual BYTE GetTag() { return m_nTag; }

    // ---- Scrolling text (MugObjectMarquee.cpp) ----
    // Makes the two text textures and starts the scrolling at phase 0; nothing without a text.
    virtual void PrepareMarquee(int start, BYTE step, int fontSize, COLORREF textColor, COLORREF shadeColor,
                                int param, int font, COLORREF backColor);
    // One step of the scrolling text: 0 draws the whole text, 1 slides it left, 2 slides the texture.
    virtual void MarqueeStep(int x, int y);
    DWORD GetMarqueePhase() const { return m_nMarqueePhase; }
    int GetMarqueeStart() const { return m_nMarqueeStart; }
    int GetMarqueeWindow() const { return m_nMarqueeWindow; }

    // Plain accessors.
    const char16_t* TextPtr() const { return m_Text.empty() ? nullptr : m_Text.c_str(); }
    const char16_t* SubTextPtr() const { return m_SubText.empty() ? nullptr : m_SubText.c_str(); }
    COLORREF GetTextColor() const { return m_crText; }
    BYTE GetTransparent() const { return m_bTransparent; }
    BYTE GetOpacity() const { return m_nOpacity; }
    BYTE GetFps() const { return m_nFps; }
    BYTE GetTimerSlot() const { return m_nTimerSlot; }
    void SetTimerSlot(BYTE slot) { m_nTimerSlot = slot; }
    BYTE GetRowFirst() const { return m_nRowFirst; }
    BYTE GetRowLast() const { return m_nRowLast; }
    BYTE GetHitEdges() const { return m_nHitEdges; }
    BYTE GetHitMargin() const { return m_nHitMargin; }
    DWORD GetLastPress() const { return m_dwLastPress; }
    MugStage* GetStage() { return m_pStage; }
    IMugOwner* GetWindow() { return m_pWnd; }
    TextureId GetMarqueeTexture(int which) const { return m_MarqueeTexture[which & 1]; }
    void SetMarqueeTextures(TextureId normal, TextureId pressed)
    {
        m_MarqueeTexture[0] = normal;
        m_MarqueeTexture[1] = pressed;
    }

protected:
    // The object as a record description (SaveToMug): the common part here, each class its own.
    virtual void Describe(MugObjectDesc& d);
    // The position and size of the object's own picture in the file (images only).
    virtual DWORD SavedDataOffset() { return 0; }
    virtual DWORD SavedDataSize() { return 0; }

    void SetFlagBit(DWORD bit, BOOL on)
    {
        if (on)
            m_dwFlags |= bit;
        else
            m_dwFlags &= ~bit;
    }
    // The text rectangle the overflow test and the scrolling text measure against.
    bool TextArea(RECT* rc);

    BYTE m_nIndex = 0;
    std::u16string m_Text;
    std::vector<BYTE> m_TextAttr;
    std::u16string m_SubText;
    COLORREF m_crText = 0;
    BYTE m_bTransparent = 1;
    BYTE m_nOpacity = 100;
    WORD m_wUserValue[3] = {0xFFFF, 0xFFFF, 0};
    MugGroup* m_pGroup = nullptr;
    MugScene* m_pScene = nullptr;
    BYTE m_StateTable[32] = {};
    BYTE m_nReserved = 0;
    BYTE m_bPressed = 0;
    DWORD m_nType = 0;
    IMugOwner* m_pWnd = nullptr;
    MugStage* m_pStage = nullptr;
    DWORD m_dwFlags = 0;
    DWORD m_dwLastPress = 0;
    BYTE m_nBehavior = 0;
    BYTE m_nImageIndex = 0;
    BYTE m_nFps = 0;
    BYTE m_nTimerSlot = MUG_NONE;
    BYTE m_bMirrorable = 1;
    BYTE m_nRowFirst = MUG_NONE;
    BYTE m_nRowLast = MUG_NONE;
    BYTE m_Extra[5] = {0, 255, 255, 255, 255};
    char16_t m_szName[MugFormat::kNameUnits] = {};
    DWORD m_nMarqueePhase = 0;
    BYTE m_nMarqueeSlot = MUG_NONE;
    BYTE m_bMarqueeActive = 0;
    TextureId m_MarqueeTexture[2] = {kNoTexture, kNoTexture};
    BYTE m_nTag = 0;
    BYTE m_nHitEdges = 0;
    BYTE m_nHitMargin = 0;
    // Scrolling text state.
    RECT m_rcMarquee = {};
    int m_nMarqueeStart = 0;
    int m_nMarqueeFirst = 0;
    BYTE m_nMarqueeStep = 1;
    int m_nMarqueeFontSize = 0;
    int m_nMarqueeFont = 0;
    COLORREF m_crMarqueeText = 0;
    COLORREF m_crMarqueeShade = 0;
    COLORREF m_crMarqueeBack = 0;
    int m_nMarqueeParam = 0;
    int m_nMarqueeTextWidth = 0;
    int m_nMarqueeWindow = 0;
};
