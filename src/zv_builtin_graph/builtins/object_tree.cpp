// allchild, ancestor, isgraphics, ishandle and gobjects: reading the object tree from the language,
// and the object-list arguments and outputs that the tree builtins share.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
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

// findobj and findall: conditions evaluated over search levels.
namespace zelv::graph {

namespace {

bool isTextValue(const za_obj& v) { return isTextType(v.type()) && textOf(v).has_value(); }

std::string lowerText(const za_obj& v) { return lowerAscii(textOf(v).value_or(std::string())); }

// Handles up to 9999 ascending first, then the larger ones descending.
bool searchOrderLess(const GraphicsBase* a, const GraphicsBase* b) {
    const std::int32_t x = a->handle, y = b->handle;
    if (x > 9999 && y > 9999) return x > y;
    return x < y;
}

// The texts a condition value stands for; false when it is no text value of any kind.
bool conditionTexts(const za_obj& v, std::vector<std::string>& texts, std::vector<long>& dims) {
    if (v.type() == ZA_STRING && v.has_payload()) {
        const auto& m = v.payload<matrix<std::string>>();
        for (long k = 0; k < m.size(); ++k) texts.push_back(m(k));
        dims = internal::getDimVec(std::make_shared<const za_obj>(v));
        return true;
    }
    if (v.type() == ZA_CHAR) {
        const auto text = textOf(v);
        if (!text) return false;
        texts.push_back(*text);
        dims = {1, 1};
        return true;
    }
    if (v.type() == ZA_CELL && v.has_payload()) {
        const auto& c = v.payload<cell_array>();
        for (long k = 0; k < c.size(); ++k) {
            const auto& e = c.data()(k);
            if (!e || !isTextValue(*e)) return false;
            texts.push_back(*textOf(*e));
        }
        dims = internal::getDimVec(std::make_shared<const za_obj>(v));
        return true;
    }
    return false;
}

bool valueMatches(const za_obj& given, const value_ptr& stored) {
    if (!stored) return false;
    const int t = given.type();
    if (isNumericType(t)) {
        if (stored->type() != ZA_DOUBLE || t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE) return false;
        if (internal::getDimVec(std::make_shared<const za_obj>(given)) != internal::getDimVec(stored)) return false;
        const std::vector<double> a = numbersOf(given), b = numbersOf(*stored);
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (!(a[k] == b[k])) return false;
        return true;
    }
    if (stored->type() != ZA_STRING || !stored->has_payload()) return false;
    std::vector<std::string> texts;
    std::vector<long> dims;
    if (!conditionTexts(given, texts, dims)) return false;
    const auto& m = stored->payload<matrix<std::string>>();
    if (dims != internal::getDimVec(stored) || static_cast<long>(texts.size()) != m.size()) return false;
    for (long k = 0; k < m.size(); ++k)
        if (!equalsIgnoringCase(texts[k], m(k))) return false;
    return true;
}

bool objectMatches(const GraphicsBase* o, const std::string& name, const za_obj* value) {
    if (!o->hasProperty(name)) return false;
    return !value || valueMatches(*value, o->getPropertyValue(name));
}

struct SearchState {
    bool haveResult = false;
    std::string pending;
    ObjectList result;
    std::unordered_set<std::int32_t> members;
    std::vector<std::int32_t> added;
    bool lastAdded = false;

    bool has(const GraphicsBase* o) const { return members.count(o->handle) != 0; }
    void join(GraphicsBase* o) {
        result.push_back(o);
        members.insert(o->handle);
        added.push_back(o->handle);
        lastAdded = true;
    }
    void leaveAll(const std::unordered_set<std::int32_t>& gone) {
        if (gone.empty()) return;
        ObjectList kept;
        for (GraphicsBase* o : result)
            if (!gone.count(o->handle)) kept.push_back(o);
            else members.erase(o->handle);
        result = std::move(kept);
    }
};

class Search {
public:
    Search(const ObjectList& level, std::size_t firstCondition) : level_(level), first_(firstCondition) {}

    ObjectList run(const std::vector<value_ptr>& args, bool cellMode) {
        SearchState state;
        std::size_t i = first_;
        while (i < args.size()) {
            const za_obj& a = *args[i];
            if (cellMode) {
                if (a.type() != ZA_CELL) {
                    ++i;
                    continue;
                }
                const std::vector<value_ptr> names = cellElements(args[i]);
                if (i + 1 < args.size()) {
                    const std::vector<value_ptr> values = cellElements(args[i + 1]);
                    for (std::size_t k = 0; k < names.size(); ++k) {
                        if (!isTextValue(*names[k]))
                            msg::arg_error("参数名称元胞数组中的元胞必须为非空的字符向量或字符串标量。");
                        if (k < values.size()) applyCondition(state, *textOf(*names[k]), values[k].get());
                        state.haveResult = true;
                    }
                    i += 2;
                } else {
                    for (std::size_t k = 0; k + 1 < names.size(); k += 2) {
                        applyCondition(state, *textOf(*names[k]), names[k + 1].get());
                        state.haveResult = true;
                    }
                    ++i;
                }
                continue;
            }
            if (a.type() == ZA_CELL) {
                applyGroup(state, args[i]);
                ++i;
            } else if (isTextValue(a)) {
                i = applyText(state, args, i);
            } else {
                msg::arg_error("无效的参数类型值。");
            }
        }
        finish(state);
        return state.haveResult ? state.result : level_;
    }

private:
    // Returns the index after what the text consumed.
    std::size_t applyText(SearchState& s, const std::vector<value_ptr>& args, std::size_t i) {
        const std::string word = lowerText(*args[i]);
        const bool hasNext = i + 1 < args.size();
        if (word == "-and" || word == "-or" || word == "-xor" || word == "-not") {
            s.pending = word;
            return i + 1;
        }
        if (word == "-property") {
            if (!hasNext) return i + 1;
            if (!isTextValue(*args[i + 1])) msg::arg_error("属性名错误。");
            if (s.pending == "-or") s.added.clear();
            applyCondition(s, *textOf(*args[i + 1]), nullptr);
            s.haveResult = true;
            s.pending.clear();
            return i + 2;
        }
        if (word == "flat" && i == first_) {
            s.haveResult = false;
            s.pending.clear();
            return i + 1;
        }
        if (word == "-depth") {
            if (!hasNext) msg::arg_error("-depth 必须后跟数值标量搜索深度。");
            if (!isNumericType(args[i + 1]->type())) msg::arg_error("depth 属性值输入错误。");
            s.pending.clear();
            s.lastAdded = false;
            return i + 2;
        }
        if (!hasNext) msg::arg_error("参数-值对组不完整。");
        if (s.pending == "-or") s.added.clear();
        applyCondition(s, *textOf(*args[i]), args[i + 1].get());
        s.haveResult = true;
        s.pending.clear();
        return i + 2;
    }

    // value null: a presence test.
    void applyCondition(SearchState& s, const std::string& name, const za_obj* value) {
        s.lastAdded = false;
        const std::string& op = s.pending;
        std::unordered_set<std::int32_t> gone;
        for (GraphicsBase* o : level_) {
            const bool match = objectMatches(o, name, value);
            const bool in = s.has(o);
            if (op.empty() || op == "-and") {
                if (!s.haveResult) {
                    if (match && !in) s.join(o);
                } else if (!match && in) {
                    gone.insert(o->handle);
                }
            } else if (op == "-or") {
                if (match && !in) s.join(o);
            } else if (op == "-xor") {
                if (match && !in) s.join(o);
                else if (match && in) gone.insert(o->handle);
            } else if (op == "-not") {
                if (match && in) gone.insert(o->handle);
                else if (!match && !in) s.join(o);
            }
        }
        s.leaveAll(gone);
    }

    void applyGroup(SearchState& s, const value_ptr& cell) {
        const std::vector<value_ptr> elements = cellElements(cell);
        if (elements.empty()) return;
        SearchState sub;
        std::size_t i = 0;
        while (i < elements.size()) {
            if (elements[i]->type() == ZA_CELL) {
                applyGroup(sub, elements[i]);
                ++i;
            } else if (isTextValue(*elements[i])) {
                i = applyText(sub, elements, i);
            } else {
                ++i;
            }
        }
        finish(sub);
        const ObjectList& group = sub.result;
        const std::string& op = s.pending;
        std::vector<std::int32_t> joined;
        const auto joinOne = [&](GraphicsBase* o) {
            s.join(o);
            joined.push_back(o->handle);
        };
        if ((op.empty() || op == "-and") && s.haveResult) {
            ObjectList kept;
            for (GraphicsBase* o : group)
                if (s.has(o)) kept.push_back(o);
            s.result = kept;
            s.members.clear();
            for (GraphicsBase* o : kept) {
                s.members.insert(o->handle);
                joined.push_back(o->handle);
            }
            s.lastAdded = true;
        } else if (op.empty() || op == "-and" || op == "-or") {
            for (GraphicsBase* o : group)
                if (!s.has(o)) joinOne(o);
        } else if (op == "-xor") {
            std::unordered_set<std::int32_t> gone;
            for (GraphicsBase* o : group)
                if (s.has(o)) gone.insert(o->handle);
            for (GraphicsBase* o : group)
                if (!s.has(o) && !gone.count(o->handle)) joinOne(o);
            s.leaveAll(gone);
        } else if (op == "-not") {
            std::unordered_set<std::int32_t> inGroup;
            for (GraphicsBase* o : group) inGroup.insert(o->handle);
            s.leaveAll(inGroup);
            if (!s.haveResult)
                for (GraphicsBase* o : level_)
                    if (!inGroup.count(o->handle) && !s.has(o)) joinOne(o);
            if (!group.empty()) joined.insert(joined.end(), sub.added.begin(), sub.added.end());
        }
        if (op == "-or" || op == "-xor")
            s.added = joined;
        else
            s.added.insert(s.added.end(), joined.begin(), joined.end());
        s.pending.clear();
        if (sub.haveResult) s.haveResult = true;
    }

    void finish(SearchState& s) {
        if (s.pending == "-not" && s.lastAdded)
            s.leaveAll(std::unordered_set<std::int32_t>(s.added.begin(), s.added.end()));
        if (s.pending == "-or") {
            for (GraphicsBase* o : level_)
                if (!s.has(o)) s.join(o);
        } else if (s.pending == "-xor") {
            const std::unordered_set<std::int32_t> added(s.added.begin(), s.added.end());
            std::unordered_set<std::int32_t> gone;
            std::vector<GraphicsBase*> joining;
            for (GraphicsBase* o : level_) {
                if (s.has(o)) {
                    if (added.count(o->handle)) gone.insert(o->handle);
                } else {
                    joining.push_back(o);
                }
            }
            s.leaveAll(gone);
            for (GraphicsBase* o : joining) s.join(o);
        }
    }

    const ObjectList& level_;
    std::size_t first_;
};

int depthOf(const za_obj& v) {
    const std::vector<double> values = v.type() == ZA_COMPLEX_DOUBLE || v.type() == ZA_COMPLEX_SINGLE ? realParts(v) : numbersOf(v);
    if (values.size() != 1) msg::arg_error("-depth 必须后跟数值标量搜索深度。");
    const double d = values[0];
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int>(std::round(d));
}

}  // namespace

void findobj(inputs_t& in, outputs_t& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    HandleRegistry& registry = HandleRegistry::instance();
    const std::vector<value_ptr> args(in.begin(), in.end());
    ObjectList start;
    std::size_t first = 0;
    const auto rootStart = [&] { start.push_back(&registry.root(false)); };
    if (args.empty()) {
        rootStart();
    } else if (args[0]->type() == ZA_CELL) {
        const std::vector<value_ptr> elements = cellElements(args[0]);
        bool anyHandle = false, anyText = false, anyNumber = false;
        for (const value_ptr& e : elements) {
            if (isHandleValue(e)) anyHandle = true;
            else if (isNumericType(e->type())) anyNumber = true;
            else if (isTextType(e->type())) anyText = true;
        }
        if (anyHandle && anyText) msg::arg_error("句柄无效。");
        if (elements.empty() || anyHandle || (!anyText && anyNumber)) {
            for (const value_ptr& e : elements)
                if (isHandleValue(e) || isNumericType(e->type())) objectsFromArgument(*e, start);
            first = 1;
        } else {
            rootStart();
        }
    } else if (isHandleValue(args[0]) || isNumericType(args[0]->type())) {
        objectsFromArgument(*args[0], start);
        first = 1;
    } else {
        rootStart();
    }
    ObjectList found;
    if (start.empty()) {
        setObjectsOutput(out[0], found);
        return;
    }
    // The option scan over every condition argument.
    int depth = -1;
    bool cellMode = first < args.size() && args[first]->type() == ZA_CELL;
    bool mismatch = false;
    const za_obj* lastCell = nullptr;
    long pendingNames = -1;
    for (std::size_t i = first; i < args.size(); ++i) {
        const za_obj& a = *args[i];
        if (isTextValue(a)) {
            cellMode = false;
            const std::string word = lowerText(a);
            if (word == "-depth") {
                if (i + 1 >= args.size()) msg::arg_error("-depth 必须后跟数值标量搜索深度。");
                if (!isNumericType(args[i + 1]->type())) msg::arg_error("depth 属性值输入错误。");
                depth = depthOf(*args[i + 1]);
            } else if (word == "flat" && i == first) {
                depth = 0;
            }
        } else if (cellMode && a.type() == ZA_CELL) {
            const long n = a.payload<cell_array>().size();
            if (pendingNames < 0) {
                pendingNames = n;
                lastCell = &a;
            } else {
                if (pendingNames != n) mismatch = true;
                pendingNames = -1;
                lastCell = nullptr;
            }
        }
    }
    if (cellMode) {
        if (mismatch) msg::arg_error("参数元胞/值元胞对组中的大小不匹配。");
        if (lastCell) {
            const auto& c = lastCell->payload<cell_array>();
            if (c.size() % 2) msg::arg_error("参数-值对组不完整。");
            for (long k = 0; k < c.size(); k += 2)
                if (!c.data()(k) || !isTextValue(*c.data()(k))) msg::arg_error("参数/值对组参数无效。");
        }
    }
    std::vector<ObjectList> levels{start};
    for (GraphicsBase* s : start) {
        ObjectList& level = levels.emplace_back();
        if (depth != 0) collectDescendants(ObjectList{s}, depth < 0 ? -1 : depth, 0, level);
    }
    for (std::size_t k = 0; k < levels.size(); ++k) {
        ObjectList result = args.empty() ? levels[k] : Search(levels[k], first).run(args, cellMode);
        if (k > 0) std::stable_sort(result.begin(), result.end(), searchOrderLess);
        found.insert(found.end(), result.begin(), result.end());
    }
    setObjectsOutput(out[0], found);
}

void findall(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in[0]->type() == ZA_STRUCT && !isHandleValue(in[0])) {
        std::int32_t h = -1;
        if (!selfIdOfStruct(*in[0], h)) msg::arg_error("输入参数必须是有效的图形句柄。");
    }
    ObjectList start;
    objectsFromArgument(*in[0], start);
    ObjectList found;
    for (GraphicsBase* s : start) {
        ObjectList level{s};
        collectDescendants(ObjectList{s}, -1, 0, level);
        ObjectList kept;
        for (GraphicsBase* o : level) {
            bool ok = true;
            for (std::size_t p = 1; ok && p < in.size(); p += 2) {
                if (!isTextValue(*in[p]) || p + 1 >= in.size()) msg::arg_error("传递给 findall 的参数-值对组无效。");
                ok = objectMatches(o, *textOf(*in[p]), in[p + 1].get());
            }
            if (ok) kept.push_back(o);
        }
        std::stable_sort(kept.begin(), kept.end(), searchOrderLess);
        found.insert(found.end(), kept.begin(), kept.end());
    }
    if (out.empty()) out.resize(1);
    setObjectsOutput(out[0], found);
}

}  // namespace zelv::graph
