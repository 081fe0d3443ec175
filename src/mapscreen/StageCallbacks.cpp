#include "mapscreen/StageCallbacks.h"

#include "mapscreen/StageCallbackSlots.h"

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

void OwnerDrawProc(const char16_t*, int, int, int, int, int, int, const char16_t*, const char16_t*, COLORREF, DWORD,
                   int)
{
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
