// The guidance display commands as the navigation thread's guidance step posts them: the distance
// widget near a turn, the panes and their order, the traffic summary by traffic mode, and the
// guidance picture without a snapshot.
#include "app/FrameFixture.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "guidance/RGPaneViewer.h"
#include "base/Profile.h"
#include "nav/CNavi.h"
#include "nav/FakeGuideRoute.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A snapshot of the given guidance state and distance to the next guidance point, published as the
// navigation thread's current one.
const CRGData* Publish(BYTE state, DWORD distance)
{
    std::vector<BYTE> record(CRGData::kRecordSize, 0);
    std::memcpy(&record[1], "RG DATA", 7);
    const BYTE items[] = {1, 2, state, 4, 9, BYTE(distance), BYTE(distance >> 8), BYTE(distance >> 16),
                          BYTE(distance >> 24), 0, 0, 0, 0};
    record[23] = 2;
    std::memcpy(&record[24], items, sizeof items);
    return &g_Navi.PublishRGData(record.data());
}

// A snapshot in the given guidance state with the junction flag set or clear.
const CRGData* PublishJunction(BYTE state, BYTE junction)
{
    std::vector<BYTE> record(CRGData::kRecordSize, 0);
    std::memcpy(&record[1], "RG DATA", 7);
    std::vector<BYTE> items = {1, 2, state, 3, 28};
    items.resize(items.size() + 27, 0);
    items[5 + 20] = junction;
    record[23] = 2;
    std::memcpy(&record[24], items.data(), items.size());
    return &g_Navi.PublishRGData(record.data());
}

class GuideCommands : public ::testing::Test {
protected:
    GuideCommands() : m_scope(m_dir / "App")
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
    }
    ~GuideCommands() override
    {
        g_Navi.ResetGuidance();
        g_Modules.m_nTpegMode = 0;
    }

    IsolatedRuntime runtime;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    FakeGuideRoute route;
    RecordingFrame frame{false};
};

TEST_F(GuideCommands, TheDistanceWidgetShowsWithin700MetresOfATurn)
{
    const struct {
        BYTE state;
        DWORD distance;
        DWORD shown;
    } steps[] = {
        {0, 0, 0},    // at the point itself: not shown
        {0, 701, 0},  // too far
        {0, 700, 1},  // shown at 700 m
        {0, 350, 1},
        {0, 701, 0},  // hidden again beyond 700 m
        {5, 500, 0},  // not for guidance states from 3 on
    };
    for (const auto& s : steps) {
        const CRGData* snapshot = Publish(s.state, s.distance);
        frame.OnCmdRgUpdate(0, reinterpret_cast<LPARAM>(snapshot));
        EXPECT_EQ(frame.m_bRemainDistShown, s.shown) << s.distance;
    }
    // Not while simulated driving runs.
    frame.m_bSimulationStart = 1;
    frame.OnCmdRgUpdate(0, reinterpret_cast<LPARAM>(Publish(0, 600)));
    EXPECT_EQ(frame.m_bRemainDistShown, 0u);
}

TEST_F(GuideCommands, PanesOpenUnlessTheUserClosedThemAndTheHighwayPaneLeavesTheGuidancePaneFirst)
{
    route.selected = 0;
    frame.m_bRgPaneRequested = 0;
    frame.m_bPaneClosedByUser = 1;
    frame.OnCmdGuideEnterRgPaneMode(0, 0);
    EXPECT_EQ(frame.m_bRgPaneRequested, 0u) << "closed by the user: only the log line";
    EXPECT_EQ(frame.m_bRgPaneMode, 0u);

    frame.m_bPaneClosedByUser = 0;
    frame.OnCmdGuideEnterRgPaneMode(0, 0);
    EXPECT_EQ(frame.m_bRgPaneRequested, 1u);
    EXPECT_EQ(frame.m_bRgPaneMode, 1u);

    frame.OnCmdGuideEnterHighwayPaneMode(0, 0);
    EXPECT_EQ(frame.m_bRgPaneMode, 0u) << "the guidance pane was left first";
    EXPECT_EQ(frame.m_bHighwayPaneMode, 1u);
    EXPECT_EQ(frame.m_bHighwayMode, 1u);
    EXPECT_EQ(frame.m_bHighwayView, 1u);

    frame.OnCmdGuideExitHighwayMode(0, 0);
    EXPECT_EQ(frame.m_bHighwayPaneMode, 0u);
}

TEST_F(GuideCommands, TheTrafficSummaryNeedsTpeg)
{
    g_Profile.FileByte(236 + 100 * g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)) = 0; // no automatic popup
    for (int mode : {kTrafficModeNone, 2}) {
        g_Modules.m_nTpegMode = mode;
        RecordingFrame f(false);
        f.OnCmdGuideEnterTpegSum(0, 7);
        EXPECT_EQ(f.m_bInTpegSum, mode == 2 ? 1u : 0u) << mode;
        EXPECT_EQ(f.m_bTpegSumButton, mode == 2 ? 1u : 0u) << "the button, the popup being off";
        f.OnCmdGuideExitTpegSum(0, 0);
        EXPECT_EQ(f.m_bInTpegSum, 0u);
    }
}

TEST_F(GuideCommands, TheGuidancePictureNeedsASnapshot)
{
    g_Navi.ResetGuidance();
    frame.OnCmdShowGuideImage(0, 0);
    EXPECT_EQ(frame.m_bGuideImageShown, 0u);
    frame.m_bGuideImageShown = 1;
    frame.OnCmdHideGuideImage(0, 0);
    EXPECT_EQ(frame.m_bGuideImageShown, 0u);
}

// Back from the menus, a snapshot at a junction view (state 11 with the junction flag) has the
// guidance pane prepared again; any other snapshot leaves it.
TEST_F(GuideCommands, BackFromTheMenusAJunctionViewPreparesThePaneAgain)
{
    FakeDebugConsole console;
    RGPaneViewer pane; // without its drawing surface it says so when asked to prepare
    // The frame's own viewer is put back at the end, however the test ends (the frame frees it).
    struct Swap {
        RGPaneViewer*& slot;
        RGPaneViewer* const own;
        ~Swap() { slot = own; }
    } swap{frame.m_pRGPaneViewer, frame.m_pRGPaneViewer};
    frame.m_pRGPaneViewer = &pane;
    route.active = 0;
    const struct {
        BYTE state, junction;
        bool prepared;
    } kRows[] = {{11, 1, true}, {11, 0, false}, {0, 1, false}};
    for (const auto& row : kRows) {
        console.Clear();
        PublishJunction(row.state, row.junction);
        frame.PrepareJunctionPane();
        // A marker line shows the log has caught up with the call.
        DebugLog(u"-- checked\n");
        ASSERT_TRUE(console.WaitFor(u"-- checked", 5000));
        EXPECT_EQ(console.WaitFor(u"cannot prepare RGPane", 0), row.prepared) << int(row.state) << int(row.junction);
    }
}

} // namespace
