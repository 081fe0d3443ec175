#pragma once
// The build's drawing engine (MGDIU.so), loaded on its own for a benchmark: the figures of the
// drawing paths are measured on the real engine, not on a fake.

#include "modules/IGraphics.h"

class CMainFrame;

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
    void (*m_release)(void*) = nullptr;
    IGraphics* m_engine = nullptr;
};

// The engine above standing behind g_Modules as its drawing module (what the frame, the stage and the
// painters reach through g_Modules.Graphics()), with a frame as g_pFrame for the painters'
// callbacks, for the life of this object. The modules are unloaded and g_pFrame cleared again when
// it ends. ok() tells whether the engine loaded and is the modules' drawing engine.
class DrawingModule {
public:
    explicit DrawingModule(CMainFrame* frame);
    ~DrawingModule();
    DrawingModule(const DrawingModule&) = delete;
    DrawingModule& operator=(const DrawingModule&) = delete;

    IGraphics* engine() const { return m_engine.get(); }
    bool ok() const;

private:
    DrawingEngine m_engine; // released after the modules are unloaded
};

} // namespace bench
