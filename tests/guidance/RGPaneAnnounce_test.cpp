// A tapped row of the highway lists, spoken through the recording voice fake: which item a row
// names in the small list and in the large list (closed and open, the final item, rows past the
// list), and what is said for each kind of item (a rest area's stations with its picture, a toll
// gate's fee, positions within the voice engine's limit), and that nothing is said while a prompt
// plays.
#include "guidance/HighwayCue.h"
#include "guidance/RGPaneViewer.h"

#include "fakes/FakeEngineSet.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kLat = 13500000;

HighwayItem Item(BYTE kind, DWORD id, std::vector<WORD> codes = {}, DWORD toll = 0, WORD picture = 0xFFFF)
{
    HighwayItem it{};
    const std::u16string name = u"시설" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10));
    std::memcpy(it.szName, name.data(), name.size() * 2);
    it.byKind = kind;
    it.dwId = id;
    it.dwToll = toll;
    it.wPicture = picture;
    for (std::size_t i = 0; i < codes.size() && i < 10; ++i)
        it.wFacility[i] = codes[i];
    return it;
}

// The detail record of item id: one position whose longitude names the id.
HighwayItemDetail DetailOf(DWORD id)
{
    HighwayItemDetail d{};
    const std::uint32_t lon = 45000000 + 1000 * id;
    std::memcpy(d.bytes + 48, &lon, 4);
    std::memcpy(d.bytes + 64, &kLat, 4);
    d.bytes[80] = 1;
    return d;
}

// What the pane says of item id through its position.
std::string SaidOf(DWORD id)
{
    char16_t token[HighwayCue::kCodeUnits];
    HighwayCue::PositionToken(45000000 + 1000 * id, kLat, token);
    return "Voice.PlayPrompt(" + Utf16ToUtf8(std::u16string(token, HighwayCue::kCodeUnits) + u"EC00225EC00227") + ")";
}

class AnnounceTest : public ::testing::Test {
protected:
    AnnounceTest()
    {
        g_Modules.LoadModules(MODULE_RG | MODULE_VOICE);
        pane.m_fnNaviPaneMode = [this] { return naviPane; };
        pane.m_fnShowRestAreaPicture = [this](WORD id) {
            pictures.push_back(id);
            return true;
        };
        fakes.voice.Script("GetHighwayPrompt", 0x7FFFFFFF);
    }
    ~AnnounceTest() override { g_Modules.UnloadModules(MODULE_ALL); }

    // The list of the large layout: ids 10.. of kind 1, the last one the exit (kind 4); the entry
    // before it may be of a final kind.
    void List(int count, int current, BYTE beforeLastKind = 1)
    {
        fakes.rg.highwayItems.clear();
        for (int i = 0; i < count; ++i) {
            const DWORD id = 10 + static_cast<DWORD>(i);
            BYTE kind = i == count - 1 ? 4 : i == count - 2 ? beforeLastKind : 1;
            fakes.rg.highwayItems.push_back(Item(kind, id));
            fakes.rg.SetHighwayDetail(id, DetailOf(id));
        }
        pane.m_RGBlock[HighwayList::kCountAt] = static_cast<BYTE>(count);
        pane.m_RGBlock[HighwayList::kCurrentAt] = static_cast<BYTE>(current);
        pane.m_hw.Refresh(&fakes.rg, pane.m_RGBlock, true);
        pane.m_hw.UpdateSummary(&fakes.rg, pane.m_RGBlock, HighwayList::Clock{}, u"");
    }
    std::vector<std::string> Said() { return fakes.voice.CallsOf("PlayPrompt"); }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    RGPaneViewer pane;
    bool naviPane = false;
    std::vector<WORD> pictures;
};

TEST_F(AnnounceTest, EachKindOfItemIsSpokenByItsOwnPrompts)
{
    const std::string kPlace = SaidOf(30);
    HighwayItemDetail tollDetail{};
    const std::int32_t lon = 45728150, lat = 13504650;
    std::memcpy(tollDetail.bytes, &lon, 4);
    std::memcpy(tollDetail.bytes + 4, &lat, 4);
    char16_t tollToken[HighwayCue::kCodeUnits];
    HighwayCue::PositionToken(lon, lat, tollToken);
    const std::string kToll = Utf16ToUtf8(std::u16string(tollToken, HighwayCue::kCodeUnits));
    const struct {
        const char* name;
        HighwayItem item;
        int promptPlaying;
        int limit;
        std::vector<std::string> said;
        std::vector<WORD> pictures;
    } kCases[] = {
        {"rest area: its stations, then the closing prompt, and its picture",
         Item(2, 20, {16513, 5632, 17924, 0, 16514}, 0, 3), 0, 1,
         {"Voice.PlayPrompt(EC00301)", "Voice.PlayPrompt(EC00309)", "Voice.PlayPrompt(EC00323)"}, {3}},
        {"rest area without known stations: only the picture", Item(2, 20, {5632, 42624}, 0, 1), 0, 1, {}, {1}},
        {"rest area without a picture", Item(2, 20, {16521}), 0, 1,
         {"Voice.PlayPrompt(EC00300)", "Voice.PlayPrompt(EC00323)"}, {}},
        {"toll gate: its place and fee", Item(3, 40, {}, 2900), 0, 1,
         {"Voice.PlayPrompt(" + kToll + "EC00120NM   32NM   29EC00115)"}, {}},
        {"toll gate without a fee", Item(3, 40, {}, 0), 0, 1, {}, {}},
        {"interchange: its positions", Item(1, 30), 0, 0x7FFFFFFF, {kPlace}, {}},
        {"exit: its positions", Item(4, 30), 0, 0x7FFFFFFF, {kPlace}, {}},
        {"no limit: nothing", Item(1, 30), 0, 0, {}, {}},
        {"positions beyond the limit", Item(9, 30), 0, 45000000, {}, {}},
        {"an item without detail", Item(1, 31), 0, 0x7FFFFFFF, {}, {}},
        {"kinds from 10 on", Item(10, 30), 0, 0x7FFFFFFF, {}, {}},
        {"a prompt plays: nothing at all", Item(2, 20, {16513}, 0, 3), 1, 1, {}, {}},
    };
    fakes.rg.SetHighwayDetail(30, DetailOf(30));
    fakes.rg.SetHighwayDetail(40, tollDetail);
    for (const auto& c : kCases) {
        fakes.voice.ClearCalls();
        fakes.rg.ClearCalls();
        pictures.clear();
        fakes.voice.Script("IsPromptPlaying", c.promptPlaying);
        fakes.voice.Script("GetHighwayPrompt", c.limit);
        pane.AnnounceHighwayItem(c.item);
        EXPECT_EQ(Said(), c.said) << c.name;
        EXPECT_EQ(pictures, c.pictures) << c.name;
        if (c.promptPlaying) {
            EXPECT_TRUE(fakes.rg.calls().empty()) << c.name;
        }
    }
}

TEST_F(AnnounceTest, SmallListRowsSpeakTheirRowCopies)
{
    for (int r = 0; r < 5; ++r) {
        pane.m_HwRows[r] = Item(1, 10 + static_cast<DWORD>(r));
        fakes.rg.SetHighwayDetail(10 + static_cast<DWORD>(r), DetailOf(10 + static_cast<DWORD>(r)));
    }
    pane.m_anHwRowIndex[0] = 0;
    pane.m_anHwRowIndex[2] = 2;
    pane.m_anHwRowIndex[4] = 9;  // the final item
    const struct {
        int row;
        std::vector<std::string> said;
    } kCases[] = {{0, {SaidOf(10)}}, {2, {SaidOf(12)}}, {4, {SaidOf(14)}}, {1, {}}, {5, {}}, {-1, {}}, {255, {}}};
    for (bool large : {false, true}) {
        // The large layout takes the small list's rows while the navigation thread has a pane mode.
        pane.m_bLargeHighway = large ? 1 : 0;
        naviPane = large;
        for (const auto& c : kCases) {
            fakes.voice.ClearCalls();
            pane.SelectHighwayItem(c.row);
            EXPECT_EQ(Said(), c.said) << "row " << c.row << (large ? " large" : "");
        }
    }
}

TEST_F(AnnounceTest, LargeListRowsNameEntriesOfThePageOrFromTheItemPassed)
{
    pane.m_bLargeHighway = 1;
    const struct {
        const char* name;
        int count, current;
        BYTE beforeLastKind;
        int open;
        int row;
        std::vector<std::string> said;
    } kCases[] = {
        // Page 0-7 (current item 2).
        {"closed: page row", 12, 2, 1, 0, 5, {SaidOf(15)}},
        {"closed: a row past the list", 4, 2, 1, 0, 4, {}},
        {"closed: the row at the last entry", 4, 2, 1, 0, 3, {SaidOf(13)}},
        {"closed: row 255 is the exit", 6, 2, 1, 0, 255, {SaidOf(15)}},
        {"closed: row 255 is the entry before an exit of a final kind", 6, 2, 5, 0, 255, {SaidOf(14)}},
        // Open: rows from the item passed last (cursor 2).
        {"open: row from the cursor", 12, 2, 1, 1, 3, {SaidOf(15)}},
        {"open: row 4 is the final item", 12, 2, 1, 1, 4, {SaidOf(21)}},
        {"open: row 4 is the final item of a final kind", 12, 2, 6, 1, 4, {SaidOf(20)}},
        {"open: row 4 at the last index is itself", 7, 2, 1, 1, 4, {SaidOf(16)}},
        {"open: a row past the list", 4, 2, 1, 1, 3, {}},
        {"open: row 255 is an empty item", 12, 2, 1, 1, 255, {}},
    };
    for (const auto& c : kCases) {
        List(c.count, c.current, c.beforeLastKind);
        pane.m_bHighwayListOpen = c.open;
        fakes.voice.ClearCalls();
        pane.SelectHighwayItem(c.row);
        EXPECT_EQ(Said(), c.said) << c.name;
    }
}

TEST_F(AnnounceTest, ALargeListShownAloneNamesItsEntriesInThePaneModeToo)
{
    pane.m_bLargeHighway = 1;
    naviPane = true;  // the small list was never drawn: no row copies
    List(12, 2);
    pane.SelectHighwayItem(5);
    EXPECT_EQ(Said(), std::vector<std::string>{SaidOf(15)});
}

TEST_F(AnnounceTest, AnOpenListWithoutAPassedItemNamesNothing)
{
    pane.m_bLargeHighway = 1;
    List(6, 0);
    pane.m_hw.ResetView();  // cursors unset, as at the start of a simulation
    pane.m_bHighwayListOpen = 1;
    for (int row : {0, 1, 4}) {
        pane.SelectHighwayItem(row);
        EXPECT_TRUE(Said().empty()) << row;
    }
}

}  // namespace
