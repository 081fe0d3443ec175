// Learned-route records as the searches start and grow them: the departure-time word, its time
// class, the comparison of two kind words and the table's bounds. The table holds at most 256
// records; a record started while all are used first drops the oldest, as saving does.
//
// Loading Korea.gsr and the end-of-trip question belong with the learned-route file: until it is
// read, the table starts empty and a trip's record is given up at its end.
#include "nav/CRouteSearch.h"

#include "nav/CGps.h"

#include <cstring>

int CRouteSearch::GetDepartureTimeWord(DWORD* word)
{
    SYSTEMTIME st{};
    g_Gps.GetLocalTime(&st);
    if (st.wYear == 0 && st.wMonth == 0 && st.wDay == 0 && st.wHour == 0 && st.wMinute == 0 && st.wSecond == 0)
        return 0;
    if (!word)
        return 1;
    DWORD w = *word & 0xF8000000u;
    w |= st.wDayOfWeek & 7u;
    w |= (st.wHour & 0x1Fu) << 3;
    w |= (st.wDay & 0x1Fu) << 8;
    w |= (st.wMonth & 0xFu) << 13;
    w |= ((st.wYear + 48u) % 1024u) << 17;
    *word = w;
    return 1;
}

int CRouteSearch::GetTimeClass(DWORD word)
{
    const DWORD day = word & 7, hour = (word >> 3) & 0x1F;
    if (word == 0 || day == 0 || day == 6)
        return 4;
    if (hour >= 6 && hour <= 8)
        return 1;
    if (hour >= 17 && hour <= 19)
        return 2;
    return 3;
}

int CRouteSearch::IsSameRouteKind(DWORD a, DWORD b)
{
    // Bit 2 and the fields of bits 3-5, 6-7, 8-9 and 10-11.
    return ((a ^ b) & 0xFFCu) == 0 ? 1 : 0;
}

void CRouteSearch::RemoveLearnedRecord(int index)
{
    PointGuard guard(*this);
    const int count = static_cast<int>(m_nLearnedCount);
    if (index < 0 || index >= count)
        return;
    for (int i = index; i + 1 < count; ++i)
        m_LearnedRoute[i] = m_LearnedRoute[i + 1];
    m_LearnedRoute[count - 1] = LearnedRouteRecord{};
    --m_nLearnedCount;
}

LearnedRouteRecord& CRouteSearch::StartLearnedRecord()
{
    PointGuard guard(*this);
    if (m_nLearnedCount >= static_cast<DWORD>(kMaxLearnedRoutes))
        RemoveLearnedRecord(0);
    LearnedRouteRecord& r = m_LearnedRoute[m_nLearnedCount];
    r = LearnedRouteRecord{};
    ++m_nLearnedCount;
    return r;
}

void CRouteSearch::DropLearningRecord()
{
    PointGuard guard(*this);
    if (m_nLearnedCount == 0 || m_LearnedRoute[m_nLearnedCount - 1].PointCount() < 3)
        return;
    m_LearnedRoute[m_nLearnedCount - 1] = LearnedRouteRecord{};
    --m_nLearnedCount;
}

void CRouteSearch::LoadLearnedRoutes()
{
}

void CRouteSearch::AskLearnRoute(DWORD)
{
    PointGuard guard(*this);
    if (m_LearnedHeader.dwCount == m_nLearnedCount)
        return;
    // Without the learned-route file, a trip's record is not kept past its end.
    while (m_nLearnedCount > m_LearnedHeader.dwCount)
        RemoveLearnedRecord(static_cast<int>(m_nLearnedCount) - 1);
}
