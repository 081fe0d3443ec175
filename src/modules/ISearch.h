#pragma once
// The search engine's interface. Its result rows are in base/SearchRows.h.

#include "base/SearchRows.h"
#include "platform/Types.h"

class ISearch {
public:
    virtual ~ISearch() = default;
    virtual DWORD GetModuleVersion() = 0;
};
