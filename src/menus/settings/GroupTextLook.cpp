#include "menus/settings/GroupTextLook.h"

#include "app/CMainFrame.h"

bool PaintGroupText(const GroupTextLook* table, std::size_t rows, int object, const char16_t* text, const RECT& box,
                    DWORD state, bool fit)
{
    // Black while pressed or checked (the option pages call the state bit 6 checked: the stage's
    // selected bit), light grey while disabled, dark grey otherwise.
    constexpr DWORD kPressed = 1, kDisabled = 16, kChecked = 64;
    constexpr int kFontKind = 1;
    for (std::size_t i = 0; i < rows; ++i) {
        const GroupTextLook& row = table[i];
        if (object < row.first || object > row.last)
            continue;
        if (!g_pFrame || !text || !text[0])
            return true;
        COLORREF colour = row.colour;
        if (row.stateColour)
            colour = state & (kPressed | kChecked) ? COLORREF{0x000000}
                     : state & kDisabled           ? COLORREF{0xDBDBDB}
                                                   : COLORREF{0x313131};
        if (fit)
            g_pFrame->DrawTextBoxFit(text, box.left, box.top, box.right, box.bottom, colour, colour, row.size, 0,
                                     row.format, kFontKind);
        else
            g_pFrame->DrawTextBox(text, box.left, box.top, box.right, box.bottom, colour, colour, row.size, 0,
                                  row.format, kFontKind);
        return true;
    }
    return false;
}
