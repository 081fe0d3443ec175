#pragma once
// A main window for tests: it records every command the dispatcher lets through (code, argument,
// lParam) and every message that reaches its window procedure, and can be given recording menu
// screens that log the calls the frame makes on them.

#include "app/CMainFrame.h"
#include "app/CommandTable.h"
#include "menus/base/MenuBase.h"

#include <string>
#include <vector>

struct RanCommand {
    WORD code;
    WORD arg;
    LPARAM lParam;
    bool operator==(const RanCommand&) const = default;
};

class RecordingFrame : public CMainFrame {
public:
    // With record, the handlers are not run: the dispatcher's choice is what the test sees.
    explicit RecordingFrame(bool record = true) : m_bRecord(record) {}

    void RunCommandHandler(const CommandEntry& entry, WORD arg, LPARAM lParam) override
    {
        m_ran.push_back({entry.code, arg, lParam});
        if (!m_bRecord)
            CMainFrame::RunCommandHandler(entry, arg, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back(message);
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (UINT m : m_messages)
            n += m == message;
        return n;
    }

    bool m_bRecord;
    std::vector<RanCommand> m_ran;
    std::vector<UINT> m_messages;
};

// A menu screen that writes each call the frame makes into a shared log: "Enter 3 5",
// "OnReturn 1 9", "Leave 3".
class RecordingMenu : public MenuBase {
public:
    RecordingMenu(int id, std::vector<std::string>* log) : m_log(log) { m_nMenuId = id; }
    void SetOwner(HWND owner) override
    {
        MenuBase::SetOwner(owner);
        ++m_nOwnerCalls;
    }
    void Enter(LPARAM param) override
    {
        MenuBase::Enter(param);
        Log("Enter " + std::to_string(m_nMenuId) + " " + std::to_string(param));
    }
    void OnReturn(LPARAM result) override
    {
        Log("OnReturn " + std::to_string(m_nMenuId) + " " + std::to_string(result));
    }
    void Leave() override { Log("Leave " + std::to_string(m_nMenuId)); }

    int m_nOwnerCalls = 0;

private:
    void Log(const std::string& line)
    {
        if (m_log)
            m_log->push_back(line);
    }
    std::vector<std::string>* m_log;
};
