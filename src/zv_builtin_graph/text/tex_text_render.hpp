#pragma once
// TeX-subset text layout: an element tree laid out line by line with FreeType metrics and kerning,
// measured, and drawn into an RGBA canvas (columns of pixels, row 0 at the bottom).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "text/face_cache.hpp"
#include "text/text_elements.hpp"

namespace zelv::graph {

// Columns of pixels, each pixel's bytes red, green, blue, alpha in memory order.
using TextCanvas = std::vector<std::vector<std::uint32_t>>;

class BaseText : public TextProCenter {
public:
    virtual void setAntialias(bool on) = 0;
    virtual std::vector<int> measure(TextElement& element, double angle) = 0;
    virtual std::vector<int> measureText(const std::string& text, const std::string& interpreter, double angle) = 0;
    virtual void setFont(const std::string& name, const std::string& weight, const std::string& angle, double size) = 0;
    virtual void setColor(const std::vector<double>& rgb) = 0;
    // Stores the horizontal alignment; the renderer draws through `render`.
    virtual void draw(const std::string& text, TextCanvas& canvas, std::vector<double>& box, int hAlign, int vAlign,
                      double angle, const std::string& interpreter, bool rotate) = 0;
};

class TexTextRender : public BaseText {
public:
    void visitString(TextEleString& e) override { drawString(e); }
    void visitSymbol(TextEleSymbol&) override {}
    void visitList(TextEleList& e) override;
    void visitSubScript(TextEleSubScript&) override {}
    void visitSuperScript(TextEleSuperScript&) override {}
    void visitCombine(TextEleCombine& e) override;
    void visitFontStyle(TextEleFontStyle&) override {}
    void visitFontName(TextEleFontName&) override {}
    void visitFontSize(TextEleFontSize&) override {}
    void visitColor(TextEleColor&) override {}
    void visitOther(TextElement&) override {}

    void setAntialias(bool on) override { antialias = on; }
    std::vector<int> measure(TextElement& element, double angle) override;
    std::vector<int> measureText(const std::string& text, const std::string& interpreter, double angle) override;
    void setFont(const std::string& name, const std::string& weight, const std::string& angle, double size) override;
    void setColor(const std::vector<double>& rgb) override;
    void draw(const std::string&, TextCanvas&, std::vector<double>&, int h, int, double, const std::string&,
              bool) override {
        hAlign = h;
    }
    // Measures, then draws into a canvas of the box's size; `box` gets x, bottom, width, height.
    TextCanvas render(TextElement& element, std::array<int, 4>& box);
    void drawString(TextEleString& element);
    int drawGlyph(unsigned long character, int previous);
    void newLine();
    int alignmentOffset(const std::array<int, 4>& line) const;
    void combineLines();

    FontState font;
    std::array<int, 4> box{0, 0, 0, 0};
    TextCanvas canvas;
    std::vector<std::array<int, 4>> lines;
    int hAlign = 0;
    int penX = 0;
    int baselineY = 0;
    int pass = 0;
    std::array<int, 3> colour{0, 0, 0};
    long lineBottom = 0;
    long lineTop = 0;
    long overflow = 0;
    double maxFontSize = 0;
    bool antialias = false;

private:
    void startMeasuring();
    int lineGap() const;
};

// The bytes used by the character at `bytes` (up to `end`), or -1 when they do not decode.
int decodeUtf8(unsigned long& out, const unsigned char* bytes, const unsigned char* end);

// A text renderer when FreeType can be used; every call without one reports that once.
class TextRenderHandle {
public:
    void create() { renderer_ = std::make_unique<TexTextRender>(); }
    void destroy() { renderer_.reset(); }
    bool available() const;
    void setAntialias(bool on);
    void setFont(const std::string& name, const std::string& weight, const std::string& angle, double size);
    void setColor(const std::vector<double>& rgb);
    std::vector<int> measure(TextElement& element, double angle);
    std::vector<int> measureText(const std::string& text, const std::string& interpreter, double angle);
    void draw(const std::string& text, TextCanvas& canvas, std::vector<double>& box, int hAlign, int vAlign,
              double angle, const std::string& interpreter, bool rotate);
    std::map<std::string, std::vector<std::string>> listFonts() const;

private:
    std::unique_ptr<BaseText> renderer_;
};

struct TextBox {
    double x = 0, y = 0, width = 0, height = 0;
};

// 1, 2 or 3 for 90, 180 and 270 degrees (after bringing the angle into 0..360), else 0.
int quadrantOf(double angle);
void anchorBox(TextBox& box, int horizontal, int vertical, int quadrant, bool rotate);

}  // namespace zelv::graph
