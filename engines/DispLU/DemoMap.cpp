#include "DemoMap.h"

#include "DemoTables.h"
#include "EngineModule.h"
#include "MapPlaces.h"

bool DemoMap::Load(const std::u16string& dataFolder)
{
    DemoFile map;
    if (EngineLoad(map, (dataFolder + u"\\Korea.gma").c_str(), "GMA1") != DEMO_OK)
        return false;
    nodes = DemoTable<DemoNode>(map, "NODE");
    links = DemoTable<DemoLink>(map, "LINK");
    names = DemoTable<DemoName>(map, "NAME");
    districts = DemoTable<DemoAdmin>(map, "ADMN");
    land = DemoTable<DemoLand>(map, "LAND");
    // A link naming a node or a name that does not exist is left out.
    std::vector<DemoLink> kept;
    for (const DemoLink& l : links)
        if (l.from < nodes.size() && l.to < nodes.size())
            kept.push_back(l);
    links.swap(kept);
    for (DemoLink& l : links)
        if (l.name != 0xFFFFFFFFu && l.name >= names.size())
            l.name = 0xFFFFFFFFu;
    for (DemoLand& a : land)
        if (a.count > 8)
            a.count = 8;
    places = SharedMapPlaces((dataFolder + u"\\Korea.gpi").c_str(), nodes, &categories);
    return !links.empty();
}
