// The main window as route control's host: the departure time a route search takes from the
// traffic calendar, against the clock the receiver sets.
#include "app/FrameRouteHost.h"
#include "app/FrameFixture.h"

#include "base/GpsTimeSource.h"
#include "modules/CModules.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"
#include "nav/IRouteHost.h"

#include <gtest/gtest.h>

#include <string>

namespace frame_route_host_test {

namespace {

// The receiver's clock as the test sets it (year 0: no time yet).
class SetGpsClock : public IGpsTimeSource {
public:
    SetGpsClock() { GpsTime::SetSource(this); }
    ~SetGpsClock() override { GpsTime::SetSource(&g_Gps); }
    void GetLocalTime(SYSTEMTIME* st) override { *st = now; }
    SYSTEMTIME now{};
};

class FrameRouteHostTest : public ::testing::Test {
protected:
    FrameRouteHostTest() { RouteHost::Set(&host); }
    ~FrameRouteHostTest() override
    {
        RouteHost::Set(nullptr);
        g_Modules.m_nTpegMode = 0;
        g_RP.m_TrafficTime = SYSTEMTIME{};
        g_RP.m_szTrafficTime[0] = 0;
        g_RP.m_bUserTrafficTime = 0;
    }
    std::u16string CalendarText()
    {
        char16_t text[13] = {};
        host.TrafficCalendarText(text);
        return text;
    }

    SetGpsClock clock; // made before the frame: its calendar is made before the receiver's time
    CMainFrame frame;
    FrameRouteHost host{frame};
};

// The calendar is made at start-up, before the receiver gives a time. While it shows the live time,
// a route search departs at the time the clock shows then (12:07), in every traffic mode that reads
// the calendar; a time the user chose and applied is kept.
TEST_F(FrameRouteHostTest, ARouteDepartsAtTheClocksTimeUnlessATimeWasChosen)
{
    clock.now = SYSTEMTIME{2026, 3, 0, 15, 12, 7, 41, 0};
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        g_Modules.m_nTpegMode = mode;
        frame.m_bTrafficNow = 0;
        frame.m_bCalendarCurrent = 1;
        g_RP.m_TrafficTime = SYSTEMTIME{};
        g_RP.PrepareTrafficTime(101); // a search again, at the present time
        EXPECT_EQ(std::u16string(g_RP.m_szTrafficTime), u"202603151207");
        EXPECT_EQ(g_RP.m_TrafficTime.wHour, 12);
        EXPECT_EQ(g_RP.m_TrafficTime.wMinute, 7);
        EXPECT_EQ(g_RP.m_TrafficTime.wDay, 15);
    }

    // A chosen time (the calendar opened at the present time, its hour stepped up, then applied)
    // stays what the user chose, however the clock runs on.
    frame.m_WCalendar.GetCalendar().SetNow();
    frame.m_WCalendar.Command(CDateTimeSetter::CMD_SELECT_HOUR);
    frame.m_WCalendar.Command(CDateTimeSetter::CMD_STEP_UP);
    frame.m_WCalendar.Command(CDateTimeSetter::CMD_COMMIT);
    frame.m_bCalendarCurrent = 0;
    clock.now.wMinute = 30;
    EXPECT_EQ(CalendarText(), u"202603151307");
    frame.m_bCalendarCurrent = 1;
    EXPECT_EQ(CalendarText(), u"202603151230") << "back to the live time";
}

} // namespace

} // namespace frame_route_host_test
