#include "mug/MugObject.h"

#include <cstring>

#include "base/DebugLog.h"
#include "base/mFile.h"
#include "mug/IMugOwner.h"
#include "mug/MugDesc.h"
#include "mug/MugGroup.h"
#include "mug/MugReader.h"
#include "mug/MugStage.h"
#include "mug/MugWriter.h"
#include "platform/Text.h"
#include "platform/Window.h"

MugObject::MugObject() = default;

MugObject::~MugObject() { ClearTexts(); }

void MugObject::SetUserValue(int i, WORD value)
{
    if (i >= 0 && i < 3)
        m_wUserValue[i] = value;
}

WORD MugObject::GetUserValue(int i) { return i >= 0 && i < 3 ? m_wUserValue[i] : 0; }

void MugObject::SetGroup(MugGroup* group)
{
    m_pGroup = group;
    m_pScene = group ? group->m_pScene : nullptr;
}

void MugObject::GetInfo(MugObjectInfo* out)
{
    if (!out)
        return;
    out->number = m_nIndex;
    out->transparent = m_bTransparent;
    out->mirrorable = m_bMirrorable;
    out->tag = m_nTag;
    for (int i = 0; i < 3; ++i)
        out->userValue[i] = m_wUserValue[i];
    out->text = TextPtr();
}

void MugObject::SetVisible(BOOL on)
{
    if (on) {
        m_dwFlags &= ~MUG_FLAG_HIDDEN;
        return;
    }
    m_dwFlags |= MUG_FLAG_HIDDEN;
    if (m_bPressed && m_pStage)
        m_pStage->ReleaseCapture();
}

void MugObject::SetText(const char16_t* text)
{
    m_Text.clear();
    if (text && *text)
        m_Text = text;
}

void MugObject::SetSubText(const char16_t* text)
{
    m_SubText.clear();
    if (text && *text)
        m_SubText = text;
}

void MugObject::SetTextAttr(const char16_t* text, const BYTE* attrs)
{
    SetText(text);
    if (m_Text.empty())
        return;
    m_TextAttr.clear();
    if (attrs)
        m_TextAttr.assign(attrs, attrs + m_Text.size());
}

static BOOL CopyBounded(const std::u16string& s, char16_t* out, std::size_t cap)
{
    if (s.empty() || !out || cap == 0)
        return 0;
    u16ncpy(out, cap, s.c_str(), s.size());
    return 1;
}

BOOL MugObject::GetText(char16_t* out, std::size_t cap) { return CopyBounded(m_Text, out, cap); }

BOOL MugObject::GetSubText(char16_t* out, std::size_t cap) { return CopyBounded(m_SubText, out, cap); }

void MugObject::ClearTexts()
{
    m_Text.clear();
    m_TextAttr.clear();
    m_SubText.clear();
}

void MugObject::SetStateTable(const BYTE* table32)
{
    if (table32)
        std::memcpy(m_StateTable, table32, sizeof m_StateTable);
}

void MugObject::GetStateEntry(int i, BYTE* high, BYTE* low)
{
    BYTE h = 0, l = 0;
    if (i >= 0 && i < 16) {
        // Entries are little-endian 16-bit words.
        l = m_StateTable[2 * i];
        h = m_StateTable[2 * i + 1];
    }
    if (high)
        *high = h;
    if (low)
        *low = l;
}

void MugObject::SetPressed(BYTE b)
{
    m_bPressed = b;
    if (m_pGroup)
        m_pGroup->m_bHasPressed = b;
}

void MugObject::SetExtra(BYTE a, BYTE b, BYTE c, BYTE d, BYTE e)
{
    const BYTE v[5] = {a, b, c, d, e};
    std::memcpy(m_Extra, v, 5);
}

void MugObject::GetExtra(BYTE* out5)
{
    if (out5)
        std::memcpy(out5, m_Extra, 5);
}

void MugObject::SetName(const char16_t* name)
{
    m_szName[0] = 0;
    if (name)
        u16cpy(m_szName, MugFormat::kNameUnits, name);
}

void MugObject::GetName(char16_t* out, std::size_t cap)
{
    if (out && cap)
        u16cpy(out, cap, m_szName);
}

bool MugObject::LoadFromMug(MugReader& in)
{
    in.Name(m_szName);
    m_nIndex = in.U8();
    BYTE n = in.U8();
    SetText(in.Units(n).c_str());
    m_bTransparent = in.U8();
    m_nOpacity = in.U8();
    for (WORD& v : m_wUserValue)
        v = in.U16();
    m_nBehavior = in.U8();
    in.Read(m_StateTable, sizeof m_StateTable);
    m_nFps = in.U8();
    m_bMirrorable = in.U8();
    m_nHitEdges = in.U8();
    m_nHitMargin = in.U8();
    m_nTag = in.U8();
    in.Skip(3 + MugFormat::kObjectReserved);
    return in.Ok();
}

void MugObject::Describe(MugObjectDesc& d)
{
    d.type = static_cast<BYTE>(m_nType);
    d.name = m_szName;
    d.number = m_nIndex;
    d.text = m_Text;
    d.transparent = m_bTransparent;
    d.opacity = m_nOpacity;
    for (int i = 0; i < 3; ++i)
        d.userValue[i] = m_wUserValue[i];
    d.behavior = m_nBehavior;
    std::memcpy(d.stateTable, m_StateTable, sizeof d.stateTable);
    d.fps = m_nFps;
    d.mirrorable = m_bMirrorable;
    d.hitEdges = m_nHitEdges;
    d.hitMargin = m_nHitMargin;
    d.tag = m_nTag;
}

BOOL MugObject::SaveToMug(mFile* file)
{
    if (!file)
        return 0;
    MugObjectDesc d;
    Describe(d);
    std::string error;
    const std::vector<std::uint8_t> entry = MugWriter::ObjectEntry(d, SavedDataOffset(), SavedDataSize(), &error);
    if (entry.empty()) {
        DebugLog(u"{MugObject} SaveToMug \"%s\" failed\n", m_szName);
        return 0;
    }
    return mFile::Write(file, entry.data(), static_cast<DWORD>(entry.size())) == entry.size() ? 1 : 0;
}

void MugObject::GetMarqueeParams(DWORD out[8])
{
    out[0] = static_cast<DWORD>(m_rcMarquee.left);
    out[1] = static_cast<DWORD>(m_rcMarquee.top);
    out[2] = static_cast<DWORD>(m_rcMarquee.right);
    out[3] = static_cast<DWORD>(m_rcMarquee.bottom);
    out[4] = static_cast<DWORD>(m_nMarqueeFontSize);
    out[5] = static_cast<DWORD>(m_nMarqueeFont);
    out[6] = m_crMarqueeText;
    out[7] = m_crMarqueeBack;
}

bool MugObject::TextArea(RECT* rc)
{
    GetRect(rc);
    bool fill = m_pGroup && m_pGroup->m_bFillToEnd;
    rc->left += GetTextOffsetX();
    rc->right -= fill ? 20 : 0;
    return fill;
}

BOOL MugObject::IsTextOverflowing(int fontSize, int font, COLORREF backColor)
{
    if (m_Text.empty() || !g_pMugDraw)
        return 0;
    g_pMugDraw->SetFontSize(fontSize);
    g_pMugDraw->SetFont(font);
    g_pMugDraw->SetTextBackColor(backColor);
    int width = g_pMugDraw->GetTextWidth(m_Text.c_str());
    RECT rc;
    TextArea(&rc);
    return width >= rc.right - rc.left;
}

void MugObject::StopMainTimer()
{
    if (m_pWnd)
        KillTimer(m_pWnd->GetMugWindow(), 1);
}

void MugObject::ReleaseMarqueeTextures()
{
    for (TextureId& t : m_MarqueeTexture) {
        // The engine releases a texture through its parameter call.
        if (t != kNoTexture && g_pMugDraw)
            g_pMugDraw->SetTextureParam(t);
        t = kNoTexture;
    }
}
