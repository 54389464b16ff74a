/*
 * Turns a data vector into pie wedges with labels and a legend, drawn inside a set of inner axes
 * that the pie holds. A property write goes through setProperty, which checks and converts the
 * value, stores it, and then calls updateWedges with flags for what is out of date. There the data
 * flows one way: Data gives displayOrder and WedgeDisplayData, these give Proportions and label
 * texts, and Proportions give the edge angles and anchors. Data has to be set before Labels or
 * ExplodedWedges, because both are checked against the wedges now shown. Layout runs through the
 * inner axes, whose boxes and matrices are copied back before the legend is placed.
 */
#include "objects/pie_chart.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <sstream>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/chart_layout.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/legend_object.hpp"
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

constexpr double pi = 3.14159265358979323846;
// Tolerance for whole-number checks. From 2 upwards neighbouring doubles lie further apart than
// this, so there only exact whole numbers pass.
constexpr double eps = 2.220446049250313e-16;
constexpr double inf = std::numeric_limits<double>::infinity();

const char* const namesMessage = "将 'names' 指定为字符串向量或字符向量元胞数组。";
const char* const countMessage = "'Data' 的长度必须与 'Names' 的长度匹配。";

// A range test on the type codes, so it depends on the numeric types lying together between
// ZA_INT8 and ZA_SINGLE. Data, Names and ExplodedWedges all rely on it.
bool realCode(int t) { return t >= ZA_INT8 && t <= ZA_SINGLE; }
bool complexCode(int t) { return t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE; }

std::vector<long> dimsOf(const za_obj& v) {
    if (v.type() == ZA_CELL && v.has_payload()) return v.payload<cell_array>().data().dim_vec();
    return valueDims(v);
}

// A 1-by-1 value and a 1-by-0 value count as vectors; 0-by-0 does not, nor does anything with a
// third dimension.
bool isVectorValue(const za_obj& v) {
    const std::vector<long> d = dimsOf(v);
    return d.size() == 2 && (d[0] == 1 || d[1] == 1);
}

long elementCount(const za_obj& v) {
    long n = 1;
    for (long d : dimsOf(v)) n *= d;
    return n;
}

std::string numberText(double x) { return trimTrailingZeros(formatNumber(x)); }

value_ptr stringRow(const std::vector<std::string>& texts) { return makeStringVectorValue(texts); }

// The texts of a string array, a char row or a cell of texts; empty otherwise.
std::vector<std::string> textsOf(const value_ptr& v) {
    std::vector<std::string> out;
    if (!v || !v->has_payload()) return out;
    if (v->type() == ZA_STRING) {
        const auto& m = v->payload<matrix<std::string>>();
        for (long k = 0; k < m.size(); ++k) out.push_back(m(k));
    } else if (v->type() == ZA_CHAR) {
        if (const auto t = textOf(*v)) out.push_back(*t);
    } else if (v->type() == ZA_CELL) {
        const auto& c = v->payload<cell_array>();
        for (long k = 0; k < c.size(); ++k) {
            const auto& e = c.data()(k);
            const auto t = e ? textOf(*e) : std::nullopt;
            // One element that is not text empties the whole result, so the count check on Labels
            // refuses the cell instead of accepting a shorter list.
            if (!t) return {};
            out.push_back(*t);
        }
    }
    return out;
}

bool isFlat(const value_ptr& v) {
    const auto t = v && (v->type() == ZA_CHAR || v->type() == ZA_STRING) ? textOf(*v) : std::nullopt;
    return t && equalsIgnoringCase(*t, "flat");
}

bool same(const std::string& a, const char* b) { return equalsIgnoringCase(a, b); }

}  // namespace

// Three significant digits, not three decimals: 1/3 gives "33.3" and 0.01234 gives "1.23". Rounded
// labels therefore need not add up to 100.
std::string formatPercent(double fraction) {
    std::ostringstream out;
    out.precision(3);
    out << 100 * fraction;
    return trimTrailingZeros(out.str());
}

// ---- construction ---------------------------------------------------------------------------

std::int32_t PieChartObject::nextFreeHandle(bool ui) {
    const std::int32_t h = HandleRegistry::instance().firstFreeHandle(1001, 10000, ui);
    return h == 0 ? -1 : h;
}

PieChartObject::PieChartObject(std::int32_t parentHandle, const std::string& type) : typeName_(type) {
    HandleRegistry& registry = HandleRegistry::instance();
    typeName = role = type;
    parent = parentHandle;
    GraphicsBase* owner = registry.find(parentHandle);
    // A negative parent handle selects the ui side by itself, even when no object is registered
    // under it; otherwise the side comes from the owner.
    uiSide = parentHandle < 0 ? 1 : (owner ? owner->uiSide : 0);
    const std::int32_t free = nextFreeHandle(uiSide != 0);
    if (free == -1) msg::arg_error("创建的 PieChart 对象超出最大限制数目！");
    handle = free;
    // Without an owner the object keeps its handle but gets no properties, no chart boxes and no
    // colours.
    if (!owner) return;
    initProperties(type);
    attachChart(*this, *owner, outerPixelBox, innerPixelBox);
    if (Figure* figure = registry.findFigure(figureOf(handle))) {
        // The figure's colours are copied once, here; the pie then reads its own ColorOrder for
        // the legend.
        std::vector<std::vector<double>> rows;
        for (const auto& c : figure->colorOrder) rows.push_back({c[0], c[1], c[2]});
        GraphicsBase::setProperty("ColorOrder", makeRowsMatrixValue(rows));
    }
    // Inf means no limit: the test n > N in updateWedges is then false for any data length, so no
    // wedge is cut off.
    GraphicsBase::setProperty("NumDisplayWedges", std::make_shared<const za_obj>(inf));
}

PieChartObject::~PieChartObject() {
    // The pie owns both the inner axes and the legend. The children of the axes go before the axes
    // themselves.
    if (innerAxes) {
        innerAxes->deleteChildren();
        delete innerAxes;
    }
    if (legend) {
        HandleRegistry& registry = HandleRegistry::instance();
        // makeLegend registers the legend's handle with a null object. The entry is erased only
        // while it is still null, so a handle that meanwhile resolves to an object stays
        // registered. This has to precede the delete because it reads the handle from the legend.
        if (registry.contains(legend->handle) && !registry.find(legend->handle)) registry.erase(legend->handle);
        delete legend;
    }
}

void PieChartObject::restoreDefaults() {
    initProperties(typeName_);
    GraphicsBase::setProperty("NumDisplayWedges", std::make_shared<const za_obj>(inf));
}

void PieChartObject::setInnerAxes(Axes* axes) {
    // The axes passed in become the pie's to delete. Null is ignored, so axes once set cannot be
    // cleared through this call.
    if (axes) innerAxes = axes;
}

double PieChartObject::ratio() const { return pixelRatio > 0 ? pixelRatio : screenPixelRatio(); }

// ---- names ----------------------------------------------------------------------------------

void PieChartObject::normalizeNames(value_ptr& names, long dataCount) {
    // Replaces `names` by a string array with one text per data element: numbers become their text
    // and logicals "true" or "false". A value that is already a string array is only counted and
    // keeps its shape. The code below each check relies on arg_error not returning.
    if (!names || !isVectorValue(*names)) msg::arg_error(namesMessage);
    const int t = names->type();
    const long n = elementCount(*names);
    if (complexCode(t)) msg::arg_error(namesMessage);
    std::vector<std::string> out;
    if (t == ZA_STRING) {
        if (n != dataCount) msg::arg_error(countMessage);
        return;
    } else if (realCode(t)) {
        if (n != dataCount) msg::arg_error(countMessage);
        for (double x : numbersOf(*names)) out.push_back(numberText(x));
    } else if (t == ZA_LOGICAL) {
        if (n != dataCount) msg::arg_error(countMessage);
        for (double x : numbersOf(*names)) out.push_back(x != 0 ? "true" : "false");
    } else if (t == ZA_CELL) {
        const auto& c = names->payload<cell_array>();
        // In a cell made up of char rows alone, each row is one name whatever its length. In a
        // mixed cell each element must have an elementCount of 1, so a longer char row is accepted
        // only among other char rows.
        const bool allChar = [&] {
            for (long k = 0; k < c.size(); ++k) {
                const auto& e = c.data()(k);
                if (!e || e->type() != ZA_CHAR || !textOf(*e)) return false;
            }
            return true;
        }();
        for (long k = 0; k < c.size(); ++k) {
            const auto& e = c.data()(k);
            if (allChar) {
                out.push_back(*textOf(*e));
                continue;
            }
            if (!e || !e->has_payload()) msg::arg_error(namesMessage);
            const int et = e->type();
            const long en = elementCount(*e);
            if ((et == ZA_STRING || et == ZA_CHAR) && en == 1)
                out.push_back(textOf(*e).value_or(""));
            else if (et == ZA_LOGICAL && en == 1)
                out.push_back(e->as_bool() ? "true" : "false");
            else if (realCode(et) && en == 1)
                out.push_back(numberText(numbersOf(*e).at(0)));
            else
                msg::arg_error(namesMessage);
        }
        // The count comes after the conversion here, so an unusable element is reported before a
        // wrong length.
        if (n != dataCount) msg::arg_error(countMessage);
    } else {
        msg::arg_error(namesMessage);
    }
    names = stringRow(out);
}

// ---- wedges ---------------------------------------------------------------------------------

void PieChartObject::updateWedges(bool reorder, bool relabel, bool reshape) {
    // `reorder` rebuilds displayOrder and WedgeDisplayData, `relabel` rebuilds the names,
    // Proportions and automatic labels, and the geometry is redone for any flag. Proportions are
    // computed only in the relabel part, so a change that alters the wedge values must pass both
    // flags; `reshape` alone reuses the stored proportions.
    if (!reorder && !relabel && !reshape) return;
    const value_ptr dataValue = getPropertyValue("Data");
    const std::vector<double> D = dataValue ? numbersOf(*dataValue) : std::vector<double>{};
    const long n = static_cast<long>(D.size());
    const double N = getDoubleProperty("NumDisplayWedges");
    const bool others = same(getStringProperty("ShowOthers"), "on");
    // Relabelling without reordering works on the values already shown; a reorder replaces them
    // below.
    std::vector<double> W = getDoubleVectorProperty("WedgeDisplayData");

    if (reorder) {
        displayOrder.resize(static_cast<std::size_t>(n));
        for (long k = 0; k < n; ++k) displayOrder[k] = static_cast<int>(k);
        std::vector<double> sorted = D;
        const std::string order = getStringProperty("DisplayOrder");
        // Comparing with NaN breaks the strict weak ordering that std::stable_sort requires, so
        // data holding a NaN goes through the swap loop instead.
        const bool anyNaN = std::any_of(D.begin(), D.end(), [](double v) { return std::isnan(v); });
        if (order != "data" && !anyNaN) {
            // Stable: equal values keep their data order, as neighbour swaps would leave them.
            std::vector<int> index(displayOrder);
            std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return D[a] < D[b]; });
            displayOrder = index;
            for (long k = 0; k < n; ++k) sorted[k] = D[displayOrder[k]];
            // Descending order is the ascending one reversed, so equal values come out in reverse
            // data order: {2, 5, 2} sorts to indices 0, 2, 1 and then reads 1, 2, 0.
            if (order == "descend") {
                std::reverse(sorted.begin(), sorted.end());
                std::reverse(displayOrder.begin(), displayOrder.end());
            }
        } else if (order != "data") {
            // Neighbour swaps only when the left value is greater: a NaN never moves.
            for (long pass = 0; pass + 1 < n; ++pass) {
                // A NaN acts as a wall that no value crosses, so only the runs between NaNs get
                // sorted: {4, 2, NaN, 1} becomes {2, 4, NaN, 1}, and "descend" then reverses that
                // to {1, NaN, 4, 2}. A pass without a swap ends the loop early.
                bool swapped = false;
                for (long k = 0; k + 1 < n - pass; ++k)
                    if (sorted[k] > sorted[k + 1]) {
                        std::swap(sorted[k], sorted[k + 1]);
                        std::swap(displayOrder[k], displayOrder[k + 1]);
                        swapped = true;
                    }
                if (!swapped) break;
            }
            if (order == "descend") {
                std::reverse(sorted.begin(), sorted.end());
                std::reverse(displayOrder.begin(), displayOrder.end());
            }
        }
        W = sorted;
        // Keeps the first N values in display order and folds the others into one. With {5, 4, 3,
        // 2} and N = 2 the result is {5, 4, 5}, or {5, 4} when ShowOthers is off. displayOrder
        // keeps all n entries, so it can be longer than W.
        if (static_cast<double>(n) > N) {
            const long k = static_cast<long>(N);
            double rest = 0;
            for (long i = k; i < n; ++i) rest += sorted[i];
            W.resize(static_cast<std::size_t>(std::max(0L, k)));
            if (others) W.push_back(rest);
        }
        GraphicsBase::setProperty("WedgeDisplayData", makeRealVectorValue(W, 1));
    }

    const long m = static_cast<long>(W.size());
    if (relabel) {
        if (getStringProperty("LabelStyleMode") == "auto") {
            // Names join the automatic labels when they carry information: when there is an
            // "Others" wedge, or when the names were given rather than generated.
            const bool named = (static_cast<double>(n) > N && others) || getStringProperty("NamesMode") == "manual";
            const char* style = named ? "namepercent" : "percent";
            // Goes to the base class on purpose: this class's own setter would turn an existing
            // LabelStyleMode to "manual" and call back into this method.
            if (getStringProperty("LabelStyle") != style) GraphicsBase::setProperty("LabelStyle", textValue(style));
        }
        const std::string style = getStringProperty("LabelStyle");
        double total = 1;
        if (!W.empty()) {
            double sum = 0;
            for (double w : W) sum += w;
            // The total is at least 1, so values summing to less are taken as fractions and leave
            // a gap: {0.2, 0.3} fills half the circle, while {1, 3} gives 0.25 and 0.75. The NaN
            // test is needed because std::max(1.0, NaN) returns 1.0, which would hide the NaN.
            total = std::isnan(sum) ? sum : std::max(1.0, sum);
        }
        const std::vector<std::string> names = getStringVectorProperty("Names");
        std::vector<std::string> shown;
        for (long i = 0; i < m; ++i) {
            // Names are kept in data order and shown in display order: names a, b, c with
            // displayOrder {2, 0, 1} read c, a, b. A wedge without a matching name gets an empty
            // text.
            const std::size_t k = i < static_cast<long>(displayOrder.size()) ? static_cast<std::size_t>(displayOrder[i]) : 0;
            shown.push_back(k < names.size() ? names[k] : "");
        }
        // Folding leaves N + 1 wedges, and without folding there are at most N, so this count
        // identifies the folded wedge. Its name from displayOrder belongs to just one of the
        // folded values and is replaced.
        if (others && m > 0 && static_cast<double>(m - 1) == N) shown.back() = "Others";
        GraphicsBase::setProperty("WedgeDisplayNames", stringRow(shown));
        std::vector<std::string> labels;
        std::vector<double> proportions;
        const bool hasName = style.find("name") != std::string::npos;
        for (long i = 0; i < m; ++i) {
            const double w = W[i];
            proportions.push_back(w / total);
            // The proportion is recorded before this skip because the geometry needs it even when
            // no text is wanted.
            if (style == "none") continue;
            if (style == "data")
                labels.push_back(numberText(w));
            else if (!hasName)
                labels.push_back(formatPercent(w / total) + "%");
            else if (style == "namedata")
                labels.push_back(shown[i] + " (" + numberText(w) + ")");
            else if (style == "namepercent")
                labels.push_back(shown[i] + " (" + formatPercent(w / total) + "%)");
            else
                labels.push_back(shown[i]);
        }
        GraphicsBase::setProperty("Proportions", makeRealVectorValue(proportions, 1));
        // Labels given by the user stay, but the proportions above are refreshed in either mode.
        if (getStringProperty("LabelsMode") == "auto") GraphicsBase::setProperty("Labels", stringRow(labels));
    }

    // Geometry, always.
    const double s = same(getStringProperty("Direction"), "clockwise") ? -1 : 1;
    const std::vector<double> P = getDoubleVectorProperty("Proportions");
    // StartAngle is in degrees and measured clockwise from the top: 0 gives pi/2, and 90 gives 0,
    // which points right.
    const double a0 = pi / 2 - getDoubleProperty("StartAngle") * pi / 180;
    // Holds the wedge edges, one more than there are wedges. Proportions {0.25, 0.75} from pi/2
    // with s = 1 give pi/2, pi and 5pi/2.
    wedgeAngles.assign(1, a0);
    labelAnchors.clear();
    explodeOffsets.clear();
    double c = 0;
    for (double p : P) {
        // A wedge spans 2 * pi * p, so half of it is pi * p: in the same example the first middle
        // lies at 3pi/4. The label anchor sits there, just outside the unit circle.
        const double mid = wedgeAngles.back() + s * pi * p;
        labelAnchors.push_back({1.01 * std::cos(mid), 1.01 * std::sin(mid), 0});
        c += p;
        // Each edge is computed from the running sum and the start angle, with the sign s setting
        // the turning direction.
        wedgeAngles.push_back(a0 + 2 * pi * s * c);
        explodeOffsets.push_back({0, 0, 0});
    }
    const value_ptr exploded = getPropertyValue("ExplodedWedges");
    std::vector<bool> out(P.size(), false);
    if (exploded && exploded->has_payload()) {
        const std::vector<double> e = numbersOf(*exploded);
        // A logical value is a mask over the shown wedges, other values are positions counted from
        // 1. Entries out of range are skipped, since a later change of Data or NumDisplayWedges
        // can leave fewer wedges than when the value was checked.
        for (std::size_t i = 0; i < e.size(); ++i) {
            if (exploded->type() == ZA_LOGICAL) {
                if (e[i] != 0 && i < out.size()) out[i] = true;
            } else if (e[i] >= 1 && e[i] <= static_cast<double>(out.size())) {
                out[static_cast<std::size_t>(e[i]) - 1] = true;
            }
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!out[i]) continue;
        // Pushes the wedge 0.1 outwards along its middle. The label anchor gets the same shift, so
        // text and wedge stay together.
        const double mid = wedgeAngles[i] + s * pi * P[i];
        const double dx = 0.1 * std::cos(mid), dy = 0.1 * std::sin(mid);
        labelAnchors[i].x += dx;
        labelAnchors[i].y += dy;
        explodeOffsets[i].x += dx;
        explodeOffsets[i].y += dy;
    }
}

// ---- setter ---------------------------------------------------------------------------------

void PieChartObject::makeLegend() {
    // Without inner axes there is nothing to hold the legend.
    if (legend || !innerAxes) return;
    HandleRegistry& registry = HandleRegistry::instance();
    innerAxes->nextPlotPending = false;
    auto* made = new LegendObject(parent, handle);
    // The legend is created under the pie's parent and then taken off the lists of both the pie
    // and that parent. From here on the inner axes list it, while the pie keeps the pointer and
    // deletes it.
    removePlotChild(made->handle);
    if (GraphicsBase* owner = registry.find(parent)) owner->removeChild(made->handle);
    // Held with null: no object is found under the handle, and no other object takes it while the
    // legend lives (the inner axes lists it among its plot objects).
    registry.insert(made->handle, nullptr);
    legend = made;
    innerAxes->addPlotChild(made->handle);
    innerAxes->nextPlotPending = true;
}

// Names are matched without regard to case, and a name with no branch goes straight to the base
// class. updateWedges has to run after the value is stored, because it reads the stored properties
// and not `value`.
bool PieChartObject::setProperty(const std::string& name, const value_ptr& given) {
    value_ptr value = given;
    bool reorder = false, relabel = false, reshape = false;
    GraphicsBase* title = innerAxes ? innerAxes->findLabel("title") : nullptr;
    const auto realOnly = [&] {
        if (value && complexCode(value->type())) msg::arg_error("参数必须为实数。");
    };
    if (same(name, "Title") || same(name, "FontName") || same(name, "FontColor") || same(name, "FontSize")) {
        // Without inner axes there is no title to pass the value to, but it is still stored below;
        // styleTitle reads the stored size and colour again.
        if (title) {
            if (same(name, "Title")) title->setProperty("String", value);
            else if (same(name, "FontName")) title->setProperty("FontName", value);
            else if (same(name, "FontColor")) title->setProperty("Color", value);
            else if (const std::vector<double> v = value ? numbersOf(*value) : std::vector<double>{}; !v.empty())
                title->setProperty("FontSize", std::make_shared<const za_obj>(1.1 * v[0]));
        }
    } else if (same(name, "Labels")) {
        // Counted against the wedges shown, not the data: six values with NumDisplayWedges 2 and
        // an "Others" wedge need three labels.
        if (textsOf(value).size() != getDoubleVectorProperty("WedgeDisplayData").size())
            msg::arg_error("'Labels' 的长度必须与显示的楔形区的数量匹配。");
        relabel = true;
    } else if (same(name, "LabelStyle") || same(name, "LabelStyleMode") || same(name, "NamesMode") ||
               same(name, "LabelsMode")) {
        relabel = true;
    } else if (same(name, "LegendVisible")) {
        // The first write creates the legend whatever the value is; layoutLegend then reads
        // LegendVisible to decide whether to lay it out.
        makeLegend();
    } else if (same(name, "ShowOthers")) {
        reorder = relabel = true;
    } else if (same(name, "DisplayOrder")) {
        // Custom labels belong to positions, so after a new order they would sit on the wrong
        // wedges. Switching to "auto" lets updateWedges write new ones.
        if (getStringProperty("LabelsMode") == "manual") {
            zelv::write_to_cout(
                msg::tr("警告: 标签已重置并将自动生成。要使用自定义标签，请在设置 DisplayOrder 后指定它们。 \n"));
            GraphicsBase::setProperty("LabelsMode", textValue("auto"));
        }
        reorder = relabel = true;
    } else if (same(name, "StartAngle")) {
        realOnly();
        reorder = true;
    } else if (same(name, "NumDisplayWedges")) {
        realOnly();
        const std::vector<double> v = value ? numbersOf(*value) : std::vector<double>{};
        // Null, empty and multi-element values all become NaN, which fails x > 0 and so ends in
        // the same error as 0, a negative number or 2.5. Inf is accepted.
        const double x = v.size() == 1 ? v[0] : std::nan("");
        if (!(x > 0) || (!std::isinf(x) && !(std::abs(x - std::round(x)) <= eps)))
            msg::arg_error("值必须为正整数或 Inf。");
        reorder = relabel = true;
    } else if (same(name, "Data")) {
        if (value && (value->type() == ZA_LOGICAL || value->type() == ZA_SPARSE_LOGICAL))
            msg::arg_error("Data 属性暂不支持输入逻辑值。");
        if (!value || !realCode(value->type())) msg::arg_error("将数据指定为由非负数值组成的向量。");
        const std::vector<double> d = numbersOf(*value);
        // NaN passes this test, because NaN < 0 is false; that is why updateWedges has its own
        // path for it.
        for (double x : d)
            if (x < 0) msg::arg_error("将数据指定为由非负数值组成的向量。");
        const std::vector<long> dims = valueDims(*value);
        // Whatever the numeric type, the data is stored as double with the rows and columns it
        // came with.
        auto* converted = new matrix<double>(dims.size() >= 1 ? dims[0] : 1, dims.size() >= 2 ? dims[1] : 1, 0);
        for (std::size_t k = 0; k < d.size(); ++k) (*converted)(static_cast<long>(k)) = d[k];
        value = std::make_shared<const za_obj>(static_cast<int>(ZA_DOUBLE), converted);
        const long n = static_cast<long>(d.size());
        // Generated names follow the data length: three values give data1, data2 and data3. Names
        // set by the user must already match the new length; the refusal comes before anything is
        // stored, so the chart stays as it was.
        if (same(getStringProperty("NamesMode"), "auto")) {
            std::vector<std::string> names;
            for (long k = 1; k <= n; ++k) names.push_back("data" + std::to_string(k));
            GraphicsBase::setProperty("Names", stringRow(names));
            GraphicsBase::setProperty("WedgeDisplayNames", stringRow(names));
        } else if (const value_ptr names = getPropertyValue("Names"); names && elementCount(*names) != n) {
            msg::arg_error(countMessage);
        }
        GraphicsBase::setProperty("WedgeDisplayData", value);
        reorder = relabel = true;
    } else if (same(name, "ExplodedWedges")) {
        if (!value || !isVectorValue(*value) || complexCode(value->type()))
            msg::arg_error("数组索引必须为正整数或逻辑值。");
        // The limit is the number of wedges shown, so with folding the "Others" wedge can be
        // exploded too, as the last position.
        const std::size_t m = getDoubleVectorProperty("WedgeDisplayData").size();
        const std::vector<double> e = numbersOf(*value);
        if (value->type() == ZA_LOGICAL) {
            if (e.size() != m) msg::arg_error("将 ExplodedWedges 指定为匹配数据长度的逻辑索引向量或要突出显示的下标向量。");
            auto* row = new matrix<bool>(1, static_cast<long>(e.size()), 0);
            for (std::size_t k = 0; k < e.size(); ++k) (*row)(static_cast<long>(k)) = e[k] != 0;
            value = std::make_shared<const za_obj>(static_cast<int>(ZA_LOGICAL), row);
        } else {
            if (!realCode(value->type())) msg::arg_error("ExplodedWedges 的值无效。数组索引必须为正整数或逻辑值。 ");
            // Positions are whole numbers from 1 to m. An empty list passes and explodes nothing,
            // and a repeated position just marks the same wedge again.
            for (double x : e)
                if (!std::isfinite(x) || x < 1 || x > static_cast<double>(m) || std::abs(x - std::round(x)) > eps)
                    msg::arg_error("ExplodedWedges 的值无效。数组索引必须为正整数或逻辑值。 ");
            value = makeRealVectorValue(e, 1);
        }
        reshape = true;
    } else if (same(name, "Names")) {
        if (!value || !isVectorValue(*value)) msg::arg_error("值必须为向量。");
        const value_ptr data = getPropertyValue("Data");
        normalizeNames(value, data ? elementCount(*data) : 0);
        // Still in data order at this point; the relabel step rewrites it in display order and
        // puts "Others" on a folded wedge.
        GraphicsBase::setProperty("WedgeDisplayNames", value);
        relabel = true;
    } else if (same(name, "Position") || same(name, "InnerPosition") || same(name, "OuterPosition")) {
        if (innerAxes) innerAxes->setProperty(name, value);
    } else if (same(name, "Units")) {
        const std::string to = value ? textOf(*value).value_or("") : "";
        // The old unit has to be read before the base class stores the new one below. Both boxes
        // are converted from it, so they cover the same area under the new unit, and InnerPosition
        // is written with the same numbers as Position.
        const std::string from = getStringProperty("Units");
        const double r = ratio();
        const std::vector<double> reference{viewportWidth * r, viewportHeight * r};
        if (!to.empty()) {
            const std::vector<double> p = convertPosition(getDoubleVectorProperty("Position"), reference, from, to);
            const std::vector<double> o = convertPosition(getDoubleVectorProperty("OuterPosition"), reference, from, to);
            if (p.size() == 4) {
                GraphicsBase::setProperty("Position", rowValue(p));
                GraphicsBase::setProperty("InnerPosition", rowValue(p));
            }
            if (o.size() == 4) GraphicsBase::setProperty("OuterPosition", rowValue(o));
        }
        if (innerAxes) innerAxes->setProperty("Units", value);
    } else if (same(name, "FontSizeMode")) {
        if (const auto t = value ? textOf(*value) : std::nullopt; t && same(*t, "auto"))
            GraphicsBase::setProperty("FontSize", std::make_shared<const za_obj>(12.0));
    } else if (same(name, "Direction")) {
        reshape = true;
    } else if (same(name, "LegendTitle")) {
        makeLegend();
        if (legend)
            if (const auto t = value ? textOf(*value) : std::nullopt; t && !t->empty())
                legend->setProperty("Title", textValue(*t));
    } else if (same(name, "Layout")) {
        value = Axes::checkedLayoutUnder(parent, value);
    }
    const bool stored = GraphicsBase::setProperty(name, value);
    if (stored) {
        // The stored entry supplies the registered spelling, so "labels" also finds LabelsMode.
        // The mode must become "manual" before updateWedges runs, or the relabel step would
        // overwrite the Labels just stored.
        const PropertyMap::Entry* e = properties.find(name);
        const std::string mode = (e ? e->name : name) + "Mode";
        if (hasProperty(mode)) GraphicsBase::setProperty(mode, textValue("manual"));
    }
    updateWedges(reorder, relabel, reshape);
    return stored;
}

bool PieChartObject::applyProperties(const NameValueMap& values) {
    // Position entries are collected and handed to the inner axes in one call after the loop;
    // other names go through setProperty in the order given. Setting a position or its constraint
    // also ends automatic layout, and the constraint follows whichever entry comes last.
    NameValueMap forward;
    for (const std::string& name : values.order) {
        const value_ptr value = values.find(name);
        if (same(name, "Position") || same(name, "InnerPosition")) {
            GraphicsBase::setProperty("Position", value);
            GraphicsBase::setProperty("InnerPosition", value);
            GraphicsBase::setProperty("PositionConstraint", textValue("innerposition"));
            forward.set("Position", value);
            autoLayout = false;
        } else if (same(name, "OuterPosition")) {
            GraphicsBase::setProperty(name, value);
            GraphicsBase::setProperty("PositionConstraint", textValue("outerposition"));
            forward.set(name, value);
            autoLayout = false;
        } else if (same(name, "PositionConstraint")) {
            GraphicsBase::setProperty("PositionConstraint", value);
            autoLayout = false;
        } else {
            setProperty(name, value);
        }
    }
    if (innerAxes && !forward.order.empty()) innerAxes->applyProperties(forward);
    return true;
}

bool PieChartObject::setProperties(const std::unordered_map<std::string, value_ptr>& values) { return applyAsMap(values); }

// ---- inner axes and layout ------------------------------------------------------------------

void PieChartObject::refresh() {
    if (!innerAxes) return;
    innerAxes->refresh();
    // Copied after the refresh so that the pie carries the same view as its axes; updateView does
    // the same.
    modelView = innerAxes->modelView;
    projection = innerAxes->projectionRowMajor;
}

void PieChartObject::updateView() {
    if (!innerAxes) return;
    innerAxes->updateView();
    modelView = innerAxes->modelView;
    projection = innerAxes->projectionRowMajor;
}

std::vector<double> PieChartObject::normalizedInsets() {
    return innerAxes ? innerAxes->normalizedInsets() : std::vector<double>{0, 0, 0, 0};
}

void PieChartObject::setViewportSize(std::int32_t width, std::int32_t height) {
    Axis::setViewportSize(width, height);
    if (innerAxes) innerAxes->setViewportSize(width, height);
}

void PieChartObject::updatePixelRect() {
    if (!innerAxes) return;
    innerAxes->updatePixelRect();
    // Has to stand between the axes' own update and the copies below: the update could otherwise
    // replace the fixed box, and innerPixelBox would miss it.
    if (fixedInnerBox) std::copy(std::begin(fixedBox), std::end(fixedBox), innerAxes->plotBoxRect);
    std::copy(std::begin(innerAxes->viewportBox), std::end(innerAxes->viewportBox), outerPixelBox);
    std::copy(std::begin(innerAxes->plotBoxRect), std::end(innerAxes->plotBoxRect), innerPixelBox);
}

void PieChartObject::syncPositions() { applyChartInsets(*this, normalizedInsets()); }

void PieChartObject::relayout() {
    // The steps depend on each other: insets and positions settle the boxes, updatePixelRect
    // copies them here, and layoutLegend comes last because it reads innerPixelBox. In a grid of
    // more than one cell the inner box is the one held.
    if (gridRow * gridColumn > 1) GraphicsBase::setProperty("PositionConstraint", textValue("innerposition"));
    syncPositions();
    if (Figure* figure = HandleRegistry::instance().findFigure(parent)) layoutPositions(figure, this);
    updatePixelRect();
    updateView();
    layoutLegend();
}

void PieChartObject::styleTitle() {
    GraphicsBase* title = innerAxes ? innerAxes->findLabel("title") : nullptr;
    if (!title) return;
    title->setProperty("FontUnits", textValue("pixels"));
    // The title is a tenth larger than the chart's font, so 12 gives 13.2. setProperty applies the
    // same factor, and the two must change together.
    title->setProperty("FontSize", std::make_shared<const za_obj>(1.1 * getDoubleProperty("FontSize")));
    if (const value_ptr color = getPropertyValue("FontColor")) title->setProperty("Color", color);
}

void PieChartObject::layoutLegend() {
    if (!same(getStringProperty("LegendVisible"), "on") || !legend) return;
    const GraphicsBase& root = HandleRegistry::instance().root(uiSide != 0);
    double ppi = root.getDoubleProperty("ScreenPixelsPerInch");
    // Written as a negation so that NaN falls back to 96 as well as zero and negative values.
    if (!(ppi > 0)) ppi = 96;
    // Five points in pixels, about 6.67 at 96 pixels per inch.
    const double margin = ppi * 5 / 72;
    const double dpr = ratio();
    // The boxes hold left, bottom, width and height, so the sums give the top and right edges of
    // the plot box, scaled by the pixel ratio.
    const double top = std::round(innerPixelBox[1] * dpr + innerPixelBox[3] * dpr);
    const double right = std::round(innerPixelBox[0] * dpr + innerPixelBox[2] * dpr);
    const std::vector<std::string> names = getStringVectorProperty("WedgeDisplayNames");
    const std::vector<std::vector<double>> colors = getMatrixProperty("ColorOrder");
    const std::size_t m = names.size();

    auto info = std::make_unique<ObjVisibleInfo>();
    for (std::size_t i = 0; i < m; ++i) {
        LegendEntry entry;
        // Each entry carries the pie's own handle, with one entry per shown wedge.
        entry.handle = handle;
        entry.typeName = "rectangle";
        entry.icon.parts = {"rectangle"};
        DrawRecord record;
        record.lineWidth = getDoubleProperty("LineWidth");
        // "flat" takes the wedge's row of the colour order; black when the order has no rows.
        const auto resolve = [&](const value_ptr& v) -> value_ptr {
            if (!isFlat(v)) return v;
            if (colors.empty()) return rowValue({0, 0, 0});
            // Rows are taken by display position and start again when they run out: with 7 colours
            // the eighth wedge gets the first colour again.
            return rowValue(colors[i % colors.size()]);
        };
        record.style.faceColor = resolve(getPropertyValue("FaceColor"));
        record.style.edgeColor = resolve(getPropertyValue("EdgeColor"));
        record.style.faceAlpha = getPropertyValue("FaceAlpha");
        entry.icon.styles = {record};
        entry.shown = true;
        info->entries.push_back(std::move(entry));
    }
    info->childCount = static_cast<std::int64_t>(m);
    info->shownCount = static_cast<std::int64_t>(m);
    info->axesHandle = innerAxes ? innerAxes->handle : -1;
    legend->privateData = std::move(info);
    legend->setProperty("String", stringRow(names));
    GraphFont font = legend->textFont();

    const std::string orientation = legend->getStringProperty("Orientation");
    int nr = 1, nc = 1;
    const int count = static_cast<int>(m);
    if (legend->getStringProperty("NumColumnsMode") == "auto") {
        if (orientation == "vertical") {
            nr = count;
            nc = 1;
        } else if (orientation == "horizontal") {
            nr = 1;
            nc = count;
        }
    } else {
        const double given = legend->getDoubleProperty("NumColumns");
        nc = given < 1 ? 1 : static_cast<int>(given);
        // More columns than names are cut down to a single row. Without names this makes nc 0, and
        // the width list below stays empty.
        if (nc > count) {
            nc = count;
            nr = 1;
        } else {
            nr = static_cast<int>(static_cast<double>(count) / nc + 0.9);
        }
    }
    std::vector<double> widths(static_cast<std::size_t>(std::max(0, nc)), 0.0);
    double h = 0;
    if (m > 0 && (orientation == "vertical" || orientation == "horizontal")) {
        for (int j = 0; j < nc; ++j)
            for (int i = 0; i < nr; ++i) {
                // Horizontal legends fill row by row, vertical ones column by column. Five names
                // in 3 rows and 2 columns put 0, 1, 2 in the first vertical column, but 0, 2, 4 in
                // the first horizontal one; index 5 has no name and is skipped.
                const int index = orientation == "horizontal" ? i * nc + j : j * nr + i;
                if (index >= count) continue;
                const TextExtent e = legend->measure ? legend->measure(names[index], font) : measureText(names[index], font);
                widths[j] = std::max(widths[j], e.width);
                h = e.height;
            }
    }
    double Wl = 0, Hl = 0;
    if (m > 0) {
        double sum = 0;
        for (double w : widths) sum += w;
        // Text widths plus 45 per column, 9 between columns and 6 in all for the edges: columns of
        // 40 and 60 at ratio 1 give 100 + 90 + 9 + 6 = 205.
        Wl = sum * dpr + 45 * dpr * nc + 9 * dpr * (nc - 1) + 6 * dpr;
        // Three rows of text 10 high at ratio 1 give (2 * 1.5 + 2) * 3 + 30 = 45.
        Hl = ((nr - 1) * 1.5 + 2) * 3 * dpr + h * nr * dpr;
        legendAnchor.first = right - (Wl + margin);
        // The vertical anchor counts down from the top of the viewport to the lower edge of the
        // legend, while the boxes count up from the bottom; hence the subtraction. A viewport 400
        // high with top 350, margin 6.67 and height 45 gives 101.67.
        legendAnchor.second = viewportHeight * dpr - top + margin + Hl;
    } else {
        // With no names the size stays 0 by 0, but the anchor still leaves room for 42 by 6 inside
        // the corner.
        nr = nc = 0;
        legendAnchor.first = right - (42 * dpr + margin);
        legendAnchor.second = viewportHeight * dpr - top + margin + 6 * dpr;
    }
    legend->rows = nr;
    legend->columns = nc;
    legend->columnTextWidths = widths;
    legend->widthPx = Wl;
    legend->heightPx = Hl;
}

}  // namespace zelv::graph
