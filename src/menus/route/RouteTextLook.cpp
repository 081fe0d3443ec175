#include "menus/route/RouteTextLook.h"

#include "app/CMainFrame.h"

namespace routetext {

namespace {

// The keyboard's control row: its layout keys larger, backspace a little.
int ControlRowSize(int object)
{
    return object <= 1 ? 28 : object == 4 ? 26 : 22;
}

} // namespace

COLORREF StateColour(const RouteTextLook& look, DWORD state)
{
    if (state & kDisabled)
        return look.disabled;
    return (state & kPressed) ? look.pressed : look.normal;
}

bool Paint(const RouteTextLook* table, std::size_t rows, int group, int object, const char16_t* text,
           const RECT& box, DWORD state)
{
    if (!g_pFrame || !text)
        return false;
    for (std::size_t i = 0; i < rows; ++i) {
        const RouteTextLook& look = table[i];
        if (look.group != group || object < look.first || object > look.last)
            continue;
        const COLORREF colour = StateColour(look, state);
        const int size = look.size ? look.size : ControlRowSize(object);
        g_pFrame->DrawTextBox(text, box.left, box.top, box.right, box.bottom, colour, colour, size, 0, look.format, 0);
        return true;
    }
    return false;
}

} // namespace routetext
