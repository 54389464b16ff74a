// The named colormap builtins (jet, parula, lines, ...): one body, told the map's name.
#include <cmath>
#include <complex>
#include <limits>
#include <string_view>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"

namespace zelv::graph {

namespace {

constexpr long defaultRows = 256;

bool isWhole(double v) { return std::abs(v - std::round(v)) <= 2.220446049250313e-16; }

// Toward zero, held to the 32-bit range.
long truncatedCount(double v) {
    const double t = std::trunc(v);
    if (t > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (t < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<long>(t);
}

// The rows a count argument asks for. "lines" reads the first element of any real or complex
// array; "prism" and "flag" warn about a fraction; every other map wants a whole real scalar.
long rowsOfCount(const value_ptr& arg, std::string_view name) {
    const int type = arg->type();
    if (!is_real_numeric(type) && type != ZA_COMPLEX_DOUBLE && type != ZA_COMPLEX_SINGLE)
        msg::arg_error("请输入实数标量值。");
    if (arg->payload<matrix_base>().is_empty()) return 0;
    const bool lines = name == "lines";
    const bool warnsFraction = name == "prism" || name == "flag";
    double v = 0;
    bool scalar = false;
    if (type == ZA_COMPLEX_DOUBLE || type == ZA_COMPLEX_SINGLE) {
        const auto held = internal::matrix_numeric_cast<ZA_COMPLEX_DOUBLE>(arg);
        const auto& m = held->payload<matrix<std::complex<double>>>();
        scalar = m.is_scalar();
        const std::complex<double> first = m(0);
        if (!scalar || first.imag() != 0) {
            if (!lines) msg::arg_error("请输入实数标量值。");
            write_to_cout(msg::tr("警告: 颜色个数必须为实数标量。\n"));
        }
        v = first.real();
    } else {
        const auto held = internal::matrix_numeric_cast<ZA_DOUBLE>(arg);
        const auto& m = held->payload<matrix<double>>();
        scalar = m.is_scalar();
        if (!scalar && !lines) msg::arg_error("请输入实数标量值。");
        v = m(0);
    }
    if (!std::isfinite(v)) msg::arg_error("数组索引必须为正整数或逻辑值。");
    if (scalar && !isWhole(v) && !lines) {
        if (!warnsFraction) msg::arg_error("请输入整数标量值。");
        write_to_cout(msg::tr("警告：当用作索引时，输入类型需为整数。\n"));
    }
    return truncatedCount(v);
}

// Without a count: the current figure's colormap length when it is positive, else 256. No
// figure is made, and a pending default is left for colormap to take.
long rowsOfCurrentFigure() {
    HandleRegistry& registry = HandleRegistry::instance();
    const Figure* f = registry.findFigure(registry.root(false).currentChild);
    if (!f || f->beingDeleted || f->colormapLength <= 0) return defaultRows;
    return f->colormapLength;
}

}  // namespace

void namedColormap(inputs_t& in, outputs_t& out, const char* name) {
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const long m = in.empty() ? rowsOfCurrentFigure() : rowsOfCount(in[0], name);
    if (m <= 0) {
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(0, 3));
        return;
    }
    // The indices and the m-by-3 result are held at once.
    const std::uint64_t bytes = static_cast<std::uint64_t>(m) * 4 * sizeof(double);
    if (internal::beyond_physical_memory(bytes)) throw internal::insufficient_memory(bytes);
    std::vector<double> indices(static_cast<std::size_t>(m));
    for (long k = 0; k < m; ++k) indices[static_cast<std::size_t>(k)] = static_cast<double>(k);
    const std::string_view map(name);
    // The cyclic maps step through their colours one row at a time, whatever the length.
    const bool stepsByRow = map == "lines" || map == "prism" || map == "flag";
    const double hi = stepsByRow ? 255.0 : (m == 1 ? 1.0 : static_cast<double>(m - 1));
    const double limits[2] = {0, hi};
    std::shared_ptr<za_obj> colors = resolveColorData(map, nullptr, indices, limits);
    if (!colors) msg::arg_error("颜色获取失败。");
    out[0] = std::move(colors);
}

}  // namespace zelv::graph
