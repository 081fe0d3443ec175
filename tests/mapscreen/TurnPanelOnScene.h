#pragma once
// The turn panel on the scene the build compiles from ui/ (basic6.mug), for the map-screen tests:
// a main window with its guidance viewer, the engines faked, no active route; Guide runs one
// guidance step through the viewer as the navigation thread's command brings it.

#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "fakes/FakeEngineSet.h"
#include "guidance/RGDataViewer.h"
#include "guidance/SnapshotBuilder.h"
#include "mapscreen/MapSceneFixture.h"
#include "nav/CRGData.h"
#include "nav/FakeGuideRoute.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

class TurnPanelOnScene : public ::testing::Test {
protected:
    TurnPanelOnScene()
    {
        g_Profile.Init();
        g_Modules.LoadModules(MODULE_MGDI | MODULE_DISP | MODULE_RG);
        g_MugStage.ShowScene(u"MapMenu");
        g_pFrame = &frame;
        route.active = 0;
        frame.StoreLayoutRects();
        viewer().Init();
        viewer().Reset();
    }
    ~TurnPanelOnScene() override
    {
        g_pFrame = nullptr;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    RGDataViewer& viewer() { return *frame.m_pRGDataViewer; }
    void Guide(void (*build)(SnapshotBuilder&))
    {
        SnapshotBuilder b;
        build(b);
        b.Into(snapshot);
        UpdateRGData(&viewer(), &snapshot);
    }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MapSceneOnStage scene{MapSceneSource::Basic6};
    CMainFrame frame;
    FakeGuideRoute route;
    CRGData snapshot;
};
