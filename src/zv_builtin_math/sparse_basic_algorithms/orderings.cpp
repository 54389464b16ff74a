// Fill-reducing and bandwidth orderings of sparse patterns as 1-based double rows.
#include <cmath>
#include <cstdint>
#include <limits>

#include "linear_algebra_package/lap_amd.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"
#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

std::shared_ptr<za_obj> one_based_row(const long* v, long count)
{
    auto* d = new matrix<double>(1, count, 0);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), d);
    for (long k = 0; k < count; ++k) d->data()[k] = static_cast<double>(v[k] + 1);
    return result;
}

// A floating value truncated toward zero; NaN, infinities and values outside the 64-bit
// range give the most negative one.
long truncated(double v)
{
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return std::numeric_limits<long>::min();
    return static_cast<long>(v);
}

// The first element of an int64, int32, double or single order; false for another class.
bool read_order(const za_obj& v, long& order)
{
    auto first = [&]<class E>(E) -> bool {
        const auto& a = v.payload<matrix<E>>();
        if (a.size() == 0) order = 0;
        else if constexpr (std::is_floating_point_v<E>) order = truncated(static_cast<double>(a.data()[0]));
        else order = static_cast<long>(a.data()[0]);
        return true;
    };
    switch (v.type()) {
    case ZA_INT64: return first(std::int64_t{});
    case ZA_INT32: return first(std::int32_t{});
    case ZA_DOUBLE: return first(double{});
    case ZA_SINGLE: return first(float{});
    default: return false;
    }
}

}  // namespace

void builtin_amd(value_inputs& in, value_outputs& out)
{
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    long order = 0;
    if (!csc::is_sparse_floating(in[0]->type()) || !read_order(*in[1], order)) msg::arg_error("参数类型不支持！");
    if (order < 1 || order > 3) msg::arg_error("amd: order取值为1,2,3!");
    const LAP::CscMatrix<double> A = csc::pattern_of(*in[0]);
    std::unique_ptr<long[]> P(LAP::lap_amd(order, &A));
    if (out.empty()) out.resize(1);
    out[0] = one_based_row(P.get(), A.n);
}

}  // namespace zelv::internal
