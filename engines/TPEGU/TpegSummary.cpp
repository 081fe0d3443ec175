// The traffic summary of the stand-in: section lists made from the road network and the regional
// roads, and the summary picture of a section: its title and time, one row per road section it
// covers (at most five; one per road when there are more) with the section's name, its pieces in
// the colours of their traffic at the time asked for (DemoTraffic.h; live traffic without a time),
// its state and average speed, and the colours' legend; a single section adds its length and the
// time to drive it.
#include "TpegEngine.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "DemoTraffic.h"

namespace {

constexpr int kImageWidth = 720;
constexpr int kMargin = 12;
constexpr int kTitleHeight = 34;
constexpr int kRowHeight = 32;
constexpr int kRowGap = 6;
constexpr int kLegendHeight = 24;
constexpr int kDetailHeight = 30;
// At most five rows: the picture then leaves the lower right corner of the box above the road
// classes free for the favourite button.
constexpr std::size_t kMaxRows = 5;
// Columns of a row: the name, the bar of pieces, the state and speed.
constexpr int kNameLeft = 16, kNameRight = 318;
constexpr int kBarLeft = 326, kBarRight = 540;
constexpr int kStateLeft = 552, kStateRight = 704;
constexpr COLORREF kPanel = RGB(0x14, 0x2A, 0x40);
constexpr COLORREF kFrame = RGB(0xE0, 0xE8, 0xF0);
constexpr COLORREF kText = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kDimText = RGB(0xC8, 0xD4, 0xE0);
// Free, slow, jammed.
constexpr COLORREF kBands[3] = {RGB(0x30, 0xC0, 0x50), RGB(0xF0, 0xC0, 0x20), RGB(0xE0, 0x30, 0x30)};
constexpr const char16_t* kBandNames[3] = {u"원활", u"서행", u"정체"};

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    RECT r{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Text on one line in the box, in a font of that pixel height, cut with an ellipsis when too long.
void Text(HDC dc, const std::u16string& text, int left, int top, int right, int bottom, int height, bool bold,
          COLORREF colour, UINT align)
{
    LOGFONT lf{};
    lf.lfHeight = -height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    RECT r{left, top, right, bottom};
    DrawText(dc, text.c_str(), -1, &r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
    DeleteObject(font);
}

// A row's traffic: its speed (the length over the time to drive it) and its state by the speed's
// share of the limit.
struct RowTraffic {
    int kmh = 0;
    int band = 0;
    double metres = 0;
    double hours = 0;
};

RowTraffic TrafficOf(const TrafficSections::Row& row, int hour)
{
    RowTraffic t;
    double limitMetres = 0;
    for (const TrafficSections::Piece& p : row.pieces) {
        const int band = std::clamp(DemoTrafficBand(p.trafficLink, hour), 0, 2);
        const double kmh = std::max(1.0, p.speedLimit * DemoTrafficSpeedShare(band));
        t.metres += p.metres;
        t.hours += p.metres / 1000.0 / kmh;
        limitMetres += static_cast<double>(p.speedLimit) * p.metres;
    }
    if (t.hours <= 0 || t.metres <= 0)
        return t;
    const double speed = t.metres / 1000.0 / t.hours;
    t.kmh = static_cast<int>(speed + 0.5);
    const double share = speed / (limitMetres / t.metres);
    t.band = share >= 0.75 ? 0 : share >= 0.4 ? 1 : 2;
    return t;
}

std::u16string Ascii(const char* text)
{
    return std::u16string(text, text + std::char_traits<char>::length(text));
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
    TrafficSections::Picture picture = m_sections.Describe(sectionId, kMaxRows);
    if (picture.rows.empty())
        return 0;
    const bool single = picture.rows.size() == 1;
    const std::string time = timeText ? std::string(timeText) : std::string();
    const int hour = DemoTrafficHour(time);
    const int rows = static_cast<int>(picture.rows.size());
    const int rowsTop = kMargin + kTitleHeight + 8;
    const int rowsBottom = rowsTop + rows * (kRowHeight + kRowGap) - kRowGap;
    const int detailBottom = rowsBottom + (single ? kDetailHeight : 0);
    const int h = detailBottom + 8 + kLegendHeight + kMargin;
    m_hSectionImage = CreateCompatibleBitmap(windowDc ? windowDc : memoryDc, kImageWidth, h);
    if (!m_hSectionImage)
        return 0;
    m_hSectionImageOld = SelectObject(memoryDc, m_hSectionImage);
    m_hSectionImageDc = memoryDc;
    Fill(memoryDc, 0, 0, kImageWidth, h, kFrame);
    Fill(memoryDc, 2, 2, kImageWidth - 2, h - 2, kPanel);

    // The title and the time the colours are for.
    std::u16string whenText = u"실시간";
    if (hour >= 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02d", hour);
        whenText = Ascii(digits) + u"시 예측";
    }
    Text(memoryDc, picture.title, kNameLeft, kMargin, kStateLeft + 20, kMargin + kTitleHeight, 21, true, kText, DT_LEFT);
    Text(memoryDc, whenText, kStateLeft, kMargin, kStateRight, kMargin + kTitleHeight, 18, false, kDimText, DT_RIGHT);
    Fill(memoryDc, kNameLeft, kMargin + kTitleHeight + 2, kStateRight, kMargin + kTitleHeight + 3, kDimText);

    RowTraffic total;
    for (int r = 0; r < rows; ++r) {
        const TrafficSections::Row& row = picture.rows[static_cast<std::size_t>(r)];
        const int top = rowsTop + r * (kRowHeight + kRowGap);
        Text(memoryDc, row.name, kNameLeft, top, kNameRight, top + kRowHeight, 17, false, kText, DT_LEFT);
        // The pieces by their length, one pixel apart.
        double all = 0;
        for (const TrafficSections::Piece& p : row.pieces)
            all += p.metres;
        double done = 0;
        const int span = kBarRight - kBarLeft;
        for (const TrafficSections::Piece& p : row.pieces) {
            const int left = kBarLeft + static_cast<int>(span * done / std::max(all, 1.0));
            done += p.metres;
            const int right = kBarLeft + static_cast<int>(span * done / std::max(all, 1.0));
            const int band = std::clamp(DemoTrafficBand(p.trafficLink, hour), 0, 2);
            Fill(memoryDc, left, top + 4, std::max(left + 1, right - 1), top + kRowHeight - 4, kBands[band]);
        }
        const RowTraffic t = TrafficOf(row, hour);
        total.metres += t.metres;
        total.hours += t.hours;
        Text(memoryDc, kBandNames[t.band], kStateLeft, top, kStateRight, top + kRowHeight, 18, true, kBands[t.band],
             DT_LEFT);
        Text(memoryDc, Ascii((std::to_string(t.kmh) + "km/h").c_str()), kStateLeft, top, kStateRight,
             top + kRowHeight, 18, false, kText, DT_RIGHT);
    }
    if (single && total.hours > 0) {
        char detail[64];
        const int minutes = std::max(1, static_cast<int>(total.hours * 60 + 0.5));
        std::snprintf(detail, sizeof detail, "%.1fkm", total.metres / 1000.0);
        const std::u16string text = u"길이 " + Ascii(detail) + u" · 통과 약 " + Ascii(std::to_string(minutes).c_str()) + u"분";
        Text(memoryDc, text, kNameLeft, rowsBottom, kStateRight, detailBottom, 17, false, kDimText, DT_LEFT);
    }

    // The legend: the three colours and what they mean.
    const int legendTop = detailBottom + 8;
    int x = kNameLeft;
    for (int band = 0; band < 3; ++band) {
        Fill(memoryDc, x, legendTop + 5, x + 14, legendTop + 19, kBands[band]);
        Text(memoryDc, kBandNames[band], x + 20, legendTop, x + 80, legendTop + kLegendHeight, 16, false, kDimText,
             DT_LEFT);
        x += 86;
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
