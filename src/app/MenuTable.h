#pragma once
// Menu ids and the main window's menu table. Every menu screen is created once at start-up and
// kept in a table of 60 entries indexed by its id until shutdown; ids not listed below stay empty
// (the shortcut bar names 32, 34, 35, 36 and 53, but no screen exists for them).
//
// Table rows: id, name, class of the screen, the traffic modes in which it exists.

#include "base/ProfileLayout.h"
#include "platform/Types.h"

class IMenuScreen;

constexpr int MENU_TABLE_SIZE = 60; // entries of the table and of the menu stack

enum : int {
    MENUID_MAIN = 0,
    MENUID_SEARCH_MAIN = 1,
    MENUID_SEARCH_RECENT = 3,
    MENUID_SEARCH_AROUND = 4,
    MENUID_SEARCH_AROUND_CLASS = 5,
    MENUID_SEARCH_ADDR = 6,
    MENUID_SEARCH_CLASS = 7,
    MENUID_SEARCH_CLASS_RESULT = 8,
    MENUID_SEARCH_TELNUM = 9,
    MENUID_SEARCH_TELNUM_RESULT = 10,
    MENUID_SEARCH_ONROUTE = 11,
    MENUID_SEARCH_THEME = 12,
    MENUID_SEARCH_UNITY_INPUT = 13,
    MENUID_SEARCH_UNITY = 14,
    MENUID_EASYMODE = 15,
    MENUID_MAN_POINT = 16,
    MENUID_POINT_GROUP = 18,
    MENUID_REG_POINT = 20,
    MENUID_ROUTE_MAIN = 21,
    MENUID_ROUTE_EDIT = 22,
    MENUID_ROUTE_SUMMARY = 23,
    MENUID_SAVE_ROUTE = 24,
    MENUID_MAN_ROUTE = 25,
    MENUID_LEARN_ROUTE = 26,
    MENUID_TRAFFIC_MAIN = 27,
    MENUID_TPEG_OIL = 28,
    MENUID_TPEG_SUM = 29,
    MENUID_TPEG_RTM = 30,
    MENUID_TPEG_POI = 31,
    MENUID_DIDAZAZ = 33,
    MENUID_SETUP_MAIN = 37,
    MENUID_OPTION_DISPLAY = 38,
    MENUID_OPTION_GUIDE = 39,
    MENUID_OPTION_ROUTE = 40,
    MENUID_OPTION_ETC = 41,
    MENUID_OPTION_SYS = 42,
    MENUID_OPTION_GPS = 43,
    MENUID_FILTER_LOC = 51,
    MENUID_FILTER_GENRE = 52,
};

// In which traffic modes a screen exists.
enum class MenuPresence : BYTE {
    Always,
    WithTraffic,        // the traffic mode is none of 99, 90 and 91
    WithTrafficNotFuel, // the traffic mode is none of 99, 90, 91 and 4
};

struct MenuTableRow {
    int id;
    const char* name;      // MENUID_* as text, for logs and tests
    const char* className; // the screen's class
    MenuPresence presence;
};

// The rows of every id that has a screen, in id order.
extern const MenuTableRow kMenuTableRows[];
extern const int kMenuTableRowCount;

// The row of an id, or null for an id without a screen.
const MenuTableRow* FindMenuTableRow(int id);
// Whether the screen of that id exists in the given traffic mode.
bool MenuExistsInTrafficMode(int id, int trafficMode);

// Makes the screen of one id; null when its class is not part of the program. The program's entry
// provides it (it alone knows every menu class).
using MenuScreenFactory = IMenuScreen* (*)(int id);
