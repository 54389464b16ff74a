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
    R acc = R(1);
    if constexpr (std::is_same_v<T, bool>) {
        for (long j = 0; j < n; ++j)
            if (!a[j * step]) return R(0);
        return acc;
    } else {
        for (long j = 0; j < n; ++j) {
            const T& x = a[j * step];
            if constexpr (std::is_floating_point_v<T> || is_complex_v<T>) {
                if (is_nan(x)) {
                    if (omit) continue;
                    return nan_result;
                }
            }
            acc = multiply(acc, widen<R>(x));
        }
        return acc;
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
    for (long o = 0; o < g.outer; ++o)
        for (long i = 0; i < g.inner; ++i)
            dst[i + o * g.inner] = product<T, R>(src + i + o * g.inner * g.n, g.n, g.inner, omit, full_nan<R>());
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
    const bool native = opt.outtype == outtype_native, widen_single = opt.outtype == outtype_double;
    switch (t) {
        case ZA_INT8: return native ? prod_kernel<signed char, signed char>(in, out, opt) : prod_kernel<signed char, double>(in, out, opt);
        case ZA_INT16: return native ? prod_kernel<short, short>(in, out, opt) : prod_kernel<short, double>(in, out, opt);
        case ZA_INT32: return native ? prod_kernel<int, int>(in, out, opt) : prod_kernel<int, double>(in, out, opt);
        case ZA_INT64: return native ? prod_kernel<long, long>(in, out, opt) : prod_kernel<long, double>(in, out, opt);
        case ZA_UINT8:
            return native ? prod_kernel<unsigned char, unsigned char>(in, out, opt) : prod_kernel<unsigned char, double>(in, out, opt);
        case ZA_UINT16:
            return native ? prod_kernel<unsigned short, unsigned short>(in, out, opt) : prod_kernel<unsigned short, double>(in, out, opt);
        case ZA_UINT32:
            return native ? prod_kernel<unsigned int, unsigned int>(in, out, opt) : prod_kernel<unsigned int, double>(in, out, opt);
        case ZA_UINT64:
            return native ? prod_kernel<unsigned long, unsigned long>(in, out, opt) : prod_kernel<unsigned long, double>(in, out, opt);
        case ZA_DOUBLE: return prod_kernel<double, double>(in, out, opt);
        case ZA_SINGLE: return widen_single ? prod_kernel<float, double>(in, out, opt) : prod_kernel<float, float>(in, out, opt);
        case ZA_COMPLEX_DOUBLE: return prod_kernel<std::complex<double>, std::complex<double>>(in, out, opt);
        case ZA_COMPLEX_SINGLE:
            return widen_single ? prod_kernel<std::complex<float>, std::complex<double>>(in, out, opt)
                                : prod_kernel<std::complex<float>, std::complex<float>>(in, out, opt);
        default: return native ? prod_kernel<bool, bool>(in, out, opt) : prod_kernel<bool, double>(in, out, opt);
    }
}

}  // namespace zelv::internal
