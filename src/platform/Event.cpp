#include "platform/Event.h"

void Event::Acquire() {
    if (!m_manualReset) {
        m_set = false;
    }
}

void Event::Set() {
    std::lock_guard lock(Lock());
    m_set = true;
    WakeAll();
}

void Event::Reset() {
    std::lock_guard lock(Lock());
    m_set = false;
}
