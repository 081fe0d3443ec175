#pragma once
// Sizes, limits and constants of basic6.mug and of the stage built from it.
//
// basic6.mug, little-endian, byte-packed:
//   header (68)        version u32, reserved u32, screen width u16, screen height u16, scene count u8,
//                      reserved 3, object image base u32, reserved u32, resource table offset u32,
//                      resource count u32, resource data base u32, reserved 32
//   scene records (74) name 60 (UTF-16, zero-terminated), reserved u8, group count u8,
//                      group position u32, reserved 8
//   resource records   id u32, name length n u8, name 2n, data offset u32, data size u32, type u8,
//                      frame count u8 (15 + 2n bytes), sorted by name
//   group              name 60, group number u8, object count u8, fixed u8, kind u8, list type u8,
//                      rows u8, columns u8, gap objects u8, reserved 4, reserved 300, then the entries
//   object entry       type byte (0 image, 1 button, 3 polygon; any other: no record follows)
//   common record      name 60, number u8, text length n u8, text 2n, transparent u8, opacity u8,
//                      user values 3 x u16, behaviour u8, state table 32, fps u8, mirrorable u8,
//                      hit edges u8, hit margin u8, tag u8, reserved 3, reserved 300 (411 + 2n)
//   button part (23)   border width u8, border colour u32, fill colour u32, filled u8, reserved u8,
//                      left, top, right, bottom u16, reserved 4
//   polygon part       border width u8, border colour u32, fill colour u32, filled u8, point
//                      count k u8, points 4k (u16 x, u16 y), left, top, right, bottom u16, reserved 4
//   image part         left, top, right, bottom u16, frame width u16, frame height u16, frame count
//                      u8, state frames 4, file name length m u8, file name 2m, data offset u32,
//                      data size u32, image kind u8, not mirrored u8, text offset x u16, text
//                      offset y u16, reserved 4

#include "platform/Types.h"

namespace MugFormat {
constexpr DWORD kHeaderSize = 68;
constexpr DWORD kSceneRecordSize = 74;
constexpr DWORD kNameBytes = 60;
constexpr int kNameUnits = 30; // 29 characters and a terminator
constexpr DWORD kGroupReserved = 300;
constexpr DWORD kObjectReserved = 300;
constexpr DWORD kResourceRecordMin = 15;
constexpr DWORD kVersion = 0x10005;

// Offsets inside the header.
constexpr DWORD kHdrVersion = 0;
constexpr DWORD kHdrScreenWidth = 8;
constexpr DWORD kHdrScreenHeight = 10;
constexpr DWORD kHdrSceneCount = 12;
constexpr DWORD kHdrObjectImageBase = 16;
constexpr DWORD kHdrResourceTable = 24;
constexpr DWORD kHdrResourceCount = 28;
constexpr DWORD kHdrResourceDataBase = 32;

// Object entry types.
constexpr BYTE kTypeImage = 0;
constexpr BYTE kTypeButton = 1;
constexpr BYTE kTypeSkipped = 2;
constexpr BYTE kTypePolygon = 3;
} // namespace MugFormat

// Limits of the stage.
constexpr int MUG_MAX_SCENES = 255;
constexpr int MUG_MAX_GROUPS = 255;
constexpr int MUG_MAX_OBJECTS = 110;
constexpr int MUG_MAX_POLYGON_POINTS = 32;
constexpr int MUG_TIMER_SLOTS = 4;
constexpr int MUG_MARQUEE_SLOTS = 5;
constexpr int MUG_CACHE_ENTRIES = 54;
constexpr BYTE MUG_NONE = 255;

constexpr UINT_PTR MUG_OBJECT_TIMER_BASE = 700001;
constexpr UINT_PTR MUG_MARQUEE_TIMER_BASE = 900001;
constexpr COLORREF MUG_KEY_COLOR = 0xFF0099;
constexpr int MUG_EVENT_LIST_ROW = 10005;

// Group kinds.
constexpr BYTE MUG_GROUP_HIDDEN = 1;
constexpr BYTE MUG_GROUP_LIST = 2;
constexpr BYTE MUG_GROUP_DROPDOWN = 3;
constexpr BYTE MUG_GROUP_TOGGLE = 4;
constexpr BYTE MUG_GROUP_SLIDER = 5;
constexpr BYTE MUG_GROUP_LIST_VARIANT = 6;
constexpr BYTE MUG_GROUP_INPUT_BOX = 7;
constexpr BYTE MUG_GROUP_RADIO = 9;
constexpr BYTE MUG_GROUP_COMPANION = 10;

// Object flags (m_dwFlags).
constexpr DWORD MUG_FLAG_PRESSED = 1;
constexpr DWORD MUG_FLAG_SELECTED_LOOK = 2;
constexpr DWORD MUG_FLAG_CHECKED = 4;
constexpr DWORD MUG_FLAG_HIDDEN = 8;
constexpr DWORD MUG_FLAG_DISABLED = 16;
constexpr DWORD MUG_FLAG_SELECTED = 64;
constexpr DWORD MUG_FLAG_MASKED = 128;
constexpr DWORD MUG_FLAG_LONG_PRESSED = 0x100;

// Behaviour codes (m_nBehavior).
constexpr BYTE MUG_BEHAVIOR_PLAIN = 0;
constexpr BYTE MUG_BEHAVIOR_PUSH = 1;
constexpr BYTE MUG_BEHAVIOR_RECTANGLE = 4;
constexpr BYTE MUG_BEHAVIOR_OWNER_DRAW = 5;
constexpr BYTE MUG_BEHAVIOR_ANIMATED = 6;
constexpr BYTE MUG_BEHAVIOR_DIGITS = 7;
constexpr BYTE MUG_BEHAVIOR_NO_HIT = 8;
constexpr BYTE MUG_BEHAVIOR_LIST_THUMB = 9;
constexpr BYTE MUG_BEHAVIOR_NO_HIT2 = 13;
