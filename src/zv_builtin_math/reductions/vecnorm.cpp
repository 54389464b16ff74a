// vecnorm: the entry and the dense kernels.
#include "vecnorm.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../linalg/lapack_norms.hpp"
#include "../message.hpp"
#include "../unary/elementary_builtins.hpp"
#include "reduce_common.hpp"

namespace zelv::internal {

using namespace vecnorm_rules;

// Computes the p-norm of the vectors of an array along one dimension. builtin_vecnorm checks the
// arguments, turns p into a kind and picks the element type; dense data then passes through
// vecnorm_typed to vecnorm_dense, which works out the slices, allocates the result and hands out
// ranges of vector numbers. Ranges may run on several threads, and each writes just its own result
// entries. vector_range takes strided infinity and general norms many vectors at a time and the
// rest singly. A dimension beyond the array's ends in the absolute value formed here.
void vecnorm_beyond(const reduction_inputs& in, reduction_outputs& out) {
    value_inputs args{in[0]};
    value_outputs results{out[0]};
    builtin_abs(args, results);
    out[0] = results[0];
}

namespace {

using reduce::geometry;

template <class T> using real_t = decltype(modulus(T{}));

// The norm of n elements x[0], x[inc], ... of one kind.
template <class T, vecnorm_kind kind> real_t<T> vector_norm(long n, const T* x, long inc, double p) {
    using R = real_t<T>;
    if (n == 0) return R(0);
    if constexpr (kind == vecnorm_kind::one) {
        // Real data only: the BLAS asum of complex numbers adds |re| + |im|, which is not the
        // modulus, so complex vectors take the other branch.
        if constexpr (std::is_floating_point_v<T>) {
            return lapack::asum(n, x, inc);
        } else {
            if (inc == 1) return lapack::modulus_sum(n, x);
            R s = 0;
            for (long i = 0; i < n; ++i) s += modulus(x[i * inc]);
            // The one quiet NaN, as the contiguous sum gives.
            return std::isnan(s) ? std::numeric_limits<R>::quiet_NaN() : s;
        }
    } else if constexpr (kind == vecnorm_kind::two) {
        return lapack::nrm2(n, x, inc);
    } else if constexpr (kind == vecnorm_kind::infinity) {
        // A NaN modulus takes the place and the next element replaces it.
        R m = 0;
        for (long i = 0; i < n; ++i) {
            const R a = modulus(x[i * inc]);
            if (!(m > a)) m = a;
        }
        return m;
    } else {
        R sum = 0, largest = 0;
        for (long i = 0; i < n; ++i) {
            const R a = modulus(x[i * inc]);
            sum = add_power(sum, a, p);
            // A NaN fails this test, so largest ignores it and sum carries it. general_norm looks
            // at an infinite largest first, so a vector holding both Inf and NaN gives Inf.
            if (a > largest) largest = a;
        }
        // The second pass over x runs just on overflow. In double with p = 3, two elements of
        // 1e200 overflow the sum; rescaled by m = 1e200 the powers add to 2, giving about
        // 1.26e200.
        return general_norm(sum, largest, p, [&](double m) { return scaled_power_sum(n, x, inc, m, p); });
    }
}

// Vectors k0..k0+b-1 of one group at stride inner > 1, of the kinds without a library call,
// walked in memory order: one row of running values, each vector still taken in its own order.
// base points at element 0 of vector k0.
template <class T, vecnorm_kind kind>
void strided_running(const T* base, long inner, long n, long b, real_t<T>* res, double p) {
    using R = real_t<T>;
    std::vector<R> sum(static_cast<std::size_t>(b), R(0)), largest(static_cast<std::size_t>(b), R(0));
    for (long i = 0; i < n; ++i) {
        const T* row = base + i * inner;
        for (long k = 0; k < b; ++k) {
            const R a = modulus(row[k]);
            if constexpr (kind == vecnorm_kind::infinity) {
                // Must stay the same test, in the same element order, as in vector_norm, or the
                // stride would change the answer: moduli 5, NaN, 2 end at 2 in both.
                if (!(largest[k] > a)) largest[k] = a;
            } else {
                sum[k] = add_power(sum[k], a, p);
                if (a > largest[k]) largest[k] = a;
            }
        }
    }
    for (long k = 0; k < b; ++k) {
        if constexpr (kind == vecnorm_kind::infinity) {
            res[k] = largest[k];
        } else {
            // Vector k is read again by itself at stride inner, since the row walk kept no scaled
            // sums.
            res[k] = general_norm(sum[k], largest[k], p, [&](double m) { return scaled_power_sum(n, base + k, inner, m, p); });
        }
    }
}

// Vectors first..last-1 (vector j * inner + k starts at element j * inner * n + k).
template <class T, vecnorm_kind kind>
void vector_range(const T* src, const geometry& g, real_t<T>* dst, double p, long first, long last) {
    // Kinds one and two are left out because vector_norm computes them one vector at a time, with
    // any stride.
    constexpr bool running = kind == vecnorm_kind::infinity || kind == vecnorm_kind::general;
    const long inner = g.inner, n = g.n;
    for (long r = first; r < last;) {
        // With inner = 3 and n = 4, vector 5 has j = 1 and k = 2, so it starts at element 14 and
        // continues at 17, 20 and 23.
        const long j = r / inner, k = r % inner;
        const T* base = src + j * inner * n + k;
        if (running && inner > 1) {
            // A block stops at the end of its group, because the next group starts n * inner
            // elements further on, and at last, because later entries belong to another range.
            // With inner = 3, the range 1 to 4 runs as 1-2 and 3-4.
            const long b = std::min(inner - k, last - r);
            strided_running<T, kind>(base, inner, n, b, dst + r, p);
            r += b;
        } else {
            dst[r] = vector_norm<T, kind>(n, base, inner, p);
            ++r;
        }
    }
}

template <class T, vecnorm_kind kind>
void vecnorm_dense(const reduction_inputs& in, reduction_outputs& out, std::int64_t dim, double p) {
    using R = real_t<T>;
    // The index arithmetic in vector_range needs packed elements, and src points into a, so a has
    // to live until for_vectors returns.
    const matrix<T> a = in[0]->payload<matrix<T>>().contiguous();
    const geometry g = reduce::make_geometry(a.dim_vec(), dim);
    if (g.beyond) return vecnorm_beyond(in, out);
    matrix<R>* r = nullptr;
    out[0] = reduce::new_array<R>(g.result_dims, r);
    // With nothing to read, the result keeps the contents new_array gave it.
    if (g.inner == 0 || g.outer == 0 || g.n == 0) return;
    const T* src = a.data();
    R* dst = r->data();
    const long count = g.inner * g.outer;
    for_vectors(count, count * g.n, [&](long first, long last) { vector_range<T, kind>(src, g, dst, p, first, last); });
}

template <class T>
void vecnorm_typed(const reduction_inputs& in, reduction_outputs& out, std::int64_t dim, double p, vecnorm_kind kind) {
    // The kind becomes a template argument here, so the element loops do not branch on it.
    switch (kind) {
        case vecnorm_kind::one: return vecnorm_dense<T, vecnorm_kind::one>(in, out, dim, p);
        case vecnorm_kind::two: return vecnorm_dense<T, vecnorm_kind::two>(in, out, dim, p);
        case vecnorm_kind::infinity: return vecnorm_dense<T, vecnorm_kind::infinity>(in, out, dim, p);
        case vecnorm_kind::general: return vecnorm_dense<T, vecnorm_kind::general>(in, out, dim, p);
    }
}

long element_count(const std::vector<long>& dims) {
    long n = 1;
    for (long d : dims) n *= d;
    return n;
}

// Returns a p above zero, possibly infinite, from a numeric scalar or from the text inf in any
// letter case; everything else reaches arg_error.
double read_order(const za_obj& v, const std::shared_ptr<const za_obj>& arg) {
    const char* const refused = "第二个参数必须为正实数值或 inf。";
    const int t = v.type();
    if (t >= ZA_INT8 && t <= ZA_SINGLE && element_count(getDimVec(arg)) == 1) {
        const double p = v.as_double();
        // Written as a negation so that NaN is refused along with zero and negative values.
        if (!(p > 0)) math_msg::arg_error(refused);
        return p;
    }
    const std::vector<long> dims = t == ZA_STRING || t == ZA_CHAR ? getDimVec(arg) : std::vector<long>{};
    // Text is one string element or a single char row; the size check comes before dims[0] is
    // read.
    const bool text = (t == ZA_STRING && element_count(dims) == 1) || (t == ZA_CHAR && dims.size() == 2 && dims[0] == 1);
    if (text) {
        std::string s = v.as_string();
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (s == "inf") return std::numeric_limits<double>::infinity();
    }
    math_msg::arg_error(refused);
}

}  // namespace

void builtin_vecnorm(reduction_inputs& in, reduction_outputs& out) {
    check_reduction_counts(in, out, 3);
    const int t = in[0]->type();
    // Both range tests, and the default case of the last switch, depend on the order of the type
    // codes; a code inserted inside either range would be accepted here.
    const bool dense = t >= ZA_DOUBLE && t <= ZA_COMPLEX_SINGLE;
    if (!dense && !(t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_COMPLEX_SINGLE))
        math_msg::arg_error("第一个输入参数必须为浮点矩阵。");
    double p = 2;
    std::int64_t dim = -1;
    if (in.size() >= 2) p = read_order(*in[1], in[1]);
    if (in.size() == 3) {
        try {
            dim = in[2]->as_int();
        } catch (const std::invalid_argument&) {
            // A value that as_int rejects with invalid_argument becomes 0 and so gets the same
            // message as a non-positive dimension. Since a given -1 is refused too, the -1 passed
            // on can only mean that no dimension was given.
            dim = 0;
        }
        if (dim <= 0) math_msg::arg_error("维度参数必须是处于索引范围内的正整数标量。");
    }
    // The comparisons are exact, so p = 1.5 or 2.0001 goes to the general kind, and an infinite p
    // is positive because read_order has refused the rest.
    const vecnorm_kind kind = p == 1   ? vecnorm_kind::one
                              : p == 2 ? vecnorm_kind::two
                              : std::isinf(p) ? vecnorm_kind::infinity
                                              : vecnorm_kind::general;
    switch (t) {
        case ZA_DOUBLE: return vecnorm_typed<double>(in, out, dim, p, kind);
        case ZA_SINGLE: return vecnorm_typed<float>(in, out, dim, p, kind);
        case ZA_COMPLEX_DOUBLE: return vecnorm_typed<std::complex<double>>(in, out, dim, p, kind);
        case ZA_COMPLEX_SINGLE: return vecnorm_typed<std::complex<float>>(in, out, dim, p, kind);
        case ZA_SPARSE_DOUBLE: return vecnorm_sparse<double>(in, out, dim, p, kind);
        case ZA_SPARSE_SINGLE: return vecnorm_sparse<float>(in, out, dim, p, kind);
        case ZA_SPARSE_COMPLEX_DOUBLE: return vecnorm_sparse<std::complex<double>>(in, out, dim, p, kind);
        default: return vecnorm_sparse<std::complex<float>>(in, out, dim, p, kind);
    }
}

}  // namespace zelv::internal
