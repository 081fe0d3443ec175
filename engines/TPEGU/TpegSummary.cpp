// The traffic summary of the stand-in: section lists made from the road network, and the summary
// picture of a section: one row per road section it covers (at most ten), each link a block in the
// colour of its traffic at the time asked for (DemoTraffic.h; live traffic without a time).
#include "TpegEngine.h"

#include <algorithm>
#include <string>

#include "DemoTraffic.h"

namespace {

constexpr int kImageWidth = 720;
constexpr int kRowHeight = 30;
constexpr int kRowGap = 8;
constexpr int kMargin = 16;
constexpr std::size_t kMaxRows = 10;
constexpr COLORREF kPanel = RGB(0x14, 0x2A, 0x40);
constexpr COLORREF kFrame = RGB(0xE0, 0xE8, 0xF0);
// Free, slow, jammed.
constexpr COLORREF kBands[3] = {RGB(0x30, 0xC0, 0x50), RGB(0xF0, 0xC0, 0x20), RGB(0xE0, 0x30, 0x30)};

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    RECT r{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

} // namespace

int TpegEngine::LoadSectionList(int key)
{
    std::lock_guard lock(m_lock);
    if (!m_bOpen) {
        m_sectionList.clear();
        return 0;
    }
    return m_sections.Build(key, m_sectionList) ? 1 : 0;
}

const TrafficRegionNode* TpegEngine::GetSectionList()
{
    std::lock_guard lock(m_lock);
    return m_sectionList.empty() ? nullptr : m_sectionList.data();
}

int TpegEngine::DrawSummaryImage(int sectionId, HDC windowDc, HDC memoryDc, const char* timeText, int* width,
                                 int* height)
{
    std::lock_guard lock(m_lock);
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    ReleaseSectionImage();
    if (!m_bOpen || !memoryDc)
        return 0;
    std::vector<std::vector<std::uint32_t>> rows = m_sections.Rows(sectionId);
    if (rows.empty())
        return 0;
    if (rows.size() > kMaxRows)
        rows.resize(kMaxRows);
    const int hour = DemoTrafficHour(timeText ? std::string(timeText) : std::string());
    const int h = 2 * kMargin + static_cast<int>(rows.size()) * (kRowHeight + kRowGap) - kRowGap;
    m_hSectionImage = CreateCompatibleBitmap(windowDc ? windowDc : memoryDc, kImageWidth, h);
    if (!m_hSectionImage)
        return 0;
    m_hSectionImageOld = SelectObject(memoryDc, m_hSectionImage);
    m_hSectionImageDc = memoryDc;
    Fill(memoryDc, 0, 0, kImageWidth, h, kFrame);
    Fill(memoryDc, 2, 2, kImageWidth - 2, h - 2, kPanel);
    const int inner = kImageWidth - 2 * kMargin;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int top = kMargin + static_cast<int>(r) * (kRowHeight + kRowGap);
        const std::vector<std::uint32_t>& links = rows[r];
        for (std::size_t k = 0; k < links.size(); ++k) {
            const int left = kMargin + inner * static_cast<int>(k) / static_cast<int>(links.size());
            const int right = kMargin + inner * static_cast<int>(k + 1) / static_cast<int>(links.size());
            const int band = std::clamp(DemoTrafficBand(links[k], hour), 0, 2);
            // One pixel between the links of a row.
            Fill(memoryDc, left, top, std::max(left + 1, right - 1), top + kRowHeight, kBands[band]);
        }
    }
    if (width)
        *width = kImageWidth;
    if (height)
        *height = h;
    return 1;
}

int TpegEngine::ReleaseSummaryImage(int, HDC, HDC memoryDc, int)
{
    std::lock_guard lock(m_lock);
    if (!m_hSectionImage || (memoryDc && memoryDc != m_hSectionImageDc))
        return 0;
    ReleaseSectionImage();
    return 1;
}

// The DC gets back what it held; the picture is freed.
void TpegEngine::ReleaseSectionImage()
{
    if (m_hSectionImageDc && m_hSectionImageOld)
        SelectObject(m_hSectionImageDc, m_hSectionImageOld);
    if (m_hSectionImage)
        DeleteObject(m_hSectionImage);
    m_hSectionImage = nullptr;
    m_hSectionImageOld = nullptr;
    m_hSectionImageDc = nullptr;
}
