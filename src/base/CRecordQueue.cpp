#include "base/CRecordQueue.h"

bool CRecordQueue::DropHead()
{
    if (m_slots.empty())
        return false;
    m_slots.pop_front();
    if (m_slots.empty())
        Release();
    return true;
}
