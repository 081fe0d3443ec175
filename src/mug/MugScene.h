#pragma once
// MugScene: one named screen of basic6.mug. The record (name, group count, group position) is read
// at start-up; the groups and their objects are read on the scene's first showing and deleted when
// it is unloaded. Hit tests visit the groups in reverse draw order; while the scene has exclusive
// groups (popups) only those take pointer input.

#include "mug/MugFormat.h"
#include "platform/Types.h"

class IMugOwner;
class MugGroup;
class MugReader;
class MugStage;

class MugScene {
public:
    MugScene(MugStage* stage, IMugOwner* wnd);
    ~MugScene();
    MugScene(const MugScene&) = delete;
    MugScene& operator=(const MugScene&) = delete;

    // The 74-byte scene record.
    bool ReadRecord(MugReader& in);
    // Reads the groups and objects once. A short read or failed seek stops the loading with a log
    // line; what was read completely is kept and the scene counts as loaded.
    void LoadGroups(MugReader& in);
    void Unload();
    // How often the groups were deleted (see MugSceneLife).
    DWORD UnloadCount() const { return m_nUnloadCount; }
    void SetVisible(BOOL on);
    int SetGroupVisible(int index, BOOL on);
    void Draw(HDC hdc, HDC memdc);
    void Mirror(int width);
    MugGroup* GetGroup(int index) const;

    int HitTestPress(int x, int y);
    int HitTestPressGroup(int x, int y, int group);
    int HitTestLongPress(int x, int y);
    void MouseMove(int x, int y);
    int HitTestRelease(int x, int y);
    int HitTestReleaseGroup(int x, int y, int group);

    char16_t m_szName[MugFormat::kNameUnits] = {};
    BYTE m_nReserved = 0;
    BYTE m_bVisible = 0;
    BYTE m_nExclusiveCount = 0;
    BYTE m_nGroupCount = 0;
    BYTE m_nFileGroupCount = 0;
    DWORD m_nGroupOffset = 0;
    MugGroup* m_pGroups[MUG_MAX_GROUPS] = {};
    MugStage* m_pStage = nullptr;
    IMugOwner* m_pWnd = nullptr;
    BYTE m_bLoaded = 0;
    BYTE m_bHasTimers = 0;
    BYTE m_bMirrorToggle = 1;
    BYTE m_nDrawOrder[MUG_MAX_GROUPS] = {};
    char16_t m_szLoadedName[MugFormat::kNameUnits] = {};

private:
    DWORD m_nUnloadCount = 0;

    // Reads one group with its objects; null when the group header itself could not be read.
    MugGroup* LoadGroup(MugReader& in);
    void SplitListTexts(MugGroup* group);
    void SetRowRanges(MugGroup* group);
};
