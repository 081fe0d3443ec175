#pragma once
// The command dispatcher's table: one row per code 101..213 (113 rows, indexed by code - 101),
// each with its name, its handler and its entry rule. CMainFrame::OnUserCommand applies the rules
// common to every command (nothing once shutdown has begun; codes outside 101..213 end the call),
// then the row's own rule, then calls the handler with the argument (the high word of wParam, or 0
// for a command that takes none) and lParam.

#include "app/CMainFrame.h"

// The entry rule of a row: what must hold before its handler runs.
enum class CommandRule : BYTE {
    Ignored,          // no action: the code is dropped
    Always,           // the handler runs
    NeedsMenu,        // runs only while a menu is current (m_pCurMenu set)
    NeedsMap,         // first brings back the map scene "MapMenu" with screen state 0
    NeedsTraffic,     // dropped while there is no traffic engine (traffic mode 99)
    NeedsTrafficParse, // dropped in traffic modes 99 and 1 (no decoder to pause)
};

using CommandHandler = void (CMainFrame::*)(WORD arg, LPARAM lParam);

struct CommandEntry {
    WORD code;
    const char* name;       // CMD_* as text; "" for codes without an action
    CommandHandler handler; // null for ignored codes
    CommandRule rule;
    bool takesArg;          // the high word of wParam is passed on; otherwise 0 is
};

constexpr int kCommandCount = CMD_LAST - CMD_FIRST + 1; // 113
extern const CommandEntry kCommandTable[kCommandCount];
