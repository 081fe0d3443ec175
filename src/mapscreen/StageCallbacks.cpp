#include "mapscreen/StageCallbacks.h"

#include "app/CMainFrame.h"
#include "mug/MugStage.h"

void MugPressProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2)
{
    if (g_pFrame)
        g_pFrame->OnStagePress(scene, group, object, value0, value1, value2);
}

void MugClickProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2)
{
    if (g_pFrame)
        g_pFrame->OnStageClick(scene, group, object, value0, value1, value2);
}

int MugDragMoveProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2, int x, int y)
{
    return g_pFrame ? g_pFrame->OnStageDragMove(scene, group, object, value0, value1, value2, x, y) : 0;
}

void MugSoundProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2)
{
    if (g_pFrame)
        g_pFrame->OnStageSound(scene, group, object, value0, value1, value2);
}

void MugDragEndProc(const char16_t* scene, int group, int object, WORD, WORD, WORD, int left, int top, int right,
                    int bottom)
{
    if (g_pFrame)
        g_pFrame->OnStageDragEnd(scene, group, object, left, top, right, bottom);
}

void OwnerDrawProc(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                   const char16_t* text, const char16_t* subText, COLORREF textColor, DWORD flags, int)
{
    if (g_pFrame)
        g_pFrame->OwnerDraw(scene, group, object, left, top, right, bottom, text, subText, textColor, flags);
}

// The map under the rectangle, with its right edge as the mode argument.
void MugMapDrawProc(int left, int top, int right, int bottom)
{
    if (g_pFrame)
        g_pFrame->DrawMapRect(RECT{left, top, right, bottom}, right);
}

void MugObjectEventProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2)
{
    if (g_pFrame)
        g_pFrame->OnStageObjectEvent(scene, group, object, value0, value1, value2);
}

void LongPressTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pFrame)
        g_pFrame->OnLongPressTick();
}

void InstallStageCallbacks(MugStage& stage)
{
    stage.m_pfnPress = &MugPressProc;
    stage.m_pfnClick = &MugClickProc;
    stage.m_pfnDragMove = &MugDragMoveProc;
    stage.m_pfnSound = &MugSoundProc;
    stage.m_pfnDragEnd = &MugDragEndProc;
    stage.m_pfnOwnerDraw = &OwnerDrawProc;
    stage.m_pfnMapDraw = &MugMapDrawProc;
    stage.m_pfnObjectEvent = &MugObjectEventProc;
}
