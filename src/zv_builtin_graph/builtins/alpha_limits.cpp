// alim: the alpha limits of axes (ALim) and their mode, read and set as the other limits are.
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/appearance_builtins.hpp"
#include "builtins/axes_builtins.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

// Reads or changes the alpha limits of one axes, either the axes given first or the one
// resolveAxes supplies. With nothing after the target it returns the limits, and the word "mode"
// returns the mode; both leave early, so a query triggers no redraw. The words "auto" and "manual"
// go to the mode property and a numeric pair goes to the limits property. Both writes then meet at
// the end, where the axes is refreshed before its parent is posted to the callback queue.
void alim(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (out.empty()) out.resize(1);
    const bool handleGiven = !in.empty() && isAxesValue(in[0]);
    GraphicsBase* target =
        handleGiven ? HandleRegistry::instance().find(handleOfValue(*in[0])) : resolveAxes(nullptr, false);
    if (!target) msg::arg_error("图形句柄不存在。");
    const std::size_t first = handleGiven ? 1 : 0;
    // Two arguments are accepted when the first is an axes; alim(0, 1) leaves 2 - 0 = 2 values
    // here and is refused.
    if (in.size() - first > 1) msg::arg_error("当指定了 2 个输入参数时，第一个参数必须为坐标区。");
    if (!target->hasProperty("ALim")) throw std::invalid_argument(formatText("类 %s 的属性 alim 无法识别。", target->typeName));
    if (in.size() == first) {
        std::vector<double> limits = target->getDoubleVectorProperty("ALim");
        // The matrix below reads two doubles from this buffer, so a shorter stored vector is
        // padded with zeros first.
        limits.resize(2, 0.0);
        out[0] = std::make_shared<za_obj>(limits.data(), 1L, 2L);
        return;
    }
    const value_ptr& arg = in[first];
    const char* const invalid = "无效的参数组合，请详细对照帮助信息。";
    if (const auto text = textOf(*arg)) {
        if (equalsIgnoringCase(*text, "mode")) {
            out[0] = std::make_shared<za_obj>(std::vector<std::string>{target->getStringProperty("ALimMode")}, 1L, 1L);
            return;
        }
        if (!equalsIgnoringCase(*text, "auto") && !equalsIgnoringCase(*text, "manual")) msg::arg_error(invalid);
        target->setProperty("ALimMode", charText(*text));
    } else {
        if (!isNumericClass(arg->type())) msg::arg_error(invalid);
        std::vector<double> v;
        if (isComplexClass(arg->type())) {
            // The real parts, as the conversion to double keeps them.
            const value_ptr real = internal::matrix_numeric_cast(arg, ZA_DOUBLE);
            v = real ? numbersOf(*real) : std::vector<double>{};
        } else {
            v = numbersOf(*arg);
        }
        // A failed cast of complex input leaves v empty and is caught by this length test.
        if (v.size() != 2) msg::arg_error("limits 向量长度为 2");
        const double lo = v[0], hi = v[1];
        // NaN is tested by name because lo >= hi is false for it. An infinite upper limit passes,
        // so [0 Inf] is accepted while [-Inf 1] and [1 1] are refused.
        if (std::isnan(lo) || std::isnan(hi) || std::isinf(lo) || lo >= hi)
            msg::arg_error("值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素。");
        target->setProperty("ALim", rowValue({lo, hi}));
    }
    target->refresh();
    CallBack::instance().post(target->parent, -1, -1);
}

}  // namespace zelv::graph
