#pragma once
// Puts the eight application callbacks into the stage's slots. The callbacks' own names are also
// the names of the stage's callback types, so the two headers never meet in one file: this one
// spells the types out.

#include "platform/Types.h"

class MugStage;

void SetStageCallbackSlots(
    MugStage& stage, void (*press)(const char16_t*, int, int, WORD, WORD, WORD),
    void (*click)(const char16_t*, int, int, WORD, WORD, WORD),
    int (*listText)(const char16_t*, int, int, WORD, WORD, WORD, int, int),
    void (*sound)(const char16_t*, int, int, WORD, WORD, WORD),
    void (*dragEnd)(const char16_t*, int, int, WORD, WORD, WORD, int, int, int, int),
    void (*ownerDraw)(const char16_t*, int, int, int, int, int, int, const char16_t*, const char16_t*, COLORREF, DWORD,
                      int),
    void (*mapDraw)(int, int, int, int), void (*objectEvent)(const char16_t*, int, int, WORD, WORD, WORD));
