#pragma once
// CCtrlListItem: one item of a list control: its text, a pointer-sized data word (the screens keep
// the address of a row's record there), three further texts kept for the owner, a second text and
// the disabled, check and mark words. Copies are deep (the data word is copied as it is).

#include <string>

#include "platform/Types.h"

struct CCtrlListItem {
    std::u16string text;
    DWORD_PTR data = 0;
    std::u16string extra[3];
    std::u16string secondText;
    DWORD disabled = 0;
    DWORD check = 0;
    DWORD mark = 0;

    CCtrlListItem() = default;
    CCtrlListItem(const char16_t* t, const char16_t* second, DWORD_PTR d)
        : text(t ? t : u""), data(d), secondText(second ? second : u"")
    {
    }
    // Frees the texts and zeroes the words.
    void Free() { *this = CCtrlListItem(); }
};
