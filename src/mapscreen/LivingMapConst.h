#pragma once
// Names and numbers the living map shares between its files: the scenes, the screen, the settings
// bytes it reads and the guidance-snapshot bytes it reads.

#include <cstddef>

#include "platform/Types.h"

inline constexpr const char16_t* kMapMenu = u"MapMenu";
inline constexpr const char16_t* kCommonControl = u"MENU_COMMON_CONTROL";
inline constexpr int kScreenW = 800;
inline constexpr int kScreenH = 480;

// Screen section.
inline constexpr DWORD kScreenViewMode = 44;     // "화면시점": 0 heading-up, 1 3D, 2 north-up, 3 bird view
inline constexpr DWORD kScreenViewAngle = 45;    // "표시각도" 0..4
inline constexpr DWORD kScreenBuildings3D = 46;  // "건물입체"
inline constexpr DWORD kScreenTrailShown = 50;   // "궤적표시"
inline constexpr DWORD kScreenSpeedWarning = 58; // "과속알림"
inline constexpr DWORD kScreenHideButtons = 61;  // "지도버튼숨김": 1 hide automatically
inline constexpr DWORD kScreenTicker = 65;       // "뉴스표시"
// Function section.
inline constexpr DWORD kFunctionStartMenu = 0;   // "초기모드"
inline constexpr DWORD kFunctionMapReturn = 1;   // "현위치복귀": tens of seconds, 0 off
inline constexpr DWORD kFunctionAutoLevel = 2;   // "자동레벨변경": 0 off, 1 by speed, 2 by junction
inline constexpr DWORD kFunctionSimRepeat = 5;   // "모의주행반복"
// RouteOpt section.
inline constexpr DWORD kRouteOptAutoSelect = 4;  // seconds until the first alternative is taken
inline constexpr DWORD kRouteOptTrafficReroute = 6; // units of 50 seconds; 0 off

// Guidance snapshot block: the over-speed warning (flag A, the guidance engine's speeding state)
// and the second warning (flag B) are the position item's bytes 25 and 26; the next guidance
// point's position (i32 lon, i32 lat) is the turn item's.
inline constexpr std::size_t kRgOverSpeed = 2436;
inline constexpr std::size_t kRgSecondWarning = 2437;
inline constexpr std::size_t kRgNextPointPos = 1604;
