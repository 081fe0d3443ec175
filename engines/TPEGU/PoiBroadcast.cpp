#include "PoiBroadcast.h"

#include "DemoFile.h"
#include "EngineModule.h"
#include "base/DebugLog.h"
#include "platform/HostFile.h"

#include <string_view>

bool PoiBroadcast::Load(const std::u16string& devicePath)
{
    m_places.clear();
    m_pictures.clear();
    m_bHeld = false;
    DemoFile file;
    if (EngineLoad(file, devicePath.c_str(), "TPP1") != DEMO_OK)
        return false;
    const DemoFile::Section* places = file.Find("TPOI");
    if (!places || places->count == 0 || places->recordSize == 0)
        return false;
    m_hostPath = EngineHostPath(devicePath.c_str());
    m_dataVersion = file.DataVersion();
    m_placeSize = places->recordSize;
    const std::uint8_t* first = file.Record("TPOI", 0);
    m_places.assign(first, first + static_cast<std::size_t>(places->count) * places->recordSize);
    if (const DemoFile::Section* pictures = file.Find("JPEG"); pictures && pictures->count)
        m_pictures.assign(file.Data() + pictures->offset,
                          file.Data() + pictures->offset + std::size_t{pictures->count} * pictures->recordSize);
    return true;
}

std::vector<std::uint8_t> PoiBroadcast::FileOfBatch(std::uint32_t batch) const
{
    const std::size_t count = m_placeSize ? m_places.size() / m_placeSize : 0;
    std::vector<std::uint8_t> order;
    order.reserve(m_places.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = ((batch + i) % count) * m_placeSize;
        order.insert(order.end(), m_places.begin() + static_cast<std::ptrdiff_t>(from),
                     m_places.begin() + static_cast<std::ptrdiff_t>(from + m_placeSize));
    }
    DemoWriter writer("TPP1", m_dataVersion);
    writer.Add("TPOI", m_placeSize, order.data(), static_cast<std::uint32_t>(count));
    writer.Add("JPEG", 1, m_pictures.data(), static_cast<std::uint32_t>(m_pictures.size()));
    return writer.Finish();
}

bool PoiBroadcast::Write(std::uint32_t batch)
{
    const std::vector<std::uint8_t> bytes = FileOfBatch(batch);
    // Replaced whole, so that the search engine never opens half a file.
    const int error = ReplaceHostFile(
        m_hostPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0644);
    if (error != 0)
        DebugLog(u"TPEGU: traffic POI file not written (%d): the last one stays\n", error);
    return error == 0;
}

void PoiBroadcast::Receive(std::uint32_t batch)
{
    if (!Loaded())
        return;
    if (m_holds > 0) {
        m_bHeld = true;
        m_heldBatch = batch;
        return;
    }
    Write(batch);
}

void PoiBroadcast::SetAccess(int access)
{
    if (access != 0) {
        ++m_holds;
        return;
    }
    if (m_holds == 0)
        return;
    if (--m_holds == 0 && m_bHeld && Loaded()) {
        m_bHeld = false;
        Write(m_heldBatch);
    }
}
