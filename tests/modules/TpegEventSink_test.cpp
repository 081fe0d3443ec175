// The TPEG event sink: which events become which commands, and the newer-value rule.
#include <gtest/gtest.h>

#include "fakes/FakeModulesHost.h"
#include "modules/TpegEventSink.h"

namespace {

using Lines = std::vector<std::string>;

TEST(TpegEventSink, EventsBecomeCommands)
{
    const struct {
        std::int32_t event, subCode, data;
        const char* posted; // null: nothing
    } kRows[] = {
        {0x10001, 0, 5, "Host.PostCommand(206,5)"},  {0x10001, 1, 5, "Host.PostCommand(149,5)"},
        {0x10001, 2, 5, nullptr},                    {0x10002, 0, 9, "Host.PostCommand(154,9)"},
        {0x10003, 0, 5, "Host.PostCommand(147,5)"},  {0x10005, 0, 7, "Host.PostCommand(143,0)"},
        {0x10006, 0, 3, "Host.PostCommand(148,3)"},  {0x10008, 0, 4, "Host.PostCommand(155,4)"},
        {0x10101, 0, 1, "Host.PostCommand(207,1)"},  {0x10102, 0, 1, "Host.PostCommand(208,1)"},
        {0x10004, 0, 1, nullptr},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.event << " " << row.subCode);
        Lines log;
        FakeModulesHost host(&log);
        TpegEventSink sink(&host);
        EXPECT_EQ(sink.OnTpegEvent(row.event, row.subCode, row.data), row.subCode);
        EXPECT_EQ(log, row.posted ? Lines{row.posted} : Lines{});
    }
}

TEST(TpegEventSink, OnlyNewerValuesAreForwardedAndZeroAlways)
{
    Lines log;
    FakeModulesHost host(&log);
    TpegEventSink sink(&host);
    for (std::int32_t data : {5, 5, 4, 0, 5, 6})
        sink.OnTpegEvent(0x10003, 0, data);
    EXPECT_EQ(log, (Lines{"Host.PostCommand(147,5)", "Host.PostCommand(147,0)", "Host.PostCommand(147,5)",
                          "Host.PostCommand(147,6)"}));
    log.clear();
    // News are forwarded every time, whatever their value.
    for (std::int32_t data : {5, 5, 1})
        sink.OnTpegEvent(0x10006, 0, data);
    EXPECT_EQ(log.size(), 3u);
}

TEST(TpegEventSink, IgnoresEverythingBeforeTheStartNoticeIsDismissed)
{
    Lines log;
    FakeModulesHost host(&log);
    host.noticeDone = false;
    TpegEventSink sink(&host);
    sink.OnTpegEvent(0x10003, 0, 5);
    EXPECT_TRUE(log.empty());
    // Nothing was remembered: the same value goes through once the notice is dismissed.
    host.noticeDone = true;
    sink.OnTpegEvent(0x10003, 0, 5);
    EXPECT_EQ(log, Lines{"Host.PostCommand(147,5)"});
    TpegEventSink orphan(nullptr);
    EXPECT_EQ(orphan.OnTpegEvent(0x10003, 7, 5), 7);
}

}  // namespace
