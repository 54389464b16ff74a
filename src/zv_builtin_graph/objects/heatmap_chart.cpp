/*
 * Turns a matrix and its row and column categories into coloured cells, label margins and a colour
 * bar. A property set is normalised and checked in setProperty, which also updates what depends on
 * it: data sets the display lists, display lists set limits and labels, and display colours set
 * limits and cell colours. refresh then picks the displayed cells out of ColorData and lays the
 * chart out, in that order, because the margins and the bar depend on the colour results. Internal
 * writes go through GraphicsBase::setProperty where the overriding setter would switch a mode to
 * manual or convert a value again.
 */
#include "objects/heatmap_chart.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <unordered_set>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/chart_layout.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "text/text_measure.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {

constexpr double eps = 2.220446049250313e-16;
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Tests a range of type codes, so it depends on the enumeration keeping the numeric types
// together. Logical values fall outside this test and are checked for separately by the callers
// that accept them.
bool numericCode(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }
bool sparseCode(const value_ptr& v) { return v && v->type() >= ZA_SPARSE_DOUBLE && v->type() <= ZA_SPARSE_LOGICAL; }

// The texts of a string array, a char row or a cell of texts; empty for anything else.
std::vector<std::string> textsOf(const value_ptr& v) {
    std::vector<std::string> out;
    if (!v || !v->has_payload()) return out;
    if (v->type() == ZA_STRING) {
        const auto& m = v->payload<matrix<std::string>>();
        for (long k = 0; k < m.size(); ++k) out.push_back(m(k));
    } else if (v->type() == ZA_CHAR) {
        if (const auto t = textOf(*v); t && !t->empty()) out.push_back(*t);
    } else if (v->type() == ZA_CELL) {
        const auto& c = v->payload<cell_array>();
        for (long k = 0; k < c.size(); ++k) {
            const auto& e = c.data()(k);
            const auto t = e ? textOf(*e) : std::nullopt;
            // One element that is not text makes the whole cell count as having no texts, so that
            // positions never shift against the data.
            if (!t) return {};
            out.push_back(*t);
        }
    }
    return out;
}

value_ptr stringColumn(const std::vector<std::string>& texts) {
    auto* m = new matrix<std::string>(static_cast<long>(texts.size()), 1);
    for (std::size_t i = 0; i < texts.size(); ++i) (*m)(static_cast<long>(i)) = texts[i];
    return std::make_shared<const za_obj>(ZA_STRING, m);
}

std::string fixedText(double x) {
    // The largest double needs 309 digits, a sign, a point and six decimals in this format, which
    // fits the buffer.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%f", x);
    return buf;
}

std::string realLabel(double x) {
    if (std::isnan(x)) msg::arg_error("值向量包含缺失值。");
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    const std::string s = fixedText(x);
    if (s == "-0") return "0";
    return trimTrailingZeros(s);
}

std::string complexLabel(std::complex<double> z) {
    if (std::isnan(z.real()) || std::isnan(z.imag())) msg::arg_error("值向量包含缺失值。");
    // A negative imaginary part brings its own minus sign from realLabel, so the plus is added
    // only for zero and above. A NaN in either part has been refused before this.
    return realLabel(z.real()) + (z.imag() >= 0 ? "+" : "") + realLabel(z.imag()) + "i";
}

template <class T> void appendSparseLabels(const sparse_matrix<T>& a, std::vector<std::string>& out) {
    // Every element gets a label, the zeros between the stored entries included.
    const long r = a.rows(), c = a.cols();
    std::vector<std::string> labels(static_cast<std::size_t>(r * c), "0");
    const long* start = a.jc();
    const long* end = a.jce();
    const long* row = a.ir();
    const T* values = a.pr();
    for (long j = 0; j < c; ++j)
        for (long p = start[j]; p < end[j]; ++p) {
            // Labels follow column-major order, so the target is row plus column times the row
            // count: with 3 rows, row 1 of column 2 is label 7. Each column's entries are
            // delimited by a separate start and end array.
            const std::size_t k = static_cast<std::size_t>(row[p] + j * r);
            if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>)
                labels[k] = complexLabel(std::complex<double>(values[p].real(), values[p].imag()));
            else
                labels[k] = realLabel(static_cast<double>(values[p]));
        }
    for (std::string& s : labels) out.push_back(std::move(s));
}

// The smallest and largest finite value; both stay inf/-inf without one.
void finiteRange(const std::vector<double>& v, double& lo, double& hi, bool positiveOnly) {
    lo = inf;
    hi = -inf;
    for (double x : v) {
        // NaN and infinities do not take part, and with positiveOnly neither do zero and
        // negatives. Callers recognise an empty result by testing the lower bound with isfinite.
        if (!std::isfinite(x) || (positiveOnly && !(x > 0))) continue;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
}

// One RGB row per value, appended; false when the lookup gives nothing.
bool lookupInto(const value_ptr& colormap, const std::vector<double>& values, double lo, double hi,
                std::vector<std::vector<double>>& out) {
    const double limits[2] = {lo, hi};
    std::shared_ptr<za_obj> rgb;
    if (colormap && isTextScalar(*colormap))
        rgb = resolveColorData(textOf(*colormap).value_or(""), nullptr, values, limits);
    else if (colormap)
        rgb = resolveColorData("", colormap.get(), values, limits);
    if (!rgb || !rgb->has_payload() || rgb->type() != ZA_DOUBLE) return false;
    const auto& m = rgb->payload<matrix<double>>();
    const long n = m.rows();
    if (n != static_cast<long>(values.size())) return false;
    out.reserve(out.size() + static_cast<std::size_t>(n));
    // The lookup result holds all reds, then all greens, then all blues, so value k is read at k,
    // k + n and k + 2n. Nothing is appended before the row count has been checked, which lets
    // callers collect several groups in one list.
    for (long k = 0; k < n; ++k) out.push_back({m(k), m(k + n), m(k + 2 * n)});
    return true;
}

long elementsOf(const std::vector<long>& dims) {
    long n = 1;
    for (long d : dims) n *= d;
    return n;
}

// Rows, columns (all further dimensions counted as columns) and the elements as doubles.
void doubleMatrixDims(const value_ptr& v, long& rows, long& cols, std::vector<double>& data) {
    rows = cols = 0;
    data.clear();
    if (!v || !v->has_payload()) return;
    data = numbersOf(*v);
    const std::vector<long> dims = valueDims(*v);
    // A 2-by-3-by-4 array becomes 2 rows and 12 columns. Where the dimensions do not account for
    // the number of elements read, the numbers are treated as a single row.
    if (dims.size() >= 2 && static_cast<long>(data.size()) == elementsOf(dims)) {
        rows = dims[0];
        cols = 1;
        for (std::size_t k = 1; k < dims.size(); ++k) cols *= dims[k];
    } else if (!data.empty()) {
        rows = 1;
        cols = static_cast<long>(data.size());
    }
}

const char* const orderMessage =
    "%1$s 值必须为一个二元素向量，该向量由递增值或相等值组成，这些值的相对显示顺序与它们在 %2$s 向量中的顺序相同。";
const char* const memberMessage = "%1$s 向量中的两个元素都必须存在于 %2$s 向量中。";
const char* const colorLimitsMessage = "值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素。";

bool axisNamed(const std::string& name, const char* x, const char* y, int& axis) {
    // The axis is written only on a match, so callers must test the result before they use it.
    if (equalsIgnoringCase(name, x)) axis = 0;
    else if (equalsIgnoringCase(name, y)) axis = 1;
    else return false;
    return true;
}

std::string formatTick(double t, bool zeroSmall) {
    // Stepping through zero can leave a residue, as -0.3 + 3 * 0.1 gives about 5.6e-17; such a
    // tick is labelled as a plain zero.
    if (zeroSmall && std::abs(t) < 1e-14) return "0";
    const std::string s = trimTrailingZeros(fixedText(t));
    return s == "-0" ? "0" : s;
}

}  // namespace

// ---- construction -------------------------------------------------------------------------

std::int32_t HeatmapChartObject::findFreeHandle(bool ui) {
    // The registry reports a full range as 0, which is turned into -1 for the constructor. The
    // range allows 9000 handles on each side.
    const std::int32_t h = HandleRegistry::instance().firstFreeHandle(1001, 10000, ui);
    return h == 0 ? -1 : h;
}

HeatmapChartObject::HeatmapChartObject(std::int32_t parentHandle, const std::string& type) {
    HandleRegistry& registry = HandleRegistry::instance();
    typeName = role = type;
    parent = parentHandle;
    GraphicsBase* owner = registry.find(parentHandle);
    // A negative parent handle decides for the app side by itself; otherwise the side is copied
    // from the parent. It must be known before the handle is chosen, since it determines the
    // handle's sign.
    uiSide = parentHandle < 0 ? 1 : (owner ? owner->uiSide : 0);
    const std::int32_t free = findFreeHandle(uiSide != 0);
    if (free == -1) msg::arg_error("创建的 HeatmapChart 对象超出最大限制数目！");
    handle = free;
    // With no parent object the chart keeps its handle and names but gets no property defaults and
    // is not attached.
    if (!owner) return;
    initProperties(type);
    attachChart(*this, *owner, outerPixelBox, innerPixelBox);
}

void HeatmapChartObject::restoreDefaults() { initProperties(typeName); }

// ---- labels and checks ----------------------------------------------------------------------

value_ptr HeatmapChartObject::cellTexts(const value_ptr& values) {
    // Converts numbers to category texts in storage order, as a string row. A null value gives a
    // row of length zero, and a NaN is refused by the label functions.
    std::vector<std::string> labels;
    if (values && values->has_payload()) {
        const int t = values->type();
        if (t == ZA_COMPLEX_DOUBLE) {
            const auto& m = values->payload<matrix<std::complex<double>>>();
            for (long k = 0; k < m.size(); ++k) labels.push_back(complexLabel(m(k)));
        } else if (t == ZA_COMPLEX_SINGLE) {
            const auto& m = values->payload<matrix<std::complex<float>>>();
            for (long k = 0; k < m.size(); ++k) labels.push_back(complexLabel({m(k).real(), m(k).imag()}));
        } else if (sparseCode(values)) {
            switch (t) {
// Expands to one case per sparse element type, since the payload can be read only with its exact
// type.
#define ZV_SPARSE_CASE(T, CODE)                                          \
    case CODE:                                                           \
        appendSparseLabels(values->payload<sparse_matrix<T>>(), labels); \
        break;
                ZV_SPARSE_ELEMENT_TYPES(ZV_SPARSE_CASE)
#undef ZV_SPARSE_CASE
                default:
                    break;
            }
        } else if (t == ZA_CHAR) {
            const auto& m = values->payload<matrix<char>>();
            // Characters become their codes, 'A' giving "65". The unsigned cast keeps bytes above
            // 127 from turning negative.
            for (long k = 0; k < m.size(); ++k) labels.push_back(realLabel(static_cast<unsigned char>(m(k))));
        } else {
            for (double x : numbersOf(*values)) labels.push_back(realLabel(x));
        }
    }
    auto* m = new matrix<std::string>(1, static_cast<long>(labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) (*m)(static_cast<long>(i)) = labels[i];
    return std::make_shared<const za_obj>(ZA_STRING, m);
}

void HeatmapChartObject::checkUniqueValues(const std::vector<std::string>& values) {
    std::unordered_set<std::string> seen;
    // Categories are looked up by their text, so a repeated one would be ambiguous. Numbers are
    // compared after formatting to six decimals: 0.1234567 and 0.1234568 both read 0.123457 and
    // count as repeated.
    for (const std::string& v : values)
        if (!seen.insert(v).second) msg::arg_error("值向量包含重复的值。");
}

void HeatmapChartObject::applyDataProperties(const std::string& name, value_ptr& value, const value_ptr& reference) {
    // Normalises the value in place and refuses a bad one; nothing is stored here. A null
    // reference skips the comparison with related data but keeps the checks on the value itself.
    int axis = 0;
    const bool numeric = numericCode(value) || sparseCode(value) || (value && value->type() == ZA_LOGICAL);
    if (axisNamed(name, "XData", "YData", axis)) {
        if (numeric) value = cellTexts(value);
        const std::vector<std::string> labels = textsOf(value);
        checkUniqueValues(labels);
        if (reference) {
            long rows = 0, cols = 0;
            std::vector<double> data;
            doubleMatrixDims(reference, rows, cols, data);
            const long n = static_cast<long>(labels.size());
            // XData names columns and YData names rows: a 2-by-3 ColorData needs three x values
            // and two y values.
            if (axis == 0 && n != cols) msg::arg_error("XData 的长度应与 ColorData 的列相等。");
            if (axis == 1 && n != rows) msg::arg_error("YData 的长度应与 ColorData 的行相等。");
        }
        return;
    }
    if (axisNamed(name, "XDisplayLabels", "YDisplayLabels", axis)) {
        if (numeric) value = cellTexts(value);
        if (reference && textsOf(value).size() != textsOf(reference).size())
            msg::arg_error("%1$s 向量必须与 %2$s 向量包含相同数目的元素。", name.c_str(),
                           axis == 0 ? "XDisplayData" : "YDisplayData");
        return;
    }
    if (axisNamed(name, "XLimits", "YLimits", axis)) {
        const char* display = axis == 0 ? "XDisplayData" : "YDisplayData";
        if (numeric) value = cellTexts(value);
        const std::vector<std::string> limits = textsOf(value);
        // Anything but two entries is refused before the ends are read.
        if (limits.size() != 2) msg::arg_error(orderMessage, name.c_str(), display);
        if (!reference) return;
        const std::vector<std::string> list = textsOf(reference);
        // The limits are compared by position in the display list, not by text order. Both may
        // name the same entry, which shows a single row or column; an end that comes before the
        // start is refused.
        const auto first = std::find(list.begin(), list.end(), limits.front());
        const auto last = std::find(list.begin(), list.end(), limits.back());
        if (first == list.end() || last == list.end()) msg::arg_error(memberMessage, name.c_str(), display);
        if (last < first) msg::arg_error(orderMessage, name.c_str(), display);
        return;
    }
    if (equalsIgnoringCase(name, "ColorLimits")) {
        // A value that is not numeric becomes an empty list and fails the size test. The strict
        // comparison also refuses equal limits, which would leave no width to map colours over.
        const std::vector<double> v = value && numericCode(value) ? numbersOf(*value) : std::vector<double>{};
        if (v.size() < 2 || !std::isfinite(v[0]) || !std::isfinite(v[1]) || !(v[0] < v[1]))
            msg::arg_error(colorLimitsMessage);
        return;
    }
    if (equalsIgnoringCase(name, "ColorBarVisible") || equalsIgnoringCase(name, "GridVisible") ||
        equalsIgnoringCase(name, "Visible")) {
        // Logical and numeric switches are rewritten as the texts that the rest of the chart
        // compares against; other values pass through unchanged.
        if (value && value->type() == ZA_LOGICAL) {
            value = textValue(value->as_bool() ? "on" : "off");
        } else if (numericCode(value)) {
            value = textValue(std::abs(value->as_double()) > eps ? "on" : "off");
        }
        return;
    }
    if (equalsIgnoringCase(name, "Colormap")) {
        // A value that is not numeric, such as the name of a colormap, is passed on without a
        // check here.
        if (!numericCode(value)) return;
        bool ok = value->type() != ZA_COMPLEX_DOUBLE && value->type() != ZA_COMPLEX_SINGLE;
        const std::vector<long> dims = [&] {
            std::vector<long> d;
            if (value->type() == ZA_DOUBLE) {
                const auto& m = value->payload<matrix<double>>();
                // The column count comes from size over rows, and the floor of 1 avoids a division
                // by zero for an empty matrix, which the row test below then refuses. Types other
                // than single and double leave the list empty and fail as well.
                if (m.ndims() == 2) d = {m.rows(), m.size() / std::max(1L, m.rows())};
            } else if (value->type() == ZA_SINGLE) {
                const auto& m = value->payload<matrix<float>>();
                if (m.ndims() == 2) d = {m.rows(), m.size() / std::max(1L, m.rows())};
            }
            return d;
        }();
        ok = ok && dims.size() == 2 && dims[0] > 0 && dims[1] == 3;
        // The condition is written as a negated range test so that NaN, for which every comparison
        // is false, is refused too.
        if (ok)
            for (double x : numbersOf(*value))
                if (!(x >= 0 && x <= 1)) ok = false;
        if (!ok) msg::arg_error("'Colormap' 必须是 [0 1] 范围内的单精度或双精度类型的 Mx3 数组。");
        return;
    }
}

// ---- setter ---------------------------------------------------------------------------------

void HeatmapChartObject::applyDisplayData(const std::string& name, value_ptr& value, int axis) {
    if (numericCode(value) || sparseCode(value) || (value && value->type() == ZA_LOGICAL)) value = cellTexts(value);
    const std::vector<std::string> next = textsOf(value);
    checkUniqueValues(next);
    const char* canonical = axis == 0 ? "XDisplayData" : "YDisplayData";
    const char* limitsName = axis == 0 ? "XLimits" : "YLimits";
    const char* labelsName = axis == 0 ? "XDisplayLabels" : "YDisplayLabels";
    const std::vector<std::string> old = getStringVectorProperty(canonical);
    // An unchanged list returns early, which preserves the limits and any labels that were set by
    // hand.
    if (old == next) return;
    std::string& mode = axis == 0 ? xLimitsMode : yLimitsMode;
    const std::vector<std::string> limits = getStringVectorProperty(limitsName);
    const auto missing = [&](const std::string& s) { return std::find(next.begin(), next.end(), s) == next.end(); };
    // Manual limits survive as long as both ends are still in the new list. With limits B to C and
    // a new list A, C, the missing B resets them to A to C and returns the mode to auto. In auto
    // mode they simply follow the first and last entry.
    if (mode != "auto") {
        if (!limits.empty() && !next.empty() && (missing(limits.front()) || missing(limits.back()))) {
            zelv::write_to_cout(msg::text(
                "警告: 现有的 %1$s 值与新的 %2$s 向量不兼容。正在将 %1$s 值重置为 %2$s 向量的完整范围。\n",
                limitsName, name.c_str()));
            // The base setter is used because this class's own setter would check against the old
            // display list and mark the limits as manual.
            GraphicsBase::setProperty(limitsName, makeStringVectorValue({next.front(), next.back()}));
            mode = "auto";
        }
    } else {
        GraphicsBase::setProperty(limitsName, next.empty() ? makeStringVectorValue({})
                                                           : makeStringVectorValue({next.front(), next.back()}));
    }
    const std::vector<std::string> oldLabels = getStringVectorProperty(labelsName);
    // Labels stay with their category when the list is reordered or cut. Old categories A, B, C
    // labelled a, b, c and a new list C, A, D give the labels c, a, D: a category not shown before
    // is labelled with its own text.
    std::unordered_map<std::string, std::size_t> oldPosition;
    for (std::size_t k = 0; k < old.size(); ++k) oldPosition.emplace(old[k], k);
    std::vector<std::string> labels;
    labels.reserve(next.size());
    for (const std::string& category : next) {
        const auto it = oldPosition.find(category);
        labels.push_back(it != oldPosition.end() && it->second < oldLabels.size() ? oldLabels[it->second] : category);
    }
    // The new display list is not stored yet, so the checking setter would compare the label count
    // with the old list.
    GraphicsBase::setProperty(labelsName, stringColumn(labels));
}

bool HeatmapChartObject::setProperty(const std::string& name, const value_ptr& given) {
    // Works on a local copy of the pointer, because the branches below may replace the value by a
    // normalised one before it is stored at the end. The branches also update dependent properties
    // first; only the colour update waits until the value is in the table.
    value_ptr value = given;
    int axis = 0;
    if (axisNamed(name, "XData", "YData", axis)) {
        // While skipDataChecks is set, the length is not compared with ColorData and numbers are
        // only turned into texts. applyProperties clears the flag at the end of its batch.
        if (!skipDataChecks)
            applyDataProperties(name, value, getPropertyValue("ColorData"));
        else if (numericCode(value) || sparseCode(value) || (value && value->type() == ZA_LOGICAL))
            value = cellTexts(value);
        // Setting the data shows all of it.
        setProperty(axis == 0 ? "XDisplayData" : "YDisplayData", value);
    } else if (axisNamed(name, "XDisplayData", "YDisplayData", axis)) {
        applyDisplayData(name, value, axis);
    } else if (axisNamed(name, "XDisplayLabels", "YDisplayLabels", axis)) {
        if (!skipDataChecks)
            applyDataProperties(name, value, getPropertyValue(axis == 0 ? "XDisplayData" : "YDisplayData"));
        else if (numericCode(value))
            value = cellTexts(value);
    } else if (axisNamed(name, "XLimits", "YLimits", axis)) {
        applyDataProperties(name, value,
                            skipDataChecks ? nullptr : getPropertyValue(axis == 0 ? "XDisplayData" : "YDisplayData"));
        (axis == 0 ? xLimitsMode : yLimitsMode) = "manual";
    } else if (equalsIgnoringCase(name, "ColorDisplayData")) {
        // Automatic limits follow the finite data. Without any they become 0 to 1, and a constant
        // is widened by one on each side, so all fives give 4 to 6. They are stored through the
        // base setter, which leaves the mode automatic.
        if (colorLimitsMode == "auto") {
            double lo = 0, hi = 0;
            finiteRange(value ? numbersOf(*value) : std::vector<double>{}, lo, hi, false);
            if (!std::isfinite(lo)) {
                lo = 0;
                hi = 1;
            } else if (hi - lo < eps) {
                lo -= 1;
                hi += 1;
            }
            GraphicsBase::setProperty("ColorLimits", rowValue({lo, hi}));
        }
    } else if (equalsIgnoringCase(name, "ColorLimits")) {
        applyDataProperties(name, value, nullptr);
        colorLimitsMode = "manual";
    } else if (equalsIgnoringCase(name, "Units")) {
        const std::string to = value ? textOf(*value).value_or("") : "";
        const std::string from = getStringProperty("Units");
        std::vector<double> position = getDoubleVectorProperty("Position");
        std::vector<double> outer = getDoubleVectorProperty("OuterPosition");
        if (!to.empty() && to != from) {
            // The boxes are converted while the old unit is still in the table, and they are
            // stored through the base setter because the position branch of this setter would
            // convert them again. InnerPosition receives the same box as Position.
            convertPositionUnits(position, from, to);
            convertPositionUnits(outer, from, to);
            GraphicsBase::setProperty("Position", rowValue(position));
            GraphicsBase::setProperty("InnerPosition", rowValue(position));
            GraphicsBase::setProperty("OuterPosition", rowValue(outer));
        }
    } else if (equalsIgnoringCase(name, "Position") || equalsIgnoringCase(name, "InnerPosition") ||
               equalsIgnoringCase(name, "OuterPosition")) {
        std::vector<double> p = value ? numbersOf(*value) : std::vector<double>{};
        convertPositionUnits(p, "normalized", getStringProperty("Units"));
        value = rowValue(p);
        // Position and InnerPosition hold the same box, so a write to one is copied to the other.
        // The copy bypasses this setter, which would otherwise convert the already converted
        // numbers.
        if (equalsIgnoringCase(name, "Position")) GraphicsBase::setProperty("InnerPosition", value);
        if (equalsIgnoringCase(name, "InnerPosition")) GraphicsBase::setProperty("Position", value);
    } else if (equalsIgnoringCase(name, "ColorBarVisible") || equalsIgnoringCase(name, "GridVisible") ||
               equalsIgnoringCase(name, "Visible") || equalsIgnoringCase(name, "Colormap")) {
        applyDataProperties(name, value, nullptr);
    } else if (equalsIgnoringCase(name, "Layout")) {
        value = Axes::checkedLayoutUnder(parent, value);
    }
    const bool stored = GraphicsBase::setProperty(name, value);
    // These three determine the cell colours. The update reads them back from the table, so it has
    // to follow the store, and a refused property triggers nothing.
    if (stored && (equalsIgnoringCase(name, "Colormap") || equalsIgnoringCase(name, "ColorScaling") ||
                   equalsIgnoringCase(name, "ColorDisplayData")))
        updateCellColors();
    return stored;
}

bool HeatmapChartObject::applyProperties(const NameValueMap& values) {
    std::vector<std::string> order = values.order;
    // ColorData goes first wherever it stands in the list, because XData and YData are checked
    // against its size. Otherwise new data with new categories would be compared with the old
    // matrix.
    const auto data = std::find_if(order.begin(), order.end(),
                                   [](const std::string& n) { return equalsIgnoringCase(n, "ColorData"); });
    if (data != order.end()) {
        setProperty("ColorData", values.find(*data));
        order.erase(data);
    }
    for (const std::string& name : order) {
        const value_ptr value = values.find(name);
        if (equalsIgnoringCase(name, "Position") || equalsIgnoringCase(name, "InnerPosition")) {
            setProperty("Position", value);
            setProperty("InnerPosition", value);
            // An explicit position ends automatic layout, and the constraint records which box the
            // user fixed: the inner one here, the outer one in the next branch.
            autoLayout = false;
            setProperty("PositionConstraint", textValue("innerposition"));
        } else if (equalsIgnoringCase(name, "OuterPosition")) {
            setProperty("OuterPosition", value);
            setProperty("PositionConstraint", textValue("outerposition"));
            autoLayout = false;
        } else if (equalsIgnoringCase(name, "PositionConstraint")) {
            autoLayout = false;
            setProperty("PositionConstraint", value);
        } else {
            setProperty(name, value);
        }
    }
    // The relaxed checks last for one batch; later sets compare lengths again.
    skipDataChecks = false;
    return true;
}

bool HeatmapChartObject::setProperties(const std::unordered_map<std::string, value_ptr>& values) { return applyAsMap(values); }

// ---- colour data ----------------------------------------------------------------------------

void HeatmapChartObject::refresh() {
    // The colours come first: they determine hasMissingData, which widens the right margin, and
    // ColorLimits, from which the colour bar gets its ticks.
    rebuildColorDisplayData();
    relayout();
}

void HeatmapChartObject::rebuildColorDisplayData() {
    const auto positions = [](const std::vector<std::string>& all, const std::vector<std::string>& shown) {
        // Gives each displayed category its index in the data, or -1 when the data lacks it: data
        // A, B, C shown as C, D gives 2, -1. Identical lists skip the hash table.
        std::vector<long> map(shown.size(), -1);
        if (all == shown) {
            for (std::size_t k = 0; k < shown.size(); ++k) map[k] = static_cast<long>(k);
            return map;
        }
        std::unordered_map<std::string, long> index;
        for (std::size_t k = 0; k < all.size(); ++k) index.emplace(all[k], static_cast<long>(k));
        for (std::size_t k = 0; k < shown.size(); ++k)
            if (const auto it = index.find(shown[k]); it != index.end()) map[k] = it->second;
        return map;
    };
    const std::vector<std::string> X = getStringVectorProperty("XData"), Y = getStringVectorProperty("YData");
    const std::vector<long> columns = positions(X, getStringVectorProperty("XDisplayData"));
    const std::vector<long> rows = positions(Y, getStringVectorProperty("YDisplayData"));
    long m = 0, n = 0;
    std::vector<double> data;
    doubleMatrixDims(getPropertyValue("ColorData"), m, n, data);
    // The sizes can disagree while related properties are being set one by one. The mismatch is
    // then only printed and the previous ColorDisplayData stays; going on would index outside the
    // matrix.
    if (static_cast<long>(X.size()) != n) {
        zelv::write_to_cout(msg::tr("警告：更新 HeatmapChart 时出错。 x 值的数目必须等于 'ColorData' 中的列数。\n"));
        return;
    }
    if (static_cast<long>(Y.size()) != m) {
        zelv::write_to_cout(msg::tr("警告：更新 HeatmapChart 时出错。 y 值的数目必须等于 'ColorData' 中的行数。\n"));
        return;
    }
    const std::string method = getStringProperty("ColorMethod");
    // A displayed category without data counts as zero for a sum or a count, and as missing for
    // the other methods.
    const double fill = equalsIgnoringCase(method, "sum") || equalsIgnoringCase(method, "count") ? 0.0 : nan;
    const long R = static_cast<long>(rows.size()), C = static_cast<long>(columns.size());
    auto* out = new matrix<double>(R, C, 0);
    // Both matrices are column-major, with separate row counts. If the data has 2 rows, a cell
    // mapped to row 1 and column 2 reads element 5.
    for (long j = 0; j < C; ++j)
        for (long i = 0; i < R; ++i)
            (*out)(i + j * R) = rows[i] >= 0 && columns[j] >= 0 ? data[rows[i] + columns[j] * m] : fill;
    // This goes through the overriding setter on purpose: it renews automatic colour limits and
    // recolours the cells.
    setProperty("ColorDisplayData", std::make_shared<const za_obj>(static_cast<int>(ZA_DOUBLE), out));
}

void HeatmapChartObject::updateCellColors() {
    // Produces one value and one RGB row per cell, in column-major order. The scaling decides both
    // the values that are coloured and the limits they are coloured against.
    long m = 0, n = 0;
    std::vector<double> V;
    doubleMatrixDims(getPropertyValue("ColorDisplayData"), m, n, V);
    const std::size_t N = V.size();
    const value_ptr colormap = getPropertyValue("Colormap");
    const std::string scaling = getStringProperty("ColorScaling");
    cellValues.clear();
    std::vector<std::vector<double>> colors;
    colors.reserve(N);
    // Limits of one row or column: [0 1] on scaled values, or the values as they are.
    const auto scaleGroup = [](std::vector<double>& values, double& lo, double& hi) {
        // The values 2, 4, 6 become 0, 0.5, 1 with limits 0 to 1. A constant group cannot be
        // divided by its range, so it keeps its values and gets limits one below and one above.
        // NaN passes through and stays missing.
        finiteRange(values, lo, hi, false);
        if (!std::isfinite(lo) || !std::isfinite(hi)) {
            lo = 0;
            hi = 1;
        } else if (hi - lo < eps) {
            lo -= 1;
            hi += 1;
        } else {
            for (double& v : values) v = (v - lo) / (hi - lo);
            lo = 0;
            hi = 1;
        }
    };
    if (equalsIgnoringCase(scaling, "scaledcolumns")) {
        for (long j = 0; j < n; ++j) {
            // A column is a contiguous run of m values, so the results can be appended column by
            // column and still end up in storage order.
            std::vector<double> column(V.begin() + j * m, V.begin() + (j + 1) * m);
            double lo = 0, hi = 0;
            scaleGroup(column, lo, hi);
            if (!lookupInto(colormap, column, lo, hi, colors)) return;
            cellValues.insert(cellValues.end(), column.begin(), column.end());
        }
        GraphicsBase::setProperty("ColorLimits", rowValue({0, 1}));
    } else if (equalsIgnoringCase(scaling, "scaledrows")) {
        // The elements of a row lie m apart, so the results cannot be appended as for columns; the
        // lists are sized beforehand and filled by index.
        cellValues.assign(N, 0.0);
        colors.assign(N, {});
        for (long i = 0; i < m; ++i) {
            std::vector<double> row(static_cast<std::size_t>(n));
            for (long j = 0; j < n; ++j) row[j] = V[i + j * m];
            double lo = 0, hi = 0;
            scaleGroup(row, lo, hi);
            std::vector<std::vector<double>> rowColors;
            if (!lookupInto(colormap, row, lo, hi, rowColors)) return;
            for (long j = 0; j < n; ++j) {
                colors[i + j * m] = rowColors[j];
                cellValues[i + j * m] = row[j];
            }
        }
        GraphicsBase::setProperty("ColorLimits", rowValue({0, 1}));
    } else if (equalsIgnoringCase(scaling, "log")) {
        std::vector<double> W = V;
        // If no value is zero or above, the magnitudes are used and the sign is put back after the
        // logarithm. For -100 and -1 this gives -4.605 and 0, so the more negative value still
        // maps to the lower colour.
        const bool anyNonNegative = std::any_of(W.begin(), W.end(), [](double v) { return v >= 0; });
        double s = 1;
        if (!anyNonNegative) {
            for (double& v : W) v = -v;
            logAllNegative = true;
            s = -1;
        }
        double lo = 0, hi = 0;
        finiteRange(W, lo, hi, true);
        // These limits remain when there is no finite positive value to take a logarithm of. A
        // single distinct value is widened by one on each side: a lone 1 has logarithm 0 and gets
        // -1 to 1.
        double limits[2] = {-2.3026, 0};
        if (std::isfinite(lo)) {
            if (hi - lo >= eps) {
                limits[0] = s * std::log(lo);
                limits[1] = s * std::log(hi);
            } else if (lo > eps) {
                limits[0] = s * std::log(lo) - 1;
                limits[1] = s * std::log(lo) + 1;
            }
        }
        // In mixed data negatives have no logarithm and become missing, while zero becomes
        // negative infinity: -3, 0, 1 turn into NaN, -Inf, 0.
        for (double& v : W) v = !std::isfinite(v) ? s * v : v < 0 ? nan : s * std::log(v);
        // With the sign put back, the larger magnitude gives the smaller limit, so the pair may
        // arrive reversed.
        if (limits[0] > limits[1]) std::swap(limits[0], limits[1]);
        if (!lookupInto(colormap, W, limits[0], limits[1], colors)) return;
        cellValues = W;
        GraphicsBase::setProperty("ColorLimits", rowValue({limits[0], limits[1]}));
    } else {
        // Without scaling the values are coloured as they are, against the ColorLimits in the
        // table, whether automatic or set by the user.
        cellValues = V;
        const std::vector<double> limits = getDoubleVectorProperty("ColorLimits");
        if (limits.size() < 2 || !lookupInto(colormap, V, limits[0], limits[1], colors)) return;
    }
    cellColors = std::move(colors);
    // Later steps rely on this flag: labelInsetPixels may reserve extra width for the missing-data
    // label, and prepareColorbar gives part of the bar's height to its swatch.
    hasMissingData = std::any_of(cellValues.begin(), cellValues.end(), [](double v) { return std::isnan(v); });
    if (hasMissingData && warnNegativeData && equalsIgnoringCase(scaling, "log")) {
        zelv::write_to_cout(msg::tr("警告：已忽略了负的颜色数据。\n"));
        warnNegativeData = false;
    }
}

// ---- layout ---------------------------------------------------------------------------------

double HeatmapChartObject::ratio() const { return pixelRatio > 0 ? pixelRatio : screenPixelRatio(); }

TextExtent HeatmapChartObject::measureWith(const std::string& text, const GraphFont& font) const {
    // A measuring function set on the object takes precedence over the default text measurement.
    return measure ? measure(text, font) : measureText(text, font);
}

TextExtent HeatmapChartObject::maxTextExtent(const std::vector<std::string>& lines) const {
    if (lines.empty()) return {};
    GraphFont font = makeGraphFont(*this);
    TextExtent out = measureWith(lines.front(), font);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const TextExtent e = measureWith(lines[k], font);
        // Width and height are maximised separately, so the extent may combine two different
        // lines.
        out.width = std::max(out.width, e.width);
        out.height = std::max(out.height, e.height);
    }
    return out;
}

void HeatmapChartObject::convertPositionUnits(std::vector<double>& position, const std::string& from,
                                              const std::string& to) const {
    if (from == to || position.empty()) return;
    const double r = ratio();
    // The reference size is the viewport in device pixels, that is, multiplied by the pixel ratio.
    position = convertPosition(position, {viewportWidth * r, viewportHeight * r}, from, to);
}

void HeatmapChartObject::measureLabelBlocks() {
    const double dpi = screenDpi(uiSide != 0, true), r = ratio();
    double* blocks[3] = {&titleHeight, &xLabelHeight, &yLabelHeight};
    const char* names[3] = {"Title", "XLabel", "YLabel"};
    for (int k = 0; k < 3; ++k) {
        std::vector<std::string> lines = getStringVectorProperty(names[k]);
        // An empty text has no lines.
        if (lines.size() == 1 && lines[0].empty()) lines.clear();
        const TextExtent e = maxTextExtent(lines);
        // A block is its lines, the leading between them and 3 points of padding on both sides. At
        // 96 dpi and ratio 1 the padding is 8 pixels, so two lines of height 15 with leading 3
        // need 30 + 3 + 8 = 41. With no text the padding alone remains.
        const double n = static_cast<double>(lines.size());
        *blocks[k] = lines.empty() ? 2 * 3 * dpi / 72 * r : (n * e.height + (n - 1) * e.leading + 2 * 3 * dpi / 72) * r;
    }
    // The insets include these three heights, so the positions can be brought up to date only now.
    syncPositions();
}

void HeatmapChartObject::syncPositions() {
    // The insets are computed as fractions of the viewport and must be converted to the object's
    // Units before they are combined with its stored boxes.
    std::vector<double> I = normalizedInsets();
    convertPositionUnits(I, "normalized", getStringProperty("Units"));
    applyChartInsets(*this, I);
}

std::vector<double> HeatmapChartObject::labelInsetPixels() {
    // Adds up the space needed around the cells, returned as left, bottom, right, top and also
    // kept in the margin members. The order of the steps matters: whether column labels fit
    // depends on the left and right margins, and slanted labels may then widen the left one.
    const double dpi = screenDpi(uiSide != 0, true), r = ratio();
    const double u = 3 * dpi / 72, W = viewportWidth;
    GraphFont font = makeGraphFont(*this);
    font.fontSize *= r;
    std::vector<std::string> rowLabels = getStringVectorProperty("YDisplayLabels");
    if (rowLabels.empty()) rowLabels = getStringVectorProperty("YData");
    double wY = 0;
    for (const std::string& s : rowLabels) wY = std::max(wY, measureWith(s, font).width);
    const double top = titleHeight + u;
    const double left0 = wY + yLabelHeight + u;
    double right = u;
    if (equalsIgnoringCase(getStringProperty("ColorBarVisible"), "on")) {
        // The bar's space grows with the width of the chart; at a viewport width of 619.2 and one
        // grid column the factor is 1. The floor of 1 on gridColumn prevents a division by zero.
        const double s = W / (std::max(1, gridColumn) * 0.774 * 800);
        const double M = 5 * dpi / 72 + 85 * s;
        right += M;
        if (hasMissingData) {
            GraphFont small = font;
            small.fontSize *= 0.9;
            const double width = measureWith(getStringProperty("MissingDataLabel"), small).width;
            // The space beside the bar itself is what the missing-data label may use. At factor 1
            // and 96 dpi that is 91.7 - 35 = 56.7 pixels, so a label 70 wide adds 13.3 to the
            // margin.
            const double M2 = M - std::min(35 * s, 35.0);
            if (width > M2) right += width - M2;
        }
    }
    std::vector<std::string> columnLabels = getStringVectorProperty("XDisplayLabels");
    if (columnLabels.empty()) columnLabels = getStringVectorProperty("XData");
    xLabelsRotated = false;
    double band = 0, slant = 0;
    if (!columnLabels.empty()) {
        const double perColumn = (W - left0 - right) / static_cast<double>(columnLabels.size());
        band = measureWith(columnLabels.front(), font).height;
        for (const std::string& s : columnLabels) {
            const double w = measureWith(s, font).width;
            // A label wider than its column is slanted by 30 degrees and then takes its cosine
            // share sideways and its sine share downwards. A width of 100 needs 86.6 to the left
            // and 50 below. One such label is enough to mark the whole axis as rotated.
            if (w > perColumn) {
                xLabelsRotated = true;
                slant = std::max(slant, 0.8660254037844387 * w);
                band = std::max(band, 0.49999999999999994 * w);
            }
        }
    }
    const double bottom = band + xLabelHeight + u;
    // A slanted label may reach further left than the row labels and the y label do. With those at
    // 30 and 20, padding 4 and a slant of 86.6, the margin grows from 54 to 90.6.
    const double left = left0 + std::max(0.0, slant - (wY + yLabelHeight));
    leftMargin = left;
    bottomMargin = bottom;
    rightMargin = right;
    topMargin = top;
    return {left, bottom, right, top};
}

std::vector<double> HeatmapChartObject::normalizedInsets() {
    // Within one relayout the insets are measured once and reused, which saves repeated text
    // measurement and gives all the layout steps the same numbers.
    if (inRelayout_ && !relayoutInsets_.empty()) return relayoutInsets_;
    std::vector<double> p = labelInsetPixels();
    // A viewport that has no size yet counts as one pixel, so the division stays finite.
    const double W = std::max(1, viewportWidth), H = std::max(1, viewportHeight);
    std::vector<double> out{p[0] / W, p[1] / H, p[2] / W, p[3] / H};
    if (inRelayout_) relayoutInsets_ = out;
    return out;
}

void HeatmapChartObject::updatePixelRect() {
    const double r = ratio(), W = viewportWidth, H = viewportHeight;
    const std::vector<double> reference{W * r, H * r};
    const std::string units = getStringProperty("Units");
    // Brings a stored box to fractions of the viewport and then to whole logical pixels: 0.13 of a
    // width of 560 is 72.8 and rounds to 73. A property without four numbers leaves the previous
    // pixel box unchanged.
    const auto box = [&](const char* name, std::int32_t out[4]) {
        std::vector<double> p = getDoubleVectorProperty(name);
        if (p.size() != 4) return;
        if (units != "normalized") p = convertPosition(p, reference, units, "normalized");
        if (p.size() != 4) return;
        const double scale[4] = {W, H, W, H};
        for (int k = 0; k < 4; ++k) out[k] = static_cast<std::int32_t>(std::round(p[k] * scale[k]));
    };
    box("OuterPosition", outerPixelBox);
    box("Position", innerPixelBox);
    // A fixed inner box replaces the computed one, so this has to come after the conversion.
    if (fixedInnerBox) std::copy(std::begin(fixedBox), std::end(fixedBox), innerPixelBox);
}

void HeatmapChartObject::relayout() {
    if (gridRow * gridColumn > 1) GraphicsBase::setProperty("PositionConstraint", textValue("innerposition"));
    // Clears the flag on the way out even if a step throws; otherwise later calls would go on
    // using the cached insets.
    struct Phase {
        bool& flag;
        ~Phase() { flag = false; }
    } phase{inRelayout_};
    inRelayout_ = true;
    relayoutInsets_.clear();
    // The text heights determine the insets, the insets determine the positions, and the positions
    // determine the pixel boxes from which the bar is built, so these steps cannot be reordered.
    measureLabelBlocks();
    if (Figure* figure = HandleRegistry::instance().findFigure(parent)) layoutPositions(figure, this);
    inRelayout_ = false;
    updatePixelRect();
    prepareColorbar();
}

void HeatmapChartObject::prepareColorbar() {
    if (!equalsIgnoringCase(getStringProperty("ColorBarVisible"), "on")) return;
    const bool logScale = equalsIgnoringCase(getStringProperty("ColorScaling"), "log");
    const std::vector<double> limits = getDoubleVectorProperty("ColorLimits");
    if (limits.size() < 2) return;
    double lo = limits[0], hi = limits[1];
    int e = 0;
    // Large limits are scaled down so that tick labels stay short, and the power of ten is kept
    // separately: an upper limit of 25000 becomes 2.5 with exponent 4. The lower limit is divided
    // along with it.
    if (hi >= 10000)
        while (hi > 10) {
            hi /= 10;
            lo /= 10;
            ++e;
        }
    colorbarExponent = e;
    // The stored limits are logarithms here, and ticks are chosen on the data scale. For negative
    // data the limits -4.605 and 0 return to -100 and -1.
    if (logScale) {
        if (logAllNegative) {
            lo = -std::exp(-lo);
            hi = -std::exp(-hi);
        } else {
            lo = std::exp(lo);
            hi = std::exp(hi);
        }
    }
    colorbarTickLabels.clear();
    std::vector<double> ticks;
    std::vector<std::string> labels;
    colorbarTicks(ticks, labels, {lo, hi}, logScale, logAllNegative);

    // Colour scale: two stops per matrix row, or the named map's stops.
    std::vector<ColormapAnchor> stops;
    const value_ptr colormap = getPropertyValue("Colormap");
    if (colormap && isTextScalar(*colormap)) {
        const std::string name = lowerAscii(textOf(*colormap).value_or(""));
        if (const NamedColormap* map = findNamedColormap(name)) {
            stops.assign(map->anchors.begin(), map->anchors.end());
            if (map->rule != ColormapRule::interpolated)
                expandColorBands(stops, map->rule == ColormapRule::cyclic, map->rule == ColormapRule::colorcube);
        }
    } else if (colormap && colormap->type() == ZA_DOUBLE && colormap->has_payload()) {
        const auto& m = colormap->payload<matrix<double>>();
        const long rows = m.rows();
        if (m.ndims() == 2 && rows > 0 && m.size() / rows >= 3)
            for (long i = 0; i < rows; ++i) {
                // Each row has the same colour at both ends of its share of the bar, which gives a
                // flat band and no gradient. With 4 rows, row 1 covers 0.25 to 0.5.
                const std::array<double, 3> c{m(i), m(i + rows), m(i + 2 * rows)};
                stops.push_back({static_cast<double>(i) / rows, c});
                stops.push_back({static_cast<double>(i + 1) / rows, c});
            }
    }

    const double ix = innerPixelBox[0], iy = innerPixelBox[1], iw = innerPixelBox[2], ih = innerPixelBox[3];
    const double ox = outerPixelBox[0], ow = outerPixelBox[2];
    const double s = iw / 619.2;
    double gap = 5 * s, offset = 3 * gap;
    // In a small chart the gaps stop shrinking at 2 and 6 pixels, so the bar and its labels stay
    // apart from their neighbours.
    if (5 * s <= 2) {
        gap = 2;
        offset = 6;
    }
    (void)ix;
    // The bar starts inside the margin reserved by labelInsetPixels, and its width uses the same
    // cap of 35.
    const double barX = ox + ow - rightMargin + offset, barW = std::min(35 * s, 35.0);
    double barY = iy, barH = ih;
    GraphFont font;
    if (const std::string family = getStringProperty("FontName"); !family.empty()) font.fontName = family;
    font.fontSize = 0.9 * getDoubleProperty("FontSize");
    if (hasMissingData) {
        // The swatch takes two thirds of one twelfth of the height, and the bar gives up that
        // whole twelfth. A height of 240 leaves a swatch of 13.3 and a bar of 220 that starts 20
        // further along.
        const double q = barH / 12, sh = 2 * q / 3;
        missingDataSwatch = {{barX, barY, 0}, {barX + barW, barY, 0}, {barX + barW, barY + sh, 0}, {barX, barY + sh, 0}};
        const double h = measureWith(getStringProperty("MissingDataLabel"), font).height;
        missingDataLabelPosition = {barX + barW + gap, barY + sh / 2 - h / 2};
        barY += q;
        barH -= q;
    }
    colorbarQuadColors.clear();
    colorbarVertices.clear();
    // Each pair of neighbouring stops gives one quad, with four colours and four vertices in
    // matching order. Where two flat bands meet, the stops share a position and the quad between
    // them has no height.
    for (std::size_t k = 1; k < stops.size(); ++k) {
        const ColormapAnchor& a = stops[k - 1];
        const ColormapAnchor& b = stops[k];
        const std::vector<double> ca{a.color[0], a.color[1], a.color[2]}, cb{b.color[0], b.color[1], b.color[2]};
        colorbarQuadColors.insert(colorbarQuadColors.end(), {ca, ca, cb, cb});
        const double ya = barY + barH * a.position, yb = barY + barH * b.position;
        colorbarVertices.insert(colorbarVertices.end(),
                                {{barX, ya, 0}, {barX + barW, ya, 0}, {barX + barW, yb, 0}, {barX, yb, 0}});
    }
    colorbarOutline = {{barX, barY, 0}, {barX + barW, barY, 0}, {barX + barW, barY + barH, 0}, {barX, barY + barH, 0}};
    colorbarTickLines.clear();
    colorbarTickLabelPositions.clear();
    // The limits are divided by the same power of ten as the ticks, so that both are on one scale:
    // limits 5000 and 25000 become 0.5 and 2.5, and a tick at 1.5 lies halfway up.
    const double scale = std::pow(10.0, e);
    const double lo2 = limits[0] / scale, hi2 = limits[1] / scale;
    const std::size_t n = ticks.size();
    std::size_t d = 1;
    for (std::size_t k = 0; k < n; k += d) {
        const double h = measureWith(labels[k], font).height;
        if (k == 0) {
            // Thins out the labels when they would overlap, by halving the count until they fit or
            // at most four remain. For 12 ticks of height 20 on a bar of 120, 12 goes to 6 and
            // then 3, so every fourth tick is drawn. The stride found for the first tick serves
            // the whole loop.
            double c = static_cast<double>(n);
            while (barH / 1.2 < c * h && c > 4) c = std::ceil(c / 2);
            d = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(static_cast<double>(n) / c)));
        }
        const double y = hi2 > lo2 ? barH * (ticks[k] - lo2) / (hi2 - lo2) : 0;
        // The mark runs inward from the bar's right edge, and the label is lowered by half its
        // height to centre it on the mark.
        colorbarTickLines.push_back({barX + barW, barY + y, 0, barX + barW - 0.01 * barH, barY + y, 0});
        colorbarTickLabelPositions.push_back({barX + barW + gap, barY + y - h / 2});
        colorbarTickLabels.push_back(labels[k]);
    }
}

// ---- colour-bar ticks -----------------------------------------------------------------------

void colorbarTicks(std::vector<double>& ticks, std::vector<std::string>& labels, const std::vector<double>& limits,
                   bool logScale, bool negativeLog) {
    // Chooses round tick values by the size of the range and appends to both outputs, so callers
    // pass them empty. Limits that are not a pair, or not finite, produce no ticks.
    if (limits.size() != 2) return;
    const double lo = limits[0], hi = limits[1], d = hi - lo;
    bool zeroSmall = false;
    const auto emit = [&](double t) {
        // On a log scale the position is the logarithm while the label shows the data value. For
        // negative data, -100 is placed at -4.605, which matches the cell values of
        // updateCellColors.
        ticks.push_back(logScale ? (negativeLog ? -std::log(std::abs(t)) : std::log(t)) : t);
        labels.push_back(formatTick(t, zeroSmall));
    };
    // t0, t0 + step, ... while the test holds; computed from the index, so no error accumulates.
    const auto run = [&](double t0, double step, auto&& keep) {
        // A step of zero, a negative one or NaN would never carry the value past the upper end,
        // and the loop would not stop.
        if (!(step > 0)) return;
        for (long i = 0;; ++i) {
            const double t = t0 + static_cast<double>(i) * step;
            if (!keep(t)) break;
            emit(t);
        }
    };
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    if (d > 25) {
        double step = 5;
        // Finds the largest multiple of 5 that still divides the range into at least seven parts.
        // For a range of 100, steps 5 and 10 pass and 15 fails, so going back one gives 10.
        if (d / 5 >= 7) {
            while (d / step >= 7) step += 5;
            step -= 5;
        }
        // The first tick is the first multiple of the step at or above the lower end. With step
        // 10, a lower end of 3 starts at 10; for -7 the remainder is negative, and removing it
        // already gives 0.
        const double r = std::fmod(lo, step);
        double t0 = lo - r;
        if (r > eps) t0 += step;
        run(t0, step, [&](double t) { return t <= hi; });
    } else if (d > 11) {
        // Ticks are whole numbers with an even step. From 0.5 to 20.5 the ends become 1 and 20,
        // the step 19/9 rounds up to 3 and then to 4, and the ticks are 1, 5, 9, 13, 17.
        const double t0 = std::ceil(lo), top = std::floor(hi);
        const double c = std::ceil((top - t0) / 9);
        double step = std::max(2.0, std::ceil(c));
        if (std::fmod(step, 2) != 0) step += 1;
        run(t0, step, [&](double t) { return t <= top; });
    } else if (d < 0.5) {
        zeroSmall = true;
        const double k = d < 0.01 ? 3 : 5;
        // A range too narrow to tell ticks apart gives none. A slightly wider one, whose step six
        // decimals could not show, gets its two ends alone.
        if (d / k < 1e-10) return;
        if (d / k <= 1e-6) {
            for (double t : {lo, lo + d})
                if (t < hi + 1e-10) emit(t);
            return;
        }
        const std::string text = fixedText(d / k);
        const std::size_t point = text.find('.');
        const std::size_t digit = point == std::string::npos ? std::string::npos : text.find_first_not_of('0', point + 1);
        // Counts the decimals down to one place beyond the leading zeros of the ideal step:
        // 0.060000 gives 3, so ends and step are rounded to thousandths. Limits 0.1234 and 0.4234
        // become 0.124 and 0.423, with a step of 0.059.
        const int P = digit == std::string::npos ? 6 : static_cast<int>(digit + 1 - point);
        const double f = std::pow(10.0, P);
        double t0 = lo, top = hi;
        // An end that is already a whole number is kept. Others are rounded inward, so no tick
        // falls outside the bar.
        if (std::abs(lo - std::round(lo)) > eps) t0 = std::ceil(lo * f) / f;
        if (std::abs(hi - std::round(hi)) > eps) top = std::floor(hi * f) / f;
        const double step = std::floor((top - t0) / k * f) / f;
        // A step that rounds to nothing leaves the single tick at the lower end.
        if (!(step > 0)) {
            emit(lo);
            return;
        }
        run(t0, step, [&](double t) { return t < top + 1e-10; });
    } else {
        zeroSmall = true;
        double t0 = lo, step = 1;
        // From 5 up to 11 the step is 1, from 2.3 it is 0.5, from 1 it is 0.2 and below that 0.1.
        if (d >= 5) {
            t0 = std::ceil(lo);
        } else if (d >= 2.3) {
            step = 0.5;
            // Working in tenths, this measures how far the lower end's magnitude lies past a
            // multiple of 0.5. For -1.3 it is 0.3, and adding it moves the start up to -1.
            const double rho = std::fmod(10 * std::abs(lo), 5) / 10;
            if (rho <= eps) t0 = lo;
            else if (lo <= 0) t0 = lo + rho;
            // The first multiple of 0.5 at or above the lower end: no tick below the bar.
            else t0 = std::ceil(lo * 2) / 2;
        } else {
            step = d < 1 ? 0.1 : 0.2;
            // The same measure for steps of 0.1 or 0.2. With step 0.2, a lower end of 0.3 has
            // remainder 0.1 and starts at 0.4, while -0.3 starts at -0.2.
            const double rho = std::fmod(10 * std::abs(lo), d < 1 ? 1 : 2) / 10;
            if (rho <= eps) t0 = lo;
            else if (lo > 0) t0 = lo - rho + step;
            else t0 = lo + rho;
        }
        // The small allowance keeps the tick at the upper end when rounding puts it just above the
        // limit.
        run(t0, step, [&](double t) { return t < hi + 1e-10; });
    }
}

}  // namespace zelv::graph
