// cross: the cross product of two arrays of three-element vectors, along the first dimension of
// length 3 or a given one. Integer and char components are exact and saturate.
#include <algorithm>
#include <complex>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>

#include "arith/element_types.hpp"
#include "array_builtins.hpp"
#include "array_kernels.hpp"
#include "constructors/typed_result.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

// Counted in elements, not vectors, and compared with a strict greater-than: a 3x333 array (999)
// runs serially, a 3x334 one (1002) in parallel.
constexpr long parallel_threshold = 1000;

// a*b - c*d in T: floating and complex as two rounded products and a difference (this file is
// built without contraction into fused multiply-adds), integers exactly and saturated.
template <class T> inline T component(T a, T b, T c, T d) {
    // Must precede the integral branch, since bool is an integral type as well. The difference of
    // two truth values is -1, 0 or 1, and it is nonzero exactly when the products differ.
    if constexpr (std::is_same_v<T, bool>) {
        return (a && b) != (c && d);
    } else if constexpr (std::is_integral_v<T>) {
        using S = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
        using L = std::numeric_limits<S>;
        if constexpr (std::is_unsigned_v<S>) {
            using U = unsigned __int128;
            // Products of two 64-bit unsigned values fit in 128 bits, so neither can wrap.
            const U p = U(a) * U(b), q = U(c) * U(d);
            // An unsigned difference would wrap below zero, so negative results become 0 here: for
            // 8-bit values 2*3 - 4*5 gives 0, while 20*20 - 10*10 = 300 is capped at 255 below.
            if (p <= q) return T(0);
            const U diff = p - q;
            return diff > U(L::max()) ? T(L::max()) : T(static_cast<S>(diff));
        } else {
            using I = __int128;
            // The casts through S give char its signed value even where plain char is unsigned.
            // With 64-bit operands the difference stays just under 2^127, so it fits before
            // clamping.
            const I diff = I(static_cast<S>(a)) * I(static_cast<S>(b)) - I(static_cast<S>(c)) * I(static_cast<S>(d));
            return T(static_cast<S>(std::clamp<I>(diff, L::min(), L::max())));
        }
    } else {
        const T p = a * b;
        const T q = c * d;
        return p - q;
    }
}

// s is the distance between components of one vector. All six inputs are read before r is written.
// For [1 0 3] and [2 3 7] the results are 0*7-3*3 = -9, 3*2-1*7 = -1 and 1*3-0*2 = 3.
template <class T> inline void cross3(const T* a, const T* b, T* r, long s) {
    const T a1 = a[0], a2 = a[s], a3 = a[2 * s];
    const T b1 = b[0], b2 = b[s], b3 = b[2 * s];
    r[0] = component(a2, b3, a3, b2);
    r[s] = component(a3, b1, a1, b3);
    r[2 * s] = component(a1, b2, a2, b1);
}

template <class T> std::shared_ptr<za_obj> cross_kernel(const za_obj& x, const za_obj& y, int type, long k) {
    const matrix<T> a = x.payload<matrix<T>>().contiguous();
    const matrix<T> b = y.payload<matrix<T>>().contiguous();
    // Two three-element operands need no matching orientation and k is not read; a row paired with
    // a column gives a 1x3 result.
    if (a.size() == 3 && b.size() == 3) {
        const bool column = a.rows() == 3 && b.rows() == 3;
        auto* d = new matrix<T>(column ? 3 : 1, column ? 1 : 3, 0);
        auto result = array::wrap(type, d);
        cross3(a.data(), b.data(), d->data(), 1);
        return result;
    }
    const std::vector<long>& dims = a.dim_vec();
    long s = 1, pages = 1;
    // s is the product of the dimensions before k and pages that of the dimensions after it. A
    // 4x3x2 array with k = 1 has s = 4 and pages = 2, hence 8 vector pairs; an empty array has
    // none and skips the loop.
    for (long i = 0; i < k; ++i) s *= dims[static_cast<std::size_t>(i)];
    for (std::size_t i = static_cast<std::size_t>(k) + 1; i < dims.size(); ++i) pages *= dims[i];
    auto* d = new matrix<T>(dims);
    auto result = array::wrap(type, d);
    const T* pa = a.data();
    const T* pb = b.data();
    T* pr = d->data();
    const long pairs = pages * s;
#pragma omp parallel for schedule(static) if (a.size() > parallel_threshold)
    for (long v = 0; v < pairs; ++v) {
        // In that 4x3x2 case v = 5 gives g = 1, off = 1 and base = 13, so components sit at 13, 17
        // and 21. No two values of v share an element, which lets the loop run in parallel.
        const long g = v / s, off = v % s, base = 3 * s * g + off;
        cross3(pa + base, pb + base, pr + base, s);
    }
    return result;
}

// Sparse codes are first reduced to dense ones. Single precision wins over double and complex over
// real, so complex double with single gives complex single; char with logical gives double.
int result_class(int a, int b) {
    a = array::dense_code(a);
    b = array::dense_code(b);
    if (a == b) return a;
    const bool cs = a == ZA_COMPLEX_SINGLE || b == ZA_COMPLEX_SINGLE;
    const bool cd = a == ZA_COMPLEX_DOUBLE || b == ZA_COMPLEX_DOUBLE;
    const bool single = a == ZA_SINGLE || b == ZA_SINGLE;
    if (cs || (cd && single)) return ZA_COMPLEX_SINGLE;
    if (cd) return ZA_COMPLEX_DOUBLE;
    if (single) return ZA_SINGLE;
    return ZA_DOUBLE;
}

bool is_dense_class(int t) { return t >= ZA_INT8 && t <= ZA_LOGICAL; }

long dim_argument(const za_obj& value) {
    long d = 0;
    try {
        d = value.as_int();
    } catch (const std::exception&) {
        msg::arg_error("维度参数必须为正整数标量。");
    }
    // Callers count dimensions from 1, while the kernel indexes the size vector from 0.
    if (d < 1) msg::arg_error("维度参数必须为正整数标量。");
    return d - 1;
}

}  // namespace

void builtin_cross(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 2, 3);
    const int a = in[0]->type(), b = in[1]->type();
    if (!is_dense_class(a) && !is_dense_class(b)) msg::arg_error("不支持的类型运算。");
    if ((is_integer_code(a) || is_integer_code(b)) && a != b && a != ZA_DOUBLE && b != ZA_DOUBLE)
        msg::arg_error("整数只能与同类的整数或双精度标量值组合使用。");
    const std::vector<long> da = getDimVec(in[0]);
    const std::vector<long> db = getDimVec(in[1]);
    if (da.size() != db.size()) msg::arg_error("A 和 B 的大小必须相同。");
    const bool three = da.size() == 2 && da[0] * da[1] == 3 && db[0] * db[1] == 3;
    if (!three && da != db) msg::arg_error("A 和 B 的大小必须相同。");
    // Stays 0 when a row meets a column and no dimension is given; the kernel's three-element
    // branch does not use it.
    long k = 0;
    if (in.size() == 3) {
        k = dim_argument(*in[2]);
        if (k >= static_cast<long>(da.size()) || da[static_cast<std::size_t>(k)] != 3)
            msg::arg_error("在获取交叉乘积的维度中，A 和 B 的长度必须为 3。");
    } else if (!three || da == db) {
        const auto at = std::find(da.begin(), da.end(), 3L);
        if (at == da.end()) msg::arg_error("A 和 B 必须至少具有一个长度为 3 的维度。");
        k = at - da.begin();
    }
    const int type = result_class(a, b);
    // A null result marks a failed conversion, and the second operand is converted only if the
    // first succeeded.
    const auto x = matrix_numeric_cast(in[0], type);
    const auto y = x ? matrix_numeric_cast(in[1], type) : nullptr;
    if (!x || !y) msg::arg_error("不支持这种类型的输入。");
    std::shared_ptr<za_obj> result;
    with_array_type(type, [&]<class T>() { result = cross_kernel<T>(*x, *y, type, k); });
    in[0] = x;
    in[1] = y;
    out[0] = std::move(result);
}

}  // namespace zelv::internal
