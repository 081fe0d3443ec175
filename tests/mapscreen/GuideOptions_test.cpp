// The guidance settings handed to the guidance engine: each option's byte of the active guide
// mode, the derived values, and the lane strip's draw option.
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class GuideOptionsTest : public ::testing::Test {
protected:
    GuideOptionsTest()
    {
        g_Profile.Init();
        g_Modules.LoadModules(MODULE_DISP | MODULE_RG);
        frame.m_bDayNightOverride = 1; // by day
    }
    ~GuideOptionsTest() override
    {
        g_Modules.UnloadModules(MODULE_ALL);
        std::copy(m_saved.begin(), m_saved.end(), g_Profile.Image()); // the settings as they were
    }

    // Value of option id as sent; -1 when not sent.
    int Sent(int id) const
    {
        const std::string prefix = "Rg.SetGuideOption(" + std::to_string(id) + ",";
        for (const std::string& c : fakes.rg.calls())
            if (c.rfind(prefix, 0) == 0)
                return std::stoi(c.substr(prefix.size()));
        return -1;
    }
    BYTE& Guide(int offset, int mode) { return g_Profile.Section(PS_GUIDE)[offset + (offset < 200 ? 100 : 40) * mode]; }

    const std::vector<BYTE> m_saved{g_Profile.Image(), g_Profile.Image() + kProfileFileSize};
    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    CMainFrame frame;
};

TEST_F(GuideOptionsTest, EachModeSendsItsOwnBytes)
{
    for (int mode : {0, 1}) {
        // Mode 0 and mode 1 hold different values, so a wrong stride shows.
        Guide(292, mode) = static_cast<BYTE>(10 + mode);  // option 5
        Guide(69, mode) = static_cast<BYTE>(20 + mode);   // option 20, 100-byte stride
        Guide(73, mode) = static_cast<BYTE>(mode);        // option 48, the turn-list mode
        Guide(200, mode) = static_cast<BYTE>(3 + mode);   // option 47, hundreds of metres
        Guide(201, mode) = 0;
        Guide(202, mode) = 0;
        Guide(203, mode) = static_cast<BYTE>(mode == 0 ? 0 : 9);
        Guide(374, mode) = static_cast<BYTE>(30 + mode);  // option 66, the last of the 360 area
        Guide(285, mode) = static_cast<BYTE>(mode);       // lane strip
        Guide(221, mode) = static_cast<BYTE>(1 - mode);   // option 76, the tailgating camera
    }
    g_Profile.Byte(PS_FUNCTION, 18) = 7;
    const struct {
        int mode;
        int opt5, opt20, opt48, opt47, opt26, opt66, lanes, opt76;
    } rows[] = {{0, 10, 20, 0, 300, 1, 30, 0, 1}, {1, 11, 21, 1, 400, 2, 31, 1, 0}};
    for (const auto& r : rows) {
        g_Profile.Section(PS_GUIDE)[GUIDE_MODE] = static_cast<BYTE>(r.mode);
        fakes.rg.ClearCalls();
        fakes.disp.ClearCalls();
        frame.ApplyGuideOptions();
        EXPECT_EQ(fakes.rg.CallsOf("SetGuideOption").size(), 56u) << r.mode;
        EXPECT_EQ(Sent(76), r.opt76) << "the tailgating camera, given at start-up too";
        EXPECT_EQ(Sent(5), r.opt5) << r.mode;
        EXPECT_EQ(Sent(20), r.opt20) << r.mode;
        EXPECT_EQ(Sent(48), r.opt48) << r.mode;
        EXPECT_EQ(Sent(47), r.opt47) << r.mode;
        EXPECT_EQ(Sent(26), r.opt26) << r.mode;
        EXPECT_EQ(Sent(66), r.opt66) << r.mode;
        EXPECT_EQ(Sent(78), 7) << r.mode;
        EXPECT_EQ(fakes.disp.CallsOf("SetDrawOption"),
                  std::vector<std::string>{"Disp.SetDrawOption(0,21," + std::to_string(r.lanes) + ")"})
            << r.mode;
    }
}

TEST_F(GuideOptionsTest, DerivedValues)
{
    const struct {
        BYTE near, mid, far, farHighway;
        int count;
    } counts[] = {{0, 0, 0, 0, 0}, {0, 0, 0, 5, 1}, {1, 2, 3, 0, 3}, {1, 0, 3, 4, 2}};
    for (const auto& c : counts) {
        Guide(200, 0) = c.near;
        Guide(201, 0) = c.mid;
        Guide(202, 0) = c.far;
        Guide(203, 0) = c.farHighway;
        fakes.rg.ClearCalls();
        frame.ApplyGuideOptions();
        EXPECT_EQ(Sent(26), c.count) << int(c.near) << int(c.mid) << int(c.far) << int(c.farHighway);
    }
    // The mobile camera by day; an unknown setting sends nothing.
    Guide(366, 0) = 4;
    Guide(367, 0) = 5;
    for (const auto& [setting, value] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}, std::pair{3, -1}}) {
        Guide(205, 0) = static_cast<BYTE>(setting);
        fakes.rg.ClearCalls();
        frame.ApplyGuideOptions();
        EXPECT_EQ(Sent(10), value) << setting;
        EXPECT_EQ(Sent(12), 4) << "the child zone by day";
    }
}

} // namespace
