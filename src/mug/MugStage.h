#pragma once
// MugStage: the one stage (g_MugStage) that holds every screen of the user interface. Scenes come
// from basic6.mug; up to three are active: the main scene (the current screen), the overlay scene
// "MENU_COMMON_CONTROL" (message box, wait popup, shared list and buttons) and the top scene
// "INITMUG" (the loading screen, drawn alone while set).
//
// Callers address every element by (scene name, group index, object index). Addressed operations
// see only scenes whose groups are loaded (opened as main, overlay or top scene): any other name is
// absent. Results: 1 when the element exists and was changed, 0 when absent (or the value stated).
// The operations that say "Locked" take the stage lock before the lookup and leave it once on every
// path. No setter draws; the caller asks for the redraw.

#include <atomic>
#include <string>
#include <vector>

#include "modules/IGraphics.h"
#include "mug/MugBitmapCache.h"
#include "mug/MugFormat.h"
#include "mug/MugResource.h"
#include "platform/Sync.h"
#include "platform/Types.h"

class IMugOwner;
class MugGroup;
class MugObject;
class MugScene;
class mFile;
class CCtrlList;
struct MugListRowDesc;
struct MugListRowRecord;

// Application callbacks. Every element callback receives the scene name, the group number, the
// object number and the object's three user values.
using MugElementCallback = void (*)(const char16_t* scene, int group, int object, WORD value0, WORD value1,
                                WORD value2);
using MugDragMoveCallback = int (*)(const char16_t* scene, int group, int object, WORD value0, WORD value1,
                                WORD value2, int x, int y);
using MugDragEndCallback = void (*)(const char16_t* scene, int group, int object, WORD value0, WORD value1,
                                WORD value2, int left, int top, int right, int bottom);
using MugOwnerDrawCallback = void (*)(const char16_t* scene, int group, int object, int left, int top, int right,
                                  int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                  DWORD flags, int reserved);
using MugMapDrawCallback = void (*)(int left, int top, int right, int bottom);
// The two text-drawing hooks every menu screen installs (a pre-draw hook and the input-box painter);
// the application calls them with the text colour, the stage never does.
using MugTextDrawCallback = void (*)(COLORREF color);

// The drawing engine through which the toolkit measures and draws; null until the engines open.
extern IGraphics* g_pMugDraw;
class MugStage;
extern MugStage* g_pMugStage;

class MugStage {
public:
    MugStage();
    ~MugStage();
    MugStage(const MugStage&) = delete;
    MugStage& operator=(const MugStage&) = delete;

    // ---- Loading and scenes ----
    // Reads the header, the scene records and the resource table; keeps the file for later reads.
    // 0 when the header cannot be read.
    int LoadMug(mFile* file);
    // Deletes every scene and the resource table, stops the timers and forgets the file (the
    // caller closes it).
    void ReleaseAll();
    void SetOwner(IMugOwner* owner) { m_pWnd = owner; }
    IMugOwner* GetOwner() const { return m_pWnd; }
    static void SetDrawInterface(IGraphics* graphics) { g_pMugDraw = graphics; }
    // The first scene record of that name in file order, loaded or not.
    MugScene* FindScene(const char16_t* name);
    // The scene of that name when its groups are loaded; what every addressed operation uses.
    MugScene* FindLoadedScene(const char16_t* name);
    int ShowScene(const char16_t* name);
    int SetOverlayScene(const char16_t* name);
    int SetTopScene(const char16_t* name);
    MugScene* GetMainScene() const { return m_pMainScene; }
    MugScene* GetOverlayScene() const { return m_pOverlayScene; }
    MugScene* GetTopScene() const { return m_pTopScene; }
    // Empties the top-scene slot: the scene stays loaded but is no longer drawn on top.
    void ClearTopScene() { m_pTopScene = nullptr; }
    // Empties the main-scene slot; the scene stays loaded (the map screen's step 0).
    void ClearMainScene() { m_pMainScene = nullptr; }
    int GetSceneCount() const { return m_nSceneCount; }
    MugScene* GetSceneAt(int i) const { return i >= 0 && i < m_nSceneCount ? m_pScenes[i] : nullptr; }
    int GetScreenWidth() const;
    int GetScreenHeight() const;
    DWORD GetObjectImageBase() const;
    DWORD GetResourceDataBase() const;
    const std::vector<MugResource>& GetResources() const { return m_Resources; }
    mFile* GetFile() const { return m_pFile; }
    // The file the pictures are read from: another compilation of the same scenes whose pixels
    // differ (the night set), or null for the stage's own file. The other file must match the own
    // one in size, header and resource table, else it is refused (0, a log line) and the pictures
    // stay as they were. A change empties the bitmap cache, so the next redraw shows the new set.
    // UI thread only (the cache belongs to the drawing). Forgotten by ReleaseAll.
    int SetPictureFile(mFile* file);
    mFile* GetPictureFile() const { return m_pPictureFile ? m_pPictureFile : m_pFile; }

    // ---- Lookup and queries ----
    MugGroup* GetGroup(const char16_t* scene, int group);
    MugObject* GetObject(const char16_t* scene, int group, int object);
    int GetObjectCount(const char16_t* scene, int group);
    int IsGroupVisible(const char16_t* scene, int group);
    int IsObjectVisible(const char16_t* scene, int group, int object);
    int GetObjectCheck(const char16_t* scene, int group, int object);
    WORD GetObjectValue(const char16_t* scene, int group, int object, int index);
    // Copies the text into out (cap units, always terminated). 1 when the object exists.
    int GetObjectText(const char16_t* scene, int group, int object, char16_t* out, std::size_t cap);
    int GetObjectRect(const char16_t* scene, int group, int object, RECT* out); // Locked
    int HasExclusiveGroup(const char16_t* scene);
    const MugResource* FindResource(const char16_t* name) const;

    // ---- Scenes and groups ----
    int SetSceneVisible(const char16_t* scene, BOOL visible);
    int SetMainSceneVisible(BOOL visible);
    int SetGroupVisible(const char16_t* scene, int group, BOOL visible);                 // Locked
    int SetGroupRangeVisible(const char16_t* scene, int first, int last, BOOL visible);  // Locked
    int SetGroupAllVisible(const char16_t* scene, int group, BOOL visible);              // Locked
    int SetGroupExclusive(const char16_t* scene, int group, BOOL on);
    int SetGroupRangeExclusive(const char16_t* scene, int first, int last, BOOL on);     // Locked
    int MoveGroupPos(const char16_t* scene, int group, int dx, int dy);
    int MirrorScene(const char16_t* scene);
    int AnimateGroup(HDC hdc, int mode, const char16_t* scene, int group, const RECT& fromRect, const RECT& toRect,
                     int first, int last, int step3, int step4, int offset);

    // ---- Object state ----
    int SetObjectVisible(const char16_t* scene, int group, int object, BOOL visible);            // Locked
    int SetObjectRangeVisible(const char16_t* scene, int group, int first, int last, BOOL visible); // Locked
    int SetObjectEnable(const char16_t* scene, int group, int object, BOOL enable);              // Locked
    int SetObjectRangeEnable(const char16_t* scene, int group, int first, int last, BOOL enable);
    int SetObjectMask(const char16_t* scene, int group, int object, BOOL on);
    int SetObjectRangeMask(const char16_t* scene, int group, int first, int last, BOOL on);
    int SetObjectSelect(const char16_t* scene, int group, int object, BOOL on);
    int SetObjectRangeSelect(const char16_t* scene, int group, int first, int last, BOOL on);
    int SetObjectCheck(const char16_t* scene, int group, int object, BOOL on);
    int SetObjectRangeCheck(const char16_t* scene, int group, int first, int last, BOOL on);
    int SetObjectFlags(const char16_t* scene, int group, int object, DWORD mask, DWORD bits);
    int SetObjectDraggable(const char16_t* scene, int group, int object, BOOL on);
    int SetObjectRangeDraggable(const char16_t* scene, int group, int first, int last, BOOL on);
    int SetObjectValues(const char16_t* scene, int group, int object, WORD value0, WORD value1);
    int SetObjectValue1(const char16_t* scene, int group, int object, WORD value);
    int SetObjectValue2(const char16_t* scene, int group, int object, WORD value);
    int LinkObject(const char16_t* scene, int group, int object, int other);
    int LinkObjectPair(const char16_t* scene, int group, int object, int other1, int other2);
    void SetFocusObject(const char16_t* scene, int group, int object);
    MugObject* GetFocusObject() const { return m_pFocusObject; }

    // ---- Geometry ----
    RECT SetObjectRect(const char16_t* scene, int group, int object, int left, int top, int right, int bottom);
    int SetObjectCenter(const char16_t* scene, int group, int object, int x, int y); // Locked
    RECT MoveObjectEdgeTo(const char16_t* scene, int group, int object, int edge, int coordinate);
    int MoveObjectPos(const char16_t* scene, int group, int object, int dx, int dy);
    int MoveObjectPosEx2(const char16_t* scene, int group, int first, int last, int dx, int dy); // Locked
    int SetObjectDragOrigin(const char16_t* scene, int group, int object, int x, int y);
    int SetObjectRangeDragOrigin(const char16_t* scene, int group, int first, int last, int x, int y);
    int DragObjectRangeWith(const char16_t* scene, int group, int object, int first, int last);
    int MirrorObject(const char16_t* scene, int group, int object);
    int MirrorObjectRange(const char16_t* scene, int group, int first, int last);

    // ---- Images ----
    int SetObjectImageIndex(const char16_t* scene, int group, int object, BYTE frame); // Locked
    int StepObjectImageIndex(const char16_t* scene, int group, int object, int delta);
    int SetObjectResBitmap(const char16_t* scene, int group, int object, const char16_t* resource); // Locked
    int SetObjectResBitmapEx(const char16_t* scene, int group, int first, int last, const char16_t* resource);
    int SetObjectResBitmapIndex(const char16_t* scene, int group, int object, const char16_t* resource,
                                BYTE frame); // Locked
    int ClearObjectResBitmap(const char16_t* scene, int group, int object); // Locked
    void ReleaseTexture(TextureId texture);                                  // Locked

    // ---- Texts ----
    int SetObjectText(const char16_t* scene, int group, int object, const char16_t* text);    // Locked
    int SetObjectSubText(const char16_t* scene, int group, int object, const char16_t* text); // Locked
    int SetObjectTextColor(const char16_t* scene, int group, int object, COLORREF color);     // Locked
    int ClearObjectText(const char16_t* scene, int group, int object);
    int ClearObjectRangeText(const char16_t* scene, int group, int first, int last);

    // ---- Input box ----
    void InitInputBox(const char16_t* scene, int group, int ignored, int fontSize, COLORREF color, BYTE margin);
    int SetInputBoxText(const char16_t* text, const char16_t* subText, int cursor, BOOL showCursor); // Locked
    // Draws the input-box object at once onto the owner window while its group is visible.
    void RedrawInputBox();
    const RECT& GetInputBoxRect() const { return m_rcInputText; }
    // Object 0 of the input box's group: it holds the visible text and the hint. Null when unbound.
    MugObject* GetInputBoxObject() { return GetObject(m_szInputScene, m_nInputGroup, 0); }
    int GetInputCursor() const { return m_nInputCursor; }
    int GetInputFontSize() const { return m_nInputFontSize; }

    // ---- Immediate drawing ----
    int DrawObject(HDC hdc, HDC memdc, const char16_t* scene, int group, int object);
    int DrawObjectEx(HDC hdc, HDC memdc, const char16_t* scene, int group, int object, int flag);
    int DrawObjectRange(HDC hdc, HDC memdc, const char16_t* scene, int group, int first, int last);
    int DrawMainSceneGroup(HDC hdc, HDC memdc, int ignored, int group);
    // Draws the object at once onto the owner window through its row range (a list row with its
    // columns and row buttons; a scrolling row adds the page popup and copies itself), or alone
    // when it has no row range.
    void DrawObjectRowNow(MugObject* object);

    // ---- Timers, capture and callbacks (used by the objects) ----
    // A free slot of the four animation timers, set on the owner window; 255 when none is free.
    BYTE StartObjectTimer(MugObject* object, int fps);
    void StopObjectTimer(BYTE slot);
    MugObject* GetTimerObject(int slot) const;
    void OnObjectTimer(UINT_PTR id);
    void StopAllMarquees();
    void ReleaseCapture();
    MugObject* GetCaptureObject() const { return m_pCaptureObject; }
    void ReportPress(MugObject* object);
    void OwnerDrawObject(MugObject* object, DWORD flags);

    MugElementCallback m_pfnPress = nullptr;
    MugElementCallback m_pfnClick = nullptr;
    MugDragMoveCallback m_pfnDragMove = nullptr;
    MugElementCallback m_pfnSound = nullptr;
    MugDragEndCallback m_pfnDragEnd = nullptr;
    MugOwnerDrawCallback m_pfnOwnerDraw = nullptr;
    MugMapDrawCallback m_pfnMapDraw = nullptr;
    MugElementCallback m_pfnObjectEvent = nullptr;
    MugTextDrawCallback m_pfnTextDraw1 = nullptr;
    MugTextDrawCallback m_pfnTextDraw2 = nullptr;
    DWORD m_bPainting = 0;

    // ---- Lists, rows, scrolling texts and text layout (MugStageList, MugStageRows, MugStageMarquee,
    // MugStageText) ----
    int BindListControl(CCtrlList* list, const char16_t* scene, int listGroup, int scrollGroup, int thumb,
                        int orientation);
    // Every group of every loaded scene that holds the list lets go of it (its focus row too):
    // a list about to be freed leaves no group reading it.
    void UnbindListControl(const CCtrlList* list);
    void SetListItemCount(const char16_t* scene, CCtrlList* list, int count);
    void AddListItem(const char16_t* scene, int group, const char16_t* text, DWORD_PTR data);
    int AppendListItem(CCtrlList* list, const char16_t* text);
    void RemoveLastListItem(const char16_t* scene, int group);
    int SetListPage(const char16_t* scene, int group, int offset, int page);
    void SetListTopIndex(const char16_t* scene, int group, int index);
    int PageDown(const char16_t* scene, int group);
    int PageUp(const char16_t* scene, int group);
    int UpdateListThumb(const char16_t* scene, int group);
    void UpdateListScrollButtons(const char16_t* scene, int scrollGroup);
    void UpdateListScroll(const char16_t* scene, int group, int page);
    int GetListThumbOffset(const char16_t* scene, int group, int page);
    int RedrawList(const char16_t* scene, int group, int first, int last, int animate);
    int SyncListPageToThumb(const char16_t* scene, int group);
    // The thumb of the group's bound list glides to the position of the list's current page (the
    // end of a drag or a tap on the scroll bar). 1 when a thumb is bound.
    int GlideListThumb(const char16_t* scene, int group);
    int SetListRowColumns(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row,
                          const BYTE* ignored, int convert);
    int SetListRowText(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row,
                       const BYTE* attrs, int convert);
    int SetObjectButtonIcon(const char16_t* scene, int group, int object, int code);
    void ClearListRowsFrom(const char16_t* scene, int group, int row);
    int SetFocusListObject(const char16_t* scene, int group, int row, int redraw);
    void UnselectListRow(const char16_t* scene, int group, int redraw);
    void ResetListSelection(const char16_t* scene, int group);
    void RefreshListTexts(const char16_t* scene, int group);
    void SetRadioSelection(const char16_t* scene, int group, int index);
    void ExpandList(const char16_t* scene, int group);
    void CollapseList(const char16_t* scene, int group);
    void FillList(const char16_t* scene, int group, int expanded);
    void ScrollListLineUp(const char16_t* scene, int group, int expanded);
    void ScrollListLineDown(const char16_t* scene, int group, int expanded);
    void SetListCursor(const char16_t* scene, int group, int row);
    int StartMarquee(MugObject* object, int start, BYTE step, BYTE fps, int fontSize, COLORREF textColor,
                     COLORREF shadeColor, int param, int font, COLORREF backColor);
    void StopMarquee(int slot);
    MugObject* GetMarqueeObject(int slot) const;
    void OnMarqueeTimer(UINT_PTR id);
    void ClearInputBox();
    void SetInputCursor(int position);
    void DrawInputText(const char16_t* text);
    void SetTitlePath(const char16_t* scene, int group, const char16_t* t1, const char16_t* t2, const char16_t* t3,
                      const char16_t* t4);
    int SetObjectTwoLineText(int ignored, const char16_t* scene, int group, int object, const char16_t* text,
                             const char16_t* subText, int weight1, int weight2);
    int SetObjectImageRect(const char16_t* scene, int group, int object, int l, int t, int r, int b);
    int m_nInputLength = 0;

    // Times the stage lock was entered and left (for checking that every path leaves it).
    long LockEnters() const { return m_nLockEnters.load(); }
    long LockLeaves() const { return m_nLockLeaves.load(); }
    void Lock();
    void Unlock();

    // ---- Bitmap cache, redraw and pointer input (MugStageCache.cpp, MugStageDraw.cpp,
    // MugStageInput.cpp) ----
    // The cached picture of the file image at that absolute position (see MugBitmapCache).
    HBITMAP GetCachedBitmap(const char16_t* name, DWORD position, DWORD size);
    TextureId GetCachedTexture(const char16_t* name, DWORD position, DWORD size);
    void ClearAllCache();
    const MugBitmapCache& GetCache() const { return m_Cache; }
    // An uncached texture of a resource (the caller frees it with ReleaseTexture); kNoTexture on
    // failure. Locked.
    TextureId LoadResTexture(const char16_t* name, BYTE* frames);
    // An uncached DIB section of a bitmap resource (the caller deletes it); null on failure.
    HBITMAP CreateResBitmap(const char16_t* name);
    // Draws every visible scene in draw order onto the drawing interface's surface.
    void Draw(HDC hdc, HDC memdc);
    // Draws a resource straight to hdc, or onto the drawing surface when useGraphics. 1 drawn.
    int DrawResBitmap(BOOL useGraphics, HDC hdc, const char16_t* name, int x, int y, int width, int height,
                      int xSrc, int ySrc, int frameWidth);
    // The optional group draw order: (scene slot, group index) pairs, slot 1 the overlay scene.
    // Used for drawing and pointer input while switched on; on without pairs is "missing".
    void SetGroupDrawOrder(const BYTE* pairs, int count);
    void UseGroupDrawOrder(BOOL on) { m_bUseDrawOrder = on ? 1 : 0; }
    int OnLButtonDown(int x, int y);
    int OnLButtonUp(int x, int y);
    int OnLongPress(int x, int y);
    void OnMouseMove(int x, int y);
    // Callback reports of the objects (skipped while the callback is not installed).
    void ReportClick(MugObject* object);
    // The scene of the object last reported as clicked (the map window routes the click by it).
    const char16_t* GetEventScene() const { return m_szEventScene; }
    void ReportSound(MugObject* object);
    int ReportDragMove(MugObject* object, int x, int y);
    void ReportDragEnd(MugObject* object, const RECT& rc);
    void ReportObjectEvent(MugObject* object, WORD value1, WORD value2);
    // Character position of the input box under x (the text of its object 0).
    int InputCharAt(int x);

private:
    template <typename Fn>
    int ForObject(const char16_t* scene, int group, int object, Fn fn);
    template <typename Fn>
    int ForObjectLocked(const char16_t* scene, int group, int object, Fn fn);
    template <typename Fn>
    int ForRange(const char16_t* scene, int group, int first, int last, Fn fn);
    template <typename Fn>
    int AskInDrawOrder(Fn ask);
    // Finds the scene record and loads its groups; null when no scene has that name.
    MugScene* LoadScene(const char16_t* name);

    IMugOwner* m_pWnd = nullptr;
    MugScene* m_pScenes[MUG_MAX_SCENES] = {};
    MugScene* m_pMainScene = nullptr;
    MugScene* m_pOverlayScene = nullptr;
    MugScene* m_pTopScene = nullptr;
    int m_nSceneCount = 0;
    mFile* m_pFile = nullptr;
    mFile* m_pPictureFile = nullptr;
    std::vector<MugResource> m_Resources;
    MugObject* m_pCaptureObject = nullptr;
    MugObject* m_pTimerObjects[MUG_TIMER_SLOTS] = {};
    MugObject* m_pMarqueeObjects[MUG_MARQUEE_SLOTS] = {};
    BYTE m_Header[MugFormat::kHeaderSize] = {};
    // Input box.
    char16_t m_szInputScene[MugFormat::kNameUnits] = {};
    int m_nInputGroup = MUG_NONE;
    int m_nInputFontSize = 0;
    COLORREF m_crInput = 0;
    RECT m_rcInputText = {};
    char16_t m_szInput[256] = {};
    int m_nInputFirstVisible = 0;
    int m_nInputCursor = 0;
    BYTE m_bInputCursorShown = 1;
    MugObject* m_pFocusObject = nullptr;
    char16_t m_szEventScene[MugFormat::kNameUnits] = {};
    CRITICAL_SECTION m_csLock;
    std::atomic<long> m_nLockEnters{0};
    std::atomic<long> m_nLockLeaves{0};
    // Bitmap cache and group draw order.
    MugBitmapCache m_Cache;
    std::vector<BYTE> m_GroupDrawOrder;
    BYTE m_bUseDrawOrder = 0;
};

extern MugStage g_MugStage;

// The window timer procedure of the object animation timers (700001 + slot).
void MugTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
// The window timer procedure of the scrolling texts (900001 + slot).
void MugMarqueeTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
