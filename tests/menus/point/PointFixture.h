#pragma once
// The point screens over the built scenes, with faked engines: the search fake holds the points,
// the message box answers as scripted, the frame records what the screens post.

#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/settings/SettingsFixture.h"
#include "modules/CModules.h"

#include <cstring>
#include <string>
#include <vector>

// How a caption was drawn: the text colour, the size and the format flags the drawing engine had
// for the first text drawn into a rectangle among calls (colour -1 when none was drawn).
struct CaptionLook {
    long colour = -1;
    int size = 0;
    unsigned format = 0;
    bool operator==(const CaptionLook&) const = default;
};
inline CaptionLook FirstCaptionLook(const std::vector<std::string>& calls)
{
    CaptionLook look;
    long colour = -1;
    int size = 0;
    for (const std::string& c : calls) {
        const std::string arg = c.substr(c.find('(') + 1);
        if (c.rfind("SetTextColor(", 0) == 0) {
            colour = std::stol(arg, nullptr, 16);
        } else if (c.rfind("SetFontSize(", 0) == 0) {
            size = std::stoi(arg);
        } else if (c.rfind("DrawTextInRect(", 0) == 0) {
            look = {colour, size, static_cast<unsigned>(std::stoul(c.substr(c.rfind(',') + 1), nullptr, 16))};
            break;
        }
    }
    return look;
}

class PointMenuTest : public SettingsMenuTest {
protected:
    PointMenuTest()
    {
        g_Modules.LoadModules(MODULE_DISP | MODULE_RG | MODULE_MS);
        g_Modules.m_hUserData = 103;
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        SetGroup(u"기본");
    }
    ~PointMenuTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hUserData = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    static void SetGroup(const char16_t* group) { u16cpy(g_Profile.PointGroup(), kProfilePathUnits, group); }
    // A point of a group as the store hands it out.
    static SearchItemRecord Point(DWORD id, BYTE symbol, const std::u16string& name, LONG lon = 45703412,
                                  LONG lat = 13510565)
    {
        SearchItemRecord r{};
        InitSearchItem(&r);
        PutLE32(r.bytes, id);
        PutLE32(r.bytes + 4, static_cast<std::uint32_t>(lon));
        PutLE32(r.bytes + 8, static_cast<std::uint32_t>(lat));
        r.bytes[12] = symbol;
        std::memcpy(r.bytes + 44, name.data(), std::min<std::size_t>(name.size(), 31) * 2);
        return r;
    }
    void Add(const std::u16string& group, const SearchItemRecord& r) { fakes.ms.userPoints.push_back({group, r}); }
    void Answer(int answer) { MsgBoxScriptAnswers(&answer, 1); }
    std::u16string BoxText() const { return m_box ? m_box->m_strText : u""; }

    FakeEngineSet fakes{g_Modules};
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};
