#pragma once
// The keys of the keyboard base (CMenuInputBase) that type a text, for the tests of the screens
// with a keyboard.

#include "menus/base/CMenuInputBase.h"

#include <string>
#include <vector>

namespace keyboard {

// The keyboard's key of a compatibility jamo letter (type 1), a capital (type 2), a symbol
// (type 3) or a control word (type 4).
struct Key {
    int type;
    int index;
};

inline const std::u16string kConsonants = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
inline const std::u16string kVowels = u"ㅏㅑㅓㅕㅗㅛㅜㅠㅐㅒㅔㅖㅡㅣ";

// "ㄷㅏ<ABC1<>#" : jamo letters, capitals, digits and symbols of the symbol row; '<' cursor left,
// '>' cursor right, '#' backspace, '~' clear, '_' Hangul space.
inline std::vector<Key> Keys(const std::u16string& text)
{
    std::vector<Key> keys;
    const std::u16string symbols = CMenuInputBase::kSymbols;
    for (char16_t c : text) {
        if (auto i = kConsonants.find(c); i != std::u16string::npos)
            keys.push_back({1, static_cast<int>(i)});
        else if (auto v = kVowels.find(c); v != std::u16string::npos)
            keys.push_back({1, 19 + static_cast<int>(v)});
        else if (c == u'_')
            keys.push_back({1, 33});
        else if (c >= u'A' && c <= u'Z')
            keys.push_back({2, c - u'A'});
        else if (c == u'<')
            keys.push_back({4, 2});
        else if (c == u'>')
            keys.push_back({4, 3});
        else if (c == u'#')
            keys.push_back({4, 4});
        else if (c == u'~')
            keys.push_back({4, 5});
        else
            keys.push_back({3, static_cast<int>(symbols.find(c))});
    }
    return keys;
}

} // namespace keyboard
