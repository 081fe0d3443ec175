#pragma once
// CMenuMapPreview: the panel through which a menu shows a chosen place on a small live map (group 3
// of the overlay scene MENU_COMMON_CONTROL). The display engine's view 2 fills the screen from the
// top-left corner of the free area beside the panel; the panel shows the place's information and
// zoom controls and hands the place on to the main window (198 preview it, 108 show it on the full
// map; the menu's own buttons send 204 to make it the goal).
//
// States: 0 hidden, 1 opened, 2 information shown, 4 hidden by the user, 8 handed to the map.
// While open, display options 7, 27, 8, 3 and 4 of view 0 are off, the map is north-up at the
// preview level; leaving restores the options from the profile, the saved level and the car
// following.

#include "base/PlaceRecord.h"
#include "platform/Types.h"

struct RtmRecord;

class CMenuMapPreview {
public:
    static constexpr const char16_t* kScene = u"MENU_COMMON_CONTROL";
    static constexpr int kGroup = 3;
    static constexpr int kDefaultPreviewLevel = 8;

    CMenuMapPreview();
    virtual ~CMenuMapPreview() = default;

    // Opens the panel in state 1 with the kind's frame (objects 4..7) and lays out view 2.
    void Show(const char16_t* title, DWORD param, int kind);
    // Copies the place and sends CMD_PREVIEW_PLACE with it to the main window; null: nothing.
    void SetPlace(const PlaceRecord* place);
    // Name, position and phone text of a user-point record (lon at byte 4, lat at 8, the phone
    // words at 18, 20, 22, the name at 44), then CMD_PREVIEW_PLACE.
    void SetPlaceFromUserPoint(const BYTE* record);
    // Name and position of a traffic message, then CMD_PREVIEW_PLACE.
    void SetPlaceFromRtm(const RtmRecord* record);
    void ClearPlace();
    void SetInfoMode(int mode) { m_nInfoMode = static_cast<BYTE>(mode); }
    // Shows the place's information (state 2); false without a place position.
    bool ShowInfo();
    // The zoom controls and the info buttons of the mode (state 2 only).
    void DrawInfo(int mode);
    // go 0: hidden by the user (state 4); go 1: the place goes to the full map (state 8, posts
    // CMD_MAP_SHOW_PLACE).
    void GoToPlace(int go);
    // Closes the panel and gives the map back (state 0); nothing in state 0.
    void Hide();
    bool IsInfoShown() const { return (m_nState & 2) != 0; }

    HWND m_hOwner = nullptr;
    char16_t m_szScene[32] = {};
    RECT m_rcFree = {};
    BYTE m_nInfoMode = 0;
    int m_nState = 0;
    int m_nKind = 0;
    DWORD m_bViewSet = 0;
    char16_t m_szTitle[32] = {};
    DWORD m_nParam = 0;
    DWORD m_anExtra[5] = {};
    int m_nSavedLevel = 0;
    int m_nPreviewLevel = 0;
    POINT m_ptSaved = {}; // {lon, lat}
    DWORD m_bSavedCarSync = 0;
    PlaceRecord m_Place{};

private:
    void SetPreviewViewRect();
    void EnterPreviewMap(bool save);
    void LeavePreviewMap();
    void ClearSaved();
    void SendPlace();
};

// The phone text of a user-point record's phone words (area at byte 18, exchange at 20 with its
// width in the top two bits, line at 22); empty when the record has no number.
void FormatPhoneNumber(const BYTE* record, char16_t* text, std::size_t cap);
