#pragma once
// Root of the named-value tree: a group of type 255 with a critical section for callers that share
// the tree between threads (the nodes themselves take no lock).

#include "base/KeyGroup.h"
#include "platform/Sync.h"

class CKeyRoot : public CKeyGroup {
public:
    static constexpr BYTE TYPE = 255;

    CKeyRoot();
    ~CKeyRoot() override;

    CRITICAL_SECTION* GetLock() { return &m_cs; }

private:
    CRITICAL_SECTION m_cs;
};
