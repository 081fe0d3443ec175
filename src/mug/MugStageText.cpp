// Text layout on behalf of the menus: the caret of the input box, the title path, the two-line
// split of an object and the image rectangle of a list-row object.
#include <algorithm>

#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

namespace {
constexpr int kTitleFontSize = 24;
constexpr int kTitleGap = 8;
// The input buffer holds 256 characters; the copy measured here holds all of them.
constexpr std::size_t kInputCopyUnits = 257;
} // namespace

void MugStage::ClearInputBox()
{
    m_nInputFirstVisible = 0;
    m_nInputLength = 0;
    std::fill(std::begin(m_szInput), std::end(m_szInput), u'\0');
}

void MugStage::SetInputCursor(int position)
{
    m_nInputCursor = position;
    m_bInputCursorShown = 1;
}

void MugStage::DrawInputText(const char16_t* text)
{
    IGraphics* g = g_pMugDraw;
    if (m_nInputCursor == -1 || !g)
        return;
    char16_t copy[kInputCopyUnits] = {};
    if (text)
        u16cpy(copy, kInputCopyUnits, text);
    g->SetColor(1.0f, 0.6f, 0.7f, 1.0f);
    g->SetFont(1);
    g->SetFontSize(m_nInputFontSize);
    g->SetLineWidth(1.0f);
    const int length = static_cast<int>(u16len(copy));
    const int n = std::clamp(m_nInputCursor - m_nInputFirstVisible, 0, length);
    const int w = n > 0 ? g->GetTextWidth(copy, n) : 0;
    const int h = g->GetTextHeight();
    const RECT& rc = m_rcInputText;
    const int y = rc.top + (rc.bottom - rc.top - h) / 2;
    const int x = rc.left + w;
    if (m_bInputCursorShown) {
        g->FillRect(x, y, x + 1, y + h, 1);
        return;
    }
    const int wc = n < length ? g->GetTextWidth(copy + n, 1) : 0;
    g->FillRect(x, y + h + 1, x + wc, y + h + 1, 1);
}

void MugStage::SetTitlePath(const char16_t* scene, int group, const char16_t* t1, const char16_t* t2,
                            const char16_t* t3, const char16_t* t4)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g)
        return;
    for (int i : {3, 5, 7, 9})
        if (MugObject* o = g->GetObject(i))
            o->ClearTexts();
    IGraphics* draw = g_pMugDraw;
    if (draw) {
        draw->SetFontSize(kTitleFontSize);
        draw->SetFont(0);
        draw->SetTextBackColor(0);
    }
    g->SetRangeVisible(3, 9, 0);
    const char16_t* texts[4] = {t1, t2, t3, t4};
    auto width = [&](const char16_t* t) { return draw ? draw->GetTextWidth(t) : 0; };
    for (int k = 0; k < 4; ++k) {
        const char16_t* t = texts[k];
        if (!t || !t[0])
            return;
        MugObject* text = g->GetObject(3 + 2 * k);
        if (!text)
            return;
        if (k > 0) {
            MugObject* before = g->GetObject(1 + 2 * k);
            MugObject* separator = g->GetObject(2 + 2 * k);
            if (!before || !separator)
                return;
            RECT b = {}, s = {};
            before->GetRect(&b);
            separator->GetRect(&s);
            separator->SetPosition(b.right + kTitleGap, s.top);
            separator->GetRect(&s);
            RECT r = {};
            text->GetRect(&r);
            text->SetPosition(s.right + kTitleGap, r.top);
            separator->SetVisible(1);
        }
        text->SetWidth(width(t));
        text->SetText(t);
        text->SetVisible(1);
    }
}

int MugStage::SetObjectTwoLineText(int, const char16_t* scene, int group, int object, const char16_t* text,
                                   const char16_t* subText, int weight1, int weight2)
{
    MugObject* o = GetObject(scene, group, object);
    if (!o)
        return 0;
    RECT rc = {};
    o->GetRect(&rc);
    const int total = weight1 + weight2;
    // Without weights the object keeps one text area over its whole height.
    const LONG split = total > 0 ? rc.top + (rc.bottom - rc.top) / total * weight1 : rc.bottom;
    o->SetTextRect(rc.left, rc.top, rc.right, split);
    if (total > 0)
        o->SetSubTextRect(rc.left, split + 5, rc.right, rc.bottom);
    if (text)
        o->SetText(text);
    if (subText)
        o->SetSubText(subText);
    return 1;
}

int MugStage::SetObjectImageRect(const char16_t* scene, int group, int object, int l, int t, int r, int b)
{
    MugGroup* g = GetGroup(scene, group);
    if (!g || g->m_nKind != MUG_GROUP_LIST || object < 0 || object >= g->m_nObjectCount)
        return 0;
    MugObject* o = g->GetObject(object);
    if (!o)
        return 0;
    o->SetImageRect(l, t, r, b);
    return 1;
}
