// prod: dense arrays of the integer, floating, complex and logical classes.
#include <libintl.h>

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
    // Slices of no element have no start: a null element pointer is never offset.
    for (long o = 0; o < g.outer; ++o)
        for (long i = 0; i < g.inner; ++i)
            dst[i + o * g.inner] =
                product<T, R>(g.n ? src + i + o * g.inner * g.n : src, g.n, g.inner, omit, full_nan<R>());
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
