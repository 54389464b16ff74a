/*
 * Measures text in pixels, plain or with script groups, using the font registry's FreeType faces.
 * The public functions read the screen density, take the registry lock and look in a cache keyed
 * by everything the result depends on; only a miss opens `Faces` and walks the glyphs. Plain text
 * falls back to Qt when no primary face opens. The UTF-32 conversion and the run splitter are the
 * first steps of script measuring and also serve callers elsewhere.
 */
#include "text/text_measure.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <unicode/unistr.h>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include <zelvara/zv_core/matrix.hpp>

#include "gui/text_extent.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "plotting/handle_args.hpp"
#include "text/font_registry.hpp"

namespace zelv::graph {

// Goes through ICU's UTF-16: `char32At` joins a surrogate pair and `U16_LENGTH` steps over both
// units. The UTF-16 length is therefore an upper bound for the reserve. Malformed bytes become
// U+FFFD.
std::u32string toUtf32(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::u32string out;
    out.reserve(static_cast<std::size_t>(u.length()));
    for (int32_t k = 0; k < u.length();) {
        const UChar32 c = u.char32At(k);
        out.push_back(static_cast<char32_t>(c));
        k += U16_LENGTH(c);
    }
    return out;
}

// Kinds are 0 for normal, 1 for raised and 2 for lowered text. "a^{2}b" gives "a" as 0, "2" as 1
// and "b" as 0. The markers and the group's braces are dropped from the output.
std::vector<ScriptRun> splitScriptRuns(const std::u32string& text) {
    std::vector<ScriptRun> runs;
    std::u32string buffer;
    int kind = 0, pending = 0;
    bool braces = false, escape = false;
    const auto flush = [&] {
        // Empty text makes no run, so "^{2}" yields just the raised "2" and an empty string yields
        // no runs.
        if (!buffer.empty()) runs.push_back({buffer, kind});
        buffer.clear();
    };
    for (const char32_t c : text) {
        // Tested first, so a backslash turns the next character into plain text, whether it is a
        // marker, a brace or another backslash.
        if (escape) {
            buffer.push_back(c);
            escape = false;
        } else if (c == U'\\') {
            escape = true;
        } else if ((c == U'^' || c == U'_') && !braces) {
            flush();
            pending = c == U'^' ? 1 : 2;
        } else if (c == U'{' && !braces) {
            kind = pending;
            braces = true;
        } else if (c == U'}' && braces) {
            flush();
            kind = 0;
            braces = false;
        } else {
            buffer.push_back(c);
        }
    }
    // Emits the trailing text, including a group whose brace was never closed, which keeps its
    // kind.
    flush();
    return runs;
}

namespace {

// The root's ScreenPixelsPerInch when it is a positive double scalar, else 96.
double screenDensity() {
    const value_ptr v = HandleRegistry::instance().root(false).getPropertyValue("ScreenPixelsPerInch");
    // The type has to be checked before the payload is read as a matrix of doubles.
    if (v && v->type() == ZA_DOUBLE && v->has_payload()) {
        const auto& m = v->payload<matrix<double>>();
        if (m.is_scalar() && m(0) > 0 && std::isfinite(m(0))) return m(0);
    }
    return 96.0;
}

// Faces of one measurement: the primary from the family and style, the fallback on the default
// font. Faces stay open in the registry: opening a large font collection costs milliseconds.
struct Faces {
    FontRegistry& registry = FontRegistry::instance();
    // Declared after the registry and before the faces, so the lock is held when the constructor
    // body looks fonts up, and it lasts as long as the object. The mutex is recursive, so callers
    // that already hold it do not deadlock.
    std::unique_lock<std::recursive_mutex> held = registry.lock();
    FT_Face primary = nullptr;
    FT_Face fallback = nullptr;
    double size = 0;

    Faces(const GraphFont& font, double ppi) {
        const bool bold = font.fontWeight == "bold", italic = font.fontAngle == "italic";
        std::string path = registry.defaultFontPath();
        int index = registry.defaultFontIndex();
        if (const FontFileEntry* e = registry.findFont(font.fontName, bold, italic)) {
            path = e->file;
            index = e->index;
        }
        size = unitsToPoints(font.fontUnits, "pixels", font.fontSize, ppi, 0);
        const unsigned pixels = pixelSize(size);
        fallback = registry.sharedFace(registry.defaultFontPath(), registry.defaultFontIndex());
        primary = registry.sharedFace(path, index);
        // Shared faces keep the size of their last user, so both are set for this measurement.
        if (fallback) FT_Set_Pixel_Sizes(fallback, 0, pixels);
        if (primary) FT_Set_Pixel_Sizes(primary, 0, pixels);
    }
    static unsigned pixelSize(double s) {
        // Catches NaN as well as zero and negative sizes. The cap below keeps the conversion to
        // unsigned in range.
        if (!(s > 0)) return 1;
        return static_cast<unsigned>(std::min(std::round(s), 1e5));
    }
    // The face that has the character (the primary first) and the glyph index in it.
    FT_Face faceFor(char32_t c, FT_UInt& index, unsigned pixels) {
        index = FT_Get_Char_Index(primary, c);
        // Without a fallback the primary is returned with index 0, which FreeType draws as the
        // font's missing-glyph shape.
        if (index != 0 || !fallback) return primary;
        // The fallback is resized at each use because script runs change the size, and their loop
        // sets only the primary.
        FT_Set_Pixel_Sizes(fallback, 0, pixels);
        index = FT_Get_Char_Index(fallback, c);
        return fallback;
    }
};


TextExtent measureWithFaces(const std::string& text, const GraphFont& font, double ppi) {
    TextExtent extent;
    Faces faces(font, ppi);
    if (!faces.primary) {
        // Qt is given the text up to the first NUL only.
        const std::string upToNul(text.c_str());
        return textExtentQt(upToNul, font);
    }
    const unsigned pixels = Faces::pixelSize(faces.size);
    FT_Set_Pixel_Sizes(faces.primary, 0, pixels);
    long pen = 0, right = 0;
    FT_UInt previous = 0;
    FT_Face last = faces.primary;
    for (const char32_t c : toUtf32(text)) {
        FT_UInt index = 0;
        FT_Face face = faces.faceFor(c, index, pixels);
        if (FT_HAS_KERNING(face) && previous && index) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x >> 6;
        }
        // Rendering fills in the bitmap's real left edge and width, needed below; embedded bitmap
        // strikes are ignored, so outlines are measured.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) continue;
        previous = index;
        last = face;
        const FT_GlyphSlot slot = face->glyph;
        const long advance = slot->advance.x >> 6;
        // The right edge is the further of the advance and the ink: pen 20, advance 8, left 1 and
        // ink width 9 reach 30, while the next glyph starts at 28.
        const double reach = static_cast<double>(pen) +
                             std::max(static_cast<double>(advance), static_cast<double>(slot->bitmap_left) + slot->bitmap.width);
        right = std::max(right, static_cast<long>(reach));
        pen += advance;
    }
    extent.width = static_cast<double>(right);
    extent.ascent = static_cast<double>(faces.primary->size->metrics.ascender >> 6);
    // The descent keeps FreeType's negative sign here, so 15 and -4 give a height of 19.
    // `measureScriptWithFaces` reports it as a positive depth.
    extent.descent = static_cast<double>(faces.primary->size->metrics.descender >> 6);
    extent.height = extent.ascent - extent.descent;
    if (last->glyph) {
        // The slot still holds the last glyph loaded, so these are the bearings of the final
        // measured character.
        extent.glyphFirst = last->glyph->bitmap_left;
        extent.glyphSecond = last->glyph->bitmap_top;
    }
    return extent;
}

TextExtent measureScriptWithFaces(const std::string& text, const GraphFont& font, double ppi) {
    TextExtent extent;
    Faces faces(font, ppi);
    if (!faces.primary) return extent;
    const std::vector<ScriptRun> runs = splitScriptRuns(toUtf32(text));
    if (runs.empty()) return extent;
    long maxAscent = 0, maxDescent = 0, pen = 0;
    FT_UInt previous = 0;
    for (const ScriptRun& run : runs) {
        // Script runs use 0.9 of the unrounded size: 20 gives 18 pixels.
        const unsigned pixels = Faces::pixelSize(run.kind == 0 ? faces.size : 0.9 * faces.size);
        FT_Set_Pixel_Sizes(faces.primary, 0, pixels);
        long ascent = faces.primary->size->metrics.ascender >> 6;
        long descent = -(faces.primary->size->metrics.descender >> 6);
        // A raised run adds 0.4 of its own ascent, a lowered one 0.4 of its own descent: 18 grows
        // to 25, and 5 grows to 7. The line's height is the sum of the largest ascent and the
        // largest descent over its runs.
        if (run.kind == 1) ascent += static_cast<long>(0.4 * static_cast<double>(ascent));
        if (run.kind == 2) descent += static_cast<long>(0.4 * static_cast<double>(descent));
        maxAscent = std::max(maxAscent, ascent);
        maxDescent = std::max(maxDescent, descent);
        for (const char32_t c : run.text) {
            FT_UInt index = 0;
            FT_Face face = faces.faceFor(c, index, pixels);
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) continue;
            if (FT_HAS_KERNING(face) && previous && index) {
                FT_Vector delta{};
                if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x >> 6;
            }
            previous = index;
            pen += face->glyph->advance.x >> 6;
        }
    }
    extent.width = static_cast<double>(pen);
    extent.height = static_cast<double>(maxAscent + maxDescent);
    extent.ascent = static_cast<double>(maxAscent);
    extent.descent = static_cast<double>(maxDescent);
    return extent;
}

// Measurements by text, font and density; layouts measure the same labels again and again.
class ExtentCache {
public:
    // The kind digit keeps plain and script results for the same text apart, and NULs separate the
    // font's strings so that adjacent ones cannot run together. Size and density are added as raw
    // bytes, so they match exactly and not by a rounded print.
    static std::string key(int kind, const std::string& text, const GraphFont& f, double ppi) {
        std::string k;
        k.reserve(text.size() + f.fontName.size() + 48);
        k += static_cast<char>('0' + kind);
        k += text;
        for (const std::string* part : {&f.fontName, &f.fontWeight, &f.fontAngle, &f.fontUnits}) {
            k += '\0';
            k += *part;
        }
        k.append(reinterpret_cast<const char*>(&f.fontSize), sizeof f.fontSize);
        k.append(reinterpret_cast<const char*>(&ppi), sizeof ppi);
        return k;
    }
    bool find(const std::string& k, TextExtent& out) const {
        const auto it = entries_.find(k);
        if (it == entries_.end()) return false;
        out = it->second;
        return true;
    }
    void store(std::string k, const TextExtent& e) {
        // At 8192 entries the whole cache is dropped, which bounds its memory without tracking
        // use.
        if (entries_.size() >= 8192) entries_.clear();
        entries_.emplace(std::move(k), e);
    }

private:
    std::unordered_map<std::string, TextExtent> entries_;
};

// The cache has no lock of its own; both callers hold the registry lock around lookup and store.
ExtentCache& extentCache() {
    static ExtentCache cache;
    return cache;
}

}  // namespace

TextExtent measureText(const std::string& text, const GraphFont& font) {
    // The density is read on each call and is part of the key, so a change of the root's property
    // leads to new entries, not stale sizes.
    const double ppi = screenDensity();
    auto held = FontRegistry::instance().lock();
    std::string k = ExtentCache::key(0, text, font, ppi);
    TextExtent e;
    if (extentCache().find(k, e)) return e;
    e = measureWithFaces(text, font, ppi);
    // Qt's answers depend on a GUI application that may come later: not kept.
    if (FontRegistry::instance().library()) extentCache().store(std::move(k), e);
    return e;
}

TextExtent measureScriptText(const std::string& text, const GraphFont& font) {
    const double ppi = screenDensity();
    auto held = FontRegistry::instance().lock();
    std::string k = ExtentCache::key(1, text, font, ppi);
    TextExtent e;
    if (extentCache().find(k, e)) return e;
    e = measureScriptWithFaces(text, font, ppi);
    extentCache().store(std::move(k), e);
    return e;
}

// Lines are stacked without extra spacing: sizes 30 by 19 and 42 by 19 give {42, 38}. No lines
// give {0, 0}.
std::pair<double, double> measureTextLines(const std::vector<std::string>& lines, const GraphFont& font) {
    double width = 0, height = 0;
    for (const std::string& line : lines) {
        const TextExtent e = measureText(line, font);
        width = std::max(width, e.width);
        height += e.height;
    }
    return {width, height};
}

}  // namespace zelv::graph
