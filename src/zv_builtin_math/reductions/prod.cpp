// prod: dense arrays of the integer, floating, complex and logical classes.
#include <libintl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../message.hpp"
#include "reduce_common.hpp"
#include "reduction_builtins.hpp"

namespace zelv::internal {

namespace {

using namespace reduce;

// The product of n elements a[0], a[step], ...; include scans end at the first NaN element
// with `nan_result`.
template <class T, class R>
R product(const T* a, long n, long step, bool omit, R nan_result) {
    using A = accumulator_t<T, R>;
    A acc = A(1);
    if constexpr (std::is_same_v<T, bool>) {
        for (long j = 0; j < n; ++j)
            if (!a[j * step]) return R(0);
        return finish<R>(acc);
    } else {
        for (long j = 0; j < n; ++j) {
            const T& x = a[j * step];
            if constexpr (std::is_floating_point_v<T> || is_complex_v<T>) {
                if (is_nan(x)) {
                    if (omit) continue;
                    return nan_result;
                }
            }
            acc = multiply(acc, widen<A>(x));
        }
        return finish<R>(acc);
    }
}

// One group of g columns from c (inner elements each) into the row of running products; seen
// marks the slices that met a NaN.
template <long g, class T, class A>
void multiply_columns(const T* c, long inner, A* acc, nan_flag_t<T>* seen, bool omit) {
    if constexpr (std::is_same_v<T, bool>) {
        fold_columns<g>(c, inner, acc, [](A& p, const T& x) { p = x ? p : A(0); });
    } else if constexpr (std::is_floating_point_v<T> || is_complex_v<T>) {
        if (!omit)
            fold_columns<g>(c, inner, acc, seen, [](A& p, nan_flag_t<T>& f, const T& x) {
                mark_nan(f, x);
                p = multiply(p, widen<A>(x));
            });
        else if constexpr (is_complex_v<T>)
            // A skipped complex factor is not a factor of 1: 1 times Inf + Inf i is not exact.
            fold_columns<g>(c, inner, acc, [](A& p, const T& x) {
                if (!is_nan(x)) p = multiply(p, widen<A>(x));
            });
        else
            fold_columns<g>(c, inner, acc, [](A& p, const T& x) { p = multiply(p, is_nan(x) ? A(1) : widen<A>(x)); });
    } else {
        fold_columns<g>(c, inner, acc, [](A& p, const T& x) { p = multiply(p, widen<A>(x)); });
    }
}

// Slices along a dim other than the first, in memory order: each column of A multiplies into
// the row of running products, every slice in its own order of factors as the scan above.
template <class T, class R>
void prod_strided(const T* src, R* dst, long inner, long n, long outer, bool omit) {
    using A = accumulator_t<T, R>;
    constexpr bool floating = std::is_floating_point_v<T> || is_complex_v<T>;
    // Not a std::vector: a row of logical products must be addressable.
    const auto products = std::make_unique<A[]>(static_cast<std::size_t>(inner));
    // An include scan ends a slice at its first NaN with NaN in both parts: the products run on
    // without a branch and the slices that met a NaN are set at the end.
    std::vector<nan_flag_t<T>> met(floating && !omit ? static_cast<std::size_t>(inner) : 0);
    // Raw pointers, and flags as wide as the elements: the lanes of the inner loops (one slice
    // each) become vector instructions.
    A* const acc = products.get();
    nan_flag_t<T>* const seen = met.data();
    auto fold = [=]<long g>(const T* c) { multiply_columns<g>(c, inner, acc, seen, omit); };
    for (long o = 0; o < outer; ++o) {
        std::fill(acc, acc + inner, A(1));
        std::fill(met.begin(), met.end(), 0);
        column_groups(src + o * n * inner, inner, n, fold);
        R* res = dst + o * inner;
        for (long k = 0; k < inner; ++k) res[k] = met.empty() || !seen[k] ? finish<R>(acc[k]) : full_nan<R>();
    }
}

template <class T, class R>
void prod_kernel(const inputs_t& in, outputs_t& out, const reduction_options& opt) {
    const matrix<T> a = in[0]->payload<matrix<T>>().contiguous();
    if (is_sole_empty_matrix(in, a.dim_vec())) {
        out[0] = scalar_value<R>(R(1));
        return;
    }
    const bool omit = opt.omit_nan();
    if (opt.all) {
        out[0] = scalar_value<R>(product<T, R>(a.data(), a.size(), 1, omit, quiet_nan<R>()));
        return;
    }
    const geometry g = make_geometry(a.dim_vec(), opt.dim);
    if (g.beyond) return identity_result<T, R>(in, out, a);
    matrix<R>* r = nullptr;
    auto value = new_array<R>(g.result_dims, r);
    const T* src = a.data();
    R* dst = r->data();
    // In a slice a NaN element gives NaN in both parts.
    if (g.inner == 1) {
        for (long o = 0; o < g.outer; ++o) dst[o] = product<T, R>(src + o * g.n, g.n, 1, omit, full_nan<R>());
    } else {
        prod_strided<T, R>(src, dst, g.inner, g.n, g.outer, omit);
    }
    out[0] = std::move(value);
}

}  // namespace

void builtin_prod(reduction_inputs& in, reduction_outputs& out) {
    check_reduction_counts(in, out);
    const int t = in[0]->type();
    if (!((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING)) math_msg::arg_error("输入必须是矩阵类型。");
    reduction_options opt;
    parse_reduction_options(in, opt);
    if (t == ZA_CHAR || t == ZA_STRING) math_msg::arg_error("不支持输入类型为 %s 的变量。", type_str(t));
    if (t == ZA_LOGICAL)
        return opt.outtype == outtype_native ? prod_kernel<bool, bool>(in, out, opt) : prod_kernel<bool, double>(in, out, opt);
    with_numeric_types(t, opt, [&]<class T, class R>() { prod_kernel<T, R>(in, out, opt); });
}

}  // namespace zelv::internal
