/*
 * Computes the numbers the renderer feeds to drawing: line stipples, clip planes, positions,
 * marker outlines, texture sizes and light positions. The functions keep no state between calls;
 * only a DrawingUnits object carries values worked out in advance. Data values are first mapped to
 * drawing units, clipCode then marks each point against a box, and lineStrips turns those marks
 * into drawable index ranges. For markers, markerGlyphSize supplies the pixel measures from which
 * markerGlyph builds its outline.
 */
#include "render/render_math.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <boost/algorithm/string/predicate.hpp>

namespace zelv::graph {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Stippling repeats each pattern bit factor times, so the fine pattern has longer runs for factor
// 1, and the coarse one keeps dashes of wide lines from growing too long.
struct StipplePatterns {
    const char* style;
    std::uint16_t fine, coarse;
};
constexpr StipplePatterns kStipples[] = {
    {"-", 0xFFFF, 0xFFFF}, {":", 0x1111, 0x5555}, {"--", 0x01FF, 0x0F0F}, {"-.", 0x18FF, 0x6F6F}};

// Vertices are pi / n apart, giving 2n of them: n = 5 makes ten, spaced 36 degrees.
void circle(std::vector<Point3>& out, double radius, int n) {
    for (int k = 0; k * kPi / n < 2 * kPi; ++k) {
        double a = k * kPi / n;
        out.push_back({radius * std::cos(a), radius * std::sin(a), 0});
    }
}
// Even k gives a tip at radius m, odd k a notch at (1 - inner) m. With five points and phase -0.5,
// k = 1 is a notch at -54 degrees and k = 2 a tip at -18.
void star(std::vector<Point3>& out, int points, double phase, double inner, double m) {
    for (int k = 1; k <= 2 * points; ++k) {
        double a = (static_cast<double>(k) / points + phase) * kPi;
        double r = k % 2 == 0 ? m : (1 - inner) * m;
        out.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
}
}  // namespace

double pointsToPixels(double points, double dpi) { return points * dpi / 72.0; }

double screenDpi(std::optional<double> screenPixelsPerInch) {
    return screenPixelsPerInch && *screenPixelsPerInch > 0 ? *screenPixelsPerInch : 96.0;
}

LineStipple lineStipple(const std::string& style, bool stippleSolid, double widthPixels, double pixelRatio) {
    LineStipple s;
    s.factor = std::max(1, static_cast<int>(std::lround(widthPixels * pixelRatio)));
    bool fine = s.factor <= 1;
    // A style not in the table keeps pattern 0 with stippling enabled, which draws no pixels in
    // OpenGL.
    s.pattern = 0;
    for (const auto& p : kStipples)
        if (style == p.style) s.pattern = fine ? p.fine : p.coarse;
    s.enabled = style == "-" ? stippleSolid : true;
    return s;
}

ClipPlanes clipPlanesAround(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax) {
    // The box grows by a thousandth of its span on each side, so data lying exactly on a limit is
    // not lost to rounding: 0 to 10 becomes -0.01 to 10.01.
    double gx = (xMax - xMin) * 0.001, gy = (yMax - yMin) * 0.001, gz = (zMax - zMin) * 0.001;
    ClipPlanes c;
    c.planes = {{{-1, 0, 0, xMax + gx},
                 {1, 0, 0, -(xMin - gx)},
                 {0, -1, 0, yMax + gy},
                 {0, 1, 0, -(yMin - gy)},
                 {0, 0, -1, zMax + gz},
                 {0, 0, 1, -(zMin - gz)}}};
    c.box = {xMin - gx, xMax + gx, yMin - gy, yMax + gy, zMin - gz, zMax + gz};
    return c;
}

std::array<double, 2> overlayDepthRange(double a, double b) {
    double c = (a + b) / 2;
    // The first term keeps near and far distinguishable in single precision when a and b nearly
    // coincide. For the interval 1 to 3 the second term wins: half is 200, and the range is -198
    // to 202.
    double half = std::max(10 * 1.1920928955078125e-07 * std::abs(c), 100 * (b - a));
    return {c - half, c + half};
}

double toDrawingUnits(double v, const AxisMapping& axis, bool clampZero) { return DrawingUnits(axis, clampZero)(v); }

DrawingUnits::DrawingUnits(const AxisMapping& axis, bool clampZero)
    : axis_(axis),
      clampZero_(clampZero),
      divisor_(axis.logScale ? 1.0 : std::pow(10.0, axis.scaleExponent)),
      offset_(static_cast<double>(axis.offset)) {}

double DrawingUnits::logarithmic(double v) const {
    if (std::isnan(v)) return kNaN;
    if (axis_.positiveSide) {
        if (v > 0) return std::log10(v);
        if (v == 0) return clampZero_ ? -308.0 : kNaN;
        return kNaN;
    }
    // Mirrors the logarithm so that order is kept on a negative axis: -100 maps to -2 and -10 to
    // -1. Values near zero therefore go towards large positive numbers, hence 308 for a clamped
    // zero.
    if (v < 0) return -std::log10(-v);
    if (v == 0) return clampZero_ ? 308.0 : kNaN;
    return kNaN;
}

double tickToDrawingUnits(double v, const AxisMapping& axis) {
    if (axis.logScale) {
        double r = std::log10(std::abs(v));
        return axis.positiveSide ? r : -r;
    }
    double r = v / std::pow(10.0, axis.scaleExponent);
    if (axis.offsetActive) r -= static_cast<double>(axis.offset);
    return r;
}

// Comparisons with NaN are false, so a NaN coordinate sets no face bit and shows only through the
// absent kClipValid. Without clip the face bits are masked away and validity alone remains.
std::uint8_t clipCode(const Point3& p, const std::array<double, 6>& box, bool clip) {
    std::uint8_t code = 0;
    if (p.x < box[0]) code |= 1;
    if (p.x > box[1]) code |= 2;
    if (p.y < box[2]) code |= 4;
    if (p.y > box[3]) code |= 8;
    if (p.z < box[4]) code |= 16;
    if (p.z > box[5]) code |= 32;
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) code |= kClipValid;
    return code & (clip ? 127 : kClipValid);
}

std::vector<StripRange> lineStrips(const std::vector<std::uint8_t>& codes) {
    std::vector<StripRange> strips;
    bool open = false;
    for (std::size_t i = 1; i < codes.size(); ++i) {
        // The test demands the valid bit in both codes and no face bit in common. Codes 64, 66,
        // 66, 64 give the strips [0, 1] and [2, 3]; the middle segment lies wholly beyond one
        // face.
        if ((codes[i - 1] & codes[i]) == kClipValid) {
            if (!open) strips.push_back({i - 1, i});
            strips.back().last = i;
            open = true;
        } else {
            open = false;
        }
    }
    return strips;
}

GlyphSize markerGlyphSize(double points, double dpi) {
    GlyphSize g;
    g.size = static_cast<int>(std::lround(points * dpi / 72.0));
    // An odd size leaves a pixel in the centre. Six points at 96 dpi are 8 pixels, raised to 9,
    // with extent 8, half 4 and diagonal about 2.83, which makes slanted arms as long as straight
    // ones.
    if (g.size % 2 == 0) ++g.size;
    g.extent = g.size - 1;
    if (std::abs(g.extent) < 2) {
        g.extent = 2;
        g.diagonal = 0.70710678118654;
    } else {
        g.diagonal = g.extent * 0.35355339059327;
    }
    g.half = g.extent / 2;
    return g;
}

// An unknown marker name returns a glyph without vertices.
Glyph markerGlyph(const std::string& marker, const GlyphSize& size, double tolerance) {
    Glyph g;
    const double m = size.half, l = size.diagonal;
    auto add = [&g](std::initializer_list<Point3> pts) { g.vertices.insert(g.vertices.end(), pts); };
    if (marker == "o" || marker == ".") {
        g.area = true;
        int n = marker == "o" ? static_cast<int>(size.size * kPi * 0.25) : static_cast<int>(size.extent * kPi / 12);
        if (n % 2 == 0) ++n;
        n = std::max(n, marker == "o" ? 5 : 12);
        // The rim of 2n vertices lies within m (1 - cos(pi / 2n)) of the circle.
        if (marker == "o" && tolerance > 0 && m > tolerance) {
            const double want = std::ceil(kPi / (2 * std::acos(1 - tolerance / m)));  // infinite for a huge m
            // Compared as a double, because an infinite value must not be cast to int. For size 9,
            // m = 4 and a tolerance of 0.25, the standard n of 7 drops to 5.
            if (want < n) {
                int fewest = static_cast<int>(want);
                if (fewest % 2 == 0) ++fewest;
                n = std::min(n, std::max(fewest, 5));
            }
        }
        g.dot = marker == ".";
        circle(g.vertices, m, n);
    } else if (marker == "s") {
        g.area = true;
        add({{-m, -m, 0}, {-m, m, 0}, {m, m, 0}, {m, -m, 0}});
    } else if (marker == "d") {
        g.area = true;
        add({{0, -m, 0}, {m, 0, 0}, {0, m, 0}, {-m, 0, 0}});
    } else if (marker == "^") {
        g.area = true;
        add({{0, m, 0}, {m, -m, 0}, {-m, -m, 0}});
    } else if (marker == "v") {
        g.area = true;
        add({{0, -m, 0}, {-m, m, 0}, {m, m, 0}});
    } else if (marker == ">") {
        g.area = true;
        add({{m, 0, 0}, {-m, m, 0}, {-m, -m, 0}});
    } else if (marker == "<") {
        g.area = true;
        add({{-m, 0, 0}, {m, -m, 0}, {m, m, 0}});
    } else if (marker == "p") {
        g.area = true;
        star(g.vertices, 5, -0.5, 0.6103946685248928, m);
    } else if (marker == "h") {
        g.area = true;
        star(g.vertices, 6, 0.5, 0.5583270440699364, m);
    } else if (marker == "+") {
        add({{-m, 0, 0}, {m, 0, 0}, {0, -m, 0}, {0, m, 0}});
    } else if (marker == "x") {
        add({{-m, -m, 0}, {m, m, 0}, {-m, m, 0}, {m, -m, 0}});
    } else if (marker == "*") {
        add({{-m, 0, 0}, {m, 0, 0}, {0, -m, 0}, {0, m, 0}, {-l, -l, 0}, {l, l, 0}, {-l, l, 0}, {l, -l, 0}});
    } else if (marker == "_") {
        add({{-m, 0, 0}, {m, 0, 0}});
    } else if (marker == "|") {
        add({{0, -m, 0}, {0, m, 0}});
    }
    return g;
}

std::vector<int> convexTriangles(int k) {
    std::vector<int> out;
    if (k < 3) return out;
    out.reserve(static_cast<std::size_t>(3 * (k - 2)));
    // One triangle on a third of the rim each, then each arc left over split at its middle.
    const int a = k / 3, b = 2 * k / 3;
    out.insert(out.end(), {0, a, b});
    std::vector<std::array<int, 2>> arcs{{0, a}, {a, b}, {b, k}};
    while (!arcs.empty()) {
        const auto [lo, hi] = arcs.back();
        arcs.pop_back();
        if (hi - lo < 2) continue;
        const int mid = (lo + hi) / 2;
        // The remainder turns index k back into vertex 0, closing the last arc. For k = 6 the
        // first triangle {0, 2, 4} is joined by {4, 5, 0}, {2, 3, 4} and {0, 1, 2}, which is k - 2
        // in total.
        out.insert(out.end(), {lo, mid, hi % k});
        arcs.push_back({lo, mid});
        arcs.push_back({mid, hi});
    }
    return out;
}

int textureExtent(double extent) {
    long rounded = std::lround(extent);
    // NaN is caught here and gives 1. Other extents double up from 1, so 100 gives 128, with a
    // ceiling of 2 to the power 30.
    if (!(extent == extent) || rounded <= 1) return 1;
    int p = 1;
    while (p < rounded && p < (1 << 30)) p <<= 1;
    return p;
}

TextTextureLayout textTextureLayout(const std::vector<double>& lineWidths, const std::vector<double>& lineHeights) {
    TextTextureLayout t;
    double w = 0, h = 0;
    for (double v : lineWidths) w = std::max(w, v);
    for (double v : lineHeights) h += v;
    if (lineWidths.empty() || !(w > 0) || !(h > 0)) return t;
    t.texWidth = textureExtent(w);
    t.texHeight = textureExtent(h);
    t.width = static_cast<int>(w);
    t.height = static_cast<int>(h);
    // Centres each line in the texture, not in the text width: a 60 pixel line in a 128 pixel
    // texture starts at 34.
    for (double v : lineWidths) t.lineStarts.push_back(static_cast<int>(t.texWidth - v) / 2);
    t.padX = (textureExtent(t.width) - t.width) / 2;
    t.padY = (textureExtent(t.height) - t.height) / 2;
    return t;
}

ScriptRunPlacement scriptRunPlacement(int kind, int basePixelSize, double size, double ascent) {
    if (kind != 1 && kind != 2) return {basePixelSize, 0};
    // The ascent is truncated before scaling and the product again after it: 20 gives a shift of
    // 8, negative and thus upwards for a superscript.
    const int shift = static_cast<int>(0.4 * static_cast<int>(ascent));
    return {static_cast<int>(0.9 * size), kind == 1 ? -shift : shift};
}

std::array<double, 2> labelAnchor(const std::string& horizontal, const std::string& vertical, int width, int height) {
    const double ax = boost::iequals(horizontal, "center") ? width / 2.0 : boost::iequals(horizontal, "right") ? width : 0.0;
    const double ay = boost::iequals(vertical, "middle") ? height / 2.0 : boost::iequals(vertical, "top") ? height : 0.0;
    return {ax, ay};
}

std::vector<Point3> wedgeRim(double cx, double cy, double startAngle, double endAngle, double radius) {
    std::vector<Point3> rim;
    rim.reserve(101);
    for (int i = 0; i <= 100; ++i) {
        const double a = startAngle + (endAngle - startAngle) * i / 100.0;
        rim.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), 0});
    }
    return rim;
}

std::array<float, 4> lightPosition(const std::vector<double>& position, const std::string& style) {
    float w = boost::iequals(style, "local") ? 1.0f : 0.0f;
    // Fewer than three coordinates put the light at the origin, while w still follows the style;
    // in OpenGL w = 0 means a direction, not a place.
    if (position.size() < 3) return {0, 0, 0, w};
    return {static_cast<float>(position[0]), static_cast<float>(position[1]), static_cast<float>(-position[2]), w};
}

}  // namespace zelv::graph
