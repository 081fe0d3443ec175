// The one table of the option bytes' values, made from the option menus' own item lists, and the
// repair at load: every option byte at 0, at its largest value plus one and at 255, one at a time,
// ends inside its item's choices (its default when it was outside them) and no other byte moves;
// all of them outside at once, each option page then shows as chosen the value the byte holds.
#include "menus/settings/CMenuOptionDisplay.h"
#include "menus/settings/CMenuOptionEtc.h"
#include "menus/settings/CMenuOptionGuide.h"
#include "menus/settings/CMenuOptionRoute.h"
#include "menus/settings/OptionRanges.h"
#include "menus/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace option_ranges_test {

namespace {

using Image = std::array<BYTE, kProfileFileSize>;

Image Snapshot()
{
    Image out{};
    std::copy(g_Profile.Image(), g_Profile.Image() + kProfileFileSize, out.begin());
    return out;
}

bool Offers(const OptionRange& row, BYTE value)
{
    return std::find(row.values.begin(), row.values.end(), value) != row.values.end();
}

// The values a sweep puts into a byte: 0, its largest value plus one, 255.
std::array<BYTE, 3> SweepValues(const OptionRange& row)
{
    const BYTE largest = *std::max_element(row.values.begin(), row.values.end());
    return {0, static_cast<BYTE>(largest == 255 ? 254 : largest + 1), 255};
}

class OptionRangesTest : public SettingsMenuTest {};

TEST_F(OptionRangesTest, EveryMenuItemsByteIsInTheTableAndEveryDefaultIsAChoice)
{
    const auto& rows = OptionRanges();
    ASSERT_FALSE(rows.empty());
    // Bytes the sweep found loading silently: each is in the table by its item's list.
    const struct {
        ProfileSection section;
        DWORD offset;
    } kNamed[] = {{PS_SCREEN, 57}, {PS_SCREEN, 53}, {PS_SCREEN, 62}, {PS_ROUTEOPT, 1}, {PS_FUNCTION, 0}};
    for (const auto& named : kNamed) {
        const auto offset = static_cast<DWORD>(&g_Profile.Byte(named.section, named.offset) - g_Profile.Image());
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const OptionRange& r) { return r.fileOffset == offset; }))
            << "file byte " << offset;
    }
    // Both guide sets of the guidance volume.
    for (int set = 0; set < 2; ++set) {
        const auto offset = static_cast<DWORD>(g_Profile.VoiceBlock(set) + VOICE_GUIDE_VOLUME - g_Profile.Image());
        EXPECT_TRUE(
            std::any_of(rows.begin(), rows.end(), [&](const OptionRange& r) { return r.fileOffset == offset; }));
    }
    ProfileDefaults(g_Profile);
    const Image before = Snapshot();
    EXPECT_EQ(RepairOptionBytes(g_Profile), 0) << "a default outside its item's choices";
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(OptionRangesTest, EachByteOutsideItsChoicesTakesItsDefaultAndNothingElseMoves)
{
    const auto defaults = std::make_unique<CProfile>();
    for (const OptionRange& row : OptionRanges()) {
        for (const BYTE value : SweepValues(row)) {
            SCOPED_TRACE(Utf16ToUtf8(row.label) + " file byte " + std::to_string(row.fileOffset) + " = " +
                         std::to_string(value));
            ProfileDefaults(g_Profile);
            g_Profile.FileByte(row.fileOffset) = value;
            Image expected = Snapshot();
            const bool offered = Offers(row, value);
            if (!offered)
                expected[row.fileOffset] = defaults->FileByte(row.fileOffset);
            EXPECT_EQ(RepairOptionBytes(g_Profile), offered ? 0 : 1);
            EXPECT_EQ(Snapshot(), expected);
            EXPECT_TRUE(Offers(row, g_Profile.FileByte(row.fileOffset)));
        }
    }
}

// Every byte swept at once (they do not touch each other), repaired, then each option page entered:
// every item shows as chosen the value its byte holds, none shows a first choice in place of an
// unknown value.
TEST_F(OptionRangesTest, AfterTheRepairEveryPageShowsWhatTheByteHolds)
{
    ASSERT_TRUE(m_stageOk);
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE("sweep value " + std::to_string(pass));
        ProfileDefaults(g_Profile);
        for (const OptionRange& row : OptionRanges())
            g_Profile.FileByte(row.fileOffset) = SweepValues(row)[pass];
        RepairOptionBytes(g_Profile);
        CMenuOptionDisplay display;
        CMenuOptionGuide guide;
        CMenuOptionRoute route;
        CMenuOptionEtc etc;
        for (MenuOptionBase2* menu : std::initializer_list<MenuOptionBase2*>{&display, &guide, &route, &etc}) {
            menu->SetOwner(m_owner.hwnd);
            menu->Enter(0);
            int items = 0;
            for (int i = 0; const OptionItem* item = menu->Item(i); ++i, ++items) {
                for (int b = 0; b < item->nBound; ++b) {
                    SCOPED_TRACE(Utf16ToUtf8(item->szLabel) + " bound byte " + std::to_string(b));
                    EXPECT_EQ(item->abUnmatched[b], 0);
                    EXPECT_EQ(item->anValue[item->anCurrent[b]], static_cast<DWORD>(*item->apField[b]));
                }
            }
            EXPECT_GT(items, 0);
            menu->Leave();
        }
        CommandMessages();
    }
}

} // namespace

} // namespace option_ranges_test
