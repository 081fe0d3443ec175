#pragma once
// The object behind an event handle (see Sync.h for the semantics).

#include "platform/Waitable.h"

class Event : public Waitable {
public:
    Event(bool manualReset, bool initialState) : m_manualReset(manualReset), m_set(initialState) {}

    bool Signalled() const override { return m_set; }
    void Acquire() override;

    void Set();
    void Reset();

private:
    const bool m_manualReset;
    bool m_set; // guarded by Waitable::Lock()
};
