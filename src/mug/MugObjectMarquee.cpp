// The scrolling text of an object: two text textures made once, then a three-phase slide that the
// object's drawing advances one step per timer tick.
#include <algorithm>

#include "modules/TextFit.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTextFit.h"
#include "platform/Gdi.h"

namespace {

// Wider than any scrolling text: only the height limits its size.
constexpr int kMarqueeMeasureWidth = 1 << 20;
constexpr int kListTextLimit = 700;
// The widest texture the drawing engine makes: its surface's width.
constexpr int kSurfaceWidth = 800;
constexpr int kSubTextFontSize = 15;
constexpr UINT kSubTextFormat = 16;
} // namespace

void MugObject::PrepareMarquee(int start, BYTE step, int fontSize, COLORREF textColor, COLORREF shadeColor,
                               int param, int font, COLORREF backColor)
{
    if (m_Text.empty())
        return;
    ReleaseMarqueeTextures();
    RECT object = {};
    GetRect(&object);
    const bool list = m_pGroup && m_pGroup->m_nKind == MUG_GROUP_LIST;
    const bool fillToEnd = m_pGroup && m_pGroup->m_bFillToEnd;
    RECT rc = object;
    if (list && !m_SubText.empty())
        GetTextRect(&rc);
    // A row that lays out no line of its own (its text rectangle empty) scrolls in its whole area.
    if (!list || m_SubText.empty() || rc.right <= rc.left || rc.bottom <= rc.top) {
        rc = object;
        rc.left += GetTextOffsetX();
        if (!list)
            rc.right -= fillToEnd ? 20 : 5;
    }
    int width = 0;
    TextureId normal = kNoTexture, pressed = kNoTexture;
    if (IGraphics* g = g_pMugDraw) {
        g->SetColor(GetRValue(shadeColor) / 255.0f, GetGValue(shadeColor) / 255.0f, GetBValue(shadeColor) / 255.0f,
                    1.0f);
        g->SetTextColor(textColor);
        g->SetFontSize(fontSize);
        g->SetFont(font);
        g->SetTextBackColor(backColor);
        // The text runs past the box's width on purpose; its line stands whole inside the height,
        // in the textures and in each step.
        const RECT line{0, rc.top, kMarqueeMeasureWidth, rc.bottom};
        fontSize = textfit::Fit(g, m_Text.c_str(), line, DT_SINGLELINE | DT_VCENTER, fontSize, fontSize, font).size;
        std::u16string text = m_Text;
        width = g->GetTextWidth(text.c_str());
        if (list && width > kListTextLimit) {
            std::u16string shortened(text.size() + 3, u'\0');
            if (EllipsizeText(g, fontSize, backColor, kListTextLimit, shortened.data(), shortened.size(),
                              text.c_str(), font) == 1) {
                text = shortened.c_str();
                width = g->GetTextWidth(text.c_str());
            }
        }
        // Each texture is the text's whole line, as high as the text rectangle, over the object's
        // picture under that rectangle repeated along it, made at the surface's origin: first the
        // normal look, then the pressed look. The third phase shows a window of it in the rectangle.
        const int lineWidth = rc.right - rc.left, lineHeight = rc.bottom - rc.top;
        const int stripWidth = std::clamp(width, std::max(lineWidth, 1), kSurfaceWidth);
        RECT area = rc;
        OffsetRect(&area, -object.left, -object.top);
        const RECT strip{0, 0, stripWidth, lineHeight};
        auto* image = dynamic_cast<MugImageObject*>(this);
        if (image)
            image->DrawFrameArea(area, 0, 0, stripWidth);
        normal = g->CreateTextureFromBitmap(text.c_str(), &strip, stripWidth, lineHeight, param);
        m_dwFlags |= MUG_FLAG_PRESSED;
        if (image)
            image->DrawFrameArea(area, 0, 0, stripWidth);
        pressed = g->CreateTextureFromBitmap(text.c_str(), &strip, stripWidth, lineHeight, param);
        m_dwFlags &= ~MUG_FLAG_PRESSED;
    }
    SetMarqueeTextures(normal, pressed);
    m_rcMarquee = rc;
    m_nMarqueeStart = start;
    m_nMarqueeFirst = start;
    m_nMarqueeStep = step ? step : 1;
    m_nMarqueeFontSize = fontSize;
    m_nMarqueeFont = font;
    m_crMarqueeText = textColor;
    m_crMarqueeShade = shadeColor;
    m_crMarqueeBack = backColor;
    m_nMarqueeParam = param;
    m_nMarqueeTextWidth = width;
    m_nMarqueeWindow = 0;
    m_nMarqueePhase = 0;
    m_bMarqueeActive = 1;
}

void MugObject::MarqueeStep(int, int)
{
    IGraphics* g = g_pMugDraw;
    if (!g || !m_bMarqueeActive)
        return;
    const RECT& rc = m_rcMarquee;
    auto drawSubText = [&] {
        if (!m_SubText.empty()) {
            RECT sub = {};
            GetSubTextRect(&sub);
            g->SetFontSize(kSubTextFontSize);
            g->SetFont(1);
            textfit::DrawInBox(g, m_SubText.c_str(), sub, kSubTextFormat, kSubTextFontSize,
                               textfit::ShrinkFloor(kSubTextFontSize), 1);
        }
    };
    auto drawTexts = [&](int left) {
        g->SetFontSize(m_nMarqueeFontSize);
        g->SetFont(m_nMarqueeFont);
        g->SetTextColor(m_crMarqueeText);
        g->DrawTextInRect(m_Text.c_str(), left, rc.top, rc.right, rc.bottom, DT_SINGLELINE | DT_VCENTER, 0, 0);
        drawSubText();
    };
    switch (m_nMarqueePhase) {
    case 0:
        m_nMarqueeFirst = m_nMarqueeStart;
        drawTexts(m_nMarqueeFirst);
        m_nMarqueeFirst -= m_nMarqueeStep;
        m_nMarqueePhase = 1;
        break;
    case 1:
        drawTexts(m_nMarqueeFirst);
        m_nMarqueeFirst -= m_nMarqueeStep;
        if (m_nMarqueeFirst < rc.left) {
            m_nMarqueePhase = 2;
            m_nMarqueeWindow = 0;
        }
        break;
    default: {
        const int width = rc.right - rc.left;
        const int end = std::min(m_nMarqueeWindow + width, m_nMarqueeTextWidth);
        const TextureId t = GetMarqueeTexture((m_dwFlags & MUG_FLAG_PRESSED) ? 1 : 0);
        g->UpdateTextureRect(t, m_nMarqueeWindow, end, rc.left, rc.top, rc.right, rc.bottom);
        // The row under the line was drawn again: its second line stays.
        drawSubText();
        m_nMarqueeWindow += m_nMarqueeStep;
        if (m_nMarqueeWindow >= m_nMarqueeTextWidth)
            m_nMarqueePhase = 0;
        break;
    }
    }
}
