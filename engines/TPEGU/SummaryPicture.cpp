#include "SummaryPicture.h"

#include <cstring>

namespace {

constexpr COLORREF kSummaryFrame = RGB(0xE0, 0xE8, 0xF0), kSummaryGround = RGB(0x14, 0x2A, 0x40), kSummaryText = RGB(0xFF, 0xFF, 0xFF);

void FillSummary(HDC dc, RECT r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void WriteSummary(HDC dc, const char16_t* text, RECT r, int height, UINT align)
{
    LOGFONT lf{};
    lf.lfHeight = -height;
    lf.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SetTextColor(dc, kSummaryText);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text, -1, &r, align | DT_VCENTER | DT_SINGLELINE);
    if (font) {
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

} // namespace

HBITMAP DrawSummaryPicture(HDC like)
{
    HBITMAP picture = CreateCompatibleBitmap(like, kSummaryPictureWidth, kSummaryPictureHeight);
    if (!picture)
        return nullptr;
    HDC paint = CreateCompatibleDC(like);
    if (!paint) {
        DeleteObject(picture);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(paint, picture);
    FillSummary(paint, RECT{0, 0, kSummaryPictureWidth, kSummaryPictureHeight}, kSummaryFrame);
    FillSummary(paint, RECT{2, 2, kSummaryPictureWidth - 2, kSummaryPictureHeight - 2}, kSummaryGround);
    WriteSummary(paint, u"전방 교통정보", RECT{8, 3, kSummaryPictureWidth - 8, 27}, 17, DT_CENTER);
    // The states of the road ahead: label, colour and share of the bar's full length.
    struct Row {
        const char16_t* label;
        COLORREF colour;
        int share; // percent
    };
    constexpr Row kRows[3] = {{u"원활", RGB(0x30, 0xC0, 0x50), 100}, {u"서행", RGB(0xF0, 0xC0, 0x20), 60},
                              {u"정체", RGB(0xE0, 0x30, 0x30), 30}};
    constexpr int kBarLeft = 50, kBarRight = kSummaryPictureWidth - 10;
    for (int i = 0; i < 3; ++i) {
        const int top = 28 + 23 * i;
        WriteSummary(paint, kRows[i].label, RECT{10, top, kBarLeft - 4, top + 22}, 16, DT_LEFT);
        const int right = kBarLeft + (kBarRight - kBarLeft) * kRows[i].share / 100;
        FillSummary(paint, RECT{kBarLeft, top + 5, right, top + 17}, kRows[i].colour);
    }
    SelectObject(paint, old);
    DeleteDC(paint);
    return picture;
}
