// Feeds arbitrary bytes as the map data's notice text through the device code-page conversion and
// the split into the two lines of system information: the lines are always pieces of the text,
// in order, and the second one starts at the second marker.

#include "menus/settings/SysInfoTexts.h"
#include "platform/Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = Cp949ToUtf16(bytes);
    if (text.size() > size)
        std::abort(); // one unit at most per byte
    const NoticeLines lines = SplitMapNotice(text, kNoticeMarker1, kNoticeMarker2);
    if (lines.first.size() + lines.second.size() > text.size())
        std::abort();
    if (text.size() < lines.second.size() || text.compare(text.size() - lines.second.size(), std::u16string::npos, lines.second) != 0)
        std::abort(); // the second line is the text's end
    if (!lines.first.empty() && text.find(lines.first) == std::u16string::npos)
        std::abort();
    if (!lines.first.empty() && lines.second.rfind(kNoticeMarker2, 0) != 0)
        std::abort(); // a first line only comes with the second marker opening the second
    return 0;
}
