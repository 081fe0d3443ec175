#include "TrafficFeed.h"

#include <algorithm>

namespace {

// Titles of the message kinds (1 accident, 2 road works, 3 congestion, 4 and above others).
const char16_t* KindTitle(std::uint8_t kind)
{
    switch (kind) {
    case 1: return u"사고";
    case 2: return u"공사";
    case 3: return u"정체";
    default: return u"통제";
    }
}

// News categories the batches take in turn (the news menu files 1 and 2, 6, 8, 4 under their tabs).
constexpr std::uint8_t kNewsCategories[] = {1, 6, 8, 4};
// The moving congestion on the road of the n-th traffic link: from the first received message's
// start on, five minutes later for each of twelve roads in turn, for half an hour.
constexpr std::uint32_t kCongestionStep = 300, kCongestionRoads = 12, kCongestionLife = 1800;

template <std::size_t N>
std::u16string Text(const char16_t (&text)[N])
{
    std::size_t n = 0;
    while (n < N && text[n])
        ++n;
    return std::u16string(text, n);
}

} // namespace

void TrafficFeed::SetData(std::vector<DemoRtm> rtm, std::vector<DemoNews> news, std::vector<DemoNode> nodes,
                          std::vector<DemoLink> links, std::vector<DemoName> names,
                          std::vector<DemoTrafficLink> trafficLinks)
{
    m_rtm = std::move(rtm);
    m_news = std::move(news);
    m_nodes = std::move(nodes);
    m_links = std::move(links);
    m_names = std::move(names);
    m_trafficLinks = std::move(trafficLinks);
}

const char16_t* TrafficFeed::Keep(TrafficBatch& b, std::u16string text) const
{
    b.texts.push_back(std::make_unique<std::u16string>(std::move(text)));
    return b.texts.back()->c_str();
}

const std::uint32_t* TrafficFeed::KeepLinks(TrafficBatch& b, std::vector<std::uint32_t> ids) const
{
    if (ids.empty())
        return nullptr;
    b.links.push_back(std::make_unique<std::vector<std::uint32_t>>(std::move(ids)));
    return b.links.back()->data();
}

std::vector<std::uint32_t> TrafficFeed::TrafficLinksOf(std::uint32_t mapLink) const
{
    std::vector<std::uint32_t> ids;
    for (const DemoTrafficLink& t : m_trafficLinks)
        if (t.link == mapLink) {
            if (t.forward)
                ids.push_back(t.forward);
            if (t.backward)
                ids.push_back(t.backward);
        }
    return ids;
}

int TrafficFeed::LinkAt(std::int32_t lon, std::int32_t lat) const
{
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const DemoLink& l = m_links[i];
        if (l.from >= m_nodes.size() || l.to >= m_nodes.size())
            continue;
        if ((m_nodes[l.from].lon + m_nodes[l.to].lon) / 2 == lon && (m_nodes[l.from].lat + m_nodes[l.to].lat) / 2 == lat)
            return static_cast<int>(i);
    }
    return -1;
}

std::uint32_t TrafficFeed::FirstStart(std::uint32_t now) const
{
    std::uint32_t first = 0;
    for (const DemoRtm& m : m_rtm)
        if (m.start != 0 && (first == 0 || m.start < first))
            first = m.start;
    // Without dated messages: the day of the reception, 11:00 in Korean time.
    return first != 0 ? first : now - (now + 9 * 3600) % 86400 + 11 * 3600;
}

std::unique_ptr<TrafficBatch> TrafficFeed::Make(std::uint32_t n, std::uint32_t now) const
{
    auto b = std::make_unique<TrafficBatch>();
    // The texts and link lists are kept first: the records point into them.
    for (const DemoRtm& m : m_rtm) {
        RtmRecord r{};
        r.kind = m.kind;
        r.startTime = m.start;
        r.endTime = m.end;
        r.message = Keep(*b, Text(m.text));
        r.title = Keep(*b, KindTitle(m.kind));
        r.lon = m.lon;
        r.lat = m.lat;
        const int link = LinkAt(m.lon, m.lat);
        const std::vector<std::uint32_t> ids = link >= 0 ? TrafficLinksOf(static_cast<std::uint32_t>(link))
                                                         : std::vector<std::uint32_t>{};
        r.links = KeepLinks(*b, ids);
        r.linkCount = static_cast<std::uint8_t>(std::min<std::size_t>(ids.size(), 255));
        b->rtm.push_back(r);
    }
    // The congestion that moves: the n-th of the roads that carry traffic links, in turn.
    if (!m_trafficLinks.empty()) {
        const std::size_t turn = (std::size_t{n} * 7) % m_trafficLinks.size();
        const DemoTrafficLink& t = m_trafficLinks[turn];
        if (t.link < m_links.size() && m_links[t.link].from < m_nodes.size() && m_links[t.link].to < m_nodes.size()) {
            const DemoLink& l = m_links[t.link];
            std::u16string road = l.name < m_names.size() ? Text(m_names[l.name].text) : std::u16string(u"도로");
            RtmRecord r{};
            r.kind = 3;
            r.startTime = FirstStart(now) + static_cast<std::uint32_t>(turn % kCongestionRoads) * kCongestionStep;
            r.endTime = r.startTime + kCongestionLife;
            r.message = Keep(*b, road + u" 차량 증가로 정체");
            r.title = Keep(*b, KindTitle(3));
            r.lon = (m_nodes[l.from].lon + m_nodes[l.to].lon) / 2;
            r.lat = (m_nodes[l.from].lat + m_nodes[l.to].lat) / 2;
            const std::vector<std::uint32_t> ids = TrafficLinksOf(t.link);
            r.links = KeepLinks(*b, ids);
            r.linkCount = static_cast<std::uint8_t>(ids.size());
            b->rtm.push_back(r);
        }
    }
    for (std::size_t i = 0; i < m_news.size(); ++i) {
        NwsRecord r{};
        r.category = kNewsCategories[(n + i) % std::size(kNewsCategories)];
        r.reportTime = m_news[i].reported;
        const std::u16string title = Text(m_news[i].text);
        r.title = Keep(*b, title);
        r.body = Keep(*b, title + u"<br>자세한 내용은 교통방송을 참고하십시오.");
        r.reporter = Keep(*b, u"교통정보센터");
        b->news.push_back(r);
    }
    return b;
}
