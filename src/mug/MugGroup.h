#pragma once
// MugGroup: the numbered groups of a scene. A group holds up to 110 objects, knows its kind (list,
// toggle, radio, slider...), its visibility and whether it is exclusive (a popup that alone takes
// pointer input in its scene), and runs the group-wide operations: drawing in object order, hit
// tests from the last object to the first, ranges, moves and the slide animation.

#include "mug/MugFormat.h"
#include "platform/Types.h"

class CCtrlList;
class IMugOwner;
class MugObject;
class MugReader;
class MugScene;
class MugStage;
struct MugResource;

class MugGroup {
public:
    MugGroup();
    virtual ~MugGroup(); // deletes every object
    MugGroup(const MugGroup&) = delete;
    MugGroup& operator=(const MugGroup&) = delete;

    MugObject* GetObject(int index) const;
    // Appends an object; false (and nothing kept) when the table is full.
    bool AddObject(MugObject* object);

    void Draw(HDC hdc, HDC memdc, int direct, int pressedLook);
    void DrawRange(HDC hdc, HDC memdc, int first, int last);
    void DrawAllDirect(HDC hdc, HDC memdc);
    void SetVisible(BOOL on);
    void StopTimers();
    void MoveBy(int dx, int dy);
    void MoveRangeBy(int first, int last, int dx, int dy);
    void SetRangeEnable(int first, int last, BOOL on);
    int SetEnable(int index, BOOL on);
    void SetRangeVisible(int first, int last, BOOL on);
    void SetAllVisible(BOOL on);
    void SetRangeSelect(int first, int last, BOOL on);
    int SetSelect(int index, BOOL on);
    void DragRangeTo(int first, int last, int x, int y);
    void SetRangeResource(int first, int last, const MugResource* resource);
    BYTE GetRowFirstObject(int row) const { return static_cast<BYTE>((m_nColumns + m_nGapObjects + 1) * row); }
    BYTE GetRowCount() const { return m_nRows; }
    int HitTestPress(int x, int y);
    int HitTestLongPress(int x, int y);
    void MouseMove(int x, int y);
    int HitTestRelease(int x, int y);
    // Slide transition of the group onto the window (modes 0, 2, 3, 4, 5).
    void Animate(HDC hdc, int mode, int width, int height, const RECT& fromRect, const RECT& toRect, int first,
                 int last, int offset);

    // Calls fn(object) for objects first..last that exist (an inclusive range; first > last is
    // empty; indices at or beyond the object count are skipped).
    template <typename Fn>
    void ForRange(int first, int last, Fn fn) const
    {
        for (int i = first; i <= last && i < m_nObjectCount; ++i)
            if (i >= 0 && m_pObjects[i])
                fn(m_pObjects[i]);
    }

    IMugOwner* m_pWnd = nullptr;
    BYTE m_nGroupId = 0;
    BYTE m_bExclusive = 0;
    RECT m_rcBounds = {100000, 100000, 0, 0};
    BYTE m_bVisible = 0;
    BYTE m_nObjectCount = 0;
    MugScene* m_pScene = nullptr;
    MugStage* m_pStage = nullptr;
    BYTE m_bHasTimers = 0;
    BYTE m_bFixed = 0;
    BYTE m_nKind = 0;
    BYTE m_bHasPressed = 0;
    MugObject* m_pObjects[MUG_MAX_OBJECTS] = {};
    char16_t m_szName[MugFormat::kNameUnits] = {};
    BYTE m_nListType = 0;
    BYTE m_nRows = 0;
    BYTE m_nColumns = 0;
    BYTE m_nGapObjects = 0;
    int m_nFocusRow = -1;
    int m_nFocusTop = 0;
    BYTE m_nRadioCount = 0;
    BYTE m_bFillToEnd = 0;
    CCtrlList* m_pList = nullptr;

private:
    // The result a press or release on object i gives for a group with that number, in
    // "MENU_COMMON_CONTROL" or not: the hard-wired filters of the map screen's group 0 and the
    // shared panel. Static because the object's callbacks may have deleted the group by then.
    static int PressFilter(int groupId, bool commonControl, int i, bool press);
    bool InCommonControl() const;
};
