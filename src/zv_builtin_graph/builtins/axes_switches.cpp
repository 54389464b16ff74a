// The on/off switches of axes: the outline box (box), hidden mesh faces (hidden) and grid lines
// (grid). All three take an axes first or work on the current axes, made when missing.
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/appearance_builtins.hpp"
#include "builtins/axes_builtins.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// Switches the outline, the grid lines or the see-through state of mesh faces for one axes. Each
// builtin resolves the target and the index of its optional word in the same way, then turns the
// word, or its absence, into property writes. A missing word means toggle, so the current property
// values decide the result. Changes end in a refresh of the axes and a post of its parent, in that
// order.
const char* const twoArguments = "当指定了 2 个输入参数时，第一个参数必须为坐标区。";

// The axes a switch works on, and the index of its word argument (1 after an axes, else 0).
GraphicsBase* switchTarget(const inputs_t& in, std::size_t& wordIndex) {
    const bool handleGiven = !in.empty() && isAxesValue(in[0]);
    wordIndex = handleGiven ? 1 : 0;
    GraphicsBase* target = resolveAxes(handleGiven ? in[0].get() : nullptr, false);
    if (!target) msg::arg_error("图形句柄不存在。");
    return target;
}

// box and grid need exactly one output slot, even when no result is wanted; they test that
// separately with noOutputWanted.
void checkSwitchOutputs(const outputs_t& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

// The word after the target; empty for a toggle. `asText` reads a value that is no text.
template <class AsText>
std::string switchWord(const inputs_t& in, std::size_t wordIndex, AsText asText) {
    if (in.size() > wordIndex + 1) msg::arg_error(twoArguments);
    if (in.size() == wordIndex) return {};
    const std::string word = asText(*in[wordIndex]);
    // An empty text is refused because an empty result already stands for "no word given" and
    // would act as a toggle.
    if (word.empty()) msg::arg_error("输入参数无效。");
    return word;
}

void finish(GraphicsBase* target) {
    target->refresh();
    CallBack::instance().post(target->parent, -1, -1);
}

const value_ptr& onText() {
    // Built on first use and then shared by later writes, as is its counterpart below.
    static const value_ptr v = charText("on");
    return v;
}
const value_ptr& offText() {
    static const value_ptr v = charText("off");
    return v;
}

bool sameColour(const value_ptr& a, const value_ptr& b) {
    if (!a || !b || !isNumericClass(a->type()) || !isNumericClass(b->type())) return false;
    // Both sides are converted to double so that colours of different numeric types can be
    // compared. The comparison is exact and covers the first three elements.
    const value_ptr da = internal::matrix_numeric_cast(a, ZA_DOUBLE), db = internal::matrix_numeric_cast(b, ZA_DOUBLE);
    if (!da || !db) return false;
    const std::vector<double> x = numbersOf(*da), y = numbersOf(*db);
    if (x.size() < 3 || y.size() < 3) return false;
    return x[0] == y[0] && x[1] == y[1] && x[2] == y[2];
}

bool textEquals(const value_ptr& v, const char* word) {
    if (!v) return false;
    const auto t = textOf(*v);
    return t && equalsIgnoringCase(*t, word);
}

}  // namespace

value_ptr charText(const std::string& text) { return std::make_shared<const za_obj>(text.c_str(), ZA_CHAR); }

void toggleOnOff(GraphicsBase* object, const std::string& name) {
    object->setProperty(name, equalsIgnoringCase(object->getStringProperty(name), "on") ? offText() : onText());
}

void box(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    checkSwitchOutputs(out);
    std::size_t wordIndex = 0;
    GraphicsBase* axes = switchTarget(in, wordIndex);
    if (!noOutputWanted(out)) msg::arg_error("输出参数过多");
    const std::string word = switchWord(in, wordIndex, [](const za_obj& v) { return v.as_string(); });
    // The comparison is case-sensitive, so "ON" is refused here although hidden accepts it.
    if (!word.empty() && word != "on" && word != "off") msg::arg_error("输入参数无效。只支持无参数或'on'/'off'");
    if (axes->typeName == "HeatmapChart") msg::arg_error("类 HeatmapChart 的属性 Box 无法识别。");
    if (axes->typeName == "PieChart") msg::arg_error("类 PieChart 的属性 Box 无法识别。");
    if (word.empty())
        toggleOnOff(axes, "Box");
    else
        axes->setProperty("Box", charText(word));
    finish(axes);
}

// The word is checked first and then mapped to the properties of the axes type: three directions
// for Cartesian axes, two for polar axes and a single one for heat maps. Any other type that gets
// this far has no property changed and is just refreshed.
void grid(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    checkSwitchOutputs(out);
    std::size_t wordIndex = 0;
    GraphicsBase* axes = switchTarget(in, wordIndex);
    if (!noOutputWanted(out)) msg::arg_error("输出参数过多");
    const std::string word = switchWord(in, wordIndex, [](const za_obj& v) {
        const auto t = textOf(v);
        if (!t) msg::arg_error("输入参数无效。");
        return *t;
    });
    if (!word.empty() && word != "minor" && word != "on" && word != "off")
        msg::arg_error("输入参数无效。只支持无参数或 'minor'/'on'/'off'");
    const std::string& type = axes->typeName;
    if (equalsIgnoringCase(type, "PieChart")) msg::arg_error("不支持将 grid 与 piechart 结合使用。");

    if (equalsIgnoringCase(type, "Axes") || equalsIgnoringCase(type, "UIAxes")) {
        static const char* const majors[] = {"XGrid", "YGrid", "ZGrid"};
        static const char* const minors[] = {"XMinorGrid", "YMinorGrid", "ZMinorGrid"};
        static const char* const scales[] = {"XScale", "YScale", "ZScale"};
        const auto logScale = [&](int k) { return equalsIgnoringCase(axes->getStringProperty(scales[k]), "log"); };
        if (word.empty()) {
            // Each direction flips by itself: with XGrid on and YGrid off, the result is XGrid off
            // and YGrid on.
            for (const char* p : majors) toggleOnOff(axes, p);
            // A plain toggle touches the minor lines of logarithmic directions and leaves those of
            // linear ones alone.
            for (int k = 0; k < 3; ++k)
                if (logScale(k)) toggleOnOff(axes, minors[k]);
        } else if (word == "minor") {
            for (const char* p : minors) toggleOnOff(axes, p);
        } else if (word == "on") {
            for (const char* p : majors) axes->setProperty(p, onText());
            // Stored as they are: the axes' own reactions to a minor grid do not run here.
            for (int k = 0; k < 3; ++k)
                if (logScale(k)) axes->GraphicsBase::setProperty(minors[k], onText());
        } else {
            for (const char* p : majors) axes->setProperty(p, offText());
            // Turning off clears the minor lines whatever the scale, so lines switched on earlier
            // by "minor" go as well.
            for (const char* p : minors) axes->setProperty(p, offText());
        }
    } else if (equalsIgnoringCase(type, "PolarAxes")) {
        if (word.empty()) {
            toggleOnOff(axes, "ThetaGrid");
            toggleOnOff(axes, "RGrid");
        } else if (word == "minor") {
            toggleOnOff(axes, "ThetaMinorGrid");
            toggleOnOff(axes, "RMinorGrid");
        } else {
            const value_ptr& v = word == "on" ? onText() : offText();
            for (const char* p : {"ThetaGrid", "RGrid"}) axes->setProperty(p, v);
            // "on" leaves the polar minor lines as they are, while "off" clears them too.
            if (word == "off")
                for (const char* p : {"ThetaMinorGrid", "RMinorGrid"}) axes->setProperty(p, v);
        }
    } else if (equalsIgnoringCase(type, "HeatmapChart")) {
        if (word == "minor") msg::arg_error("将 grid 与 heatmap 结合使用时，指定的选项无效。");
        if (word.empty())
            toggleOnOff(axes, "GridVisible");
        else
            axes->setProperty("GridVisible", word == "on" ? onText() : offText());
    }
    finish(axes);
}

// Works through the FaceColor of the surfaces and patches in the axes: "on" fills faces that read
// "none" with the background colour, and "off" turns faces of exactly that colour into "none".
// Faces of any other colour are left alone.
void hidden(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    std::size_t wordIndex = 0;
    GraphicsBase* axes = switchTarget(in, wordIndex);
    if (in.size() > wordIndex + 1) msg::arg_error(twoArguments);
    // Stands for "not decided yet". An unknown word or a non-text value keeps it, and it is also
    // what the caller gets back when no child matches.
    std::string state = "tog";
    if (in.size() > wordIndex) {
        if (const auto t = textOf(*in[wordIndex])) {
            if (equalsIgnoringCase(*t, "on")) state = "on";
            if (equalsIgnoringCase(*t, "off")) state = "off";
        }
    }
    HandleRegistry& registry = HandleRegistry::instance();
    const std::vector<std::int32_t> children = axes->children;
    const GraphicsBase* parent = registry.find(axes->parent);
    value_ptr background = axes->getPropertyValue("Color");
    if (!background) throw std::invalid_argument(formatText("类 %s  的属性 Color 无法识别。", axes->typeName));
    std::vector<PropertyWrite> writes;
    if (!children.empty()) {
        // An axes without a colour of its own shows what lies behind it, so the parent's colour
        // serves as the background when there is one.
        if (textEquals(background, "none") && parent)
            if (const value_ptr c = parent->getPropertyValue("Color")) background = c;
        for (std::int32_t h : children) {
            GraphicsBase* child = registry.find(h);
            if (!child || !(equalsIgnoringCase(child->typeName, "Surface") || equalsIgnoringCase(child->typeName, "Patch")))
                continue;
            const value_ptr face = child->getPropertyValue("FaceColor");
            if ((state == "on" || state == "tog") && textEquals(face, "none")) {
                writes.push_back({child, "FaceColor", background});
                // The first matching child settles the direction for the rest. With faces "none",
                // background colour, "none", a toggle becomes "on", fills the first and third and
                // skips the second.
                state = "on";
            }
            if ((state == "off" || state == "tog") && sameColour(face, background)) {
                writes.push_back({child, "FaceColor", charText("none")});
                state = "off";
            }
        }
    }
    // The writes are collected first and applied together, so a setter that throws leaves no child
    // changed while others are not.
    writeAllOrNone(writes);
    if (out.size() == 1 && !noOutputWanted(out))
        out[0] = std::make_shared<za_obj>(std::vector<std::string>{state}, 1L, 1L);
    // Without a matching face nothing was written, and the refresh and figure update are skipped.
    if (!writes.empty()) finish(axes);
}

}  // namespace zelv::graph
