// The menu base's list rows, the groups it draws straight onto the window, the photo thumbnails of
// the photo menu and the title row of the search menus.
#include "menus/base/MenuBase.h"

#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/JpegGlue.h"
#include "base/mFile.h"
#include "modules/IGraphics.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kBaseRowsCommonGroup = 0;
constexpr int kPageArea = 7;
constexpr int kBaseRowsFirstTextRow = 14;
constexpr int kBaseRowsLastTextRow = 24;
constexpr const char16_t* kPhotoScene = u"MENU_DIDAZAZ";
constexpr std::int64_t kThumbLimit = 0x300000;
constexpr int kKeywordMenu = 13;
constexpr const char16_t* kUnityScene = u"MENU_SEARCH_UNITY";
constexpr int kSuffixGroup = 2;
constexpr int kSuffixObject = 2;
constexpr COLORREF kSecondTitleColour = 0x969696;
// The hint after the typed text of an input field.
constexpr COLORREF kHintColour = 0xC0C0C0;
// Row descriptors of up to two texts fill one text and its second text; more are columns.
constexpr int kOneTextKinds = 2;

} // namespace

int MenuBase::SetListRowTexts(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row,
                              int flag)
{
    return g_MugStage.SetListRowText(desc, texts, row, nullptr, flag);
}

int MenuBase::SetListRowEx(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row,
                           const BYTE* highlight, int flag)
{
    return g_MugStage.SetListRowText(desc, texts, row, highlight, flag);
}

int MenuBase::SetListRow(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row, int flag)
{
    if (!desc)
        return 0;
    if (desc->textCount <= kOneTextKinds)
        return g_MugStage.SetListRowText(desc, texts, row, nullptr, flag);
    return g_MugStage.SetListRowColumns(desc, texts, row, nullptr, flag);
}

int MenuBase::ResetListRow(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row, int flag)
{
    if (row)
        row->reserved = -1;
    SetListRow(desc, texts, row, flag);
    return 1;
}

void MenuBase::ClearListRows(const char16_t* scene, int group, int row)
{
    g_MugStage.ClearListRowsFrom(scene, group, row);
}

void MenuBase::SetListItemCount(CCtrlList* list, int count, const char16_t* scene)
{
    g_MugStage.SetListItemCount(scene ? scene : m_szScene, list, count);
}

void MenuBase::BlitGroupToScreen(const char16_t* scene, int group)
{
    IGraphics* g = g_pMugDraw;
    if (!g || !scene)
        return;
    const bool common = u16cmp(scene, kCommonScene) == 0;
    RECT area{};
    if (!g_MugStage.GetObjectRect(common ? kCommonScene : m_szScene, group, common ? kPageArea : 0, &area))
        return;
    HDC surface = g->GetSurfaceDC();
    if (!surface)
        return;
    HDC memdc = CreateCompatibleDC(surface);
    if (common) {
        g_MugStage.DrawObject(surface, memdc, kCommonScene, group, kPageArea);
        g_MugStage.DrawObjectRange(surface, memdc, kCommonScene, group, kBaseRowsFirstTextRow, kBaseRowsLastTextRow);
    } else {
        MugGroup* g0 = g_MugStage.GetGroup(m_szScene, group);
        if (g0)
            g_MugStage.DrawObjectRange(surface, memdc, m_szScene, group, 0, g0->m_nObjectCount - 1);
    }
    if (memdc)
        DeleteDC(memdc);
    HDC window = GetDC(m_hOwner);
    if (window) {
        g->BlitToDC(window, area.left, area.top, area.right - area.left, area.bottom - area.top);
        ReleaseDC(m_hOwner, window);
    }
    g->ReleaseSurfaceDC(nullptr, surface);
}

int MenuBase::LoadPhotoThumb(const char16_t* path, const char16_t* caption, int index)
{
    std::vector<std::uint8_t> data;
    mFile* file = path ? mFile::Open(path, 0) : nullptr;
    if (file) {
        const DWORD size = mFile::GetSize(file);
        data.resize(size);
        if (size == 0 || mFile::Read(file, data.data(), size) != size)
            data.clear();
        mFile::Close(file);
    }
    if (data.empty()) {
        DebugLog(u"Jpeg Resizing Fail!\n");
        return 0;
    }
    auto* object = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kPhotoScene, 0, index + 1));
    if (!object)
        return 0;
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = JpegDecodeDib(data.data(), data.size(), &header, 32, false, kThumbLimit);
    if (!bits)
        return 0;
    BITMAPINFO info{};
    info.bmiHeader = header;
    void* pixels = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (picture && pixels)
        std::memcpy(pixels, bits, header.biSizeImage ? header.biSizeImage
                                                     : static_cast<std::size_t>(header.biWidth) * 4 *
                                                           static_cast<std::size_t>(std::abs(header.biHeight)));
    std::free(bits);
    if (!picture)
        return 0;
    // The picture this menu gave the object before goes.
    for (auto it = m_photoThumbs.begin(); it != m_photoThumbs.end(); ++it)
        if (it->first == index + 1) {
            DeleteObject(reinterpret_cast<HGDIOBJ>(it->second));
            m_photoThumbs.erase(it);
            break;
        }
    object->SetBitmap(picture);
    m_photoThumbs.push_back({index + 1, picture});
    g_MugStage.SetObjectText(kPhotoScene, 0, index + 1, caption ? caption : u"");
    return 1;
}

void MenuBase::FreeCommonThumbs()
{
    for (auto& [object, picture] : m_photoThumbs) {
        // The object lets go of the picture when it still holds it (its scene may be gone).
        auto* image = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kPhotoScene, 0, object));
        if (image && image->GetBitmap() == picture)
            image->SetBitmap(nullptr);
        DeleteObject(reinterpret_cast<HGDIOBJ>(picture));
    }
    m_photoThumbs.clear();
    for (int o = 9; o <= 13; ++o)
        if (auto* image = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kCommonScene, kBaseRowsCommonGroup, o)))
            image->SetBitmap(nullptr);
}

namespace {

// The first text in the stage's input-box rectangle with the input font and colour, then the
// second in its own colour right after it when it fits (left + first width + 2 below right minus
// its width). The right end of the second text, or 0 when it was not drawn.
int DrawInputRowTexts(const char16_t* text, const char16_t* second, COLORREF color, COLORREF secondColor)
{
    IGraphics* g = g_pMugDraw;
    if (!g || !text)
        return 0;
    const RECT rc = g_MugStage.GetInputBoxRect();
    g->SetFont(1);
    g->SetFontSize(g_MugStage.GetInputFontSize());
    g->SetTextColor(color);
    const int h = g->GetTextHeight();
    const int y = rc.top + (rc.bottom - rc.top - h) / 2;
    g->DrawTextAt(text, rc.left, y);
    if (!second || !second[0])
        return 0;
    const int width = g->GetTextWidth(second);
    const int x = rc.left + g->GetTextWidth(text) + 2;
    if (x >= rc.right - width)
        return 0;
    g->SetTextColor(secondColor);
    g->DrawTextAt(second, x, y);
    return x + width;
}

} // namespace

void MenuBase::DrawSearchTitle(const char16_t* text, const char16_t* second, COLORREF color)
{
    if (!g_pFrame || g_pFrame->IsMsgBoxVisible() || g_pFrame->IsWaitPopupVisible())
        return;
    if (m_nMenuId == kKeywordMenu)
        g_MugStage.SetObjectVisible(kUnityScene, kSuffixGroup, kSuffixObject, FALSE);
    if (const int end = DrawInputRowTexts(text, second, color, kSecondTitleColour))
        PlaceSearchSuffix(end);
    g_MugStage.DrawInputText(text);
}

void MenuBase::DrawInputBoxText(COLORREF color)
{
    const MugObject* field = g_MugStage.GetInputBoxObject();
    if (!field)
        return;
    const char16_t* text = field->TextPtr() ? field->TextPtr() : u"";
    DrawInputRowTexts(text, field->SubTextPtr(), color, kHintColour);
    g_MugStage.DrawInputText(text);
}

void MenuBase::PlaceSearchSuffix(int x)
{
    if (m_nMenuId != kKeywordMenu)
        return;
    // 0 hides it: an edit that empties the keyword field takes the suffix away.
    g_MugStage.SetObjectVisible(kUnityScene, kSuffixGroup, kSuffixObject, x != 0 ? TRUE : FALSE);
    if (x <= 0)
        return;
    RECT suffix{}, box{};
    if (!g_MugStage.GetObjectRect(kUnityScene, kSuffixGroup, kSuffixObject, &suffix) ||
        !g_MugStage.GetObjectRect(kUnityScene, kSuffixGroup, 0, &box))
        return;
    const int width = suffix.right - suffix.left;
    int left = x + 2;
    if (left + width > box.right)
        left = box.right - width;
    g_MugStage.MoveObjectPos(kUnityScene, kSuffixGroup, kSuffixObject, left - suffix.left, 0);
    DrawObjectOnWindow(kUnityScene, kSuffixGroup, kSuffixObject);
}

void MenuBase::DrawObjectOnWindow(const char16_t* scene, int group, int object)
{
    HDC window = GetDC(m_hOwner);
    if (!window)
        return;
    HDC memdc = CreateCompatibleDC(window);
    // With a drawing engine: drawn into its picture and that rectangle copied onto the window. The
    // texts the owner draw writes go to that picture only, so a draw straight onto the window
    // showed the object's face without them (the keyword's count stayed blank until the next full
    // paint). Without one the face goes straight onto the window.
    if (g_pMugDraw)
        g_MugStage.DrawObjectEx(window, memdc, scene, group, object, 1);
    else
        g_MugStage.DrawObject(window, memdc, scene, group, object);
    if (memdc)
        DeleteDC(memdc);
    ReleaseDC(m_hOwner, window);
}
