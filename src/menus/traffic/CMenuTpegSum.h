#pragma once
// CMenuTpegSum: the traffic summary (menu 29, scene "MENU_TPEG_SUM"). The user picks a region tab
// (from the hub's parameter), a road class, then a road section; the traffic engine lists the
// sections and draws the summary picture of the chosen one, which the screen copies into its
// scene. Sections can be kept as favourites (SOI.bin, at most 20), and a date/time popup over the
// frame's calendar shows the statistical traffic of another time instead of the live broadcast.
//
// Scene groups: 0 the header buttons (events (0, 0..3)), the ground of the lists (1) and the
// summary picture (2, owner-drawn); 1 the road classes or favourites (a line list, events (1, i));
// 2 the section rows' scroll bar; 3 six section rows (events (3, i)); 4 the date/time popup
// (events (4, 0..10)); 5 the picture's overlay: 0 the time button (2, 1), 1 the favourite button
// (2, 0, state), 2 and 3 the time labels, 4-13 the section buttons (5, i); 6 the title path.
//
// Events arrive as the scene's user values: WidgetEvent(item, parameter, code).

#include "menus/base/MenuBase.h"

#include <string>

class CCtrlList;
class CDateTimeSetter;
struct TrafficRegionNode;

class CMenuTpegSum : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_TPEG_SUM";
    static constexpr const char16_t* kImageName = u":TPEGSUMIMG.gri";
    enum : int { GROUP_HEAD = 0, GROUP_CLASSES = 1, GROUP_SCROLL = 2, GROUP_SECTIONS = 3, GROUP_TIME = 4,
                 GROUP_OVERLAY = 5, GROUP_TITLE = 6 };
    enum : int { OBJ_IMAGE = 2 };
    enum : int { OBJ_TIME_BUTTON = 0, OBJ_FAVOURITE = 1, OBJ_TIME_LABEL = 2, OBJ_TIME_EMPTY = 3, OBJ_SECTION_FIRST = 4,
                 OBJ_SECTION_LAST = 13 };
    enum : int { CODE_FRAME = 0, CODE_CLASSES = 1, CODE_OVERLAY = 2, CODE_ROWS = 3, CODE_TIME = 4, CODE_SECTIONS = 5 };
    enum : int { IMAGE_NONE = 0, IMAGE_WITH_CLASSES = 1, IMAGE_FULL = 2 };
    enum : int { VIEW_LISTS = 1, VIEW_IMAGE = 2, VIEW_FULL = 3 };
    enum : int { FAV_ADD = 0, FAV_DELETE = 1, FAV_ASK = 2 };
    // The kinds of ShowMessage: 0 the question to delete a favourite, 1 a notice, 2 a notice that
    // stops the box's timer, 3 a notice after which the screen goes back.
    enum : int { MSG_DELETE = 0, MSG_NOTICE = 1, MSG_STOP_TIMER = 2, MSG_BACK = 3 };
    static constexpr int kFavouritesTab = 5;
    static constexpr int kTabs = 6;
    static constexpr int kClassRows = 5, kSectionRows = 6;
    static constexpr int kNameUnits = 50;
    static constexpr int kSectionButtons = OBJ_SECTION_LAST - OBJ_SECTION_FIRST + 1;
    static constexpr COLORREF kImageKey = 0xFF0099;
    // How far the time button and labels rise over the full picture (it starts higher).
    static constexpr int kFullViewLift = 65;
    static constexpr int kMaxNodes = 2000; // a section list is read no further
    static constexpr const char16_t* kNoFavouritesText = u"등록된 관심구간이 없습니다. ";
    static constexpr const char16_t* kFullText = u"관심구간은 20개까지\n등록하실 수 있습니다.";
    static constexpr const char16_t* kDeleteQuestion = u"해당 관심구간을\n삭제 하시겠습니까?";
    static constexpr const char16_t* kNoSmtText = u"SMT 데이터를\n확인하시기 바랍니다.";

    // A road class of a tab: its label and the key the engine lists its sections by.
    struct RoadClass {
        const char16_t* label;
        int key;
    };
    // Where a key's summary picture is placed: the box and the picture's top-left corner in it.
    struct Placement {
        int x, y, boxWidth, boxHeight;
        bool scaled; // larger than the box: scaled into it
    };

    CMenuTpegSum();
    ~CMenuTpegSum() override;
    void Enter(LPARAM param) override;
    void Leave() override;
    int OnPointerDown(const POINT* pt) override;
    int OnPointerUp(const POINT* pt) override;
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int code) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    int UpdateTrafficTimeLabel(int immediate) override;
    int GetSummaryImageKind() override { return static_cast<int>(m_nImageKind); }
    // Draws the summary picture of the current section for the object of that picture name. 1 drawn.
    int DrawSummaryImage(const char16_t* imageName);

    // ---- Tables ----
    // The road classes of a tab (0-4) in the broadcast type; their number.
    static int RoadClasses(int tab, int broadcastType, const RoadClass** out);
    // The summary picture of a key in the broadcast type; 0 none.
    static int FindSummaryImage(int key, int broadcastType);
    // The run of section-button positions of a key: its first position and length (0 none).
    static void SectionButtonRun(int key, int broadcastType, int* first, int* count);
    // The picture's place for an image kind and size.
    static Placement PlaceImage(int imageKind, int width, int height);

    // ---- Steps of the screen ----
    int FillRoadClassList(int tab);
    int FillFavouriteList();
    int LoadSections(int key, CCtrlList* list, BOOL withImage, int focusRow);
    void SetViewMode(int view);
    void LayoutSectionButtons(int key);
    void SetFavouriteMark(int state);
    void ShowTimePopup(BOOL show);
    void UpdateTimeFields();
    void OnTimePopupCommand(int command);
    void DrawSectionRows(CCtrlList* list);
    void RedrawSectionPage(CCtrlList* list);

    // ---- State ----
    DWORD m_nTab = 0;
    DWORD m_nLevel = 0;
    int m_nCursor = 0;
    DWORD m_nTop = 0;
    int m_nSectionId = 0;
    char16_t m_szSectionName[kNameUnits] = {};
    DWORD m_nImageKind = IMAGE_NONE;
    DWORD m_anSavedImageKind[2] = {};
    DWORD m_bTimePopup = 0;
    DWORD m_bFavouritesChanged = 0;
    DWORD m_bForcedLive = 0;
    BYTE m_nViewMode = 0;
    CCtrlList* m_pListA = nullptr;
    CCtrlList* m_pListB = nullptr;
    CCtrlList* m_pListC = nullptr;
    CCtrlList* m_pShown = nullptr; // the list shown in group 3
    DWORD m_bListBReused = 0;      // list B holds the sub-sections of a sub-section (level 2)
    int m_nLoggedSection = -1, m_nLoggedImage = -1; // the last picture line logged

private:
    void Post(int command, LPARAM lParam);
    int BroadcastType() const;
    // The frame's calendar (null without a frame).
    static CDateTimeSetter* Setter();
    // The sections list of the current level (C at level 1, else B).
    CCtrlList* LevelList() const;
    void AddNodes(CCtrlList* list);
    void SaveFavourites();
    void MarkFavouriteOfSection();
    void OnBack();
    void OnRoadClass(int item, int param);
    void OnFavouriteRow(int item, int param);
    void OnFavouriteButton(int state);
    void OnTimeButton();
    void OnSection(int item, int param);
    void DeleteFavouriteAtCursor();
    int ClassKeyAt(int index);
    void SetSectionName(const char16_t* name);
    // Moves the time button and labels (and the favourite button by 15 px) down by dy (up when
    // negative) as the full picture comes or goes.
    void MoveTimeObjects(int dy, BOOL favouriteToo);
    void ReloadRoadClassSections();
};
