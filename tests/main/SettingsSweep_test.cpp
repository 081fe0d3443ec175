// The settings file's option bytes swept end to end: every option byte (the option menus' own table
// of choices) at 0, at its largest value plus one and at 255, all of a pass in one start (the bytes
// do not touch each other). The navigator starts, ends by itself, the file it leaves holds in every
// option byte one of its item's choices (the one the option page shows as chosen), and what it tells
// the other programs at the start (the guidance panel's side) is that value, not the stored one.
#include "menus/settings/OptionRanges.h"
#include "platform/Text.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace settings_sweep {

using namespace navrun;
namespace fs = std::filesystem;

constexpr DWORD kGuidePanelSide = 53; // Screen: "안내화면배치"
constexpr int kGuideLayoutBroadcast = 1032;

// The bytes the load itself checks: a value above what it allows makes it take the whole file for
// damaged (all defaults, the file set aside), so these go in a pass of their own.
bool LoadChecked(DWORD fileOffset)
{
    const BYTE* at = g_Profile.Image() + fileOffset;
    const BYTE* checked[] = {
        &g_Profile.Byte(PS_SCREEN, 60),   &g_Profile.Byte(PS_ROUTEOPT, 8),  &g_Profile.Byte(PS_ROUTEOPT, 9),
        &g_Profile.Byte(PS_FUNCTION, 16), &g_Profile.Byte(PS_FUNCTION, 17), g_Profile.VoiceBlock(0) + 71,
        g_Profile.VoiceBlock(0) + 75,     g_Profile.AlertBlock(0) + 15,     g_Profile.AlertBlock(0) + 20,
        g_Profile.ItemBlock(0) + 12,      g_Profile.ItemBlock(0) + 14,      g_Profile.CautionBlock(0),
        g_Profile.CautionBlock(0) + 6,    g_Profile.LedBlock(0) + 2,        g_Profile.LedBlock(0) + 12,
    };
    return std::find(std::begin(checked), std::end(checked), at) != std::end(checked);
}

BYTE Largest(const OptionRange& row)
{
    return *std::max_element(row.values.begin(), row.values.end());
}

class SettingsSweep : public NavigatorRun {
protected:
    // The value of the first broadcast of this event the listener reads, -1 when none came.
    static long long BroadcastValue(ChildProcess& listener, int event)
    {
        const auto end = std::chrono::steady_clock::now() + 120s;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = listener.ReadLine(500ms);
            if (!line)
                continue;
            const auto w = line->find("wparam="), l = line->find("lparam=");
            if (w != std::string::npos && l != std::string::npos && std::atoi(line->c_str() + w + 7) == event)
                return std::atoll(line->c_str() + l + 7);
        }
        return -1;
    }
    // Reads the navigator's lines until it has ended; its exit code (-1: a signal or no end; the
    // time only bounds a hang).
    static int WaitForEnd(ChildProcess& navigator, std::vector<std::string>& lines)
    {
        const auto end = std::chrono::steady_clock::now() + 180s;
        while (std::chrono::steady_clock::now() < end) {
            if (auto line = navigator.ReadLine(1s)) {
                lines.push_back(*line);
                continue;
            }
            if (const int code = navigator.Wait(0ms); code != -1)
                return code;
        }
        return navigator.Wait(10s);
    }
};

TEST_F(SettingsSweep, EveryOptionByteOutOfItsChoicesStartsAndIsWrittenBackAsThePageShowsIt)
{
    const auto& rows = OptionRanges();
    ASSERT_FALSE(rows.empty());
    const struct Pass {
        const char* name;
        bool loadChecked; // the pass of the bytes the load checks
        BYTE (*value)(const OptionRange&);
    } kPasses[] = {
        {"0", false, [](const OptionRange&) -> BYTE { return 0; }},
        {"largest plus one", false,
         [](const OptionRange& r) -> BYTE { return Largest(r) == 255 ? 254 : static_cast<BYTE>(Largest(r) + 1); }},
        {"255", false, [](const OptionRange&) -> BYTE { return 255; }},
        {"255 where the load checks", true, [](const OptionRange&) -> BYTE { return 255; }},
    };
    const fs::path settings = m_tree.UserData("Pelu_config2.bin");
    for (const Pass& pass : kPasses) {
        SCOPED_TRACE(pass.name);
        int changed = 0;
        StartOnTheMap(m_tree, [&](CProfile& profile) {
            for (const OptionRange& row : rows)
                if (LoadChecked(row.fileOffset) == pass.loadChecked) {
                    const BYTE value = pass.value(row);
                    changed += std::find(row.values.begin(), row.values.end(), value) == row.values.end();
                    profile.FileByte(row.fileOffset) = value;
                }
        });
        ASSERT_GT(changed, 0);
        const std::string stored = ReadAll(settings);
        ASSERT_EQ(stored.size(), static_cast<std::size_t>(kProfileFileSize));
        const auto sideByte = &g_Profile.Byte(PS_SCREEN, kGuidePanelSide) - g_Profile.Image();
        const BYTE storedSide = static_cast<BYTE>(stored[sideByte]);

        auto listener = Listen();
        auto navigator = Start({"--exit-after", "1"});
        std::vector<std::string> lines;
        const long long side = BroadcastValue(*listener, kGuideLayoutBroadcast);
        EXPECT_EQ(WaitForEnd(*navigator, lines), 0) << "the navigator did not start and end by itself";
        const auto logged = [&lines](const char* text) {
            return std::any_of(lines.begin(), lines.end(),
                               [text](const std::string& l) { return l.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(logged("MainFrm Destroy End"));
        if (!pass.loadChecked) {
            EXPECT_TRUE(logged("no choice of its item")) << "no repaired byte was named";
        }

        // The file left holds a choice of its item in every option byte: what the page shows.
        const std::string left = ReadAll(settings);
        ASSERT_EQ(left.size(), static_cast<std::size_t>(kProfileFileSize));
        for (const OptionRange& row : rows) {
            const BYTE value = static_cast<BYTE>(left[row.fileOffset]);
            EXPECT_NE(std::find(row.values.begin(), row.values.end(), value), row.values.end())
                << Utf16ToUtf8(row.label) << " (file byte " << row.fileOffset << ") left at " << int{value};
        }
        // The other programs are told the side the program draws, not the stored byte.
        const BYTE leftSide = static_cast<BYTE>(left[sideByte]);
        EXPECT_EQ(side, leftSide) << "stored " << int{storedSide};
    }
}

} // namespace settings_sweep
