// The junction renderer's route walk with arbitrary route records, link counts and tag-39 indexes
// over a map of one crossing: the walk never leaves the records it is given, and the route drawn
// from them stays inside its arrays.
#include <cstring>
#include <vector>

#include "fakes/FakeGraphics.h"
#include "guidance/CJctCore.h"
#include "guidance/CrossingMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 12)
        return 0;
    std::int32_t count, back, forward;
    std::memcpy(&count, data, 4);
    std::memcpy(&back, data + 4, 4);
    std::memcpy(&forward, data + 8, 4);
    // The records are the rest of the input; the count may claim more than there is, so the
    // buffer given is only as long as the count the walk may trust (the records present).
    const std::size_t records = (size - 12) / 112;
    std::vector<std::uint8_t> links(data + 12, data + 12 + records * 112);
    if (count > static_cast<std::int32_t>(records))
        count = static_cast<std::int32_t>(records);
    static CrossingMap map;
    static FakeGraphics g;
    CJctCore* core = CJctCore::Create(&map);
    if (!core)
        return 0;
    core->SetViewRect(0, 0, 400, 480, 1);
    core->SetCarPosition(CrossingMap::kC.lon, CrossingMap::kC.lat, 0, nullptr);
    core->DrawImage(nullptr, &g);
    if (core->SetRouteShape(links.empty() ? nullptr : links.data(), count, back, forward)) {
        core->SetViewPoint(CrossingMap::kC.lon, CrossingMap::kC.lat - 300, static_cast<int>(data[0]) * 14);
        core->DrawRoute(nullptr, data[1], &g);
    }
    g.ClearCalls();
    CJctCore::Destroy(core);
    return 0;
}
