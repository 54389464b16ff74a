// rectangle: the pairs are checked before any axes are found, so a refused call makes nothing.
#include "plot2d/rectangle_builtin.hpp"

#include <optional>
#include <string>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/rectangle_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "properties/property_check.hpp"

namespace zelv::graph {

namespace {

CreatedObjects rectangleResultList;

// The schema refuses any Position with a negative or non-finite size; the rectangle says why.
// Walks the trailing pairs as the pair reader does, up to the first it would stop at or refuse.
void explainRefusedPosition(const inputs_t& in) {
    for (std::size_t pos = in.size(); pos >= 2;) {
        pos -= 2;
        const std::optional<std::string> text = in[pos] ? textOf(*in[pos]) : std::nullopt;
        if (!text) return;
        std::string name = *text;
        if (equalsIgnoringCase(name, "UserData")) continue;
        value_ptr stored;
        const PropertyCheck check = validatePropertyValue("Rectangle", name, in[pos + 1], stored);
        if (check == PropertyCheck::InvalidValue && name == "Position" && isNumericValue(in[pos + 1]))
            RectangleObject::checkValue(name, in[pos + 1]);
        if (check != PropertyCheck::Ok) return;
    }
}

}  // namespace

void rectangleBody(inputs_t& in, outputs_t& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    rectangleResultList.clear();
    const bool hasAxes = isAxesValue(in[0]);
    NameValueMap pairs;
    std::size_t count = 0;
    explainRefusedPosition(in);
    if (applyNameValuePairs(in, "Rectangle", count, pairs) == PropertyCheck::UnknownProperty) {
        const std::string name = count >= 2 ? textOf(*in[count - 2]).value_or(std::string()) : std::string();
        msg::arg_error("属性 %s 无法识别。", name.c_str());
    }
    if (count != (hasAxes ? 1u : 0u))
        msg::arg_error("输入参数必须为参数-值对组。每个输入参数名称后必须跟随相应的值。");
    for (const std::string& name : pairs.order) RectangleObject::checkValue(name, pairs.entries.at(name));
    Axis* axes = targetAxes(hasAxes ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    RectangleObject* rect = nullptr;
    {
        NextPlotScope scope(*axes);
        axes->nextPlotPending = false;
        rect = new RectangleObject(axes->handle, "Rectangle", "Rectangle");
        rectangleResultList.push_back(rect);
    }
    for (const std::string& name : pairs.order) rect->setProperty(name, pairs.entries.at(name));
    finishPlotCall(*axes, out, rectangleResultList);
}

}  // namespace zelv::graph
