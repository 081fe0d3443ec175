#include "mapscreen/StageCallbackSlots.h"

#include "mug/MugStage.h"

void SetStageCallbackSlots(
    MugStage& stage, void (*press)(const char16_t*, int, int, WORD, WORD, WORD),
    void (*click)(const char16_t*, int, int, WORD, WORD, WORD),
    int (*listText)(const char16_t*, int, int, WORD, WORD, WORD, int, int),
    void (*sound)(const char16_t*, int, int, WORD, WORD, WORD),
    void (*dragEnd)(const char16_t*, int, int, WORD, WORD, WORD, int, int, int, int),
    void (*ownerDraw)(const char16_t*, int, int, int, int, int, int, const char16_t*, const char16_t*, COLORREF, DWORD,
                      int),
    void (*mapDraw)(int, int, int, int), void (*objectEvent)(const char16_t*, int, int, WORD, WORD, WORD))
{
    stage.m_pfnPress = press;
    stage.m_pfnClick = click;
    stage.m_pfnDragMove = listText;
    stage.m_pfnSound = sound;
    stage.m_pfnDragEnd = dragEnd;
    stage.m_pfnOwnerDraw = ownerDraw;
    stage.m_pfnMapDraw = mapDraw;
    stage.m_pfnObjectEvent = objectEvent;
}
