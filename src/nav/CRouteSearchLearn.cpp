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
    DWORD unused = 0;
    return MakeDepartureTimeWord(st, word ? word : &unused);
}

int CRouteSearch::GetTimeClass(DWORD word)
{
    return LearnedTimeClass(word);
}

int CRouteSearch::IsSameRouteKind(DWORD a, DWORD b)
{
    return ::IsSameRouteKind(a, b) ? 1 : 0;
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
