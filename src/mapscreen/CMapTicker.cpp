#include "mapscreen/CMapTicker.h"

#include "base/ByteOrder.h"
#include "mug/MugStage.h"

#include <cstring>

CMapTicker::CMapTicker() = default;

CMapTicker::~CMapTicker()
{
    m_szText[0] = 0;
    m_nLength = 0;
    m_nPosition = 0;
    m_bRunning = 0;
}

void CMapTicker::SetText(const char16_t* text)
{
    std::size_t n = 0;
    while (text && text[n] && n < kTextUnits - 1) {
        m_szText[n] = text[n];
        ++n;
    }
    m_szText[n] = 0;
    m_nLength = static_cast<std::uint16_t>(n);
}

int CMapTicker::Start()
{
    if (m_nLength == 0)
        return 0;
    m_bRunning = 1;
    return 1;
}

int CMapTicker::Tick()
{
    if (!m_bRunning || m_nPosition >= m_nLength)
        return 0;
    std::memset(m_szShown, 0, sizeof m_szShown);
    for (int i = 0; i < kTextUnits - 1 && m_nPosition + i < m_nLength; ++i)
        m_szShown[i] = m_szText[m_nPosition + i];
    if (m_bAdvance)
        m_nPosition = static_cast<std::uint16_t>(m_nPosition + 2);
    m_bAdvance = 0;
    g_MugStage.SetObjectText(u"MapMenu", 24, 1, m_szShown);
    g_MugStage.SetObjectText(u"MapMenu", 24, 4, m_szShown);
    return 1;
}

