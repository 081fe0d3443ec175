#include "BandDrawer.h"
#include "platform/HeapTrim.h"

#include <algorithm>

#include <malloc.h>

BandDrawer::BandDrawer(int bands)
{
    // Cairo takes and frees scratch memory of up to megabytes for every stroke it draws. glibc
    // would hand the freed top of each thread's heap back to the kernel every time (with TLB
    // flushes on every core the process runs on), which costs more than the drawing: the
    // program's own policy (HeapTrim), set here too for a process that draws without it. Larger
    // values cost the navigator its memory: with blocks up to 16 MB from the heaps and 64 MB of
    // free memory kept in each, a million-place search peaked 15 MB higher.
    mallopt(M_MMAP_THRESHOLD, HeapTrim::kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, HeapTrim::kTrimBytes);
    bands = std::max(1, bands);
    for (int b = 0; b < bands; ++b)
        m_painters.push_back(std::make_unique<MapPainter>());
    for (int b = 1; b < bands; ++b)
        m_threads.emplace_back([this, b] { Work(b); });
}

BandDrawer::~BandDrawer()
{
    {
        std::lock_guard lock(m_lock);
        m_bStop = true;
    }
    m_start.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

bool BandDrawer::SetFont(const char* hostPath)
{
    bool ok = true;
    for (auto& painter : m_painters)
        ok = painter->SetFont(hostPath) && ok;
    return ok;
}

void BandDrawer::Draw(cairo_surface_t* surface, const DemoMap& map, const MapFrame& frame)
{
    Draw(surface, map, frame, {{frame.left, frame.top, frame.left + frame.width, frame.top + frame.height}});
}

void BandDrawer::Draw(cairo_surface_t* surface, const DemoMap& map, const MapFrame& frame,
                      const std::vector<MapPainter::Area>& areas)
{
    if (areas.empty())
        return;
    cairo_surface_flush(surface);
    {
        std::lock_guard lock(m_lock);
        m_areas = areas;
        m_nTop = areas.front().top;
        m_nBottom = areas.front().bottom;
        for (const MapPainter::Area& a : areas) {
            m_nTop = std::min(m_nTop, a.top);
            m_nBottom = std::max(m_nBottom, a.bottom);
        }
        m_pData = cairo_image_surface_get_data(surface);
        m_nWidth = cairo_image_surface_get_width(surface);
        m_nHeight = cairo_image_surface_get_height(surface);
        m_nStride = cairo_image_surface_get_stride(surface);
        m_pMap = &map;
        m_pFrame = &frame;
        // One layout for every band (the first band's painter keeps it).
        m_pLayout = &m_painters[0]->Lay(map, frame);
        m_nPending = Bands() - 1;
        ++m_nJob;
    }
    m_start.notify_all();
    DrawBand(0);
    {
        std::unique_lock lock(m_lock);
        m_done.wait(lock, [&] { return m_nPending == 0; });
        m_pMap = nullptr;
        m_pFrame = nullptr;
        m_pLayout = nullptr;
    }
    cairo_surface_mark_dirty(surface);
}

void BandDrawer::DrawBand(int b)
{
    const int n = Bands();
    const int top = m_nTop + (m_nBottom - m_nTop) * b / n;
    const int bottom = m_nTop + (m_nBottom - m_nTop) * (b + 1) / n;
    std::vector<MapPainter::Area> rows;
    for (const MapPainter::Area& a : m_areas)
        if (std::max(a.top, top) < std::min(a.bottom, bottom))
            rows.push_back({a.left, std::max(a.top, top), a.right, std::min(a.bottom, bottom)});
    // A surface of the band's own over the shared pixels: the bands paint disjoint rows.
    cairo_surface_t* band = cairo_image_surface_create_for_data(m_pData, CAIRO_FORMAT_RGB24, m_nWidth, m_nHeight,
                                                               m_nStride);
    // One rectangle at a time: Cairo rasterises within a single rectangle exactly as without it.
    for (const MapPainter::Area& a : rows)
        m_painters[b]->Paint(band, *m_pMap, *m_pFrame, *m_pLayout, {a});
    cairo_surface_destroy(band);
}

void BandDrawer::Work(int b)
{
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_lock);
            m_start.wait(lock, [&] { return m_bStop || m_nJob != seen; });
            if (m_bStop)
                return;
            seen = m_nJob;
        }
        DrawBand(b);
        {
            std::lock_guard lock(m_lock);
            --m_nPending;
        }
        m_done.notify_one();
    }
}
