#pragma once
// The arithmetic of the renderer that needs no OpenGL: stipples, clip planes, drawing-unit
// mapping, clip codes, marker glyph sizes, texture sizes and light positions.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "objects/axes.hpp"

namespace zelv::graph {

// Lengths in points become pixels at this density.
double pointsToPixels(double points, double dpi);

// The screen density the renderer uses: a positive value as given, 96 otherwise.
double screenDpi(std::optional<double> screenPixelsPerInch);

struct LineStipple {
    int factor = 1;
    std::uint16_t pattern = 0xFFFF;
    bool enabled = false;
};
// Stipple of a LineStyle at a width in logical pixels; "-" is stippled only when stippleSolid.
LineStipple lineStipple(const std::string& style, bool stippleSolid, double widthPixels, double pixelRatio);

// One plane (a, b, c, d) keeps the points with a*x + b*y + c*z + d >= 0.
struct ClipPlanes {
    std::array<std::array<double, 4>, 6> planes{};
    std::array<double, 6> box{};  // the widened box: xMin, xMax, yMin, yMax, zMin, zMax
};
ClipPlanes clipPlanesAround(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax);

// Near and far depth of pixel-space overlays inside an axes with view depth interval [a, b].
std::array<double, 2> overlayDepthRange(double a, double b);

// The per-axis state that maps data values into drawing units.
struct AxisMapping {
    bool logScale = false;
    bool positiveSide = false;
    std::int32_t scaleExponent = 0;
    bool offsetActive = false;
    std::int64_t offset = 0;
};
// A data value in drawing units; NaN where a logarithmic axis cannot show it (zero maps to
// -308, or 308 on a negative axis, when clampZero is set).
double toDrawingUnits(double v, const AxisMapping& axis, bool clampZero);
// toDrawingUnits for many values of one axis: the power of ten is worked out once.
class DrawingUnits {
public:
    DrawingUnits(const AxisMapping& axis, bool clampZero);
    double operator()(double v) const {
        if (axis_.logScale) return logarithmic(v);
        double r = v / divisor_;
        if (axis_.offsetActive) r -= offset_;
        return r;
    }

private:
    double logarithmic(double v) const;
    AxisMapping axis_;
    bool clampZero_;
    double divisor_;
    double offset_;
};
// A tick value in drawing units (the callers drop logarithmic ticks of the wrong sign first).
double tickToDrawingUnits(double v, const AxisMapping& axis);

// Clip code bits against a box; kClipValid marks a point whose coordinates are all finite.
constexpr std::uint8_t kClipValid = 64;
std::uint8_t clipCode(const Point3& p, const std::array<double, 6>& box, bool clip);

// The index ranges [first, last] of the strips a polyline draws: consecutive segments whose ends
// are both valid and not outside the same face of the box (codes from clipCode).
struct StripRange {
    std::size_t first = 0, last = 0;
};
std::vector<StripRange> lineStrips(const std::vector<std::uint8_t>& codes);

// Glyph size of a marker of `points` points: S odd pixels, extent h, half extent m, diagonal l.
struct GlyphSize {
    int size = 1;
    double extent = 2;
    double half = 1;
    double diagonal = 0.70710678118654;
};
GlyphSize markerGlyphSize(double points, double dpi);

// A glyph as closed polygons (area glyphs and ".") or as segment pairs, offsets from the centre.
struct Glyph {
    bool area = false;        // filled in the fill pass, outlined in the edge pass
    bool dot = false;         // "." : one polygon, drawn only in the edge pass
    std::vector<Point3> vertices;  // polygon vertices, or segment ends two by two
};
// A circle ("o") whose rim stays within `tolerance` pixels of the true circle has no more
// vertices than that needs (never more than the standard glyph); 0 keeps the standard glyph.
Glyph markerGlyph(const std::string& marker, const GlyphSize& size, double tolerance = 0);

// Triangles (index triples) covering a convex polygon of k vertices, each a large part of the
// polygon rather than a sliver from one corner, so a rasterizer touches fewer blocks per pixel.
std::vector<int> convexTriangles(int k);

// Smallest power of two not below the rounded extent (1 for at most 1).
int textureExtent(double extent);

// Where the lines of a text go in its texture: the texture size, the text size in whole pixels,
// each line's left edge (lines are centred) and the quad's shift from the text corner.
struct TextTextureLayout {
    int texWidth = 0, texHeight = 0;  // 0 when the text has no area
    int width = 0, height = 0;
    std::vector<int> lineStarts;
    int padX = 0, padY = 0;
};
TextTextureLayout textTextureLayout(const std::vector<double>& lineWidths, const std::vector<double>& lineHeights);

// Pixel size and baseline shift (down positive) of a script run: kind 0 normal, 1 superscript,
// 2 subscript; size is the unconverted font size, ascent the line's ascent.
struct ScriptRunPlacement {
    int pixelSize = 0;
    int baselineShift = 0;
};
ScriptRunPlacement scriptRunPlacement(int kind, int basePixelSize, double size, double ascent);

// The point of a label's box it turns about: "center"/"right" and "middle"/"top" (any case,
// whole words), else the left or bottom edge.
std::array<double, 2> labelAnchor(const std::string& horizontal, const std::string& vertical, int width, int height);

// The 101 rim points of a pie wedge from startAngle to endAngle (radians), at z 0.
std::vector<Point3> wedgeRim(double cx, double cy, double startAngle, double endAngle, double radius);

// A light's position as sent to GL: (x, y, -z, w), w 1 for a "local" light.
std::array<float, 4> lightPosition(const std::vector<double>& position, const std::string& style);

}  // namespace zelv::graph
