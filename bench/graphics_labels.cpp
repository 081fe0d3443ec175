// 24 Korean map labels on the 800x480 screen, the one definition of the labels in the benches:
//   the drawing engine's outlined labels (black around white) - Cairo drawing the same labels plain
//   the drawing engine's plain labels                         - (the engine's own plain path)
// in the same face and size, centred in the same boxes. Goals: outlined ≤ 2.5× Cairo plain, a
// screen of labels under 1 ms. Read the ratio of BM_EngineLabels/outlined:1 to BM_CairoPlainLabels.
#include <benchmark/benchmark.h>

#include "support/WorkCounts.h"

#include "modules/IGraphics.h"
#include "platform/Text.h"
#include "support/DrawingEngine.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <string>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

constexpr int kW = 800, kH = 480;
constexpr int kFontSize = 16;
// The face of the engine's font 1, the one the labels are drawn in.
constexpr const char* kBoldFace = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

const char* const kLabels[24] = {
    "서울역", "시청", "광화문", "종로3가", "을지로입구", "명동", "남대문시장", "서대문",
    "경복궁", "인사동", "동대문", "청계천", "남산타워", "용산", "이태원", "한강대교",
    "여의도공원", "마포대교", "신촌역", "홍대입구", "합정", "강남역", "삼성동", "잠실",
};

// Label i's box on the screen: four columns of 190x30 boxes, six rows.
struct Box {
    int x, y, w, h;
};
Box LabelBox(int i)
{
    return {(i % 4) * 200, (i / 4) * 80, 190, 30};
}

// range(0) = 1: outlined (black around white), 0: plain.
void BM_EngineLabels(benchmark::State& state)
{
    bench::DrawingEngine e;
    if (!e) {
        state.SkipWithError("MGDIU.so not loaded");
        return;
    }
    IGraphics* g = e.get();
    g->SetFont(1);
    g->SetFontSize(kFontSize);
    g->SetTextColor(RGB(255, 255, 255));
    g->SetTextOutlineColor(state.range(0) ? RGB(0, 0, 0) : RGB(255, 255, 255));
    std::u16string labels[24];
    for (int i = 0; i < 24; ++i)
        labels[i] = Utf8ToUtf16(kLabels[i]);
    auto screen = [&](int) {
        for (int i = 0; i < 24; ++i) {
            const Box b = LabelBox(i);
            g->DrawTextInRect(labels[i].c_str(), b.x, b.y, b.x + b.w, b.y + b.h,
                              DT_CENTER | DT_SINGLELINE | DT_VCENTER, 0, 0);
        }
        HDC dc = g->GetSurfaceDC();
        benchmark::DoNotOptimize(dc);
        g->ReleaseSurfaceDC(nullptr, dc);
    };
    bench::CountWork(state, state.range(0) ? "BM_EngineLabels/outlined:1" : "BM_EngineLabels/outlined:0", 8, screen);
    for (auto _ : state)
        screen(0);
}
BENCHMARK(BM_EngineLabels)->ArgName("outlined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The anchor: Cairo alone drawing the same labels plain, white, centred in the same boxes.
void BM_CairoPlainLabels(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kBoldFace, 0, &face) != 0) {
        state.SkipWithError("font missing (Debian package fonts-nanum)");
        if (library)
            FT_Done_FreeType(library);
        return;
    }
    cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, kFontSize);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (auto _ : state) {
        for (int i = 0; i < 24; ++i) {
            const Box b = LabelBox(i);
            cairo_text_extents_t ext;
            cairo_text_extents(cr, kLabels[i], &ext);
            cairo_move_to(cr, b.x + (b.w - ext.x_advance) / 2, b.y + (b.h - ext.height) / 2 - ext.y_bearing);
            cairo_show_text(cr, kLabels[i]);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(font);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_CairoPlainLabels)->Unit(benchmark::kMicrosecond);

} // namespace
