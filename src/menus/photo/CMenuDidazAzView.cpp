// CMenuDidazAz: the grid's page, the full view with its slide show, and the drawing of the items.
#include "menus/photo/CMenuDidazAz.h"

#include "app/CMainFrame.h"
#include "app/MenuTable.h"
#include "base/DebugLog.h"
#include "base/JpegGlue.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/mFile.h"
#include "menus/photo/ManDidazAz.h"
#include "modules/CModules.h"
#include "mug/MugImageObject.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char16_t* kDidazAzViewScene = CMenuDidazAz::kScene;
constexpr int kDidazAzViewGrid = CMenuDidazAz::kGridGroup;
constexpr DWORD kDidazAzViewStatePressed = 1, kDidazAzViewStateDisabled = 16, kStateSelected = 64;
constexpr COLORREF kDidazAzViewTitleText = 0x313131;

COLORREF StateColour(DWORD state)
{
    if (state & (kDidazAzViewStatePressed | kStateSelected))
        return 0x000000;
    if (state & kDidazAzViewStateDisabled)
        return 0xAEAEAE;
    return 0xFFFFFF;
}

// A 32-bit DIB section's pixels and header; false for any other picture.
bool DibOf(HBITMAP bitmap, DIBSECTION* out)
{
    return bitmap && GetObject(reinterpret_cast<HGDIOBJ>(bitmap), sizeof(DIBSECTION), out) == sizeof(DIBSECTION) &&
           out->dsBm.bmBits && out->dsBmih.biBitCount == 32;
}

} // namespace

int CMenuDidazAz::SlideInterval()
{
    return static_cast<int>(g_Profile.GetU32(PS_MISC, MISC_SLIDE_INTERVAL));
}

RECT CMenuDidazAz::FitToScreen(int width, int height)
{
    if (width <= 0 || height <= 0)
        return RECT{0, 0, 0, 0};
    double scale = static_cast<double>(kScreenWidth) / width;
    if (height * scale > kScreenHeight)
        scale = static_cast<double>(kScreenHeight) / height;
    const int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
    const int left = (kScreenWidth - w) / 2, top = (kScreenHeight - h) / 2;
    return RECT{left, top, left + w, top + h};
}

void CMenuDidazAz::ReleaseFullImage()
{
    if (auto* o = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kDidazAzViewScene, kFullGroup, 0)))
        if (o->GetBitmap() == m_hFullBitmap)
            o->SetBitmap(nullptr);
    if (m_hFullBitmap)
        DeleteObject(reinterpret_cast<HGDIOBJ>(m_hFullBitmap));
    m_hFullBitmap = nullptr;
}

void CMenuDidazAz::ReleasePictures()
{
    FreeCommonThumbs();
    ReleaseFullImage();
}

void CMenuDidazAz::FillPage()
{
    if (RecordsBusy())
        return; // filled when the worker reports
    // Every slot of the page: one without a photo (past the last one) shows an empty box that takes
    // no tap, whatever it showed before.
    const int top = m_pManager ? m_pManager->Top() : 0;
    for (int k = 0; k < 8; ++k) {
        const PhotoRecord* r = m_pManager ? m_pManager->GetRecord(top + k) : nullptr;
        if (r) {
            char16_t path[MAX_PATH];
            u16snprintf(path, MAX_PATH, u"%s\\%s", m_szThumbFolder, r->name);
            char16_t caption[PhotoRecord::kNameUnits] = {};
            const std::size_t length = u16len(r->name);
            u16ncpy(caption, std::size(caption), r->name, length > 4 ? length - 4 : 0);
            g_MugStage.SetObjectVisible(kDidazAzViewScene, kDidazAzViewGrid, 9 + k, r->hasPosition ? TRUE : FALSE);
            g_MugStage.SetObjectImageIndex(kDidazAzViewScene, kDidazAzViewGrid, 17 + k, r->check ? 1 : 0);
            g_MugStage.SetObjectImageIndex(kDidazAzViewScene, kDidazAzViewGrid, 1 + k, k == m_nSelected % 8 ? 1 : 0);
            g_MugStage.SetObjectEnable(kDidazAzViewScene, kDidazAzViewGrid, 1 + k, TRUE);
            g_MugStage.SetObjectEnable(kDidazAzViewScene, kDidazAzViewGrid, 17 + k, TRUE);
            LoadPhotoThumb(path, caption, k);
        } else {
            if (auto* o =
                    dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kDidazAzViewScene, kDidazAzViewGrid, 1 + k)))
                o->SetBitmap(nullptr);
            g_MugStage.SetObjectText(kDidazAzViewScene, kDidazAzViewGrid, 1 + k, u"");
            g_MugStage.SetObjectVisible(kDidazAzViewScene, kDidazAzViewGrid, 9 + k, FALSE);
            g_MugStage.SetObjectEnable(kDidazAzViewScene, kDidazAzViewGrid, 17 + k, FALSE);
            g_MugStage.SetObjectEnable(kDidazAzViewScene, kDidazAzViewGrid, 1 + k, FALSE);
            g_MugStage.SetObjectImageIndex(kDidazAzViewScene, kDidazAzViewGrid, 17 + k, 0);
            g_MugStage.SetObjectImageIndex(kDidazAzViewScene, kDidazAzViewGrid, 1 + k, 0);
        }
    }
    Redraw();
}

int CMenuDidazAz::ShowFullCurrent()
{
    const PhotoRecord* r = m_pManager ? m_pManager->GetRecord(m_nFullIndex) : nullptr;
    if (!r)
        return 0;
    m_bFullView = 1;
    char16_t path[MAX_PATH];
    u16snprintf(path, MAX_PATH, u"%s\\%s", m_szPhotoFolder, r->name);
    return LoadFullImage(path);
}

int CMenuDidazAz::LoadFullImage(const char16_t* path)
{
    g_MugStage.SetGroupVisible(kDidazAzViewScene, kDidazAzViewGrid, FALSE);
    g_MugStage.SetGroupVisible(kDidazAzViewScene, kFullGroup, TRUE);
    std::vector<std::uint8_t> data;
    if (mFile* f = mFile::Open(path, MFILE_READONLY)) {
        data.resize(mFile::GetSize(f));
        if (data.empty() || mFile::Read(f, data.data(), static_cast<DWORD>(data.size())) != data.size())
            data.clear();
        mFile::Close(f);
    }
    if (data.empty()) {
        DebugLog(u"Jpeg Resizing Fail!\n");
        return 0;
    }
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = JpegDecodeDib(data.data(), data.size(), &header, 32, false, ManDidazAz::kDecodeLimit);
    if (!bits) {
        DebugLog(u"Jpeg Resizing Fail!\n");
        return 0;
    }
    ReleaseFullImage();
    BITMAPINFO info{};
    info.bmiHeader = header;
    void* pixels = nullptr;
    m_hFullBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (m_hFullBitmap && pixels)
        std::memcpy(pixels, bits, static_cast<std::size_t>(header.biWidth) * 4 * static_cast<std::size_t>(std::abs(header.biHeight)));
    std::free(bits);
    if (auto* o = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kDidazAzViewScene, kFullGroup, 0)))
        o->SetBitmap(m_hFullBitmap);
    g_MugStage.SetObjectText(kDidazAzViewScene, kFullGroup, 0, u"Full_Image");
    Redraw();
    return 1;
}

void CMenuDidazAz::SelectIntervalObject()
{
    g_MugStage.SetObjectRangeSelect(kDidazAzViewScene, kPanelGroup, 0, 4, FALSE);
    const int seconds = SlideInterval();
    for (int i = 0; i < 5; ++i)
        if (kIntervals[i] == seconds)
            g_MugStage.SetObjectSelect(kDidazAzViewScene, kPanelGroup, i, TRUE);
}

void CMenuDidazAz::StartSlideTimer()
{
    m_bSlideRunning = 1;
    SetTimer(m_hOwner, CMainFrame::TIMER_PHOTO_SLIDE, static_cast<UINT>(SlideInterval()) * 1000u, &CMenuDidazAz::SlideTimerProc);
}

void CMenuDidazAz::StopSlideTimer()
{
    KillTimer(m_hOwner, CMainFrame::TIMER_PHOTO_SLIDE);
    m_bSlideRunning = 0;
}

void CMenuDidazAz::SlideTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    auto* menu = g_pFrame ? dynamic_cast<CMenuDidazAz*>(g_pFrame->GetMenu(MENUID_DIDAZAZ)) : nullptr;
    if (!menu || menu->m_bPaused || !menu->m_pManager || menu->RecordsBusy())
        return;
    const int count = menu->m_pManager->Count();
    if (count <= 0)
        return;
    menu->m_nFullIndex = menu->m_nFullIndex + 1 >= count ? 0 : menu->m_nFullIndex + 1;
    DebugLog(u"{MenuDidazAz} slide %d\n", menu->m_nFullIndex);
    menu->ShowFullCurrent();
}

void CMenuDidazAz::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || u16cmp(scene, kDidazAzViewScene) != 0)
        return;
    const COLORREF colour = StateColour(state);
    IGraphics* g = g_Modules.Graphics();
    if (group == kDidazAzViewGrid && object == kTickAll) {
        g_pFrame->DrawTextBoxFit(text, left, top, right, bottom, colour, 0, 23, 0, 16, 0);
    } else if (group == kDidazAzViewGrid && object > kTickAll && object <= kLastAction) {
        g_pFrame->DrawTextBoxFit(text, left, top, right, bottom, colour, 0, 23, 0, 17, 0);
    } else if (group == kDidazAzViewGrid && object == 29) {
        g_pFrame->DrawTextBoxFit(text, left + 10, top, right, bottom, kDidazAzViewTitleText, 0, 26, 0, 16, 0);
    } else if (group == kDidazAzViewGrid && object >= 1 && object <= 8) {
        // The picture LoadPhotoThumb gave the slot (the object's own picture is its empty face).
        HBITMAP thumb = nullptr;
        for (const auto& [slot, picture] : m_photoThumbs)
            if (slot == object)
                thumb = picture;
        auto* o = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kDidazAzViewScene, kDidazAzViewGrid, object));
        DIBSECTION dib{};
        if (!g || !o || !DibOf(thumb, &dib))
            return;
        // The caption's light strip under the thumbnail; the selected slot framed.
        const bool selected = o->GetImageIndex() == 1;
        g->SetColor(selected ? 0x1C / 255.0f : 0xDD / 255.0f, selected ? 0x7A / 255.0f : 0xE4 / 255.0f,
                    selected ? 0x52 / 255.0f : 0xEC / 255.0f, 1.0f);
        g->FillRect(left, top, right, bottom, 1);
        if (selected) {
            g->SetColor(0xDD / 255.0f, 0xE4 / 255.0f, 0xEC / 255.0f, 1.0f);
            g->FillRect(left + 4, top + 135, right - 4, bottom - 4, 1);
        }
        g->DrawBitmapEx(dib.dsBm.bmBits, 32, &dib.dsBmih, left + 2, top + 2, ManDidazAz::kThumbWidth,
                        ManDidazAz::kThumbHeight, 0, 0, dib.dsBmih.biWidth, std::abs(dib.dsBmih.biHeight), 0);
        g_pFrame->DrawTextBoxFit(text, left + 6, top + 140, left + 141, bottom, kDidazAzViewTitleText, 0, 20, 0, 0, 0);
    } else if (group == kFullGroup && object == 0) {
        DIBSECTION dib{};
        if (!g || !DibOf(m_hFullBitmap, &dib))
            return;
        const int h = std::abs(dib.dsBmih.biHeight);
        const RECT fit = FitToScreen(dib.dsBmih.biWidth, h);
        g->SetColor(0.0f, 0.0f, 0.0f, 1.0f);
        g->FillRect(0, 0, kScreenWidth, kScreenHeight, 1);
        g->DrawBitmapEx(dib.dsBm.bmBits, 32, &dib.dsBmih, fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top,
                        0, 0, dib.dsBmih.biWidth, h, 0);
    } else if (group == kPanelGroup) {
        g_pFrame->DrawTextBoxFit(text, left, top, right, bottom, colour, 0, 23, 0, 16, 0);
    }
}
