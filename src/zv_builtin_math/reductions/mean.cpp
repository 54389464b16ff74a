// mean: dense arrays of the integer, floating, complex, char and logical classes.
#include <libintl.h>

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
    for (long o = 0; o < g.outer; ++o) {
        for (long i = 0; i < g.inner; ++i) {
            // Slices of no element have no start: a null element pointer is never offset.
            const T* slice = g.n ? src + i + o * g.inner * g.n : src;
            const scan_end e = slice_sum(slice, g.n, g.inner, omit, sum, count);
            R m;
            if (e == scan_end::nan_first) m = quiet_nan<R>();
            else if (e == scan_end::nan_later) m = full_nan<R>();
            else if (count == 0) m = empty_mean<R>();
            else m = quotient<R>(sum, count);
            dst[i + o * g.inner] = m;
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
