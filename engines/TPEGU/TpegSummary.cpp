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

// The picture fills the summary screen's box under its road classes (800 x 360 at y 118; the full
// view centres it in a taller box), so that what it draws keeps clear of the screen's overlay: the
// time label on its top left (x 8-400, to y 18), the time button in its top right corner (x 676-796,
// to y 54), the favourite button in its lower right corner (x 650-766 from y 302), and the zoom keys
// of the pictures that have them.
constexpr int kImageWidth = 800;
constexpr int kImageHeight = 360;
constexpr int kListLeft = 40;
constexpr int kListTop = 56;
constexpr int kMargin = 12;
constexpr int kTitleHeight = 34;
constexpr int kRowHeight = 32;
constexpr int kRowGap = 6;
constexpr int kLegendHeight = 24;
constexpr int kDetailHeight = 30;
// At most five rows: the rows then end above the favourite button's corner.
constexpr std::size_t kMaxRows = 5;
// Columns of a row (from kListLeft): the name, the bar of pieces, the state and speed.
constexpr int kNameLeft = 16, kNameRight = 318;
constexpr int kBarLeft = 326, kBarRight = 540;
constexpr int kStateLeft = 552, kStateRight = 704;
constexpr COLORREF kPanel = RGB(0x14, 0x2A, 0x40);
constexpr COLORREF kFrame = RGB(0xE0, 0xE8, 0xF0);
constexpr COLORREF kText = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kDimText = RGB(0xC8, 0xD4, 0xE0);
constexpr COLORREF kTileFace = RGB(0x08, 0x16, 0x24);
// Free, slow, jammed.
constexpr COLORREF kBands[3] = {RGB(0x30, 0xC0, 0x50), RGB(0xF0, 0xC0, 0x20), RGB(0xE0, 0x30, 0x30)};
constexpr const char16_t* kBandNames[3] = {u"원활", u"서행", u"정체"};

// The pictures over which the summary screen lays zoom keys (48 x 48; key k opens entry k + 1 of
// the road class's list): each key stands on its own row's tile, the row's text running from the
// key to the tile's far edge, on the side where no other key, tile or overlay is.
constexpr int kKey = 48;
struct KeyTile {
    int keyX, keyY;  // the key's top left in the picture
    bool textLeft;   // the text left of the key (else right of it)
    int edge;        // where the text ends on that side
};
struct KeyedPicture {
    int id;
    int titleLeft, titleTop, titleRight;
    int legendLeft, legendTop;
    KeyTile tiles[4];
    int count;
};
constexpr KeyedPicture kKeyedPictures[] = {
    // 부산 교량: keys at (625, 180), (410, 410), (205, 235) of the screen.
    {5001, 16, 26, 380, 300, 190, {{625, 62, true, 400}, {410, 292, true, 184}, {205, 117, true, 14}}, 3},
    // 부산 도시고속: (396, 168), (148, 358), (137, 179), (622, 136).
    {5002, 16, 20, 440, 16, 160,
     {{396, 50, true, 212}, {148, 240, false, 422}, {137, 61, true, 14}, {622, 18, true, 468}}, 4},
    // 고속도로 전체: (220, 141).
    {8001, 16, 96, 640, 16, 140, {{220, 23, false, 494}}, 1},
};

const KeyedPicture* FindKeyedPicture(int id)
{
    for (const KeyedPicture& k : kKeyedPictures)
        if (k.id == id)
            return &k;
    return nullptr;
}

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

std::u16string WhenText(int hour)
{
    if (hour < 0)
        return u"실시간";
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", hour);
    return Ascii(digits) + u"시 예측";
}

std::u16string SpeedText(int kmh)
{
    return Ascii((std::to_string(kmh) + "km/h").c_str());
}

// The row's pieces as a bar by their length, one pixel apart, each in its traffic's colour.
void Bar(HDC dc, const TrafficSections::Row& row, int hour, int left, int top, int right, int bottom)
{
    double all = 0;
    for (const TrafficSections::Piece& p : row.pieces)
        all += p.metres;
    double done = 0;
    const int span = right - left;
    for (const TrafficSections::Piece& p : row.pieces) {
        const int from = left + static_cast<int>(span * done / std::max(all, 1.0));
        done += p.metres;
        const int to = left + static_cast<int>(span * done / std::max(all, 1.0));
        const int band = std::clamp(DemoTrafficBand(p.trafficLink, hour), 0, 2);
        Fill(dc, from, top, std::max(from + 1, to - 1), bottom, kBands[band]);
    }
}

// The legend: the three colours and what they mean.
void Legend(HDC dc, int left, int top)
{
    int x = left;
    for (int band = 0; band < 3; ++band) {
        Fill(dc, x, top + 5, x + 14, top + 19, kBands[band]);
        Text(dc, kBandNames[band], x + 20, top, x + 80, top + kLegendHeight, 16, false, kDimText, DT_LEFT);
        x += 86;
    }
}

// A zoom key's row: a framed tile under the key and beside it the road, the stretch, the state,
// the speed and the bar.
void KeyRow(HDC dc, const KeyTile& tile, const TrafficSections::Row& row, int hour)
{
    const int top = tile.keyY - 4, bottom = tile.keyY + kKey + 4;
    const int left = tile.textLeft ? tile.edge - 6 : tile.keyX - 4;
    const int right = tile.textLeft ? tile.keyX + kKey + 4 : tile.edge + 6;
    Fill(dc, left, top, right, bottom, kFrame);
    Fill(dc, left + 1, top + 1, right - 1, bottom - 1, kTileFace);
    const int textLeft = tile.textLeft ? tile.edge : tile.keyX + kKey + 6;
    const int textRight = tile.textLeft ? tile.keyX - 6 : tile.edge;
    const std::size_t space = row.name.find(u' ');
    const std::u16string road = row.name.substr(0, space);
    const std::u16string stretch = space == std::u16string::npos ? std::u16string() : row.name.substr(space + 1);
    Text(dc, road, textLeft, top + 2, textRight, top + 20, 16, true, kText, DT_LEFT);
    Text(dc, stretch, textLeft, top + 19, textRight, top + 37, 15, false, kDimText, DT_LEFT);
    const RowTraffic t = TrafficOf(row, hour);
    Text(dc, kBandNames[t.band], textLeft, top + 36, textLeft + 36, top + 54, 15, true, kBands[t.band], DT_LEFT);
    Text(dc, SpeedText(t.kmh), textLeft + 38, top + 36, textLeft + 120, top + 54, 15, false, kText, DT_LEFT);
    if (textRight - textLeft - 124 >= 40)
        Bar(dc, row, hour, textLeft + 124, top + 41, textRight, top + 49);
}

// The rows beside the zoom keys of a picture that has them.
void DrawKeyedPicture(HDC dc, const KeyedPicture& keyed, const TrafficSections::Picture& picture, int hour)
{
    Text(dc, picture.title + u" · " + WhenText(hour), keyed.titleLeft, keyed.titleTop, keyed.titleRight,
         keyed.titleTop + 26, 19, true, kText, DT_LEFT);
    for (std::size_t k = 0; k < picture.rows.size() && k < static_cast<std::size_t>(keyed.count); ++k)
        KeyRow(dc, keyed.tiles[k], picture.rows[k], hour);
    Legend(dc, keyed.legendLeft, keyed.legendTop);
}

// A list of rows under the title, the legend below them.
void DrawListPicture(HDC dc, const TrafficSections::Picture& picture, int hour)
{
    const bool single = picture.rows.size() == 1;
    const int x0 = kListLeft, y0 = kListTop;
    const int rows = static_cast<int>(picture.rows.size());
    const int rowsTop = y0 + kTitleHeight + 8;
    const int rowsBottom = rowsTop + rows * (kRowHeight + kRowGap) - kRowGap;
    const int detailBottom = rowsBottom + (single ? kDetailHeight : 0);

    // The title and the time the colours are for.
    Text(dc, picture.title, x0 + kNameLeft, y0, x0 + kStateLeft + 20, y0 + kTitleHeight, 21, true, kText, DT_LEFT);
    Text(dc, WhenText(hour), x0 + kStateLeft, y0, x0 + kStateRight, y0 + kTitleHeight, 18, false, kDimText,
         DT_RIGHT);
    Fill(dc, x0 + kNameLeft, y0 + kTitleHeight + 2, x0 + kStateRight, y0 + kTitleHeight + 3, kDimText);

    RowTraffic total;
    for (int r = 0; r < rows; ++r) {
        const TrafficSections::Row& row = picture.rows[static_cast<std::size_t>(r)];
        const int top = rowsTop + r * (kRowHeight + kRowGap);
        Text(dc, row.name, x0 + kNameLeft, top, x0 + kNameRight, top + kRowHeight, 17, false, kText, DT_LEFT);
        Bar(dc, row, hour, x0 + kBarLeft, top + 4, x0 + kBarRight, top + kRowHeight - 4);
        const RowTraffic t = TrafficOf(row, hour);
        total.metres += t.metres;
        total.hours += t.hours;
        Text(dc, kBandNames[t.band], x0 + kStateLeft, top, x0 + kStateRight, top + kRowHeight, 18, true,
             kBands[t.band], DT_LEFT);
        Text(dc, SpeedText(t.kmh), x0 + kStateLeft, top, x0 + kStateRight, top + kRowHeight, 18, false, kText,
             DT_RIGHT);
    }
    if (single && total.hours > 0) {
        char detail[64];
        const int minutes = std::max(1, static_cast<int>(total.hours * 60 + 0.5));
        std::snprintf(detail, sizeof detail, "%.1fkm", total.metres / 1000.0);
        const std::u16string text = u"길이 " + Ascii(detail) + u" · 통과 약 " + Ascii(std::to_string(minutes).c_str()) + u"분";
        // Left of the favourite button's corner.
        Text(dc, text, x0 + kNameLeft, rowsBottom, 640, detailBottom, 17, false, kDimText, DT_LEFT);
    }
    Legend(dc, x0 + kNameLeft, detailBottom + 8);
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
    const KeyedPicture* keyed = FindKeyedPicture(sectionId);
    // A picture with zoom keys shows the sections its keys open, one row each.
    TrafficSections::Picture picture =
        keyed ? m_sections.Describe(sectionId, static_cast<std::size_t>(keyed->count), false)
              : m_sections.Describe(sectionId, kMaxRows);
    if (picture.rows.empty())
        return 0;
    const std::string time = timeText ? std::string(timeText) : std::string();
    const int hour = DemoTrafficHour(time);
    m_hSectionImage = CreateCompatibleBitmap(windowDc ? windowDc : memoryDc, kImageWidth, kImageHeight);
    if (!m_hSectionImage)
        return 0;
    m_hSectionImageOld = SelectObject(memoryDc, m_hSectionImage);
    m_hSectionImageDc = memoryDc;
    // No frame: the picture fills the box, and the time label stands on its top left.
    Fill(memoryDc, 0, 0, kImageWidth, kImageHeight, kPanel);
    if (keyed)
        DrawKeyedPicture(memoryDc, *keyed, picture, hour);
    else
        DrawListPicture(memoryDc, picture, hour);
    if (width)
        *width = kImageWidth;
    if (height)
        *height = kImageHeight;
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
