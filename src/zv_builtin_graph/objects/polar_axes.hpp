#pragma once
// The polar axes: a radius r from the centre outwards over RLim and an angle theta over ThetaLim.
//
// For the plot objects drawn in polar axes:
//  - add a series with addChild(handle) (NextPlot rule, SeriesIndex, order indices) and call
//    refresh() once the data is in place;
//  - a point (theta in radians, r in data units) lies at polarToData(theta, r) in data units and
//    at polarToDrawing(theta, r) in drawing units (data units over 10^scaledPower());
//  - effectiveRLim() and effectiveThetaLim() (in ThetaAxisUnits) are the limits in effect;
//    scaledRMin() is the centre's coordinate in drawing units.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/axes.hpp"
#include "objects/matrix4.hpp"
#include "plot2d/plot_series.hpp"

namespace zelv::graph {

struct NameValueMap;

// RLim with infinite ends taken from the radial data range [lo, hi].
std::vector<double> polarRLim(const std::vector<double>& rlim, const std::vector<double>& dataRange);
// ThetaLim, or a full turn (360, or 2 pi in radians) when an end is infinite.
std::vector<double> polarThetaLim(const std::vector<double>& thetaLim, bool radians);

// Power of ten of automatic radial labels and of the drawing scale.
struct RadialExponent {
    int labelExponent = 0;
    int scalePower = 0;
    bool active = false;
    // Drawing values are r / 10^scalePower (large r) or r * 10^scalePower (small r).
    bool divides = true;
};
RadialExponent radialExponentOf(double r0, double r1);

// Four ticks between each pair of neighbouring ticks inside [lo, hi].
std::vector<double> polarMinorTicks(const std::vector<double>& ticks, double lo, double hi);
// Automatic theta ticks (degrees) over [lo, hi]: every 30 degrees, at most one full turn.
std::vector<double> polarThetaTicks(double lo, double hi);
// Labels of theta ticks given in degrees: "%f" forms within [lo, hi], or multiples of pi.
std::vector<std::string> polarThetaLabels(const std::vector<double>& ticksInDegrees, bool radians, double lo, double hi);
// RAxisLocation in degrees for limits in degrees and the first and last theta tick in degrees.
double polarRAxisLocation(double t0, double t1, bool counterclockwise, bool haveTicks, double firstTick, double lastTick);
// [xmin xmax ymin ymax] of the disc or sector of radius outer - centre around (centre, centre).
std::vector<double> polarBox(double centre, double outer, double t0, double t1);
// One-based colour and line style indices of the n-th child; 0 for an unknown method.
void polarCycleIndices(int n, int colours, int styles, const std::string& method, double& colorIndex,
                       double& lineStyleIndex);
// Zero-based ColorOrder row and LineStyleOrder entry of series `index` (from 1).
void polarSeriesIndices(int index, int colours, int styles, const std::string& method, int& colour, int& style);
// The point (theta, r) placed around the centre (cx, cy); true when it lies in the disc of
// `radius` and in [thetaMin, thetaMax] (radians, ends included).
bool polarPointInSector(Point3& out, double cx, double cy, double radius, double thetaMin, double thetaMax,
                        const Point3& point);
// Lower-left corner of a theta label of size (w, h) for its point P around the centre C.
void thetaLabelCorner(double px, double py, double cx, double cy, double w, double h, double& x, double& y);
// The automatic radial label with its power of ten: "2×10^{4}"; a zero stays plain.
std::string radialLabelText(const std::string& label, const RadialExponent& exponent, bool& scripted);
// Label index shown at each theta anchor (-1: none) for n anchors and m labels.
std::vector<int> thetaLabelChoice(int anchors, int labels, bool automatic, bool fullCircle, bool onlyUpperAuto,
                                  bool endsCoincide);

class PolarAxes : public Axis, public RadialOriginSource {
public:
    // Registered under the first free handle of 1001..10000 (-1001..-10000 under a negative
    // parent) and added to the parent; throws, registering nothing, when none is free or the
    // parent is unknown.
    PolarAxes(std::int32_t parentHandle, const std::string& type = "PolarAxes");
    ~PolarAxes() override;

    // Throws std::invalid_argument when the value is not acceptable for the property.
    static void checkPropertyValue(const std::string& name, const value_ptr& value);
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // Checks the whole batch first; Position and OuterPosition keep each other consistent.
    bool applyProperties(const NameValueMap& values) override;
    // A plot object: NextPlot first (texts excepted), SeriesIndex and the order indices.
    void addChild(std::int32_t child) override;
    void applyNextPlot();

    std::vector<double> effectiveRLim() const { return polarRLim(getDoubleVectorProperty("RLim"), radialDataRange); }
    std::vector<double> effectiveThetaLim() const;
    bool radians() const;
    // A radial value in drawing units.
    double scaledR(double r) const;
    double scaledRMin() const;
    int scaledPower() const { return exponent.divides ? exponent.scalePower : -exponent.scalePower; }
    Point3 polarToData(double theta, double r) const;
    Point3 polarToDrawing(double theta, double r) const;
    // The centre's radius in data units: polar lines are placed around it.
    double radialOrigin() const override { return effectiveRLim()[0]; }

    // Limits, ticks and labels from the children, then the layout.
    void refresh() override;
    void updateLimitsAndTicks();
    void updateThetaTicks();
    void computeRadialExponent();
    void updateMinorTicks();
    void updateBox();
    void updateRAxisLocation();
    void updateColorAndAlphaLimits();
    // Formula images of the manual radial ("r", one character, any case) or angular (any other
    // text) labels in their axis colour, all in one request; nothing for automatic labels or the
    // interpreter "none".
    void renderTickLabelImages(const std::string& which);
    // The axes font in the colour of the radial or angular labels (RColor, ThetaColor).
    GraphFont tickLabelFont(bool radial) const;
    // The images of the current radial or angular labels, rendered first when out of date
    // (`render`); null when those labels are drawn as text, also when no image could be rendered.
    const std::vector<FormulaImage>* tickLabelImagesInUse(bool radial, bool render) const;
    mutable LabelImages rLabelImages, thetaLabelImages;

    void relayout() override;
    void updatePixelRect() override;
    void updateView() override;
    std::vector<double> layoutInsets();
    std::vector<double> normalizedInsets() override;
    std::vector<int> innerPixelRect(const std::vector<int>& outer) override;
    std::vector<double> labelExtent(const std::string& name) override;
    std::vector<double> labelPosition(const std::string& label) const override;
    bool seriesStyle(int index, std::vector<double>& color, std::string& lineStyle, std::string& marker) const override;
    bool colorOrderEntry(int index, std::vector<double>& out) const override;

    void updateDepthRange();
    void placeThetaTickLabels();
    void placeRTickLabels();
    void layoutTitles();
    // Legends and colour bars from the label insets; TickDir moves no outside stack.
    void placeLegends();
    // Window anchors (device pixels, y down) of the last colour bar, legend and bubble legend placed.
    LayoutPair colorbarAnchor, legendAnchor, bubbleLegendAnchor;
    void tickLabelExtent(const std::string& which, double& maxWidth, double& maxHeight) const;
    // Window coordinates (logical pixels) of a point in drawing units.
    Point3 projectPoint(const Point3& p) const;

    GraphicsBase* findLabel(const std::string& name) const;
    void updateTitleObjects(bool reset);
    void deleteLabelObjects();
    void restoreDefaults() override;
    // Children, title objects and the plot-object list.
    void clearContent() override;

    // Drawing-surface rectangle and inner (plot-box) rectangle in pixels.
    std::int32_t viewportBox[4] = {0, 0, 0, 0};
    std::int32_t plotBoxRect[4] = {0, 0, 0, 0};
    std::vector<double> rMinorTicks, thetaMinorTicks;
    double tickLength = 0;
    std::vector<Point3> thetaLabelAnchors, rLabelAnchors;
    std::unordered_map<std::string, std::int32_t> labelMap;
    std::vector<double> titlePosition, subtitlePosition;
    std::vector<double> radialDataRange{0, 1};
    std::vector<double> thetaTickCache;
    // [left right top bottom] in pixels kept for the labels alone.
    double labelInsets[4] = {0, 0, 0, 0};
    bool propertiesApplied = false;
    RadialExponent exponent;
    // x, y, z ranges: the data ranges during the tick pass, then the box in drawing units.
    double dataBox[6] = {0, 1, 0, 360, -1, 1};

    mat4::Mat modelView = mat4::identity();
    mat4::Mat projectionRowMajor = mat4::identity();
    // left, right, bottom, top, near, far
    double orthoBox[6] = {-1, 1, -1, 1, -1, 1};
    std::vector<double> viewTarget{0, 0, 0}, eyePoint{0, 0, 1};
    std::vector<double> depthRange{0, 1};
    void deviceViewport(int out[4]) const;
};

}  // namespace zelv::graph
