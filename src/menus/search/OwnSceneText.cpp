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
