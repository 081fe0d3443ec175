#include "app/MenuTable.h"

// id, name, class, traffic modes in which the screen exists.
const MenuTableRow kMenuTableRows[] = {
    {MENUID_MAIN, "MENUID_MAIN", "CMenuMain", MenuPresence::Always},
    {MENUID_SEARCH_MAIN, "MENUID_SEARCH_MAIN", "CMenuSearch", MenuPresence::Always},
    {MENUID_SEARCH_RECENT, "MENUID_SEARCH_RECENT", "CMenuSearchRecent", MenuPresence::Always},
    {MENUID_SEARCH_AROUND, "MENUID_SEARCH_AROUND", "CMenuSearchAround", MenuPresence::Always},
    {MENUID_SEARCH_AROUND_CLASS, "MENUID_SEARCH_AROUND_CLASS", "CMenuSearchAroundClass", MenuPresence::Always},
    {MENUID_SEARCH_ADDR, "MENUID_SEARCH_ADDR", "CMenuSearchAddr", MenuPresence::Always},
    {MENUID_SEARCH_CLASS, "MENUID_SEARCH_CLASS", "CMenuSearchClass", MenuPresence::Always},
    {MENUID_SEARCH_CLASS_RESULT, "MENUID_SEARCH_CLASS_RESULT", "CMenuSearchClassResult", MenuPresence::Always},
    {MENUID_SEARCH_TELNUM, "MENUID_SEARCH_TELNUM", "CMenuSearchTelNum", MenuPresence::Always},
    {MENUID_SEARCH_TELNUM_RESULT, "MENUID_SEARCH_TELNUM_RESULT", "CMenuSearchTelNumResult", MenuPresence::Always},
    {MENUID_SEARCH_ONROUTE, "MENUID_SEARCH_ONROUTE", "CMenuSearchAroundOnRoute", MenuPresence::Always},
    {MENUID_SEARCH_THEME, "MENUID_SEARCH_THEME", "CMenuSearchTheme", MenuPresence::Always},
    {MENUID_SEARCH_UNITY_INPUT, "MENUID_SEARCH_UNITY_INPUT", "CMenuSearchUnityInput", MenuPresence::Always},
    {MENUID_SEARCH_UNITY, "MENUID_SEARCH_UNITY", "CMenuSearchUnity", MenuPresence::Always},
    {MENUID_EASYMODE, "MENUID_EASYMODE", "CMenuEasyMode", MenuPresence::Always},
    {MENUID_MAN_POINT, "MENUID_MAN_POINT", "CMenuManPoint", MenuPresence::Always},
    {MENUID_POINT_GROUP, "MENUID_POINT_GROUP", "CMenuPointGroup", MenuPresence::Always},
    {MENUID_REG_POINT, "MENUID_REG_POINT", "CMenuRegPoint", MenuPresence::Always},
    {MENUID_ROUTE_MAIN, "MENUID_ROUTE_MAIN", "CMenuRoute", MenuPresence::Always},
    {MENUID_ROUTE_EDIT, "MENUID_ROUTE_EDIT", "CMenuRouteEdit", MenuPresence::Always},
    {MENUID_ROUTE_SUMMARY, "MENUID_ROUTE_SUMMARY", "CMenuRouteSummary", MenuPresence::Always},
    {MENUID_SAVE_ROUTE, "MENUID_SAVE_ROUTE", "CMenuSaveRoute", MenuPresence::Always},
    {MENUID_MAN_ROUTE, "MENUID_MAN_ROUTE", "CMenuManRoute", MenuPresence::Always},
    {MENUID_LEARN_ROUTE, "MENUID_LEARN_ROUTE", "CMenuLearnRoute", MenuPresence::Always},
    {MENUID_TRAFFIC_MAIN, "MENUID_TRAFFIC_MAIN", "CMenuTraffic", MenuPresence::Always},
    {MENUID_TPEG_OIL, "MENUID_TPEG_OIL", "CMenuTpegOil", MenuPresence::WithTraffic},
    {MENUID_TPEG_SUM, "MENUID_TPEG_SUM", "CMenuTpegSum", MenuPresence::WithTrafficNotFuel},
    {MENUID_TPEG_RTM, "MENUID_TPEG_RTM", "CMenuTpegRtm", MenuPresence::WithTrafficNotFuel},
    {MENUID_TPEG_POI, "MENUID_TPEG_POI", "CMenuTpegPoi", MenuPresence::WithTrafficNotFuel},
    {MENUID_DIDAZAZ, "MENUID_DIDAZAZ", "CMenuDidazAz", MenuPresence::Always},
    {MENUID_SETUP_MAIN, "MENUID_SETUP_MAIN", "CMenuSetup", MenuPresence::Always},
    {MENUID_OPTION_DISPLAY, "MENUID_OPTION_DISPLAY", "CMenuOptionDisplay", MenuPresence::Always},
    {MENUID_OPTION_GUIDE, "MENUID_OPTION_GUIDE", "CMenuOptionGuide", MenuPresence::Always},
    {MENUID_OPTION_ROUTE, "MENUID_OPTION_ROUTE", "CMenuOptionRoute", MenuPresence::Always},
    {MENUID_OPTION_ETC, "MENUID_OPTION_ETC", "CMenuOptionEtc", MenuPresence::Always},
    {MENUID_OPTION_SYS, "MENUID_OPTION_SYS", "CMenuSysInfo", MenuPresence::Always},
    {MENUID_OPTION_GPS, "MENUID_OPTION_GPS", "CMenuOptionGps", MenuPresence::Always},
    {MENUID_FILTER_LOC, "MENUID_FILTER_LOC", "CMenuFilterLoc", MenuPresence::Always},
    {MENUID_FILTER_GENRE, "MENUID_FILTER_GENRE", "CMenuFilterGenre", MenuPresence::Always},
};
const int kMenuTableRowCount = sizeof(kMenuTableRows) / sizeof(kMenuTableRows[0]);

const MenuTableRow* FindMenuTableRow(int id)
{
    for (const MenuTableRow& row : kMenuTableRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

bool MenuExistsInTrafficMode(int id, int trafficMode)
{
    const MenuTableRow* row = FindMenuTableRow(id);
    if (!row)
        return false;
    // States 90 and 91 carry no traffic screens, as the state without traffic data.
    const bool traffic = trafficMode != kTrafficModeNone && trafficMode != 90 && trafficMode != 91;
    switch (row->presence) {
    case MenuPresence::Always: return true;
    case MenuPresence::WithTraffic: return traffic;
    case MenuPresence::WithTrafficNotFuel: return traffic && trafficMode != 4;
    }
    return false;
}
