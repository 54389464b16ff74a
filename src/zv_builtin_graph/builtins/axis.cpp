// axis: limits, limit modes and methods, aspect styles, y direction and visibility of cartesian
// and polar axes, applied argument by argument; the limits row as the result.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/axes_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

using Words = std::vector<std::string>;

// Matched letter for letter by cartesianWord, so "tight" passes and "Tight" is refused; words that
// start with "auto" are missing here because they are taken apart there by prefix.
const Words cartesianWords = {"manual", "tickaligned", "tight", "padded", "equal", "image", "square",
                              "fill",   "vis3d",       "normal", "xy",    "ij",    "on",    "off"};
// Looked up after polarWord has lower-cased its input, so "ON" is accepted for polar axes although
// cartesian axes refuse it.
const Words polarWords = {"manual", "auto", "normal", "on", "off"};
// Words that earn polar axes a message of their own; other foreign words, such as "xy" or
// "tickaligned", fall through to the general argument error.
const Words cartesianOnlyWords = {"equal", "image", "square", "fill", "vis3d", "tight", "padded"};

bool among(const Words& words, const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); }

bool isPolar(const GraphicsBase& o) { return o.typeName == "PolarAxes"; }

// Called for a target before any of its limits are read or its properties written, so both charts
// are turned away in queries as well as in changes.
void refuseCharts(const GraphicsBase& o) {
    if (o.typeName == "HeatmapChart") msg::arg_error("不支持将 axis 与 heatmap 结合使用。");
    if (o.typeName == "PieChart") msg::arg_error("不支持将 axis 与 piechart 结合使用。");
}

// Reduces a word to the spelling applyAxisMode compares against: a listed word comes back as it
// is, and a word starting with "auto" becomes "auto" or "auto " plus its axis letters in x, y, z
// order.
std::string cartesianWord(const std::string& w) {
    if (among(cartesianWords, w)) return w;
    if (w.rfind("auto", 0) != 0) msg::arg_error("输入参数错误。");
    const bool x = w.find('x') != std::string::npos, y = w.find('y') != std::string::npos,
               z = w.find('z') != std::string::npos;
    // No letter and all three letters both mean every axis: "auto" and "autoxyz" give "auto",
    // while "autozx" gives "auto xz".
    if (x == y && y == z) return "auto";
    std::string out = "auto ";
    if (x) out += 'x';
    if (y) out += 'y';
    if (z) out += 'z';
    return out;
}

// The polar counterpart of cartesianWord. It lower-cases first, and the cartesian-only test must
// precede the other tests for those words to get their specific message.
std::string polarWord(std::string w) {
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (among(cartesianOnlyWords, w)) msg::arg_error("命令选项 %s 仅对笛卡尔坐标区可用。", w.c_str());
    if (among(polarWords, w)) return w;
    if (w.rfind("auto", 0) != 0) msg::arg_error("输入参数错误。");
    // An internal token that applyPolarAxisMode compares in exactly this spelling, so the two
    // places must change together. The x test comes first, so it decides when a word holds both
    // letters.
    if (w.find('x') != std::string::npos) return "auto thera";
    if (w.find('y') != std::string::npos) return "auto r";
    return "reset";
}

// Built on the first call and shared by every later one, so the many writes of "auto" reuse one
// value.
value_ptr autoText() {
    static const value_ptr v = textValue("auto");
    return v;
}

void write(GraphicsBase& o, const char* name, const value_ptr& v) { o.setProperty(name, v); }

// Expects a word already passed through cartesianWord. The last branch takes whatever is left as a
// visibility value, so a word that skipped that step would end up in Visible instead of raising an
// error.
void applyAxisMode(const std::string& word, GraphicsBase& o) {
    const std::string w = lowerAscii(word);
    const value_ptr manual = textValue("manual"), tight = textValue("tight"), aligned = textValue("tickaligned");
    const value_ptr ones = rowValue({1, 1, 1});
    const auto modes = [&](const value_ptr& x, const value_ptr& y, const value_ptr& z) {
        write(o, "XLimMode", x);
        write(o, "YLimMode", y);
        write(o, "ZLimMode", z);
    };
    const auto methods = [&](const value_ptr& m) {
        write(o, "XLimitMethod", m);
        write(o, "YLimitMethod", m);
        write(o, "ZLimitMethod", m);
    };
    if (w == "manual") {
        modes(manual, manual, manual);
    } else if (w.rfind("auto", 0) == 0) {
        // "auto", "auto x", "auto yz", ...: the named axes automatic and tick-aligned, the others fixed.
        const std::string axes = w == "auto" ? "xyz" : w.substr(5);
        // Row k belongs to the letter 'x' + k, so the rows must stay in x, y, z order.
        const char* const names[3][2] = {{"XLimMode", "XLimitMethod"}, {"YLimMode", "YLimitMethod"},
                                          {"ZLimMode", "ZLimitMethod"}};
        // For "auto y", axes is "y": k = 1 sets YLimMode to auto and YLimitMethod to tickaligned,
        // while k = 0 and k = 2 set their modes to manual and leave their limit methods as they
        // were.
        for (int k = 0; k < 3; ++k) {
            if (axes.find(static_cast<char>('x' + k)) != std::string::npos) {
                write(o, names[k][0], autoText());
                write(o, names[k][1], aligned);
            } else {
                write(o, names[k][0], manual);
            }
        }
    } else if (w == "tickaligned" || w == "tight" || w == "padded") {
        // The method takes effect through automatic limits, so the three modes leave manual along
        // with the new method.
        modes(autoText(), autoText(), autoText());
        methods(textValue(w));
    } else if (w == "equal") {
        const auto* axes = dynamic_cast<const Axes*>(&o);
        // An object that is not an Axes counts as flat, so the z limits and the limit methods are
        // touched only for an Axes known to be three-dimensional.
        const bool flat = !axes || axes->twoDimensional;
        write(o, "DataAspectRatio", ones);
        write(o, "DataAspectRatioMode", manual);
        // Flat axes keep their plot box fixed while the x and y limits adapt to the 1:1 data
        // ratio; in 3-D the box adapts too and the limits close tightly around the data.
        write(o, "PlotBoxAspectRatioMode", flat ? manual : autoText());
        if (flat) {
            write(o, "XLimMode", autoText());
            write(o, "YLimMode", autoText());
        } else {
            modes(autoText(), autoText(), autoText());
            methods(tight);
        }
    } else if (w == "image") {
        // The same writes as the 3-D case of "equal", but made whatever twoDimensional says.
        write(o, "DataAspectRatio", ones);
        write(o, "DataAspectRatioMode", manual);
        write(o, "PlotBoxAspectRatioMode", autoText());
        modes(autoText(), autoText(), autoText());
        methods(tight);
    } else if (w == "square") {
        // Here the box is held at 1:1:1, so the data aspect ratio has to be automatic to fill it;
        // "equal" and "image" fix the data ratio instead.
        write(o, "PlotBoxAspectRatio", ones);
        write(o, "PlotBoxAspectRatioMode", manual);
        write(o, "DataAspectRatioMode", autoText());
    } else if (w == "fill" || w == "normal") {
        write(o, "DataAspectRatioMode", autoText());
        write(o, "PlotBoxAspectRatioMode", autoText());
    } else if (w == "vis3d") {
        // Freezes both ratios at their present values: the modes go to manual and no ratio is
        // written.
        write(o, "DataAspectRatioMode", manual);
        write(o, "PlotBoxAspectRatioMode", manual);
    } else if (w == "xy") {
        write(o, "YDir", textValue("normal"));
    } else if (w == "ij") {
        write(o, "YDir", textValue("reverse"));
    } else {
        // Of the words cartesianWord lets through, just "on" and "off" get this far. Turning the
        // axis off also clears showAxisLabels, a plain member of Axis that setProperty is not used
        // for.
        if (w == "off")
            if (auto* a = dynamic_cast<Axis*>(&o)) a->showAxisLabels = false;
        write(o, "Visible", textValue(word));
    }
}

// Expects the words polarWord returns. "reset" deliberately has an empty branch, since without it
// the word would fall into the last one and be written to Visible.
void applyPolarAxisMode(const std::string& word, GraphicsBase& o) {
    const std::string w = lowerAscii(word);
    if (w == "manual" || w == "auto") {
        write(o, "ThetaLimMode", textValue(w));
        write(o, "RLimMode", textValue(w));
    } else if (w == "auto thera") {
        write(o, "ThetaLimMode", autoText());
    } else if (w == "auto r") {
        write(o, "RLimMode", autoText());
    } else if (w == "reset") {
    } else if (w == "tight" || w == "normal" || w == "padded") {
        write(o, "ThetaLimMode", autoText());
        write(o, "RLimMode", autoText());
    } else {
        // With words from polarWord this is reached for "on" and "off".
        write(o, "Visible", textValue(word));
    }
}

// Reads v as consecutive low-high pairs and needs at least four elements, which limitsVector
// ensures. For {0, 1, 0, 2, 0, 3} cartesian axes get XLim 0 to 1, YLim 0 to 2 and ZLim 0 to 3;
// polar axes use the first two pairs and pass over the third.
void applyAxisLimits(const std::vector<double>& v, GraphicsBase& o) {
    const auto pair = [&](std::size_t k) { return rowValue({v[k], v[k + 1]}); };
    if (equalsIgnoringCase(o.typeName, "PolarAxes")) {
        write(o, "ThetaLim", pair(0));
        write(o, "RLim", pair(2));
    } else if (isCartesianType(o.typeName)) {
        write(o, "XLim", pair(0));
        write(o, "YLim", pair(2));
        if (v.size() >= 6) write(o, "ZLim", pair(4));
    }
    // Color limits sit in the fourth pair, so setting them takes all eight elements, for polar
    // axes too.
    if (v.size() == 8) write(o, "CLim", pair(6));
}

// The limits vector of a numeric argument, checked as a vector of 4, 6 or 8 elements.
std::vector<double> limitsVector(const value_ptr& arg, bool checkOrder) {
    const int type = arg->type();
    if (!isNumericClass(type)) msg::arg_error("数据参数必须为向量。");
    value_ptr real = arg;
    // Other numeric classes, integers for instance, are converted so that the elements are read as
    // doubles from here on.
    if (type != ZA_DOUBLE) real = internal::matrix_numeric_cast(arg, ZA_DOUBLE);
    const std::vector<long> dims = internal::getDimVec(real);
    if (dims.size() > 2) msg::arg_error("数据的维度不能超过二维。");
    const long r = dims.size() > 0 ? dims[0] : 0, c = dims.size() > 1 ? dims[1] : 1;
    const long n = r * c;
    // The count alone is not enough: a 2-by-2 matrix also has four elements but is refused because
    // neither dimension is 1.
    if (!((r == 1 && c >= 1) || (c == 1 && r >= 1)) || (n != 4 && n != 6 && n != 8))
        msg::arg_error("数据格式错误，请输入包含 4 个、6 个或 8 个元素的向量。");
    std::vector<double> v = numbersOf(*real);
    // Checks within pairs, not across them: {0, 1, 2, 2} fails at k = 2 because equal ends are
    // refused, while {5, 6, 0, 1} passes.
    if (checkOrder)
        for (std::size_t k = 0; k + 1 < v.size(); k += 2)
            if (v[k] >= v[k + 1]) msg::arg_error("向量第二个元素需大于第一个元素或为 Inf。");
    return v;
}

std::shared_ptr<za_obj> emptyDouble() {
    return std::make_shared<za_obj>(static_cast<const double*>(nullptr), 0L, 0L);
}

// The 1-by-4 or 1-by-6 limits row; null for an object of no axes kind.
std::shared_ptr<za_obj> limitsRow(const GraphicsBase& o) {
    std::vector<double> row;
    const auto add = [&](const char* name) {
        std::vector<double> lim = o.getDoubleVectorProperty(name);
        // Brings each property to exactly two numbers, zeros filling any gap, so later pairs keep
        // their positions in the row.
        lim.resize(2, 0.0);
        row.insert(row.end(), lim.begin(), lim.end());
    };
    if (equalsIgnoringCase(o.typeName, "PolarAxes")) {
        add("ThetaLim");
        add("RLim");
    } else if (isCartesianType(o.typeName)) {
        add("XLim");
        add("YLim");
        const std::vector<double> v = o.getDoubleVectorProperty("View");
        // A View of exactly 0 and 90 is the plain view from above, and z is left out, giving four
        // elements; any other View, also one of another length, gives six.
        if (!(v.size() == 2 && v[0] == 0 && v[1] == 90)) add("ZLim");
    } else {
        return nullptr;
    }
    return std::make_shared<za_obj>(row.data(), 1L, static_cast<long>(row.size()));
}

// The shape of the result depends on the number of targets: none gives a 0-by-0 double, one gives
// a plain row even if it came inside a cell, and more give an n-by-1 cell.
void writeLimits(const std::vector<GraphicsBase*>& targets, bool several, outputs_t& out) {
    if (targets.empty()) {
        out[0] = emptyDouble();
        return;
    }
    if (!several || targets.size() == 1) {
        if (auto row = limitsRow(*targets[0])) out[0] = row;
        return;
    }
    std::vector<std::shared_ptr<za_obj>> rows;
    for (const GraphicsBase* t : targets)
        if (auto row = limitsRow(*t)) rows.push_back(row);
    rows.resize(targets.size());
    for (auto& r : rows)
        if (!r) r = emptyDouble();
    // Counted before std::move hands the vector over in the next statement, after which its size
    // can no longer be relied on.
    const long n = static_cast<long>(rows.size());
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(std::vector<long>{n, 1}, std::move(rows)));
}

}  // namespace

// Settles the targets first, then applies the remaining arguments one after another, and last
// reports the limits and posts the parents. The calls that just ask for limits return before the
// argument loop.
void axis(inputs_t& in, outputs_t& out) {
    // One output slot must exist even if the caller wants no result, because writeLimits stores
    // into out[0] without checking; noOutputWanted tells the two cases apart later.
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    HandleRegistry& registry = HandleRegistry::instance();
    if (in.empty()) {
        GraphicsBase* target = resolveAxes(nullptr, false);
        refuseCharts(*target);
        writeLimits({target}, false, out);
        // The query without arguments posts the parent too, unlike the queries that name their
        // axes, which return without posting.
        CallBack::instance().post(target->parent, -1, -1);
        return;
    }

    std::vector<GraphicsBase*> targets;
    std::vector<std::int32_t> parents;
    std::size_t first = 0;
    // A cell in first place is taken as a list of axes and in no other way.
    const bool several = in[0]->type() == ZA_CELL;
    if (several) {
        for (const value_ptr& e : cellElements(in[0])) {
            // The whole list is checked before any argument is applied, so one bad element stops
            // the call with every target unchanged.
            if (!isLiveAxesValue(e)) msg::arg_error("输入参数必须为坐标区。");
            GraphicsBase* t = registry.find(handleOfValue(*e));
            if (!t) msg::arg_error("图形句柄不存在。");
            refuseCharts(*t);
            targets.push_back(t);
            addDistinct(parents, t->parent);
        }
        first = 1;
        // An empty list ends the call here even if more arguments follow, so the code below can
        // count on at least one target.
        if (targets.empty() || in.size() == 1) {
            writeLimits(targets, true, out);
            return;
        }
    } else {
        GraphicsBase* t = nullptr;
        if (isLiveAxesValue(in[0])) {
            t = registry.find(handleOfValue(*in[0]));
            first = 1;
        } else {
            // The first argument is no axes, so first stays 0 and the loop below reads it as a
            // word or a limits vector.
            t = resolveAxes(nullptr, false);
        }
        if (!t) msg::arg_error("图形句柄不存在。");
        refuseCharts(*t);
        targets.push_back(t);
        parents.push_back(t->parent);
        if (first == in.size()) {
            writeLimits(targets, false, out);
            return;
        }
    }

    // One target that is not polar is enough to demand increasing pairs; if all targets are polar,
    // the order is not checked.
    const bool anyCartesian =
        std::any_of(targets.begin(), targets.end(), [](const GraphicsBase* t) { return !isPolar(*t); });
    // Each argument is parsed and applied before the next one is looked at. If the second is
    // refused, the effects of the first stay, so "equal" followed by a three-element vector leaves
    // the axes equal.
    for (std::size_t k = first; k < in.size(); ++k) {
        const value_ptr& arg = in[k];
        if (const auto word = textOf(*arg)) {
            // Every target's reading of the word first, so a refused word changes nothing.
            std::vector<std::string> words;
            for (const GraphicsBase* t : targets) words.push_back(isPolar(*t) ? polarWord(*word) : cartesianWord(*word));
            for (std::size_t i = 0; i < targets.size(); ++i) {
                if (isPolar(*targets[i]))
                    applyPolarAxisMode(words[i], *targets[i]);
                else
                    applyAxisMode(words[i], *targets[i]);
                targets[i]->refresh();
            }
            continue;
        }
        // Whatever is not text must be a limits vector. It is checked once, before the first
        // target is written.
        const std::vector<double> v = limitsVector(arg, anyCartesian);
        for (GraphicsBase* t : targets) {
            applyAxisLimits(v, *t);
            t->refresh();
        }
    }
    // Read after all changes, so the row shows the limits as the new modes and values leave them.
    if (!noOutputWanted(out)) writeLimits(targets, several, out);
    postDistinct(parents);
}

}  // namespace zelv::graph
