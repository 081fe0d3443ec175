#include "platform/gdi/FontEngine.h"
#include "platform/shared/FontFile.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstring>
#include <utility>
#include <sys/stat.h>

namespace {

constexpr const char* kFamily = "NanumGothic";
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
constexpr LONG kDefaultHeight = -16;

bool FileExists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The font file through fontconfig, only when it really is the wanted family (fontconfig answers
// its nearest match otherwise).
std::string FindWithFontconfig()
{
    std::string result;
    // A private configuration, freed again, so that nothing of fontconfig stays behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult r = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &r);
        if (match) {
            FcChar8* family = nullptr;
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                std::strcmp(reinterpret_cast<const char*>(family), kFamily) == 0)
                result = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return result;
}

} // namespace

struct FontEngine::Face {
    FontFile file; // the face reads from it: let go after the face
    FT_Face face = nullptr;
    bool synthesizeBold = false;
    LONG currentHeight = 0;
};

FontEngine& FontEngine::Instance()
{
    static FontEngine* engine = new FontEngine;
    return *engine;
}

bool FontEngine::Load(const std::string& path)
{
    std::lock_guard lock(mutex_);
    return LoadLocked(path);
}

bool FontEngine::LoadLocked(const std::string& requested)
{
    tried_ = true;
    cache_.clear();
    auto close = [](Face*& f) {
        if (f) {
            FT_Done_Face(f->face);
            delete f;
            f = nullptr;
        }
    };
    close(bold_);
    close(regular_);
    error_.clear();
    if (!library_) {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            error_ = "FreeType could not be initialised";
            return false;
        }
        library_ = lib;
    }
    std::string path = requested;
    if (path.empty()) {
        // The packaged file first: fontconfig reads its whole configuration and font caches to
        // answer (about a fifth of the program's start-up work), for the same file.
        if (FileExists(kDebianPath))
            path = kDebianPath;
        else
            path = FindWithFontconfig();
    }
    if (path.empty() || !FileExists(path)) {
        error_ = "Korean font NanumGothic not found (install the fonts-nanum package; looked in "
                 "fontconfig and " +
                 std::string(kDebianPath) + (requested.empty() ? "" : " and " + requested) + ")";
        return false;
    }
    auto open = [&](const std::string& file) -> Face* {
        FontFile mapped(file);
        FT_Face face = nullptr;
        if (!mapped || FT_New_Memory_Face(static_cast<FT_Library>(library_), mapped.Data(),
                                          static_cast<FT_Long>(mapped.Size()), 0, &face) != 0)
            return nullptr;
        auto* f = new Face;
        f->file = std::move(mapped);
        f->face = face;
        return f;
    };
    regular_ = open(path);
    if (!regular_) {
        error_ = "font file " + path + " could not be read";
        return false;
    }
    std::string boldPath = path;
    const auto dot = boldPath.rfind(".ttf");
    if (dot != std::string::npos)
        boldPath.insert(dot, "Bold");
    bold_ = dot != std::string::npos && FileExists(boldPath) ? open(boldPath) : nullptr;
    if (!bold_) {
        bold_ = open(path);
        if (bold_)
            bold_->synthesizeBold = true;
    }
    return true;
}

bool FontEngine::Ready()
{
    std::lock_guard lock(mutex_);
    if (!tried_)
        LoadLocked("");
    return regular_ != nullptr;
}

const std::string& FontEngine::Error()
{
    std::lock_guard lock(mutex_);
    if (!tried_)
        LoadLocked("");
    return error_;
}

FontEngine::Face* FontEngine::FaceFor(bool bold)
{
    if (!tried_)
        LoadLocked("");
    if (!regular_)
        return nullptr;
    return bold && bold_ ? bold_ : regular_;
}

int FontEngine::PixelSize(Face& f, LONG height)
{
    if (height == 0)
        height = kDefaultHeight;
    int px;
    if (height < 0) {
        px = static_cast<int>(-height);
    } else {
        // A cell height: the em size whose ascent and descent add up to it.
        const int units = f.face->ascender - f.face->descender;
        px = units > 0 ? static_cast<int>(std::lround(static_cast<double>(height) * f.face->units_per_EM / units))
                       : static_cast<int>(height);
    }
    px = px < 1 ? 1 : (px > 512 ? 512 : px);
    if (f.currentHeight != height) {
        FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px));
        f.currentHeight = height;
    }
    return px;
}

FontEngine::Metrics FontEngine::MetricsOf(LONG height, bool bold)
{
    std::lock_guard lock(mutex_);
    Metrics m;
    Face* f = FaceFor(bold);
    if (!f)
        return m;
    PixelSize(*f, height);
    const FT_Size_Metrics& sm = f->face->size->metrics;
    m.ascent = static_cast<int>((sm.ascender + 63) >> 6);
    m.descent = static_cast<int>((-sm.descender + 63) >> 6);
    m.height = m.ascent + m.descent;
    m.maxWidth = static_cast<int>((sm.max_advance + 63) >> 6);
    const Glyph* x = GlyphOf(height, bold, U'x');
    m.averageWidth = x ? x->advance : m.maxWidth / 2;
    return m;
}

const FontEngine::Glyph* FontEngine::GlyphOf(LONG height, bool bold, char32_t ch)
{
    std::lock_guard lock(mutex_);
    const auto key = std::make_tuple(height, bold, ch);
    if (auto it = cache_.find(key); it != cache_.end())
        return &it->second;
    Face* f = FaceFor(bold);
    if (!f)
        return nullptr;
    PixelSize(*f, height);
    Glyph g;
    FT_Face face = f->face;
    if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0) {
        FT_GlyphSlot slot = face->glyph;
        int extra = 0;
        if (f->synthesizeBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_EmboldenXY(&slot->outline, 64, 0);
            extra = 1;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            g.advance = static_cast<int>((slot->advance.x + 32) >> 6) + extra;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(bm.width);
            g.rows = static_cast<int>(bm.rows);
            g.mask.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
            for (int y = 0; y < g.rows; ++y) {
                const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                for (int x = 0; x < g.width; ++x) {
                    const bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO
                                         ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                         : row[x] >= 128;
                    g.mask[static_cast<std::size_t>(y) * g.width + x] = ink ? 1 : 0;
                }
            }
        }
    }
    return &cache_.emplace(key, std::move(g)).first->second;
}
