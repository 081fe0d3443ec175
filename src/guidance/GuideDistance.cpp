#include "guidance/RGDataViewer.h"

#include "platform/Text.h"

void FormatGuideDistance(DWORD metres, bool decimal, char16_t* out, std::size_t cap)
{
    if (!out || cap == 0)
        return;
    if (metres < 1000)
        u16snprintf(out, cap, u"%d", static_cast<int>(metres / 5 * 5));
    else if (decimal)
        u16snprintf(out, cap, u"%0.1f", static_cast<double>(static_cast<float>(metres) * 0.001f));
    else
        u16snprintf(out, cap, u"%d", static_cast<int>(metres / 1000));
}

void rgblock::Text(const BYTE* block, std::size_t offset, char16_t* out)
{
    std::memcpy(out, block + offset, TEXT_UNITS * sizeof(char16_t));
    out[TEXT_UNITS] = 0;
}

bool TurnModeClosesHighwayPane(const TurnModeEntry& e)
{
    if (!e.highwayAhead || e.tbtMode || !e.activeRoute || (e.turnCode >= 26 && e.turnCode <= 28) ||
        e.itemCount <= 1)
        return false;
    const bool manyAhead = e.itemCount - (e.itemCurrent + 1) >= 2 && e.itemCurrent != 0 && !e.byUser && !e.autoPane;
    return !e.paneMode || (e.autoPane && !e.simulating) || manyAhead;
}
