#include "menus/search/AroundMenuParts.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Geometry.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "modules/ISearch.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <iterator>

namespace aroundmenu {

namespace {
constexpr DWORD kCueDestination = 205;
} // namespace

Entry ReadEntry(const AroundKeywordRequest* request)
{
    Entry e;
    bool centre = false;
    if (request && static_cast<int>(request->dwEntryMode) != -1) {
        e.mode = static_cast<int>(request->dwEntryMode);
        e.single = 1;
        if (request->lon >= 1 && request->lat >= 1) {
            e.lon = request->lon;
            e.lat = request->lat;
            centre = true;
        }
    }
    if (!centre) {
        LonLat at{};
        if (IMapDisplay* display = g_Modules.Display()) {
            if (!g_pFrame || g_pFrame->m_bCarSync)
                display->GetCursorPos(0, &at);
            else
                display->GetCarPosition(0, &at);
        }
        e.lon = at.lon;
        e.lat = at.lat;
    }
    return e;
}

void PostDestination(HWND owner, PlaceRecord* destination, const PlaceRecord& place, const char16_t* tag)
{
    PostMessage(owner, WM_USER_COMMAND, MakeCommand(CMD_NOP_190), 0);
    *destination = place;
    if (g_pFrame)
        g_pFrame->PlaySoundCue(kCueDestination);
    DebugLog(u"{%s} goal %s\n", tag, destination->szName);
    PostMessage(owner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(destination));
}

void ShowNotice(int kind, int maxKind, int button, const char16_t* text, int timeout)
{
    if (kind < 0 || kind > maxKind)
        return;
    MsgBoxDoModal(g_pMsgBox, text, nullptr, button, 0, timeout ? static_cast<DWORD>(timeout) : 0);
}

void EndSearches()
{
    if (ISearch* s = g_Modules.Search()) {
        if (g_Modules.m_hAroundDb)
            s->AroundCancel(g_Modules.m_hAroundDb);
        s->PoiEndSearch(g_Modules.m_hPoiDb);
    }
}

void ReleaseSearches()
{
    if (ISearch* s = g_Modules.Search())
        s->PoiClearCategories(g_Modules.m_hPoiDb);
    EndSearches();
}

void ShowTab(const char16_t* scene, int group, int tab, bool present, bool rebuild, const char16_t* caption,
             int count, bool current)
{
    g_MugStage.SetObjectVisible(scene, group, tab, present ? TRUE : FALSE);
    if (present && rebuild) {
        char16_t text[48] = {};
        u16snprintf(text, std::size(text), u"%s\n(%d)", caption, count);
        g_MugStage.SetObjectText(scene, group, tab, text);
    }
    g_MugStage.SetObjectCheck(scene, group, tab, current ? TRUE : FALSE);
}

} // namespace aroundmenu
