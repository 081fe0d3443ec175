#pragma once
// The build's drawing engine (MGDIU.so), loaded on its own for a benchmark: the figures of the
// drawing paths are measured on the real engine, not on a fake.

#include "modules/IGraphics.h"

namespace bench {

class DrawingEngine {
public:
    DrawingEngine();  // loads the library and creates the engine; get() is null when either fails
    ~DrawingEngine(); // releases the engine and unloads the library
    DrawingEngine(const DrawingEngine&) = delete;
    DrawingEngine& operator=(const DrawingEngine&) = delete;

    IGraphics* get() const { return m_engine; }
    IGraphics* operator->() const { return m_engine; }
    explicit operator bool() const { return m_engine != nullptr; }

private:
    void* m_library = nullptr;
    void (*m_release)(IGraphics*) = nullptr;
    IGraphics* m_engine = nullptr;
};

} // namespace bench
