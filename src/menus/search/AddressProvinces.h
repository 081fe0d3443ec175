#pragma once
// The provinces of an address tree as the search screens list them: the cursor goes to the root's
// first item (the country), the level is read whole without a filter (counted in 16 bits) and
// ordered by the records' upper code. The cursor stays on the province level.

#include "base/AddressRecords.h"
#include "platform/Types.h"

#include <vector>

class ISearch;

std::vector<AdminLevelRecord> ReadProvinces(ISearch* search, DWORD db);
