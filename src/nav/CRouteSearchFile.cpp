// Route files (Route\<name>.rp): saved with the selected route. Until the route-file format is in
// place nothing is written and 0 is returned.
#include "nav/CRouteSearch.h"

int CRouteSearch::SaveRouteFile(const char16_t*)
{
    return 0;
}
