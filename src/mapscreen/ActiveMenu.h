#pragma once
// ActiveMenu: the user's shortcut bar on the map screen (MapMenu group 14). Nine bar buttons hold
// positions in a fixed command list (menu ids, traffic pages 290..313, map actions 1002..1011); a
// popup panel of four pages runs the commands (use mode) or, in edit mode, adds them to the bar,
// where buttons are removed by a tap and arranged by dragging. The bar's positions and its mode
// live in the profile's Misc section (positions at 4..39, the mode byte at 68).

#include "platform/Gdi.h"
#include "platform/Types.h"

#include <cstdint>

class CMainFrame;

class ActiveMenu {
public:
    static constexpr int kSlots = 9;
    static constexpr int kMaxCommands = 48;
    static constexpr int kPanelButtons = 15;
    static constexpr int kPages = 4;
    // Map-screen actions.
    enum : int {
        SHORTCUT_MAP_LEVEL = 1002,
        SHORTCUT_MAP_COLOR,
        SHORTCUT_ROUTE_SEARCH,
        SHORTCUT_SIMULATION,
        SHORTCUT_ONROUTE_AROUND,
        SHORTCUT_RACING_MAP,
        SHORTCUT_MAP_AROUND,
        SHORTCUT_WHOLE_ROUTE,
        SHORTCUT_DETOUR,
        SHORTCUT_ROUTE_CANCEL,
    };
    // Codes of OnCommand.
    enum : int { CODE_PANEL = 0, CODE_PANEL_BUTTON = 1, CODE_PAGE = 2, CODE_BAR_BUTTON = 4, CODE_MODE = 6 };

    ActiveMenu();
    virtual ~ActiveMenu();
    // code 0: index 0 opens or closes the panel, index 1 closes panel and bar (returns 2); 1 a panel
    // button; 2 a page; 4 a bar button; 6 the mode toggle.
    virtual int OnCommand(int index, int param, int code);
    virtual void PlayClickCue() {}

    // Start-up: the command list, the bar from the profile, the panel marks and rectangle.
    void Init();
    // Keeps the panel's frame and its buttons' places as the scene has them now (after the panels
    // changed side).
    void KeepPanelPlaces();
    // A click on an object of group 14 that the map screen hands over.
    int OnObjectClick(int object);
    // Runs the command of bar button index as a tap on the bar does.
    void OnMenuBtnClicked(int index, int param);
    // Closes the panel state and, when the bar changed, writes it into the profile and saves Misc.
    void SaveToProfile();
    void SetPanelOpen(int open);
    void SetPanelFrame(const RECT& frame) { m_rcPanel = frame; }
    int FindCommand(int id) const;
    int GetCommandAt(int position) const;
    // Drops of dragged buttons (edit mode).
    void OnBarButtonDrop(int slot, const RECT& drop);
    void OnPanelButtonDrop(int index, const RECT& drop);
    // The bar position under a dropped rectangle.
    int SlotUnder(const RECT& drop) const;
    // Moves bar position from to position to (swap to the left, or to an occupied position; to an
    // empty one: to the end of the filled ones).
    void InsertNewMenuBtn(int to, int from);
    void SetPanelPage(int page);
    int PageStart(int page) const;
    int PageOf(int position, int* index) const;

    CMainFrame* m_pFrame = nullptr; // the owner (set before Init)
    HWND m_hWnd = nullptr;
    DWORD m_bActiveMenuOpen = 0;
    int m_anSlot[kSlots];
    BYTE m_nSlotCount = 0;
    std::int16_t m_nPanelCommand = -1;
    std::uint16_t m_anCommands[kMaxCommands] = {};
    DWORD m_bChanged = 0;
    DWORD m_bEditChanged = 0;
    DWORD m_bPanelOpen = 0;
    RECT m_rcPanel{};
    int m_nBarTop = 0;
    std::int16_t m_nCommandCount = 0;
    DWORD m_bRunFromPanel = 0;
    DWORD m_bCommandStarted = 0;
    DWORD m_nPage = 0;
    DWORD m_bUseMode = 1;
    int m_anPageCount[kPages] = {11, 9, 0, 9};
    // Where the bar and panel buttons sit in the scene (a drag moves them; a drop puts them back).
    RECT m_rcSlotHome[kSlots]{};
    RECT m_rcPanelHome[kPanelButtons]{};

private:
    void BuildCommands();
    void LoadFromProfile();
    void DrawBar();
    void MarkPanel();
    void OpenPanel();
    void ClosePanel(bool hideButtons);
    void SetDraggable();
    int AddToBar(int position, int at);
    void RemoveFromBar(int slot);
    int RunCommand(int position);
    void Message(const char16_t* text);
    void Repaint();
    RECT ObjectRect(int object) const;
};
