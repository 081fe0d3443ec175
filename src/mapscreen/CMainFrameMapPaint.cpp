// WM_PAINT of the main window: decides what the 800 x 480 window shows now (the shutdown image,
// the splash, the start notice, a split-screen map, a menu over the map or over another menu, a
// menu screen or the map screen) and hands the drawing to its owner. Every path ends in one
// full-window copy. The start notice is drawn here: "bg_agree_full", or a picture of Korea6.gib in
// the right half over "bg_agree", the pictures taking turns from run to run.
#include "app/CMainFrame.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/JpegGlue.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"

#include <cstdlib>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kNoticePictureX = 400;
constexpr std::int64_t kNoticeDecodeLimit = 3145728;
constexpr DWORD kNoticeRotation = 69; // Misc section: the picture to show next

// A stage resource over the whole drawing surface, then the surface to the paint DC.
void DrawFullResource(HDC hdc, IGraphics* g, const char16_t* name)
{
    g_MugStage.DrawResBitmap(TRUE, hdc, name, 0, 0, kWidth, kHeight, 0, 0, kWidth);
    g->StretchImage(hdc, 0, 0, kWidth, kHeight, SRCCOPY);
}

// The next rotation index after the picture shown: one on, 0 past the last picture (and 0 when the
// file holds none).
int NextNoticeIndex(int shown, std::uint32_t count)
{
    return shown + 1 >= static_cast<std::int64_t>(count) ? 0 : shown + 1;
}

} // namespace

// The notice picture's JPEG bytes: on the first paint of the run the index comes from the profile,
// which then holds the next one (saved at once); later paints load the same picture again.
std::uint8_t* CMainFrame::LoadNoticePicture(std::uint32_t* size)
{
    std::uint32_t count = 0, extra = 0;
    *size = 0;
    if (m_nDisclaimerImage == -1) {
        BYTE& rotation = g_Profile.Byte(PS_MISC, kNoticeRotation);
        int index = rotation;
        std::uint8_t* jpeg = g_pResImage ? g_pResImage->LoadGibImage(&index, size, &count, &extra) : nullptr;
        if (index < 0 || static_cast<std::uint32_t>(index) >= count)
            index = 0;
        m_nDisclaimerImage = index;
        rotation = static_cast<BYTE>(NextNoticeIndex(index, count));
        ProfileSave(g_Profile, PROFILE_SAVE_MISC);
        return jpeg;
    }
    int index = m_nDisclaimerImage;
    return g_pResImage ? g_pResImage->LoadGibImage(&index, size, &count, &extra) : nullptr;
}

void CMainFrame::DrawStartNotice(HDC hdc)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g)
        return;
    if (g_Profile.Byte(PS_FUNCTION, FUNCTION_CONSENT_SCREEN) == 0) {
        DrawFullResource(hdc, g, u"bg_agree_full");
        return;
    }
    std::uint32_t size = 0;
    std::uint8_t* jpeg = LoadNoticePicture(&size);
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = jpeg ? JpegDecodeDib(jpeg, size, &header, 32, false, kNoticeDecodeLimit) : nullptr;
    std::free(jpeg);
    if (!bits) {
        // No picture, or one that does not decode: the plain notice.
        DrawFullResource(hdc, g, u"bg_agree_full");
        return;
    }
    g_MugStage.DrawResBitmap(TRUE, hdc, u"bg_agree", 0, 0, kWidth, kHeight, 0, 0, kWidth);
    if (HDC surface = g->GetSurfaceDC()) {
        const int width = header.biWidth;
        const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        BITMAPINFO info{};
        info.bmiHeader = header;
        StretchDIBits(surface, kNoticePictureX, 0, width, kHeight, 0, 0, width, height, bits, &info, DIB_RGB_COLORS,
                      SRCCOPY);
        g->ReleaseSurfaceDC(nullptr, surface);
    }
    std::free(bits);
    m_bDisclaimerImageDrawn = 1;
    g->StretchImage(hdc, 0, 0, kWidth, kHeight, SRCCOPY);
}

LRESULT CMainFrame::OnPaint(WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    // The start-up screen keeps its light day look; every later screen follows the night flag.
    if (hdc && !m_bSplash && !m_bSplashPaint && !m_bSplashLoaded)
        SyncNightPictures();
    if (hdc) {
        if (g_Modules.m_bMapOpen && m_bDestroy) {
            // The last screen, kept for the shutdown.
            if (m_dcDBuf && m_hShutdownScreen) {
                HDC memory = CreateCompatibleDC(hdc);
                HGDIOBJ old = SelectObject(memory, m_hShutdownScreen);
                BitBlt(hdc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
                SelectObject(memory, old);
                DeleteDC(memory);
            }
        } else if (m_bSplash || m_bSplashPaint || m_bSplashLoaded) {
            DrawSplash(hdc);
        } else if (m_bDisclaimer) {
            if (m_nStartupPhase == 2)
                DrawStartNotice(hdc);
        } else if (m_nScreenState == 3 || m_nScreenState == 4) {
            RedrawMapPane();
        } else if (m_nScreenState == 5 && m_nMenuDepth == 0) {
            RedrawMap(0);
        } else if (m_nScreenState == 5) {
            PaintStackedMenus(hdc);
        } else if (m_nScreenState == 1) {
            DrawMapScreen(0);
        } else {
            if (m_nMapBrowseMode == 1)
                UpdateMapMenu(8);
            else if (m_nMapBrowseMode == 2)
                UpdateMapMenu(7);
            RedrawMap(0);
        }
    }
    EndPaint(m_hWnd, &ps);
    if (m_dwMenuShowTick)
        m_dwMenuShowTick = 0;
    return 0;
}

// A menu over another menu: the parent, then the current menu, into the back buffer, then the
// back buffer to the paint DC.
void CMainFrame::PaintStackedMenus(HDC hdc)
{
    if (!m_dcDBuf || !m_pDibBits)
        return;
    if (IMenuScreen* parent = m_pMenuTable[m_nMenuStack[m_nMenuDepth - 1]])
        parent->Paint(m_dcDBuf);
    if (m_pCurMenu)
        m_pCurMenu->Paint(m_dcDBuf);
    BlitBackBuffer(hdc, kWidth, SRCCOPY);
}
