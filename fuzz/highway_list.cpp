// Runs arbitrary highway items (88 bytes each) and a tag 51 pair through the pane's list: the
// rebuild, the summary lines, the list commands and the pages must neither crash nor read outside
// the list, and every summary line must stay within its room.

#include "guidance/HighwayList.h"
#include "fakes/FakeRouteGuide.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    static BYTE block[2916];
    block[HighwayList::kCountAt] = data[0];
    block[HighwayList::kCurrentAt] = data[1];
    const BYTE command = data[2];
    data += 3;
    size -= 3;
    FakeRouteGuide rg;
    while (size >= sizeof(HighwayItem)) {
        HighwayItem it;
        std::memcpy(&it, data, sizeof it);
        rg.highwayItems.push_back(it);
        data += sizeof it;
        size -= sizeof it;
    }
    std::memcpy(block + HighwayList::kTextAt, data, size < 96 ? size : 96);
    HighwayList list;
    list.Refresh(&rg, block, false);
    HighwayList::Clock clock;
    clock.hour = 12;
    list.UpdateSummary(&rg, block, clock, u"목적지");
    list.Command(command % 5, &rg, block, command % 6);
    list.SetPageForItem(command);
    list.PageDown();
    list.PageUp();
    list.UpdateSummary(&rg, block, clock, nullptr);
    for (int n = 0; n < HighwayList::kLines; ++n) {
        char16_t line[128];
        list.Line(n, line, 128);
        if (std::char_traits<char16_t>::length(line) >= HighwayList::kLineUnits)
            std::abort();
    }
    HighwayEntry e;
    if (list.Entry(list.Count(), &e) || list.Entry(-1, &e))
        std::abort();
    return 0;
}
