#pragma once
// MugImageObject (type 0): a button that shows a picture of equal frames side by side, chooses the
// frame from its state and leaves its text to the application's owner drawing. The picture comes
// from the object's own image in basic6.mug, a strip of the resource table, a bitmap or texture
// handed to it, or an icon image of the map-display engine; cached pictures belong to the stage's
// bitmap cache, never to the object.

#include "mug/MugButtonObject.h"
#include "mug/MugRowData.h"

class MugImageObject : public MugButtonObject {
public:
    MugImageObject();
    ~MugImageObject() override;

    void Draw(HDC hdc, HDC memdc, int direct, int present) override;
    void LoadImageFile(const char16_t* folder) override;
    BOOL SetTextureResource(const MugResource* resource) override;
    BOOL SetModuleIcon(int id, int size) override;
    void SetImageRect(int l, int t, int r, int b) override;

    void Mirror(int width) override;
    const char16_t* GetFileName() override { return m_FileName.empty() ? nullptr : m_FileName.c_str(); }
    void GetInfo(MugObjectInfo* out) override;
    void SetCheck(BOOL on) override { SetFlagBit(MUG_FLAG_CHECKED, on); }
    const char16_t* GetResourceName() override { return GetFileName(); }
    void SetReservedByte(BYTE b) override { m_nReserved = b; }
    bool LoadFromMug(MugReader& in) override;
    void SetTextOffsetX(int x) override { m_nTextOffsetX = static_cast<WORD>(x); }
    void SetTextOffsetY(int y) override { m_nTextOffsetY = static_cast<WORD>(y); }
    int GetTextOffsetX() override { return m_nTextOffsetX; }
    int GetTextOffsetY() override { return m_nTextOffsetY; }
    void SetUserData(DWORD value) override { m_nUserData = value; }
    DWORD GetUserData() override { return m_nUserData; }
    int GetTextLineHeight() override { return SubTextPtr() ? 32 : 16; }

    virtual WORD GetFrameWidth() { return m_nFrameWidth; }
    virtual void SetFrameWidth(WORD w) { m_nFrameWidth = w; }
    virtual WORD GetFrameHeight() { return m_nFrameHeight; }
    virtual void SetStateFrame(int i, BYTE value);
    // (index + delta) modulo 256, and 0 when that reaches the frame count.
    virtual void StepImageIndex(int delta);
    virtual BYTE GetImageKind() { return m_nImageKind; }
    virtual void SetNoMirror(BYTE b) { m_bNoMirror = b; }
    virtual BYTE IsNoMirror() { return m_bNoMirror; }

    virtual void DrawImageBitmap(HDC hdc, HDC memdc, int direct);
    virtual void DrawImageTexture(HDC hdc, HDC memdc, int present);
    virtual void DrawIconFrame(HDC hdc, HDC memdc, int direct, HBITMAP bitmap, BYTE source);
    // The frame without margin columns on each side, as one copy scaled to the width less both
    // margins.
    virtual void DrawImageBitmapMargin(HDC hdc, HDC memdc, int direct, int margin);
    // The part area (object-relative) of the frame the state selects, repeated side by side from
    // (x, y) over width on the drawing engine's surface: the ground a scrolling text runs over.
    void DrawFrameArea(const RECT& area, int x, int y, int width);
    virtual void SetFrameCount(BYTE n);
    // The object's own image from the bitmap cache, else the bitmap handed to it.
    virtual HBITMAP GetBitmap();
    // "bmp" sets kind 0, "tga" kind 1; anything else (capitals too) leaves it.
    virtual void SetKindFromExt(const char16_t* extension);
    virtual void FreeImage();
    virtual int ResetImage(int ignored, const char16_t* extension);
    // Keeps the name after the last backslash without its extension; a name without a backslash
    // stays whole.
    virtual void SetFileName(const char16_t* path);
    virtual BOOL LoadExeBitmap(int resourceId);
    // Hands a bitmap (owned by the object from now on) or a texture to the object.
    void SetBitmap(HBITMAP bitmap) { m_hBitmap = bitmap; }
    void SetTexture(TextureId texture) { m_nTexture = texture; }
    // An engine icon image (icons side by side by frame width) and the icon shown.
    void SetIconImage(HBITMAP icon, WORD index)
    {
        m_hIcon = icon;
        m_nIconIndex = index;
    }
    // The frame the state selects: the image index plus the offset of the pressed, else disabled,
    // else selected, else checked state (255: no change).
    BYTE CurrentFrame() const;
    // Sets the image index; an index beyond the frames of the picture the object shows is kept (a
    // picture handed over later may hold it) and logged.
    void SetImageIndex(BYTE n) override;
    // The frames of the picture the object shows: the bitmap handed to it, its own picture, else the
    // strip of the resource table it was given; 0 when it shows none of those.
    int PictureFrames() const;

    // The column data of a list row (row objects of list groups).
    MugRowData& GetRowData() { return m_RowData; }

    BYTE GetFrameCount() const { return m_nFrameCount; }
    DWORD GetDataOffset() const { return m_nDataOffset; }
    DWORD GetDataSize() const { return m_nDataSize; }
    BYTE IsMirrored() const { return m_bMirrored; }

protected:
    void Describe(MugObjectDesc& d) override;
    DWORD SavedDataOffset() override { return m_nDataOffset; }
    DWORD SavedDataSize() override { return m_nDataSize; }
    // Copies (xSrc, 0, wSrc, hSrc) of the bitmap selected in memdc to (x, y, w, h): keyed or not,
    // to hdc (direct) or onto the drawing surface.
    void CopyFrame(HDC hdc, HDC memdc, int direct, int x, int y, int w, int h, int xSrc, int wSrc, int hSrc);
    // The bitmap to draw and whether it is the resource strip.
    HBITMAP ChooseBitmap(BYTE* source);
    // ChooseBitmap's bitmap with the width and height of one frame (the set ones, else the
    // bitmap's width shared among the frames and its height); null when there is none.
    HBITMAP FramePicture(BYTE* source, int* fw, int* fh);
    // A horizontally flipped copy of the frame (made again when the source or the frame changes).
    HBITMAP MirroredFrame(HDC memdc, HBITMAP bitmap, int frame, int fw, int fh);
    void OwnerDraw(int left, int top, const char16_t* text);

    DWORD m_nDataOffset = 0;
    DWORD m_nDataSize = 0;
    BYTE m_nImageKind = 0;
    BYTE m_bNoMirror = 1;
    std::u16string m_FileName;
    TextureId m_nTexture = kNoTexture;
    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hExeBitmap = nullptr;
    HBITMAP m_hMirrorBitmap = nullptr;
    HBITMAP m_hMirrorSource = nullptr; // what the mirrored copy was made from, and its frame
    int m_nMirrorFrame = -1;
    int m_nMissingFrameLogged = -1; // the last frame drawn that its picture lacks, logged once
    HBITMAP m_hIcon = nullptr;
    WORD m_nIconIndex = 0;
    WORD m_nFrameWidth = 0;
    WORD m_nFrameHeight = 0;
    BYTE m_nFrameCount = 1;
    BYTE m_bMirrored = 0;
    BYTE m_nLastSource = 0;
    WORD m_nTextOffsetX = 0;
    WORD m_nTextOffsetY = 0;
    DWORD m_nUserData = 0;
    MugRowData m_RowData;
};
