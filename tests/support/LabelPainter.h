#pragma once
// The drawing engine of the build's program folder, loaded on its own to draw a label the way the
// navigator's owner draw does: the object's face colour filled, then the text in the object's
// style. An end-to-end test compares the pixels with its screenshot to read which text is shown.

#include "support/BuildPaths.h"
#include "modules/IGraphics.h"

#include <dlfcn.h>

#include <cstdint>
#include <vector>

class LabelPainter {
public:
    struct Style {
        std::uint32_t color, outline;
        int size;
        UINT flags;
        int font;
    };
    LabelPainter()
    {
        m_library = dlopen((std::string(NAV_PROGRAM_DIR) + "/MGDIU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_library)
            return;
        auto create = reinterpret_cast<void* (*)(void*)>(dlsym(m_library, "ModuleCreate"));
        m_release = reinterpret_cast<void (*)(void*)>(dlsym(m_library, "ModuleRelease"));
        if (create && m_release)
            m_engine = static_cast<IGraphics*>(create(m_library));
    }
    ~LabelPainter()
    {
        if (m_engine)
            m_release(m_engine);
        if (m_library)
            dlclose(m_library);
    }
    bool ok() const { return m_engine != nullptr; }
    // The engine itself, for a test that lets the stage draw a whole screen with it.
    IGraphics* engine() const { return m_engine; }
    // The pixels (0xRRGGBB) of the label drawn on the face colour in the rectangle, row by row.
    std::vector<std::uint32_t> Draw(const char16_t* label, RECT r, std::uint32_t face, const Style& style)
    {
        m_engine->SetColor(((face >> 16) & 0xFF) / 255.0f, ((face >> 8) & 0xFF) / 255.0f, (face & 0xFF) / 255.0f, 1);
        m_engine->FillRect(r.left, r.top, r.right, r.bottom, 1);
        m_engine->SetFont(style.font);
        m_engine->SetTextColor(style.color);
        m_engine->SetTextOutlineColor(style.outline);
        m_engine->SetFontSize(style.size);
        m_engine->SetTextBackColor(0);
        m_engine->DrawTextInRect(label, r.left, r.top, r.right, r.bottom, style.flags, 0, 0);
        std::vector<std::uint8_t> back(800 * 480 * 3);
        HDC dc = m_engine->GetSurfaceDC();
        m_engine->ReleaseSurfaceDC(back.data(), dc);
        std::vector<std::uint32_t> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const std::uint8_t* p = &back[static_cast<std::size_t>((479 - y) * 2400 + x * 3)];
                out.push_back(static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0]);
            }
        return out;
    }

private:
    void* m_library = nullptr;
    void (*m_release)(void*) = nullptr;
    IGraphics* m_engine = nullptr;
};
