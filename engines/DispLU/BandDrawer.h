#pragma once
// Draws a map frame in horizontal bands at once, one thread a band, each band with a painter of its
// own. The frame is laid out once (so labels and places are put where a single painter puts them)
// and every painter paints from that layout only what lies in its band's rows: the picture equals
// the one MapPainter::Draw paints alone, for about the CPU of one painter. The threads wait between
// frames.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <cairo.h>

#include "MapPainter.h"

class BandDrawer {
public:
    // bands: 1 draws on the calling thread alone.
    explicit BandDrawer(int bands);
    ~BandDrawer();
    BandDrawer(const BandDrawer&) = delete;
    BandDrawer& operator=(const BandDrawer&) = delete;

    // The label typeface of every band's painter (see MapPainter::SetFont).
    bool SetFont(const char* hostPath);
    // Draws frame into surface (an RGB24 image surface), as MapPainter::Draw does: the whole frame,
    // or only the pixels inside areas.
    void Draw(cairo_surface_t* surface, const DemoMap& map, const MapFrame& frame);
    void Draw(cairo_surface_t* surface, const DemoMap& map, const MapFrame& frame,
              const std::vector<MapPainter::Area>& areas);
    int Bands() const { return static_cast<int>(m_painters.size()); }

private:
    // Paints band b of the current job onto a surface of its own over the job's pixels.
    void DrawBand(int b);
    void Work(int b);

    std::vector<std::unique_ptr<MapPainter>> m_painters;
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_start;
    std::condition_variable m_done;
    unsigned m_nJob = 0;  // counts the frames handed to the threads
    int m_nPending = 0;   // bands of the current frame not painted yet
    bool m_bStop = false;
    // The current frame.
    unsigned char* m_pData = nullptr;
    int m_nWidth = 0, m_nHeight = 0, m_nStride = 0;
    const DemoMap* m_pMap = nullptr;
    const MapFrame* m_pFrame = nullptr;
    const MapLayout* m_pLayout = nullptr;
    std::vector<MapPainter::Area> m_areas;
    int m_nTop = 0, m_nBottom = 0; // the rows the areas span
};
