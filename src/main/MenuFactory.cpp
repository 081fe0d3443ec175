#include "main/MenuFactory.h"

#include "app/MenuTable.h"
#include "menus/main/CMenuMain.h"
#include "menus/photo/CMenuDidazAz.h"
#include "menus/point/CMenuManPoint.h"
#include "menus/point/CMenuPointGroup.h"
#include "menus/point/CMenuRegPoint.h"
#include "menus/route/CMenuLearnRoute.h"
#include "menus/route/CMenuManRoute.h"
#include "menus/route/CMenuRoute.h"
#include "menus/route/CMenuRouteEdit.h"
#include "menus/route/CMenuRouteSummary.h"
#include "menus/route/CMenuSaveRoute.h"
#include "menus/search/CMenuFilterLoc.h"
#include "menus/search/CMenuSearch.h"
#include "menus/search/CMenuFilterGenre.h"
#include "menus/search/CMenuSearchAddr.h"
#include "menus/search/CMenuSearchAround.h"
#include "menus/search/CMenuSearchAroundClass.h"
#include "menus/search/CMenuSearchTheme.h"
#include "menus/search/CMenuSearchClass.h"
#include "menus/search/CMenuSearchClassResult.h"
#include "menus/search/CMenuSearchAroundOnRoute.h"
#include "menus/search/CMenuSearchUnity.h"
#include "menus/search/CMenuSearchUnityInput.h"
#include "menus/settings/CMenuEasyMode.h"
#include "menus/settings/CMenuOptionDisplay.h"
#include "menus/settings/CMenuOptionEtc.h"
#include "menus/settings/CMenuOptionGps.h"
#include "menus/settings/CMenuOptionGuide.h"
#include "menus/settings/CMenuOptionRoute.h"
#include "menus/settings/CMenuSetup.h"
#include "menus/settings/CMenuSysInfo.h"
// The traffic menus.
#include "menus/traffic/CMenuTraffic.h"
// The telephone search.
#include "menus/search/CMenuSearchTelNum.h"
#include "menus/search/CMenuSearchTelNumResult.h"
// The traffic summary.
#include "menus/traffic/CMenuTpegSum.h"
// The traffic places and MyBox.
#include "menus/traffic/CMenuTpegPoi.h"
// Traffic incidents and news.
#include "menus/traffic/CMenuTpegRtm.h"
// Fuel prices.
#include "menus/traffic/CMenuTpegOil.h"
// The recent searches.
#include "menus/search/CMenuSearchRecent.h"

// One row per menu id with a screen in the program: id, maker. Ids of the menu table without a row
// here have no screen yet, and CreateMenus leaves their entries empty.
namespace {

struct FactoryRow {
    int id;
    IMenuScreen* (*make)();
};

template <typename Menu>
IMenuScreen* Make()
{
    return new Menu();
}

constexpr FactoryRow kFactory[] = {
    {MENUID_MAIN, &Make<CMenuMain>},
    // The search hub.
    {MENUID_SEARCH_MAIN, &Make<CMenuSearch>},
    // The point screens.
    {MENUID_MAN_POINT, &Make<CMenuManPoint>},
    {MENUID_POINT_GROUP, &Make<CMenuPointGroup>},
    {MENUID_REG_POINT, &Make<CMenuRegPoint>},
    // The unified keyword search: the keyword screen and its results.
    {MENUID_SEARCH_UNITY_INPUT, &Make<CMenuSearchUnityInput>},
    {MENUID_SEARCH_UNITY, &Make<CMenuSearchUnity>},
    // The results' business-category filter.
    {MENUID_FILTER_GENRE, &Make<CMenuFilterGenre>},
    // The address search.
    {MENUID_SEARCH_ADDR, &Make<CMenuSearchAddr>},
    // The search around a point.
    {MENUID_SEARCH_AROUND, &Make<CMenuSearchAround>},
    {MENUID_SEARCH_AROUND_CLASS, &Make<CMenuSearchAroundClass>},
    // The search along the route.
    {MENUID_SEARCH_ONROUTE, &Make<CMenuSearchAroundOnRoute>},
    // The region filter.
    {MENUID_FILTER_LOC, &Make<CMenuFilterLoc>},
    // Route edit.
    {MENUID_ROUTE_EDIT, &Make<CMenuRouteEdit>},
    // The route hub and the route files.
    {MENUID_ROUTE_MAIN, &Make<CMenuRoute>},
    {MENUID_SAVE_ROUTE, &Make<CMenuSaveRoute>},
    {MENUID_ROUTE_SUMMARY, &Make<CMenuRouteSummary>},
    {MENUID_MAN_ROUTE, &Make<CMenuManRoute>},
    {MENUID_LEARN_ROUTE, &Make<CMenuLearnRoute>},
    // The settings menus and easy route finding.
    {MENUID_EASYMODE, [] { return static_cast<IMenuScreen*>(new CMenuEasyMode); }},
    {MENUID_SETUP_MAIN, [] { return static_cast<IMenuScreen*>(new CMenuSetup); }},
    {MENUID_OPTION_DISPLAY, [] { return static_cast<IMenuScreen*>(new CMenuOptionDisplay); }},
    {MENUID_OPTION_GUIDE, [] { return static_cast<IMenuScreen*>(new CMenuOptionGuide); }},
    {MENUID_OPTION_ROUTE, [] { return static_cast<IMenuScreen*>(new CMenuOptionRoute); }},
    {MENUID_OPTION_ETC, [] { return static_cast<IMenuScreen*>(new CMenuOptionEtc); }},
    {MENUID_OPTION_SYS, [] { return static_cast<IMenuScreen*>(new CMenuSysInfo); }},
    {MENUID_OPTION_GPS, [] { return static_cast<IMenuScreen*>(new CMenuOptionGps); }},
    // The photo browser.
    {MENUID_DIDAZAZ, &Make<CMenuDidazAz>},
    // The theme search.
    {MENUID_SEARCH_THEME, &Make<CMenuSearchTheme>},
    // The traffic menus.
    {MENUID_TRAFFIC_MAIN, &Make<CMenuTraffic>},
    // The category search and its results.
    {MENUID_SEARCH_CLASS, &Make<CMenuSearchClass>},
    {MENUID_SEARCH_CLASS_RESULT, &Make<CMenuSearchClassResult>},
    // The telephone search and its results.
    {MENUID_SEARCH_TELNUM, &Make<CMenuSearchTelNum>},
    {MENUID_SEARCH_TELNUM_RESULT, &Make<CMenuSearchTelNumResult>},
    // The traffic summary.
    {MENUID_TPEG_SUM, &Make<CMenuTpegSum>},
    // The traffic places and MyBox.
    {MENUID_TPEG_POI, &Make<CMenuTpegPoi>},
    // Traffic incidents and news.
    {MENUID_TPEG_RTM, &Make<CMenuTpegRtm>},
    // Fuel prices.
    {MENUID_TPEG_OIL, &Make<CMenuTpegOil>},
    // The recent searches.
    {MENUID_SEARCH_RECENT, &Make<CMenuSearchRecent>},
};

} // namespace

IMenuScreen* CreateMenuScreen(int id)
{
    for (const FactoryRow& row : kFactory)
        if (row.id == id && row.make)
            return row.make();
    return nullptr;
}
