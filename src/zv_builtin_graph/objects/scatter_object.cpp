/*
 * Stores and checks the properties of a scatter object and turns them into a draw record or a
 * legend icon. applyProperties checks a batch of values against the point count, then stores each
 * through setProperty, which raises the jitter change flags and calls updateJitter. While
 * CDataMode is "auto", series colours are written into CData. lineStyleRecord reads the stored
 * properties back, maps colour data through the axes' colormap and limits, and leaves the scaled
 * alphas in the private data, where alphaList finds them.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/marker_objects.hpp"
#include "objects/marker_rules.hpp"
#include "objects/marker_values.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

using namespace marker;

namespace {

const char* const kLengthMismatch = "数据长度必须匹配。";
const char* const cartesianPair[2] = {"XData", "YData"};
const char* const polarPair[2] = {"ThetaData", "RData"};

bool named(const std::string& name, const char* word) { return equalsIgnoringCase(name, word); }

// With 5 points, a 1x1, 1x5 or 1x3 row and a 5x3 matrix are accepted, while a 1x4 row is refused.
// Empty data is accepted only when there are no points.
void checkCData(const value_ptr& value, long points) {
    if (isEmptyValue(value)) {
        if (points != 0) msg::arg_error(kLengthMismatch);
        return;
    }
    const std::vector<std::vector<double>> rows = rowsIn(value);
    if (rows.size() == 1) {
        const long k = static_cast<long>(rows[0].size());
        // Three values in a row are a colour even when there are exactly three points; flatColour
        // and queryRangeFirst treat a width of 3 the same way.
        if (k == 3) {
            checkRgbTriple(rows[0]);
        } else if (k != 1 && k != points) {
            msg::arg_error(kLengthMismatch);
        }
        return;
    }
    if (static_cast<long>(rows.size()) != points) msg::arg_error(kLengthMismatch);
    for (const std::vector<double>& row : rows) checkRgbTriple(row);
}

// The face or edge colour a record gets; `mapped` marks the ones taken from the colormap.
value_ptr flatColour(const value_ptr& cd, long columns, bool& mapped) {
    // The null is a placeholder that lineStyleRecord replaces after the colormap lookup.
    if (columns == 3) return cd;
    mapped = true;
    return nullptr;
}

}  // namespace

ScatterObject::ScatterObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    // Holds the alphas that lineStyleRecord computes and alphaList returns.
    privateData = std::make_unique<ScatterPrivateData>();
}

const std::vector<double>& ScatterObject::alphaList() const {
    static const std::vector<double> none;
    const auto* data = dynamic_cast<const ScatterPrivateData*>(privateData.get());
    return data ? data->alphas : none;
}

// Type and width changes are detected before the store, because the old values must still be
// readable for the comparison; updateJitter runs after it to work from the new ones.
bool ScatterObject::setProperty(const std::string& name, const value_ptr& value) {
    static const char* const dataNames[3] = {"XData", "YData", "ZData"};
    static const char* const jitterNames[3] = {"XJitter", "YJitter", "ZJitter"};
    static const char* const widthNames[3] = {"XJitterWidth", "YJitterWidth", "ZJitterWidth"};
    // Assigned rather than accumulated, so setting any other property clears the data flags of the
    // previous call.
    for (int k = 0; k < 3; ++k) jitter[k].dataChanged = named(name, dataNames[k]);
    bool skipUpdate = false;
    for (int k = 0; k < 3; ++k) {
        if (!named(name, jitterNames[k])) continue;
        const std::string next = value && textOf(*value) ? *textOf(*value) : std::string();
        if (next == "density") {
            // Counts the other axes already set to "density". In two dimensions the Z setting is
            // left out, so one other is the limit; in three dimensions two others would make all
            // three dense.
            int others = 0;
            for (int j = 0; j < 3; ++j)
                if (j != k && (threeDimensional || j != 2) && getStringProperty(jitterNames[j]) == "density") ++others;
            if (!threeDimensional && others >= 1) {
                write_to_cout(std::string(msg::tr("警告: 无效的抖动值。对于二维散点图，请在一个维度中指定密度抖动类型。")) + "\n");
                // The type is still stored below; only the recomputation is held back.
                skipUpdate = true;
            } else if (threeDimensional && others == 2) {
                write_to_cout(std::string(msg::tr("警告: 无效的抖动值。对于三维散点图，请在两个维度中指定密度抖动类型。")) + "\n");
                skipUpdate = true;
            }
        }
        if (getStringProperty(jitterNames[k]) != next) jitter[k].typeChanged = true;
    }
    if (name.size() == 12 && name.compare(1, 11, "JitterWidth") == 0) {
        const double stored = getDoubleProperty(name);
        const std::vector<double> v = numbersIn(value);
        const double next = v.empty() ? std::numeric_limits<double>::quiet_NaN() : v[0];
        // NaN on either side counts as a change, while writing 0.9 over a stored 0.9 leaves the
        // flags alone.
        if (std::isnan(stored) || std::isnan(next) || stored != next)
            for (int k = 0; k < 3; ++k) jitter[k].widthChanged = named(name, widthNames[k]);
    }
    const bool done = DrawObject::setProperty(name, value);
    bool changed = false;
    for (const marker::JitterAxis& a : jitter) changed = changed || a.dataChanged || a.typeChanged || a.widthChanged;
    if (done && !skipUpdate && changed) updateJitter();
    return done;
}

// Checks the lengths of the whole batch before storing anything, so a mismatch found here throws
// while the object still has its old values.
bool ScatterObject::applyProperties(const NameValueMap& values) {
    const GraphicsBase* owner = parentAxisOf(*this);
    const bool cartesian = owner && (owner->typeName == "Axes" || owner->typeName == "UIAxes");
    // A pair given together may take a new common length; a lone coordinate keeps the stored one.
    long points = 0;
    // With 5 points stored, XData of length 6 alone is refused, but XData and YData of length 6
    // together pass and make the count 6.
    for (const char* const* pair : {cartesianPair, polarPair}) {
        value_ptr a, b;
        for (const std::string& name : values.order) {
            if (named(name, pair[0])) a = values.entries.at(name);
            if (named(name, pair[1])) b = values.entries.at(name);
        }
        long n = countOf(getPropertyValue(pair[0]));
        if (a && b) {
            if (countOf(a) != countOf(b)) msg::arg_error(kLengthMismatch);
            n = countOf(a);
        } else if ((a && countOf(a) != n) || (b && countOf(b) != n)) {
            msg::arg_error(kLengthMismatch);
        }
        // Both pairs are checked, but only the one matching the parent sets the count: X and Y
        // under Axes or UIAxes, Theta and R otherwise.
        if ((pair == cartesianPair) == cartesian) points = n;
    }
    // Runs after the pairs because the count may come from coordinates given later in the same
    // batch.
    for (const std::string& name : values.order) {
        const value_ptr& value = values.entries.at(name);
        if (named(name, "AlphaData") || named(name, "SizeData")) {
            const long n = countOf(value);
            // A single value applies to all points.
            if (n != points && n != 1) {
                const std::string own = named(name, "AlphaData") ? "AlphaData" : "SizeData";
                throw std::invalid_argument(own + msg::tr(" 数据长度不匹配！"));
            }
            if (named(name, "SizeData")) checkScatterSizeData(numbersIn(value));
        } else if (named(name, "CData")) {
            checkCData(value, points);
        }
    }
    bool series = false;
    for (const std::string& name : values.order) {
        setProperty(name, values.entries.at(name));
        series = series || named(name, "SeriesIndex") || named(name, "CDataMode");
    }
    // Done after the loop, so the order of SeriesIndex and CDataMode within the batch does not
    // matter.
    if (series) applySeriesCData();
    return true;
}

void ScatterObject::applySeriesCData() {
    if (getStringProperty("CDataMode") != "auto") return;
    if (isTextValue(getPropertyValue("SeriesIndex"))) {
        // A text SeriesIndex means no series colour, and the markers become black.
        GraphicsBase::setProperty("CData", rowValue({0, 0, 0}));
        return;
    }
    const int i = seriesIndexOf(*this);
    // An index of 0 or below keeps CData that is already there and only fills an empty one.
    if (i > 0 || isEmptyValue(getPropertyValue("CData")))
        GraphicsBase::setProperty("CData", rowValue(seriesColour(*this, i)));
}

// Unlike applySeriesCData, replaces CData whatever the series index is.
void ScatterObject::applyAutoColor() {
    if (getStringProperty("CDataMode") != "auto") return;
    GraphicsBase::setProperty("CData", rowValue(seriesColour(*this, seriesIndexOf(*this))));
}

// Offers a colour range only for one row of values to be mapped. RGB data, as a 1x3 row or as
// several rows, returns false and leaves the outputs unset.
bool ScatterObject::queryRangeFirst(double* low, double* high) const {
    const std::vector<std::vector<double>> rows = getMatrixProperty("CData");
    if (rows.size() != 1 || rows[0].empty() || rows[0].size() == 3) return false;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (double v : rows[0])
        if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    *low = lo;
    *high = hi;
    return true;
}

// Fewer than two alphas have no range to report.
bool ScatterObject::queryRangeSecond(double* low, double* high) const {
    const std::vector<double> a = getDoubleVectorProperty("AlphaData");
    if (a.size() < 2) return false;
    double lo = a[0], hi = a[0];
    for (double v : a) {
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    *low = lo;
    *high = hi;
    return true;
}

// Resolves colours first and alphas second. Although const, it updates the alphas in the private
// data, so alphaList reflects the latest call in which AlphaDataMode was not "auto".
DrawRecord ScatterObject::lineStyleRecord() const {
    const Axis* axes = parentAxisOf(*this);
    // Colour data and series number.
    value_ptr cd = getPropertyValue("CData");
    // Stays 1 unless CDataMode is "auto" with a non-text SeriesIndex, so the test for 0 further
    // down concerns only that case.
    int s = 1;
    if (equalsIgnoringCase(getStringProperty("CDataMode"), "auto")) {
        if (isTextValue(getPropertyValue("SeriesIndex"))) {
            cd = rowValue({0, 0, 0});
        } else {
            s = seriesIndexOf(*this);
            // Otherwise the stored CData is used, including when the index is 0.
            if (s >= 1) cd = rowValue(seriesColour(*this, s));
        }
    }
    const std::vector<long> cdDims = dimsOf(cd);
    // The width decides how colours are read: 3 columns are RGB, anything else goes through the
    // colormap.
    const long columns = cdDims.size() >= 2 ? cdDims[1] : 0;

    DrawRecord r;
    std::vector<double> sizes = getDoubleVectorProperty("SizeData");
    // Missing and negative sizes become NaN and do not reach scatterMarkerSize.
    for (double& v : sizes) v = std::isnan(v) || v < 0 ? std::numeric_limits<double>::quiet_NaN() : scatterMarkerSize(v);
    r.style.markerSize = rowValue(sizes);
    r.style.marker = getStringProperty("Marker");
    r.style.edgeWidth = getDoubleProperty("LineWidth");

    bool edgeMapped = false, faceMapped = false;
    const value_ptr edge = getPropertyValue("MarkerEdgeColor");
    // Any word but "none" takes the colour data here, whereas the face below treats "flat" and
    // "auto" separately.
    if (isTextValue(edge) && !textIs(edge, "none"))
        r.style.edgeColor = flatColour(cd, columns, edgeMapped);
    else
        r.style.edgeColor = edge;
    const value_ptr face = getPropertyValue("MarkerFaceColor");
    if (textIs(face, "flat"))
        r.style.faceColor = flatColour(cd, columns, faceMapped);
    else if (textIs(face, "auto"))
        r.style.faceColor = axes ? axes->getPropertyValue("Color") : face;
    else
        r.style.faceColor = face;

    if (edgeMapped || faceMapped) {
        // Used with an empty map name when the parent is no axes.
        std::vector<double> limits{0, 1};
        std::string mapName;
        value_ptr mapMatrix;
        if (axes) {
            limits = axes->effectiveCLim();
            const value_ptr map = axes->getPropertyValue("Colormap");
            // A colormap is either a name or a matrix; only one of the two is handed on.
            if (isTextValue(map))
                mapName = *textOf(*map);
            else
                mapMatrix = map;
        }
        const std::vector<double> values = numbersIn(cd);
        value_ptr mapped;
        if (!values.empty()) mapped = resolveColorData(mapName, mapMatrix.get(), values, limits);
        // Series index 0 paints all markers in one colour, that of the last mapped value.
        if (mapped && s == 0) {
            std::vector<std::vector<double>> rows = rowsIn(mapped);
            if (!rows.empty()) mapped = rowValue(rows.back());
        }
        // Nothing to map (no colour data) leaves the word, which draws nothing.
        if (edgeMapped) r.style.edgeColor = mapped ? mapped : edge;
        if (faceMapped) r.style.faceColor = mapped ? mapped : face;
    }

    auto* data = dynamic_cast<ScatterPrivateData*>(privateData.get());
    if (data && getStringProperty("AlphaDataMode") != "auto") {
        double lo = 0, hi = 1;
        if (axes && getStringProperty("AlphaDataMapping") == "scaled") {
            const std::vector<double> alim = axes->effectiveALim();
            if (alim.size() == 2) lo = alim[0], hi = alim[1];
        }
        // Must be filled before alphaOf runs, which returns this list for "flat".
        data->alphas = getDoubleVectorProperty("AlphaData");
        for (double& a : data->alphas) {
            if (std::isnan(a)) continue;
            // With limits 2 and 6, an alpha of 3 becomes 0.25, 1 becomes 0 and 9 becomes 1. Equal
            // limits never reach the division, because every number is caught by one of the two
            // comparisons. NaN was skipped above and stays.
            a = a <= lo ? 0.0 : a >= hi ? 1.0 : (a - lo) / (hi - lo);
        }
    }
    const value_ptr one = scalarValue(1.0);
    // "flat" gives the alpha list, other text and doubles pass unchanged, and any other type falls
    // back to opaque.
    auto alphaOf = [&](const char* property) -> value_ptr {
        const value_ptr v = getPropertyValue(property);
        if (textIs(v, "flat")) return data ? rowValue(data->alphas) : one;
        if (isTextValue(v) || (v && v->type() == ZA_DOUBLE)) return v;
        return one;
    };
    r.style.edgeAlpha = alphaOf("MarkerEdgeAlpha");
    r.style.faceAlpha = alphaOf("MarkerFaceAlpha");
    return r;
}

// Reduces the full draw record to one marker by choosing a middle entry wherever a colour or alpha
// is given per point.
LegendIcon ScatterObject::legendIcon() const {
    DrawRecord r = lineStyleRecord();
    auto middleRow = [](value_ptr& colour) {
        const std::vector<std::vector<double>> rows = rowsIn(colour);
        // The index is halved downwards: 5 rows give row 2, and 4 rows also give row 2, counted
        // from 0. A single row is kept as it is.
        if (rows.size() >= 2) colour = rowValue(rows[rows.size() / 2]);
    };
    auto middleValue = [](value_ptr& alpha) {
        // Words are kept, as they hold no numbers to choose from.
        if (isTextValue(alpha)) return;
        const std::vector<double> a = numbersIn(alpha);
        if (a.size() >= 2) alpha = scalarValue(a[a.size() / 2]);
    };
    middleRow(r.style.edgeColor);
    middleRow(r.style.faceColor);
    middleValue(r.style.edgeAlpha);
    middleValue(r.style.faceAlpha);
    LegendIcon icon;
    icon.parts = {"marker"};
    icon.styles = {r};
    return icon;
}

}  // namespace zelv::graph
