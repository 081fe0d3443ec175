// The traffic stand-in receiving on its own thread: each batch is announced through the event sink
// and fetched whole; the records fetched stay readable while the next batch arrives; pushed data
// brings a batch at once; a message keeps its start and end from batch to batch. Also the module
// manager's traffic question and congestion levels.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "DemoFile.h"
#include "TrafficFeed.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "support/BuildPaths.h"
#include "modules/TpegEventSink.h"
#include "support/DemoRoot.h"

namespace {

using namespace std::chrono_literals;

// Events as the engine's thread delivers them, waited for by the test.
class RecordingSink : public TpegEventSink {
public:
    RecordingSink() : TpegEventSink(nullptr) {}
    std::int32_t OnTpegEvent(std::int32_t event, std::int32_t subCode, std::int32_t data) override
    {
        std::lock_guard lock(m_lock);
        m_events.push_back({event, subCode, data});
        m_changed.notify_all();
        return subCode;
    }
    // Waits for the last event of the batch with this number (the congestion summary).
    bool WaitForBatch(std::int32_t batch, std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, timeout, [&] {
            for (const auto& e : m_events)
                if (e[0] == 0x10001 && e[1] == 1 && e[2] == batch)
                    return true;
            return false;
        });
    }
    std::vector<std::array<std::int32_t, 3>> Events()
    {
        std::lock_guard lock(m_lock);
        return m_events;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::array<std::int32_t, 3>> m_events;
};

TEST(TrafficStandIn, BatchesAreAnnouncedFetchedWholeAndKeptUntilTheNextFetch)
{
    DemoRoot root;
    ASSERT_TRUE(root.made);
    const std::u16string data = g_Profile.DataFolder();
    ModuleIfPair* pair = LoadModuleIf((std::u16string(g_Profile.ProgramFolder()) + u"\\TPEGU.dll").c_str());
    ASSERT_NE(pair, nullptr);
    ITpeg* tpeg = static_cast<ITpeg*>(pair->pIf);
    RecordingSink sink;
    ASSERT_NE(tpeg->Open(0, 0, 0, &sink, (data + u"\\TPEG").c_str(), (data + u"\\Korea.ggi").c_str(), "PeLu", 1), 0u);
    ASSERT_EQ(tpeg->OpenTrafficLinkData((data + u"\\Trafficinfo.gtt").c_str()), 1);
    int count = -1;
    EXPECT_EQ(tpeg->GetRtmData(&count), nullptr) << "nothing received yet";

    // Pushed data brings the first batch at once, announced in order.
    const BYTE pushed[4] = {1, 2, 3, 4};
    tpeg->PushData(1, sizeof pushed, pushed);
    ASSERT_TRUE(sink.WaitForBatch(1, 2s));
    const auto events = sink.Events();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0][0], 0x10002);
    EXPECT_EQ(events[1], (std::array<std::int32_t, 3>{0x10003, 0, 1}));
    EXPECT_EQ(events[2], (std::array<std::int32_t, 3>{0x10006, 0, 1}));
    EXPECT_EQ(events[3], (std::array<std::int32_t, 3>{0x10001, 1, 1}));

    const RtmRecord* first = tpeg->GetRtmData(&count);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(count, 5) << "the four received messages and the congestion";
    for (int i = 0; i < count; ++i) {
        EXPECT_NE(first[i].kind, 0);
        ASSERT_NE(first[i].message, nullptr);
        EXPECT_NE(first[i].message[0], 0);
        EXPECT_LT(first[i].startTime, first[i].endTime);
    }
    EXPECT_GE(first[0].linkCount, 1) << "the highway accident has its traffic links";
    const std::u16string congestion = first[4].message;
    const std::int32_t congestionLon = first[4].lon;
    int newsCount = 0;
    const NwsRecord* news = tpeg->GetNwsData(&newsCount);
    ASSERT_EQ(newsCount, 2);
    EXPECT_NE(std::u16string(news[0].body).find(u"<br>"), std::u16string::npos);
    EXPECT_EQ(tpeg->HasData(2), 1) << "fuel prices came with the batch";

    // The next batch arrives; what was fetched stays readable until the next fetch.
    tpeg->PushData(1, sizeof pushed, pushed);
    ASSERT_TRUE(sink.WaitForBatch(2, 2s));
    EXPECT_EQ(std::u16string(first[4].message), congestion);
    const RtmRecord* second = tpeg->GetRtmData(&count);
    ASSERT_EQ(count, 5);
    EXPECT_NE(second[4].lon == congestionLon && second[4].lat == first[4].lat, true) << "the congestion moved";

    tpeg->Close();
    ReleaseModuleIf(pair);
}

// The records of a section of the demo set's received traffic data (TPEG\TPEG.BIN).
template <typename T>
std::vector<T> ReceivedRecords(const char* section)
{
    DemoFile data;
    std::vector<T> out;
    if (data.Load((std::string(NAV_DEMO_SET_DIR) + "/Data/TPEG/TPEG.BIN").c_str(), "TPG1") != DEMO_OK)
        return out;
    for (std::uint32_t i = 0; i < data.Count(section, sizeof(T)); ++i) {
        T record;
        std::memcpy(&record, data.Record(section, i), sizeof record);
        out.push_back(record);
    }
    return out;
}

// A traffic event has one start and one end: the same messages and news received an hour apart
// (and the congestion of the same road again, twelve batches on as its road comes round) carry
// the same times, those the station gave them.
TEST(TrafficStandIn, AnEventKeepsItsTimesFromBatchToBatch)
{
    const std::vector<DemoRtm> rtm = ReceivedRecords<DemoRtm>("RTM_");
    const std::vector<DemoNews> news = ReceivedRecords<DemoNews>("NWS_");
    ASSERT_GE(rtm.size(), 4u);
    ASSERT_GE(news.size(), 1u);
    // One road for the congestion: a link of two nodes with its traffic links.
    TrafficFeed feed;
    DemoLink link{};
    link.from = 0, link.to = 1, link.name = 0xFFFFFFFFu;
    feed.SetData(rtm, news, {{45700000, 13510000}, {45701224, 13510000}}, {link}, {}, {{0, 100000, 100001}});

    const std::uint32_t received = 1765850000; // a reception years after the events' day
    const struct {
        std::uint32_t batch, later;
    } kLater[] = {{2, 60}, {61, 3600}, {121, 7200}, {1441, 86400}};
    const auto first = feed.Make(1, received);
    ASSERT_EQ(first->rtm.size(), rtm.size() + 1) << "the messages and the congestion";
    ASSERT_EQ(first->news.size(), news.size());
    for (std::size_t i = 0; i < rtm.size(); ++i) {
        EXPECT_EQ(first->rtm[i].startTime, rtm[i].start) << i;
        EXPECT_EQ(first->rtm[i].endTime, rtm[i].end) << i;
        EXPECT_LT(rtm[i].start, rtm[i].end) << i;
    }
    for (std::size_t i = 0; i < news.size(); ++i)
        EXPECT_EQ(first->news[i].reportTime, news[i].reported) << i;
    for (const auto& l : kLater) {
        const auto next = feed.Make(l.batch, received + l.later);
        ASSERT_EQ(next->rtm.size(), first->rtm.size());
        for (std::size_t i = 0; i < next->rtm.size(); ++i) {
            EXPECT_EQ(next->rtm[i].startTime, first->rtm[i].startTime) << l.later << " s later, message " << i;
            EXPECT_EQ(next->rtm[i].endTime, first->rtm[i].endTime) << l.later << " s later, message " << i;
        }
        for (std::size_t i = 0; i < next->news.size(); ++i)
            EXPECT_EQ(next->news[i].reportTime, first->news[i].reportTime) << l.later << " s later, news " << i;
    }
}

TEST(TrafficServices, CongestionLevelsOfASpeedByRoadClass)
{
    const struct {
        DWORD roadClass, speed, level;
    } kRows[] = {{0, 70, 3}, {0, 69, 2}, {0, 30, 2}, {0, 29, 1}, {1, 60, 3}, {1, 59, 2}, {1, 29, 1}, {2, 30, 3},
                 {2, 29, 2}, {2, 15, 2}, {2, 14, 1}, {5, 1, 1},  {1, 254, 0}, {0, 0, 0},  {3, 253, 3}};
    for (const auto& row : kRows)
        EXPECT_EQ(CModules::SpeedToCongestion(row.roadClass, row.speed), row.level) << row.roadClass << " " << row.speed;
}

} // namespace
