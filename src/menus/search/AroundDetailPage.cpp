#include "menus/search/AroundDetailPage.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/JpegGlue.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "menus/base/CMenuMapPreview.h"
#include "menus/base/MenuBase.h"
#include "modules/CModules.h"
#include "modules/ISearch.h"
#include "modules/IVoiceGuide.h"
#include "mug/MugImageObject.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr const char16_t* kDetailPageCommonScene = u"MENU_COMMON_CONTROL";
constexpr int kDetailPageGroup = 0;
constexpr std::int64_t kDetailPagePhotoLimit = 3145728;
constexpr std::size_t kPhoneUnits = 30;
constexpr const char16_t* kTourModeOnly = u"관광모드에서만 청취 가능합니다.\n(안내설정에서 변경 가능합니다.)";

MugImageObject* PageObject(int object)
{
    return dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kDetailPageCommonScene, kDetailPageGroup, object));
}

} // namespace

AroundDetailPage::AroundDetailPage() { InitSearchRequest(&m_Info); }

AroundDetailPage::~AroundDetailPage()
{
    FreePhotos();
    FreeSearchRequest(&m_Info);
}

bool AroundDetailPage::Load(int index)
{
    ResetSearchRequest(&m_Info);
    std::fill(std::begin(m_adwPhotoSize), std::end(m_adwPhotoSize), 0);
    std::fill(std::begin(m_adwPhotoOffset), std::end(m_adwPhotoOffset), 0);
    ISearch* s = g_Modules.Search();
    if (!s || !g_Modules.m_hAroundDb)
        return false;
    const int found = s->GetPlaceInfo(g_Modules.m_hAroundDb, &m_Info, static_cast<WORD>(index), m_adwPhotoSize,
                                      m_adwPhotoOffset, 0);
    DebugLog(u"{AroundDetail} place %d %s\n", index, found > 0 ? m_Info.text0 : u"-");
    return found > 0 && m_Info.text0[0] != 0;
}

std::u16string AroundDetailPage::BadgeLine(const PlaceInfoRecord& info)
{
    char16_t text[64] = {};
    if (info.flag365 == 1)
        u16snprintf(text, std::size(text), u"★ 할인가맹점(%d %% 할인)", static_cast<int>(info.flag364));
    else if (info.flag365 == 2)
        u16cpy(text, std::size(text), u"★ 추천! 축제정보");
    return text;
}

void AroundDetailPage::Show(MenuBase& menu, const char16_t* pathSecond)
{
    menu.StoreTabTexts(u"검색", pathSecond, u"", u"");
    const std::u16string badge = BadgeLine(m_Info);
    char16_t phone[kPhoneUnits + 1] = {};
    std::memcpy(phone, m_Info.block256, sizeof m_Info.block256);
    const auto* text = reinterpret_cast<const char16_t*>(m_Info.buffer);
    menu.ShowDetailText(&m_List, m_Info.text0, badge.empty() ? nullptr : badge.c_str(), m_Info.text128, phone,
                        text ? text : u"", HasAudio() ? 1 : 0);
}

int AroundDetailPage::PhotoCount() const
{
    int n = 0;
    while (n < kPhotos && m_adwPhotoSize[n] != 0)
        ++n;
    return n;
}

void AroundDetailPage::FreePhotos()
{
    for (int i = 0; i < kPhotos; ++i) {
        if (!m_ahPhoto[i])
            continue;
        for (int object : {kLargePicture, kFirstPhoto + i})
            if (MugImageObject* o = PageObject(object); o && o->GetBitmap() == m_ahPhoto[i])
                o->SetBitmap(nullptr);
        DeleteObject(reinterpret_cast<HGDIOBJ>(m_ahPhoto[i]));
        m_ahPhoto[i] = nullptr;
    }
}

void AroundDetailPage::LoadPhotos(MenuBase& menu)
{
    if (!g_MugStage.GetGroup(kDetailPageCommonScene, kDetailPageGroup))
        return;
    menu.BeginFrameWait();
    menu.FreeCommonThumbs();
    FreePhotos();
    const int count = PhotoCount();
    for (int i = 0; i < count; ++i) {
        MugImageObject* object = PageObject(kFirstPhoto + i);
        std::uint8_t* bytes = g_pResImage ? g_pResImage->ReadGtiData(m_adwPhotoOffset[i], m_adwPhotoSize[i], nullptr)
                                          : nullptr;
        if (!bytes || !object) {
            std::free(bytes);
            continue;
        }
        BITMAPINFOHEADER header{};
        std::uint8_t* bits = JpegDecodeDib(bytes, m_adwPhotoSize[i], &header, 32, false, kDetailPagePhotoLimit);
        std::free(bytes);
        if (!bits)
            continue;
        BITMAPINFO info{};
        info.bmiHeader = header;
        void* pixels = nullptr;
        HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        if (picture && pixels)
            std::memcpy(pixels, bits,
                        static_cast<std::size_t>(header.biWidth) * 4 * static_cast<std::size_t>(std::abs(header.biHeight)));
        std::free(bits);
        if (!picture)
            continue;
        m_ahPhoto[i] = picture;
        object->SetBitmap(picture);
    }
    if (count > 0)
        SelectPhoto(0);
    menu.EndFrameWait();
}

void AroundDetailPage::SelectPhoto(int n)
{
    if (n < 0 || n >= kPhotos || m_adwPhotoSize[n] == 0 || n >= PhotoCount())
        return;
    MugImageObject* large = PageObject(kLargePicture);
    MugImageObject* photo = PageObject(kFirstPhoto + n);
    if (large && photo)
        large->SetBitmap(photo->GetBitmap());
}

void AroundDetailPage::FillPlace(PlaceRecord* place) const
{
    *place = PlaceRecord{};
    place->lon = static_cast<LONG>(m_Info.field328);
    place->lat = static_cast<LONG>(m_Info.field332);
    place->dwCategory = m_Info.field320;
    place->dwAddrCode = m_Info.field316;
    // The record's name (64 units) and phone (30) are longer than the place's fields: cut, ended.
    std::copy_n(m_Info.text0, PlaceRecord::NAME_UNITS - 1, place->szName);
    char16_t phone[kPhoneUnits] = {};
    std::memcpy(phone, m_Info.block256, sizeof phone);
    std::copy_n(phone, PlaceRecord::TEL_UNITS - 1, place->szTel);
    place->szName[PlaceRecord::NAME_UNITS - 1] = 0;
    place->szTel[PlaceRecord::TEL_UNITS - 1] = 0;
}

void AroundDetailPage::RecordRecent(const PlaceRecord& place)
{
    ISearch* s = g_Modules.Search();
    if (!s || !g_Modules.m_hRecentDb)
        return;
    SYSTEMTIME clock{};
    g_Gps.GetLocalTime(&clock);
    s->RecentAdd(g_Modules.m_hRecentDb, place.szTel, place.lon, place.lat, place.dwCategory, place.dwAddrCode,
                 place.byRecentKind, place.szName, static_cast<DWORD>(SystemTimeToSeconds(clock)), place.dwFlags);
}

void AroundDetailPage::ToggleAudio(MenuBase& menu, int messageKind)
{
    const int mode = static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE));
    if (!g_Profile.VoiceBlock(mode)[VOICE_TOURIST_MODE]) {
        menu.ShowMessage(messageKind, 2, 3, 0, kTourModeOnly, 0);
        menu.Redraw();
        return;
    }
    m_bAudio = m_bAudio ? 0 : 1;
    if (IVoiceGuide* v = g_Modules.Voice()) {
        if (m_bAudio)
            v->PlayPoiAudio(m_Info.limit336, 1);
        else
            v->StopPoiAudio(0);
    }
    menu.SetCommonButtonState(m_bAudio ? TRUE : FALSE);
}

void AroundDetailPage::StopAudio()
{
    m_bAudio = 0;
    if (IVoiceGuide* v = g_Modules.Voice())
        v->StopPoiAudio(1, 4);
}

bool AroundDetailPage::OnEvent(const Owner& o, int index, int param, int group)
{
    constexpr int kPreviewEvents = 7, kPhoto = 100, kMap = 101, kGoal = 102, kAudio = 103, kQuiet1 = 104,
                  kQuiet2 = 105, kTextList = 106;
    constexpr int kPageUp = 10000, kPageDown = 10001, kGoToPage = 10002;
    switch (group) {
    case kPreviewEvents:
        if (index == 0) {
            g_MugStage.SetGroupVisible(o.scene, o.panelGroup, FALSE);
            o.preview.ShowInfo();
        } else if (index == 1) {
            RecordRecent(o.place);
            o.preview.Hide();
            PostMessage(o.menu.m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION),
                        reinterpret_cast<LPARAM>(&o.place));
        } else if (index == 2) {
            RecordRecent(o.place);
            o.preview.SetPlace(&o.place);
            g_MugStage.SetGroupVisible(o.scene, o.panelGroup, TRUE);
            o.preview.GoToPlace(1);
        }
        return true;
    case kPhoto: SelectPhoto(index); return true;
    case kMap:
        FillPlace(&o.place);
        RecordRecent(o.place);
        o.menu.ResetCommonList();
        o.preview.SetPlace(&o.place);
        o.preview.GoToPlace(1);
        return true;
    case kGoal:
        o.menu.ResetCommonList();
        if (o.focused)
            o.place = *o.focused;
        o.preview.Hide();
        PostMessage(o.menu.m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&o.place));
        return true;
    case kAudio: ToggleAudio(o.menu, o.messageKind); return true;
    case kQuiet1:
    case kQuiet2: return true;
    case kTextList:
        if (index == kPageUp)
            o.menu.ListPageUp(&m_List);
        else if (index == kPageDown)
            o.menu.ListPageDown(&m_List);
        else if (index == kGoToPage)
            o.menu.ListGoToPage(&m_List, param);
        return true;
    default: return false;
    }
}
