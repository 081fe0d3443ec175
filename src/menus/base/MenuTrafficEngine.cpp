#include "menus/base/MenuTrafficEngine.h"

#include "modules/CModules.h"

ITpeg* MenuTrafficEngine()
{
    if (g_Modules.TrafficMode() == TRAFFIC_MODE_NORMAL)
        return nullptr;
    return g_Modules.Tpeg();
}
