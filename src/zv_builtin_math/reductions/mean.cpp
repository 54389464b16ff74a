// mean: dense arrays of the integer, floating, complex, char and logical classes.
#include <libintl.h>

#include <algorithm>
#include <vector>

#include "../message.hpp"
#include "reduce_common.hpp"
#include "reduction_builtins.hpp"

namespace zelv::internal {

namespace {

using namespace reduce;

// The mean of the sum of n elements, in R.
template <class R, class A>
R quotient(A sum, long n) {
    if constexpr (is_native_int_v<R>) {
        // The exact quotient, rounded half away from zero, then saturated.
        const A d = static_cast<A>(n);
        A q = sum / d;
        const A r = sum % d;
        if (2 * (r < 0 ? -r : r) >= d) q += sum < 0 ? -1 : 1;
        return finish<R>(q);
    } else if constexpr (is_wide_accumulator_v<A>) {
        return finish<R>(sum) / static_cast<R>(n);
    } else if constexpr (is_complex_v<R>) {
        // Full complex division, so that an infinite part is not divided part by part.
        return sum / R(static_cast<typename R::value_type>(n), 0);
    } else {
        return sum / static_cast<R>(n);
    }
}

// The empty mean: NaN (0 for the native integers).
template <class R>
R empty_mean() {
    if constexpr (is_native_int_v<R>) return R(0);
    else return quiet_nan<R>();
}

// The real NaN scalar of R's precision.
template <class R>
std::shared_ptr<za_obj> real_nan_scalar() {
    if constexpr (is_complex_v<R>) return scalar_value<typename R::value_type>(quiet_nan<typename R::value_type>());
    else return scalar_value<R>(quiet_nan<R>());
}

enum class scan_end { done, nan_first, nan_later };

// Sums n elements a[0], a[step], ...; reports a NaN met by an include scan.
template <class T, class A>
scan_end slice_sum(const T* a, long n, long step, bool omit, A& sum, long& count) {
    sum = A(0);
    count = 0;
    for (long j = 0; j < n; ++j) {
        const T& x = a[j * step];
        if constexpr (std::is_floating_point_v<T> || is_complex_v<T>) {
            if (is_nan(x)) {
                if (omit) continue;
                return j == 0 ? scan_end::nan_first : scan_end::nan_later;
            }
        }
        sum = add(sum, widen<A>(x));
        ++count;
    }
    return scan_end::done;
}

// One group of w columns from c (inner elements each) into the row of running sums, and of
// counts where NaN elements are left out; seen marks the slices that met a NaN.
template <long w, class T, class A>
void add_columns(const T* c, long inner, A* acc, nan_flag_t<T>* seen, long* kept, bool omit) {
    if constexpr (std::is_floating_point_v<T> || is_complex_v<T>) {
        if (!omit)
            fold_columns<w>(c, inner, acc, seen, [](A& s, nan_flag_t<T>& f, const T& x) {
                mark_nan(f, x);
                s = add(s, widen<A>(x));
            });
        else
            // A running sum starts at +0 and never becomes -0, so adding 0 is skipping.
            fold_columns<w>(c, inner, acc, kept, [](A& s, long& m, const T& x) {
                const bool nan = is_nan(x);
                m += !nan;
                s = add(s, nan ? A(0) : widen<A>(x));
            });
    } else {
        fold_columns<w>(c, inner, acc, [](A& s, const T& x) { s = add(s, widen<A>(x)); });
    }
}

template <class T, class R>
void mean_kernel(const inputs_t& in, outputs_t& out, const reduction_options& opt) {
    const matrix<T> a = in[0]->payload<matrix<T>>().contiguous();
    if (is_sole_empty_matrix(in, a.dim_vec())) {
        // A sole 0x0 takes the default outtype, so R is never a native integer here.
        if constexpr (is_native_int_v<R>) out[0] = scalar_value<double>(quiet_nan<double>());
        else out[0] = real_nan_scalar<R>();
        return;
    }
    const bool omit = opt.omit_nan();
    accumulator_t<T, R> sum;
    long count = 0;
    if (opt.all) {
        const scan_end e = slice_sum(a.data(), a.size(), 1, omit, sum, count);
        if (e == scan_end::nan_later) {
            out[0] = scalar_value<R>(full_nan<R>());
        } else if (e == scan_end::nan_first || count == 0) {
            if constexpr (is_native_int_v<R>) out[0] = scalar_value<R>(R(0));
            else out[0] = real_nan_scalar<R>();
        } else {
            out[0] = scalar_value<R>(quotient<R>(sum, count));
        }
        return;
    }
    const geometry g = make_geometry(a.dim_vec(), opt.dim);
    if (g.beyond) return identity_result<T, R>(in, out, a);
    matrix<R>* r = nullptr;
    auto value = new_array<R>(g.result_dims, r);
    const T* src = a.data();
    R* dst = r->data();
    // The result of one slice from its scan end, its sum and its count.
    auto settle = [&](scan_end e, const auto& s, long c) {
        if (e == scan_end::nan_first) return quiet_nan<R>();
        if (e == scan_end::nan_later) return full_nan<R>();
        if (c == 0) return empty_mean<R>();
        return quotient<R>(s, c);
    };
    if (g.inner == 1) {
        for (long o = 0; o < g.outer; ++o) {
            const scan_end e = slice_sum(src + o * g.n, g.n, 1, omit, sum, count);
            dst[o] = settle(e, sum, count);
        }
        out[0] = std::move(value);
        return;
    }
    // Slices along a dim other than the first, in memory order: each column of A adds into the
    // row of running sums, every slice summed in the same order as the scan above.
    using A = accumulator_t<T, R>;
    constexpr bool floating = std::is_floating_point_v<T> || is_complex_v<T>;
    const long inner = g.inner, n = g.n;
    std::vector<A> sums(static_cast<std::size_t>(inner));
    std::vector<long> counts(omit && floating ? static_cast<std::size_t>(inner) : 0);
    // An include scan ends a slice at its first NaN, and where it was decides the result: the
    // sums run on without a branch, met and first (a NaN in the first column) settle the slices.
    std::vector<nan_flag_t<T>> met(!omit && floating ? static_cast<std::size_t>(inner) : 0), first;
    // Raw pointers, and flags as wide as the elements: the lanes of the inner loops (one slice
    // each) become vector instructions.
    A* const acc = sums.data();
    long* const kept = counts.data();
    nan_flag_t<T>* const seen = met.data();
    auto fold = [=]<long w>(const T* c) { add_columns<w>(c, inner, acc, seen, kept, omit); };
    for (long o = 0; o < g.outer; ++o) {
        std::fill(sums.begin(), sums.end(), A(0));
        std::fill(counts.begin(), counts.end(), 0);
        std::fill(met.begin(), met.end(), 0);
        const T* slab = src + o * n * inner;
        if (!met.empty() && n > 0) {
            // The first column alone: which slices met a NaN there.
            fold.template operator()<1>(slab);
            first = met;
            column_groups(slab + inner, inner, n - 1, fold);
        } else {
            column_groups(slab, inner, n, fold);
        }
        R* res = dst + o * inner;
        for (long k = 0; k < inner; ++k) {
            scan_end e = scan_end::done;
            if (!met.empty() && met[k]) e = first[k] ? scan_end::nan_first : scan_end::nan_later;
            res[k] = settle(e, acc[k], counts.empty() ? n : counts[k]);
        }
    }
    out[0] = std::move(value);
}

}  // namespace

void builtin_mean(reduction_inputs& in, reduction_outputs& out) {
    check_reduction_counts(in, out);
    const int t = in[0]->type();
    if (!((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING)) math_msg::arg_error("输入必须是矩阵类型。");
    reduction_options opt;
    parse_reduction_options(in, opt);
    if (t == ZA_STRING || (t == ZA_CHAR && opt.outtype == outtype_native))
        math_msg::arg_error("不支持输入类型为 %s 的变量。", type_str(t));
    if (t == ZA_CHAR) return mean_kernel<char, double>(in, out, opt);
    if (t == ZA_LOGICAL) return mean_kernel<bool, double>(in, out, opt);
    with_numeric_types(t, opt, [&]<class T, class R>() { mean_kernel<T, R>(in, out, opt); });
}

}  // namespace zelv::internal
