// The painters of the map-screen popups the owner draw hands over: the place row of a search
// result (with fuel prices), the fuel-price row, the photo item of the driving-information panel,
// the traffic-message detail, the along-route target distance and the simulation progress bar.
// Every working text is formatted and copied within its own size and always terminated.
#include "app/CMainFrame.h"
#include "base/ByteOrder.h"
#include "base/CResImage.h"
#include "base/Geometry.h"
#include "base/KstTime.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "modules/IGraphics.h"
#include "modules/IMapDisplay.h"
#include "modules/TextFit.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "platform/Text.h"

#include <cstring>

namespace {

constexpr const char16_t* kFuelNames[5] = {u"고급휘발유", u"휘발유", u"경유", u"실내등유", u"LPG"};
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGreen = 0x00FF00;

bool PricesOff(int mode)
{
    return mode == 1 || mode == 90 || mode == 91 || mode == 99;
}

// The map cursor: the car while the map follows it.
LonLat CursorPosition()
{
    LonLat cursor{};
    if (IMapDisplay* display = g_Modules.Display())
        display->GetCursorPos(0, &cursor);
    return cursor;
}

// Kilometres from one position to another.
double KmBetween(const LonLat& from, LONG lon, LONG lat)
{
    const LonLat at{lon, lat};
    return UtilGetDistance(&from, &at) * 1e-6;
}

double KmFromCursor(LONG lon, LONG lat) { return KmBetween(CursorPosition(), lon, lat); }

} // namespace

namespace {

// The fuel rows shared by the place row and the fuel-price row: objects 26.. names, 27.. prices.
bool DrawFuelRow(CMainFrame& f, int object, int left, int top, int right, int bottom)
{
    if (object < 26 || object > 39)
        return false;
    const int row = (object - 26) / 3;
    const int kind = (object - 26) % 3;
    if (kind == 2 || row >= f.m_SelectedOil.count || row >= 5)
        return true;
    const int fuel = f.m_SelectedOil.order[row];
    if (fuel < 0 || fuel >= 5)
        return true;
    const int sel = f.m_nSearchListSel;
    const bool cheapest = sel != -1 && (f.m_anCheapestOil[fuel] == sel || f.m_anCheapestOilAll[fuel] == sel);
    const COLORREF colour = cheapest ? kGreen : kWhite;
    if (kind == 0) {
        f.DrawTextBoxFit(kFuelNames[fuel], left, top, right, bottom, colour, 0, 16, 0, 0x10, 1);
    } else {
        char16_t price[16] = {};
        u16snprintf(price, std::size(price), u"%d원", static_cast<int>(f.m_SelectedOil.price[fuel]));
        f.DrawTextBoxFit(price, left, top, right, bottom, colour, 0, 16, 0, 0x10, 1);
    }
    return true;
}

} // namespace

void CMainFrame::DrawPlaceRow(int object, int left, int top, int right, int bottom, int fontSize)
{
    const int index = m_nSearchMode == 1 && m_nSearchListSel != -1 ? m_nSearchListSel : m_nSearchMarkerSel;
    if (!m_pSearchResults || index < 0 || index >= m_nSearchCount)
        return;
    const PoiSearchRecord& r = m_pSearchResults[index];
    // A result along the route is a place ahead of the car, and stepping to it centres the map on
    // it: its distance is the car's, not the map cursor's. While guidance runs the car is the
    // matched car; otherwise it stands where the search found the row, at the row's distance.
    const auto km = [&] {
        LonLat car{};
        if (m_nSearchMode != 1)
            return KmFromCursor(r.lon, r.lat);
        return GuidedCarPosition(&car) ? KmBetween(car, r.lon, r.lat) : r.dwDistance * 0.001;
    };
    char16_t name[33] = {};
    u16ncpy(name, std::size(name), r.szName, 32);
    if (object == 1 || object == 19) {
        // The title with its place in the list, within 40 units.
        char16_t title[40] = {};
        if (m_nSearchMode == 1)
            u16snprintf(title, std::size(title), u"[%d/%d] %s", m_nSearchListSel + 1, m_nSearchCount, name);
        else
            u16ncpy(title, std::size(title), name, 32);
        DrawTextBoxFit(title, left, top, right, bottom, kWhite, 0, fontSize, 0, 0x10, 1);
    } else if (object == 2) {
        char16_t third[31] = {};
        std::memcpy(third, m_PlaceInfo.block256, 30 * sizeof(char16_t));
        third[30] = 0;
        char16_t text[64] = {};
        if (third[0] == 0 || std::u16string(third) == u"정보없음" || u16len(third) <= 5)
            u16snprintf(text, std::size(text), u"[%0.1fKm]", km());
        else
            u16snprintf(text, std::size(text), u"%s [%0.1fKm]", third + 5, km());
        DrawTextBoxFit(text, left, top, right, bottom, kWhite, 0, fontSize, 0, 0x10, 1);
    } else if (object == 3) {
        if (!m_pPlacePhoto)
            return;
        if (IGraphics* g = g_Modules.Graphics())
            CResImage::StretchDib(m_pPlacePhoto, 24, &m_PlacePhotoHeader, g->GetDrawDC(), left, top, right - left,
                                  bottom - top, 0, 0, m_PlacePhotoHeader.biWidth,
                                  m_PlacePhotoHeader.biHeight < 0 ? -m_PlacePhotoHeader.biHeight
                                                                  : m_PlacePhotoHeader.biHeight);
    } else if (object == 20) {
        char16_t phone[24] = {};
        FormatRowPhone(r, phone, std::size(phone));
        char16_t text[64] = {};
        u16snprintf(text, std::size(text), u"%s [%0.1fKm]", phone, km());
        DrawTextBoxFit(text, left, top, right, bottom, kWhite, 0, fontSize, 0, 0x10, 1);
    } else if (!PricesOff(m_nTrafficMode)) {
        DrawFuelRow(*this, object, left, top, right, bottom);
    }
}

void CMainFrame::DrawOilPriceRow(int object, int left, int top, int right, int bottom, int fontSize)
{
    if (PricesOff(m_nTrafficMode))
        return;
    if (object == 19) {
        char16_t name[40] = {};
        u16ncpy(name, std::size(name), m_SelectedOil.name, 32);
        DrawTextBoxFit(name, left, top, right, bottom, kWhite, 0, fontSize, 0, 0x10, 1);
    } else if (object == 20) {
        char16_t phone[24] = {};
        const int area = m_SelectedOil.telArea;
        if (area != 0)
            u16snprintf(phone, std::size(phone), u"0%d) %03d-%04d", area, m_SelectedOil.telExchange & 0x3FFF,
                        m_SelectedOil.telLine);
        else if (m_SelectedOil.telExchange != 0 || m_SelectedOil.telLine != 0)
            u16snprintf(phone, std::size(phone), u"%d-%04d", m_SelectedOil.telExchange & 0x3FFF, m_SelectedOil.telLine);
        char16_t text[64] = {};
        u16snprintf(text, std::size(text), u"%s [%0.1fKm]", phone, m_SelectedOil.distance * 0.001);
        DrawTextBoxFit(text, left, top, right, bottom, kWhite, 0, fontSize, 0, 0x10, 1);
    } else {
        DrawFuelRow(*this, object, left, top, right, bottom);
    }
}

void CMainFrame::DrawPhotoItem(int object, int left, int top, int right, int bottom, int fontSize,
                               const char16_t* text)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g)
        return;
    if (object == 34) {
        if (m_pPlacePhoto) {
            const int h = m_PlacePhotoHeader.biHeight < 0 ? -m_PlacePhotoHeader.biHeight : m_PlacePhotoHeader.biHeight;
            g->DrawBitmapEx(m_pPlacePhoto, 24, &m_PlacePhotoHeader, left, top, right - left, bottom - top, 0, 0,
                            m_PlacePhotoHeader.biWidth, h, 0);
            return;
        }
        g->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        g->SetLineWidth(0.7f);
        g->FillRect(left, top, right, bottom, 0);
        DrawTextBoxFit(u"사진없음", left, top, right, bottom, kWhite, 0, fontSize, 0, 0x11, 1);
    } else if (object == 30) {
        char16_t name[30] = {};
        u16ncpy(name, std::size(name), m_PlaceInfo.text0, 64);
        DrawTextBoxFit(name, left, top, right, bottom, 0xD3D3D3, 0, 20, 0, 0x10, 1);
    } else if (object == 31) {
        char16_t third[31] = {};
        std::memcpy(third, m_PlaceInfo.block256, 30 * sizeof(char16_t));
        third[30] = 0;
        const char16_t* from = third;
        for (const char16_t* p = third; *p; ++p)
            if (*p >= u'0' && *p <= u'9') {
                from = p;
                break;
            }
        DrawTextBoxFit(from, left, top, right, bottom, 0xD3D3D3, 0, 18, 0, 0x10, 1);
    } else if (object == 32) {
        char16_t km[24] = {};
        u16snprintf(km, std::size(km), u"[%.1fKm]",
                    KmFromCursor(static_cast<LONG>(m_PlaceInfo.field328), static_cast<LONG>(m_PlaceInfo.field332)));
        DrawTextBoxFit(km, left, top, right, bottom, 0xD3D3D3, 0, 18, 0, 0x10, 1);
    } else if (object == 33 && text) {
        DrawTextBoxFit(text, left, top, right, bottom, 0xD3D3D3, 0, 16, 0, 0x100, 1);
    }
}

void CMainFrame::DrawRtmDetailItem(int object, int left, int top, int right, int bottom, int fontSize)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g || object < 3 || object > 5)
        return;
    RtmRecord rtm{};
    if (m_nCurSearchDetailByRtm == 1 || m_nCurSearchDetailByRtm == 2)
        GetSearchRtmRecord(&rtm);
    if (object == 3) {
        // The description within 128 units, whatever its length.
        char16_t text[128] = {};
        if (rtm.message)
            u16cpy(text, std::size(text), rtm.message);
        // Shortened only when four lines cannot hold it; a text that fits is drawn as it is.
        char16_t shown[128] = {};
        const bool shortened = EllipsizeText(g, fontSize, 0, (right - left - 6) * 4, shown, std::size(shown), text, 1) == 1;
        DrawTextBox(shortened ? shown : text, left, top, right, bottom, kWhite, kWhite, fontSize, 0, 0x110, 1);
        return;
    }
    const std::uint32_t seconds = object == 4 ? rtm.startTime : rtm.endTime;
    KstTm tm{};
    SecondsToKstTm(&tm, seconds);
    char16_t text[32] = {};
    u16snprintf(text, std::size(text), object == 4 ? u"%2d/%02d/%02d/%02d:%02d\n" : u"%2d/%02d/%02d/%02d:%02d",
                tm.year % 100, tm.month, tm.day, tm.hour, tm.minute);
    DrawTextBox(text, left, top, right, bottom, kWhite, kWhite, fontSize, 0, 0x11, 1);
}

// The distance label of the route POI of interest (0:27 over its box 0:26) with its marker, while
// the map shows the car guided on the route.
void CMainFrame::DrawOnRouteTargetDistance(int left, int top, int right, int bottom)
{
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    const bool snapshot = index >= 0 && index < kRGDataRing && g_Navi.RGData(index).CopyOut(block) == 1;
    if (!snapshot) {
        g_MugStage.SetObjectVisible(kMapMenu, 0, 26, FALSE);
        return;
    }
    if (m_nScreenState != 0 || !m_aOnRouteSearch.set || m_bMapPress)
        return;
    g_MugStage.SetObjectRangeVisible(kMapMenu, 0, 26, 27, TRUE);
    g_MugStage.SetObjectText(kMapMenu, 0, 27, u"");
    g_MugStage.SetObjectRangeVisible(kMapMenu, 0, 1, 2, TRUE);
    const std::uint32_t d = GetLE32(block + CRGData::RG_TARGET_DISTANCE);
    if (d != 0xFFFFFFFFu)
        DrawSearchMarker(static_cast<int>(m_aOnRouteSearch.kind), m_aOnRouteSearch.lon, m_aOnRouteSearch.lat,
                         m_aOnRouteSearch.category, 0, -1);
    // The marker objects are only lent for this drawing, whether or not the marker was drawn.
    g_MugStage.SetObjectRangeVisible(kMapMenu, 0, 1, 2, FALSE);
    IGraphics* g = g_Modules.Graphics();
    if (d == 0 || d == 0xFFFFFFFFu || !g) {
        g_MugStage.SetObjectVisible(kMapMenu, 0, 26, FALSE);
        return;
    }
    char16_t text[16] = {};
    if (d < 1000)
        u16snprintf(text, std::size(text), u"%dm", static_cast<int>(d));
    else if (d * 0.001 < 1000.0)
        u16snprintf(text, std::size(text), u"%0.1fkm", d * 0.001);
    else
        u16snprintf(text, std::size(text), u"%dkm", static_cast<int>(d / 1000));
    g->SetFontSize(15);
    g->SetTextColor(kWhite);
    g->SetTextBackColor(0);
    g->SetFont(1);
    g->DrawTextInRect(text, left, top, right, bottom, 0x11, 0, 0);
}

void CMainFrame::DrawSimProgressBar(int left, int top, int right, int bottom)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g || m_nSimBarPos == -1)
        return;
    const int r = (bottom - top) / 2;
    g->SetDrawColor(1.0f, 0.56f, 0.0f, 1.0f);
    g->DrawEllipse(left + r, top + r, 2 * r, 2 * r, 8);
    g->FillRect(left + r, top, m_nSimBarPos, bottom, 1);
}
