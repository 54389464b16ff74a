// colormap: reads and sets the colormap of a figure, an axes or a chart, and keeps the figure's
// colormap length (how many rows a named map shows when it is read back).
#include <cmath>
#include <string>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

bool isFigureObject(const GraphicsBase& object) { return equalsIgnoringCase(object.className, "Figure"); }

// A null object is accepted because containingFigure gives null for a target that sits in no
// figure; nothing is posted then.
void postUpdate(const GraphicsBase* object) {
    if (object) CallBack::instance().post(object->handle, -1, -1);
}

std::shared_ptr<za_obj> emptyRows(long rows, long cols) {
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(rows, cols));
}

// The colormap a numeric argument gives, as an m-by-3 double matrix; throws for any other value.
// uint8 colours are 0..255; every other class is read as it is (complex by its real part).
value_ptr colormapMatrixOf(const value_ptr& arg) {
    const int type = arg->type();
    // Complex types are let through here because the cast below reads them as doubles; text,
    // cells, structs and logical-like values that fail the test stop at this message.
    if (!is_real_numeric(type) && type != ZA_COMPLEX_DOUBLE && type != ZA_COMPLEX_SINGLE)
        msg::arg_error("输入参数格式错误。");
    const auto& shape = arg->payload<matrix_base>();
    // A value with no rows passes this test whatever its column count, so that 0-by-0 gets the
    // separate message about empty colormaps below. A 5-by-0 value has rows and fails here.
    if (shape.ndims() > 2 || (shape.cols() != 3 && shape.rows() != 0))
        msg::arg_error("参数输入错误，需输入三列矩阵。");
    if (shape.is_empty()) msg::arg_error("暂不支持将 Colormap 设置为空，请输入三列矩阵。");
    std::shared_ptr<za_obj> converted = internal::matrix_numeric_cast<ZA_DOUBLE>(arg);
    if (!converted) msg::arg_error("输入参数格式错误。");
    const auto& m = converted->payload<matrix<double>>();
    const long rows = m.rows();
    auto* copy = new matrix<double>(rows, 3);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), copy);
    // The cast changes the class and leaves the numbers alone, so uint8 is scaled afterwards: 51
    // becomes 0.2 and 255 becomes 1.
    const double scale = type == ZA_UINT8 ? 1.0 / 255.0 : 1.0;
    for (long i = 0; i < rows; ++i)
        for (long j = 0; j < 3; ++j) {
            const double v = m(i, j) * scale;
            // Written as a negated range test so that NaN, which compares false with both bounds,
            // is refused too.
            if (!(v >= 0 && v <= 1))
                msg::arg_error("颜色图必须为单精度或双精度类型的 M×3 数组，其值在 [0,1] 范围内，或 uint8 类型的 M×3 数组。");
            (*copy)(i, j) = v;
        }
    return result;
}

}  // namespace

// Climbs from the object through its parents, starting with the object itself, and gives null when
// no figure is met. The climb ends at a handle the registry does not know, at an object that is
// its own parent, or after 64 steps, so a loop among parents cannot hang it.
Figure* containingFigure(GraphicsBase* object) {
    HandleRegistry& registry = HandleRegistry::instance();
    for (int depth = 0; object && depth < 64; ++depth) {
        if (isFigureObject(*object)) return dynamic_cast<Figure*>(object);
        if (object->parent == object->handle) break;
        object = registry.find(object->parent);
    }
    return nullptr;
}

// Reads in[index] as the colormap for the target: index is 0 when the call names no handle and 1
// when it does. No argument at that place means a pure query and changes nothing; more than one
// left over is an error.
void applyColormapArgument(GraphicsBase* target, std::size_t index, const inputs_t& in) {
    if (index == in.size()) return;
    if (in.size() - index > 1) msg::arg_error("输入参数过多。");
    const value_ptr& arg = in[index];
    if (std::optional<std::string> name = textOf(*arg)) {
        if (equalsIgnoringCase(*name, "default")) {
            *name = "jet";
            // A figure gets length -1, the mark for showing the map at its own length on every
            // read.
            if (isFigureObject(*target)) {
                if (auto* f = dynamic_cast<Figure*>(target)) f->colormapLength = -1;
            } else if (Figure* f = containingFigure(target); f && f->colormapLength > 0) {
                // For an axes or chart only the sign changes: 64 becomes -64. The next read in
                // writeColormapOutput then shows the map at its own length and turns -64 back into
                // 64.
                f->colormapLength = -f->colormapLength;
            }
        }
        // The schema decides which names the type takes; its message stands.
        const value_ptr text = textValue(*name);
        NameValueMap checked;
        std::size_t leading = 0;
        // Run for its check alone: the parsed result is dropped, and a name it refuses throws
        // before the property is touched.
        applyNameValuePairs({textValue("Colormap"), text}, target->typeName, leading, checked);
        target->setProperty("Colormap", text);
        return;
    }
    const value_ptr colors = colormapMatrixOf(arg);
    target->setProperty("Colormap", colors);
    // Remembers the row count for named maps set later: after a 16-by-3 matrix, setting "jet" on
    // the figure reads back as 16 rows. A matrix set on an axes leaves the length as it was.
    if (isFigureObject(*target))
        if (auto* f = dynamic_cast<Figure*>(target)) f->colormapLength = static_cast<std::int32_t>(colors->payload<matrix<double>>().rows());
}

// Writes the target's colormap as a matrix into out[0], which must exist. A stored name is
// expanded to rows by the figure's length; a stored matrix is handed out as a new value object.
void writeColormapOutput(GraphicsBase* target, outputs_t& out) {
    const value_ptr stored = target->getPropertyValue("Colormap");
    if (!stored) {
        out[0] = emptyRows(0, 3);
        return;
    }
    if (const std::optional<std::string> name = textOf(*stored)) {
        Figure* f = containingFigure(target);
        const std::int32_t n = f ? f->colormapLength : -1;
        std::shared_ptr<za_obj> rows;
        if (n < 0) {
            rows = resolveColorData(*name, nullptr, {}, {});
            // The figure is not null here, since a missing figure gives n = -1. Negating the
            // length restores the positive count for the reads that follow.
            if (n != -1) f->colormapLength = -n;
        } else if (n > 0) {
            std::vector<double> positions(static_cast<std::size_t>(n));
            // Spreads n positions evenly over 0..1, both ends included: n = 5 gives 0, 0.25, 0.5,
            // 0.75, 1. A single row takes position 0, which avoids dividing by zero.
            for (std::int32_t k = 0; k < n; ++k) positions[k] = n == 1 ? 0.0 : static_cast<double>(k) / (n - 1);
            const double limits[2] = {0, 1};
            rows = resolveColorData(*name, nullptr, positions, limits);
        } else {
            rows = emptyRows(0, 3);
        }
        out[0] = rows ? rows : emptyRows(0, 0);
        return;
    }
    if (stored->type() == ZA_DOUBLE && stored->payload<matrix<double>>().rows() > 0)
        out[0] = std::make_shared<za_obj>(*stored);
    else
        out[0] = emptyRows(0, 3);
}

void colormap(inputs_t& in, outputs_t& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    bool created = false;
    Figure& current = currentFigure(created, false);
    if (in.empty()) {
        postUpdate(&current);
        writeColormapOutput(&current, out);
        return;
    }
    if (!isHandleValue(in[0])) {
        // With no handle in front, the whole input list is the colormap, so a second input is
        // refused there as one too many.
        applyColormapArgument(&current, 0, in);
        if (!noOutputWanted(out)) writeColormapOutput(&current, out);
        postUpdate(&current);
        return;
    }
    if (in[0]->type() == ZA_CELL && in[0]->payload<cell_array>().size() != 1)
        msg::arg_error("第一个参数必须为标量坐标区或图窗句柄。");
    GraphicsBase* target = HandleRegistry::instance().find(handleOfValue(*in[0]));
    if (!target) msg::arg_error("图形对象不存在。");
    if (!target->hasProperty("Colormap")) msg::arg_error("输入对象错误。");
    applyColormapArgument(target, 1, in);
    // A handle alone is a query and writes its result even when no output was asked for; with a
    // colormap given, the result is written only on request.
    if (in.size() == 1 || !noOutputWanted(out)) writeColormapOutput(target, out);
    target->refresh();
    postUpdate(containingFigure(target));
}

}  // namespace zelv::graph
