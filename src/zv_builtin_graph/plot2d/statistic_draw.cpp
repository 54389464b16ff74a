/*
 * Turns the stored results of four statistic charts into OpenGL draw calls. A handler table
 * registered at static initialisation leads from a type name to a small wrapper, which looks up
 * the render target and passes the object to the matching public draw function. That function
 * casts the object, returns early when it is of another type or invisible, reads its styles and
 * data, and issues faces, lines or markers. The two bin-grid charts share one reader and one
 * layout, with the x index running fastest. Colours that are not numeric RGB values switch off the
 * part they belong to.
 */
#include "plot2d/statistic_draw.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/handle_registry.hpp"
#include "objects/histogram_objects.hpp"
#include "objects/marker_values.hpp"
#include "objects/statistic_charts.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/binscatter.hpp"
#include "plot2d/boxchart.hpp"
#include "plot2d/histogram2_plots.hpp"
#include "plot2d/histogram_plots.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"

namespace zelv::graph {

namespace {

// isOff and isOn are not opposites: a value that is neither word makes both false. Tests written
// as !isOff therefore treat an unexpected value as on.
bool isOff(const GraphicsBase& o, const char* name) { return equalsIgnoringCase(o.getStringProperty(name), "off"); }
bool isOn(const GraphicsBase& o, const char* name) { return equalsIgnoringCase(o.getStringProperty(name), "on"); }

// Tells a real colour from null or from a text setting such as "none", so callers can use it as
// the test for whether to draw at all.
bool isRgb(const value_ptr& v) { return v && v->type() == ZA_DOUBLE && marker::countOf(v) >= 3; }

// Face colour and alpha travel inside the marker style, which is where drawShape looks for them.
// The marker itself is set to "none" so that no symbols appear at the corners.
LineDrawStyle faceStyle(const DrawRecord& r) {
    LineDrawStyle s;
    s.lineWidth = r.lineWidth;
    s.lineStyle = r.lineStyle;
    s.color = r.style.edgeColor;
    s.markerStyle.marker = "none";
    s.markerStyle.faceColor = r.style.faceColor;
    s.markerStyle.faceAlpha = r.style.faceAlpha;
    s.markerStyle.edgeColor = r.style.edgeColor;
    s.markerStyle.edgeAlpha = r.style.edgeAlpha;
    return s;
}

// A filled polygon in the face colour, then its outline in the edge colour.
void drawShape(OpenglRender& render, const std::vector<Point3>& points, const LineDrawStyle& style, bool clip) {
    // The outline comes second so that the fill does not paint over it. Either part drops out when
    // its colour is not RGB, as with a face colour of "none".
    if (isRgb(style.markerStyle.faceColor)) drawFaces(render, points, style, true, false, clip, true);
    if (isRgb(style.markerStyle.edgeColor)) drawFaces(render, points, style, false, false, clip, true);
}

LineDrawStyle lineStyle(double width, const std::string& dash, const value_ptr& colour) {
    LineDrawStyle s;
    s.lineWidth = width;
    s.lineStyle = dash;
    s.color = colour;
    s.markerStyle.marker = "none";
    return s;
}

// Draws nothing for a colour that is not RGB, so the whisker and median calls need no colour test
// of their own.
void drawSegment(OpenglRender& render, const LineDrawStyle& style, Point3 a, Point3 b, bool clip) {
    if (!isRgb(style.color)) return;
    render.drawLines({a, b}, style, false, clip, true);
}

void drawHistogramObject(GraphicsBase* object) {
    if (OpenglRender* render = object ? renderTargetOf(object) : nullptr) drawHistogramOn(*render, object);
}
void drawHistogram2Object(GraphicsBase* object) {
    if (OpenglRender* render = object ? renderTargetOf(object) : nullptr) drawHistogram2On(*render, object);
}
void drawBoxChartObject(GraphicsBase* object) {
    if (OpenglRender* render = object ? renderTargetOf(object) : nullptr) drawBoxChartOn(*render, object);
}
void drawBinscatterObject(GraphicsBase* object) {
    if (OpenglRender* render = object ? renderTargetOf(object) : nullptr) drawBinscatterOn(*render, object);
}

// The second entry of a row draws the object and the third is its update function, defined with
// the chart it belongs to.
const TypeHandlerRow statisticTypeHandlers[] = {
    {"Histogram", &drawHistogramObject, &applyHistogramChanges},
    {"Histogram2", &drawHistogram2Object, &updateHistogram2},
    {"BoxChart", &drawBoxChartObject, &boxChartUpdateHandler},
    {"Binscatter", &drawBinscatterObject, &updateBinscatter},
};
// The comma expression makes the registration an initialiser, so it runs once at static
// initialisation without anyone calling it.
const int statisticTypeHandlersEntered = (registerTypeHandlers(statisticTypeHandlers), 0);

// Bins of an nx-by-ny matrix of values over the edges; false when they do not fit.
bool binGrid(const GraphicsBase& o, const char* values, std::vector<double>& x, std::vector<double>& y,
             std::vector<double>& v) {
    // The outputs are overwritten even when the result is false, so callers must not use them
    // then. Four x edges and three y edges bound 3 * 2 = 6 bins and need exactly 6 values. The
    // size tests come first so that size() - 1 cannot wrap on an empty vector.
    x = o.getDoubleVectorProperty("XBinEdges");
    y = o.getDoubleVectorProperty("YBinEdges");
    v = marker::numbersIn(o.getPropertyValue(values));
    return x.size() >= 2 && y.size() >= 2 && v.size() == (x.size() - 1) * (y.size() - 1);
}

}  // namespace

void drawHistogramOn(OpenglRender& render, GraphicsBase* object) {
    const auto* h = dynamic_cast<const HistogramObject*>(object);
    if (!h || isOff(*h, "Visible")) return;
    // The outline is computed elsewhere and kept in the object's private data; without it there is
    // nothing to draw. The cast also covers a null pointer.
    const auto* data = dynamic_cast<const HistogramPrivateData*>(h->privateData.get());
    if (!data) return;
    const DrawRecord record = h->lineStyleRecord();
    const LineDrawStyle style = faceStyle(record);
    const bool stairs = h->getStringProperty("DisplayStyle") == "stairs";
    const bool clip = !isOff(*h, "Clipping");
    if (!stairs) {
        // The bars as one patch: one batch of faces and one of outlines, however many bins.
        PatchDrawData bars;
        bars.faces = data->faces;
        bars.vertices = data->vertices;
        bars.faceColor = record.style.faceColor;
        bars.edgeColor = record.style.edgeColor;
        bars.faceAlpha = record.style.faceAlpha;
        bars.edgeAlpha = record.style.edgeAlpha;
        // Switches lighting off for faces and edges, so the bars keep their plain colours.
        bars.faceLighting = bars.edgeLighting = "none";
        bars.lineStyle = record.lineStyle;
        bars.lineWidth = record.lineWidth;
        bars.clipping = clip;
        drawPatch(render, bars);
        return;
    }
    // In stairs style a face is read as a list of vertex numbers and drawn as an open line in the
    // edge colour, without a fill.
    for (const std::vector<double>& face : data->faces) {
        std::vector<Point3> points;
        for (double index : face) {
            // Indices count from 1; NaN pads shorter faces.
            if (!(index >= 1) || index > static_cast<double>(data->vertices.size())) continue;
            // The index is in range here, so the cast is sound: index 1 reads vertices[0].
            // Vertices with two coordinates get z = 0.
            const std::vector<double>& v = data->vertices[static_cast<std::size_t>(index) - 1];
            if (v.size() >= 2) points.push_back({v[0], v[1], v.size() > 2 ? v[2] : 0});
        }
        // One remaining point cannot form a line.
        if (points.size() < 2) continue;
        render.drawLines(points, lineStyle(style.lineWidth, style.lineStyle, style.markerStyle.edgeColor), false, clip, true);
    }
}

void drawHistogram2On(OpenglRender& render, GraphicsBase* object) {
    const auto* h = dynamic_cast<const Histogram2Object*>(object);
    if (!h || isOff(*h, "Visible")) return;
    std::vector<double> x, y, v;
    if (!binGrid(*h, "Values", x, y, v)) return;
    const DrawRecord record = h->lineStyleRecord();
    LineDrawStyle style = faceStyle(record);
    const bool tile = equalsIgnoringCase(h->getStringProperty("DisplayStyle"), "tile");
    const bool showEmpty = isOn(*h, "ShowEmptyBins");
    // Tiles are always coloured by value.
    const std::vector<std::array<double, 3>> colours = tile || marker::textIs(h->getPropertyValue("FaceColor"), "flat")
                                                           ? h->binColors()
                                                           : std::vector<std::array<double, 3>>{};
    // Used by the boxes below; tiles are drawn flat without it.
    const std::string lighting = h->getStringProperty("FaceLighting");
    // Infinite outer edges end at the object's data range; tiles lie on the bottom of the z range.
    for (double& e : x) e = e == -HUGE_VAL ? h->ranges[0].first : e == HUGE_VAL ? h->ranges[0].second : e;
    for (double& e : y) e = e == -HUGE_VAL ? h->ranges[1].first : e == HUGE_VAL ? h->ranges[1].second : e;
    double zmin = 0;
    if (tile)
        if (const auto* axes = dynamic_cast<const Axis*>(HandleRegistry::instance().find(h->parent))) {
            // Tiles lie at the lower z limit of the parent axes. The height stays 0 when the
            // parent is not an Axis or reports no limits.
            const std::vector<double> z = axes->zLim();
            if (!z.empty()) zmin = z.front();
        }
    const std::size_t nx = x.size() - 1, ny = y.size() - 1;
    for (std::size_t j = 0; j < ny; ++j)
        for (std::size_t i = 0; i < nx; ++i) {
            // The x index runs fastest: with nx = 3, the bin at i = 1, j = 2 is k = 2 * 3 + 1 = 7.
            const std::size_t k = j * nx + i;
            // Written as a negated comparison so that NaN is skipped together with zero and
            // negative values.
            if (!showEmpty && !(v[k] > 0)) continue;
            // With a fixed face colour the colours list is empty, so this never applies and the
            // colour from faceStyle stays. Otherwise the shared style is recoloured for the bin
            // about to be drawn.
            if (k < colours.size()) style.markerStyle.faceColor = rowValue({colours[k][0], colours[k][1], colours[k][2]});
            const double x0 = x[i], x1 = x[i + 1], y0 = y[j], y1 = y[j + 1];
            if (tile) {
                drawShape(render, {{x0, y0, zmin}, {x1, y0, zmin}, {x1, y1, zmin}, {x0, y1, zmin}}, style, true);
            } else {
                const double z = v[k];
                // Four corners at the base followed by the same four at height z, both in the same
                // turning direction, which is the order handed to drawBox.
                drawBox(render, {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}},
                        style, lighting, true, true);
            }
        }
}

void drawBoxChartOn(OpenglRender& render, GraphicsBase* object) {
    const auto* b = dynamic_cast<const BoxChartObject*>(object);
    if (!b || isOff(*b, "Visible")) return;
    const bool vertical = equalsIgnoringCase(b->getStringProperty("Orientation"), "vertical");
    const bool notch = isOn(*b, "Notch");
    const double width = b->getDoubleProperty("BoxWidth");
    // Half widths of the box and of a cap.
    const double w = width * 0.5, c = width * 0.25;
    const DrawRecord box = b->boxStyle(), whisker = b->whiskerStyle(), median = b->medianStyle(), outlier = b->outlierStyle();
    const LineDrawStyle boxLines = faceStyle(box);
    const LineDrawStyle whiskerLines = lineStyle(whisker.lineWidth, whisker.lineStyle, whisker.color);
    // The median line is solid whatever line style the whiskers use.
    const LineDrawStyle medianLine = lineStyle(median.lineWidth, "-", median.color);
    MarkerDrawStyle marks;
    marks.marker = outlier.style.marker;
    marks.markerSize = outlier.style.markerSize;
    marks.edgeColor = outlier.style.edgeColor;
    marks.lineWidth = box.lineWidth;
    const bool fill = isRgb(boxLines.markerStyle.faceColor), edge = isRgb(boxLines.markerStyle.edgeColor);
    // (position, value) in data space.
    const auto at = [&](double p, double value) { return vertical ? Point3{p, value, 0} : Point3{value, p, 0}; };
    for (std::size_t i = 0; i < b->boxStatistics.size(); ++i) {
        const BoxStatistics& s = b->boxStatistics[i];
        // A group without a finite value has no box.
        if (std::isnan(s.median)) continue;
        // Without a stored position the box goes to its 1-based group number: the first group at
        // 1, the second at 2.
        const double p = i < b->boxPositions.size() ? b->boxPositions[i] : static_cast<double>(i + 1);
        const double q1 = s.lowerQuartile, q3 = s.upperQuartile;
        // Upper cap, upper whisker, lower whisker, lower cap. The whiskers stop at the quartiles
        // and do not run through the box.
        if (whisker.lineStyle != "none") {
            drawSegment(render, whiskerLines, at(p - c, s.upperWhisker), at(p + c, s.upperWhisker), true);
            drawSegment(render, whiskerLines, at(p, s.upperWhisker), at(p, q3), true);
            drawSegment(render, whiskerLines, at(p, q1), at(p, s.lowerWhisker), true);
            drawSegment(render, whiskerLines, at(p - c, s.lowerWhisker), at(p + c, s.lowerWhisker), true);
        }
        if (notch) {
            // Only the part between the notch limits is filled; the outline folds in at the median.
            if (fill) {
                // The notched area is filled as two trapezoids that meet at the median, where the
                // half width shrinks to 0.75 * w. Each of them is convex, while the whole notched
                // shape is not. This is the upper one.
                drawFaces(render, {at(p - w, s.notchUpper), at(p - 0.75 * w, s.median), at(p + 0.75 * w, s.median), at(p + w, s.notchUpper)},
                          boxLines, true, false, true, true);
                drawFaces(render, {at(p - 0.75 * w, s.median), at(p - w, s.notchLower), at(p + w, s.notchLower), at(p + 0.75 * w, s.median)},
                          boxLines, true, false, true, true);
            }
            // The outline has ten corners and, unlike the fill, reaches from the upper to the
            // lower quartile: down the left side through the notch, across at q1 and up the right
            // side.
            if (edge)
                drawFaces(render,
                          {at(p - w, q3), at(p - w, s.notchUpper), at(p - 0.75 * w, s.median), at(p - w, s.notchLower),
                           at(p - w, q1), at(p + w, q1), at(p + w, s.notchLower), at(p + 0.75 * w, s.median),
                           at(p + w, s.notchUpper), at(p + w, q3)},
                          boxLines, false, false, true, true);
        } else {
            drawShape(render, {at(p - w, q3), at(p + w, q3), at(p + w, q1), at(p - w, q1)}, boxLines, true);
        }
        // Keeps the median line inside a notched box: with w = 0.25 it reaches 0.1875 to either
        // side instead of 0.25.
        const double medianHalf = notch ? 0.75 * w : w;
        drawSegment(render, medianLine, at(p - medianHalf, s.median), at(p + medianHalf, s.median), true);
        if (!s.outliers.empty() && marks.marker != "none") {
            std::vector<Point3> points;
            // Outliers sit on the centre line of the box without sideways spreading, so equal
            // values cover each other.
            for (double o : s.outliers) points.push_back(at(p, o));
            render.drawMarkers(points, marks, true, true);
        }
    }
}

// Needs the parent axes as well as the bins, because the tile colours come from the axes' colormap
// and colour limits.
void drawBinscatterOn(OpenglRender& render, GraphicsBase* object) {
    const auto* s = dynamic_cast<const BinscatterObject*>(object);
    if (!s || isOff(*s, "Visible")) return;
    const auto* axis = dynamic_cast<const Axis*>(HandleRegistry::instance().find(s->parent));
    std::vector<double> x, y, v;
    if (!axis || !binGrid(*s, "Values", x, y, v)) return;
    const value_ptr map = axis->getPropertyValue("Colormap");
    // The colormap may be a name or a numeric matrix. A name is passed on as text with a null
    // matrix, and a matrix with an empty name.
    const std::optional<std::string> name = map ? textOf(*map) : std::nullopt;
    std::vector<double> limits = axis->effectiveCLim();
    // Limits that are missing, equal, reversed or NaN are replaced by 0 to 1; the negated
    // comparison is what catches NaN.
    if (limits.size() != 2 || !(limits[1] > limits[0])) limits = {0, 1};
    const bool showEmpty = isOn(*s, "ShowEmptyBins");
    // Shown empty bins take the colour one percent into the colour range.
    std::vector<double> shade = v;
    if (showEmpty)
        for (double& k : shade)
            if (k == 0) k = limits[0] + 0.01 * (limits[1] - limits[0]);
    const std::shared_ptr<za_obj> colours =
        resolveColorData(name.value_or(""), name || !map ? nullptr : map.get(), shade, limits);
    const std::vector<double> c = marker::numbersIn(colours);
    // One RGB triple per bin is required, otherwise the plane offsets in the loop would read past
    // the end.
    if (c.size() != 3 * v.size()) return;
    LineDrawStyle style = faceStyle(s->lineStyleRecord());
    const std::size_t nx = x.size() - 1, ny = y.size() - 1, n = v.size();
    for (std::size_t j = 0; j < ny; ++j)
        for (std::size_t i = 0; i < nx; ++i) {
            const std::size_t k = j * nx + i;
            if (std::isnan(v[k]) || (v[k] == 0 && !showEmpty)) continue;
            // The colours lie in three planes of n values, not as triples: for n = 6 and k = 2 the
            // components are c[2], c[8] and c[14].
            style.markerStyle.faceColor = rowValue({c[k], c[n + k], c[2 * n + k]});
            const double x0 = x[i], x1 = x[i + 1], y0 = y[j], y1 = y[j + 1];
            drawShape(render, {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, style, true);
        }
}

}  // namespace zelv::graph
