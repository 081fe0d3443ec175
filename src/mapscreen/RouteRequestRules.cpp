#include "mapscreen/RouteRequestRules.h"

#include "modules/RouteRecords.h"

#include <utility>

namespace {

struct KindRow {
    int kind;
    RouteKindRule rule;
};

constexpr KindRow kKinds[] = {
    {20, {StartRule::Keep, true}},
    {ROUTE_REQ_REROUTE, {StartRule::Clear, false}},
    {25, {StartRule::Clear, false}},
    {26, {StartRule::Clear, false}},
    {100, {StartRule::Keep, true}},
    {101, {StartRule::ClearUnlessUser, true}},
    {102, {StartRule::ClearUnlessUser, false}},
    {ROUTE_REQ_LOADED_ROUTE, {StartRule::Keep, false}},
    {ROUTE_REQ_AVOID_SECTIONS, {StartRule::ClearWithFix, false}},
    {105, {StartRule::ClearUnlessUser, true}},
    {106, {StartRule::ClearUnlessUser, true}},
    {ROUTE_REQ_HIPASS, {StartRule::ClearUnlessUser, true}},
};

bool FromProfileKind(int kind) { return kind == 100 || kind == 101 || kind == 102 || kind == 105; }

} // namespace

RouteKindRule RouteKindRuleOf(int kind)
{
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return row.rule;
    return {StartRule::Keep, false};
}

RouteOptions PickRouteOptions(int kind, LPARAM lParam, const RouteOptionInput& in, bool* fromProfile)
{
    RouteOptions o;
    if (fromProfile)
        *fromProfile = false;
    const DWORD param = static_cast<DWORD>(lParam) & 0xFFFF;
    if (FromProfileKind(kind) && lParam == 0) {
        o = {in.profile[0], in.profile[1], in.profile[2]};
        if (fromProfile)
            *fromProfile = true;
        return o;
    }
    switch (kind) {
    case 106:
    case ROUTE_REQ_HIPASS:
    case ROUTE_REQ_AVOID_SECTIONS:
        o.a = in.currentOption;
        return o;
    case ROUTE_REQ_LOADED_ROUTE:
        o.a = param;
        return o;
    case 25:
        o.a = ROUTE_TYPE_ONLINE;
        return o;
    case 26:
        o.a = ROUTE_TYPE_TRAFFIC;
        return o;
    default:
        break;
    }
    o.a = param;
    DWORD* next[2] = {&o.b, &o.c};
    int filled = 0;
    for (DWORD n = 1; n <= 7 && filled < 2 && in.flagged; ++n)
        if (n != o.a && in.flagged[n - 1])
            *next[filled++] = n;
    // Option 6 is computed together with another: it goes to B, and the pair is (1, 6) when the
    // first option is 1, else the third option is paired with it and the first moves last.
    if (o.a == ROUTE_TYPE_RECOMMENDED2 || o.b == ROUTE_TYPE_RECOMMENDED2 || o.c == ROUTE_TYPE_RECOMMENDED2) {
        if (o.a == ROUTE_TYPE_RECOMMENDED2)
            std::swap(o.a, o.b);
        else if (o.c == ROUTE_TYPE_RECOMMENDED2)
            std::swap(o.c, o.b);
        if (o.a != ROUTE_TYPE_RECOMMENDED)
            std::swap(o.a, o.c);
    }
    return o;
}

int RouteRequestWords(int kind, const RouteOptions& o, bool several, DWORD* words)
{
    int n = 0;
    if (!several) {
        if (kind == 20)
            words[n++] = o.a | (ROUTE_REQ_USER_TIME << 16);
        else if (o.a == ROUTE_TYPE_ONLINE)
            words[n++] = ROUTE_TYPE_ONLINE;
        else if (kind == ROUTE_REQ_REROUTE)
            words[n++] = ROUTE_TYPE_REROUTE;
        else
            words[n++] = o.a;
        return n;
    }
    if (o.b == ROUTE_TYPE_RECOMMENDED2) {
        words[n++] = o.a | (ROUTE_REQ_TWO_ROUTES << 16);
    } else {
        words[n++] = o.a;
        if (o.b)
            words[n++] = o.b;
    }
    if (o.c)
        words[n++] = o.c;
    return n;
}

std::int64_t ChainDistance(const LonLat* points, int count)
{
    std::int64_t sum = 0;
    for (int i = 1; i < count; ++i)
        sum += UtilGetDistance(&points[i - 1], &points[i]);
    return sum;
}
