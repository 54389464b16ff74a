// sum: dense arrays of the integer, floating, complex, char and logical classes.
#include <libintl.h>

#include <algorithm>
#include <vector>

#include "../message.hpp"
#include "reduce_common.hpp"
#include "reduction_builtins.hpp"

namespace zelv::internal {

namespace {

using namespace reduce;

// Sums the whole array without regard to its shape. The running value has the accumulator type and
// becomes an R in finish, after the last element.
template <class T, class R>
R sum_all(const T* a, long numel, bool omit) {
    using A = accumulator_t<T, R>;
    A acc = A(0);
    // A logical result is an OR, so the first true element settles it.
    if constexpr (std::is_same_v<R, bool>) {
        for (long i = 0; i < numel; ++i)
            if (a[i]) return true;
        return false;
    } else {
        for (long i = 0; i < numel; ++i) {
            if constexpr (std::is_floating_point_v<T> || is_complex_v<T>) {
                if (is_nan(a[i])) {
                    if (omit) continue;
                    // No later element can turn a NaN sum back into a number, so the loop ends
                    // here.
                    return quiet_nan<R>();
                }
            }
            acc = add(acc, widen<A>(a[i]));
        }
        return finish<R>(acc);
    }
}

// One term of a sum: x into target, an accumulator of R.
template <bool omit_nan, class R, class T, class A>
void add_term(A& target, const T& x) {
    // Four rules are picked at compile time: OR for a logical result, skipping NaN, plain floating
    // addition in which NaN spreads by itself, and add() on the accumulator for the other classes.
    if constexpr (std::is_same_v<R, bool>) {
        target = target || x;
    } else if constexpr (std::is_floating_point_v<T> || is_complex_v<T>) {
        if constexpr (omit_nan) {
            if (!is_nan(x)) target += widen<R>(x);
        } else if constexpr (is_complex_v<R>) {
            // A complex sum stops changing once a part is NaN.
            if (!is_nan(target)) target += widen<R>(x);
        } else {
            target += widen<R>(x);
        }
    } else {
        target = add(target, widen<A>(x));
    }
}

// Handles one pair of element type T and result type R. Early exits deal with an empty matrix,
// 'all' and a dimension beyond the array; the loops then see A as outer slices of n columns with
// inner elements each. A 2-by-3 matrix has inner 1, n 2, outer 3 along dimension 1, and inner 2, n
// 3, outer 1 along dimension 2.
template <class T, class R>
void sum_kernel(const inputs_t& in, outputs_t& out, const reduction_options& opt) {
    // The loops step through raw pointers, so the elements must lie without gaps.
    const matrix<T> a = in[0]->payload<matrix<T>>().contiguous();
    if (is_sole_empty_matrix(in, a.dim_vec())) {
        out[0] = scalar_value<R>(R(0));
        return;
    }
    const bool omit = opt.omit_nan();
    if (opt.all) {
        out[0] = scalar_value<R>(sum_all<T, R>(a.data(), a.size(), omit));
        return;
    }
    const geometry g = make_geometry(a.dim_vec(), opt.dim);
    if (g.beyond) return identity_result<T, R>(in, out, a);
    matrix<R>* r = nullptr;
    // value owns the result while r gives access to its elements. The last branch below adds
    // straight into them without clearing, so they have to start at zero.
    auto value = new_array<R>(g.result_dims, r);
    const long inner = g.inner, n = g.n, outer = g.outer;
    const T* src = a.data();
    R* dst = r->data();
    // The nanflag is a compile-time choice inside the loops.
    auto run = [&](auto omit_tag) {
        constexpr bool omit_nan = decltype(omit_tag)::value;
        auto combine = [](auto& target, const T& x) { add_term<omit_nan, R>(target, x); };
        using A = accumulator_t<T, R>;
        if (inner == 1) {
            // Contiguous slices: the running sum stays in a register.
            for (long o = 0; o < outer; ++o) {
                const T* slice = src + o * n;
                A acc = A(0);
                for (long j = 0; j < n; ++j) combine(acc, slice[j]);
                dst[o] = finish<R>(acc);
            }
        } else if constexpr (!std::is_same_v<A, R>) {
            // Exact sums: one row of accumulators per slice, saturated into the result at its end.
            std::vector<A> acc(static_cast<std::size_t>(inner));
            for (long o = 0; o < outer; ++o) {
                // The row is reused, so without this reset a slice would start from the previous
                // sums. Saturating only at the end matters: 100, 100, -100 in int8 gives 100,
                // while clamping at each step would give 127 - 100 = 27.
                std::fill(acc.begin(), acc.end(), A(0));
                A* const row = acc.data();
                column_groups(src + o * n * inner, inner, n,
                              [=]<long g>(const T* c) { fold_columns<g>(c, inner, row, combine); });
                R* res = dst + o * inner;
                for (long k = 0; k < inner; ++k) res[k] = finish<R>(acc[static_cast<std::size_t>(k)]);
            }
        } else {
            // Slice by slice along dim, a few columns of A at a time into the row of the result.
            for (long o = 0; o < outer; ++o) {
                R* const res = dst + o * inner;
                column_groups(src + o * n * inner, inner, n,
                              [=]<long g>(const T* c) { fold_columns<g>(c, inner, res, combine); });
            }
        }
    };
    if (omit) run(std::true_type{});
    else run(std::false_type{});
    out[0] = std::move(value);
}

}  // namespace

// The class of the first input is tested before the options are read, so a wrong class is reported
// ahead of a wrong dimension.
void builtin_sum(reduction_inputs& in, reduction_outputs& out) {
    check_reduction_counts(in, out);
    const int t = in[0]->type();
    if (!((t >= ZA_INT8 && t <= ZA_LOGICAL) || (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL)))
        math_msg::arg_error("数据类型无效。第一个参数必须为数值或逻辑值。");
    reduction_options opt;
    parse_reduction_options(in, opt);
    if (t == ZA_CHAR && opt.outtype == outtype_native) math_msg::arg_error("不支持对字符数组以 native 数据类型求总和。");
    // Characters add up by their codes: 'ab' gives 97 + 98 = 195 as a double.
    if (t == ZA_CHAR) return sum_kernel<char, double>(in, out, opt);
    // For [true true false] native gives true, while the other outtypes count and give 2.
    if (t == ZA_LOGICAL)
        return opt.outtype == outtype_native ? sum_kernel<bool, bool>(in, out, opt) : sum_kernel<bool, double>(in, out, opt);
    // The range test above leaves just the sparse classes at or over this code, and they must
    // leave before the dense dispatch.
    if (t >= ZA_SPARSE_DOUBLE) return sum_sparse(in, out, opt);
    with_numeric_types(t, opt, [&]<class T, class R>() { sum_kernel<T, R>(in, out, opt); });
}

}  // namespace zelv::internal
