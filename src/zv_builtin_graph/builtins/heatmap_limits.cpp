// xlim, ylim and clim on heat maps: the x and y limits are two entries of the chart's display
// data, and the mode words act on the chart's own limit modes.
#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/axes_builtins.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/heatmap_chart.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "properties/property_check.hpp"
#include "queue/callback_queue.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

namespace {

const char* const twoElements = "范围值必须为一个二元素向量。";

std::string numberText(double v) {
    // Limits are matched as text against the display data, so the spelling decides. "%f" writes
    // six decimals: 2.5 becomes "2.500000" and is trimmed to "2.5", while 0.1234567 is rounded to
    // "0.123457". The largest double needs 309 digits before the point, which 512 bytes hold.
    char buf[512];
    formatBuffer(buf, sizeof buf, "%f", v);
    return trimTrailingZeros(buf);
}

std::string complexText(std::complex<double> z) {
    // A negative imaginary part brings its own minus sign, so a plus is added only otherwise:
    // "1.5+2.5i" but "1.5-2.5i".
    const std::string sign = z.imag() < 0 ? "" : "+";
    return numberText(z.real()) + sign + numberText(z.imag()) + "i";
}

template <class T>
std::vector<std::complex<double>> complexElements(const za_obj& v) {
    std::vector<std::complex<double>> out;
    // T has to be the stored element type, because payload is read as a matrix of exactly that
    // type. The values are widened to double.
    const auto& m = v.payload<matrix<std::complex<T>>>();
    for (long k = 0; k < m.size(); ++k) out.emplace_back(m(k).real(), m(k).imag());
    return out;
}

std::vector<std::complex<double>> complexElementsOf(const za_obj& v) {
    // Call only for complex values: whatever is not complex double is read as complex float.
    return v.type() == ZA_COMPLEX_DOUBLE ? complexElements<double>(v) : complexElements<float>(v);
}

enum class ChartLimitKind { values, modeQuery, modeWord };

// The limits argument as texts: two limit values, a mode query or a mode word.
ChartLimitKind parseChartLimitArgument(const value_ptr& value, std::vector<std::string>& texts) {
    texts.clear();
    const int type = value->type();
    // Tested before the general numeric case, since complex classes count as numeric too and would
    // lose their imaginary part there.
    if (isComplexClass(type)) {
        const std::vector<std::complex<double>> z = complexElementsOf(*value);
        if (z.size() != 2) msg::arg_error(twoElements);
        for (const auto& e : z) texts.push_back(complexText(e));
        return ChartLimitKind::values;
    }
    if (isNumericClass(type)) {
        // Integer and single values are cast first, so that numbersOf works on a double matrix.
        const value_ptr real = type == ZA_DOUBLE ? value : internal::matrix_numeric_cast(value, ZA_DOUBLE);
        const std::vector<double> v = numbersOf(*real);
        if (v.size() != 2) msg::arg_error(twoElements);
        for (double x : v) texts.push_back(numberText(x));
        return ChartLimitKind::values;
    }
    if (!toStringList(value, texts) || texts.empty()) msg::arg_error(twoElements);
    if (texts.size() == 1) {
        if (equalsIgnoringCase(texts[0], "auto") || equalsIgnoringCase(texts[0], "manual"))
            return ChartLimitKind::modeWord;
        if (equalsIgnoringCase(texts[0], "mode")) {
            // The query carries no data, so the word is removed; for "auto" and "manual" it stays
            // in texts for the caller to read.
            texts.clear();
            return ChartLimitKind::modeQuery;
        }
        msg::arg_error(twoElements);
    }
    // Two texts are taken as display entries whatever they say, so "auto" and "manual" act as mode
    // words only when given alone.
    if (texts.size() != 2) msg::arg_error(twoElements);
    return ChartLimitKind::values;
}

// The reference cast throws std::bad_cast for an object of another class, so targets must be heat
// maps.
HeatmapChartObject& chartOf(GraphicsBase* target) { return dynamic_cast<HeatmapChartObject&>(*target); }

void refuseAssignedOutput(const outputs_t& out) {
    if (!noOutputWanted(out)) msg::arg_error("输出参数个数过多");
}

void colorLimits(const value_ptr& arg, const outputs_t& out, const std::vector<GraphicsBase*>& targets) {
    const char* const invalid = "将 clim 与 heatmap 结合使用时，指定的选项无效。";
    const int type = arg->type();
    const std::vector<long> dims = internal::getDimVec(arg);
    // The product over all dimensions is 0 for an empty array, which is refused with the same
    // message as a text.
    long count = 1;
    for (long d : dims) count *= d;
    if (!isNumericClass(type) || count == 0) msg::arg_error(invalid);
    std::vector<double> v;
    if (isComplexClass(type)) {
        // Only the real parts are used as colour limits.
        for (const auto& z : complexElementsOf(*arg)) v.push_back(z.real());
    } else {
        v = numbersOf(*(type == ZA_DOUBLE ? arg : internal::matrix_numeric_cast(arg, ZA_DOUBLE)));
    }
    if (v.size() != 2) msg::arg_error(invalid);
    // Written as a negated "greater than" so that NaN is refused too, every comparison with NaN
    // being false. Equal limits also fail.
    if (!(v[1] > v[0]) || std::isinf(v[0]) || std::isinf(v[1]))
        msg::arg_error("值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素。");
    refuseAssignedOutput(out);
    for (GraphicsBase* t : targets) {
        // A 2-D argument keeps its shape, so a 2-by-1 column is stored as a column. One with more
        // dimensions, such as 1-by-1-by-2, is stored as 1-by-2.
        const bool plain = dims.size() == 2;
        auto limits = std::make_shared<za_obj>(v.data(), plain ? dims[0] : 1L, plain ? dims[1] : 2L);
        t->setProperty("ColorLimits", limits);
        t->refresh();
        CallBack::instance().post(t->parent, -1, -1);
    }
}

}  // namespace

void heatmapLimits(inputs_t& in, outputs_t& out, const std::vector<GraphicsBase*>& targets, bool several,
                   const std::string& stem) {
    const std::string limitsName = stem == "XLim" ? "XLimits" : stem == "YLim" ? "YLimits" : "ColorLimits";
    // For "CLim" this holds the y name, but that case returns before the name is used.
    const std::string displayName = stem == "XLim" ? "XDisplayData" : "YDisplayData";
    const bool targetGiven = !in.empty() && (in[0]->type() == ZA_CELL || isAxesValue(in[0]));
    const std::size_t index = targetGiven ? 1 : 0;
    // No limits argument means a query. One target yields a copy of its property in out[0], which
    // must exist; several yield a column of values.
    if (index == in.size()) {
        if (several) {
            collectPropertyColumn(targets, out, limitsName);
        } else if (const value_ptr v = targets[0]->getPropertyValue(limitsName)) {
            out[0] = std::make_shared<za_obj>(*v);
        }
        return;
    }
    if (in.size() > index + 1) msg::arg_error("当指定了 2 个输入参数时，第一个参数必须为坐标区。");
    const value_ptr& arg = in[index];
    // Colour limits are numbers rather than display entries, so they leave before the text
    // parsing.
    if (stem == "CLim") {
        colorLimits(arg, out, targets);
        return;
    }
    std::vector<std::string> texts;
    const ChartLimitKind kind = parseChartLimitArgument(arg, texts);
    const bool x = stem == "XLim";
    if (kind == ChartLimitKind::modeQuery) {
        if (targets.size() == 1) {
            out[0] = std::make_shared<za_obj>(*textValue(x ? chartOf(targets[0]).xLimitsMode : chartOf(targets[0]).yLimitsMode));
            return;
        }
        std::vector<std::shared_ptr<za_obj>> modes;
        for (GraphicsBase* t : targets)
            modes.push_back(std::make_shared<za_obj>(*textValue(x ? chartOf(t).xLimitsMode : chartOf(t).yLimitsMode)));
        // Several targets give an n-by-1 cell of modes in the order of the targets.
        const long n = static_cast<long>(modes.size());
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(std::vector<long>{n, 1}, std::move(modes)));
        return;
    }
    if (kind == ChartLimitKind::modeWord) {
        // Kept in lower case: the chart follows new display data only while its mode reads "auto".
        std::string word = texts[0];
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        for (GraphicsBase* t : targets) {
            std::string& mode = x ? chartOf(t).xLimitsMode : chartOf(t).yLimitsMode;
            // Entering "auto" from another mode resets the limits to the full range: display data
            // A, B, C gives A and C, and empty data gives empty limits. A chart already on "auto"
            // keeps its limits, and "manual" changes only the mode.
            if (mode != word && word == "auto") {
                const std::vector<std::string> shown = t->getStringVectorProperty(displayName);
                // The qualified name calls the base class version directly and bypasses virtual
                // dispatch, unlike the store of explicit limits below.
                t->GraphicsBase::setProperty(limitsName, makeStringVectorValue(shown.empty() ? std::vector<std::string>{}
                                                                                             : std::vector<std::string>{
                                                                                                   shown.front(), shown.back()}));
            }
            mode = word;
            CallBack::instance().post(t->parent, -1, -1);
        }
        return;
    }
    // Checked before the loop, so a refused output leaves every chart unchanged.
    refuseAssignedOutput(out);
    for (GraphicsBase* t : targets) {
        std::vector<std::string> shown;
        toStringList(t->getPropertyValue(displayName), shown);
        // Both searches return the first match. With A, B, C shown, the limits B and C give
        // positions 1 and 2.
        const auto first = std::find(shown.begin(), shown.end(), texts[0]);
        const auto last = std::find(shown.begin(), shown.end(), texts[1]);
        if (first == shown.end() || last == shown.end())
            throw std::invalid_argument(formatText2("%1$s 向量中的两个元素都必须存在于 %2$s 向量中。", limitsName, displayName));
        // The order on display counts, not that of the values: with A, B, C shown, C and A is
        // refused, while B and B is a valid range of one entry.
        if (last < first)
            throw std::invalid_argument(formatText2(
                "%1$s 值必须为一个二元素向量，该向量由递增值或相等值组成，这些值的相对显示顺序与它们在 %2$s 向量中的顺序相同。",
                limitsName, displayName));
        t->setProperty(limitsName, makeStringVectorValue(texts));
        CallBack::instance().post(t->parent, -1, -1);
    }
}

}  // namespace zelv::graph
