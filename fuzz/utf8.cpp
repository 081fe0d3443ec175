// Feeds arbitrary bytes through the UTF-8 and UTF-16 conversions, bounded and unbounded, and
// checks that they agree and that a round trip of valid text is exact.

#include "platform/Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view utf8(reinterpret_cast<const char*>(data), size);
    std::u16string wide = Utf8ToUtf16(utf8);
    std::string narrow = Utf16ToUtf8(wide);
    if (Utf8ToUtf16(narrow) != wide) {
        std::abort(); // the cleaned text must survive a round trip unchanged
    }

    std::size_t cap = size ? data[0] % 16 : 0;
    char16_t units[16];
    std::size_t n = Utf8ToUtf16(units, cap, utf8);
    if (cap && (n >= cap || units[n] != 0 || wide.compare(0, n, units, n) != 0)) {
        std::abort();
    }
    char bytes[16];
    n = Utf16ToUtf8(bytes, cap, wide);
    if (cap && (n >= cap || bytes[n] != 0 || narrow.compare(0, n, bytes, n) != 0)) {
        std::abort();
    }

    // The same bytes taken as UTF-16 units, unpaired surrogates included.
    std::u16string raw(size / 2, u'\0');
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        raw[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    std::string fromRaw = Utf16ToUtf8(raw);
    if (Utf16ToUtf8(Utf8ToUtf16(fromRaw)) != fromRaw) {
        std::abort();
    }
    return 0;
}
