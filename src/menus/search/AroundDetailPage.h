#pragma once
// AroundDetailPage: the detail page both around menus open for a place of the around database
// (Korea.gth) on the shared page of MENU_COMMON_CONTROL: the place's name, an optional badge line
// (discount member or festival tip), a second line, the phone and the long description in the
// 11-row text list, up to four photos from Korea.gti (objects 10-13, the large picture 9), and the
// audio tour guide that plays while the guidance option tour mode is on.
//
// The menus own one each and route the page's events to it; what differs between them (the title
// path, whether photos are loaded, the tour-mode message's kind) is passed in.

#include "base/PlaceRecord.h"
#include "base/SearchRecords.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Types.h"

#include <string>

class CMenuMapPreview;
class MenuBase;

class AroundDetailPage {
public:
    static constexpr int kPhotos = 4;
    // Objects of the shared page (MENU_COMMON_CONTROL group 0): the large picture, the first photo.
    static constexpr int kLargePicture = 9, kFirstPhoto = 10;

    AroundDetailPage();
    ~AroundDetailPage();
    AroundDetailPage(const AroundDetailPage&) = delete;
    AroundDetailPage& operator=(const AroundDetailPage&) = delete;

    // The record of row index of the last around search: the record reset (its text buffer kept),
    // the photo sizes and offsets cleared, then asked of the engine. True when the engine found it
    // and the place has a name (the page can open).
    bool Load(int index);
    // "★ 할인가맹점(n % 할인)" for a discount member, "★ 추천! 축제정보" for a festival, else empty.
    static std::u16string BadgeLine(const PlaceInfoRecord& info);
    // The page: the title path "검색" > second, then the texts in the 11-row list (the audio
    // button while the place has a guide).
    void Show(MenuBase& menu, const char16_t* pathSecond);
    // The photos in a row: the leading sizes that are not 0 (at most four).
    int PhotoCount() const;
    // Decodes the photos into objects 10-13 (a photo that cannot be read or decoded stays empty);
    // the first also into the large picture.
    void LoadPhotos(MenuBase& menu);
    // Photo n into the large picture, when it exists.
    void SelectPhoto(int n);
    // Lets the page's pictures go (the objects first, when they still show them).
    void FreePhotos();
    // A place built from the record alone: position, category, address code, name and phone (cut
    // to the place's fields, terminated); no address text, distance 0.
    void FillPlace(PlaceRecord* place) const;
    // Keeps the place as a recent one (kind 0) at the local time of the last fix.
    static void RecordRecent(const PlaceRecord& place);
    // The audio button: with tour mode off the message (of the menu's kind) and no change; else the
    // guide played or stopped and the button's image set.
    void ToggleAudio(MenuBase& menu, int messageKind);
    // The guide stopped when it plays (back to the list).
    void StopAudio();
    // The events of the preview's buttons (7) and of the page (100-106) for a menu whose current
    // place is place, whose focused row holds focused (may be null), whose panel beside the preview
    // is (scene, panelGroup) and whose tour-mode message has messageKind. False for other events.
    struct Owner {
        MenuBase& menu;
        CMenuMapPreview& preview;
        PlaceRecord& place;
        const PlaceRecord* focused;
        const char16_t* scene;
        int panelGroup;
        int messageKind;
    };
    bool OnEvent(const Owner& owner, int index, int param, int group);
    bool HasAudio() const { return m_Info.limit336 != 0xFFFFFFFFu; }

    PlaceInfoRecord m_Info{};
    DWORD m_adwPhotoSize[kPhotos] = {};
    DWORD m_adwPhotoOffset[kPhotos] = {};
    DWORD m_bAudio = 0;
    CCtrlList m_List{47, 4, nullptr};

private:
    HBITMAP m_ahPhoto[kPhotos] = {};
};
