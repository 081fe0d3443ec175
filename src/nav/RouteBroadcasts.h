#pragma once
// Broadcast events that route control posts (the program's whole list: app/Broadcast.h).

inline constexpr int BM_NOTIFY_ROUTE_SEARCH_BEGIN = 1006; // a route search or a route-file load begins
inline constexpr int BM_NOTIFY_ROUTE_SEARCH_END = 1007;   // a route search ended or its result was handled
inline constexpr int BM_NOTIFY_START_SET = 1016;          // the route start point was set
inline constexpr int BM_NOTIFY_GOAL_SET = 1017;           // the route goal was set
