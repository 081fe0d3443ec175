#pragma once
// The eight application callbacks the stage calls (installed on the stage by InitMug through
// InstallStageCallbacks) and the long-press timer procedure. Each hands its event to the main
// window (g_pFrame), which turns it into its own messages or draws; without a main window they do
// nothing. The stage ignores every result and relies only on each call returning.

#include "platform/Types.h"

void MugPressProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2);
void MugClickProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2);
int MugDragMoveProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2, int x,
                    int y);
void MugSoundProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2);
void MugDragEndProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2, int left,
                    int top, int right, int bottom);
void OwnerDrawProc(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                   const char16_t* text, const char16_t* subText, COLORREF textColor, DWORD flags, int reserved);
void MugMapDrawProc(int left, int top, int right, int bottom);
void MugObjectEventProc(const char16_t* scene, int group, int object, WORD value0, WORD value1, WORD value2);
// The timer procedure of timer 12 (200 ms) on the main window: the long press on the map.
void LongPressTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

class MugStage;
// Installs the eight callbacks on the stage (the start-up does it once basic6.mug is loaded).
void InstallStageCallbacks(MugStage& stage);
