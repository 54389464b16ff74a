#pragma once
// The drawing context of one surface: per-frame and per-axes state, the shared state operations
// and the line and marker drawers. Every drawing call goes to its DrawTarget.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/axes.hpp"
#include "objects/property_map.hpp"
#include "render/draw_target.hpp"
#include "render/render_math.hpp"

namespace zelv::graph {

class GraphicsBase;
struct TextureRep;

// How the renderer draws a set of markers, also the faces and edges of filled shapes.
struct MarkerDrawStyle {
    value_ptr markerSize;  // points: one value or one per point
    double lineWidth = 1;
    value_ptr edgeAlpha;
    value_ptr faceAlpha;
    std::string marker = "o";
    value_ptr edgeColor;
    value_ptr faceColor;
    std::string shading = "flat";
    double circleTolerance = 0;  // pixels a circle's rim may stray from the circle; 0: standard glyph
    MarkerDrawStyle();
};

// Bubbles are drawn with rims this close (pixels) to their circles: a large bubble needs far
// fewer vertices than the standard circle marker, and the difference is not visible.
inline constexpr double bubbleRimTolerance = 0.1;

// Style of a polyline and its markers.
struct LineDrawStyle {
    double lineWidth = 1;
    std::string lineStyle = "-";
    value_ptr color;
    value_ptr alpha;
    MarkerDrawStyle markerStyle;
    LineDrawStyle();
};

// Colours of a colour value: a row or column vector is one colour, a matrix of at least three
// columns one per row; anything else, text included, none.
std::vector<std::array<double, 3>> colourList(const value_ptr& value);

class OpenglRender {
public:
    // dpi from the root's ScreenPixelsPerInch (96 when not positive).
    explicit OpenglRender(DrawTarget& target);
    virtual ~OpenglRender() = default;

    void setSize(int width, int height) { width_ = width, height_ = height; }
    void setPixelRatio(double ratio) { pixelRatio_ = ratio; }

    void setLineStyle(const std::string& style, bool stippleSolid, double widthPixels);
    void setClipPlanes(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax);
    void enableClipPlanes(bool on);

    void toAxesCoordinates(std::vector<Point3>& points, bool clampZero) const;
    void drawLines(const std::vector<Point3>& points, const LineDrawStyle& style, bool is3D, bool clip, bool transform);
    void drawMarkers(const std::vector<Point3>& points, const MarkerDrawStyle& style, bool clip, bool transform);

    // Scene traversal: a figure's axes first, then its other children in figure space.
    void drawObject(std::int32_t handle);
    void drawFigure(GraphicsBase* parent);
    void drawAxes(GraphicsBase* axes);
    void drawAxesBackground(GraphicsBase* axes);
    void drawAxesGrid(GraphicsBase* axes);
    // The grid of axis 0, 1 or 2 (X, Y, Z).
    void drawGrid(GraphicsBase* axes, int axis);

    // One set of grid lines: ticks in drawing units along `axis` within [lo, hi]; p and q the back
    // and front of the first other axis, r the grid plane, s the front of the last (for Z: p, q
    // the back and front x, r, s the back and front y). False when nothing could be drawn.
    struct GridLineSet {
        value_ptr color;
        std::string lineStyle = "-";
        double lineWidth = 1;
        value_ptr alpha;
        std::vector<double> ticks;
        int axis = 0;
        bool wall = false;
        double lo = 0, hi = 0, p = 0, q = 0, r = 0, s = 0;
    };
    bool drawGridLines(const GridLineSet& set);

    // Tick marks of X (0) or Y (1), with the axis line of an "origin" axis.
    void drawAxesTicks(GraphicsBase* axes);
    void drawTicks(GraphicsBase* axes, int axis);
    // Base positions d, e, f, g and offsets h, l, m of one set of tick marks along `axis`.
    struct TickMarkSet {
        int axis = 0;
        bool mirror = false;
        double lo = 0, hi = 0, d = 0, e = 0, f = 0, g = 0, h = 0, l = 0, m = 0;
    };
    void drawTickMarks(const std::vector<double>& ticks, const TickMarkSet& set);
    // Tick marks and labels of Z, standing on the vertical box edge chosen by the view.
    void drawZTicks(GraphicsBase* axes);
    // Axis lines and box edges, one batch of segments in the axis colours.
    void drawAxesBox(GraphicsBase* axes);
    // Where the labels of one axis go, from its tick pass: anchors are (t, p, q) for axis 0,
    // (p, t, q) for 1, (p, q, t) for 2, ticks in drawing units within [lo, hi].
    struct TickLabelSet {
        int axis = 0;
        std::vector<double> ticks;
        std::vector<std::string> labels;
        double p = 0, q = 0, lo = 0, hi = 0;
        int hAlign = 1, vAlign = 1;
        double rotation = 0;
        bool scripted = false;
        // When not empty, the labels' formula images (null for an empty label), drawn instead.
        std::vector<const FormulaImage*> images;
    };
    // The labels in window space, each turned about its anchor; returns the widest label width.
    double drawTickLabels(const TickLabelSet& set, const GraphFont& font, const std::array<double, 4>& colour);
    // The labels and the exponent label of axis 0 or 1 after its marks: `line` and `far` are the
    // other axis' coordinates of the axis line and the opposite side, `at` where the axis is
    // drawn (the line, or zero on an origin axis), `alongZ` ticks running along z, `flip` an
    // origin axis turned.
    struct AxisLabelFrame {
        int axis = 0;
        bool alongZ = false, flip = false;
        double lo = 0, hi = 0, at = 0, line = 0, far = 0, lineZ = 0, farZ = 0;
    };
    void drawAxisTickLabels(Axes& axes, const std::vector<double>& major, const std::vector<std::string>& labels,
                            const std::vector<const FormulaImage*>& images, const AxisLabelFrame& frame,
                            const value_ptr& colour);
    void setupAxesView(GraphicsBase* axis);
    void applyAxesLights(GraphicsBase* axes);
    void applyLight(GraphicsBase* light);
    void setupGlState(bool antialias, bool preferMultisample) { target_.setupFrameState(antialias, preferMultisample); }

    // One pie wedge in the current axes space; an empty colour leaves that part out.
    void drawPieWedge(const Point3& centre, double startAngle, double endAngle, double radius, double edgeWidth,
                      double faceAlpha, const std::vector<double>& faceColor, const std::vector<double>& edgeColor);

    DrawTarget& target() { return target_; }
    double dpi() const { return dpi_; }
    const std::array<double, 6>& clipBox() const { return clipBox_; }

    // Per-axes state, filled by the axes view set-up (public for the drawers of other objects).
    int width_ = 0, height_ = 0;
    std::array<double, 6> clipBox_{};
    double overlayNear_ = 0, overlayFar_ = 0;
    double dpi_ = 96;
    double pixelRatio_ = 1.0;
    std::vector<double> cameraPosition_;
    std::array<AxisMapping, 3> axes_{};
    bool cartesian_ = false;
    int nextLight_ = 0;  // index of the next light (0 is GL_LIGHT0)
    int maxLights_ = 0;  // 0 until queried
    // Surface texture maps by owner handle, with the colour data they were made from.
    std::map<std::int32_t, std::pair<value_ptr, std::shared_ptr<TextureRep>>> surfaceTextures_;

    // Polar axes: background, grid, children, frame, tick marks and the text children; the
    // polar plot drawers place their markers with drawPolarMarkers (points are theta in radians
    // and r in data units) in the axes last drawn, currentPolarAxes_.
    void drawPolarAxes(GraphicsBase* axes);
    void drawPolarGrid(GraphicsBase* axes);
    void drawPolarTicksAndLabels(GraphicsBase* axes);
    void drawPolarMarkers(const std::vector<Point3>& points, const MarkerDrawStyle& style, bool clip, bool transform);
    void setupPolarView(GraphicsBase* axes);
    // The r and theta tick labels at the window corners the polar axes computed.
    void drawPolarTickLabels(GraphicsBase* axes);
    // Title and subtitle at the positions of the polar axes' layout, in logical figure space.
    void drawPolarTitles(GraphicsBase* axes);
    GraphicsBase* currentPolarAxes_ = nullptr;

private:
    // Grid, ticks and box of a cartesian axes.
    void drawAxesDecorations(GraphicsBase* axes);
    // One pass of one marker glyph set: the fill pass (fill true) or the edge pass; outline tells
    // that polygons are rasterised as outlines, lineWidth is the edge width in device pixels.
    void drawGlyphs(const Glyph& glyph, const std::vector<Point3>& centres, bool fill, bool outline, double lineWidth);
    // The same for a large set, as one run: each rounded centre once, none wholly outside the
    // window.
    void drawGlyphSet(const Glyph& glyph, const std::vector<Point3>& centres, Primitive primitive, bool outline,
                      double lineWidth);
    // Consecutive markers of one colour, opacity and size: window centres [start, end).
    struct MarkerSet {
        std::size_t start = 0, end = 0;
        std::array<double, 3> face{}, edge{};
        double faceAlpha = 1, edgeAlpha = 1, size = 0;
    };
    // Fill and edge pass of one set.
    void drawMarkerSet(const std::vector<Point3>& centres, const MarkerSet& set, const std::string& marker, bool faceOn,
                       bool edgeOn, double lineWidth, double circleTolerance);
    // Many sets drawn as the same image with a few passes: sets that share no pixel go together.
    void drawMarkerSetRun(const std::vector<Point3>& centres, const std::vector<MarkerSet>& sets, const std::string& marker,
                          bool faceOn, bool edgeOn, double lineWidth, double circleTolerance);
    DrawTarget& target_;
};

class PolarAxes;
// Polar markers placed in data units (centre (rmin, rmin)); with clip, the points outside the
// disc or the theta range are dropped together with their own sizes and colours.
void preparePolarMarkers(const PolarAxes& axes, const std::vector<Point3>& points, const MarkerDrawStyle& style,
                         bool clip, std::vector<Point3>& placed, MarkerDrawStyle& kept);
// Points O + rho (cos t, sin t) from t0 to t1, the last one exactly at t1 (at most 362).
std::vector<Point3> polarArc(double cx, double cy, double rho, double t0, double t1);

// The context of the surface that shows the object; null when there is none.
OpenglRender* renderTargetOf(GraphicsBase* object);

}  // namespace zelv::graph
