#pragma once
// The telephone results over the built scene and the search engine's fake: the keypad screen that
// enters them (province 9, sorted by distance) and the rows the engine hands out.
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "fakes/FakeEngineSet.h"
#include "menus/search/CMenuSearchTelNum.h"
#include "menus/search/CMenuSearchTelNumResult.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/controls/CCtrlList.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace telresult {

using TelList = CMenuSearchTelNumResult;
using TelPad = CMenuSearchTelNum;
constexpr DWORD kTelResultHandle = 111;

inline TelRecord TelRow(const char16_t* name, WORD exchange, WORD line, DWORD distance, BYTE icon = '0')
{
    TelRecord r{};
    // The record is byte-packed: its texts are written through aligned copies.
    char16_t text[std::size(TelRecord{}.szName)] = {};
    u16cpy(text, std::size(text), name);
    std::memcpy(reinterpret_cast<BYTE*>(&r) + offsetof(TelRecord, szName), text, sizeof text);
    char16_t address[std::size(TelRecord{}.szAddr)] = {};
    u16cpy(address, std::size(address), u"용산구 한강로");
    std::memcpy(reinterpret_cast<BYTE*>(&r) + offsetof(TelRecord, szAddr), address, sizeof address);
    r.wExchange = exchange;
    r.wLine = line;
    r.dwDistance = distance;
    r.lon = 45700000 + line;
    r.lat = 13510000;
    r.byAddrKind = 2;
    r.byRecord = icon;
    return r;
}

class TelResultTest : public SettingsMenuTest {
protected:
    TelResultTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP);
        g_Modules.m_hTelDb = kTelResultHandle;
        result.SetOwner(m_owner.hwnd);
        entry.m_nProvince = 9;
        entry.m_nSortOrder = 1;
    }
    ~TelResultTest() override
    {
        g_Modules.m_hTelDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void EnterWith(std::vector<TelRecord> rows)
    {
        fakes.ms.telRows = std::move(rows);
        fakes.ms.telRow = 0;
        entry.m_nCount = static_cast<int>(fakes.ms.telRows.size());
        result.Enter(reinterpret_cast<LPARAM>(&entry));
    }
    std::vector<std::u16string> Texts(bool second = false) const
    {
        std::vector<std::u16string> out;
        CCtrlList* list = result.List();
        for (int i = 0; list && i < list->GetItemCount(); ++i) {
            const char16_t* a = nullptr;
            const char16_t* b = nullptr;
            list->GetItemTexts(i, &a, &b);
            out.push_back(second ? (b ? b : u"") : (a ? a : u""));
        }
        return out;
    }
    std::u16string Text(int group, int object) const
    {
        char16_t text[96] = {};
        g_MugStage.GetObjectText(TelPad::kScene, group, object, text, 96);
        return text;
    }

    FakeEngineSet fakes{g_Modules};
    TelPad entry;
    TelList result;
};

} // namespace telresult
