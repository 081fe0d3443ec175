// The guidance voice under another program's mute, end to end: that program (navpeer) mutes the
// voice (guide-voice-off), the driver chooses voices and guide sets on 안내설정 meanwhile and the
// program asks for the voice again (guide-voice-on). The mute is a state of the run over whichever
// guide set is in force, a voice the driver chooses ends it, and the settings file always holds the
// driver's last choice: read back from the file and, after a restart, from the voice the navigator
// reports (guide-voice), which is what guidance speaks with.
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// Steps of a sequence, in order.
enum class Step {
    Mute,          // the other program: guide-voice-off, answered 1
    UnmuteRefused, // the other program: guide-voice-on, answered 0 (the voice is on)
    Unmute,        // the other program: guide-voice-on, answered 1
    Clear,         // the driver: 안내설정, the voice 또렷한, to the map
    Off,           // the driver: 안내설정, the voice OFF, to the map
    Reset,         // the driver: 안내설정, 초기화, to the map
    Normal,        // the driver: 안내설정, 안내모드 일반, to the map
    Brief,         // the driver: 안내설정, 안내모드 간략, to the map
    Silent,        // guidance is silent now (guide-voice 0)
    Speaks,        // guidance speaks now (guide-voice 1)
};

struct VoiceSequence {
    const char* name;
    std::vector<Step> steps;
    int fileVoice0, fileVoice1; // the voices of both guide sets in the settings file at the end
    bool speaksAfterRestart;
};

void PrintTo(const VoiceSequence& s, std::ostream* os) { *os << s.name; }

// ui/MENU_OPTION_GUIDE.ui: the voice list's box and its rows (OFF the first, 또렷한 the fourth:
// OFF, 무작위 음성, 온화, then the demo's folders 또렷한 and 부드러운 sorted), 초기화, the two
// guide sets, the title bar's map key.
constexpr POINT kVoiceBox{560, 136}, kVoiceOff{540, 181}, kVoiceClear{540, 322}, kReset{243, 384},
    kGuideBrief{384, 80}, kGuideNormal{484, 80}, kTitleMap{548, 24};

class VoiceMute : public NavigatorRun, public ::testing::WithParamInterface<VoiceSequence> {
protected:
    // Both guide sets with the standard voice (온화), the first in force; its warning volume off the
    // default so that 초기화 tells guidance of a change.
    VoiceMute()
    {
        StartOnTheMap(m_tree, [](CProfile& profile) {
            profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
            profile.VoiceBlock(0)[VOICE_TYPE] = 2;
            profile.VoiceBlock(1)[VOICE_TYPE] = 2;
            profile.VoiceBlock(0)[66] = 1;
        });
    }
    std::unique_ptr<ChildProcess> Started()
    {
        auto navigator = Start();
        EXPECT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
        EXPECT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
        return navigator;
    }
    int FileVoice(int set)
    {
        std::ifstream in(m_tree.UserData("Pelu_config2.bin"), std::ios::binary);
        in.seekg(228 + 100 * set);
        return in.get();
    }
    std::string Voice() { return Peer({"query", "guide-voice"}); }
    // 안내설정 from the settings hub, the driver's taps there, and the map again by the title bar.
    void OnTheGuidancePage(ChildProcess& navigator, Step step)
    {
        ASSERT_EQ(Peer({"cmd", "menu-setup"}), "result=1\n");
        ASSERT_TRUE(LogShows(navigator, " MENUID_SETUP_MAIN")) << "the settings hub";
        ASSERT_FALSE(TapForLine(navigator, 285, 140, " MENUID_OPTION_GUIDE").empty()) << "안내설정";
        ASSERT_TRUE(MenuDrawn(navigator, 39));
        switch (step) {
        case Step::Clear:
        case Step::Off: {
            ASSERT_FALSE(TapForLine(navigator, kVoiceBox.x, kVoiceBox.y, "Type(2), Order(0), Sel(100)").empty())
                << "the voice list never opened";
            const bool off = step == Step::Off;
            const POINT row = off ? kVoiceOff : kVoiceClear;
            ASSERT_FALSE(TapForLine(navigator, row.x, row.y, off ? "Order(0), Sel(0)" : "Order(0), Sel(3)").empty())
                << "the voice never chosen";
            break;
        }
        case Step::Reset:
            ASSERT_FALSE(TapForLine(navigator, kReset.x, kReset.y, "CMD_OPTION_GUIDE_CHANGED(2)").empty())
                << "초기화";
            break;
        case Step::Normal:
        case Step::Brief: {
            const bool normal = step == Step::Normal;
            const POINT at = normal ? kGuideNormal : kGuideBrief;
            ASSERT_FALSE(TapForLine(navigator, at.x, at.y, normal ? "Order(0), Sel(1)" : "Order(0), Sel(0)").empty())
                << "안내모드";
            break;
        }
        default: break;
        }
        ASSERT_FALSE(TapForLine(navigator, kTitleMap.x, kTitleMap.y, "{Menu} leave 39").empty()) << "the title bar";
    }
};

const std::string kOn = "broadcast 1050 GUIDE_VOICE value=1\n";
const std::string kOff = "broadcast 1050 GUIDE_VOICE value=0\n";

TEST_P(VoiceMute, TheDriversLastChoiceIsTheVoiceKept)
{
    const VoiceSequence& s = GetParam();
    {
        auto navigator = Started();
        ASSERT_EQ(Voice(), kOn) << "the driver's voice";
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            switch (const Step step = s.steps[i]) {
            case Step::Mute: ASSERT_EQ(Peer({"cmd", "guide-voice-off"}), "result=1\n"); break;
            case Step::UnmuteRefused: EXPECT_EQ(Peer({"cmd", "guide-voice-on"}), "result=0\n"); break;
            case Step::Unmute: EXPECT_EQ(Peer({"cmd", "guide-voice-on"}), "result=1\n"); break;
            case Step::Silent: EXPECT_EQ(Voice(), kOff); break;
            case Step::Speaks: EXPECT_EQ(Voice(), kOn); break;
            default:
                OnTheGuidancePage(*navigator, step);
                if (HasFatalFailure())
                    return;
                break;
            }
        }
        Exit(*navigator);
    }
    EXPECT_EQ(FileVoice(0), s.fileVoice0);
    EXPECT_EQ(FileVoice(1), s.fileVoice1);
    auto again = Started();
    EXPECT_EQ(Voice(), s.speaksAfterRestart ? kOn : kOff) << "after a restart";
    Exit(*again);
}

using enum Step;
INSTANTIATE_TEST_SUITE_P(
    Sequences, VoiceMute,
    ::testing::Values(
        // A voice chosen during the mute ends it: the program's unmute finds the voice on, and the
        // driver's OFF after it is kept.
        VoiceSequence{"AVoiceChosenThenOff", {Mute, Clear, Speaks, UnmuteRefused, Off, Silent}, 0, 2, false},
        // OFF chosen during the mute is the driver's choice as well: the file holds it.
        VoiceSequence{"OffChosenDuringTheMute", {Mute, Off, Silent}, 0, 2, false},
        // 초기화 during the mute gives the standard voice at once and ends the mute; OFF after it kept.
        VoiceSequence{"ResetThenOff", {Mute, Reset, Speaks, UnmuteRefused, Off, Silent}, 0, 2, false},
        // The other guide set is silent under the mute too; the unmute asked then brings both sets'
        // voices back, and the first set speaks again.
        VoiceSequence{"TheOtherGuideSet", {Mute, Normal, Silent, Unmute, Speaks, Brief, Speaks}, 2, 2, true},
        // Muted and unmuted with no choice between: the driver's voice.
        VoiceSequence{"MutedAndUnmuted", {Mute, Silent, Unmute, Speaks}, 2, 2, true},
        // Muted to the end of the run: the file keeps the driver's voice for the next.
        VoiceSequence{"MutedToTheEnd", {Mute, Silent}, 2, 2, true}),
    [](const ::testing::TestParamInfo<VoiceSequence>& info) { return std::string(info.param.name); });

} // namespace
