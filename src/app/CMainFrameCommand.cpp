// The command dispatcher: WM_USER_COMMAND's entry rules and the dispatch through the command
// table (CommandTable.cpp).
#include "app/CommandTable.h"
#include "mug/MugStage.h"

LRESULT CMainFrame::OnUserCommand(WPARAM wParam, LPARAM lParam)
{
    // Once shutdown has begun every command is dropped.
    if (m_bDestroy)
        return 0;
    const CommandEntry* entry = FindCommand(CommandCode(wParam));
    if (!entry)
        return 0;
    switch (entry->rule) {
    case CommandRule::Ignored:
        return 0;
    case CommandRule::Always:
        break;
    case CommandRule::NeedsMenu:
        if (!m_pCurMenu)
            return 0;
        break;
    case CommandRule::NeedsMap:
        g_MugStage.ShowScene(u"MapMenu");
        m_nScreenState = 0;
        break;
    case CommandRule::NeedsTraffic:
        if (m_nTrafficMode == kTrafficModeNone)
            return 0;
        break;
    case CommandRule::NeedsTrafficParse:
        if (m_nTrafficMode == kTrafficModeNone || m_nTrafficMode == 1)
            return 0;
        break;
    }
    RunCommandHandler(*entry, entry->takesArg ? CommandArg(wParam) : 0, lParam);
    return 0;
}

void CMainFrame::RunCommandHandler(const CommandEntry& entry, WORD arg, LPARAM lParam)
{
    (this->*entry.handler)(arg, lParam);
}
