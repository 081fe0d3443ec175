// The module manager's traffic services: whether a traffic service holds data, and the
// congestion level of a traffic speed for the guidance display.
#include "modules/CModules.h"

DWORD CModules::HasTpegData(DWORD kind)
{
    ITpeg* tpeg = Tpeg();
    if (m_nTpegMode == TRAFFIC_MODE_NORMAL || !tpeg || kind < 1 || kind > 3)
        return 0;
    return tpeg->HasData(static_cast<int>(kind) - 1) ? 1 : 0;
}

// Speed bands by road class (km/h):
//   class          level 3      level 2     level 1
//   0 highway      70 and up    30..69      below 30
//   1 city highway 60 and up    30..59      below 30
//   other          30 and up    15..29      below 15
DWORD CModules::SpeedToCongestion(DWORD roadClass, DWORD speed)
{
    if (speed == 0 || speed >= 254)
        return 0;
    const DWORD fast = roadClass == 0 ? 70 : roadClass == 1 ? 60 : 30;
    const DWORD slow = roadClass <= 1 ? 30 : 15;
    return speed >= fast ? 3 : speed >= slow ? 2 : 1;
}
