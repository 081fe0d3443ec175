#pragma once
// Glyphs for the drawing layer: one Korean TrueType font through FreeType, rendered as 1-bit
// masks (no anti-aliasing) and cached per size, weight and character.

#include "platform/Types.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

class FontEngine {
public:
    struct Glyph {
        int advance = 0;
        int left = 0; // bitmap offset from the pen position
        int top = 0;  // bitmap rows above the baseline
        int width = 0;
        int rows = 0;
        std::vector<std::uint8_t> mask; // width × rows, 1 = ink
    };
    struct Metrics {
        int ascent = 0;
        int descent = 0; // positive, below the baseline
        int height = 0;
        int averageWidth = 0;
        int maxWidth = 0;
    };

    static FontEngine& Instance();

    // Loads the regular font (and a bold file beside it when present). An empty path finds the
    // font at the Debian path, else through fontconfig. False, with error set, when it cannot.
    bool Load(const std::string& path);
    bool Ready();
    const std::string& Error();

    // Size from a LOGFONT height (negative: em pixels; positive: cell height; 0: default).
    Metrics MetricsOf(LONG height, bool bold);
    // The glyph of a character from the cache (valid until the next Load); null without a font.
    const Glyph* GlyphOf(LONG height, bool bold, char32_t ch);

private:
    FontEngine() = default;
    struct Face;
    bool LoadLocked(const std::string& path);
    Face* FaceFor(bool bold);
    int PixelSize(Face& face, LONG height);

    std::recursive_mutex mutex_;
    bool tried_ = false;
    std::string error_;
    void* library_ = nullptr;
    Face* regular_ = nullptr;
    Face* bold_ = nullptr;
    std::map<std::tuple<LONG, bool, char32_t>, Glyph> cache_;
};
