// Feeds any text of up to 64 UTF-16 units (typed, or an input-history entry) to the unified
// search's keyword reading: the classification with its lot number, the digits of an all-digit
// keyword and the lone-initial test. Checks that a lot number is filled only for a lot-number
// keyword, within four digits, with a terminated area, and that the digit split covers the text.

#include "menus/search/UnityKeyword.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text(std::min<std::size_t>(size / 2, 64), u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    const std::u16string keyword = text.substr(0, text.find(u'\0'));

    const UnityKeyword k = ClassifyUnityKeyword(keyword.c_str());
    if (k.kind == UnityKeywordKind::LotNumber) {
        const AddressKeyword& a = k.address;
        if (a.dwValid != 1 || a.wMain > 9999 || (a.wSub > 9999 && a.wSub != 0xFFFF) || (a.byKind != 1 && a.byKind != 2))
            std::abort();
        if (std::char_traits<char16_t>::find(a.szArea, std::size(a.szArea), u'\0') == nullptr)
            std::abort(); // the area is always terminated
    } else if (k.address.dwValid != 0) {
        std::abort();
    }
    if (k.category.size() > keyword.size())
        std::abort();

    PhoneDigits d;
    if (SplitPhoneDigits(keyword.c_str(), d)) {
        if (d.local.size() > keyword.size() || d.areaCode < 0 || d.areaCode > 99)
            std::abort();
        for (BYTE code : d.codes)
            if (code > 10)
                std::abort();
    }
    HasLoneInitialConsonant(keyword.c_str());
    FixedAroundKind(keyword.c_str());
    return 0;
}
