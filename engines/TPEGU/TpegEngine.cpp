#include "TpegEngine.h"
#include "SummaryPicture.h"

#include <chrono>
#include <cstdlib>

#include "DemoTables.h"
#include "DemoTraffic.h"
#include "modules/TpegEventSink.h"
#include "platform/Clock.h"
#include "platform/Gdi.h"

NAV_ENGINE_EXPORTS(ITpeg, TpegEngine)

namespace {

constexpr std::int32_t TPEG_EVT_CTT_UPDATE = 0x10001;
constexpr std::int32_t TPEG_EVT_TIME = 0x10002;
constexpr std::int32_t TPEG_EVT_RTM = 0x10003;
constexpr std::int32_t TPEG_EVT_CAMERA = 0x10005;
constexpr std::int32_t TPEG_EVT_NWS = 0x10006;
constexpr std::int32_t TPEG_EVT_OIL = 0x10008;
constexpr auto kFirstReception = std::chrono::seconds(3);
constexpr int kDefaultInterval = 60; // seconds

std::chrono::seconds Interval()
{
    const char* value = std::getenv("NAV_TPEG_INTERVAL");
    const int seconds = value ? std::atoi(value) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : kDefaultInterval);
}

// The folder part of a device path.
std::u16string FolderOf(const char16_t* path)
{
    std::u16string p = path ? path : u"";
    const std::size_t cut = p.find_last_of(u"\\/");
    return cut == std::u16string::npos ? std::u16string() : p.substr(0, cut);
}

// Hands out a list of the newest batch (its count through count; null when it is empty or nothing
// was received) and keeps that batch as fetched, so the records stay valid until the next fetch.
template <typename Record>
const Record* FetchList(std::shared_ptr<TrafficBatch>& fetched, const std::shared_ptr<TrafficBatch>& newest,
                        std::vector<Record> TrafficBatch::*list, int* count)
{
    fetched = newest;
    const int n = fetched ? static_cast<int>(((*fetched).*list).size()) : 0;
    if (count)
        *count = n;
    return n ? ((*fetched).*list).data() : nullptr;
}

} // namespace

TpegEngine::~TpegEngine()
{
    StopThread();
    ReleaseSectionImage();
    if (m_hSummary)
        DeleteObject(m_hSummary);
}

// The TPEG folder must exist and Korea.ggi be readable; what was received before (TPEG.BIN in the
// folder) is taken up when present, and the map beside Korea.ggi gives the messages their links.
DWORD TpegEngine::Open(DWORD reserved1, DWORD reserved2, DWORD reserved3, TpegEventSink* sink,
                       const char16_t* tpegFolder, const char16_t* ggiPath, const char* appText, DWORD mode)
{
    StopThread();
    std::lock_guard lock(m_lock);
    if (!EngineFolderExists(tpegFolder))
        return 0;
    DemoFile ggi;
    if (EngineLoad(ggi, ggiPath, "GGI1") != DEMO_OK)
        return 0;
    std::u16string bin = tpegFolder;
    bin += u"\\TPEG.BIN";
    DemoFile received;
    if (EngineLoad(received, bin.c_str(), "TPG1") == DEMO_OK) {
        m_rtm = DemoTable<DemoRtm>(received, "RTM_");
        m_news = DemoTable<DemoNews>(received, "NWS_");
    }
    DemoFile map;
    std::vector<DemoNode> nodes;
    std::vector<DemoLink> links;
    std::vector<DemoName> names;
    m_sections = TrafficSections{};
    m_sectionList.clear();
    if (EngineLoad(map, (FolderOf(ggiPath) + u"\\Korea.gma").c_str(), "GMA1") == DEMO_OK) {
        DemoFile highway;
        const bool interchanges =
            EngineLoad(highway, (FolderOf(ggiPath) + u"\\Korea.ghw").c_str(), "GHW1") == DEMO_OK;
        m_sections.Load(map, interchanges ? &highway : nullptr);
        nodes = DemoTable<DemoNode>(map, "NODE");
        links = DemoTable<DemoLink>(map, "LINK");
        names = DemoTable<DemoName>(map, "NAME");
    }
    m_feed.SetData(m_rtm, m_news, std::move(nodes), std::move(links), std::move(names), m_links);
    m_strCameraPath = tpegFolder;
    m_strCameraPath += u"\\CAMERA.BIN";
    // Every start shows live traffic until a time is chosen.
    m_strTpegFolder = tpegFolder;
    m_strTrafficTime.clear();
    DemoPublishTrafficTime(m_strTpegFolder, m_strTrafficTime);
    m_strPoiPath = std::u16string(tpegFolder) + u"\\TPEGPOI.bin";
    m_poi.Load(m_strPoiPath);
    // Fuel prices are offered when their file lies in the tpeg folder; each batch announces them.
    m_strOilPath = tpegFolder;
    m_strOilPath += u"\\OIL.BIN";
    {
        DemoFile oil;
        m_bOilFile = EngineLoad(oil, m_strOilPath.c_str(), "OIL1") == DEMO_OK;
    }
    m_pSink = sink;
    m_bOpen = true;
    m_bStop = false;
    if (m_pSink) {
        m_thread = std::thread(&TpegEngine::Run, this);
        EngineStopAtEnd(this, [this] { StopThread(); });
    }
    return 1;
}

void TpegEngine::StopThread()
{
    {
        std::lock_guard lock(m_lock);
        m_bStop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    EngineForgetAtEnd(this);
}

void TpegEngine::Close()
{
    StopThread();
    std::lock_guard lock(m_lock);
    m_bOpen = false;
    m_pSink = nullptr;
}

void TpegEngine::SetMode(int trafficMode)
{
    std::lock_guard lock(m_lock);
    m_nMode = trafficMode;
}

// The demo receives over one broadcast system (0), which carries the expert columns too.
BYTE TpegEngine::GetBroadcastType()
{
    return 0;
}

// 15 road-traffic messages, 24 news: available when data of the kind is held; 21 fuel prices once
// a batch was received.
int TpegEngine::GetServiceState(int service)
{
    std::lock_guard lock(m_lock);
    switch (service) {
    case 15: return m_rtm.empty() ? 0 : 1;
    case 24: return m_news.empty() ? 0 : 1;
    case 21: return m_bOilFile ? 1 : 0;
    default: return 0;
    }
}

int TpegEngine::OpenTrafficLinkData(const char16_t* path)
{
    std::lock_guard lock(m_lock);
    DemoFile file;
    if (EngineLoad(file, path, "GTT1") != DEMO_OK)
        return 0;
    m_links = DemoTable<DemoTrafficLink>(file, "TLNK");
    // The batches to come carry the traffic links of their roads.
    m_feed.SetTrafficLinks(m_links);
    return m_links.empty() ? 0 : 1;
}

int TpegEngine::HasData(int kind)
{
    std::lock_guard lock(m_lock);
    switch (kind) {
    case 0: return m_pNewest ? !m_pNewest->rtm.empty() : !m_rtm.empty();
    case 1: return m_pNewest ? !m_pNewest->news.empty() : !m_news.empty();
    case 2: return m_nBatches ? 1 : 0;
    default: return 0;
    }
}

const RtmRecord* TpegEngine::GetRtmData(int* count)
{
    std::lock_guard lock(m_lock);
    return FetchList(m_pRtmFetched, m_pNewest, &TrafficBatch::rtm, count);
}

const NwsRecord* TpegEngine::GetNwsData(int* count)
{
    std::lock_guard lock(m_lock);
    return FetchList(m_pNwsFetched, m_pNewest, &TrafficBatch::news, count);
}

// Data pushed by another program counts as a reception: the next batch comes at once.
void TpegEngine::PushData(ULONG_PTR, DWORD cbData, const void* lpData)
{
    if (!cbData || !lpData)
        return;
    {
        std::lock_guard lock(m_lock);
        m_bPushed = true;
    }
    m_wake.notify_all();
}

void TpegEngine::Receive()
{
    TpegEventSink* sink = nullptr;
    std::int32_t n = 0;
    std::int32_t cameras = 0;
    bool cameraUpdate = false;
    const auto now = static_cast<std::uint32_t>(Clock::NowUtcMillis() / 1000);
    {
        std::lock_guard lock(m_lock);
        n = static_cast<std::int32_t>(++m_nBatches);
        m_pNewest = m_feed.Make(static_cast<std::uint32_t>(n), now);
        cameraUpdate = CameraUpdateArrived(&cameras);
        m_poi.Receive(static_cast<std::uint32_t>(n));
        sink = m_pSink;
    }
    if (!sink)
        return;
    sink->OnTpegEvent(TPEG_EVT_TIME, 0, static_cast<std::int32_t>(now));
    sink->OnTpegEvent(TPEG_EVT_RTM, 0, n);
    sink->OnTpegEvent(TPEG_EVT_NWS, 0, n);
    sink->OnTpegEvent(TPEG_EVT_CTT_UPDATE, 1, n);
    if (m_bOilFile)
        sink->OnTpegEvent(TPEG_EVT_OIL, 0, n);
    // A camera update complete in the tpeg folder (its data version as the value).
    if (cameraUpdate)
        sink->OnTpegEvent(TPEG_EVT_CAMERA, 0, cameras);
}

// The engine's own thread: the sink is called from here only.
void TpegEngine::Run()
{
    auto next = std::chrono::steady_clock::now() + kFirstReception;
    const auto interval = Interval();
    for (;;) {
        {
            std::unique_lock lock(m_lock);
            m_wake.wait_until(lock, next, [this] { return m_bStop || m_bPushed; });
            if (m_bStop)
                return;
            m_bPushed = false;
        }
        Receive();
        next = std::chrono::steady_clock::now() + interval;
    }
}

int TpegEngine::GetSummaryImage(int id, HDC dc)
{
    std::lock_guard lock(m_lock);
    if (!dc)
        return 0;
    if (id == -1) {
        if (dc == m_hSummaryDc && m_hSummaryOld)
            SelectObject(dc, m_hSummaryOld);
        m_hSummaryDc = nullptr;
        m_hSummaryOld = nullptr;
        return 1;
    }
    if (id <= 0)
        return 0;
    if (!m_hSummary)
        m_hSummary = DrawSummaryPicture(dc);
    if (!m_hSummary)
        return 0;
    m_hSummaryOld = SelectObject(dc, m_hSummary);
    m_hSummaryDc = dc;
    return 1;
}

void TpegEngine::SetTrafficTime(DWORD, const char* timeText, LONG, LONG)
{
    std::lock_guard lock(m_lock);
    m_strTrafficTime.clear();
    // At most the twelve digits of the time and nothing but digits.
    for (int i = 0; timeText && i < 12 && timeText[i] >= '0' && timeText[i] <= '9'; ++i)
        m_strTrafficTime += timeText[i];
    // The display colours the roads with the speeds predicted for that time (live when empty).
    if (m_bOpen)
        DemoPublishTrafficTime(m_strTpegFolder, m_strTrafficTime);
}

void TpegEngine::SetPoiAccess(int access)
{
    std::lock_guard lock(m_lock);
    m_poi.SetAccess(access);
}

int TpegEngine::HasSmtData()
{
    std::lock_guard lock(m_lock);
    return m_bOpen ? 1 : 0;
}
