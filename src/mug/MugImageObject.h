#pragma once
// MugImageObject (type 0): a button that shows a picture of equal frames side by side, chooses the
// frame from its state and leaves its text to the application's owner drawing. This class keeps
// the picture description read from basic6.mug; decoding and drawing the frames belong to the
// bitmap cache and the drawing layer.

#include "mug/MugButtonObject.h"
#include "mug/MugRowData.h"

class MugImageObject : public MugButtonObject {
public:
    MugImageObject();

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

    // The column data of a list row (row objects of list groups).
    MugRowData& GetRowData() { return m_RowData; }

    BYTE GetFrameCount() const { return m_nFrameCount; }
    DWORD GetDataOffset() const { return m_nDataOffset; }
    DWORD GetDataSize() const { return m_nDataSize; }
    BYTE IsMirrored() const { return m_bMirrored; }

protected:
    DWORD m_nDataOffset = 0;
    DWORD m_nDataSize = 0;
    BYTE m_nImageKind = 0;
    BYTE m_bNoMirror = 1;
    std::u16string m_FileName;
    TextureId m_nTexture = kNoTexture;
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
