#include "base/KeyRoot.h"

CKeyRoot::CKeyRoot()
{
    m_nType = TYPE;
    InitializeCriticalSection(&m_cs);
}

CKeyRoot::~CKeyRoot()
{
    DeleteCriticalSection(&m_cs);
    RemoveAll();
}
