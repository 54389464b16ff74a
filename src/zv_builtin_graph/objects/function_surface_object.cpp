// Function surfaces and parametric function surfaces: their setters, and the colour, alpha and
// legend data the painter and the legend read. Every list is rebuilt from the properties.
#include "objects/function_surface_object.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"

namespace zelv::graph {

namespace {

// A null value is no word, so callers may pass the result of getPropertyValue unchecked.
bool isWord(const value_ptr& v) { return v && (v->type() == ZA_CHAR || v->type() == ZA_STRING) && isTextScalar(*v); }

std::string wordOf(const value_ptr& v) { return isWord(v) ? textOf(*v).value_or("") : std::string(); }

// ZData as one list, rows one after the other.
std::vector<double> heightsByRows(const GraphicsBase& object) {
    std::vector<double> out;
    // getMatrixProperty yields no rows unless ZData is a non-empty two-dimensional double matrix,
    // so other data gives an empty list. [1 2; 3 4] becomes 1, 2, 3, 4.
    for (const std::vector<double>& row : object.getMatrixProperty("ZData")) out.insert(out.end(), row.begin(), row.end());
    return out;
}

// The colours of the values through the parent axes' colormap and colour limits.
VertexColors colormapColors(const GraphicsBase& object, const std::vector<double>& values) {
    // Without parent axes or values there is nothing to map; the empty result tells callers that
    // no colours exist.
    const auto* axes = dynamic_cast<const Axis*>(HandleRegistry::instance().find(object.parent));
    if (!axes || values.empty()) return {};
    const value_ptr colormap = axes->getPropertyValue("Colormap");
    const std::vector<double> limits = axes->effectiveCLim();
    // The Colormap property holds either a name or a value of its own. Just one of the two reaches
    // resolveColorData, the other being passed as empty text or a null pointer.
    const bool named = isWord(colormap);
    const std::shared_ptr<za_obj> mapped =
        resolveColorData(named ? wordOf(colormap) : std::string(), named ? nullptr : colormap.get(), values, limits);
    // The type must be known before the payload is read as a double matrix, and three columns must
    // exist before they are indexed below.
    if (!mapped || mapped->type() != ZA_DOUBLE) return {};
    const auto& rgb = mapped->payload<matrix<double>>();
    if (rgb.cols() < 3) return {};
    VertexColors out(static_cast<std::size_t>(rgb.rows()));
    for (long r = 0; r < rgb.rows(); ++r) out[static_cast<std::size_t>(r)] = {rgb(r, 0), rgb(r, 1), rgb(r, 2)};
    return out;
}

// Reads up to three components and leaves the rest 0, so a missing or non-double property gives
// black and a lone 0.5 gives {0.5, 0, 0}.
std::array<double, 3> tripleOf(const GraphicsBase& object, const char* name) {
    const std::vector<double> v = object.getDoubleVectorProperty(name);
    std::array<double, 3> c{0, 0, 0};
    for (std::size_t k = 0; k < 3 && k < v.size(); ++k) c[k] = v[k];
    return c;
}

// A text colour maps the heights; a triple repeats once per height.
VertexColors vertexColors(const GraphicsBase& object, const char* property) {
    const std::vector<double> z = heightsByRows(object);
    if (z.empty()) return {};
    if (isWord(object.getPropertyValue(property))) return colormapColors(object, z);
    return VertexColors(z.size(), tripleOf(object, property));
}

}  // namespace

// One parameter is accepted as well as two. The count must be tested for -1 before the body is
// taken, since functionHandleBody cuts at the first ")" even when the text has no parameter list.
// Text values give an empty result here, unlike in functionDisplayText.
std::string surfaceFunctionText(const za_obj& value) {
    const int t = value.type();
    if (t == ZA_FUNCTION_HANDLE && value.has_payload()) {
        const int n = functionHandleArgumentCount(value);
        if (n == 0 || n > 2) msg::arg_error("输入必须为含 2 个变量的函数。");
        if (n == -1) return value.payload<function_handle>().to_string();
        return functionHandleBody(value);
    }
    if (t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) {
        const std::vector<double> v = realElements(value);
        return v.empty() ? std::string() : numberDisplayText(v[0]);
    }
    return {};
}

FunctionSurfaceBase::FunctionSurfaceBase(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {}

// Both checks throw on a bad value, and the warning flag is set after them, so a refused density
// does not set it. Derived setters call this before they store.
void FunctionSurfaceBase::checkCommon(const std::string& name, const value_ptr& value, const char* firstRange,
                                      const char* secondRange) {
    if (!value) return;
    if (name == firstRange || name == secondRange) checkIncreasingRange(*value);
    checkMeshDensity(name, *value);
    if (name == "MeshDensity") warnMeshDensity = true;
}

VertexColors FunctionSurfaceBase::faceVertexColors() const { return vertexColors(*this, "FaceColor"); }
VertexColors FunctionSurfaceBase::edgeVertexColors() const { return vertexColors(*this, "EdgeColor"); }

std::vector<double> FunctionSurfaceBase::faceVertexAlpha() const {
    // Counts the elements without building the rows, so the alpha list lines up with the vertex
    // colours for a two-dimensional ZData.
    const std::size_t n = getDoubleVectorProperty("ZData").size();
    return std::vector<double>(n, getDoubleProperty("FaceAlpha"));
}

// A value that is not text is read as a triple. A word other than "auto" gives an empty list,
// meaning no marker edge colour.
VertexColors FunctionSurfaceBase::markerEdgeColors() const {
    const value_ptr e = getPropertyValue("MarkerEdgeColor");
    if (!isWord(e)) return {tripleOf(*this, "MarkerEdgeColor")};
    if (wordOf(e) != "auto") return {};
    if (isWord(getPropertyValue("EdgeColor"))) return {{0, 0, 0}};
    return {tripleOf(*this, "EdgeColor")};
}

VertexColors FunctionSurfaceBase::markerFaceColors() const {
    const value_ptr f = getPropertyValue("MarkerFaceColor");
    if (!isWord(f)) return {tripleOf(*this, "MarkerFaceColor")};
    // "auto" takes over whatever the edge rule gives, including black or an empty list.
    if (wordOf(f) == "auto") return markerEdgeColors();
    return {};
}

bool FunctionSurfaceBase::queryRangeFirst(double* low, double* high) const {
    // The limits start inverted, so if no finite height is found low stays above high. As the
    // result is true even then, callers must test low <= high, as legendIcon does. Either pointer
    // may be null.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const double v : heightsByRows(*this)) {
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (low) *low = lo;
    if (high) *high = hi;
    return true;
}

LegendIcon FunctionSurfaceBase::legendIcon() const {
    LegendIcon icon;
    icon.parts.assign(14, "rectangle");
    // NaN stays out of the range; without finite heights there is nothing to colour.
    double lo = 0, hi = 0;
    queryRangeFirst(&lo, &hi);
    if (!(lo <= hi)) return icon;
    // Fourteen values span thirteen gaps: heights from 0 to 26 give a step of 2 and the values 0,
    // 2, 4 up to 26.
    const double step = (hi - lo) / 13;
    std::vector<double> values(14);
    for (int i = 0; i < 14; ++i) values[static_cast<std::size_t>(i)] = lo + i * step;
    // lo + 13 * step can miss hi by rounding, so the last value is set exactly and stays within
    // the range.
    values[13] = hi;
    DrawRecord record;
    record.lineStyle = "none";
    // When the mapping yields nothing the styles stay empty while the fourteen parts remain, so
    // the two lists may differ in length.
    for (const auto& c : colormapColors(*this, values)) {
        DrawRecord styled = record;
        styled.style.faceColor = rowValue({c[0], c[1], c[2]});
        icon.styles.push_back(styled);
    }
    return icon;
}

FunctionSurfaceObject::FunctionSurfaceObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : FunctionSurfaceBase(parentHandle, type, kind) {}

bool FunctionSurfaceObject::setProperty(const std::string& name, const value_ptr& value) {
    if (name == "Function" && value) {
        // The text is worked out first because it can throw; nothing has been stored by then.
        const std::string text = surfaceFunctionText(*value);
        DrawObject::setProperty("DisplayName", textValue(text));
        return DrawObject::setProperty(name, value);
    }
    checkCommon(name, value, "XRange", "YRange");
    return DrawObject::setProperty(name, value);
}

ParameterizedFunctionSurfaceObject::ParameterizedFunctionSurfaceObject(std::int32_t parentHandle,
                                                                       const std::string& type, const std::string& kind)
    : FunctionSurfaceBase(parentHandle, type, kind) {}

bool ParameterizedFunctionSurfaceObject::setProperty(const std::string& name, const value_ptr& value) {
    if ((name == "XFunction" || name == "YFunction" || name == "ZFunction") && value) {
        const std::string text = surfaceFunctionText(*value);
        // The exact name test above limits the first letter to X, Y or Z, which are consecutive,
        // so 'Y' - 'X' gives slot 1. Accepting other spellings, such as lower case, would index
        // outside the array.
        functionTexts[name[0] - 'X'] = text;
        // The three places are kept even when a text is still empty: with just the x text "u" set,
        // the label is "[u,,]".
        DrawObject::setProperty("DisplayName",
                                textValue("[" + functionTexts[0] + "," + functionTexts[1] + "," + functionTexts[2] + "]"));
        return DrawObject::setProperty(name, value);
    }
    // Reached for the other properties and for a null function, which checkCommon lets through
    // unchecked.
    checkCommon(name, value, "URange", "VRange");
    return DrawObject::setProperty(name, value);
}

}  // namespace zelv::graph
