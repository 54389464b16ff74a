/*
 * Exercises text drawing from the font upwards: shared faces, UTF-8 decoding, pen advance,
 * measured boxes, painted canvases, and the turning and anchoring of boxes. A TexTextRender needs
 * setFont before it can measure; measuring leaves its results in penX and lines, and render
 * returns a canvas indexed by column first, with row 0 at the bottom. Most expected sizes are
 * compared with other measurements in the same font, so the tests hold no glyph metrics, but they
 * do need the DejaVu fonts installed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/face_cache.hpp"
#include "text/font_registry.hpp"
#include "text/tex_text_render.hpp"

namespace zelv::graph {
namespace {

// Markup is not split up: each parser hands the whole text on as one element, even when it is
// empty. The interpreter name is matched by case, so "TeX" gets the plain parser.
TEST(TexText, ParsersGiveOneStringElement) {
    for (const char* interpreter : {"tex", "TeX", "latex", "none"}) {
        for (const std::string text : {"x^2", "\\alpha", "{a}_b", ""}) {
            SCOPED_TRACE(std::string(interpreter) + " " + text);
            std::unique_ptr<TextElement> tree = parserFor(interpreter)->parse(text);
            auto* s = dynamic_cast<TextEleString*>(tree.get());
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->text, text);
        }
    }
    EXPECT_NE(dynamic_cast<TextParserTex*>(parserFor("tex").get()), nullptr);
    EXPECT_NE(dynamic_cast<TextParserNone*>(parserFor("TeX").get()), nullptr);
}

// Pen position after measuring a text in the renderer's font.
int penAfter(TexTextRender& r, const std::string& text) {
    // One renderer serves many calls, so measure has to restart the pen each time. With several
    // lines, penX belongs to the last one.
    TextEleString e(text);
    r.measure(e, 0);
    return r.penX;
}

TEST(TexText, KerningPullsVTowardA) {
    TexTextRender r;
    r.setFont("DejaVu Sans", "normal", "normal", 40);
    ASSERT_NE(r.font.face(), nullptr);
    // The strict comparison below can only hold for a face that carries kerning data.
    ASSERT_TRUE(FT_HAS_KERNING(r.font.face()));
    EXPECT_LT(penAfter(r, "AV"), penAfter(r, "A") + penAfter(r, "V"));
    // No kerning across a newline: the second line starts afresh.
    EXPECT_EQ(penAfter(r, "A\nV"), penAfter(r, "V"));
}

TEST(TexText, TabStopsAreFourSpaces) {
    TexTextRender r;
    r.setFont("DejaVu Sans Mono", "normal", "normal", 17);
    ASSERT_NE(r.font.face(), nullptr);
    // In a monospaced font every letter advances like a space, so pen positions can be counted in
    // spaces.
    const int space = penAfter(r, " ");
    ASSERT_GT(space, 0);
    EXPECT_EQ(penAfter(r, "ab"), 2 * space);
    EXPECT_EQ(penAfter(r, "ab\t"), 4 * space);
    // A pen already on a stop moves to the next one: four columns become eight, not four.
    EXPECT_EQ(penAfter(r, "abcd\t"), 8 * space);
    EXPECT_EQ(penAfter(r, "\t"), 4 * space);
}

TEST(TexText, MeasureTurnsWithTheAngle) {
    TexTextRender r;
    r.setFont("DejaVu Sans", "normal", "normal", 20);
    const std::vector<int> flat = r.measureText("Wide text", "tex", 0);
    ASSERT_EQ(flat.size(), 2u);
    // The text must be wider than it is high, or a swap of the two sizes would not show.
    ASSERT_GT(flat[0], flat[1]);
    // Odd quarter turns swap width and height. Angles wrap first, so -90 acts as 270 and 450 as
    // 90.
    for (double a : {90.0, 270.0, -90.0, 450.0}) EXPECT_EQ(r.measureText("Wide text", "tex", a), (std::vector<int>{flat[1], flat[0]})) << a;
    // An angle that is no multiple of 90, such as 45, is measured as if flat.
    for (double a : {180.0, 360.0, 45.0}) EXPECT_EQ(r.measureText("Wide text", "none", a), flat) << a;
    // A second line adds the gap and its height.
    const std::vector<int> two = r.measureText("Wide text\nx", "tex", 0);
    EXPECT_EQ(two[0], flat[0]);
    EXPECT_GT(two[1], flat[1] + 8);
    // No face: nothing is measured.
    TexTextRender none;
    EXPECT_EQ(none.measureText("abc", "tex", 0), (std::vector<int>{0, 0}));
}

// The leftmost painted column among the canvas rows [lo, hi).
int leftmostIn(const TextCanvas& c, int lo, int hi) {
    for (std::size_t x = 0; x < c.size(); ++x)
        for (int y = lo; y < hi; ++y)
            if (c[x][y] >> 24) return static_cast<int>(x);
    // No painted pixel in these rows; real columns start at 0.
    return -1;
}

TEST(TexText, CentredSecondLineAndCoverage) {
    TexTextRender r;
    r.setFont("DejaVu Sans", "normal", "normal", 20);
    r.setColor({1, 0.5, 0});
    TextEleString e("WWWWWW\nii");
    std::array<int, 4> box{};
    r.measure(e, 0);
    ASSERT_EQ(r.lines.size(), 2u);
    // Entries 2 and 3 of a line are its width and height, as in box.
    const int secondWidth = r.lines[1][2];
    const int secondHeight = r.lines[1][3];
    const TextCanvas left = r.render(e, box);
    ASSERT_EQ(static_cast<int>(left.size()), box[2]);
    ASSERT_EQ(static_cast<int>(left[0].size()), box[3]);
    r.hAlign = 1;
    const TextCanvas centred = r.render(e, box);
    // The second line's rows are the lowest ones.
    const int shift = leftmostIn(centred, 0, secondHeight) - leftmostIn(left, 0, secondHeight);
    EXPECT_EQ(shift, (box[2] - secondWidth) / 2);
    // The first line is the widest and fills the box, so centring leaves it in place. The two
    // extra rows keep the lower line out of the comparison.
    EXPECT_EQ(leftmostIn(centred, secondHeight + 2, box[3]), leftmostIn(left, secondHeight + 2, box[3]));

    // One-bit coverage without antialiasing; colour bytes red, green, blue.
    std::set<unsigned> alphas;
    for (const auto& column : left)
        for (std::uint32_t p : column) {
            alphas.insert(p >> 24);
            if (p >> 24) {
                // Red sits in the lowest byte: 255 is ff, green 0.5 is truncated to 127 or 7f, and
                // blue is 00.
                ASSERT_EQ(p & 0xffffff, 0x007fffu);
            }
        }
    EXPECT_EQ(alphas, (std::set<unsigned>{0, 255}));
    r.setAntialias(true);
    alphas.clear();
    for (const auto& column : r.render(e, box))
        for (std::uint32_t p : column) alphas.insert(p >> 24);
    // Antialiased edges give many alpha levels instead of just 0 and 255.
    EXPECT_GT(alphas.size(), 10u);
    // The top row holds the first line's highest glyph row.
    bool topPainted = false;
    for (const auto& column : left) topPainted = topPainted || (column.back() >> 24);
    EXPECT_TRUE(topPainted);
}

TEST(TexText, DrawingTwiceKeepsTheFirstColour) {
    TexTextRender r;
    r.setFont("DejaVu Sans", "normal", "normal", 20);
    r.setColor({1, 0, 0});
    TextEleString e("ab");
    std::array<int, 4> box{};
    r.render(e, box);
    r.setColor({0, 0, 1});
    // drawString is called directly on the canvas that render left behind, so the state it reads
    // is set by hand: pen at the left edge, baseline and line box.
    r.pass = 1;
    r.penX = 0;
    // Puts the top row of the text box on the top canvas row. With a bottom of 0 and a height of
    // 15, the baseline is 15 - 14 = 1.
    r.baselineY = box[3] - (r.box[1] + r.box[3] - 1);
    r.lines.assign(1, box);
    r.drawString(e);
    for (const auto& column : r.canvas)
        for (std::uint32_t p : column)
            if (p >> 24) {
                // Still the red of the first pass; blue would read ff0000.
                ASSERT_EQ(p & 0xffffff, 0x0000ffu);
            }
}

TEST(TexText, FacesOpenOncePerKey) {
    FaceCache& cache = FaceCache::instance();
    // The cache is shared by the whole process, so openings are counted from here. The font and
    // size below must not have been opened by another test, or the counts come out too low.
    const int before = cache.opened;
    {
        FontState a, b;
        a.fontName = b.fontName = "DejaVu Serif";
        a.fontWeight = b.fontWeight = "normal";
        a.fontAngle = b.fontAngle = "normal";
        a.fontSize = b.fontSize = 23;
        ASSERT_NE(a.face(), nullptr);
        EXPECT_EQ(a.face(), b.face());
        // A copied state shares the open face and opens nothing.
        FontState c = a;
        EXPECT_EQ(c.face(), a.face());
        EXPECT_EQ(cache.opened, before + 1);
        b.fontSize = 24;
        // The state gives up its held face after the size change, so the next face() looks up the
        // new key.
        b.release();
        EXPECT_NE(b.face(), a.face());
        EXPECT_EQ(cache.opened, before + 2);
    }
    // The cache keeps its reference after the states are gone; releasing drops the entry.
    FT_Face f = cache.findFace("DejaVu Serif", "normal", "normal", 0, 23);
    EXPECT_EQ(cache.opened, before + 2);
    const std::size_t entries = cache.size();
    cache.releaseFace(f);
    EXPECT_EQ(cache.size(), entries - 1);
}

TEST(TexText, Utf8Decoding) {
    // A result of -1 marks malformed input: overlong forms (c1 bf, e0 80 80), a surrogate (ed a0
    // 80), values above 0x10FFFF, a sequence cut short, and a lone continuation byte. A valid
    // case: e2 82 ac gives 0x2000 + 0x80 + 0x2C = 0x20AC.
    const struct {
        std::string bytes;
        int used;
        unsigned long code;
    } cases[] = {
        {"A", 1, 'A'}, {"\xc3\xa9", 2, 0xE9}, {"\xe2\x82\xac", 3, 0x20AC}, {"\xf0\x9f\x98\x80", 4, 0x1F600},
        {"\xc1\xbf", -1, 0}, {"\xe0\x80\x80", -1, 0}, {"\xed\xa0\x80", -1, 0}, {"\xf4\x90\x80\x80", -1, 0},
        {"\xf5\x80\x80\x80", -1, 0}, {"\xe2\x82", -1, 0}, {"\x80", -1, 0},
    };
    for (const auto& c : cases) {
        unsigned long code = 0;
        const auto* b = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(decodeUtf8(code, b, b + c.bytes.size()), c.used) << c.bytes;
        // The code is compared only after success; a failed decode promises nothing about it.
        if (c.used > 0) {
            EXPECT_EQ(code, c.code);
        }
    }
}

TEST(TexText, QuadrantsAndAnchors) {
    // Angles wrap into one turn before counting quarters: -180 becomes 180, so 2, and 630 becomes
    // 270, so 3. Anything off a quarter turn counts as 0.
    EXPECT_EQ(quadrantOf(90), 1);
    EXPECT_EQ(quadrantOf(-180), 2);
    EXPECT_EQ(quadrantOf(630), 3);
    EXPECT_EQ(quadrantOf(360), 0);
    EXPECT_EQ(quadrantOf(45), 0);
    TextBox b{0, 0, 10, 4};
    // Alignment 1 on both axes moves the box back by half its size.
    anchorBox(b, 1, 1, 0, false);
    EXPECT_DOUBLE_EQ(b.x, -5);
    EXPECT_DOUBLE_EQ(b.y, -2);
    b = {0, 0, 10, 4};
    anchorBox(b, 2, 2, 1, true);
    // (x, y, w, h) = (-10, -4, 10, 4) turned a quarter: (4 - 4, -10, 4, 10).
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.y, -10);
    EXPECT_DOUBLE_EQ(b.width, 4);
    EXPECT_DOUBLE_EQ(b.height, 10);
    // The start of 3 matters: with y = 0, a wrong sign in -h - y would go unnoticed.
    b = {0, 3, 10, 4};
    anchorBox(b, 0, 4, 3, true);
    // y = -4 - 3 = -7, then (y, -x - w, h, w).
    EXPECT_DOUBLE_EQ(b.x, -7);
    EXPECT_DOUBLE_EQ(b.y, -10);
    EXPECT_DOUBLE_EQ(b.width, 4);
}

TEST(TexText, HandleWithoutRenderer) {
    TextRenderHandle h;
    // Both outputs start with contents, to show that draw resets them even when there is no
    // renderer.
    std::vector<double> box{1, 2};
    TextCanvas canvas(3);
    h.draw("x", canvas, box, 0, 0, 0, "tex", false);
    EXPECT_EQ(box, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_TRUE(canvas.empty());
    // Without a renderer the result has four zeros, whereas a created one returns just width and
    // height.
    EXPECT_EQ(h.measureText("x", "tex", 0), (std::vector<int>{0, 0, 0, 0}));
    h.create();
    h.setFont("DejaVu Sans", "normal", "normal", 12);
    EXPECT_EQ(h.measureText("x", "tex", 0).size(), 2u);
    const auto fonts = h.listFonts();
    ASSERT_EQ(fonts.size(), 4u);
    EXPECT_FALSE(fonts.at("family").empty());
    // The lists run in parallel, one suitable entry for each family.
    EXPECT_EQ(fonts.at("family").size(), fonts.at("suitable").size());
}

}  // namespace
}  // namespace zelv::graph
