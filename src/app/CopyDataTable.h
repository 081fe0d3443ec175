#pragma once
// The copy-data protocol's request table: one row per request code with its name, the record it
// carries, the guards it must pass and its handler. CMainFrame::OnCopyData (CMainFrameCopyData.cpp)
// frames the request, checks the record against the row, applies the guards in a fixed order and
// runs the handler; a request that fails any of them returns 0 and changes nothing.

#include "app/CMainFrame.h"
#include "app/CopyDataRecords.h"

// A request as the handler sees it: the sender's window (may be null) and the record, whose size
// was checked against the row before the handler runs.
struct CopyDataRequest {
    HWND sender;
    DWORD code;
    const BYTE* data; // null only for rows whose record is optional or empty
    DWORD size;       // bytes at data
};

// Guards (bits of CopyDataEntry::guards). Each is a state the frame must be in.
enum CopyDataGuard : DWORD {
    CDG_B = 1 << 0,          // neither the message box nor the wait popup is shown
    CDG_S = 1 << 1,          // the start notice has been dismissed
    CDG_G = 1 << 2,          // S, or the start notice's count-down is off
    CDG_D = 1 << 3,          // the map is not being dragged
    CDG_MAP = 1 << 4,        // the map is shown (screen state 0)
    CDG_NO_OVERVIEW = 1 << 5, // the whole-route view is off
    CDG_NO_MENU = 1 << 6,    // no menu is shown (screen states 1 and 5)
    CDG_INIT_DONE = 1 << 7,  // the start-up scene is gone
    CDG_NO_SIM = 1 << 8,     // no simulated driving
    CDG_NO_SEARCH = 1 << 9,  // no route search is being made or waited for
    CDG_P = 1 << 10,         // PrepareExternalCommand: checked last, it stops simulated driving
};

// How the record of a row is checked.
enum class CopyDataRecord : BYTE {
    None,     // nothing is read: any payload is accepted
    Fixed,    // lpData set and cbData >= size, else the request is refused with a log line
    Optional, // as Fixed, but an empty request (no lpData or cbData 0) is let through
};

using CopyDataHandler = LRESULT (CMainFrame::*)(const CopyDataRequest& request);

struct CopyDataEntry {
    DWORD code;
    const char* name;
    CopyDataRecord record;
    DWORD size;   // bytes the handler reads at least (Fixed, Optional)
    DWORD guards; // CopyDataGuard bits
    CopyDataHandler handler;
};

// The row of a request code, or null when the code has none.
const CopyDataEntry* FindCopyDataEntry(DWORD code);
// Every row, in code order.
const CopyDataEntry* CopyDataEntries(std::size_t* count);
// True for the codes whose data goes to the traffic engine unchanged.
bool IsTpegCopyData(DWORD code);
