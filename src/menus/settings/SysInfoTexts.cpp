#include "menus/settings/SysInfoTexts.h"

#include "platform/Text.h"

int VersionTrafficDigit(int trafficMode, int broadcastType)
{
    if (trafficMode == 99 || trafficMode == 1 || trafficMode == 4)
        return 0;
    switch (broadcastType) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 3: return 3;
    default: return 0;
    }
}

std::u16string FormatVersionString(int major, int trafficDigit)
{
    // Each step formats from one buffer into the other, never into the one it reads.
    char16_t a[64] = {};
    char16_t b[64] = {};
    u16snprintf(a, 64, u"PELU2D V%02d", major);
    u16snprintf(b, 64, u"%s.%02d%s%s", a, 17, u"06", u"09");
    u16snprintf(a, 64, u"%s.%d.", b, 1961);
    u16snprintf(b, 64, u"%sT%d", a, 0);
    u16snprintf(a, 64, u"%s%d", b, trafficDigit);
    u16snprintf(b, 64, u"%s%d", a, 0);
    u16snprintf(a, 64, u"%s%d", b, 0);
    return a;
}

NoticeLines SplitMapNotice(std::u16string_view text, std::u16string_view marker1, std::u16string_view marker2)
{
    NoticeLines lines;
    const std::size_t end = marker2.empty() ? std::u16string_view::npos : text.find(marker2);
    if (end == std::u16string_view::npos) {
        lines.second = text;
        return lines;
    }
    std::size_t from = 0;
    const std::size_t once = marker1.empty() ? std::u16string_view::npos : text.find(marker1);
    if (once != std::u16string_view::npos) {
        const std::size_t twice = text.find(marker1, once + marker1.size());
        if (twice != std::u16string_view::npos)
            from = twice;
    }
    if (from < end)
        lines.first = text.substr(from, end - from);
    lines.second = text.substr(end);
    return lines;
}
