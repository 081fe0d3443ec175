#pragma once
// Every top-level window is registered for other processes in the runtime folder. A test that
// creates windows holds one of these first: its windows then live in a temporary folder of their
// own, and it finds no window of another program or test.

#include "support/TempDir.h"

#include <cstdlib>

class IsolatedRuntime {
public:
    IsolatedRuntime() { setenv("NAV_RUNTIME_DIR", m_dir.str().c_str(), 1); }
    ~IsolatedRuntime() { unsetenv("NAV_RUNTIME_DIR"); }
    IsolatedRuntime(const IsolatedRuntime&) = delete;
    IsolatedRuntime& operator=(const IsolatedRuntime&) = delete;
    const TempDir& dir() const { return m_dir; }

private:
    TempDir m_dir;
};
