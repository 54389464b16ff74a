#pragma once
// Axes-like objects: the base of every axes kind ("Axis") and the cartesian axes.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/graphics_base.hpp"
#include "objects/matrix4.hpp"
#include "objects/text_font.hpp"
#include "text/label_images.hpp"

namespace zelv::graph {

class Figure;

struct Point3 {
    double x = 0, y = 0, z = 0;
};

// Two numbers a colour bar, a bubble legend or a legend keeps on its axes.
struct LayoutPair {
    double first = 0;
    double second = 0;
};

// What an axes kind answers to another axes' record query.
struct KindRecord {
    double values[4] = {0, 0, 0, 0};
};

class Axis : public GraphicsBase {
public:
    Axis();

    // Stored position of "title", "subtitle", "xlabel", "ylabel" or "zlabel"; empty in the base.
    virtual std::vector<double> labelPosition(const std::string& label) const;
    virtual KindRecord kindRecordQuery(const Axis* other, const std::string& name) const;
    virtual void relayout() {}
    // [x y width height] of the plot box over the viewport size.
    virtual std::vector<double> plotBox() const { return {0, 0, 0, 0}; }
    virtual void updateView() {}
    virtual void updatePosition() {}
    virtual std::int32_t kindIndexedUpdate(std::int32_t index, const std::vector<double>& values,
                                           const std::string& first, const std::string& second);
    // The ColorOrder row of a series; false when there is none.
    virtual bool colorOrderEntry(int seriesIndex, std::vector<double>& out) const;
    virtual void kindHook() {}
    virtual std::vector<double> kindVectorQuery() const { return {}; }
    virtual void setViewportSize(std::int32_t width, std::int32_t height);
    // [left bottom right top] of the room around the plot box over the drawing-surface size.
    virtual std::vector<double> normalizedInsets() { return {0, 0, 0, 0}; }
    // Canvas viewport and plot-box rectangle in pixels from Position.
    virtual void updatePixelRect() {}
    // Width and height in pixels of a title or axis label, then six zeros.
    virtual std::vector<double> labelExtent(const std::string&) { return std::vector<double>(8, 0.0); }
    virtual bool seriesStyle(int, std::vector<double>&, std::string&, std::string&) const { return false; }
    // The plot rectangle inside an outer pixel rectangle; fixes the position for good.
    virtual std::vector<int> innerPixelRect(const std::vector<int>& outer) { return outer; }

    // Deletes every child and unregisters it, whatever its HandleVisibility.
    virtual void clearContent();
    // The property values return to the defaults of the axes' type.
    virtual void restoreDefaults();
    // What reset(ax) does to the axes itself; the base restores the defaults.
    virtual void onReset() { restoreDefaults(); }
    void deleteChildren() override { clearContent(); }

    // Deletes the children whose HandleVisibility is "on" and restarts the colour, line style and
    // series cycling.
    void clearVisibleChildren();
    // Deletes every child and restores the defaults, keeping Position and Units.
    void resetKeepingPosition();
    // NextPlot "add" (on) or "replace" (off).
    bool setHold(bool on);

    // -1 is ignored; a listed handle moves to the end.
    void addPlotChild(std::int32_t h);
    void removePlotChild(std::int32_t h);
    std::vector<std::int32_t> plotChildList() const { return plotChildren; }
    // Deletes and unregisters every listed plot object, resolving or not, and empties the list.
    void deletePlotChildren();

    // CLim and ALim with their infinite ends taken from the automatic limits.
    std::vector<double> effectiveCLim() const;
    std::vector<double> effectiveALim() const;
    std::vector<double> bubbleLimitValues(bool derive) const;
    void setBubbleLimits(const std::vector<double>& limits);
    const std::string& bubbleLimitsModeText() const { return bubbleLimitsMode; }
    void setBubbleLimitsMode(const std::string& mode) { bubbleLimitsMode = mode; }
    const std::vector<double>& bubbleSizeRangeValues() const { return bubbleSizeRange; }
    // Only a two-element range is taken.
    void setBubbleSizeRange(const std::vector<double>& range);

    static std::vector<double> defaultLimits(bool logScale);
    // A step of 1, 2 or 5 times a power of ten near (high - low) / count.
    static double niceStep(int count, double low, double high);

    std::int32_t viewportWidth = 800;
    std::int32_t viewportHeight = 706;
    std::vector<double> autoCLim{0, 1};
    std::vector<double> autoALim{0, 1};
    std::vector<double> autoBubbleLimits{0, 1};
    std::string bubbleLimitsMode = "auto";
    std::vector<double> bubbleLimits{0, 1};
    std::vector<double> bubbleSizeRange{3, 50};
    LayoutPair colorbarLayout;
    LayoutPair bubbleLegendLayout;
    LayoutPair legendLayout;
    // The limits in effect: XLim, YLim or ZLim with infinite ends (or all of it, when it has
    // fewer than two values) from the automatic limits.
    std::vector<double> xLim() const { return limitsInEffect(0); }
    std::vector<double> yLim() const { return limitsInEffect(1); }
    std::vector<double> zLim() const { return limitsInEffect(2); }
    std::vector<double> limitsInEffect(int axis) const;
    // On a logarithmic axis, values on the other side of zero than the upper limit become NaN;
    // with keepZeros a zero becomes the smallest normal number of the limit's sign instead.
    void maskForLogScale(std::vector<double>& x, std::vector<double>& y, bool keepZeros) const;

    // How the tick labels and the drawing coordinates of one axis are scaled.
    struct AxisScale {
        // Labels show value / 10^n (exponentPositive) or value * 10^n.
        int labelExponent = 0;
        bool exponentShown = false;
        bool exponentPositive = true;
        // Drawing value: value / 10^p (scaleDivides) or value * 10^p, minus the offset when used.
        bool scaleDivides = true;
        int scalePower = 0;
        bool offsetInUse = false;
        std::int64_t offset = 0;
    };
    AxisScale axisScale[3];

    bool logScale[3] = {false, false, false};
    // The normalised data range of each axis before the limit method.
    std::vector<double> autoLimits[3] = {{0, 1}, {0, 1}, {0, 1}};
    std::vector<double> bubbleDataRange{0, 1};
    // Set while the next plot object added starts a new plot command.
    bool nextPlotPending = true;
    // The subplot grid cell the axes fill; row 0 when they are no subplot.
    int gridRow = 0;
    int gridColumn = 0;
    std::vector<int> gridSpan;
    // Plot objects drawn in the axes, in drawing order.
    std::vector<std::int32_t> plotChildren;
    // Moved by the figure and container layouts while set; cleared once a position is fixed.
    bool autoLayout = true;
    // Set while its constructor attaches it to its parent: a figure then gives it the grid and the
    // canvas size, and its first refresh lays it out, so it keeps its starting boxes and ticks.
    bool beingMade = false;
    // Cleared by axis('off'): the x, y and z labels stay hidden until the next new plot.
    bool showAxisLabels = true;
    // Set with OuterPosition; the window's event handling reads and clears it.
    bool outerPositionSet = false;
    // Layout containers place the axes themselves.
    bool containerPlaced = false;
    std::vector<int> containerRect;

    // The text of a length between units at the root's ScreenPixelsPerInch; "normalized" is
    // relative to `reference` pixels. 0 for what cannot be converted.
    static double convertLength(const std::string& from, const std::string& to, double value, double, double reference);
    // 1 when the direction property (XDir, YDir, ZDir) is "normal", else -1.
    double directionSign(const std::string& name) const;
};

// Two axes linked on limits: what changed on one is set on the others.
struct LinkState {
    std::vector<std::int32_t> axes;
    std::vector<std::pair<std::string, value_ptr>> values;
    bool force[3] = {false, false, false};
    value_ptr* find(const std::string& name);
};

class Axes : public Axis {
public:
    // Registered under the first free handle of 1001..10000 (-1001..-10000 in an app figure) and
    // added to the parent; throws when none is free, registering nothing. An unregistered parent
    // leaves the axes unregistered.
    Axes(std::int32_t parentHandle, const std::string& type, bool twoDimensional);
    // Leaves the partners' link lists: a partner left with none loses its whole link state.
    ~Axes() override;

    // Checks or rewrites limits, aspect ratios, scales and rotations, then marks the mode twin
    // "manual" and flags what must be recomputed.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // A batch runs without the limit check, which is on once it has finished.
    bool applyProperties(const NameValueMap& values) override;
    // Throws unless a limit property holds two increasing numbers.
    static void checkLimitProperty(const std::string& name, const value_ptr& value);
    // Throws unless ButtonDownFcn, CreateFcn or DeleteFcn is an empty or {function, ...} cell.
    static void checkCallbackProperty(const std::string& name, const value_ptr& value);
    // Limits of a logarithmic axis moved to one side of zero, from the data range when usable.
    static void fixLogLimits(double& lo, double& hi, const std::vector<double>& logDataRange);
    void applyFontToLabels();
    // Position (with InnerPosition and a right-hand pair axes following) and Units (the
    // positions rewritten in the new units).
    bool setPositionProperty(const value_ptr& value);
    bool setUnitsProperty(const value_ptr& value);
    // A grid-layout cell {Row, Column} with double fields; throws for any other value or parent.
    value_ptr checkedLayout(const value_ptr& value) const { return checkedLayoutUnder(parent, value); }
    // The same check for an object of any axes kind under `parent`.
    static value_ptr checkedLayoutUnder(std::int32_t parent, const value_ptr& value);

    // A plot object: the NextPlot rule at the start of a plot command, then the colour, line
    // style and series cycling. Label objects are never children; anything else is refused.
    void addChild(std::int32_t child) override;
    // What NextPlot asks of the axes before the first object of a plot command.
    void prepareForNewPlot();
    bool colorOrderEntry(int seriesIndex, std::vector<double>& out) const override;

    // Data ranges of the children, automatic limits, ticks and labels of the axes in "auto" mode,
    // and the colour, alpha and bubble limits.
    void updateLimits();
    void updateBubbleLimits();
    void updateColorAndAlphaLimits();

    // New major ticks (and automatic limits) for the dirty axes of "all", "x", "y" or "z", with a
    // tick count that fits the axis on screen; then exponents and labels. Clears every dirty flag.
    void updateTicks(const std::string& axis, bool fromAutoLimits);
    // Ticks over the data range of "x", "y" or "z" with ten intervals; marks the axis dirty.
    void resetTicksFromDataRange(const std::string& axis);
    void updateMinorTicks();
    // Width and height in pixels of the widest tick label of "x", "y" or "z".
    std::pair<double, double> maxTickLabelExtent(const std::string& axis) const;
    // The automatic labels of the dirty axes, then the minor ticks.
    void updateTickLabels();
    // Formula images of the manual labels of "x", "y" or "z" (any other text is z) in the axis'
    // label colour, all in one request; nothing for automatic labels or the interpreter "none".
    void renderTickLabelImages(const std::string& axis);
    // Manual labels with an interpreter other than "none" are drawn from formula images.
    bool tickLabelsAsImages(int axis) const;
    // The axes font in the colour of the axis' labels (XColor, YColor or ZColor).
    GraphFont tickLabelFont(int axis) const;
    // The images of the axis' current labels, rendered first when out of date (`render`); null
    // when its labels are drawn as text, also when no image could be rendered.
    const std::vector<FormulaImage>* tickLabelImagesInUse(int axis, bool render) const;
    // Formula images of the manual tick labels of x, y and z and what they were made from.
    mutable LabelImages tickLabelImages[3];
    // "x10^{n}" of an axis whose labels are scaled; empty when none is shown.
    std::string exponentLabelText(const std::string& axis) const;

    // Label exponents and drawing scales of the dirty axes from their limits.
    void computeScaleExponents();
    // Two values of "x", "y" or "z" in drawing units.
    void toScaledRange(double& lo, double& hi, const std::string& axis) const;
    // Limits moved by delta (in decades on a logarithmic axis, kept within 1e-308..1e308).
    void shiftLimits(std::vector<double>& limits, double delta, const std::string& axis) const;
    std::vector<double> labelPosition(const std::string& label) const override;
    // Schema defaults, default ticks over the default limits, and the five label objects.
    void restoreDefaults() override;
    // The children, the plot list and the label objects.
    void clearContent() override;

    // The label object of "xlabel", "ylabel", "zlabel", "title" or "subtitle" (any case); null
    // when its object is gone or no Text.
    GraphicsBase* findLabel(const std::string& name) const;
    // Makes the missing label objects (with reset, reloads the others' defaults), gives them the
    // axes' fonts and publishes their handles.
    void updateLabelObjects(bool reset);
    void deleteLabelObjects();

    static std::int32_t freeHandle(bool ui);
    bool twoDimensional = true;
    std::string createdType;
    // [x y width height] in pixels of the drawing area and of the plot box.
    std::int32_t viewportBox[4] = {0, 0, 0, 0};
    std::int32_t plotBoxRect[4] = {0, 0, 0, 0};
    std::vector<double> majorTicks[3];
    std::vector<double> minorTicks[3];
    std::vector<double> logDataRange[3];
    bool tickDirty[3] = {false, false, false};
    bool scaleChanged = false;
    bool visibleFlag = true;
    bool propertiesApplied = false;
    std::unordered_map<std::string, bool> minorGridOverrides;
    // On-screen extent [dx dy] in pixels of each axis line; empty before the first layout.
    std::vector<int> axisExtents[3];
    int lightCount = 0;
    int spyCount = 0;
    bool zFromData = false;
    bool onlyBar3 = true;
    bool colorScaled = true;
    bool homeViewPending = true;
    std::unordered_map<std::string, std::int32_t> labelMap;
    // Limits, ticks and labels of one axis from its data range.
    void finishAxis(int axis, const std::vector<double>& previousAuto);
    // Window positions [x y depth] of xlabel, ylabel, zlabel, title and subtitle after a layout.
    std::vector<double> labelScreenPositions[5];

    // Limits, ticks and labels, then the position in the parent and the view.
    void refresh() override;
    void relayout() override;
    // Copies changed linked limits to the partners, then lays them out and updates their views.
    void propagateLinkedLimits();
    // The first half: the partners that received limits, their limits and labels updated.
    std::vector<Axes*> pushLinkedLimits();
    // The second half; the grid layout of a partner also places this axes when it is in the grid.
    void placeLinkedPartners(const std::vector<Axes*>& touched);
    void finishLinkedPartners(const std::vector<Axes*>& touched);
    LinkState links;
    // The two axes of a pair sharing one plot box (left, right); -1 when none.
    std::int32_t pairAxes[2] = {-1, -1};
    double yTickLengthPixels = 0;

    // Layout.
    std::vector<double> layoutInsets();
    std::vector<double> normalizedInsets() override;
    std::vector<int> innerPixelRect(const std::vector<int>& outer) override;
    void updatePixelRect() override;
    std::vector<double> labelExtent(const std::string& name) override;
    bool seriesStyle(int index, std::vector<double>& color, std::string& lineStyle, std::string& marker) const override;
    // Extents of the first and the last tick label of "x", "y" or "z" and the largest width and height.
    std::vector<TextExtent> measureTickLabels(const std::string& axis, double& maxWidth, double& maxHeight) const;
    TextExtent measureExponentLabel(const std::string& axis) const;
    // [left right top bottom] in pixels kept for the labels alone.
    double labelInsets[4] = {0, 0, 0, 0};

    // View.
    void updateView() override;
    void reconcileAspectRatios();
    static void accumulateAspectScale(double& scale, std::vector<double>& limits, const std::vector<double>& dataRange,
                                      bool useDataRange, double plotBoxRatio, double dataRatio);
    void updateDepthRange();
    // 2, 3, [az el] or a direction towards the camera.
    void applyView(const std::vector<double>& view);
    void placeAxisLines();
    std::vector<Point3> projectBoxCorners() const;
    std::vector<Point3> boxOutline() const;
    void updateTickGeometry();
    void placeAxisLabel(int axis);
    void placeTitles();
    void placeLegends();
    // Window coordinates of a point in drawing coordinates.
    Point3 projectPoint(const Point3& p) const;
    // Viewport scaled by the device pixel ratio.
    void deviceViewport(int out[4]) const;
    mat4::Mat orthoMatrix() const;

    mat4::Mat modelView = mat4::identity();
    mat4::Mat projectionRowMajor = mat4::identity();
    mat4::Mat projectionColumnMajor = mat4::identity();
    // left, right, bottom, top, near, far
    double orthoBox[6] = {-1, 1, -1, 1, -1, 1};
    std::vector<double> cameraPositionCache{0, 0, 1};
    std::vector<double> cameraTargetCache{0, 0, 0};
    std::vector<double> cameraUpCache{0, 1, 0};
    std::vector<double> eyeDirection{0, 0, 1};
    std::vector<double> plotBoxRatioCache{1, 1, 1};
    std::vector<double> dataRatioCache{1, 1, 1};
    std::vector<double> depthRange{0, 1};
    bool limitsAdjusted = false;
    // Box corners in drawing coordinates: index 0 is the limit the axis line is drawn at.
    double box0[3] = {0, 0, -1}, box1[3] = {1, 1, 1};
    // 0 oblique, 1 end-on, 2 horizontal, 3 vertical on screen.
    int viewClass[3] = {2, 3, 1};
    double dataPerPixel[3] = {0, 0, 0};
    double pixelLength[3] = {0, 0, 0};
    Point3 cornerP, cornerQ;
    bool xAxisTop = false, yAxisRight = false, layerTop = false, h1 = false, h2 = false, zFace = false;
    bool flatView = false, topView = true;
    std::vector<Point3> outline;
    std::string tickDir = "in";
    double tickLengths[3] = {0, 0, 0};
    double tickLabelOffsets[3] = {0, 0, 0};
    // Window anchors (device pixels, y down) of the last colour bar, legend and bubble legend placed.
    LayoutPair colorbarAnchor, legendAnchor, bubbleLegendAnchor;

    // Home view: the limits, limit modes and View of the last refresh before the user's first
    // press on the axes; the restore-view button puts them back.
    std::unordered_map<std::string, value_ptr> homeView;
    void saveHomeView();
    void restoreHomeView();
    void clearHomeViewPending() { homeViewPending = false; }
    // Zoom about the centre of the limits; factor above 1 zooms in.
    void zoomLimits(double factor);

    // Mouse gestures. Window points are logical pixels, origin top-left, y downwards.
    // Zoom about the data point under (x, y); factor above 1 zooms in.
    void zoomAt(double x, double y, double factor);
    // Zoom to the data rectangle under two window corners.
    void zoomToRect(double x0, double y0, double x1, double y1);
    // Pan "all", "x", "y" or "z" by the data displacement between two window points.
    void panDrag(const std::string& axisName, double x0, double y0, double x1, double y1);
    void rotateDrag(double x0, double y0, double x1, double y1);
    void resetCameraModes();
    // The window end points (x, y, depth) of the ruler of "x", "y" or "z"; empty for other names.
    std::vector<Point3> axisScreenSegment(const std::string& axisName) const;
    // A press without a tool: queues ButtonDownFcn when it is set.
    void commitOnPress();
    // Window point to drawing coordinates at mid depth, and back.
    Point3 screenToScaled(double x, double y) const;
    Point3 scaledToScreen(const Point3& p) const;
};

// Between "data", "pixels", "points", "inches", "centimeters" and "normalized" for one
// cartesian axes; empty on any failure.
std::vector<Point3> convertAxesPoints(const std::vector<Point3>& points, const std::string& from, const std::string& to,
                                      int axesHandle);
std::vector<Point3> convertPointUnits(const std::vector<Point3>& points, const std::string& from, const std::string& to,
                                      const std::vector<double>& referenceBox);
// Strictly inside, screen x and y only.
bool pointInTriangle(const Point3& t1, const Point3& t2, const Point3& t3, double x, double y);
// 1 for a projected box corner on the outline, 0 for one inside it.
std::vector<int> hiddenBoxCorners(const std::vector<Point3>& corners);
// Width and height in pixels (the first two of eight numbers) of a title or axis label: its formula
// image unless its Interpreter is "none" or it has none, else its lines as text; zeros for no label
// or no lines.
std::vector<double> measureLabelObject(GraphicsBase* label);
// Light children that are on and not ambient.
int activeLightCount(const GraphicsBase* axes);
// The root's cached device pixel ratio and ScreenPixelsPerInch (96 when not above 0).
double screenPixelRatio();
double screenDpi(bool uiSide, bool replaceUnusable);

// The smallest and largest finite value, the smallest above 0 and the largest below 0; an input
// without finite values leaves +Inf, -Inf, +Inf and -Inf.
void finiteStats(const std::vector<double>& values, double& min, double& max, double& minPositive, double& maxNegative);

// One point between data values and drawing coordinates; a null axes leaves it as it is.
void dataToScaled(double& x, double& y, double& z, const Axes* axes);
void scaledToData(double& x, double& y, double& z, const Axes* axes);

// Before a plot: unless NextPlot is "add", the axes switch to two or three dimensions.
void applyNextPlot(GraphicsBase* axes, int twoDimensional);

// Anchors of the colour bars, legends and bubble legends among `objects` around the plot box;
// the outside stacks start at `start` (left, right, top, bottom pixels) plus the gap.
void placeLegendAnchors(const std::int32_t plotBox[4], const double start[4], std::int32_t surfaceHeight, bool uiSide,
                        const std::vector<std::int32_t>& objects, LayoutPair& colorbar, LayoutPair& legend,
                        LayoutPair& bubbleLegend);

// `owner`'s addChild of an axes kind being made (see Axis::beingMade).
void attachNewAxes(Axis& axes, GraphicsBase& owner);
// A new axes joins `owner`'s children and takes its figure's Colormap, Alphamap and ColorOrder.
void joinParentAxes(GraphicsBase& axes, GraphicsBase& owner);

// Widens the insets (left, bottom, right, top pixels) by the colour bars, legends and bubble
// legends among `objects` placed outside the plot box, each with its gap.
void addOutsideStackRoom(const std::vector<std::int32_t>& objects, double gap, double& left, double& bottom,
                         double& right, double& top);

// Unregisters and destroys one object after its own children.
void destroyObject(std::int32_t handle);

}  // namespace zelv::graph
