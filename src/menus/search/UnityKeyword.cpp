#include "menus/search/UnityKeyword.h"

#include "platform/Text.h"

#include <cstring>
#include <string_view>

namespace {

constexpr std::u16string_view kLotEndings = u"읍면동가로리";
constexpr std::u16string_view kAreaEndings = u"읍면동가로시군구";
constexpr char16_t kMountain = u'산';
constexpr char16_t kStation = u'역';
// Lot numbers have at most four digits; a longer number is no lot number (stored in 16 bits it
// would wrap into another lot).
constexpr unsigned long kMaxLot = 9999;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Digits from at on as a number; false when there are none or it is above kMaxLot.
bool ReadNumber(std::u16string_view text, std::size_t& at, WORD& out)
{
    unsigned long value = 0;
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        value = value * 10 + static_cast<unsigned long>(text[at] - u'0');
        if (value > kMaxLot)
            return false;
        ++at;
    }
    out = static_cast<WORD>(value);
    return at > start;
}

// The lot number behind the blank (rest), into the keyword's record; false when there is none.
bool ReadLot(std::u16string_view area, std::u16string_view rest, AddressKeyword& a)
{
    std::size_t at = 0;
    BYTE kind = 1;
    if (!rest.empty() && rest[0] == kMountain) {
        kind = 2;
        at = 1;
    }
    WORD main = 0, sub = 0xFFFF;
    if (!ReadNumber(rest, at, main))
        return false;
    if (at < rest.size() && rest[at] == u'-') {
        ++at;
        if (!ReadNumber(rest, at, sub))
            return false;
    }
    a = AddressKeyword{};
    u16ncpy(a.szArea, std::size(a.szArea), area.data(), area.size());
    a.wMain = main;
    a.wSub = sub;
    a.byKind = kind;
    a.dwValid = 1;
    return true;
}

} // namespace

UnityKeyword ClassifyUnityKeyword(const char16_t* keyword)
{
    UnityKeyword out;
    const std::u16string_view text = keyword ? keyword : u"";
    if (text.starts_with(u":)") || text.starts_with(u":(")) {
        out.kind = UnityKeywordKind::Greeting;
        return out;
    }
    const std::size_t blank = text.find(u' ');
    if (blank == std::u16string_view::npos)
        return out;
    const std::u16string_view rest = text.substr(blank + 1);
    const char16_t last = blank > 0 ? text[blank - 1] : 0;
    if (text.starts_with(u"주변 ") || text.starts_with(u"근처 ") || last == kStation) {
        out.kind = last == kStation && !text.starts_with(u"주변 ") && !text.starts_with(u"근처 ")
                       ? UnityKeywordKind::Station
                       : UnityKeywordKind::Near;
        out.category = std::u16string(rest);
        return out;
    }
    out.kind = UnityKeywordKind::Address;
    if (last && kLotEndings.find(last) != std::u16string_view::npos && !rest.empty() &&
        (rest[0] == kMountain || IsDigit(rest[0]))) {
        if (ReadLot(text.substr(0, blank), rest, out.address)) {
            out.kind = UnityKeywordKind::LotNumber;
            return out;
        }
        if (rest[0] == kMountain)
            return out; // "산" not followed by a number: nothing more
    }
    if (last && kAreaEndings.find(last) != std::u16string_view::npos)
        out.kind = UnityKeywordKind::Area;
    return out;
}

int FixedAroundKind(const char16_t* text)
{
    static constexpr struct {
        const char16_t* word;
        int kind;
    } kWords[] = {{u"병원", 3}, {u"맛집", 9}, {u"주유소", 0}, {u"충전소", 1}, {u"주차장", 2}, {u"테마", 4}};
    for (const auto& w : kWords)
        if (text && u16cmp(text, w.word) == 0)
            return w.kind;
    return -1;
}

bool SplitPhoneDigits(const char16_t* keyword, PhoneDigits& out)
{
    out = PhoneDigits{};
    const std::u16string_view text = keyword ? keyword : u"";
    if (text.empty())
        return false;
    for (char16_t c : text)
        if (!IsDigit(c))
            return false;
    for (std::size_t i = 0; i < text.size() && i < std::size(out.codes); ++i)
        out.codes[i] = static_cast<BYTE>(text[i] == u'0' ? 10 : text[i] - u'0');
    std::size_t local = 0;
    if (text[0] == u'0' && text.size() >= 2) {
        if (text[1] == u'2') {
            out.areaCode = 2;
            local = 2;
        } else {
            local = std::min<std::size_t>(3, text.size());
            for (std::size_t i = 1; i < local; ++i)
                out.areaCode = out.areaCode * 10 + (text[i] - u'0');
        }
    }
    out.local = std::u16string(text.substr(local));
    return true;
}

bool HasLoneInitialConsonant(const char16_t* keyword)
{
    const std::u16string_view text = keyword ? keyword : u"";
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u' ', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        if (end - start == 1) {
            const char16_t c = text[start];
            if ((c >= 0x1100 && c <= 0x1112) || (c >= 0x3131 && c <= 0x314E))
                return true;
        }
        start = end + 1;
    }
    return false;
}
