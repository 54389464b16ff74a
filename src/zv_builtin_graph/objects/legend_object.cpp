/*
 * Builds a legend from the children of its host axes: which series are listed, what the labels
 * say, how large the box is and where icons and labels go. layout brings the entries in line with
 * the children, settles the names and measures the grid. prepareDrawing has to follow it, since it
 * reads the rows, columns, heights and text widths that layout left in the members, and writes the
 * geometry into the entries. Internal writes to String and Position go through a base class,
 * because the override here treats them as choices of the user.
 */
#include "objects/legend_object.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <unordered_set>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/polar_axes.hpp"
#include "objects/property_map.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "text/formula_spans.hpp"

namespace zelv::graph {

namespace {

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
long roundAway(double v) { return std::lround(v); }

bool isDrawObject(std::int32_t h) { return dynamic_cast<DrawObject*>(HandleRegistry::instance().find(h)) != nullptr; }

// Takes a snapshot of the icon; refreshNames takes it again for the shown entries, so later style
// changes of the series reach the legend.
LegendEntry entryFor(const DrawObject& series) {
    LegendEntry e;
    e.handle = series.handle;
    e.typeName = series.typeName;
    e.icon = series.legendIcon();
    return e;
}

// A null pointer fails the cast and ends the test, so lookups can be passed in unchecked.
bool listable(const GraphicsBase* o) { return dynamic_cast<const DrawObject*>(o) && o->hasProperty("DisplayName"); }

// The stored marker size becomes one number: its first element, or 6 when it has none.
void normaliseMarkerSize(LegendEntry& entry, int k) {
    DrawRecord& r = entry.icon.styles[static_cast<std::size_t>(k)];
    const std::vector<double> v = r.style.markerSize ? numbersOf(*r.style.markerSize) : std::vector<double>{};
    r.style.markerSize = std::make_shared<const za_obj>(v.empty() ? 6.0 : v[0]);
}

bool typeIs(const LegendEntry& e, const char* name) { return equalsIgnoringCase(e.typeName, name); }

void lineRule(IconCell& c, LegendEntry& e, int k) {
    DrawRecord& r = e.icon.styles[static_cast<std::size_t>(k)];
    // Strokes are capped at the cell height so that a thick line does not run into the rows beside
    // it.
    r.lineWidth = std::min(r.lineWidth, c.H);
    r.style.edgeWidth = std::min(r.style.edgeWidth, c.H);
    std::vector<Point3>& p = e.partPoints[static_cast<std::size_t>(k)];
    const double x = c.x, y = c.yc, W = c.W, H = c.H;
    // The stem covers two thirds of the cell and carries its marker at the end: with W = 30 it
    // runs from x to x + 20.
    if (typeIs(e, "Stem")) {
        p = {{x, y, 0}, {x + 2 * W / 3, y, 0}};
        e.markerPoints[k] = {x + 2 * W / 3, y, 0};
        normaliseMarkerSize(e, k);
    } else if (typeIs(e, "ErrorBar")) {
        p = {{x, y, 0}, {x + W, y, 0}};
        // Taken two by two, the points are separate segments: the base line, then end caps for
        // "h", then the upright bar with its two caps for "v"; "all" gets both. Another variant
        // keeps just the base line. Points have to be added in pairs.
        const double h = H / 2, xm = x + W / 2;
        const std::vector<Point3> ends{{x, y + h, 0}, {x, y - h, 0}, {x + W, y - h, 0}, {x + W, y + h, 0}};
        const std::vector<Point3> bar{{xm, y + h, 0}, {xm, y - h, 0}, {xm - h, y - h, 0},
                                      {xm + h, y - h, 0}, {xm + h, y + h, 0}, {xm - h, y + h, 0}};
        const std::string& v = e.icon.variant;
        if (equalsIgnoringCase(v, "all") || equalsIgnoringCase(v, "h")) p.insert(p.end(), ends.begin(), ends.end());
        if (equalsIgnoringCase(v, "all") || equalsIgnoringCase(v, "v")) p.insert(p.end(), bar.begin(), bar.end());
    } else if (typeIs(e, "Quiver")) {
        // Again pairs of points: the shaft and two strokes meeting at its right end. The marker
        // sits at the left end.
        p = {{x, y, 0}, {x + W, y, 0}, {x + 2 * W / 3, y - H / 4, 0}, {x + W, y, 0}, {x + W, y, 0},
             {x + 2 * W / 3, y + H / 4, 0}};
        e.markerPoints[k] = {x, y, 0};
    } else {
        p = {{x, y, 0}, {x + W, y, 0}};
        e.markerPoints[k] = {x + W / 2, y, 0};
        normaliseMarkerSize(e, k);
    }
}

void markerRule(IconCell& c, LegendEntry& e, int k) {
    std::vector<Point3>& p = e.partPoints[static_cast<std::size_t>(k)];
    if (typeIs(e, "Patch")) {
        // A patch without a numeric face colour shows as a flat line across the cell, one with a
        // numeric colour as the full cell rectangle. The first style decides, whatever k is.
        const value_ptr& face = e.icon.styles.front().style.faceColor;
        if (!face || face->type() != ZA_DOUBLE)
            p = {{c.x, c.yc, 0}, {c.x + c.W, c.yc, 0}};
        else
            p = {{c.x, c.yc - c.H / 2, 0}, {c.x, c.yc + c.H / 2, 0}, {c.x + c.W, c.yc + c.H / 2, 0},
                 {c.x + c.W, c.yc - c.H / 2, 0}};
        return;
    }
    p = {{c.x + c.W / 2, c.yc, 0}};
    normaliseMarkerSize(e, k);
}

void rectangleRule(IconCell& c, LegendEntry& e, int k) {
    // A patch's face and its markers share one full-height rectangle.
    const bool patchPair = typeIs(e, "Patch") && c.parts == 2;
    // h is half the height of one rectangle. With H = 30 and 3 parts h is 5, so the first centre
    // moves from 100 to 90 and the others follow at 100 and 110.
    const double h = patchPair ? c.H / 2 : c.H / (2.0 * c.parts);
    if (k == 0 && !patchPair) c.yc -= (c.parts - 1) * h;
    e.partPoints[static_cast<std::size_t>(k)] = {
        {c.x, c.yc - h, 0}, {c.x, c.yc + h, 0}, {c.x + c.W, c.yc + h, 0}, {c.x + c.W, c.yc - h, 0}};
    // The last part does not advance, so the cell's yc ends on the centre of the last rectangle;
    // placeIcon returns it and the label is put there.
    if (!patchPair && k + 1 < c.parts) c.yc += 2 * h;
}

void ellipseRule(IconCell& c, LegendEntry& e, int k) {
    e.partPoints[static_cast<std::size_t>(k)] = {{c.x + c.W / 2, c.yc, 0}};
    // Contour rings shrink towards the middle: 3 parts get the factors 1, 0.75 and 0.5. Dividing
    // by parts + 1 keeps the innermost ring from shrinking to nothing.
    const double f = typeIs(e, "Contour") ? 1 - double(k) / (c.parts + 1) : 1;
    e.radiusX[k] = c.W / 2 * f;
    e.radiusY[k] = c.H / 2 * f;
}

}  // namespace

// Kinds are matched without regard to case. An unknown kind gives null, and placeIcon then leaves
// the points of that part empty.
IconPartRule iconPartRule(const std::string& kind) {
    static const std::map<std::string, IconPartRule> rules{
        {"line", &lineRule}, {"marker", &markerRule}, {"rectangle", &rectangleRule}, {"ellipse", &ellipseRule}};
    const auto it = rules.find(lowerAscii(kind));
    return it == rules.end() ? nullptr : it->second;
}

double placeIcon(LegendEntry& e, double x, double yc, double W, double H) {
    // A part needs both a kind and a style, so the shorter list sets the count; the rules index
    // styles and partPoints by k without checking again.
    IconCell cell{x, yc, W, H, static_cast<int>(std::min(e.icon.parts.size(), e.icon.styles.size()))};
    // Contour rings: the radius factor counts the rings, not the other parts.
    e.partPoints.assign(static_cast<std::size_t>(cell.parts), {});
    // Icons are placed anew for each drawing, so markers and radii of the last placement have to
    // go first.
    e.markerPoints.clear();
    e.radiusX.clear();
    e.radiusY.clear();
    for (int k = 0; k < cell.parts; ++k)
        if (IconPartRule rule = iconPartRule(e.icon.parts[static_cast<std::size_t>(k)])) rule(cell, e, k);
    return cell.yc;
}

std::vector<std::string> splitByPattern(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern, std::regex::ECMAScript);
    std::vector<std::string> out;
    std::size_t start = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        const auto p = static_cast<std::size_t>(it->position());
        // A match at the very start is passed over and start stays 0, so that separator remains in
        // the first piece: splitting ",a,b" at "," gives ",a" and "b".
        if (p == 0) continue;
        out.push_back(text.substr(start, p - start));
        start = p + static_cast<std::size_t>(it->length());
    }
    // The rest is added even when it is empty, so the result has at least one element: "a," gives
    // "a" and "", and an empty text gives one empty string.
    out.push_back(text.substr(std::min(start, text.size())));
    return out;
}

LegendObject::LegendObject(std::int32_t parentHandle, std::int32_t axes)
    : DrawObject(parentHandle, "Legend", "Legend"), axesHandle(axes) {
    HandleRegistry& registry = HandleRegistry::instance();
    // An axes handle of -1 asks for the current axes of the root's current child, provided that
    // child is a figure. Otherwise the handle stays -1.
    if (axesHandle == -1) {
        if (const auto* figure = dynamic_cast<const Figure*>(registry.find(registry.root(handle <= 0).currentChild)))
            axesHandle = figure->currentAxes();
    }
    // The link goes both ways: the axes store the legend in their Legend property and take it
    // among their plot children. Without a host the legend stays unattached.
    if (auto* host = dynamic_cast<Axis*>(registry.find(axesHandle))) {
        host->setProperty("Legend", handleValueOf(*this));
        host->addPlotChild(handle);
    }
}

// A positive pixelRatio set on the object takes the place of the screen's.
double LegendObject::ratio() const { return pixelRatio > 0 ? pixelRatio : screenPixelRatio(); }

TextExtent LegendObject::measureLabel(const std::string& text, const GraphFont& font) const {
    return measure ? measure(text, font) : measureText(text, font);
}

void LegendObject::checkNumColumns(const value_ptr& value) {
    // A null value counts as no number and is refused like a vector. The tolerance is the machine
    // epsilon of double.
    const std::vector<double> n = value ? numbersOf(*value) : std::vector<double>{};
    if (n.size() != 1 || !std::isfinite(n[0]) || std::abs(n[0] - std::round(n[0])) > 2.220446049250313e-16)
        msg::arg_error("'NumColumns' 值应为大于 0 的整数。");
}

bool LegendObject::setProperty(const std::string& name, const value_ptr& value) {
    const std::string lower = lowerAscii(name);
    if (lower == "direction") {
        const std::optional<std::string> given = value ? textOf(*value) : std::nullopt;
        // The comparison uses the stored Direction, so this has to run before the store below;
        // giving the current direction again does not flip the list a second time. Entries and
        // label images are reversed together because prepareDrawing matches them by index.
        if (ObjVisibleInfo* data = info(); data && given && !equalsIgnoringCase(*given, getStringProperty("Direction")))
{
            std::reverse(data->entries.begin(), data->entries.end());
            std::reverse(labelImages.begin(), labelImages.end());
        }
    } else if (lower == "directionmode") {
        const std::optional<std::string> given = value ? textOf(*value) : std::nullopt;
        // Going back to automatic passes through this setProperty again, so the entries are turned
        // back as well.
        if (given && equalsIgnoringCase(*given, "auto") && !equalsIgnoringCase(getStringProperty("Direction"), "normal"))
            setProperty("Direction", textValue("normal"));
    } else if (lower == "numcolumns") {
        checkNumColumns(value);
    }
    const bool done = DrawObject::setProperty(name, value);
    // A given Position takes over from the automatic placement, since prepareDrawing honours it
    // just when Location is "none".
    if (done && name == "Position") GraphicsBase::setProperty("Location", textValue("none"));
    // applyStrings reads String back from the property, so it has to come after the store.
    if (done && lower == "string") {
        stringMode = "manual";
        applyStrings();
        singleLabel = false;
    }
    return done;
}

DrawRecord LegendObject::lineStyleRecord() const {
    DrawRecord r;
    r.lineWidth = getDoubleProperty("LineWidth");
    r.style.edgeColor = makeRealVectorValue(getDoubleVectorProperty("EdgeColor"), 1);
    r.style.faceColor = makeRealVectorValue(getDoubleVectorProperty("Color"), 1);
    return r;
}

void LegendObject::applyStrings() {
    const std::vector<std::string> texts = getStringVectorProperty("String");
    collectEntries();
    ObjVisibleInfo* data = info();
    if (!data) return;
    HandleRegistry& registry = HandleRegistry::instance();
    // Texts are handed to the shown entries in order; hidden entries and those whose series is
    // gone are stepped over. Texts left over when the entries run out are dropped.
    std::size_t cursor = 0;
    for (const std::string& t : texts) {
        while (cursor < data->entries.size() &&
               !(isDrawObject(data->entries[cursor].handle) && data->entries[cursor].shown))
            ++cursor;
        if (cursor == data->entries.size()) break;
        LegendEntry& e = data->entries[cursor];
        auto* series = dynamic_cast<DrawObject*>(registry.find(e.handle));
        // The mode is set after the name, so it ends as "auto" whatever storing the name does to
        // it. That way refreshNames does not take the text for a name given on the series itself.
        series->setProperty("DisplayName", textValue(t));
        series->setDisplayNameMode("auto");
        e.label = t;
        // An empty text hides its entry but still uses up a position: with three series, {"a", "",
        // "c"} leaves the first and third shown.
        e.shown = !t.empty();
        ++cursor;
    }
    // Series without a text of their own drop out of the legend.
    for (std::size_t k = cursor; k < data->entries.size(); ++k)
        if (isDrawObject(data->entries[k].handle)) data->entries[k].shown = false;
    data->shownCount = static_cast<std::int64_t>(cursor);
    namesChanged = true;
}

void LegendObject::collectEntries() {
    // The list is built once. Later changes of the children are merged in by syncEntries, so
    // labels and hidden entries survive.
    if (info()) return;
    HandleRegistry& registry = HandleRegistry::instance();
    auto* host = dynamic_cast<Axis*>(registry.find(axesHandle));
    if (!host) return;
    auto data = std::make_unique<ObjVisibleInfo>();
    for (std::int32_t h : host->children) {
        const GraphicsBase* o = registry.find(h);
        if (listable(o)) data->entries.push_back(entryFor(*dynamic_cast<const DrawObject*>(o)));
    }
    data->childCount = static_cast<std::int64_t>(host->children.size());
    data->shownCount = static_cast<std::int64_t>(data->entries.size());
    data->axesHandle = axesHandle;
    privateData = std::move(data);
}

void LegendObject::syncEntries() {
    collectEntries();
    ObjVisibleInfo* data = info();
    HandleRegistry& registry = HandleRegistry::instance();
    auto* host = dynamic_cast<Axis*>(registry.find(axesHandle));
    if (!data || !host) return;
    const std::vector<std::int32_t> children = host->children;
    if (children.empty()) {
        data->entries.clear();
        data->shownCount = 0;
        // Stored through DrawObject because the override here would set stringMode to "manual" and
        // run applyStrings.
        DrawObject::setProperty("String", makeStringVectorValue({}));
        return;
    }
    std::vector<std::string> names = getStringVectorProperty("String");
    // Sets of handles keep both passes linear in the number of series.
    const std::unordered_set<std::int32_t> present(children.begin(), children.end());
    std::vector<LegendEntry> work = std::move(data->entries);
    // With AutoUpdate off new series stay out, while entries whose series left the axes are still
    // removed below.
    if (getStringProperty("AutoUpdate") == "on") {
        std::unordered_set<std::int32_t> listed;
        for (const LegendEntry& e : work) listed.insert(e.handle);
        for (std::int32_t h : children) {
            const GraphicsBase* o = registry.find(h);
            if (listed.count(h) || !listable(o)) continue;
            work.push_back(entryFor(*dynamic_cast<const DrawObject*>(o)));
            // Guards against listing a handle twice should it occur twice among the children.
            listed.insert(h);
            namesChanged = true;
        }
    }
    std::vector<LegendEntry> kept;
    kept.reserve(work.size());
    for (LegendEntry& e : work) {
        if (present.count(e.handle)) {
            kept.push_back(std::move(e));
            continue;
        }
        // Takes out one label per removed entry, so an equal label of another series stays in
        // String.
        if (const auto it = std::find(names.begin(), names.end(), e.label); it != names.end()) {
            names.erase(it);
            namesChanged = true;
        }
    }
    data->entries = std::move(kept);
    DrawObject::setProperty("String", makeStringVectorValue(names));
    // Entries may have come and gone, and layout sizes its grid by this count.
    data->shownCount = std::count_if(data->entries.begin(), data->entries.end(), [](const LegendEntry& e) { return e.shown; });
}

void LegendObject::refreshNames() {
    anyManualName = false;
    const std::vector<std::string> previous = getStringVectorProperty("String");
    collectEntries();
    ObjVisibleInfo* data = info();
    if (!data) return;
    if (data->entries.empty()) {
        DrawObject::setProperty("String", makeStringVectorValue({}));
        return;
    }
    // Collects the numbers already taken by labels such as "data3", so that a new automatic name
    // does not repeat one.
    std::set<long> used;
    for (const std::string& t : previous) {
        if (t.rfind("data", 0) != 0) continue;
        const char* rest = t.c_str() + 4;
        char* end = nullptr;
        // strtol reports overflow through errno and does not clear it on success, so it has to be
        // reset before the call.
        errno = 0;
        const long n = std::strtol(rest, &end, 10);
        // "data" without digits and numbers outside the int range are passed over. Text after the
        // digits does not matter: "data12x" takes 12.
        if (end == rest || errno == ERANGE || n > INT_MAX || n < INT_MIN) continue;
        if (n > 0) used.insert(n);
    }
    HandleRegistry& registry = HandleRegistry::instance();
    std::vector<std::string> names;
    data->shownCount = 0;
    long counter = 0;
    int placed = 0;
    for (LegendEntry& e : data->entries) {
        auto* series = dynamic_cast<DrawObject*>(registry.find(e.handle));
        // Hidden entries and those without a living series get no name and no place in the count.
        if (!series || !e.shown) continue;
        std::string name = series->getStringProperty("DisplayName");
        const std::string mode = series->displayNameMode();
        if (mode == "auto" && name.empty()) {
            // Moves on to the next free number: with 1 and 3 taken, two unnamed series become
            // data2 and data4.
            do ++counter;
            while (used.count(counter));
            name = "data" + std::to_string(counter);
            series->setProperty("DisplayName", textValue(name));
            // Keeps the generated name from counting as a manual one at the next refresh.
            series->setDisplayNameMode("auto");
            namesChanged = true;
        }
        // Manual names mark the names as changed on each refresh, so their images are rendered
        // again for each layout.
        if (mode == "manual") {
            anyManualName = true;
            namesChanged = true;
            if (placed == 0) singleLabel = false;
        }
        ++data->shownCount;
        names.push_back(name);
        e.typeName = series->typeName;
        e.icon = series->legendIcon();
        e.label = name;
        ++placed;
    }
    DrawObject::setProperty("String", makeStringVectorValue(names));
    // Label images are meant for text the user supplied, in String or on a series; generated names
    // are drawn as plain text, and so is everything under the interpreter "none".
    useImages = !equalsIgnoringCase(getStringProperty("Interpreter"), "none") && (stringMode == "manual" || anyManualName);
    const GraphFont font = textFont();
    if (useImages && namesChanged) renderLabelImages(names, font);
}

void LegendObject::renderLabelImages(const std::vector<std::string>& names, const GraphFont& font) {
    // Cleared first, so that the early returns below leave no images of older names behind.
    labelImages.clear();
    const auto& renderer = TextObject::formulaListRenderer();
    if (names.empty() || !renderer) return;
    // All names in one request.
    std::vector<std::string> formulas;
    // With singleLabel set, the first name is split at its line breaks and its lines form one
    // formula; other names go in whole.
    for (std::size_t k = 0; k < names.size(); ++k)
        formulas.push_back(formulaBlock(k == 0 && singleLabel ? splitByPattern(names[k], "\n")
                                                              : std::vector<std::string>{names[k]}));
    std::vector<FormulaImage> images = renderer(formulas, font);
    // Without every image the labels are drawn as texts.
    if (images.size() != names.size()) return;
    for (const FormulaImage& image : images)
        if (image.isNull()) return;
    labelImages = std::move(images);
}

GraphFont LegendObject::textFont() {
    font_.fontSize = getDoubleProperty("FontSize");
    font_.fontWeight = getStringProperty("FontWeight");
    font_.fontAngle = getStringProperty("FontAngle");
    // A missing TextColor keeps the colour that font_ already holds.
    if (value_ptr c = getPropertyValue("TextColor")) font_.textColor = c;
    return font_;
}

void LegendObject::layout(double& width, double& height) {
    // The order matters: syncEntries drops vanished series before refreshNames numbers and counts
    // the rest.
    syncEntries();
    refreshNames();
    const double dpr = ratio();
    double ppi = HandleRegistry::instance().root(handle <= 0).getDoubleProperty("ScreenPixelsPerInch");
    // Written as a negation so that NaN also falls back to 96.
    if (!(ppi > 0)) ppi = 96;
    const double pad = 3 * dpr;
    gapPx = 2 * pad;
    // IconColumnWidth is in points of 1/72 inch: 30 at 96 pixels per inch and a ratio of 1 gives
    // 40 pixels.
    iconWidthPx = getDoubleProperty("IconColumnWidth") * ppi / 72 * dpr;
    ObjVisibleInfo* data = info();
    if (!data) {
        width = iconWidthPx;
        height = gapPx;
        return;
    }
    const GraphFont font = textFont();
    const std::vector<std::string> names = getStringVectorProperty("String");
    const int N = static_cast<int>(data->shownCount);
    const std::string orientation = getStringProperty("Orientation");
    if (getStringProperty("NumColumnsMode") == "auto") {
        if (orientation == "vertical") rows = N, columns = 1;
        else if (orientation == "horizontal") rows = 1, columns = N;
        else rows = 1, columns = 1;
    } else {
        // The clamp keeps the cast to int in range, and values below 1 give one column. Rows are
        // rounded up below: 5 entries in 2 columns need 3 rows.
        columns = std::max(1, static_cast<int>(std::trunc(std::clamp(getDoubleProperty("NumColumns"), -1e9, 1e9))));
        if (N < columns) columns = N, rows = 1;
        else rows = (N + columns - 1) / columns;
    }
    const bool images = imagesInUse();
    const int count = static_cast<int>(images ? labelImages.size() : names.size());
    const auto extentOf = [&](int index) {
        if (!images) return measureLabel(names[static_cast<std::size_t>(index)], font);
        TextExtent e;
        e.width = labelImages[static_cast<std::size_t>(index)].width;
        e.height = labelImages[static_cast<std::size_t>(index)].height;
        return e;
    };
    cellTextWidths.clear();
    columnTextWidths.clear();
    double maxH = 0, sumW = 0, firstH = 0;
    if (count == 0) {
        maxH = font.fontSize;
    } else {
        // The first label may have several lines and is measured as a block. It counts towards
        // firstH alone, so a tall first label does not stretch the other rows.
        if (singleLabel) {
            const auto block = images ? std::pair<double, double>(labelImages[0].width, labelImages[0].height)
                                      : measureTextLines(splitByPattern(names[0], "\\n"), font);
            firstH = block.second;
            sumW = block.first;
            cellTextWidths.push_back(block.first);
        }
        for (int c = 0; c < columns; ++c) {
            double colW = 0;
            for (int r = 0; r < rows; ++r) {
                if (singleLabel && c == 0 && r == 0) {
                    colW = cellTextWidths.front();
                    continue;
                }
                // "horizontal" fills row by row and "vertical" column by column: in a grid of 3
                // rows and 2 columns, the top cell of the second column is entry 1 or entry 3.
                const int index = orientation == "horizontal" ? r * columns + c : orientation == "vertical" ? c * rows + r : 0;
                // Cells past the last entry add no width. prepareDrawing skips the same cells in
                // the same order, which keeps its running position in cellTextWidths right.
                if (index >= count) continue;
                const TextExtent e = extentOf(index);
                maxH = std::max(maxH, e.height);
                colW = std::max(colW, e.width);
                cellTextWidths.push_back(e.width);
                sumW += e.width;
            }
            columnTextWidths.push_back(colW);
        }
        if (!singleLabel) firstH = maxH;
    }
    double sumColumns = 0;
    for (double w : columnTextWidths) sumColumns += w;
    // No rows means an empty vertical legend, which gets a small fixed size instead of a negative
    // one.
    if (rows == 0) {
        width = getDoubleProperty("IconColumnWidth") + gapPx;
        height = 0.5 * pad + 20;
    } else {
        const double k = columns;
        const double labels = rows == 1 ? sumW : sumColumns;
        // With pad 3, ratio 1, icons of 40 and two columns of text 50 and 30 this gives 86 + 80 +
        // 9 + 6 = 181. prepareDrawing advances its columns by the same spacing, so change both
        // together.
        width = k * (iconWidthPx + pad) + labels * dpr + (k - 1) * 3 * pad + gapPx;
        // Rows are half a pad apart beyond the full one: three rows of height 12 with pad 3 need 5
        // * 3 + 36 = 51.
        height = rows == 1 ? 2 * pad + firstH * dpr : (1.5 * (rows - 1) + 2) * pad + (maxH * (rows - 1) + firstH) * dpr;
    }
    widthPx = width;
    heightPx = height;
    rowHeight = maxH;
    firstRowHeight = firstH;
}

void LegendObject::prepareDrawing() {
    HandleRegistry& registry = HandleRegistry::instance();
    auto* host = dynamic_cast<Axis*>(registry.find(axesHandle));
    if (!host) return;
    double vw = 0, vh = 0;
    LayoutPair anchor{0, 0};
    if (auto* a = dynamic_cast<Axes*>(host)) {
        vw = a->viewportWidth, vh = a->viewportHeight, anchor = a->legendAnchor;
    } else if (auto* p = dynamic_cast<PolarAxes*>(host)) {
        vw = p->viewportWidth, vh = p->viewportHeight, anchor = p->legendAnchor;
    }
    const double dpr = ratio(), pad = 3 * dpr;
    // The viewport is scaled to device pixels, the unit in which layout left the legend's size.
    const std::vector<double> reference{vw * dpr, vh * dpr};
    const std::string units = getStringProperty("Units");
    const std::vector<double> given = getDoubleVectorProperty("Position");
    double left, bottom, right, top;
    if (equalsIgnoringCase(getStringProperty("Location"), "none") && given.size() == 4) {
        std::vector<double> p = convertPosition(given, reference, units, "pixels");
        // When the conversion gives no four numbers, the given ones are taken as pixels.
        if (p.size() != 4) p = given;
        bool grew = false;
        // A box too small for its content grows around its centre: a width of 80 that needs 100
        // moves left by 10. A larger box is kept as given.
        if (p[2] < widthPx) p[0] -= (widthPx - p[2]) / 2, p[2] = widthPx, grew = true;
        if (p[3] < heightPx) p[1] -= (heightPx - p[3]) / 2, p[3] = heightPx, grew = true;
        left = p[0], bottom = p[1], right = p[0] + p[2], top = p[1] + p[3];
        widthPx = p[2], heightPx = p[3];
        if (grew) {
            const std::vector<double> back = convertPosition(p, reference, "pixels", units);
            // Goes past the override here, which would set Location to "none"; in the automatic
            // case below that would freeze the legend at its present place.
            GraphicsBase::setProperty("Position", rowValue(back.size() == 4 ? back : p));
        }
    } else {
        left = anchor.first;
        // The anchor counts down from the top of the viewport while the drawing counts up from the
        // bottom, hence the subtraction.
        bottom = vh * dpr - anchor.second;
        right = left + widthPx;
        top = bottom + heightPx;
        const std::vector<double> px{left, bottom, widthPx, heightPx};
        const std::vector<double> back = convertPosition(px, reference, "pixels", units);
        GraphicsBase::setProperty("Position", rowValue(back.size() == 4 ? back : px));
    }
    ObjVisibleInfo* data = info();
    if (!data) return;
    if (equalsIgnoringCase(getStringProperty("Box"), "on"))
        data->boxCorners = {left, bottom, 0, left, top, 0, right, top, 0, right, bottom, 0};
    if (data->shownCount != 0) {
        // The pointers lead into data->entries, so that vector must not grow or shrink in the
        // loops below. Counting shown entries alone leaves no gaps for hidden ones.
        std::vector<LegendEntry*> shown;
        for (LegendEntry& e : data->entries)
            if (e.shown) shown.push_back(&e);
        const std::string orientation = getStringProperty("Orientation");
        const double textH = firstRowHeight;
        double colOffset = 0;
        std::size_t v = 0;
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const int index = orientation == "horizontal" ? r * columns + c : c * rows + r;
                if (index >= static_cast<int>(shown.size())) continue;
                LegendEntry& e = *shown[static_cast<std::size_t>(index)];
                const double x = left + pad + colOffset;
                // yt is the lower edge of the row and yc its middle: with top 100, pad 3, heights
                // of 12 and ratio 1, row 0 has 85 and 91, row 1 has 68.5 and 74.5.
                const double yt = top - (1.5 * r + 1) * pad - (r * rowHeight + firstRowHeight) * dpr;
                const double yc = yt + (r == 0 ? firstRowHeight : rowHeight) * dpr / 2;
                // Every label sits on the centre its icon used, an entry without icon on its row's.
                const double centre = placeIcon(e, x, yc, iconWidthPx, rowHeight);
                const long labelY = roundAway(centre - textH / 2);
                const long labelX = roundAway(x + iconWidthPx + pad);
                // cellTextWidths was filled in visiting order, so v counts visited cells and not
                // entries.
                const double cellW = v < cellTextWidths.size() ? static_cast<double>(roundAway(cellTextWidths[v])) : 1;
                // Gives the smallest power of two that is not below n: 50 becomes 64, and 1 or
                // less becomes 1. The cap at 2^30 keeps the result within int. Images keep their
                // own size instead.
                const auto pow2 = [](double n) {
                    long p = 1;
                    while (p < n && p < (1L << 30)) p <<= 1;
                    return static_cast<int>(p);
                };
                e.labelRecord = TextRecord{};
                e.labelRecord.horizontalAlignment = "left";
                // An image is the label of its own entry, whatever order the cells are visited in.
                const FormulaImage* image =
                    imagesInUse() && static_cast<std::size_t>(index) < labelImages.size() ? &labelImages[static_cast<std::size_t>(index)] : nullptr;
                const int rect[4] = {static_cast<int>(labelX), static_cast<int>(labelY),
                                     image ? image->width : pow2(cellW),
                                     image ? image->height : pow2(static_cast<double>(roundAway(textH)))};
                std::copy(rect, rect + 4, e.labelRecord.textRect);
                std::copy(rect, rect + 4, e.labelRecord.boxRect);
                ++v;
            }
            // The next column starts after this one's text, its icon and four pads: 50 + 40 + 12 =
            // 102 with pad 3 and ratio 1.
            colOffset += (static_cast<std::size_t>(c) < columnTextWidths.size() ? columnTextWidths[static_cast<std::size_t>(c)] : 0) * dpr +
                         iconWidthPx + 4 * pad;
        }
    }
    // The names count as drawn from here on, so the next layout renders label images again just
    // when something has changed. The early returns above leave the flags as they were.
    anyManualName = false;
    namesChanged = false;
}

}  // namespace zelv::graph
