#include "menus/search/OwnSceneText.h"

#include "app/CMainFrame.h"
#include "platform/Text.h"

namespace {
constexpr DWORD kPressed = 1, kDisabled = 16;
} // namespace

bool IsOwnSceneText(const char16_t* scene, const char16_t* ownScene, const char16_t* text)
{
    return g_pFrame && scene && ownScene && u16cmp(scene, ownScene) == 0 && text && text[0];
}

COLORREF StateTextColour(DWORD state, COLORREF normal, COLORREF pressed, COLORREF disabled)
{
    return state & kDisabled ? disabled : state & kPressed ? pressed : normal;
}

const OwnTextLook* FindOwnTextLook(const OwnTextLook* looks, std::size_t count, int group, int object)
{
    for (std::size_t i = 0; i < count; ++i)
        if (looks[i].group == group && object >= looks[i].first && object <= looks[i].last)
            return &looks[i];
    return nullptr;
}

void DrawOwnText(const OwnTextLook& look, int size, const char16_t* text, const RECT& rect, DWORD state)
{
    if (!g_pFrame)
        return;
    const COLORREF c = StateTextColour(state, look.normal, look.pressed, look.disabled);
    g_pFrame->DrawTextBox(text, rect.left, rect.top, rect.right, rect.bottom, c, c, size, 0,
                          static_cast<UINT>(look.flags), 0);
}
