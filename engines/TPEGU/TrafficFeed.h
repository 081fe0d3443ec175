#pragma once
// The traffic that the TPEG stand-in "receives": each reception makes a new batch of road-traffic
// messages (the received ones of TPEG.BIN with their road links, plus one congestion message that
// moves along the national roads from batch to batch) and news. Each message keeps its own start
// and end (those of TPEG.BIN; the congestion's by its road), each news item its report time,
// whenever a batch is received. A batch owns its texts and link lists; the records point into it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DemoRecords.h"
#include "modules/TrafficRecords.h"

struct TrafficBatch {
    std::vector<RtmRecord> rtm;
    std::vector<NwsRecord> news;
    std::vector<std::unique_ptr<std::u16string>> texts;
    std::vector<std::unique_ptr<std::vector<std::uint32_t>>> links;
};

class TrafficFeed {
public:
    // The received messages and news, and the demo map's links, names and traffic links (any may
    // be empty).
    void SetData(std::vector<DemoRtm> rtm, std::vector<DemoNews> news, std::vector<DemoNode> nodes,
                 std::vector<DemoLink> links, std::vector<DemoName> names, std::vector<DemoTrafficLink> trafficLinks);
    void SetTrafficLinks(std::vector<DemoTrafficLink> trafficLinks) { m_trafficLinks = std::move(trafficLinks); }
    // Batch number n (1, 2, ...) received at the given time (seconds since 1970).
    std::unique_ptr<TrafficBatch> Make(std::uint32_t n, std::uint32_t now) const;

private:
    // The earliest start of the received messages, or without one a time of the day of now.
    std::uint32_t FirstStart(std::uint32_t now) const;
    const char16_t* Keep(TrafficBatch& b, std::u16string text) const;
    const std::uint32_t* KeepLinks(TrafficBatch& b, std::vector<std::uint32_t> ids) const;
    std::vector<std::uint32_t> TrafficLinksOf(std::uint32_t mapLink) const;
    // The map link whose middle is the position; -1 when none.
    int LinkAt(std::int32_t lon, std::int32_t lat) const;

    std::vector<DemoRtm> m_rtm;
    std::vector<DemoNews> m_news;
    std::vector<DemoNode> m_nodes;
    std::vector<DemoLink> m_links;
    std::vector<DemoName> m_names;
    std::vector<DemoTrafficLink> m_trafficLinks;
};
