#include "mug/MugImageObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>

#include "base/DebugLog.h"
#include "base/ResourceBitmap.h"
#include "base/mFile.h"
#include "mug/IMugOwner.h"
#include "mug/MugBmp.h"
#include "mug/MugDesc.h"
#include "mug/MugGroup.h"
#include "mug/MugReader.h"
#include "mug/MugResource.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

MugImageObject::MugImageObject()
{
    m_nType = 0;
    m_bTransparent = 1;
    m_nBehavior = MUG_BEHAVIOR_PUSH;
}

void MugImageObject::Mirror(int width)
{
    if ((m_dwFlags & MUG_FLAG_MASKED) || !m_bMirrorable)
        return;
    MugButtonObject::Mirror(width);
    m_bMirrored ^= 1;
}

void MugImageObject::GetInfo(MugObjectInfo* out)
{
    if (!out)
        return;
    MugButtonObject::GetInfo(out);
    out->frameCount = m_nFrameCount;
    // A bitmap-backed object reports the frames its bitmap holds.
    if (HBITMAP bitmap = GetBitmap(); bitmap && m_nFrameWidth) {
        BITMAP bm{};
        if (GetObject(bitmap, sizeof bm, &bm))
            out->frameCount = static_cast<BYTE>(bm.bmWidth / m_nFrameWidth);
    }
    out->frameWidth = m_nFrameWidth;
    out->frameHeight = m_nFrameHeight;
    out->noMirror = m_bNoMirror;
    out->textOffsetX = m_nTextOffsetX;
    out->textOffsetY = m_nTextOffsetY;
    for (int i = 0; i < 4; ++i)
        out->stateFrames[i] = m_StateFrames[i];
}

void MugImageObject::SetStateFrame(int i, BYTE value)
{
    if (i < 0 || i > 3)
        return;
    m_StateFrames[i] = value;
    if (i == 0)
        m_nImageIndex = value;
}

void MugImageObject::StepImageIndex(int delta)
{
    m_nImageIndex = static_cast<BYTE>(m_nImageIndex + delta);
    if (m_nImageIndex >= m_nFrameCount)
        m_nImageIndex = 0;
}

void MugImageObject::Describe(MugObjectDesc& d)
{
    MugButtonObject::Describe(d);
    d.frameWidth = m_nFrameWidth;
    d.frameHeight = m_nFrameHeight;
    d.frameCount = m_nFrameCount;
    std::memcpy(d.stateFrames, m_StateFrames, sizeof d.stateFrames);
    d.fileName = m_FileName;
    d.imageKind = m_nImageKind;
    d.noMirror = m_bNoMirror;
    d.textOffsetX = m_nTextOffsetX;
    d.textOffsetY = m_nTextOffsetY;
}

bool MugImageObject::LoadFromMug(MugReader& in)
{
    MugObject::LoadFromMug(in);
    ReadRect(in);
    m_nFrameWidth = in.U16();
    m_nFrameHeight = in.U16();
    m_nFrameCount = in.U8();
    in.Read(m_StateFrames, 4);
    m_nImageIndex = m_StateFrames[0];
    BYTE m = in.U8();
    m_FileName = in.Units(m);
    m_nDataOffset = in.U32();
    m_nDataSize = in.U32();
    m_nImageKind = in.U8();
    m_bNoMirror = in.U8();
    m_nTextOffsetX = in.U16();
    m_nTextOffsetY = in.U16();
    in.Skip(4);
    // A picture outside the file (or whose position passes 4 GB and wraps) could only be read from
    // the wrong place: the object keeps no picture of its own.
    if (in.Ok() && m_nDataSize != 0 && m_pStage &&
        std::uint64_t(m_pStage->GetObjectImageBase()) + m_nDataOffset + m_nDataSize > in.Size()) {
        DebugLog(u"{MugImageObject} LoadFromMug picture of \"%s\" beyond the file, left out\n", GetName());
        m_nDataOffset = 0;
        m_nDataSize = 0;
    }
    return in.Ok();
}

MugImageObject::~MugImageObject()
{
    if (m_hMirrorBitmap)
        DeleteObject(m_hMirrorBitmap);
    if (m_hExeBitmap)
        DeleteObject(m_hExeBitmap);
}

BYTE MugImageObject::CurrentFrame() const
{
    BYTE offset = MUG_NONE;
    if (m_dwFlags & MUG_FLAG_PRESSED)
        offset = m_StateFrames[1];
    else if (m_dwFlags & MUG_FLAG_DISABLED)
        offset = m_StateFrames[2];
    else if (m_dwFlags & (MUG_FLAG_SELECTED | MUG_FLAG_SELECTED_LOOK | MUG_FLAG_CHECKED))
        offset = m_StateFrames[3];
    return offset == MUG_NONE ? m_nImageIndex : static_cast<BYTE>(m_nImageIndex + offset);
}

int MugImageObject::PictureFrames() const
{
    if (m_hBitmap) {
        BITMAP bm{};
        if (!GetObject(m_hBitmap, sizeof bm, &bm))
            return 0;
        return m_nFrameWidth ? bm.bmWidth / m_nFrameWidth : m_nFrameCount;
    }
    if (m_nDataSize != 0)
        return m_nFrameCount;
    if (m_pResource)
        return m_pResource->frameCount ? m_pResource->frameCount : 1;
    return 0;
}

void MugImageObject::SetImageIndex(BYTE n)
{
    m_nImageIndex = n;
    const int frames = PictureFrames();
    if (frames > 0 && n >= frames)
        DebugLog(u"{MugImageObject} frame %d asked of \"%s\" whose picture \"%s\" has %d frames\n", n, GetName(),
                 m_pResource && m_nDataSize == 0 && !m_hBitmap ? m_pResource->name.c_str() : m_FileName.c_str(),
                 frames);
}

HBITMAP MugImageObject::GetBitmap()
{
    if (m_nDataSize != 0 && m_pStage)
        return m_pStage->GetCachedBitmap(GetFileName(), m_pStage->GetObjectImageBase() + m_nDataOffset, m_nDataSize);
    return m_hBitmap;
}

HBITMAP MugImageObject::ChooseBitmap(BYTE* source)
{
    *source = 0;
    if (m_hBitmap)
        return m_hBitmap;
    if (m_nDataSize != 0)
        if (HBITMAP own = GetBitmap())
            return own;
    if (m_pResource && m_pResource->type == 0 && m_pStage) {
        *source = 1;
        if (HBITMAP strip = StripBitmap())
            return strip;
        *source = 0;
    }
    return m_hExeBitmap;
}

HBITMAP MugImageObject::FramePicture(BYTE* source, int* fw, int* fh)
{
    HBITMAP bitmap = ChooseBitmap(source);
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm))
        return nullptr;
    const int frames = m_nFrameCount ? m_nFrameCount : 1;
    *fw = m_nFrameWidth ? m_nFrameWidth : bm.bmWidth / frames;
    *fh = m_nFrameHeight ? m_nFrameHeight : std::abs(bm.bmHeight);
    return bitmap;
}

void MugImageObject::CopyFrame(HDC hdc, HDC memdc, int direct, int x, int y, int w, int h, int xSrc, int wSrc,
                               int hSrc)
{
    if (direct) {
        if (m_bTransparent == 1)
            TransparentImage(hdc, x, y, w, h, memdc, xSrc, 0, wSrc, hSrc, MUG_KEY_COLOR);
        else if (w == wSrc && h == hSrc)
            BitBlt(hdc, x, y, w, h, memdc, xSrc, 0, SRCCOPY);
        else
            StretchBlt(hdc, x, y, w, h, memdc, xSrc, 0, wSrc, hSrc, SRCCOPY);
    } else if (g_pMugDraw) {
        if (m_bTransparent == 1)
            g_pMugDraw->BlitImage(x, y, w, h, memdc, xSrc, 0, wSrc, hSrc, MUG_KEY_COLOR, 0);
        else
            g_pMugDraw->BlitImageRop(x, y, w, h, memdc, xSrc, 0, SRCCOPY);
    }
}

HBITMAP MugImageObject::MirroredFrame(HDC memdc, HBITMAP bitmap, int frame, int fw, int fh)
{
    if (m_hMirrorBitmap && m_hMirrorSource == bitmap && m_nMirrorFrame == frame)
        return m_hMirrorBitmap;
    if (m_hMirrorBitmap)
        DeleteObject(m_hMirrorBitmap);
    m_hMirrorBitmap = CreateCompatibleBitmap(memdc, fw, fh);
    m_hMirrorSource = bitmap;
    m_nMirrorFrame = frame;
    if (!m_hMirrorBitmap)
        return nullptr;
    HDC flip = CreateCompatibleDC(memdc);
    HGDIOBJ old = SelectObject(flip, m_hMirrorBitmap);
    StretchBlt(flip, fw - 1, 0, -fw, fh, memdc, frame * fw, 0, fw, fh, SRCCOPY);
    SelectObject(flip, old);
    DeleteDC(flip);
    return m_hMirrorBitmap;
}

void MugImageObject::DrawImageBitmap(HDC hdc, HDC memdc, int direct)
{
    if (m_hIcon) {
        DrawIconFrame(hdc, memdc, direct, m_hIcon, 0);
        return;
    }
    BYTE source = 0;
    int fw = 0, fh = 0;
    HBITMAP bitmap = FramePicture(&source, &fw, &fh);
    if (!bitmap || fw <= 0 || fh <= 0)
        return;
    const int frame = CurrentFrame();
    BITMAP bm{};
    if (GetObject(bitmap, sizeof bm, &bm) && (frame + 1) * fw > bm.bmWidth) {
        // Nothing of the picture would be drawn: say so once for this frame.
        if (m_nMissingFrameLogged != frame)
            DebugLog(u"{MugImageObject} frame %d of \"%s\" drawn, its picture holds %d frames\n", frame, GetName(),
                     bm.bmWidth / fw);
        m_nMissingFrameLogged = frame;
    }
    HDC mem = memdc ? memdc : CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const int w = m_rcObject.right - m_rcObject.left, h = m_rcObject.bottom - m_rcObject.top;
    if (m_bMirrored && !m_bNoMirror) {
        if (source != m_nLastSource && m_hMirrorBitmap) {
            DeleteObject(m_hMirrorBitmap);
            m_hMirrorBitmap = nullptr;
        }
        if (HBITMAP flipped = MirroredFrame(mem, bitmap, frame, fw, fh)) {
            SelectObject(mem, flipped);
            CopyFrame(hdc, mem, direct, m_rcObject.left, m_rcObject.top, w, h, 0, fw, fh);
        }
    } else {
        CopyFrame(hdc, mem, direct, m_rcObject.left, m_rcObject.top, w, h, frame * fw, fw, fh);
    }
    SelectObject(mem, old);
    if (mem != memdc)
        DeleteDC(mem);
    m_nLastSource = source;
}

void MugImageObject::DrawImageBitmapMargin(HDC hdc, HDC memdc, int direct, int margin)
{
    if (m_hIcon) {
        DrawIconFrame(hdc, memdc, direct, m_hIcon, 0);
        return;
    }
    BYTE source = 0;
    int fw = 0, fh = 0;
    HBITMAP bitmap = FramePicture(&source, &fw, &fh);
    if (!bitmap)
        return;
    const int w = m_rcObject.right - m_rcObject.left - 2 * margin, h = m_rcObject.bottom - m_rcObject.top;
    if (fw - 2 * margin <= 0 || w <= 0 || fh <= 0)
        return;
    HDC mem = memdc ? memdc : CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    CopyFrame(hdc, mem, direct, m_rcObject.left + margin, m_rcObject.top, w, h, CurrentFrame() * fw + margin,
              fw - 2 * margin, fh);
    SelectObject(mem, old);
    if (mem != memdc)
        DeleteDC(mem);
    m_nLastSource = source;
}

void MugImageObject::DrawFrameArea(const RECT& area, int x, int y, int width)
{
    BYTE source = 0;
    int fw = 0, fh = 0;
    HBITMAP bitmap = m_hIcon ? nullptr : FramePicture(&source, &fw, &fh);
    const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
    const int w = std::min<int>(area.right, fw) - left, h = std::min<int>(area.bottom, fh) - top;
    if (!bitmap || !g_pMugDraw || w <= 0 || h <= 0 || width <= 0)
        return;
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const int frame = CurrentFrame() * fw;
    for (int at = 0; at < width; at += w) {
        const int part = std::min(w, width - at);
        if (m_bTransparent == 1)
            g_pMugDraw->BlitImage(x + at, y, part, h, mem, frame + left, top, part, h, MUG_KEY_COLOR, 0);
        else
            g_pMugDraw->BlitImageRop(x + at, y, part, h, mem, frame + left, top, SRCCOPY);
    }
    SelectObject(mem, old);
    DeleteDC(mem);
}

void MugImageObject::DrawImageTexture(HDC hdc, HDC memdc, int present)
{
    if (m_hIcon) {
        DrawIconFrame(hdc, memdc, present, m_hIcon, 0);
        return;
    }
    if (!g_pMugDraw)
        return;
    TextureId texture = m_nTexture;
    if (texture == kNoTexture && m_nDataSize != 0 && m_pStage)
        texture = m_pStage->GetCachedTexture(GetFileName(), m_pStage->GetObjectImageBase() + m_nDataOffset, m_nDataSize);
    if (texture == kNoTexture && m_pResource && m_pResource->type == 1)
        texture = StripTexture();
    if (texture == kNoTexture)
        return;
    const int w = m_rcObject.right - m_rcObject.left, h = m_rcObject.bottom - m_rcObject.top;
    const int fw = m_nFrameWidth ? m_nFrameWidth : w;
    const int fh = m_nFrameHeight ? m_nFrameHeight : h;
    g_pMugDraw->DrawTexture(texture, m_rcObject.left, m_rcObject.top, CurrentFrame() * fw, 0, fw, fh);
    if (present && hdc)
        g_pMugDraw->StretchImage(hdc, m_rcObject.left, m_rcObject.top, w, h, SRCCOPY);
}

void MugImageObject::DrawIconFrame(HDC hdc, HDC memdc, int direct, HBITMAP bitmap, BYTE source)
{
    if (!bitmap)
        return;
    HDC mem = memdc ? memdc : CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const int w = m_rcObject.right - m_rcObject.left, h = m_rcObject.bottom - m_rcObject.top;
    const int xSrc = m_nIconIndex * m_nFrameWidth;
    if (direct) {
        if (m_bTransparent == 1)
            TransparentImage(hdc, m_rcObject.left, m_rcObject.top, w, h, mem, xSrc, 0, m_nFrameWidth, m_nFrameHeight,
                             MUG_KEY_COLOR);
        else
            BitBlt(hdc, m_rcObject.left, m_rcObject.top, w, h, mem, xSrc, 0, SRCCOPY);
    } else if (g_pMugDraw) {
        if (m_bTransparent == 1)
            g_pMugDraw->BlitImage(m_rcObject.left, m_rcObject.top, w, h, mem, xSrc, 0, m_nFrameWidth, m_nFrameHeight,
                                  MUG_KEY_COLOR, 0);
        else
            g_pMugDraw->BlitImageRop(m_rcObject.left, m_rcObject.top, w, h, mem, xSrc, 0, SRCCOPY);
    }
    SelectObject(mem, old);
    if (mem != memdc)
        DeleteDC(mem);
    m_nLastSource = source;
}

void MugImageObject::OwnerDraw(int left, int top, const char16_t* text)
{
    if (!m_pStage || !m_pStage->m_pfnOwnerDraw || !m_pGroup || !m_pScene)
        return;
    m_pStage->m_pfnOwnerDraw(m_pScene->m_szName, m_pGroup->m_nGroupId, m_nIndex, left, top, m_rcObject.right,
                             m_rcObject.bottom, text, SubTextPtr(), m_crText, m_dwFlags, 0);
}

void MugImageObject::Draw(HDC hdc, HDC memdc, int direct, int present)
{
    if (m_dwFlags & (MUG_FLAG_HIDDEN | MUG_FLAG_MASKED))
        return;
    if (m_nImageKind == 0)
        DrawImageBitmap(hdc, memdc, direct);
    else
        DrawImageTexture(hdc, memdc, direct);
    int left = m_rcObject.left;
    if (!TextPtr()) {
        // The empty input field of a keyboard screen shows its cursor; a list row without text is
        // still the application's to draw.
        if (m_pGroup && m_pGroup->m_nKind == MUG_GROUP_INPUT_BOX && m_nIndex == 0 && m_pStage)
            m_pStage->DrawInputText(u"");
        else if (m_pGroup && m_pGroup->m_nKind == MUG_GROUP_LIST)
            OwnerDraw(m_rcObject.left, m_rcObject.top, nullptr);
    } else if (m_bMarqueeActive) {
        // Each draw of a scrolling text advances it by one step.
        left += m_nTextOffsetX;
        MarqueeStep(left, m_rcObject.top);
    } else {
        OwnerDraw(m_rcObject.left + m_nTextOffsetX, m_rcObject.top + m_nTextOffsetY, TextPtr());
    }
    if (hdc && present && g_pMugDraw)
        g_pMugDraw->StretchImage(hdc, left, m_rcObject.top, m_rcObject.right - left, m_rcObject.bottom - m_rcObject.top,
                                 SRCCOPY);
}

void MugImageObject::SetFrameCount(BYTE n)
{
    if (n == 0)
        return;
    int width = 0, height = 0;
    BITMAP bm{};
    if (HBITMAP bitmap = GetBitmap(); bitmap && GetObject(bitmap, sizeof bm, &bm))
        width = bm.bmWidth;
    else if (m_pResource && m_pStage)
        MugBmp::PictureSize(m_pStage->GetFile(), m_pStage->GetResourceDataBase() + m_pResource->dataOffset,
                            m_pResource->dataSize, &width, &height);
    m_nFrameCount = n;
    if (width <= 0)
        return;
    m_nFrameWidth = static_cast<WORD>(width / n);
    m_rcObject.right = m_rcObject.left + m_nFrameWidth;
}

BOOL MugImageObject::SetTextureResource(const MugResource* resource)
{
    if (!resource || !m_pStage)
        return 0;
    const DWORD position = m_pStage->GetResourceDataBase() + resource->dataOffset;
    if (m_pStage->GetCachedTexture(resource->name.c_str(), position, resource->dataSize) == kNoTexture)
        return 0;
    m_pResource = resource;
    int width = 0, height = 0;
    if (!MugBmp::PictureSize(m_pStage->GetFile(), position, resource->dataSize, &width, &height))
        return 1;
    const int frames = resource->frameCount ? resource->frameCount : 1;
    const int fw = width / frames, fh = height;
    const int dw = fw - m_nFrameWidth, dh = fh - m_nFrameHeight;
    if (dw == 0 && dh == 0)
        return 1;
    m_nFrameWidth = static_cast<WORD>(fw);
    m_nFrameHeight = static_cast<WORD>(fh);
    m_rcObject.right = m_rcObject.left + fw;
    m_rcObject.bottom = m_rcObject.top + fh;
    if (m_pGroup && m_pGroup->m_nKind != MUG_GROUP_COMPANION && m_pGroup->m_nObjectCount > 0)
        m_pGroup->ForRange(0, m_pGroup->m_nObjectCount - 1, [&](MugObject* o) {
            if (o == this)
                return;
            RECT rc;
            o->GetRect(&rc);
            o->SetWidth(rc.right - rc.left + dw);
            o->SetHeight(rc.bottom - rc.top + dh);
        });
    return 1;
}

void MugImageObject::SetKindFromExt(const char16_t* extension)
{
    if (!extension)
        return;
    if (u16cmp(extension, u"bmp") == 0)
        m_nImageKind = 0;
    else if (u16cmp(extension, u"tga") == 0)
        m_nImageKind = 1;
}

void MugImageObject::FreeImage()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    if (m_nTexture != kNoTexture && g_pMugDraw)
        g_pMugDraw->ReleaseTexture(m_nTexture);
    m_nTexture = kNoTexture;
    m_nDataOffset = 0;
    m_nDataSize = 0;
}

int MugImageObject::ResetImage(int, const char16_t* extension)
{
    SetKindFromExt(extension);
    FreeImage();
    return 1;
}

void MugImageObject::SetFileName(const char16_t* path)
{
    if (!path) {
        m_FileName.clear();
        return;
    }
    std::u16string_view p(path);
    const auto slash = p.rfind(u'\\');
    if (slash == std::u16string_view::npos) {
        m_FileName.assign(p);
        return;
    }
    std::u16string_view name = p.substr(slash + 1);
    m_FileName.assign(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
}

void MugImageObject::LoadImageFile(const char16_t* folder)
{
    if (!folder || m_FileName.empty())
        return;
    std::u16string path(folder);
    path += u"\\";
    path += m_FileName;
    path += m_nImageKind == 1 ? u".tga" : u".bmp";
    if (mFile* f = mFile::Open(path.c_str(), MFILE_READONLY)) {
        m_nDataOffset = 0;
        m_nDataSize = 0;
        mFile::Close(f);
    }
}

// A bitmap of the program's own resources (Bitmaps\<id>.bmp in the program folder): one strip
// of frames as wide as the object, the object as high as the picture. The object owns it.
BOOL MugImageObject::LoadExeBitmap(int resourceId)
{
    HBITMAP bitmap = LoadResourceBitmap(static_cast<UINT>(resourceId));
    if (!bitmap)
        return 0;
    if (m_hExeBitmap)
        DeleteObject(m_hExeBitmap);
    m_hExeBitmap = bitmap;
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    m_nFrameWidth = static_cast<WORD>(m_rcObject.right - m_rcObject.left);
    m_nFrameHeight = static_cast<WORD>(height);
    m_rcObject.bottom = m_rcObject.top + height;
    m_nFrameCount = 242;
    return 1;
}

// The icon images come from the map-display engine, which hands them through SetIconImage; without
// it no icon is found. Ids from 10001 belong to icon set 1, whose pictures hold 29 frames.
BOOL MugImageObject::SetModuleIcon(int id, int)
{
    if (id > 10000)
        m_nFrameCount = 29;
    return 0;
}

void MugImageObject::SetImageRect(int l, int t, int r, int b)
{
    m_rcObject = RECT{l, t, r, b};
    m_nFrameWidth = static_cast<WORD>(r - l);
    m_nFrameHeight = static_cast<WORD>(b - t);
    m_hIcon = nullptr;
    m_nIconIndex = 0;
}
