#pragma once
// Fixtures of the highway-list tests: a highway item as the guidance engine lists it, and the
// guidance pane's scene for the small and large lists.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "modules/IRouteGuide.h"
#include "mug/MugTestFile.h"

namespace hwtest {

// An item of the highway list: name (at most 20 units), kind, distance in 100 m, identifier, the
// facility codes and the toll; no picture.
inline HighwayItem Item(const char16_t* name, BYTE kind, WORD distance, DWORD id, std::vector<WORD> codes = {},
                        DWORD toll = 0)
{
    HighwayItem it{};
    const std::u16string n(name);
    std::memcpy(it.szName, n.data(), std::min<std::size_t>(n.size(), 20) * 2);
    it.byKind = kind;
    it.wDistance = distance;
    it.dwId = id;
    it.dwToll = toll;
    it.wPicture = 0xFFFF;
    for (std::size_t i = 0; i < codes.size() && i < std::size(it.wFacility); ++i)
        it.wFacility[i] = codes[i];
    return it;
}

// "MapMenu" with groups 0 (1 object), 1 (80, the small list) and 2 (101, the large list), each
// object at its own place (4 px apart, a row of 30 px a group).
inline MugFileDesc PaneScene()
{
    MugSceneDesc s{u"MapMenu", 0, {}};
    const int objects[] = {1, 80, 101};
    for (int g = 0; g < 3; ++g) {
        std::vector<MugObjectDesc> list;
        for (int o = 0; o < objects[g]; ++o)
            list.push_back(MugImage(u"o", static_cast<BYTE>(o), static_cast<WORD>(4 * o), static_cast<WORD>(30 * g),
                                    static_cast<WORD>(4 * o + 30), static_cast<WORD>(30 * g + 20)));
        s.groups.push_back(MugGroupOf(u"g", static_cast<BYTE>(g), list));
    }
    MugFileDesc desc;
    desc.scenes.push_back(s);
    return desc;
}

} // namespace hwtest
