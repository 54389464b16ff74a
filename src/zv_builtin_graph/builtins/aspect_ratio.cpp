// daspect and pbaspect: one body over the ratio property and its mode twin.
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/axes_builtins.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

// Reads or writes one of two ratio properties of a Cartesian axes, chosen by the name passed in.
// The target is the axes given first or the one resolveAxes supplies, and its type is checked
// before any value is looked at. A call with no further argument returns the three numbers at
// once. Otherwise the argument is a mode word or a vector of three, and each write is followed by
// a refresh before the parent is posted.
void aspectRatioBuiltin(inputs_t& in, outputs_t& out, const char* ratioText) {
    const std::string ratio = ratioText;
    // The twin's name is derived, so "DataAspectRatio" leads to "DataAspectRatioMode"; a ratio
    // property without such a twin cannot be served here.
    const std::string mode = ratio + "Mode";
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (out.empty()) out.resize(1);
    const bool handleGiven = !in.empty() && isAxesValue(in[0]);
    GraphicsBase* target =
        handleGiven ? HandleRegistry::instance().find(handleOfValue(*in[0])) : resolveAxes(nullptr, false);
    if (!target) msg::arg_error("图形句柄不存在。");
    if (!isCartesianType(target->typeName)) {
        const char* fmt = ratio == "DataAspectRatio" ? "类 %s 的属性 DataAspectRatio 无法识别。"
                                                     : "类 %s 的属性 PlotBoxAspectRatio 无法识别。";
        throw std::invalid_argument(formatText(fmt, target->typeName));
    }
    const std::size_t rest = in.size() - (handleGiven ? 1 : 0);
    if (rest > 1) msg::arg_error("当指定了 2 个输入参数时，第一个参数必须为直角坐标区。");
    if (rest == 0) {
        std::vector<double> r = target->getDoubleVectorProperty(ratio);
        // The result is built from three doubles, so a shorter stored vector is filled up with
        // ones.
        r.resize(3, 1.0);
        out[0] = std::make_shared<za_obj>(r.data(), 1L, 3L);
        return;
    }
    // Exactly one argument remains after the optional axes at this point, so the last one is the
    // value in both call forms.
    const value_ptr& arg = in.back();
    const char* const invalid = "无效的参数组合，请详细对照帮助信息。";
    if (const auto text = textOf(*arg)) {
        if (equalsIgnoringCase(*text, "mode")) {
            out[0] = std::make_shared<za_obj>(std::vector<std::string>{target->getStringProperty(mode)}, 1L, 1L);
        } else if (equalsIgnoringCase(*text, "auto") || equalsIgnoringCase(*text, "manual")) {
            target->setProperty(mode, textValue(*text));
            target->refresh();
        } else {
            msg::arg_error(invalid);
        }
    } else {
        if (!isNumericClass(arg->type())) msg::arg_error(invalid);
        const value_ptr real = arg->type() == ZA_DOUBLE ? arg : internal::matrix_numeric_cast(arg, ZA_DOUBLE);
        const std::vector<double> v = numbersOf(*real);
        if (v.size() != 3) msg::arg_error("数据的向量长度为 3");
        // Each element is checked before the write, so [1 1 0], a negative number, NaN or infinity
        // leaves the stored ratio as it was.
        for (double x : v)
            if (!(std::isfinite(x) && x > 0)) msg::arg_error("值必须是数值类型的长度为 3 的向量，其中每个元素都是有限正值。");
        target->setProperty(ratio, rowValue(v));
        target->refresh();
    }
    // A "mode" query also arrives here, without a refresh; the query for the numbers has already
    // returned.
    CallBack::instance().post(target->parent, -1, -1);
}

}  // namespace zelv::graph
