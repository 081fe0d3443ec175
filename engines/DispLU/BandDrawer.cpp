#include "BandDrawer.h"

#include <algorithm>

#include <malloc.h>

BandDrawer::BandDrawer(int bands)
{
    // Cairo takes and frees scratch memory of up to megabytes for every stroke it draws. glibc
    // would hand the freed top of each thread's heap back to the kernel every time (with TLB
    // flushes on every core the process runs on), which costs more than the drawing: freed memory
    // is kept for the next frame up to 64 MB, and blocks up to 16 MB come from the heaps.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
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
    cairo_surface_flush(surface);
    {
        std::lock_guard lock(m_lock);
        m_pData = cairo_image_surface_get_data(surface);
        m_nWidth = cairo_image_surface_get_width(surface);
        m_nHeight = cairo_image_surface_get_height(surface);
        m_nStride = cairo_image_surface_get_stride(surface);
        m_pMap = &map;
        m_pFrame = &frame;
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
    }
    cairo_surface_mark_dirty(surface);
}

void BandDrawer::DrawBand(int b)
{
    const MapFrame& f = *m_pFrame;
    const int n = Bands();
    const int top = f.top + f.height * b / n;
    const int bottom = f.top + f.height * (b + 1) / n;
    // A surface of the band's own over the shared pixels: the bands paint disjoint rows.
    cairo_surface_t* band = cairo_image_surface_create_for_data(m_pData, CAIRO_FORMAT_RGB24, m_nWidth, m_nHeight,
                                                               m_nStride);
    m_painters[b]->Draw(band, *m_pMap, f, top, bottom);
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
