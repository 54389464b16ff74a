// figure, gcf, gca and gco: the entry points into the object tree.
#include <string>

#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// The figure a positional argument names: a live figure's handle value, or a Number (a new
// figure when none carries it).
Figure& figureFromArgument(const value_ptr& arg) {
    // findFigure yields null for a handle whose object is gone, so such a value drops through to
    // the number path instead of failing here.
    HandleRegistry& registry = HandleRegistry::instance();
    // A handle of an object that is gone is no figure value; it fails as a number below.
    if (isHandleValue(arg) && isFigureValue(arg))
        if (Figure* f = registry.findFigure(handleOfValue(*arg))) return *f;
    long n = 0;
    try {
        n = arg->as_int();
    } catch (const std::exception&) {
        msg::arg_error("参数必须为图窗句柄或正整数标量。");
    }
    // The range is checked while n is still a long: 0x7fffffff is the largest int, so the casts to
    // int below cannot change the number.
    if (n < 1 || n > 0x7fffffff) msg::arg_error("参数必须为图窗句柄或正整数标量。");
    const std::int32_t h = registry.figureHandleOfNumber(static_cast<int>(n));
    // The handle derived from the number may belong to an object of another kind. The type name
    // test is what makes the static_cast at the end valid.
    GraphicsBase* held = registry.find(h);
    if (!held) return *new Figure(static_cast<int>(n), 0);
    if (held->typeName != "Figure") throw std::invalid_argument(formatTextInt("ID %d 已被占用。", h));
    return static_cast<Figure&>(*held);
}

// The text of the last value given for a name (spelled exactly so) among the trailing pairs.
std::string trailingPairText(const inputs_t& in, const char* name) {
    std::string found;
    // An odd argument count means a leading positional argument: with 3 arguments the pairs start
    // at index 1, with 4 at index 0. A later pair overwrites an earlier one, and a value that is
    // not a single text resets the result to empty.
    for (std::size_t pos = in.size() % 2; pos + 1 < in.size(); pos += 2) {
        const auto n = textOf(*in[pos]);
        if (!n || *n != name) continue;
        std::vector<std::string> list;
        found = toStringList(in[pos + 1], list) && list.size() == 1 ? list[0] : std::string();
    }
    return found;
}

void writeEmptyStruct(std::shared_ptr<za_obj>& slot) {
    slot = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), new structure(1, 1));
}

}  // namespace

// A null slot counts as wanted: only an empty list, or a void object whose flag has its lowest bit
// set, means no output.
bool noOutputWanted(const outputs_t& out) {
    return out.empty() || (out[0] && out[0]->type() == ZA_VOID && (out[0]->payload<za_void_flag>() & 1));
}

void figure(inputs_t& in, outputs_t& out) {
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // Before the values are checked: the schema refuses DockControls of its own.
    if (equalsIgnoringCase(trailingPairText(in, "DockControls"), "off") &&
        equalsIgnoringCase(trailingPairText(in, "WindowStyle"), "docked"))
        msg::arg_error("WindowStyle 属性值为 'docked' ,不可将DockControls的值设置为 'off' 。");
    NameValueMap pairs;
    // Goes in as the argument count and comes back as the number of leading arguments that are not
    // pairs. After an unknown property it is read as the index just past the offending pair, hence
    // the name at positional - 2.
    std::size_t positional = in.size();
    const std::vector<value_ptr> args(in.begin(), in.end());
    if (applyNameValuePairs(args, "Figure", positional, pairs) == PropertyCheck::UnknownProperty) {
        const auto name = textOf(*args[positional - 2]);
        throw std::invalid_argument(formatText("Figure 的属性 %s 无法识别。", name ? *name : std::string()));
    }
    if (positional > 1) msg::arg_error("参数的数目不正确。");
    Figure* target = nullptr;
    if (positional == 1) {
        target = &figureFromArgument(in[0]);
        // Runs before the pairs are stored, so a Visible pair in the same call still has the last
        // word.
        target->setProperty("Visible", textValue("on"));
    } else {
        target = new Figure(0);
    }
    // Follows the order list rather than the map, since the result can depend on which property is
    // set first.
    for (const std::string& name : pairs.order) target->setProperty(name, pairs.entries.at(name));
    HandleRegistry::instance().root(false).currentChild = target->handle;
    if (!noOutputWanted(out)) out[0] = handleValueOf(*target);
    // Set before the post so that the queued update finds the flag.
    target->raiseOnShow = true;
    CallBack::instance().post(target->handle, -1, -1);
}

void gcf(inputs_t& in, outputs_t& out) {
    if (!in.empty()) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // currentFigure makes a figure when there is none and reports it here. A figure that already
    // existed is only read, so no update is queued for it.
    bool created = false;
    Figure& f = currentFigure(created, false);
    if (out.empty()) out.resize(1);
    out[0] = handleValueOf(f);
    if (created) CallBack::instance().post(f.handle, -1, -1);
}

// The pointer built here has an empty owner, so dropping it never deletes the handle. A null
// handle becomes a null argument, the same one gca passes to ask for the current axes.
GraphicsBase* resolveAxes(const za_obj* handle, bool applyNextPlot, bool* created) {
    // Not owned: the caller's argument outlives the call.
    const value_ptr argument = handle ? value_ptr(value_ptr(), handle) : value_ptr();
    return getAxes(argument, "Axes", applyNextPlot, created);
}

void gca(inputs_t& in, outputs_t& out) {
    if (!in.empty()) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    GraphicsBase* axes = getAxes(nullptr, "Axes", false);
    if (out.empty()) out.resize(1);
    out[0] = handleValueOf(*axes);
    // getAxes was called without a created flag, so gca cannot tell whether something was made and
    // posts the current figure on every call.
    bool created = false;
    CallBack::instance().post(currentFigure(created, false).handle, -1, -1);
}

void gco(inputs_t& in, outputs_t& out) {
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const GraphicsBase* object = nullptr;
    bool post = false;
    if (in.empty()) {
        bool created = false;
        object = currentObjectOfFigure(currentFigure(created, false));
        post = created;
    } else {
        if (!isFigureValue(in[0])) msg::arg_error("输入参数无效，必须为图窗结构体或 cell 标量结构体句柄。");
        const Figure* f = HandleRegistry::instance().findFigure(handleOfValue(*in[0]));
        // A figure that is no longer registered gives a null object, and the result stays an empty
        // struct.
        object = f ? currentObjectOfFigure(*f) : nullptr;
        post = true;
    }
    if (out.empty()) out.resize(1);
    // Written first, so the caller gets a 1-by-1 struct even without a current object. An object
    // found is then filled into this same struct.
    writeEmptyStruct(out[0]);
    if (object) makeHandleValue(&out[0]->payload<structure>(), object);
    if (post) {
        bool created = false;
        CallBack::instance().post(currentFigure(created, false).handle, -1, -1);
    }
}

}  // namespace zelv::graph
