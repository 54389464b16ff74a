// allchild, ancestor, isgraphics, ishandle and gobjects: reading the object tree from the language,
// and the object-list arguments and outputs that the tree builtins share.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "builtins/object_lists.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"

namespace zelv::graph {

namespace {

constexpr double handleTolerance = 2.220446049250313e-16;

const char* const noObject = "图形对象不存在。";

// The SelfID of a struct as an int; false when there is none or it does not convert.
bool selfIdOfStruct(const za_obj& value, std::int32_t& handle) {
    if (value.type() != ZA_STRUCT || !value.has_payload()) return false;
    const auto& s = value.payload<structure>();
    if (!s.isfield("SelfID")) return false;
    const auto field = s.get_field("SelfID");
    if (!field) return false;
    try {
        const long h = field->as_int();
        if (h < INT32_MIN || h > INT32_MAX) return false;
        handle = static_cast<std::int32_t>(h);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

GraphicsBase* objectOfStruct(const za_obj& value) {
    std::int32_t h = -1;
    if (!selfIdOfStruct(value, h)) msg::arg_error(noObject);
    GraphicsBase* object = HandleRegistry::instance().find(h);
    if (!object) msg::arg_error(noObject);
    return object;
}

void appendHandles(const za_obj& value, ObjectList& objects) {
    std::vector<std::int32_t> handles;
    handlesFromArgument(value, handles);
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t h : handles) objects.push_back(registry.find(h));
}

std::shared_ptr<za_obj> columnCell(std::vector<std::shared_ptr<za_obj>>&& values) {
    const long n = static_cast<long>(values.size());
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(std::vector<long>{n, 1}, std::move(values)));
}

std::shared_ptr<za_obj> objectsValue(const ObjectList& objects) {
    if (objects.size() == 1) return handleValueOf(*objects[0]);
    std::vector<std::shared_ptr<za_obj>> values;
    values.reserve(objects.size());
    for (const GraphicsBase* o : objects) values.push_back(handleValueOf(*o));
    return columnCell(std::move(values));
}

bool isNumericType(int t) { return t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE; }
bool isTextType(int t) { return t == ZA_CHAR || t == ZA_STRING; }

// The handle a double names: within 2^-52 of a whole number in the 32-bit range; false otherwise.
bool wholeHandle(double x, std::int32_t& handle) {
    if (!std::isfinite(x)) return false;
    const double r = std::round(x);
    if (std::fabs(x - r) > handleTolerance) return false;
    if (r < INT32_MIN || r > INT32_MAX) return false;
    handle = static_cast<std::int32_t>(r);
    return true;
}

// The elements of a numeric value as doubles (the real parts of complex ones).
std::vector<double> realParts(const za_obj& value) {
    std::vector<double> out;
    if (value.type() == ZA_COMPLEX_DOUBLE && value.has_payload()) {
        const auto& m = value.payload<matrix<std::complex<double>>>();
        for (long k = 0; k < m.size(); ++k) out.push_back(m(k).real());
        return out;
    }
    if (value.type() == ZA_COMPLEX_SINGLE && value.has_payload()) {
        const auto& m = value.payload<matrix<std::complex<float>>>();
        for (long k = 0; k < m.size(); ++k) out.push_back(m(k).real());
        return out;
    }
    return numbersOf(value);
}

// Figures and the root a numeric value names, element by element; false at the first element
// that does not name one.
bool figuresOfNumbers(const za_obj& value, ObjectList& objects) {
    HandleRegistry& registry = HandleRegistry::instance();
    for (double x : realParts(value)) {
        std::int32_t h = 0;
        GraphicsBase* object = wholeHandle(x, h) ? registry.find(h) : nullptr;
        if (!object || (object->typeName != "Root" && object->typeName != "Figure")) return false;
        objects.push_back(object);
    }
    return true;
}

// One element of ancestor's first argument, converted with the given strictness; false ends the
// reading with an empty list.
bool ancestorObjectsOf(const value_ptr& value, bool strict, ObjectList& objects) {
    if (isHandleValue(value)) {
        objectsFromArgument(*value, objects);
        return true;
    }
    const int t = value->type();
    if (isNumericType(t)) {
        if (figuresOfNumbers(*value, objects)) return true;
        if (strict) msg::arg_error("无法将双精度值转换为句柄。");
        return false;
    }
    if (t != ZA_CELL) {
        if (strict) msg::arg_error("无法转换为句柄。");
        return false;
    }
    const std::vector<value_ptr> elements = cellElements(value);
    const bool elementsStrict =
        std::any_of(elements.begin(), elements.end(), [](const value_ptr& e) { return isHandleValue(e); });
    for (const value_ptr& e : elements)
        if (!ancestorObjectsOf(e, elementsStrict, objects)) return false;
    return true;
}

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

const char* const typeMessage = "请将图形对象类型指定为一个字符向量、字符串数组或字符向量元胞数组。";

std::vector<std::string> parseAncestorTypes(const value_ptr& value) {
    std::vector<std::string> types;
    if (const auto text = textOf(*value)) {
        types.push_back(lowerAscii(*text));
        return types;
    }
    if (value->type() == ZA_STRING && value->has_payload()) {
        const auto& m = value->payload<matrix<std::string>>();
        const std::vector<long> dims = internal::getDimVec(value);
        const long rows = dims.empty() ? 0 : dims[0];
        const long cols = rows ? m.size() / rows : 0;
        for (long r = 0; r < rows; ++r)
            for (long c = 0; c < cols; ++c) types.push_back(lowerAscii(m(r + c * rows)));
        return types;
    }
    if (value->type() == ZA_CELL) {
        for (const value_ptr& e : cellElements(value)) {
            if (e->type() != ZA_CHAR) msg::arg_error(typeMessage);
            types.push_back(lowerAscii(textOf(*e).value_or(valueToText(e))));
        }
        return types;
    }
    msg::arg_error(typeMessage);
}

// The object itself, then its parent and so on up to the root or the first parent not registered.
ObjectList collectAncestors(GraphicsBase* object) {
    ObjectList path;
    HandleRegistry& registry = HandleRegistry::instance();
    while (object) {
        path.push_back(object);
        if (object->typeName == "Root") break;
        object = registry.find(object->parent);
    }
    return path;
}

// The [rows, product of the rest] shape of an array.
std::vector<long> shapeAsMatrix(const value_ptr& value) {
    const std::vector<long> dims = internal::getDimVec(value);
    if (dims.empty()) return {0, 0};
    long rest = 1;
    for (std::size_t k = 1; k < dims.size(); ++k) rest *= dims[k];
    return {dims[0], dims.size() > 1 ? rest : 1};
}

std::shared_ptr<za_obj> logicalValue(long rows, long cols, const std::vector<char>& flags) {
    auto* m = new matrix<bool>(rows, cols);
    for (long k = 0; k < rows * cols; ++k) (*m)(k) = k < static_cast<long>(flags.size()) && flags[k];
    return std::make_shared<za_obj>(static_cast<int>(ZA_LOGICAL), m);
}

bool typeMatches(const GraphicsBase* object, const std::string* type) {
    return object && (!type || equalsIgnoringCase(object->typeName, *type));
}

bool structPasses(const za_obj& value, const std::string* type) {
    if (!isHandleStruct(value)) return false;
    if (!type) return true;
    std::int32_t h = -1;
    return selfIdOfStruct(value, h) && typeMatches(HandleRegistry::instance().find(h), type);
}

}  // namespace

void objectsFromArgument(const za_obj& value, ObjectList& objects) {
    if (value.type() == ZA_CELL) {
        const auto& cell = value.payload<cell_array>();
        if (!value.has_payload() || cell.is_empty()) msg::arg_error("请输入图形对象。");
        for (long k = 0; k < cell.size(); ++k) {
            const auto& e = cell.data()(k);
            if (!e) msg::arg_error("输入参数必须是有效的图形句柄。");
            if (e->type() == ZA_STRUCT)
                objects.push_back(objectOfStruct(*e));
            else
                appendHandles(*e, objects);
        }
        return;
    }
    if (value.type() == ZA_STRUCT) {
        objects.push_back(objectOfStruct(value));
        return;
    }
    appendHandles(value, objects);
}

void setObjectsOutput(std::shared_ptr<za_obj>& slot, const ObjectList& objects) { slot = objectsValue(objects); }

void setObjectListsOutput(std::shared_ptr<za_obj>& slot, const std::vector<ObjectList>& lists) {
    std::vector<std::shared_ptr<za_obj>> values;
    values.reserve(lists.size());
    for (const ObjectList& list : lists) values.push_back(objectsValue(list));
    slot = columnCell(std::move(values));
}

std::vector<ObjectList> childListsOf(const ObjectList& objects) {
    HandleRegistry& registry = HandleRegistry::instance();
    std::vector<ObjectList> lists;
    lists.reserve(objects.size());
    for (const GraphicsBase* o : objects) {
        ObjectList& kids = lists.emplace_back();
        for (std::int32_t h : o->children)
            if (GraphicsBase* k = registry.find(h)) kids.push_back(k);
    }
    return lists;
}

void collectDescendants(const ObjectList& start, int maxDepth, int depth, ObjectList& out) {
    HandleRegistry& registry = HandleRegistry::instance();
    ObjectList generation = start;
    while (depth != maxDepth && !generation.empty()) {
        ObjectList next;
        for (const GraphicsBase* o : generation)
            for (std::int32_t h : o->children)
                if (GraphicsBase* k = registry.find(h)) {
                    out.push_back(k);
                    next.push_back(k);
                }
        generation = std::move(next);
        ++depth;
    }
}

void allchild(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    ObjectList objects;
    objectsFromArgument(*in[0], objects);
    const std::vector<ObjectList> lists = childListsOf(objects);
    if (out.empty()) out.resize(1);
    if (objects.size() == 1)
        setObjectsOutput(out[0], lists[0]);
    else
        setObjectListsOutput(out[0], lists);
}

void ancestor(inputs_t& in, outputs_t& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 3) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    ObjectList objects;
    if (!ancestorObjectsOf(in[0], false, objects)) objects.clear();
    if (out.empty()) out.resize(1);
    if (objects.empty()) {
        setObjectsOutput(out[0], objects);
        return;
    }
    const std::vector<std::string> types = parseAncestorTypes(in[1]);
    bool topLevel = false;
    if (in.size() == 3) {
        const int t = in[2]->type();
        const auto text = (t == ZA_CHAR || t == ZA_STRING) ? textOf(*in[2]) : std::nullopt;
        if (!text || *text != "toplevel") msg::arg_error("'ancestor' 的第三个参数必须为字符向量 'toplevel'");
        topLevel = true;
    }
    ObjectList found;
    if (topLevel && std::find(types.begin(), types.end(), "root") != types.end()) {
        GraphicsBase* root = &HandleRegistry::instance().root(false);
        found.assign(objects.size(), root);
    } else {
        for (GraphicsBase* o : objects) {
            ObjectList path = collectAncestors(o);
            if (topLevel) std::reverse(path.begin(), path.end());
            for (GraphicsBase* p : path)
                if (std::find(types.begin(), types.end(), lowerAscii(p->typeName)) != types.end()) {
                    found.push_back(p);
                    break;
                }
        }
    }
    setObjectsOutput(out[0], found);
}

void isgraphics(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (out.empty()) out.resize(1);
    std::string filterText;
    const std::string* filter = nullptr;
    bool filterUsable = true;
    if (in.size() == 2) {
        const int t = in[1]->type();
        const auto text = (t == ZA_CHAR || t == ZA_STRING) ? textOf(*in[1]) : std::nullopt;
        if (text) {
            filterText = *text;
            filter = &filterText;
        } else {
            filterUsable = false;
        }
    }
    const value_ptr& h = in[0];
    const int t = h->type();
    HandleRegistry& registry = HandleRegistry::instance();
    std::vector<char> flags;
    long rows = 1, cols = 1;
    if (t == ZA_CELL) {
        const std::vector<long> dims = internal::getDimVec(h);
        rows = dims.empty() ? 0 : dims[0];
        cols = dims.size() > 1 ? dims[1] : 1;
        const std::vector<value_ptr> elements = cellElements(h);
        const bool anyHandle =
            std::any_of(elements.begin(), elements.end(), [](const value_ptr& e) { return isHandleValue(e); });
        if (anyHandle) {
            if (std::any_of(elements.begin(), elements.end(), [](const value_ptr& e) { return isTextType(e->type()); }))
                msg::arg_error("句柄无效。");
            for (const value_ptr& e : elements) {
                if (e->type() == ZA_CELL) {
                    for (const value_ptr& inner : cellElements(e))
                        flags.push_back(inner->type() == ZA_STRUCT && structPasses(*inner, filter));
                } else if (e->type() == ZA_STRUCT) {
                    flags.push_back(structPasses(*e, filter));
                } else {
                    std::vector<std::int32_t> handles;
                    handlesFromArgument(*e, handles);
                    for (std::int32_t k : handles) flags.push_back(typeMatches(registry.find(k), filter));
                }
            }
            rows = 1;
            cols = static_cast<long>(flags.size());
        }
    } else if (t == ZA_STRUCT) {
        flags.push_back(structPasses(*h, filter));
    } else if (t == ZA_DOUBLE) {
        const std::vector<long> shape = shapeAsMatrix(h);
        rows = shape[0];
        cols = shape[1];
        for (double x : numbersOf(*h)) {
            std::int32_t k = 0;
            flags.push_back(wholeHandle(x, k) && typeMatches(registry.find(k), filter));
        }
    } else if (isNumericType(t) || t == ZA_CHAR || t == ZA_LOGICAL || t == ZA_STRING ||
               (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL)) {
        const std::vector<long> shape = shapeAsMatrix(h);
        rows = shape[0];
        cols = shape[1];
    }
    if (!filterUsable) flags.clear();
    out[0] = logicalValue(rows, cols, flags);
}

void ishandle(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    isgraphics(in, out);
}

void gobjects(inputs_t& in, outputs_t& out) {
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const char* const notVector = "输入的参数必须是数值标量或者数值向量。";
    const char* const notInteger = "输入维度必须是整数。";
    std::vector<long> dims;
    if (in.empty()) {
        dims = {1, 1};
    } else if (in.size() == 1) {
        za_obj integers;
        try {
            integers = in[0]->as_int_mat();
        } catch (const std::exception&) {
            msg::arg_error(notInteger);
        }
        const std::vector<long> shape = internal::getDimVec(in[0]);
        std::vector<double> values = numbersOf(integers);
        if (values.size() == 1) {
            dims = {static_cast<long>(values[0]), static_cast<long>(values[0])};
        } else if (shape.size() == 2 && ((shape[0] == 1 && shape[1] >= 1) || (shape[1] == 1 && shape[0] >= 1))) {
            for (double v : values) dims.push_back(static_cast<long>(v));
        } else {
            msg::arg_error(notVector);
        }
    } else {
        for (const value_ptr& arg : in) {
            if (!isNumericType(arg->type()) || numbersOf(*arg).size() != 1) {
                if (!isNumericType(arg->type()) || realParts(*arg).size() != 1) msg::arg_error(notVector);
            }
            long n = 0;
            try {
                n = arg->as_int();
            } catch (const std::exception&) {
                msg::arg_error(notInteger);
            }
            dims.push_back(n);
        }
    }
    for (long& d : dims) d = std::max(0L, d);
    long count = 1;
    for (long d : dims) count *= d;
    std::vector<std::shared_ptr<za_obj>> values;
    values.reserve(static_cast<std::size_t>(count));
    if (count > 0) {
        const GraphicsBase placeholder;
        for (long k = 0; k < count; ++k) {
            auto* s = new structure();
            values.push_back(std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s));
            makeHandleValue(s, &placeholder);
        }
    }
    if (out.empty()) out.resize(1);
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(dims, std::move(values)));
}

}  // namespace zelv::graph
