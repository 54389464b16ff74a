// clabel: level labels of a contour matrix (upright texts with a "+" marker on each line) or of a
// contour object's own lines (one text per line, replacing the contour's earlier labels).
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/contour_object.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "objects/text_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/contour_plots.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// Puts level values as text on contour lines, taking the lines either from a contour matrix or
// from an existing contour object. clabelBody picks the mode from whether the second argument is a
// handle, validates everything, and then runs one of the two labelling routines on the target
// axes. Both share the level matching and the creation of a label at a line's middle point. New
// objects are gathered in a file-level list that is emptied at the start of each call and returned
// only when an output is requested.
CreatedObjects clabelResultList;

const char* const badCombination = "无效的参数组合，请详细对照帮助信息。";

// contour stays null in matrix mode. Null levels mean that no levels were passed, which differs
// from an empty list: in matrix mode the first labels every line and the second none.
struct ClabelArguments {
    ContourObject* contour = nullptr;
    value_ptr levels;
    value_ptr matrix;
};

std::vector<double> doublesOf(const value_ptr& v) { return v ? realElements(*v) : std::vector<double>{}; }

void parseClabelArguments(const inputs_t& in, ClabelArguments& a, NameValueMap& pairs, bool objectMode) {
    std::size_t k = 0;
    // k receives the number of arguments before the name/value pairs. It must then fit the mode:
    // one or two without a handle, two or three with one.
    applyNameValuePairs(in, "Text", k, pairs);
    auto numeric = [&](std::size_t i) {
        if (!isNumericValue(in[i])) msg::arg_error(badCombination);
        return in[i];
    };
    value_ptr h;
    if (!objectMode && k == 1) {
        a.matrix = numeric(0);
    } else if (!objectMode && k == 2) {
        a.levels = numeric(1);
        a.matrix = numeric(0);
    } else if (objectMode && (k == 2 || k == 3)) {
        if (k == 3) a.levels = numeric(2);
        h = in[1];
        // In object mode the matrix is only validated; the labels come from the contour's own
        // lines.
        a.matrix = numeric(0);
    } else {
        msg::arg_error(badCombination);
    }
    if (a.levels && (ndimsOf(*a.levels) != 2 || (rowsOf(*a.levels) > 1 && colsOf(*a.levels) > 1)))
        msg::arg_error("等高线层级值必须为向量或标量。");
    // An empty matrix is accepted and gives no labels in matrix mode. Otherwise it needs exactly
    // two rows.
    if (!(numelOf(*a.matrix) == 0) && (ndimsOf(*a.matrix) != 2 || rowsOf(*a.matrix) != 2 || colsOf(*a.matrix) < 1))
        msg::arg_error("矩阵 C 必须是 2 x n 维度的矩阵。");
    if (!h) return;
    if (h->type() == ZA_CELL && cellElements(h).size() != 1)
        msg::arg_error("错误使用 clabel, 第二个参数包含的对象个数应等于 1 。");
    // A handle that is not found, or that belongs to another kind of object, gives null here and
    // ends in the same error.
    auto* c = dynamic_cast<ContourObject*>(HandleRegistry::instance().find(handleOfValue(*h)));
    if (!c || c->typeName != "Contour") msg::arg_error("错误使用 clabel, 第二个参数对象无效。");
    a.contour = c;
}

// 10 to the power of the level's order of magnitude; 1 for 0, 1 and NaN.
double levelScale(double level) {
    int e = 0;
    if (std::fabs(level) > 1) {
        e = -1;
        while (std::fabs(level) > 1) level /= 10, ++e;
    } else if (level != 0 && std::fabs(level) < 1) {
        while (std::fabs(level) < 1) level *= 10, --e;
    }
    return std::pow(10.0, e);
}

// Infinite and NaN levels match nothing.
bool levelMatches(double level, const std::vector<double>& list) {
    // This test must come before levelScale, whose division loop would never end for an infinite
    // level.
    if (!std::isfinite(level)) return false;
    // The tolerance is 0.2 of the level's scale. For level 250 the scale is 100, so a requested
    // 235 matches (0.15) and 225 does not (0.25).
    const double scale = levelScale(level);
    for (double t : list)
        if (std::fabs(level - t) / scale <= 0.2) return true;
    return false;
}

std::string labelText(double level) {
    // Large enough for the biggest double, which takes 309 digits before the point.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%f", level);
    std::string s = buffer;
    // Trailing zeros go first, then a bare point: 2.500000 becomes 2.5 and 3.000000 becomes 3.
    // Without a point nothing is stripped, so no zero of an integer part can be lost.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// The "Clabel" role given here is how labelContour later recognises old labels. The returned text
// can still be changed by the caller.
TextObject& makeLabel(Axis& axes, double level, const Point3& at) {
    auto* text = new TextObject(axes.handle, "Text", "Clabel");
    clabelResultList.push_back(text);
    text->setProperty("String", textValue(labelText(level)));
    const std::string units = text->getStringProperty("Units");
    std::vector<Point3> p{at};
    // The point is in data units, so it is converted when the text uses other units. If the
    // conversion returns nothing, the data coordinates are kept.
    if (units != "data") {
        const std::vector<Point3> converted = convertAxesPoints(p, "data", units, axes.handle);
        if (!converted.empty()) p = converted;
    }
    text->setProperty("Position", rowValue({p[0].x, p[0].y, p[0].z}));
    axes.nextPlotPending = false;
    return *text;
}

void labelMatrix(const ClabelArguments& a, Axis& axes, const NameValueMap& pairs) {
    if ((numelOf(*a.matrix) == 0)) return;
    const value_ptr m = a.matrix->type() == ZA_DOUBLE ? a.matrix : internal::matrix_numeric_cast<ZA_DOUBLE>(a.matrix);
    const std::vector<double> c = realElements(*m);
    const std::vector<double> wanted = doublesOf(a.levels);
    const long cols = colsOf(*m);
    long i = 0;
    while (i < cols) {
        // Each line is a header column (level, point count) followed by that many point columns.
        // Elements are stored by column, so column i starts at 2 * i.
        const double level = c[static_cast<std::size_t>(2 * i)], count = c[static_cast<std::size_t>(2 * i + 1)];
        // A header must count its points; anything else ends the walk.
        if (!(count >= 0) || count > static_cast<double>(cols)) break;
        const long n = static_cast<long>(count);
        // A line without points must be skipped here, because its middle index would be the header
        // itself. The step of n + 1 passes the header and its points.
        if ((a.levels && !levelMatches(level, wanted)) || n == 0) {
            i += n + 1;
            continue;
        }
        // Stops when the header promises more points than there are columns left, before any of
        // them is read.
        if (i + n >= cols) break;
        // The offset counts from the header: with n = 5 it is 3, the third point, and with n = 4
        // it is 2, the second.
        const auto at = static_cast<std::size_t>(i + (n + 1) / 2);
        const double x = c[2 * at], y = c[2 * at + 1];
        i += n + 1;
        TextObject& text = makeLabel(axes, level, {x, y, level});
        text.setProperty("VerticalAlignment", textValue("bottom"));
        // The caller's pairs come after the default alignment, so they can override it. They apply
        // to the text only, not to the marker.
        text.applyProperties(pairs);
        auto* marker = new LineObject(axes.handle, "Line", "Clabel");
        clabelResultList.push_back(marker);
        marker->setProperty("XData", makeScalarValue(x));
        marker->setProperty("YData", makeScalarValue(y));
        marker->setProperty("ZData", makeScalarValue(level));
        marker->setProperty("Color", rowValue({0, 0, 0}));
        marker->setProperty("Marker", textValue("+"));
    }
}

void labelContour(const ClabelArguments& a, Axis& axes, const std::vector<std::int32_t>& children,
                  const NameValueMap& pairs) {
    ContourObject& contour = *a.contour;
    // A copy, so changes to the contour further down cannot disturb the walk over its lines.
    const ContourLineMap lines = contour.contourLines;
    std::vector<double> wanted;
    if (a.levels) {
        wanted = doublesOf(a.levels);
        // Given levels are stored on the contour, and a later call without levels finds them in
        // TextList.
        contour.GraphicsBase::setProperty("TextList", makeColumnsMatrixValue(wanted));
    } else {
        const value_ptr list = contour.getPropertyValue("TextList");
        if (list && isNumericValue(list)) wanted = realElements(*list);
    }
    // Every label made for this contour before goes, whatever its alignment.
    HandleRegistry& registry = HandleRegistry::instance();
    // Walks the handles saved before this call, so deletions do not affect the loop. Labels of
    // other contours are kept, and a handle that no longer resolves is skipped.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* text = dynamic_cast<TextObject*>(registry.find(*it));
        if (text && text->role == "Clabel" && text->typeName == "Text" && text->contourHandle == contour.handle)
            deleteGraphicsObject(text);
    }
    for (const std::string& name : pairs.order) {
        // The name must be looked up before the next line inserts it, otherwise it would never
        // reach namedOrder. Options stay on the contour, so a font size given in one call also
        // applies to labels made by the next.
        if (!contour.namedValues.count(name)) contour.namedOrder.push_back(name);
        contour.namedValues[name] = pairs.entries.at(name);
    }
    // Returning only now means that an empty level list still removes the old labels.
    if (wanted.empty()) return;
    for (const auto& [level, chains] : lines) {
        if (!levelMatches(level, wanted)) continue;
        for (const ContourPoints& chain : chains) {
            if (chain.empty()) continue;
            TextObject& text = makeLabel(axes, level, chain[chain.size() / 2]);
            // Ties the label to its contour; without this the next call would not find it for
            // removal.
            text.contourHandle = contour.handle;
            for (const std::string& name : contour.namedOrder) text.setProperty(name, contour.namedValues.at(name));
        }
    }
}

}  // namespace

void clabelBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    clabelResultList.clear();
    const bool objectMode = in.size() >= 2 && isHandleValue(in[1]);
    ClabelArguments a;
    NameValueMap pairs;
    // Checked before anything is looked up or made.
    parseClabelArguments(in, a, pairs, objectMode);
    Axis* axes = targetAxes(value_ptr(), "Axes", false);
    if (!axes) msg::arg_error("图形句柄不存在。");
    // Copied before any label is made, so the removal loop cannot meet labels created by this
    // call.
    const std::vector<std::int32_t> children = axes->children;
    {
        NextPlotScope scope(*axes);
        if (objectMode)
            labelContour(a, *axes, children, pairs);
        else
            labelMatrix(a, *axes, pairs);
    }
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
    if (!out.empty()) setHandleOutput(out[0], clabelResultList);
}

}  // namespace zelv::graph
