/*
 * Decides whether an argument is a graphics handle and which object it means, and holds the small
 * conversions shared around it. A handle struct is reduced to the integer in its SelfID field,
 * which is looked up in the HandleRegistry singleton; the object found there then answers
 * questions about class, type and deletion state. The type tests build on one another, from a
 * single struct to cells of structs to figures and axes, so a change in the deletion rule reaches
 * all of them. The remaining functions convert units, text, ranges, cells and sizes without
 * touching the registry.
 */
#include "plotting/handle_args.hpp"

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>

#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/property_map.hpp"

namespace zelv::graph {

namespace {

// The SelfID of a struct, when it reads as an integer.
bool selfIdOf(const za_obj& value, std::int32_t& out) {
    // Each failed step returns false with out untouched, so callers can preset it to -1 and need
    // no separate handling for a missing field or a non-integer one.
    if (value.type() != ZA_STRUCT || !value.has_payload()) return false;
    const auto& s = value.payload<structure>();
    if (!s.isfield("SelfID")) return false;
    const auto field = s.get_field("SelfID");
    if (!field) return false;
    const auto n = field->try_as_int();
    if (!n) return false;
    out = static_cast<std::int32_t>(*n);
    return true;
}

// An object counts as marked when it or an ancestor carries the flag, since deleting a parent
// takes its subtree along. The walk goes up through parent handles and ends when one is not
// registered; a null object gives false.
bool markedForDeletion(const GraphicsBase* object) {
    HandleRegistry& registry = HandleRegistry::instance();
    for (const GraphicsBase* o = object; o; o = registry.find(o->parent)) {
        if (o->beingDeleted) return true;
        // An object that is its own parent is the top of the tree; without this stop the walk
        // would look it up forever.
        if (o->parent == o->handle) break;
    }
    return false;
}

// The object of a handle value (a 1-by-1 cell's element); throws when it is gone or, outside a
// deletion callback, being deleted.
const GraphicsBase& aliveObjectOf(const za_obj& value, bool allowDeleting) {
    const za_obj* v = &value;
    if (v->type() == ZA_CELL) v = v->payload<cell_array>().data()[0].get();
    std::int32_t h = -1;
    if (!v || !selfIdOf(*v, h)) msg::arg_error("图形句柄不存在。");
    const GraphicsBase* object = HandleRegistry::instance().find(h);
    if (!object) msg::arg_error("图形句柄不存在。");
    // During a deletion callback the objects being removed can still be inspected, which is why
    // the mark alone does not refuse them.
    if (!allowDeleting && markedForDeletion(object) && !HandleRegistry::instance().deleteCallbacksRunning())
        msg::arg_error("图形句柄不存在。");
    return *object;
}

// The caller must have made sure that the value is a cell with a payload, because the payload is
// read without a check.
bool isOneByOneCell(const za_obj& value) {
    const auto& cell = value.payload<cell_array>();
    return cell.ndims() == 2 && cell.rows() == 1 && cell.cols() == 1;
}

}  // namespace

bool isHandleStruct(const za_obj& value) {
    std::int32_t h = -1;
    if (!selfIdOf(value, h)) return false;
    const GraphicsBase* object = HandleRegistry::instance().find(h);
    if (!object) return false;
    if (markedForDeletion(object)) return HandleRegistry::instance().deleteCallbacksRunning();
    return true;
}

bool isHandleValue(const value_ptr& value) {
    if (!value) return false;
    if (value->type() == ZA_STRUCT) return isHandleStruct(*value);
    if (value->type() != ZA_CELL || !value->has_payload()) return false;
    const auto& cell = value->payload<cell_array>();
    if (cell.rows() < 1 || cell.cols() < 1 || cell.is_empty()) return false;
    for (long k = 0; k < cell.size(); ++k) {
        const auto& e = cell.data()(k);
        if (!e || !isHandleStruct(*e)) return false;
    }
    return true;
}

// The cell size is tested before the object is fetched, because only one object can be compared
// with the name. A cell of two figures therefore gives 2 whatever the name, and a plain number
// gives 1.
int isHandleOfType(const value_ptr& value, std::string_view name, bool byClass) {
    if (!isHandleValue(value)) return 1;
    if (value->type() == ZA_CELL && !isOneByOneCell(*value)) return 2;
    const GraphicsBase& object = aliveObjectOf(*value, false);
    return equalsIgnoringCase(byClass ? object.className : object.typeName, name) ? 0 : 1;
}

bool isFigureValue(const value_ptr& value) {
    // A cell of several handles gives 2 here as well, which is not 0, so it passes on to the
    // second query and is refused there.
    if (isHandleOfType(value, "Figure", false) == 0) return true;
    switch (isHandleOfType(value, "UIFigure", false)) {
        case 0:
            return true;
        case 2:
            msg::arg_error("图窗输入必须为有效的标量图窗。");
        default:
            return false;
    }
}

bool isAxesValue(const value_ptr& value) {
    if (!isHandleValue(value)) return false;
    if (value->type() == ZA_CELL && !isOneByOneCell(*value)) return false;
    // Passing true skips the deletion test, which isHandleValue has already made for this value.
    return equalsIgnoringCase(aliveObjectOf(*value, true).className, "Axis");
}

bool isCartesianAxesValue(const value_ptr& value) {
    if (!isAxesValue(value)) return false;
    const GraphicsBase& object = aliveObjectOf(*value, true);
    return equalsIgnoringCase(object.typeName, "Axes") || equalsIgnoringCase(object.typeName, "UIAxes");
}

bool handlesFromArgument(const za_obj& value, std::vector<std::int32_t>& handles) {
    za_obj integers;
    try {
        // The conversion reports bad input with its own exceptions; they are replaced so that the
        // user sees one message for any unusable handle list.
        integers = value.as_int_mat();
    } catch (const std::exception&) {
        msg::arg_error("输入参数必须是有效的图形句柄。");
    }
    if (integers.type() != ZA_INT32 || !integers.has_payload()) msg::arg_error("输入参数必须是有效的图形句柄。");
    const auto& m = integers.payload<matrix<int>>();
    HandleRegistry& registry = HandleRegistry::instance();
    // Handles are gathered aside and appended only once all are known to be registered, so a throw
    // halfway leaves the caller's list unchanged. Duplicates are kept.
    std::vector<std::int32_t> found;
    for (long k = 0; k < m.size(); ++k) {
        const std::int32_t h = m(k);
        if (!registry.find(h)) msg::arg_error("输入参数必须是有效的图形句柄。");
        found.push_back(h);
    }
    handles.insert(handles.end(), found.begin(), found.end());
    return true;
}

// An unregistered handle is looked up as null and so reads as not being deleted.
bool isBeingDeleted(std::int32_t handle) { return markedForDeletion(HandleRegistry::instance().find(handle)); }

void clearObjectChildren(GraphicsBase* object) {
    if (object) object->deleteChildren();
}

// Converts in two steps, first to points (72 to the inch) and then to the target unit. At 100 ppi
// with a reference of 400 pixels, a normalized 0.5 becomes 0.5 * 72 * 400 / 100 = 144 points, and
// 144 * 100 / 72 = 200 pixels.
double unitsToPoints(std::string_view from, std::string_view to, double x, double ppi, double reference) {
    // Equal units return before any division, so x comes back exact even when ppi or reference is
    // 0.
    if (from == to) return x;
    double p = 0;
    if (from == "points")
        p = x;
    else if (from == "pixels")
        p = ppi > 0 ? x * 72 / ppi : 0;
    else if (from == "inches")
        p = x * 72;
    else if (from == "centimeters")
        p = x * 72 / 2.54;
    else if (from == "normalized")
        p = ppi > 0 ? x * 72 * reference / ppi : 0;
    if (to == "points") return p;
    if (to == "pixels") return p * ppi / 72;
    if (to == "inches") return p / 72;
    if (to == "centimeters") return p * 2.54 / 72;
    if (to == "normalized") return reference > 0 ? p * ppi / (reference * 72) : 0;
    return 0;
}

std::string valueToText(const value_ptr& value) {
    if (!value || !value->has_payload()) return {};
    // Accepts only a single piece of text and writes out only on success. An empty char array of
    // any shape counts as empty text, while a char matrix with several rows is refused.
    const auto rowText = [](const za_obj& v, std::string& out) {
        if (v.type() == ZA_STRING && v.payload<matrix<std::string>>().is_scalar()) {
            out = v.payload<matrix<std::string>>()(0);
            return true;
        }
        if (v.type() != ZA_CHAR) return false;
        const auto& m = v.payload<matrix<char>>();
        if (!m.is_empty() && !(m.ndims() == 2 && m.rows() == 1)) return false;
        out.clear();
        for (long k = 0; k < m.size(); ++k) out += m(k);
        return true;
    };
    std::string text;
    if (rowText(*value, text)) return text;
    if (value->type() == ZA_STRING) {
        const auto& m = value->payload<matrix<std::string>>();
        for (long k = 0; k < m.size(); ++k) {
            // The line break goes between elements here, so ["a" "b"] gives "a\nb", whereas the
            // cell branch below ends every item with one and gives "a\nb\n".
            if (k) text += '\n';
            text += m(k);
        }
        return text;
    }
    if (value->type() == ZA_CELL) {
        const auto& cell = value->payload<cell_array>();
        for (long k = 0; k < cell.size(); ++k) {
            std::string one;
            const auto& e = cell.data()(k);
            // The first element that is not a single text ends the walk, and the lines gathered
            // before it are still returned.
            if (!e || !rowText(*e, one)) break;
            text += one;
            text += '\n';
        }
    }
    return text;
}

std::string formatNumber(double x) {
    std::ostringstream out;
    // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3. The stream changes to an
    // exponent from 1e+15 upward.
    out.precision(15);
    out << x;
    return out.str();
}

void dataRange(const std::vector<double>& values, double& low, double& high, bool positiveOnly) {
    if (values.empty()) return;
    // Starting from the opposite infinities lets the first accepted element set both ends. For {3,
    // NaN, -1, 7} the result is -1 and 7, or 3 and 7 with positiveOnly.
    low = std::numeric_limits<double>::infinity();
    high = -std::numeric_limits<double>::infinity();
    for (double v : values) {
        if (!std::isfinite(v) || (positiveOnly && !(v > 0))) continue;
        if (v < low) low = v;
        if (v > high) high = v;
    }
}

void makeCellValue(value_ptr& out, const value_ptr& texts, const std::vector<std::string>& list) {
    std::vector<std::string> items;
    if (texts) {
        if (texts->type() == ZA_STRING && texts->has_payload()) {
            const auto& m = texts->payload<matrix<std::string>>();
            for (long k = 0; k < m.size(); ++k) items.push_back(m(k));
        } else {
            // A value that is set but is no string array gives a 0-by-0 cell; list is not used as
            // a fallback in that case.
            out = std::make_shared<const za_obj>(static_cast<int>(ZA_CELL), new cell_array(0, 0));
            return;
        }
    } else {
        items = list;
    }
    std::vector<std::shared_ptr<za_obj>> elements;
    // Empty text is built as a 0-by-0 char array through the null-pointer constructor instead of
    // from the string.
    for (const std::string& t : items)
        elements.push_back(t.empty() ? std::make_shared<za_obj>(static_cast<const char*>(nullptr), 0L, 0L)
                                     : std::make_shared<za_obj>(t));
    const long n = static_cast<long>(elements.size());
    out = std::make_shared<const za_obj>(static_cast<int>(ZA_CELL),
                                         new cell_array(std::vector<long>{n, 1}, std::move(elements)));
}

std::vector<value_ptr> cellElements(const value_ptr& cell) {
    std::vector<value_ptr> out;
    if (!cell || cell->type() != ZA_CELL || !cell->has_payload()) return out;
    const auto& c = cell->payload<cell_array>();
    for (long k = 0; k < c.size(); ++k) {
        const auto& e = c.data()(k);
        // Elements are copied into new values, and an empty slot becomes a default value, so
        // callers may dereference every entry without a null test.
        out.push_back(e ? std::make_shared<const za_obj>(*e) : std::make_shared<const za_obj>());
    }
    return out;
}

std::vector<long> normalizedDims(const value_ptr& array) {
    std::vector<long> dims = internal::getDimVec(array);
    long notOne = 0, length = 1;
    for (long d : dims)
        if (d != 1) {
            ++notOne;
            length = d;
        }
    // At most one size differs from 1, so the value is a scalar or a vector in any direction: [3
    // 1] and [1 1 3] both become [1 3], and a scalar [1 1]. A matrix such as [2 3] keeps its
    // sizes.
    if (notOne <= 1) return {1, length};
    return dims;
}

bool isExponentLabel(const std::string& text) {
    // Compiled once, on first use. The whole label has to match, so "10^{3}" passes and "10^{3} m"
    // does not.
    static const std::regex exponent("^.*\\^\\{.*\\}$");
    return std::regex_match(text, exponent);
}

}  // namespace zelv::graph
