// Real-picture junctions: the photograph and its arrow read from Reviv6.ovo, stretched into the
// pane's drawing DC. The navigation thread and the pane's worker both read the file; one lock
// keeps their seeks and reads apart.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/DrawHelpers.h"
#include "base/Profile.h"
#include "base/mFile.h"
#include "base/mGIF.h"
#include "guidance/JctPictureFile.h"
#include "guidance/RGPaneViewer.h"
#include "modules/CModules.h"
#include "modules/IRouteGuide.h"
#include "platform/Text.h"

namespace {

DWORD BlockU32(const BYTE* b, std::size_t at)
{
    DWORD v;
    std::memcpy(&v, b + at, 4);
    return v;
}

// A decoded picture; the pixels are freed with the object.
struct Decoded {
    std::uint8_t* bits = nullptr;
    BITMAPINFOHEADER header{};
    ~Decoded() { std::free(bits); }
    int Width() const { return header.biWidth; }
    int Height() const { return header.biHeight < 0 ? -header.biHeight : header.biHeight; }
};

bool Decode(const std::vector<std::uint8_t>& data, int bitCount, bool topDown, Decoded* out)
{
    if (data.empty())
        return false;
    out->bits = mGIF::Decode(data.data(), data.size(), &out->header, bitCount, topDown);
    return out->bits != nullptr;
}

}  // namespace

void RGPaneViewer::OpenPictureFile(const char16_t* path)
{
    char16_t file[mFile::kPathUnits];
    if (path)
        u16cpy(file, mFile::kPathUnits, path);
    else
        u16snprintf(file, mFile::kPathUnits, u"%s\\Reviv6.ovo", g_Profile.DataFolder());
    std::lock_guard lock(m_csGrc);
    if (m_pGrcFile)
        mFile::Close(m_pGrcFile);
    m_pGrcFile = mFile::Open(file, MFILE_READONLY);
    if (!m_pGrcFile) {
        // Without the pictures the guidance engine announces none.
        if (IRouteGuide* rg = g_Modules.RouteGuide())
            rg->SetGuideOption(2, 0);
    }
}

int RGPaneViewer::GetJctPictureSize(DWORD id, int* width, int* height)
{
    std::vector<std::uint8_t> data;
    {
        std::lock_guard lock(m_csGrc);
        if (!m_pGrcFile || id == 0 || !jctpicture::ReadPicture(m_pGrcFile, id, &data))
            return 0;
    }
    Decoded d;
    if (!Decode(data, m_nPictureBits, false, &d))
        return 0;
    if (width)
        *width = d.Width();
    if (height)
        *height = d.Height();
    return 1;
}

int RGPaneViewer::CheckJctPictures(DWORD a, DWORD b, DWORD c, DWORD d)
{
    for (DWORD id : {a, b, c, d})
        if (id == 0 || id == 0xFFFFFFFFu)
            return 0;
    int w[4] = {}, h[4] = {};
    const DWORD ids[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        if (!GetJctPictureSize(ids[i], &w[i], &h[i]))
            return 0;
    return w[0] == w[1] && h[0] == h[1] && w[2] == w[3] && h[2] == h[3] ? 1 : 0;
}

int RGPaneViewer::DrawJctPicture()
{
    const DWORD day = BlockU32(m_RGBlock, paneblock::DAY_PICTURE);
    const DWORD night = BlockU32(m_RGBlock, paneblock::NIGHT_PICTURE);
    const DWORD arrowId = BlockU32(m_RGBlock, paneblock::ARROW_PICTURE);
    const bool kind1 = m_RGBlock[paneblock::PICTURE_KIND] == 1;
    if (day == 0)
        return 0;
    // A night id of 0 shows the day picture.
    const DWORD background = m_fnNightTheme && m_fnNightTheme() && night != 0 ? night : day;
    std::vector<std::uint8_t> backData, arrowData;
    {
        std::lock_guard lock(m_csGrc);
        if (!m_pGrcFile)
            return 0;
        if (!jctpicture::ReadPicture(m_pGrcFile, background, &backData)) {
            DebugLog(u"{RGPaneView} junction picture %u cannot be read\n", background);
            return 0;
        }
        if (arrowId != 0 && !jctpicture::ReadPicture(m_pGrcFile, arrowId, &arrowData))
            arrowData.clear();
    }
    Decoded back;
    if (!Decode(backData, m_nPictureBits, false, &back) || !m_dcDraw.dc)
        return 0;
    const RECT& target = kind1 ? m_rcObj8 : m_rcObj2;
    const int tw = target.right - target.left, th = target.bottom - target.top;
    CResImage::StretchDib(back.bits, m_nPictureBits, &back.header, m_dcDraw.dc, 0, 0, tw, th, 0, 0, back.Width(),
                          back.Height());
    Decoded arrow;
    if (!Decode(arrowData, 32, true, &arrow))
        return 1;
    // The arrow covers its background exactly; another size is not laid over it.
    if (arrow.Width() != back.Width() || arrow.Height() != back.Height()) {
        DebugLog(u"{RGPaneView} arrow %u is %dx%d, its picture %dx%d\n", arrowId, arrow.Width(), arrow.Height(),
                 back.Width(), back.Height());
        return 1;
    }
    HBITMAP bitmap = CreateBitmap(arrow.Width(), arrow.Height(), 1, 32, arrow.bits);
    if (!bitmap)
        return 1;
    if (kind1)
        DrawTransparentBitmap(bitmap, m_dcDraw.dc, 0, 0, tw, th, 0, 0, arrow.Width(), arrow.Height(),
                              RGB(255, 0, 255));
    else
        DrawTransparentBitmapAuto(bitmap, m_dcDraw.dc, 0, 0, tw, th, 0, 0, arrow.Width(), arrow.Height());
    DeleteObject(bitmap);
    return 1;
}
