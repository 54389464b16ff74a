/*
 * Lays out an element tree with FreeType in two walks over the same tree: pass 0 moves the pen and
 * records each line's extents, pass 1 draws into a canvas sized from them. `render` runs both,
 * while `measure` stops after the first and `combineLines`. The passes share the pen, the baseline
 * and `lines`, which drawing consumes from the front, so a new drawing has to begin with a new
 * measurement. `TextRenderHandle` forwards calls to a renderer if one was created and otherwise
 * gives empty results. The free functions at the end place a finished text box around its anchor.
 */
#include "text/tex_text_render.hpp"

#include <algorithm>
#include <cmath>

#include <freetype/ftglyph.h>

#include <zelvara/zv_core/core_bridge.hpp>

#include "objects/graph_message.hpp"
#include "text/font_registry.hpp"

namespace zelv::graph {

namespace {

// Brings the angle into 0..360 with both ends included: -90 becomes 270 and 450 becomes 90, but
// 360 stays 360.
double normalizedAngle(double angle) {
    while (angle < 0) angle += 360;
    while (angle > 360) angle -= 360;
    return angle;
}

}  // namespace

// The lead byte selects the length, and the continuation bytes are checked before they are
// combined. `out` is written only on success. For example E4 BD A0 gives 0x4000 | 0xF40 | 0x20 =
// 0x4F60 and returns 3.
int decodeUtf8(unsigned long& out, const unsigned char* b, const unsigned char* end) {
    const auto avail = end - b;
    if (avail <= 0) return -1;
    const unsigned c = b[0];
    // The bound is tested before the byte is read, so a sequence cut off at `end` fails without
    // reading past it.
    auto cont = [&](int k) { return k < avail && (b[k] & 0xC0) == 0x80; };
    if (c < 0x80) {
        out = c;
        return 1;
    }
    // 80..BF are continuation bytes without a lead; C0 and C1 could only start overlong forms of
    // ASCII.
    if (c < 0xC2) return -1;
    if (c <= 0xDF) {
        if (!cont(1)) return -1;
        out = ((c & 0x1F) << 6) | (b[1] & 0x3F);
        return 2;
    }
    if (c <= 0xEF) {
        if (!cont(1) || !cont(2)) return -1;
        // After E0 a second byte below A0 would be an overlong form; after ED one from A0 up would
        // encode a UTF-16 surrogate.
        if (c == 0xE0 && b[1] < 0xA0) return -1;
        if (c == 0xED && b[1] >= 0xA0) return -1;
        out = ((c & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F);
        return 3;
    }
    if (c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return -1;
        // After F0 a second byte below 90 is overlong; after F4 one from 90 up would exceed
        // U+10FFFF.
        if (c == 0xF0 && b[1] < 0x90) return -1;
        if (c == 0xF4 && b[1] >= 0x90) return -1;
        out = ((c & 0x07) << 18) | ((b[1] & 0x3F) << 12) | ((b[2] & 0x3F) << 6) | (b[3] & 0x3F);
        return 4;
    }
    return -1;
}

// Children are visited in order and continue from the same pen, so a list reads as one run of
// text. Null children are skipped.
void TexTextRender::visitList(TextEleList& e) {
    for (TextElement* child : e)
        if (child) child->accept(*this);
}

void TexTextRender::visitCombine(TextEleCombine& e) { visitList(e); }

void TexTextRender::setFont(const std::string& name, const std::string& weight, const std::string& angle,
                            double size) {
    // The state is released before its fields change, and the new face is then requested at once.
    // The result is not checked here because `drawString` and `drawGlyph` test for a face
    // themselves.
    font.release();
    font.fontName = name;
    font.fontWeight = weight;
    font.fontAngle = angle;
    font.fontSize = size;
    font.face();
}

void TexTextRender::setColor(const std::vector<double>& rgb) {
    // Anything but three components leaves the current colour unchanged. Components are truncated,
    // not rounded, so 0.5 gives 127, and the mask keeps each within the one byte it gets in a
    // pixel.
    if (rgb.size() != 3) return;
    for (int i = 0; i < 3; ++i) colour[i] = static_cast<int>(static_cast<long long>(rgb[i] * 255) & 0xFF);
}

// Depends on the largest font size met so far, so it is final only after the measuring pass: 12
// gives 4.8, rounded to 5 pixels.
int TexTextRender::lineGap() const { return static_cast<int>(std::round(0.4 * maxFontSize)); }

void TexTextRender::startMeasuring() {
    pass = 0;
    // Each entry is {0, lowest row relative to the baseline, width, height}. One line exists from
    // the start because `drawGlyph` writes to `lines.back()`.
    lines.assign(1, {0, 0, 0, 0});
    penX = 0;
    baselineY = 0;
    lineBottom = lineTop = overflow = 0;
    maxFontSize = 0;
}

std::vector<int> TexTextRender::measure(TextElement& element, double angle) {
    auto lock = FontRegistry::instance().lock();
    startMeasuring();
    element.accept(*this);
    combineLines();
    if (box[2] == 0 && box[3] == 0) return {0, 0};
    const double a = normalizedAngle(angle);
    // Only exact quarter turns swap width and height; other angles return the unrotated size.
    if (a == 90 || a == 270) return {box[3], box[2]};
    return {box[2], box[3]};
}

std::vector<int> TexTextRender::measureText(const std::string& text, const std::string& interpreter, double angle) {
    std::unique_ptr<TextElement> tree = parserFor(interpreter)->parse(text);
    return measure(*tree, angle);
}

TextCanvas TexTextRender::render(TextElement& element, std::array<int, 4>& outBox) {
    auto lock = FontRegistry::instance().lock();
    startMeasuring();
    element.accept(*this);
    combineLines();
    outBox = box;
    canvas.clear();
    // Set before the early return too, so the object stays in the drawing pass until the next
    // measurement resets it.
    pass = 1;
    if (box[2] <= 0 || box[3] <= 0 || lines.empty()) return {};
    canvas.assign(box[2], std::vector<std::uint32_t>(box[3], 0));
    // The first line's top is bottom + height - 1. With bottom -4 and height 16 that is 11, and in
    // a box 16 high the baseline lands on 5; a glyph with `bitmap_top` 11 then starts at row 5 +
    // 11 - 1 = 15, the top row.
    const std::array<int, 4>& first = lines.front();
    penX = alignmentOffset(first);
    // The first line's highest glyph row in the canvas's top row.
    baselineY = box[3] - (first[1] + first[3] - 1);
    lineBottom = lineTop = overflow = 0;
    element.accept(*this);
    return canvas;
}

void TexTextRender::combineLines() {
    box = {0, 0, 0, 0};
    if (lines.empty()) return;
    box = lines.front();
    for (std::size_t k = 1; k < lines.size(); ++k) {
        // Later lines extend the box downwards, so the bottom falls by as much as the height
        // grows. Two lines with bottom -4 and height 16 and a gap of 5 give a step of 21, hence
        // bottom -25 and height 37.
        const int step = lineGap() + lines[k][3];
        box[1] -= step;
        box[3] += step;
        box[2] = std::max(box[2], lines[k][2]);
    }
}

int TexTextRender::alignmentOffset(const std::array<int, 4>& line) const {
    if (box[2] == 0 && box[3] == 0) return 0;
    if (hAlign == 1) return (box[2] - line[2]) / 2;
    if (hAlign == 2) return box[2] - line[2];
    return 0;
}

void TexTextRender::newLine() {
    if (pass == 0) {
        if (font.face()) lines.push_back({0, 0, 0, 0});
        penX = 0;
    } else if (pass == 1) {
        // While drawing, the front entry is the line in progress. The last one is never removed,
        // so a surplus line break leaves the pen where it is.
        if (lines.size() < 2) return;
        // A copy, since the erase moves the next line into this slot.
        const std::array<int, 4> previous = lines.front();
        lines.erase(lines.begin());
        const std::array<int, 4>& next = lines.front();
        penX = alignmentOffset(next);
        // Lowers the baseline by the gap plus the distance between the two lines' extents: gap 5,
        // both bottoms -4 and next height 16 give 5 - 4 + 16 + 4 = 21, the same step as in
        // `combineLines`.
        baselineY -= static_cast<int>(lineGap() + next[1] + next[3] - previous[1]);
    }
    lineBottom = lineTop = overflow = 0;
}

void TexTextRender::drawString(TextEleString& element) {
    if (!font.face()) return;
    maxFontSize = std::max(maxFontSize, font.fontSize);
    const auto* p = reinterpret_cast<const unsigned char*>(element.text.data());
    const auto* end = p + element.text.size();
    int previous = 0;
    while (p < end) {
        unsigned long c = 0;
        int used = decodeUtf8(c, p, end);
        // An undecodable byte or a NUL is shown as U+FFFD and consumes one byte, so the loop
        // always advances and decoding resumes at the next byte.
        if (used < 0 || c == 0) {
            used = 1;
            c = 0xFFFD;
        }
        p += used;
        previous = drawGlyph(c, previous);
        // `drawGlyph` returns the space's index for a line break; clearing it stops the new line's
        // first glyph from being kerned against it.
        if (c == 10) previous = 0;
    }
}

// Handles one character in the current pass and returns its glyph index for kerning the next one,
// or 0 if nothing was placed. Both passes must move the pen by the same kerning and advance, or
// the drawing would not match the measured box.
int TexTextRender::drawGlyph(unsigned long character, int previous) {
    FT_Face face = font.face();
    if (!face) return 0;
    if (character == 9 || character == 10) {
        // Tab and line break both rely on the space glyph; in a face without one they have no
        // effect.
        const FT_UInt space = FT_Get_Char_Index(face, ' ');
        if (space == 0 || FT_Load_Glyph(face, space, FT_LOAD_DEFAULT) != 0) return 0;
        if (character == 10) {
            newLine();
        } else {
            // Tab stops lie four space widths apart, and the pen always moves to the next one:
            // with a space of 5 the stops are 20 apart, so 23 goes to 40, and so does 20.
            const long t = (face->glyph->advance.x >> 6) * 4;
            if (t > 0) penX = static_cast<int>((std::floor(double(penX) / t) + 1) * t);
        }
        return static_cast<int>(space);
    }
    FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        FT_Face fallback =
            FaceCache::instance().findFace(font.fontName, font.fontWeight, font.fontAngle, character, font.fontSize);
        if (!fallback) return 0;
        FT_UInt fi = 0;
        // The size is in 1/64 units, and a resolution of 0 means 72 dpi, so a size of 12 is 12
        // pixels per em.
        if (FT_Set_Char_Size(fallback, 0, static_cast<FT_F26Dot6>(font.fontSize * 64), 0, 0) != 0 ||
            (fi = FT_Get_Char_Index(fallback, character)) == 0 || FT_Load_Glyph(fallback, fi, FT_LOAD_DEFAULT) != 0) {
            // The face is not kept in this case, so it is closed here.
            FT_Done_Face(fallback);
            return 0;
        }
        // This one character in the fallback face.
        const FontState saved = font;
        font.release();
        font.heldFace = fallback;
        // Kerning starts from 0 because the previous glyph index belongs to a different face.
        drawGlyph(character, 0);
        font = saved;
        return static_cast<int>(fi);
    }
    if (pass == 0) {
        if (previous != 0) {
            FT_Vector k{0, 0};
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &k) == 0) penX += static_cast<int>(k.x >> 6);
        }
        const long advance = face->glyph->advance.x >> 6;
        penX += static_cast<int>(advance);
        std::array<int, 4>& line = lines.back();
        line[2] = std::max(line[2], penX);
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(face->glyph, &glyph) == 0) {
            FT_BBox cbox;
            FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_UNSCALED, &cbox);
            FT_Done_Glyph(glyph);
            // Ink beyond the advance, as in slanted letters: `xMax` 12 with an advance of 10
            // leaves 2 pixels, which are added to the width so the end of the line has room for
            // them.
            overflow = (cbox.xMax >> 6) - advance;
            lineBottom = std::min<long>(lineBottom, cbox.yMin >> 6);
            lineTop = std::max<long>(lineTop, cbox.yMax >> 6);
        }
        line[1] = static_cast<int>(lineBottom);
        // Both end rows count, hence the + 1: top 11 and bottom -4 give 16. As both start at 0,
        // the baseline is always inside the extent.
        line[3] = static_cast<int>(lineTop - lineBottom + 1);
        if (overflow > 0) line[2] += static_cast<int>(overflow);
    } else if (pass == 1) {
        if (FT_Render_Glyph(face->glyph, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return 0;
        if (previous != 0) {
            FT_Vector k{0, 0};
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &k) == 0) penX += static_cast<int>(k.x >> 6);
        }
        const FT_Bitmap& bm = face->glyph->bitmap;
        // A glyph with a negative left bearing at the line's start is moved to column 0 instead of
        // beginning outside the canvas.
        const int c0 = std::max(0, penX + face->glyph->bitmap_left);
        const int top = baselineY + face->glyph->bitmap_top - 1;
        const int pitch = std::abs(bm.pitch);
        const std::uint32_t rgb = std::uint32_t(colour[0]) | std::uint32_t(colour[1]) << 8 | std::uint32_t(colour[2]) << 16;
        for (unsigned r = 0; r < bm.rows; ++r) {
            // Bitmap rows run downwards while canvas rows run upwards, so the row falls as `r`
            // grows.
            const int row = top - static_cast<int>(r);
            const unsigned char* src = bm.buffer + static_cast<std::size_t>(r) * pitch;
            for (unsigned j = 0; j < bm.width; ++j) {
                // Without antialiasing a byte holds eight pixels, highest bit first: pixel 10 is
                // in byte 1 under the mask 128 >> 2 = 32.
                const unsigned coverage =
                    antialias ? src[j] : ((src[j / 8] & (128 >> (j % 8))) ? 255u : 0u);
                const std::size_t col = c0 + j;
                if (col >= canvas.size() || row < 0 || row >= static_cast<int>(canvas[col].size())) continue;
                std::uint32_t& px = canvas[col][row];
                // The first glyph with any coverage keeps the pixel; only fully transparent pixels
                // are overwritten where glyphs overlap.
                if ((px >> 24) != 0) continue;
                px = rgb | coverage << 24;
            }
        }
        penX += static_cast<int>(face->glyph->advance.x >> 6);
    }
    return static_cast<int>(index);
}

namespace {

// One flag for the whole process, so the message appears once however many handles exist.
bool& missingReported() {
    static bool reported = false;
    return reported;
}

}  // namespace

bool TextRenderHandle::available() const {
    if (renderer_) return true;
    if (!missingReported()) {
        missingReported() = true;
        write_to_cout_flush(msg::tr("FreeType无法使用。\n"));
    }
    return false;
}

void TextRenderHandle::setAntialias(bool on) {
    if (available()) renderer_->setAntialias(on);
}

void TextRenderHandle::setFont(const std::string& name, const std::string& weight, const std::string& angle,
                               double size) {
    if (available()) renderer_->setFont(name, weight, angle, size);
}

void TextRenderHandle::setColor(const std::vector<double>& rgb) {
    if (available()) renderer_->setColor(rgb);
}

std::vector<int> TextRenderHandle::measure(TextElement& element, double angle) {
    // Four zeros here, whereas `TexTextRender::measure` returns two values; only the first two
    // elements exist in both cases.
    if (!available()) return {0, 0, 0, 0};
    return renderer_->measure(element, angle);
}

std::vector<int> TextRenderHandle::measureText(const std::string& text, const std::string& interpreter, double angle) {
    if (!available()) return {0, 0, 0, 0};
    return renderer_->measureText(text, interpreter, angle);
}

void TextRenderHandle::draw(const std::string& text, TextCanvas& canvas, std::vector<double>& box, int hAlign,
                            int vAlign, double angle, const std::string& interpreter, bool rotate) {
    if (!available()) {
        box.assign(4, 0.0);
        canvas.clear();
        return;
    }
    renderer_->draw(text, canvas, box, hAlign, vAlign, angle, interpreter, rotate);
}

std::map<std::string, std::vector<std::string>> TextRenderHandle::listFonts() const {
    if (!available()) return {};
    return listSystemFonts();
}

// Compares exactly, so 90.5 gives 0 like an unrotated text, while -90 gives 3.
int quadrantOf(double angle) {
    const double a = normalizedAngle(angle);
    if (a == 90) return 1;
    if (a == 180) return 2;
    if (a == 270) return 3;
    return 0;
}

// Sets the box's corner relative to an anchor at the origin, from its size and, for vertical 3 and
// 4, from the `y` passed in. 3 keeps that `y`; 4 mirrors it, so height 20 and `y` -5 give -15.
void anchorBox(TextBox& b, int horizontal, int vertical, int quadrant, bool rotate) {
    b.x = horizontal == 1 ? -b.width * 0.5 : horizontal == 2 ? -b.width : 0;
    switch (vertical) {
        case 1: b.y = -b.height * 0.5; break;
        case 2: b.y = -b.height; break;
        case 3: break;
        case 4: b.y = -b.height - b.y; break;
        default: b.y = 0;
    }
    if (!rotate) return;
    // The turn is about the anchor, after alignment. For quadrant 1 a point (x, y) goes to (-y,
    // x), so the box {0, 0, 30, 10} becomes {-10, 0, 10, 30}.
    const TextBox o = b;
    if (quadrant == 1) b = {-o.y - o.height, o.x, o.height, o.width};
    else if (quadrant == 2) b = {-o.x - o.width, -o.y - o.height, o.width, o.height};
    else if (quadrant == 3) b = {o.y, -o.x - o.width, o.height, o.width};
}

}  // namespace zelv::graph
