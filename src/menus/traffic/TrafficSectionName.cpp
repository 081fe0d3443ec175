#include "menus/traffic/TrafficSectionName.h"

#include "platform/Text.h"

#include <string>
#include <string_view>

namespace {

// Copies text into out, cut to cap - 1 units without leaving half a surrogate pair.
std::size_t CopyCut(std::u16string_view text, char16_t* out, std::size_t cap)
{
    if (!out || cap == 0)
        return 0;
    std::size_t n = text.size() < cap - 1 ? text.size() : cap - 1;
    if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
        --n;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = text[i];
    out[n] = 0;
    return n;
}

} // namespace

std::size_t SectionNameFromField(const char* field, std::size_t fieldBytes, char16_t* out, std::size_t cap)
{
    std::size_t length = 0;
    if (field)
        while (length < fieldBytes && field[length])
            ++length;
    const std::u16string text = length ? Cp949ToUtf16(std::string_view(field, length)) : std::u16string();
    return CopyCut(text, out, cap);
}

std::size_t SoiRecordName(const unsigned char* record, std::size_t units, char16_t* out, std::size_t cap)
{
    std::u16string text;
    if (record)
        for (std::size_t i = 0; i < units; ++i) {
            const auto unit = static_cast<char16_t>(record[4 + 2 * i] | record[5 + 2 * i] << 8);
            if (!unit)
                break;
            text.push_back(unit);
        }
    return CopyCut(text, out, cap);
}
