/*
 * Turns lines of text into one 8-bit coverage bitmap and turns such bitmaps by an angle.
 * Rasterising runs in two passes: the first loads glyphs and copies their pixels while it measures
 * the total width, the second paints the copies into a buffer that can be sized once that width is
 * known. The FreeType faces are shared through the font registry, so its lock is held from the
 * font lookup to the return. Rotation needs no fonts: it moves pixels one to one for quarter turns
 * and resamples for other angles.
 */
#include "text/text_raster.hpp"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "objects/axes.hpp"
#include "plotting/handle_args.hpp"
#include "text/font_registry.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

TextBitmap rasterizeText(const std::vector<std::string>& lines, const GraphFont& font, double ppi) {
    TextBitmap out;
    if (lines.empty()) return out;
    if (!(ppi > 0)) ppi = screenDpi(false, true);
    FontRegistry& registry = FontRegistry::instance();
    // Shared faces carry mutable state, the pixel size and the glyph slot, so the lock has to last
    // until the final glyph is copied, not just through the lookup.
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
    // Past these two checks primary is not null, while fallback may be null or the same face.
    if (!primary) primary = fallback;
    if (!primary) return out;
    const double size = unitsToPoints(font.fontUnits, "pixels", font.fontSize, ppi, 0);
    const auto pixels = static_cast<unsigned>(std::clamp(std::round(size), 1.0, 2048.0));
    FT_Set_Pixel_Sizes(primary, 0, pixels);
    if (fallback && fallback != primary) FT_Set_Pixel_Sizes(fallback, 0, pixels);
    // FreeType gives these metrics in 1/64 pixel, with the descender normally negative, so
    // subtracting it adds to the height. The shift rounds down: 960 and -224 give 15 and -4, a
    // line height of 19.
    const long ascent = primary->size->metrics.ascender >> 6;
    const long lineHeight = ascent - (primary->size->metrics.descender >> 6);
    if (lineHeight <= 0) return out;

    struct Glyph {
        long x, top;
        int w, h;
        std::vector<std::uint8_t> rows;
    };
    std::vector<std::vector<Glyph>> placed(lines.size());
    long width = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        long pen = 0;
        for (const char32_t c : toUtf32(lines[l])) {
            FT_Face face = primary;
            FT_UInt glyph = FT_Get_Char_Index(face, c);
            // Index 0 means the face has no glyph for the character. If the fallback lacks it too,
            // its own glyph 0, the missing-glyph shape, is drawn.
            if (glyph == 0 && fallback) {
                face = fallback;
                glyph = FT_Get_Char_Index(face, c);
            }
            // A glyph that fails to load leaves no pixels and does not move the pen.
            if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot slot = face->glyph;
            // bitmap_top counts up from the baseline, rows count down from the top of the line:
            // with ascent 15 and bitmap_top 11 the glyph starts in row 4.
            Glyph g{pen + slot->bitmap_left, ascent - slot->bitmap_top, static_cast<int>(slot->bitmap.width),
                    static_cast<int>(slot->bitmap.rows), {}};
            if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                // The next load into this face overwrites the slot, so the pixels are copied now.
                // Source rows lie pitch bytes apart, which may exceed the width; the copy is
                // packed to g.w bytes a row.
                g.rows.resize(static_cast<std::size_t>(g.w) * g.h);
                for (int r = 0; r < g.h; ++r)
                    std::copy_n(slot->bitmap.buffer + static_cast<long>(r) * slot->bitmap.pitch, g.w,
                                g.rows.begin() + static_cast<long>(r) * g.w);
            } else {
                // Other pixel modes are not painted, but their advance still moves the pen.
                g.w = g.h = 0;
            }
            // Ink can reach past the advance, as in slanted letters, and the advance past the ink,
            // as in a trailing space, so both widen the bitmap.
            width = std::max(width, g.x + g.w);
            pen += slot->advance.x >> 6;
            width = std::max(width, pen);
            placed[l].push_back(std::move(g));
        }
    }
    if (width <= 0) return out;
    // Text beyond 16384 pixels in either direction is cut off by the bounds checks in the painting
    // loop.
    out.width = static_cast<int>(std::min(width, 16384L));
    out.height = static_cast<int>(std::min(lineHeight * static_cast<long>(lines.size()), 16384L));
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (std::size_t l = 0; l < placed.size(); ++l) {
        const long base = lineHeight * static_cast<long>(l);
        for (const Glyph& g : placed[l])
            for (int r = 0; r < g.h; ++r) {
                const long y = base + g.top + r;
                if (y < 0 || y >= out.height) continue;
                for (int c = 0; c < g.w; ++c) {
                    const long x = g.x + c;
                    if (x < 0 || x >= out.width) continue;
                    std::uint8_t& dst = out.coverage[static_cast<std::size_t>(y * out.width + x)];
                    // Neighbouring glyphs may overlap; the larger coverage wins, so no sum can
                    // overflow the byte.
                    dst = std::max(dst, g.rows[static_cast<std::size_t>(r) * g.w + c]);
                }
            }
    }
    return out;
}

int quarterTurns(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    const long turns = std::lround(degrees / 90.0);
    if (std::abs(degrees - 90.0 * static_cast<double>(turns)) > 1e-9) return 0;
    // The remainder of a negative number is negative in C++, hence the second step: -90 degrees
    // gives -1, then 3; 450 gives 5, then 1.
    return static_cast<int>(((turns % 4) + 4) % 4);
}

namespace {

// Turned by any angle: each pixel of the turned bounding box samples the source bilinearly at the
// point that turns onto its centre.
TextBitmap turnByAngle(const TextBitmap& in, double degrees) {
    const double t = degrees * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
    // Counter-clockwise on the screen with rows going down: (u, v) goes to (u c + v s, v c - u s).
    const double W = in.width, H = in.height;
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const double u : {0.0, W})
        for (const double v : {0.0, H}) {
            minX = std::min(minX, u * c + v * s);
            maxX = std::max(maxX, u * c + v * s);
            minY = std::min(minY, v * c - u * s);
            maxY = std::max(maxY, v * c - u * s);
        }
    TextBitmap out;
    // The small allowance keeps rounding noise from adding an empty row or column. A 10 x 10
    // bitmap at 45 degrees spans 14.14 and becomes 15 x 15.
    out.width = std::max(1, static_cast<int>(std::ceil(maxX - minX - 1e-9)));
    out.height = std::max(1, static_cast<int>(std::ceil(maxY - minY - 1e-9)));
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    // Pixels outside the source count as 0, so the edges fade out instead of repeating.
    const auto at = [&](int x, int y) -> double {
        if (x < 0 || y < 0 || x >= in.width || y >= in.height) return 0;
        return in.coverage[static_cast<std::size_t>(y) * in.width + x];
    };
    for (int Y = 0; Y < out.height; ++Y)
        for (int X = 0; X < out.width; ++X) {
            // Walking over the target and turning back leaves no holes. The 0.5 added is the pixel
            // centre; the 0.5 taken off returns to source indices, where whole numbers are
            // centres.
            const double x = X + 0.5 + minX, y = Y + 0.5 + minY;
            const double u = x * c - y * s - 0.5, v = x * s + y * c - 0.5;
            const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
            const double fu = u - u0, fv = v - v0;
            const double value = (at(u0, v0) * (1 - fu) + at(u0 + 1, v0) * fu) * (1 - fv) +
                                 (at(u0, v0 + 1) * (1 - fu) + at(u0 + 1, v0 + 1) * fu) * fv;
            out.coverage[static_cast<std::size_t>(Y) * out.width + X] =
                static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
        }
    return out;
}

}  // namespace

TextBitmap rotateBitmap(const TextBitmap& in, double degrees) {
    if (!std::isfinite(degrees) || in.width <= 0 || in.height <= 0) return in;
    const int q = quarterTurns(degrees);
    // quarterTurns gives 0 both for full turns and for angles that are no quarter turn, so the
    // remainder tells the two apart.
    if (q == 0) return std::fmod(degrees, 360.0) == 0 ? in : turnByAngle(in, degrees);
    TextBitmap out;
    out.width = q == 2 ? in.width : in.height;
    out.height = q == 2 ? in.height : in.width;
    out.coverage.assign(in.coverage.size(), 0);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            int nx = 0, ny = 0;
            if (q == 1) {  // counter-clockwise
                // The right column becomes the top row: in a 3 x 2 bitmap (2, 0) goes to (0, 0)
                // and (0, 0) goes to (0, 2).
                nx = y;
                ny = in.width - 1 - x;
            } else if (q == 2) {
                nx = in.width - 1 - x;
                ny = in.height - 1 - y;
            } else {
                nx = in.height - 1 - y;
                ny = x;
            }
            out.coverage[static_cast<std::size_t>(ny) * out.width + nx] =
                in.coverage[static_cast<std::size_t>(y) * in.width + x];
        }
    return out;
}

}  // namespace zelv::graph
