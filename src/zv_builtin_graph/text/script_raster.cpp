/*
 * Draws one line of text with raised and lowered groups into an 8-bit coverage bitmap. The line is
 * split into runs by `splitScriptRuns`, and each run's glyphs are rendered at their own size and
 * kept with baseline-relative positions while the extents grow. Only then is the bitmap sized and
 * the kept glyphs copied in. The faces belong to the font registry and are shared, so its lock is
 * held from the lookup to the last glyph.
 */
#include "text/script_raster.hpp"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "objects/axes.hpp"
#include "plotting/handle_args.hpp"
#include "text/font_registry.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

TextBitmap rasterizeScriptText(const std::string& line, const GraphFont& font, double ppi) {
    TextBitmap out;
    const std::vector<ScriptRun> runs = splitScriptRuns(toUtf32(line));
    if (runs.empty()) return out;
    // Written as a negation so that NaN also falls back to the screen's density, along with 0 and
    // negative values.
    if (!(ppi > 0)) ppi = screenDpi(false, true);
    FontRegistry& registry = FontRegistry::instance();
    // A face's pixel size and glyph slot are mutable state seen by its other users, so the lock
    // must outlive all the FreeType calls below.
    const auto held = registry.lock();
    const bool bold = font.fontWeight == "bold", italic = font.fontAngle == "italic";
    std::string path = registry.defaultFontPath();
    int index = registry.defaultFontIndex();
    if (const FontFileEntry* e = registry.findFont(font.fontName, bold, italic)) {
        path = e->file;
        index = e->index;
    }
    FT_Face primary = registry.sharedFace(path, index);
    FT_Face fallback = registry.sharedFace(registry.defaultFontPath(), registry.defaultFontIndex());
    if (!primary) primary = fallback;
    if (!primary) return out;
    const double size = unitsToPoints(font.fontUnits, "pixels", font.fontSize, ppi, 0);
    const auto pixelsOf = [](double s) { return static_cast<unsigned>(std::clamp(std::round(s), 1.0, 2048.0)); };
    const unsigned basePixels = pixelsOf(size), scriptPixels = pixelsOf(0.9 * size);
    FT_Set_Pixel_Sizes(primary, 0, basePixels);
    // FreeType metrics are in 1/64 pixel, so `>> 6` gives whole pixels: an ascender of 1216 is 19
    // pixels, and the script shift is then 7.6 cut to 7.
    const long lineAscent = primary->size->metrics.ascender >> 6;
    const long shift = static_cast<long>(0.4 * static_cast<double>(lineAscent));

    // Glyph tops are relative to the baseline (up positive) until the bitmap's height is known.
    struct Glyph {
        long x, top;
        int w, h;
        std::vector<std::uint8_t> rows;
    };
    std::vector<Glyph> placed;
    long pen = 0, width = 0;
    // Starting from the font's own ascent and descent gives text such as "a" at least the full
    // line height. The descender is negative, so it is negated into a depth.
    long above = lineAscent, below = -(primary->size->metrics.descender >> 6);
    FT_UInt previous = 0;
    for (const ScriptRun& run : runs) {
        const unsigned pixels = run.kind == 0 ? basePixels : scriptPixels;
        const long raise = run.kind == 1 ? shift : run.kind == 2 ? -shift : 0;
        FT_Set_Pixel_Sizes(primary, 0, pixels);
        for (const char32_t c : run.text) {
            FT_Face face = primary;
            FT_UInt glyph = FT_Get_Char_Index(face, c);
            if (glyph == 0 && fallback && fallback != primary) {
                face = fallback;
                // The fallback may still have the size of an earlier run or another user, so it is
                // set before the glyph is loaded.
                FT_Set_Pixel_Sizes(face, 0, pixels);
                glyph = FT_Get_Char_Index(face, c);
            }
            // A glyph that fails to load takes no space and leaves `previous` as it was.
            if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) continue;
            if (FT_HAS_KERNING(face) && previous && glyph) {
                FT_Vector delta{};
                if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x >> 6;
            }
            previous = glyph;
            const FT_GlyphSlot slot = face->glyph;
            Glyph g{pen + slot->bitmap_left, raise + slot->bitmap_top, static_cast<int>(slot->bitmap.width),
                    static_cast<int>(slot->bitmap.rows), {}};
            if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                // Rows are packed to exactly `w` bytes, while the source steps by its pitch, which
                // may include padding. They are copied because the slot is overwritten by the next
                // load.
                g.rows.resize(static_cast<std::size_t>(g.w) * g.h);
                for (int r = 0; r < g.h; ++r)
                    std::copy_n(slot->bitmap.buffer + static_cast<long>(r) * slot->bitmap.pitch, g.w,
                                g.rows.begin() + static_cast<long>(r) * g.w);
            } else {
                // Other pixel modes draw nothing, but their advance still moves the pen.
                g.w = g.h = 0;
            }
            above = std::max(above, g.top);
            // Rows under the baseline: a glyph 12 rows high with its top at 9 reaches 3 below.
            below = std::max(below, g.h - g.top);
            width = std::max(width, g.x + g.w);
            pen += slot->advance.x >> 6;
            width = std::max(width, pen);
            placed.push_back(std::move(g));
        }
    }
    if (width <= 0 || above + below <= 0) return out;
    out.width = static_cast<int>(std::min(width, 16384L));
    out.height = static_cast<int>(std::min(above + below, 16384L));
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (const Glyph& g : placed)
        for (int r = 0; r < g.h; ++r) {
            // Turns baseline-up positions into rows counted from the top: with `above` 19 and a
            // glyph top of 12, the glyph starts at row 7.
            const long y = above - g.top + r;
            if (y < 0 || y >= out.height) continue;
            for (int c = 0; c < g.w; ++c) {
                const long x = g.x + c;
                if (x < 0 || x >= out.width) continue;
                std::uint8_t& dst = out.coverage[static_cast<std::size_t>(y * out.width + x)];
                // Neighbouring glyph boxes can overlap after kerning; the maximum keeps the empty
                // corner of one from erasing the ink of the other.
                dst = std::max(dst, g.rows[static_cast<std::size_t>(r) * g.w + c]);
            }
        }
    FT_Set_Pixel_Sizes(primary, 0, basePixels);
    return out;
}

}  // namespace zelv::graph
