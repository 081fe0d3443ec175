#pragma once
// CCtrlListItem: one item of a list control: its text, a data word, three further texts kept for
// the owner, a second text and the disabled, check and mark words. Copies are deep.

#include <string>

#include "platform/Types.h"

struct CCtrlListItem {
    std::u16string text;
    DWORD data = 0;
    std::u16string extra[3];
    std::u16string secondText;
    DWORD disabled = 0;
    DWORD check = 0;
    DWORD mark = 0;

    CCtrlListItem() = default;
    CCtrlListItem(const char16_t* t, const char16_t* second, DWORD d)
        : text(t ? t : u""), data(d), secondText(second ? second : u"")
    {
    }
    // Frees the texts and zeroes the words.
    void Free() { *this = CCtrlListItem(); }
};
