// Feeds traffic-message and news texts of any length and content into the ticker's line builder:
// the bytes split into a title and a text (UTF-16, the first byte choosing the split), the line
// always fits its 128 units and is terminated.

#include "app/CMainFrame.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::vector<char16_t> units((size - 1) / 2 + 2, u'\0');
    std::memcpy(units.data(), data + 1, ((size - 1) / 2) * 2);
    const std::size_t split = std::min<std::size_t>(data[0], (size - 1) / 2);
    std::vector<char16_t> title(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(split));
    title.push_back(u'\0');
    const char16_t* text = units.data() + split;
    char16_t line[CMainFrame::kTickerUnits + 8];
    std::memset(line, 0x55, sizeof line);
    const int n = CMainFrame::ComposeTickerLine(title.data(), text, line);
    if (n < 0 || n > CMainFrame::kTickerUnits - 1 || line[n] != u'\0' || line[CMainFrame::kTickerUnits] != 0x5555)
        std::abort();
    return 0;
}
