// listfonts, fontname and fontsize. The two setters share one routine: the targets and all their
// descendants, every object checked before the first store, then one relayout per axes and one
// update per figure.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/appearance_builtins.hpp"
#include "builtins/axes_builtins.hpp"
#include "objects/colorbar_object.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/legend_object.hpp"
#include "objects/marker_objects.hpp"
#include "objects/property_map.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// Stored for the word "default" and also in place of a font that is not installed.
constexpr char defaultFont[] = "JetBrains Mono";
// 2 to the power -52. Sizes and scales below it are refused, which lets applyFontSize read 0 as
// "not given".
constexpr double smallest = 0x1p-52;

std::vector<std::string> systemFontFamilies() {
    FcPattern* pattern = FcPatternCreate();
    // Each step runs only if the one before it gave a pointer, so a single null test on fonts
    // covers all three. The empty pattern matches every font, and the object set limits the
    // listing to the family names.
    FcObjectSet* set = pattern ? FcObjectSetBuild(FC_FAMILY, nullptr) : nullptr;
    FcFontSet* fonts = set ? FcFontList(nullptr, pattern, set) : nullptr;
    if (!fonts) {
        // Released before the error is raised, because arg_error does not come back to the cleanup
        // at the end.
        if (set) FcObjectSetDestroy(set);
        if (pattern) FcPatternDestroy(pattern);
        msg::arg_error("获取系统字体失败");
    }
    std::vector<std::string> names;
    for (int k = 0; k < fonts->nfont; ++k) {
        FcChar8* family = nullptr;
        // Index 0 takes the first family name of a font. The pointer refers to memory of the
        // pattern, so the text is copied into names before the font set is destroyed.
        if (FcPatternGetString(fonts->fonts[k], FC_FAMILY, 0, &family) == FcResultMatch && family)
            names.emplace_back(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(set);
    FcPatternDestroy(pattern);
    return names;
}

// The axes a legend, colour bar or bubble legend is attached to; -1 for every other object.
std::int32_t hostAxesHandle(const GraphicsBase* object) {
    // The three classes are tested by their real type, because they keep the handle of their axes
    // in differently named fields.
    if (const auto* legend = dynamic_cast<const LegendObject*>(object)) return legend->axesHandle;
    if (const auto* bar = dynamic_cast<const ColorBarObject*>(object)) return bar->hostAxes;
    if (const auto* bubbles = dynamic_cast<const BubbleLegendObject*>(object)) return bubbles->axesHandle;
    return -1;
}

void checkOutputs(const outputs_t& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // The one slot must be present and marked as unwanted, so the setters run only as statements.
    if (!noOutputWanted(out)) msg::arg_error("输出参数过多");
}

// The handles a target argument names; throws for a value that names no registered objects.
void targetHandles(const value_ptr& arg, std::vector<std::int32_t>& handles) {
    const auto structHandle = [&](const za_obj& v) {
        if (!isHandleStruct(v)) msg::arg_error("输入参数必须是有效的图形句柄。");
        handles.push_back(handleOfValue(v));
    };
    if (arg->type() == ZA_CELL) {
        // Numeric handles are gathered apart and appended after the loop. A cell holding a number,
        // a handle struct and another number therefore gives the struct's handle first, then the
        // two numbers.
        std::vector<std::int32_t> numeric;
        for (const value_ptr& e : cellElements(arg)) {
            if (e->type() == ZA_STRUCT)
                structHandle(*e);
            else
                handlesFromArgument(*e, numeric);
        }
        handles.insert(handles.end(), numeric.begin(), numeric.end());
    } else if (arg->type() == ZA_STRUCT) {
        structHandle(*arg);
    } else {
        handlesFromArgument(*arg, handles);
    }
}

// The objects of the handles followed by all their descendants, level by level.
std::vector<GraphicsBase*> withDescendants(const std::vector<std::int32_t>& handles) {
    HandleRegistry& registry = HandleRegistry::instance();
    std::vector<GraphicsBase*> all;
    // Handles without a registered object are skipped silently, so the result can be empty even
    // when handles is not.
    for (std::int32_t h : handles)
        if (GraphicsBase* o = registry.find(h)) all.push_back(o);
    // Walks the tree breadth first: level holds the objects whose children are still to be read,
    // while all keeps growing. For a figure with one axes and two lines, the levels are the
    // figure, the axes, the lines, and then an empty one that ends the loop.
    std::vector<GraphicsBase*> level = all;
    while (!level.empty()) {
        std::vector<GraphicsBase*> next;
        for (GraphicsBase* o : level)
            for (std::int32_t h : std::vector<std::int32_t>(o->children))
                if (GraphicsBase* c = registry.find(h)) {
                    all.push_back(c);
                    next.push_back(c);
                }
        level = std::move(next);
    }
    return all;
}

std::vector<GraphicsBase*> currentFigureAndDescendants() {
    // Whether the figure was just made does not matter here: the figure is in the returned list,
    // so FontUpdate posts it in either case.
    bool made = false;
    return withDescendants({currentFigure(made, false).handle});
}

// What a font change makes out of date: loose plot objects, axes and figures.
class FontUpdate {
public:
    // Throws for an object of a class that has no fonts, before anything is stored.
    static void checkClasses(const std::vector<GraphicsBase*>& objects, const char* fmt) {
        // fmt has to contain exactly one %s, which takes the class name.
        for (const GraphicsBase* o : objects)
            if (o->className != "Object" && o->className != "Axis" && o->className != "Figure")
                throw std::invalid_argument(formatText(fmt, o->className));
    }

    // Books what the stored object makes out of date.
    void note(GraphicsBase* o) {
        // Only collects; the work is done in finish, so an axes with many changed texts is laid
        // out once. Call it after the object's properties are stored.
        HandleRegistry& registry = HandleRegistry::instance();
        if (o->className == "Figure") {
            posts_.push_back(o->handle);
        } else if (o->className == "Axis") {
            // The axes' own refresh covers its changed font, so it needs no entry in loose_.
            addAxes(o);
        } else if (const std::int32_t host = hostAxesHandle(o); host != -1) {
            // A legend or colour bar is laid out by its host axes, so the host is booked in its
            // place. A host that is no longer registered is passed over.
            if (GraphicsBase* a = registry.find(host)) addAxes(a);
            // A bubble legend measures its box only in its update handler.
            if (o->typeName == "BubbleLegend") loose_.push_back(o);
        } else {
            loose_.push_back(o);
            // Climbs from a plot object to its axes and books each "Object" on the way, as a group
            // may depend on its members. For a text inside a group inside an axes, loose_ receives
            // the text and then the group, and the axes ends the climb.
            for (GraphicsBase* up = registry.find(o->parent); up; up = registry.find(up->parent)) {
                if (up->className == "Object") {
                    loose_.push_back(up);
                } else if (up->className == "Axis") {
                    addAxes(up);
                    break;
                } else {
                    // A figure reached without passing an axes needs no layout, only an update.
                    // Any other class ends the climb with nothing booked.
                    if (up->className == "Figure") posts_.push_back(up->handle);
                    break;
                }
            }
        }
    }

    // The order matters: the objects' handlers run first, then the axes are laid out around the
    // results, and the figures are posted last, when their contents are up to date.
    void finish() {
        // One group per plot type, in the order the types first appear.
        std::vector<std::vector<GraphicsBase*>> groups;
        std::map<std::string, std::size_t> groupOfRole;
        for (GraphicsBase* o : loose_) {
            // groups.size() is the index the next new group will get, and emplace ignores it when
            // the role is already known. Roles a, b, a thus lead to groups 0, 1 and 0.
            const auto [it, added] = groupOfRole.emplace(o->role, groups.size());
            if (added) groups.emplace_back();
            std::vector<GraphicsBase*>& g = groups[it->second];
            // A parent is booked once for each changed child, so repeats are common. The search
            // drops them and keeps the order of first appearance.
            if (std::find(g.begin(), g.end(), o) == g.end()) g.push_back(o);
        }
        for (const auto& g : groups) dispatchByTypeName(g, {});
        // Sorting by address only brings equal pointers together for unique; the refresh order
        // carries no meaning. Ten texts of one axes book it ten times and cause one refresh.
        std::sort(axes_.begin(), axes_.end());
        axes_.erase(std::unique(axes_.begin(), axes_.end()), axes_.end());
        for (GraphicsBase* a : axes_) a->refresh();
        std::sort(posts_.begin(), posts_.end());
        posts_.erase(std::unique(posts_.begin(), posts_.end()), posts_.end());
        for (std::int32_t h : posts_) CallBack::instance().post(h, -1, -1);
    }

private:
    void addAxes(GraphicsBase* a) {
        // Every refreshed axes also needs an update of what contains it, so both entries are made
        // together here.
        axes_.push_back(a);
        posts_.push_back(a->parent);
    }
    std::vector<GraphicsBase*> loose_;
    std::vector<GraphicsBase*> axes_;
    std::vector<std::int32_t> posts_;
};

void applyFontName(const std::vector<GraphicsBase*>& objects, const std::string& name) {
    FontUpdate::checkClasses(objects, "暂不支持 %s 对象的 fontname 操作。");
    // One immutable value is shared by all the objects.
    const value_ptr v = charText(name);
    FontUpdate update;
    for (GraphicsBase* o : objects) {
        // Nothing is stored in a figure itself, yet it is still noted so that its update gets
        // posted.
        if (o->className != "Figure") o->setProperty("FontName", v);
        update.note(o);
    }
    update.finish();
}

double screenPixelsPerInch() {
    const value_ptr v = HandleRegistry::instance().root(false).getPropertyValue("ScreenPixelsPerInch");
    // The property is used only when it is a single double; otherwise 96 stands in.
    if (v && v->type() == ZA_DOUBLE && numbersOf(*v).size() == 1) return v->as_double();
    return 96;
}

void applyFontSize(const std::vector<GraphicsBase*>& objects, double size, double scale, const std::string& units) {
    FontUpdate::checkClasses(objects, "暂不支持 %s 对象的 fontsize 操作。");
    // Read once before the loop, so all objects are converted with the same resolution.
    const double dpi = screenPixelsPerInch();
    // Null when no units were given, as with a scale; the FontUnits of the objects then stay as
    // they are.
    const value_ptr unitsValue = units.empty() ? nullptr : charText(units);
    FontUpdate update;
    for (GraphicsBase* o : objects) {
        if (o->className != "Figure") {
            std::shared_ptr<za_obj> current;
            // False for an object without a FontSize, which then skips the size and scale steps.
            // Otherwise current receives the present size, which the scale branch needs.
            if (o->getProperty("FontSize", current)) {
                // size takes precedence over scale. The parser leaves exactly one of them
                // non-zero, so the two branches never compete.
                if (size > smallest) {
                    double s = size;
                    // These three types get their size converted to points. All other objects
                    // store the number as given and rely on the FontUnits set below.
                    if ((o->typeName == "Legend" || o->typeName == "ColorBar" || o->typeName == "BubbleLegend") &&
                        !units.empty())
                        s = unitsToPoints(units, "points", size, dpi, 0);
                    o->setProperty("FontSize", std::make_shared<const za_obj>(s));
                } else if (scale > smallest) {
                    // Relative to each object's own size, so proportions are kept: with scale 1.1,
                    // sizes 10 and 20 become 11 and 22.
                    o->setProperty("FontSize", std::make_shared<const za_obj>(current->as_double() * scale));
                }
            }
            if (unitsValue) o->setProperty("FontUnits", unitsValue);
        }
        update.note(o);
    }
    update.finish();
}

bool isUnit(const value_ptr& v) {
    const auto t = textOf(*v);
    if (!t) return false;
    // These words must match the keys of warnAbove in parseFontSizeArguments. A unit added only
    // here would make the at() lookup there throw.
    for (const char* u : {"points", "pixels", "inches", "centimeters"})
        if (equalsIgnoringCase(*t, u)) return true;
    return false;
}

// The fontsize grammar over the arguments after the target.
void parseFontSizeArguments(const inputs_t& in, bool hasTarget, double& size, double& scale, std::string& units) {
    const char* const invalid = "无效的参数组合，请详细对照帮助信息。";
    const std::size_t first = hasTarget ? 1 : 0;
    // Cannot wrap below zero, since fontsize refuses an empty argument list. It is 0 when a target
    // stands alone, which ends in the last branch as an invalid combination.
    const std::size_t n = in.size() - first;
    // On a normal return exactly one of size and scale is non-zero, and units is filled only
    // together with size.
    size = scale = 0;
    units.clear();
    const auto scalarOf = [](const value_ptr& v, const char* notScalar) {
        // Complex values skip the count test and are left to as_double. If that throws, the caller
        // still sees the same message.
        if (numbersOf(*v).size() != 1 && !isComplexClass(v->type())) msg::arg_error(notScalar);
        try {
            return v->as_double();
        } catch (const std::exception&) {
            msg::arg_error(notScalar);
        }
    };
    if (n == 1) {
        const auto t = textOf(*in[first]);
        if (!t) msg::arg_error(invalid);
        if (equalsIgnoringCase(*t, "increase")) {
            // The two steps do not undo each other: 10 increased is 11, and 11 decreased is 9.9.
            scale = 1.1;
        } else if (equalsIgnoringCase(*t, "decrease")) {
            scale = 0.9;
        } else if (equalsIgnoringCase(*t, "default")) {
            size = 12;
            units = "points";
        } else {
            msg::arg_error(invalid);
        }
    } else if (n == 2 && !isNumericClass(in[first]->type())) {
        // A two-argument form that starts with something other than a number can only be "scale"
        // followed by a factor.
        const auto t = textOf(*in[first]);
        if (!t || !equalsIgnoringCase(*t, "scale") || !isNumericClass(in[first + 1]->type())) msg::arg_error(invalid);
        const double x = scalarOf(in[first + 1], "图窗字体大小比例只能是有限正实数标量。");
        // Refuses infinities and NaN as well as zero and negative numbers.
        if (!std::isfinite(x) || x < smallest) msg::arg_error("图窗字体大小比例只能是有限正实数。");
        scale = x;
    } else if (n == 2) {
        const double x = scalarOf(in[first], "图窗字体大小只能是有限正实数标量。");
        if (!std::isfinite(x) || x < smallest) msg::arg_error("图窗字体大小只能是有限正实数。");
        if (!isUnit(in[first + 1])) msg::arg_error(invalid);
        // Dereferenced without a test because isUnit has just shown that the argument is text.
        std::string u = *textOf(*in[first + 1]);
        // isUnit ignores case but the map keys are lower case, so "Points" has to become "points"
        // before the lookup. The unsigned char parameter keeps bytes above 127 from reaching
        // tolower as negative values.
        std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        static const std::map<std::string, double> warnAbove = {
            {"points", 500000}, {"pixels", 666666}, {"inches", 6944}, {"centimeters", 17638}};
        // Only a warning; the size is still applied. The limits are one length in four units, cut
        // to whole numbers: 500000 points / 72 = 6944 inches, times 96 is 666666 pixels, times
        // 2.54 is 17638 centimeters. A size of exactly 500000 points gives no warning.
        if (x > warnAbove.at(u)) write_to_cout_flush(msg::text("警告：所绘制的文本的字体大小大于系统可显示的字体大小。 \n"));
        size = x;
        units = u;
    } else {
        msg::arg_error(invalid);
    }
}

}  // namespace

std::vector<std::string> sortedFontFamilies() {
    std::vector<std::string> names = systemFontFamilies();
    // Plain byte order, so capitals come before lower case. Repeated names are kept.
    std::sort(names.begin(), names.end());
    return names;
}

void listfonts(inputs_t& in, outputs_t& out) {
    if (!in.empty()) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const std::vector<std::string> names = sortedFontFamilies();
    std::vector<std::shared_ptr<za_obj>> values;
    values.reserve(names.size());
    for (const std::string& n : names) values.push_back(std::make_shared<za_obj>(n.c_str(), ZA_CHAR));
    // The cell is n-by-1, and 0-by-1 when no family is found. The za_obj receives the new
    // cell_array as its payload.
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL),
                                      new cell_array(std::vector<long>{static_cast<long>(names.size()), 1}, std::move(values)));
}

void fontname(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    checkOutputs(out);
    std::string name;
    std::vector<std::int32_t> handles;
    // With one argument it is the font name and the current figure is the target; with two, the
    // target comes first.
    if (in.size() == 1) {
        const auto t = textOf(*in[0]);
        if (!t) msg::arg_error("输入参数个数为 1 时，参数必须是字符向量或字符串。");
        name = *t;
    } else {
        targetHandles(in[0], handles);
        // An empty target is refused here, since it would otherwise pass as a call that changes
        // nothing.
        if (handles.empty()) msg::arg_error("输入参数必须是有效的图形句柄。");
        const auto t = textOf(*in[1]);
        if (!t) msg::arg_error("第二个输入参数必须是字符向量或字符串。");
        name = *t;
    }
    const std::vector<std::string> families = sortedFontFamilies();
    // Compared without regard to case, but the name is stored as the caller spelled it.
    const bool installed = std::any_of(families.begin(), families.end(),
                                       [&](const std::string& f) { return equalsIgnoringCase(f, name); });
    // Tested before installed, so the word "default" does not trigger the warning about a missing
    // font.
    if (equalsIgnoringCase(name, "default")) {
        name = defaultFont;
    } else if (!installed) {
        write_to_cout_flush(formatText(
            "警告: 字体 '%s' 在此机器上不可用。指定 'default' 或使用 listfonts 函数列出的可用字体名称。\n", name));
        name = defaultFont;
    }
    // The target objects are looked up only after all checks, so a refused call does not make a
    // new figure.
    applyFontName(in.size() == 1 ? currentFigureAndDescendants() : withDescendants(handles), name);
}

void fontsize(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 3) msg::core_arg_error("输入参数过多。");
    checkOutputs(out);
    std::vector<std::int32_t> handles;
    const value_ptr& first = in[0];
    // A cell or struct can only be a target, so a bad one is an error at once.
    if (first->type() == ZA_CELL || first->type() == ZA_STRUCT) {
        targetHandles(first, handles);
    } else if (isNumericClass(first->type()) && !(in.size() > 1 && isUnit(in[1]))) {
        // A leading number may be a handle or a size. fontsize(12, "points") never gets here
        // because a unit follows; fontsize(h, 12, "points") does, as its second argument is a
        // number.
        try {
            targetHandles(first, handles);
        } catch (const std::invalid_argument&) {
            // Numbers that are no handles are not an error yet: the list is emptied of partial
            // results, and the parser judges the arguments as a call without a target.
            handles.clear();
        }
    }
    const bool hasTarget = !handles.empty();
    double size = 0, scale = 0;
    std::string units;
    // Runs before the objects are collected, so invalid arguments neither make a figure nor change
    // a font.
    parseFontSizeArguments(in, hasTarget, size, scale, units);
    applyFontSize(hasTarget ? withDescendants(handles) : currentFigureAndDescendants(), size, scale, units);
}

}  // namespace zelv::graph
