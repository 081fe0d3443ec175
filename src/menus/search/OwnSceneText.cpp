#include "menus/search/OwnSceneText.h"

#include "app/CMainFrame.h"
#include "modules/CModules.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

namespace {
constexpr DWORD kPressed = 1, kOwnTextDisabled = 16;
} // namespace

bool IsOwnSceneText(const char16_t* scene, const char16_t* ownScene, const char16_t* text)
{
    return g_pFrame && scene && ownScene && u16cmp(scene, ownScene) == 0 && text && text[0];
}

COLORREF StateTextColour(DWORD state, COLORREF normal, COLORREF pressed, COLORREF disabled)
{
    return state & kOwnTextDisabled ? disabled : state & kPressed ? pressed : normal;
}

const OwnTextLook* FindOwnTextLook(const OwnTextLook* looks, std::size_t count, int group, int object)
{
    for (std::size_t i = 0; i < count; ++i)
        if (looks[i].group == group && object >= looks[i].first && object <= looks[i].last)
            return &looks[i];
    return nullptr;
}

// A centred caption stays on one line in the middle of its face, made smaller a pixel at a time
// while it is too wide (down to 16 px); only a caption too wide even then keeps the look's format
// (wrapped from the top).
void DrawOwnText(const OwnTextLook& look, int size, const char16_t* text, const RECT& rect, DWORD state)
{
    constexpr int kSmallest = 16, kPadding = 4;
    if (!g_pFrame)
        return;
    UINT format = static_cast<UINT>(look.flags);
    if (IGraphics* g = g_Modules.Graphics(); g && (format & DT_CENTER)) {
        int fitting = size;
        for (; fitting >= kSmallest; --fitting) {
            g->SetFont(0);
            g->SetFontSize(fitting);
            if (g->GetTextWidth(text) <= rect.right - rect.left - 2 * kPadding)
                break;
        }
        if (fitting >= kSmallest) {
            size = fitting;
            format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        }
    }
    const COLORREF c = StateTextColour(state, look.normal, look.pressed, look.disabled);
    g_pFrame->DrawTextBox(text, rect.left, rect.top, rect.right, rect.bottom, c, c, size, 0, format, 0);
}

bool TwoLineTextRects(const char16_t* scene, int group, int object, const RECT& drawn, RECT* upper, RECT* lower)
{
    MugObject* o = g_MugStage.GetObject(scene, group, object);
    if (!o)
        return false;
    o->GetTextRect(upper);
    o->GetSubTextRect(lower);
    if (upper->right <= upper->left)
        *upper = RECT{drawn.left, drawn.top, drawn.right, (drawn.top + drawn.bottom) / 2};
    if (lower->right <= lower->left)
        *lower = RECT{drawn.left, (drawn.top + drawn.bottom) / 2, drawn.right, drawn.bottom};
    return true;
}
