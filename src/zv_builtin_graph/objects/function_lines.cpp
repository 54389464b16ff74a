// Function lines: the display text of a function, the range and mesh-density checks, and the
// objects of y = f(x) and of a parametric curve.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {

// The test relies on the numeric type codes being consecutive from ZA_INT8 through the complex
// kinds; a code added inside that span would count as numeric.
bool isNumericValue(const za_obj& v) { return v.type() >= ZA_INT8 && v.type() <= ZA_COMPLEX_SINGLE; }

std::string handleText(const za_obj& v) { return v.payload<function_handle>().to_string(); }

// The text after the parameter list "@(...)", one leading blank dropped.
std::string bodyOf(const std::string& text) {
    // The first ")" closes the parameter list, so "@(x) sin(x)" yields "sin(x)". Text without one
    // yields an empty body.
    const auto close = text.find(')');
    std::string body = close == std::string::npos ? std::string() : text.substr(close + 1);
    if (!body.empty() && body[0] == ' ') body.erase(0, 1);
    return body;
}

}  // namespace

std::string functionHandleBody(const za_obj& handle) { return bodyOf(handleText(handle)); }

// Counts the parameters in the handle's text: "@(x, y) x+y" gives 2 and "@() 1" gives 0. The
// result -1 means there is no list to count, either because the value is no handle with a payload
// or because its text does not start with "@(". Callers must keep -1 apart from 0.
int functionHandleArgumentCount(const za_obj& handle) {
    if (handle.type() != ZA_FUNCTION_HANDLE || !handle.has_payload()) return -1;
    const std::string text = handleText(handle);
    const auto open = text.find('(');
    if (text.rfind("@(", 0) != 0 || open == std::string::npos) return -1;
    const auto close = text.find(')', open);
    if (close == std::string::npos) return -1;
    const std::string list = text.substr(open + 1, close - open - 1);
    // A blank list has no comma either, so without this test "@()" would count as one parameter.
    if (list.find_first_not_of(" \t") == std::string::npos) return 0;
    int n = 1;
    for (char c : list) n += c == ',' ? 1 : 0;
    return n;
}

std::string numberDisplayText(double v) {
    // The longest finite double in "%f" takes a sign, 309 digits, a point and six decimals, 317
    // characters, so it fits with its terminator.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return trimTrailingZeros(buffer);
}

// Sorts text into three outcomes: digits with at most one point become a double, text with another
// character comes back as text, and empty text or a second point is refused. The scan stops at the
// first deciding character, so "1.2.x" is refused at its second point, while "-3" is text because
// of the sign.
value_ptr numberOrTextValue(const std::string& text) {
    if (text.empty()) msg::arg_error("无效表达式。");
    bool point = false;
    for (char c : text) {
        if (c == '.') {
            if (point) msg::arg_error("无效表达式。");
            point = true;
        } else if (c < '0' || c > '9') {
            return textValue(text);
        }
    }
    // Digits and at most one point: a lone point or a value beyond a double spells no number.
    if (text == ".") msg::arg_error("无效表达式。");
    // strtod leaves errno alone on success, so an older ERANGE would otherwise be taken for this
    // conversion's.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // ERANGE can also report underflow; the infinity test lets a tiny value through and refuses
    // overflow.
    if (errno == ERANGE && std::isinf(v)) msg::arg_error("无效表达式。");
    if (end != text.c_str() + text.size()) msg::arg_error("无效表达式。");
    return std::make_shared<const za_obj>(v);
}

// A handle with one parameter shows its body; one whose count is -1 passes the check and shows its
// whole text. oneVariable is the message for a wrong count. A numeric array shows its first
// element, an empty one nothing.
std::string functionDisplayText(const za_obj& value, const char* oneVariable) {
    if (value.type() == ZA_FUNCTION_HANDLE && value.has_payload()) {
        const int n = functionHandleArgumentCount(value);
        if (n == 0 || n >= 2) msg::arg_error(oneVariable);
        const std::string text = handleText(value);
        return n == 1 ? bodyOf(text) : text;
    }
    if (isNumericValue(value)) {
        const std::vector<double> v = numbersOf(value);
        if (!v.empty()) return numberDisplayText(v[0]);
        return "";
    }
    if (const auto t = textOf(value)) {
        // Text is converted just as setProperty converts it for storage, so the label matches the
        // stored value: "2.50" shows as "2.5", "x+1" unchanged.
        const value_ptr converted = numberOrTextValue(*t);
        if (const auto s = textOf(*converted)) return *s;
        return numberDisplayText(converted->as_double());
    }
    return "";
}

void checkMeshDensity(const std::string& name, const za_obj& value) {
    if (name != "MeshDensity") return;
    const double v = value.as_double();
    // The tolerance is the spacing of doubles just above 1, so 3 passes and 2.5 is refused. NaN
    // and the infinities fail the first test, 0 the second.
    if (!std::isfinite(v) || v < 1 || std::fabs(v - std::round(v)) > 2.220446049250313e-16)
        msg::arg_error("'MeshDensity' 应为大于 0 的整数");
}

void checkIncreasingRange(const za_obj& value) {
    // Other types get empty lists and fail the shape test below, which also guards the reads of
    // v[0] and v[1]. [0 5] passes, while [5 0], a column and a complex pair are refused.
    const bool real = value.type() >= ZA_INT8 && value.type() <= ZA_SINGLE;
    const std::vector<long> dims = real ? valueDims(value) : std::vector<long>{};
    const std::vector<double> v = real ? numbersOf(value) : std::vector<double>{};
    const bool good = dims == std::vector<long>{1, 2} && v.size() == 2 && std::isfinite(v[0]) &&
                      std::isfinite(v[1]) && v[0] <= v[1];
    if (!good) msg::arg_error("范围值必须为递增的 2 元素有限实数行向量。");
}

// ---- y = f(x) ----

FunctionLineObject::FunctionLineObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    applyLineSeriesStyle(*this);
}

// The function is checked and converted before the first store, so a refused one leaves
// DisplayName and Function as they were. Both stores go straight to DrawObject, past this
// override.
bool FunctionLineObject::setProperty(const std::string& name, const value_ptr& value) {
    if (value && equalsIgnoringCase(name, "Function")) {
        value_ptr stored = value;
        const std::string text = functionDisplayText(*value, "输入必须为含单个变量的函数。");
        if (const auto t = textOf(*value)) stored = numberOrTextValue(*t);
        DrawObject::setProperty("DisplayName", textValue(text));
        return DrawObject::setProperty(name, stored);
    }
    if (value && name == "XRange") checkIncreasingRange(*value);
    if (value) checkMeshDensity(name, *value);
    // Set after the check, so a refused density leaves the flag as it was.
    if (equalsIgnoringCase(name, "MeshDensity")) warnMeshDensity = true;
    return DrawObject::setProperty(name, value);
}

bool FunctionLineObject::applyProperties(const NameValueMap& values) { return applyEntriesThenRestyle(*this, values); }
DrawRecord FunctionLineObject::lineStyleRecord() const { return seriesLineRecord(*this); }
LegendIcon FunctionLineObject::legendIcon() const {
    LegendIcon icon;
    icon.parts = {"line"};
    icon.styles = {lineStyleRecord()};
    return icon;
}
void FunctionLineObject::applyAutoColor() { applySeriesLineColour(*this); }

// ---- parametric curves ----

ParameterizedFunctionLineObject::ParameterizedFunctionLineObject(std::int32_t parentHandle, const std::string& type,
                                                                 const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    applyLineSeriesStyle(*this);
}

bool ParameterizedFunctionLineObject::setProperty(const std::string& name, const value_ptr& value) {
    // The slot is the index into functionTexts; -1 means the name is none of the three functions.
    int slot = -1;
    if (equalsIgnoringCase(name, "XFunction")) slot = 0;
    if (equalsIgnoringCase(name, "YFunction")) slot = 1;
    if (equalsIgnoringCase(name, "ZFunction")) slot = 2;
    if (slot >= 0 && value) {
        functionTexts[slot] = functionDisplayText(*value, "输入必须为包含单个变量的函数。");
        // The label is rebuilt from the kept texts, so the functions may be set in any order:
        // "cos(t)" and "sin(t)" give "[cos(t),sin(t)]", and a third part appears once a z text
        // exists.
        std::string display = "[" + functionTexts[0] + "," + functionTexts[1];
        if (!functionTexts[2].empty()) display += "," + functionTexts[2];
        DrawObject::setProperty("DisplayName", textValue(display + "]"));
        return DrawObject::setProperty(name, value);
    }
    if (value && name == "TRange") checkIncreasingRange(*value);
    if (value) checkMeshDensity(name, *value);
    if (equalsIgnoringCase(name, "MeshDensity")) warnMeshDensity = true;
    return DrawObject::setProperty(name, value);
}

bool ParameterizedFunctionLineObject::applyProperties(const NameValueMap& values) {
    return applyEntriesThenRestyle(*this, values);
}
DrawRecord ParameterizedFunctionLineObject::lineStyleRecord() const { return seriesLineRecord(*this); }
LegendIcon ParameterizedFunctionLineObject::legendIcon() const {
    LegendIcon icon;
    icon.parts = {"line"};
    icon.styles = {lineStyleRecord()};
    return icon;
}
void ParameterizedFunctionLineObject::applyAutoColor() { applySeriesLineColour(*this); }

}  // namespace zelv::graph
