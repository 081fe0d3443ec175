#include "mapscreen/StageCallbacks.h"

#include "mapscreen/StageCallbackSlots.h"

#include "app/PopupWindows.h"
#include "platform/Text.h"

void MugPressProc(const char16_t*, int, int, WORD, WORD, WORD)
{
}

void MugClickProc(const char16_t*, int, int, WORD, WORD, WORD)
{
}

int MugListTextProc(const char16_t*, int, int, WORD, WORD, WORD, int, int)
{
    return 0;
}

void MugSoundProc(const char16_t*, int, int, WORD, WORD, WORD)
{
}

void MugDragEndProc(const char16_t*, int, int, WORD, WORD, WORD, int, int, int, int)
{
}

// The message box's text (MENU_COMMON_CONTROL 4:5) is painted by the box itself.
void OwnerDrawProc(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                   const char16_t* text, const char16_t*, COLORREF, DWORD, int)
{
    if (scene && group == 4 && object == 5 && u16cmp(scene, u"MENU_COMMON_CONTROL") == 0)
        MsgBoxDrawText(text, left, top, right, bottom);
}

void MugMapDrawProc(int, int, int, int)
{
}

void MugObjectEventProc(const char16_t*, int, int, WORD, WORD, WORD)
{
}

void LongPressTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
}

void InstallStageCallbacks(MugStage& stage)
{
    SetStageCallbackSlots(stage, &MugPressProc, &MugClickProc, &MugListTextProc, &MugSoundProc, &MugDragEndProc,
                          &OwnerDrawProc, &MugMapDrawProc, &MugObjectEventProc);
}
