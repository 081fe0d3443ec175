// Learned-route records as the searches start and grow them: the departure-time word, its time
// class, the comparison of two kind words and the table's bounds. The table holds at most 256
// records; a record started while all are used takes the place of the oldest, which is set aside
// until the trip ends (CLearnedRoutes).
//
// The file Korea.gsr and the end of a trip (purge, question, merge and save) are CLearnedRoutes'
// (LearnedRoutes.h), working on this object's table under the route-point lock, which the end of a
// trip takes and releases around its questions itself.
#include "nav/CRouteSearch.h"

#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/CGps.h"
#include "nav/IRouteHost.h"
#include "platform/Text.h"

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
    Learned().Remove(index);
}

LearnedRouteRecord& CRouteSearch::StartLearnedRecord()
{
    PointGuard guard(*this);
    LearnedRouteRecord& r = *Learned().StartRecord({}, {}, {}, 0);
    r = LearnedRouteRecord{};
    return r;
}

void CRouteSearch::DropLearningRecord()
{
    PointGuard guard(*this);
    Learned().DropLearningRecord();
}

void CRouteSearch::ClearRerouteWord()
{
    PointGuard guard(*this);
    m_nLearnMarker = 0;
}

namespace {

// The end of a trip talks to the user through the main window and the voice engine.
class RouteHostLearnUi final : public ILearnedRouteUi {
public:
    int Ask(const char16_t* text, const char16_t* title, DWORD timeoutMs, int button1, int button2) override
    {
        return RouteHost::Get().MessageBox(text, title, button1, button2, static_cast<int>(timeoutMs));
    }
    void PlayPrompt(const char16_t* prompt) override
    {
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->PlayPrompt(prompt);
    }
    void CloseMenus() override { RouteHost::Get().CloseMenus(); }
};

} // namespace

std::u16string CRouteSearch::LearnedRoutesPath()
{
    return u16format(u"%s\\Korea.gsr", g_Profile.UserDataFolder());
}

void CRouteSearch::LoadLearnedRoutes()
{
    PointGuard guard(*this);
    Learned().Load(LearnedRoutesPath().c_str());
}

void CRouteSearch::SaveSMRT()
{
    RouteHostLearnUi ui;
    Learned().MergeAndSave(LearnedRoutesPath().c_str(), ui);
}

int CRouteSearch::RewriteLearnedRoutes(const BYTE* indices, int n)
{
    PointGuard guard(*this);
    return Learned().Rewrite(LearnedRoutesPath().c_str(), indices, n);
}

LearnedRouteRecord* CRouteSearch::GetLearnedRoutes(DWORD* count)
{
    if (count)
        *count = m_nLearnedCount;
    return m_LearnedRoute;
}

void CRouteSearch::AskLearnRoute(DWORD learn)
{
    RouteHostLearnUi ui;
    Learned().FinishTrip(LearnedRoutesPath().c_str(), static_cast<int>(learn),
                         g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_LEARNING), ui);
}
