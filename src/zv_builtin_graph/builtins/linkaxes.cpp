// linkaxes: groups cartesian axes whose x, y or z limits follow one another, or ungroups them.
// The builtin sets up the link state and the first common range; the axes pass later changes on.
#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/axes_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

const char* const noAxes = "至少输入一个有效的 Axes 坐标区对象。";
const char* const notCartesian = "输入的坐标区必须为笛卡尔坐标区。";
const char* const badDimensions = "第二个参数必须为 'off' 或者 'x'、'y'、'z' 的单个字符或组合字符。";

bool exactlyCartesian(const GraphicsBase* o) { return o && (o->typeName == "Axes" || o->typeName == "UIAxes"); }

Axes* cartesianAxesOf(std::int32_t handle) {
    GraphicsBase* o = HandleRegistry::instance().find(handle);
    if (!exactlyCartesian(o)) msg::arg_error(notCartesian);
    auto* axes = dynamic_cast<Axes*>(o);
    if (!axes) msg::arg_error(notCartesian);
    return axes;
}

void collectCartesianAxes(const value_ptr& value, std::vector<Axes*>& axes) {
    if (value->type() == ZA_CELL) {
        const std::vector<value_ptr> elements = cellElements(value);
        if (elements.empty()) msg::arg_error("必须至少存在一个有效坐标区。");
        for (const value_ptr& e : elements) collectCartesianAxes(e, axes);
        return;
    }
    if (value->type() == ZA_STRUCT) {
        axes.push_back(cartesianAxesOf(handleOfValue(*value)));
        return;
    }
    std::vector<std::int32_t> handles;
    try {
        handlesFromArgument(*value, handles);
    } catch (const std::exception&) {
        msg::arg_error(noAxes);
    }
    for (std::int32_t h : handles) axes.push_back(cartesianAxesOf(h));
}

// Letters x, y and z (either case) as limit names; others skipped, or refused with `strict`.
void scanLetters(const std::string& text, bool strict, bool noRepeats, std::vector<std::string>& dims) {
    for (char c : text) {
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u != 'X' && u != 'Y' && u != 'Z') {
            if (strict) msg::arg_error(badDimensions);
            continue;
        }
        const std::string name = std::string(1, u) + "Lim";
        if (noRepeats && std::find(dims.begin(), dims.end(), name) != dims.end()) msg::arg_error(badDimensions);
        dims.push_back(name);
    }
}

// The limit names to link; false asks for unlinking only.
bool parseDimensions(const value_ptr& arg, std::vector<std::string>& dims) {
    const int type = arg->type();
    if (type == ZA_CHAR || type == ZA_STRING) {
        long n = 1;
        for (long d : internal::getDimVec(arg)) n *= d;
        if (n == 0) return false;
        if (type == ZA_STRING && n > 1) {
            scanLetters(arg->payload<matrix<std::string>>()(0), false, false, dims);
            return !dims.empty();
        }
        const auto text = textOf(*arg);
        if (!text) msg::arg_error(badDimensions);
        if (equalsIgnoringCase(*text, "off")) return false;
        scanLetters(*text, true, type == ZA_CHAR, dims);
        return true;
    }
    if (type == ZA_CELL) {
        const std::vector<value_ptr> elements = cellElements(arg);
        if (elements.empty()) return false;
        if (!arg->is_cell_of_char_vector()) msg::arg_error("元胞元素必须为字符数组。");
        const std::string first = textOf(*elements[0]).value_or(std::string());
        if (equalsIgnoringCase(first, "off")) return false;
        scanLetters(first, false, false, dims);
        return !dims.empty();
    }
    msg::arg_error(badDimensions);
}

void clearLinks(Axes& a) {
    a.links.axes.clear();
    a.links.values.clear();
    for (bool& f : a.links.force) f = false;
}

void linkAxesLimits(const std::vector<Axes*>& axes, const std::vector<std::string>& dims) {
    std::vector<std::pair<std::string, value_ptr>> common;
    for (const std::string& p : dims) {
        double lo = std::numeric_limits<double>::max(), hi = -std::numeric_limits<double>::infinity();
        for (const Axes* a : axes) {
            const std::vector<double> v = a->getDoubleVectorProperty(p);
            if (v.size() < 2) continue;
            if (v[0] < lo) lo = v[0];
            if (v[1] > hi) hi = v[1];
        }
        const value_ptr range = rowValue({lo, hi});
        const auto it = std::find_if(common.begin(), common.end(), [&](const auto& e) { return e.first == p; });
        if (it != common.end())
            it->second = range;
        else
            common.emplace_back(p, range);
    }
    for (Axes* a : axes) {
        a->links.values = common;
        for (const Axes* b : axes)
            if (b != a) a->links.axes.push_back(b->handle);
    }
    Axes* first = axes.front();
    for (const auto& [name, range] : common) first->setProperty(name, range);
    first->refresh();
    CallBack::instance().post(first->parent, -1, -1);
}

}  // namespace

void linkaxes(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    HandleRegistry& registry = HandleRegistry::instance();
    std::vector<Axes*> axes;
    if (in.empty()) {
        const Figure* figure = registry.findFigure(registry.root(false).currentChild);
        if (!figure) msg::arg_error(noAxes);
        for (std::int32_t h : figure->children) {
            GraphicsBase* o = registry.find(h);
            if (o && (o->typeName == "Axes" || equalsIgnoringCase(o->typeName, "UIAxes")))
                if (auto* a = dynamic_cast<Axes*>(o)) axes.push_back(a);
        }
    } else {
        collectCartesianAxes(in[0], axes);
    }
    if (axes.empty()) msg::arg_error(noAxes);
    std::vector<std::string> dims{"XLim", "YLim", "ZLim"};
    bool link = true;
    if (in.size() == 2) {
        dims.clear();
        link = parseDimensions(in[1], dims);
    }
    if (axes.size() == 1) return;
    std::vector<Axes*> distinct;
    for (Axes* a : axes)
        if (std::find(distinct.begin(), distinct.end(), a) == distinct.end()) distinct.push_back(a);
    for (Axes* a : distinct) {
        if (a->links.axes.empty()) continue;
        for (std::int32_t h : a->links.axes)
            if (auto* partner = dynamic_cast<Axes*>(registry.find(h))) clearLinks(*partner);
        clearLinks(*a);
    }
    if (link) linkAxesLimits(distinct, dims);
}

}  // namespace zelv::graph
