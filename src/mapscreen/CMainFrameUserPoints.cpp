// The user points the map screen keeps (m_lstUserPoint, read from the search engine's user-point
// list) and the user speed cameras it adds to them.
#include "app/CMainFrame.h"
#include "base/SearchRecords.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "platform/Clock.h"
#include "platform/Text.h"

#include <cstring>

namespace {

constexpr std::size_t kPointLon = 4, kPointLat = 8, kPointKind = 12, kPointHeading = 14, kPointSpeed = 15;
constexpr std::size_t kPointName = 44;
constexpr std::size_t kPointNameUnits = 32;

} // namespace

// The camera watches the traffic coming toward the car, so it faces the car's heading turned
// by 180 degrees; its name is the place's address and the month, day, hour and minute.
int CMainFrame::AddUserCamera(int kind, int speed)
{
    IMapDisplay* display = g_Modules.Display();
    ISearch* search = g_Modules.Search();
    if (!display || !search || g_Modules.m_hUserData == 0)
        return 0;
    LonLat at{};
    if (!display->GetCursorPos(0, &at))
        return 0;
    const int heading = UserCameraHeading(g_Navi.GetCurrentPosition().heading / 10);
    char16_t address[64] = {};
    if (!g_Modules.GetAddressOfPos(at, address, 64) || address[0] == 0)
        u16cpy(address, 64, u"카메라");
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char16_t name[kPointNameUnits] = {};
    u16snprintf(name, kPointNameUnits, u"%s%02d%02d%02d%02d", address, now.wMonth, now.wDay, now.wHour, now.wMinute);

    SearchItemRecord record{};
    InitSearchItem(&record);
    std::memcpy(record.bytes + kPointLon, &at.lon, sizeof at.lon);
    std::memcpy(record.bytes + kPointLat, &at.lat, sizeof at.lat);
    record.bytes[kPointKind] = static_cast<std::uint8_t>(speed / 10 + (kind == 0 ? 30 : 50));
    record.bytes[kPointHeading] = static_cast<std::uint8_t>(heading / 2);
    record.bytes[kPointSpeed] = static_cast<std::uint8_t>(speed);
    std::memcpy(record.bytes + kPointName, name, sizeof name);
    const int added = search->UserPointAdd(g_Modules.m_hUserData, u"사용자카메라", &record);
    ClearSearchItem(&record);
    return added ? 1 : 0;
}
