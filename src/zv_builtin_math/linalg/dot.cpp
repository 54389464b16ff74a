// dot: sums of conj(A)·B, of two vectors or along one dimension, for the sixteen pairs of floating
// element types.
#include <algorithm>
#include <climits>
#include <complex>
#include <type_traits>
#include <vector>

#include <omp.h>

#include "linalg/decomp_support.hpp"
#include "linalg/measures.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// Single precision as soon as either operand is single, complex as soon as either is complex.
template <class TA, class TB> struct dot_promotion {
    using real = std::conditional_t<std::is_same_v<real_t<TA>, float> || std::is_same_v<real_t<TB>, float>, float, double>;
    using type = std::conditional_t<is_complex_v<TA> || is_complex_v<TB>, std::complex<real>, real>;
};
template <class TA, class TB> using dot_t = typename dot_promotion<TA, TB>::type;

template <class P, class T> auto to_precision(T x) {
    if constexpr (is_complex_v<T>) return std::complex<P>(static_cast<P>(x.real()), static_cast<P>(x.imag()));
    else return static_cast<P>(x);
}

// conj(a)·b. A real pair of mixed precision is multiplied in double and rounded; every other
// pair in the result's precision, a complex with a real factor componentwise, two complex
// factors by the complex product with its recovery of infinite parts.
template <class TA, class TB> inline dot_t<TA, TB> conj_product(TA a, TB b) {
    using R = dot_t<TA, TB>;
    using P = real_t<R>;
    if constexpr (!is_complex_v<R>) {
        if constexpr (std::is_same_v<TA, TB>) return a * b;
        else return static_cast<P>(static_cast<double>(a) * static_cast<double>(b));
    } else {
        const auto x = to_precision<P>(a);
        const auto y = to_precision<P>(b);
        if constexpr (is_complex_v<TA> && is_complex_v<TB>) return std::conj(x) * y;
        else if constexpr (is_complex_v<TA>) return R(x.real() * y, -(x.imag() * y));
        else return R(x * y.real(), x * y.imag());
    }
}

// Loops over more elements than this run on a thread team.
constexpr long parallel_threshold = 10000;

// Thread t's share of [0, m): contiguous blocks in thread order, the first m % nt one longer.
struct block {
    long first, last;
};
block static_block(long m, long t, long nt) {
    const long base = m / nt, extra = m % nt;
    const long first = t * base + std::min(t, extra);
    return {first, first + base + (t < extra ? 1 : 0)};
}

template <class TA, class TB> dot_t<TA, TB> serial_sum(const TA* a, const TB* b, long first, long last) {
    dot_t<TA, TB> s(0);
    for (long i = first; i < last; ++i) s += conj_product(a[i], b[i]);
    return s;
}

template <class TA, class TB> dot_t<TA, TB> vector_dot(const TA* a, const TB* b, long n) {
    using R = dot_t<TA, TB>;
    if constexpr (std::is_same_v<TA, TB>) {
        if (n <= INT_MAX) return lapack::dotc<TA>(static_cast<int>(n), a, b);
    }
    if (n <= parallel_threshold) return serial_sum(a, b, 0, n);
    // The partial sums join in thread order, so the total does not depend on which thread
    // finishes first.
    std::vector<R> partial(static_cast<std::size_t>(omp_get_max_threads()), R(0));
    long used = 1;
#pragma omp parallel
    {
        const long t = omp_get_thread_num(), nt = omp_get_num_threads();
        if (t == 0) used = nt;
        const block k = static_block(n, t, nt);
        partial[static_cast<std::size_t>(t)] = serial_sum(a, b, k.first, k.last);
    }
    R s(0);
    for (long t = 0; t < used; ++t) s += partial[static_cast<std::size_t>(t)];
    return s;
}

template <class TA, class TB> void elementwise(const TA* a, const TB* b, dot_t<TA, TB>* r, long n) {
#pragma omp parallel for schedule(static) if (n > parallel_threshold)
    for (long i = 0; i < n; ++i) r[i] = conj_product(a[i], b[i]);
}

// r(k, o) = sum over j of conj(a(k, j, o))·b(k, j, o), each sum in increasing j from zero, so
// that every split over threads gives the serial result.
template <class TA, class TB>
void reduce(const TA* __restrict a, const TB* __restrict b, dot_t<TA, TB>* __restrict r, long inner, long len,
            long outer) {
    using R = dot_t<TA, TB>;
    const bool parallel = inner * len * outer > parallel_threshold;
    if (inner == 1) {
        // Four columns at a time: four independent running sums keep the adder busy.
        constexpr long lanes = 4;
        const long groups = (outer + lanes - 1) / lanes;
#pragma omp parallel for schedule(static) if (parallel)
        for (long g = 0; g < groups; ++g) {
            const long o = g * lanes, count = std::min(lanes, outer - o);
            const TA* x = a + o * len;
            const TB* y = b + o * len;
            if (count == lanes) {
                R s0(0), s1(0), s2(0), s3(0);
                for (long j = 0; j < len; ++j) {
                    s0 += conj_product(x[j], y[j]);
                    s1 += conj_product(x[len + j], y[len + j]);
                    s2 += conj_product(x[2 * len + j], y[2 * len + j]);
                    s3 += conj_product(x[3 * len + j], y[3 * len + j]);
                }
                r[o] = s0, r[o + 1] = s1, r[o + 2] = s2, r[o + 3] = s3;
            } else {
                for (long c = 0; c < count; ++c) r[o + c] = serial_sum(x + c * len, y + c * len, 0, len);
            }
        }
        return;
    }
#pragma omp parallel for schedule(static) if (parallel)
    for (long o = 0; o < outer; ++o) {
        R* ro = r + inner * o;
        const TA* x = a + inner * len * o;
        const TB* y = b + inner * len * o;
        for (long j = 0; j < len; ++j)
            for (long k = 0; k < inner; ++k) ro[k] += conj_product(x[k + inner * j], y[k + inner * j]);
    }
}

template <class TA, class TB> void dot_typed(const value_inputs& in, value_outputs& out, long dim) {
    using R = dot_t<TA, TB>;
    const char* const mismatch = "输入数组的维度必须一致。";
    const matrix<TA> a = in[0]->payload<matrix<TA>>().contiguous();
    const matrix<TB> b = in[1]->payload<matrix<TB>>().contiguous();
    const std::vector<long>& da = a.dim_vec();
    const std::vector<long>& db = b.dim_vec();
    if (dim < 0 && da.size() == 2 && (da[0] == 1 || da[1] == 1)) {
        // Two vectors in any orientation.
        if (db.size() != 2 || (db[0] != 1 && db[1] != 1)) msg::arg_error(mismatch);
        if (a.size() != b.size()) msg::arg_error("输入向量的长度必须一致。");
        *out[0] = za_obj(vector_dot(a.data(), b.data(), a.size()));
        return;
    }
    if (da != db) msg::arg_error(mismatch);
    if (dim < 0) {
        if (a.is_empty()) {
            *out[0] = za_obj(R(0));
            return;
        }
        const auto first = std::find_if(da.begin(), da.end(), [](long d) { return d != 1; });
        dim = first == da.end() ? 1 : static_cast<long>(first - da.begin()) + 1;
    }
    const long nd = static_cast<long>(da.size());
    if (dim > nd) {
        matrix<R> r(da);
        elementwise(a.data(), b.data(), r.data(), a.size());
        *out[0] = za_obj(code_of<R>(), new matrix<R>(std::move(r)));
        return;
    }
    long inner = 1, outer = 1;
    for (long k = 0; k < dim - 1; ++k) inner *= da[static_cast<std::size_t>(k)];
    for (long k = dim; k < nd; ++k) outer *= da[static_cast<std::size_t>(k)];
    const long len = da[static_cast<std::size_t>(dim - 1)];
    std::vector<long> dr = da;
    dr[static_cast<std::size_t>(dim - 1)] = 1;
    matrix<R> r(dr);
    if (inner > 0 && len > 0 && outer > 0) reduce(a.data(), b.data(), r.data(), inner, len, outer);
    *out[0] = za_obj(code_of<R>(), new matrix<R>(std::move(r)));
}

}  // namespace

void builtin_dot(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 2, 3, 1);
    long dim = -1;
    if (in.size() == 3) {
        try {
            dim = in[2]->as_int();
        } catch (const std::exception&) {
            dim = 0;
        }
        if (dim <= 0) msg::arg_error("维度参数必须是处于索引范围内的正整数标量。");
    }
    const int ta = in[0]->type(), tb = in[1]->type();
    if (!is_floating_code(ta) || !is_floating_code(tb)) msg::arg_error("输入矩阵必须是浮点稠密矩阵。");
    with_floating_type(ta, [&]<class TA>() {
        with_floating_type(tb, [&]<class TB>() { dot_typed<TA, TB>(in, out, dim); });
    });
}

const char* const dot_help =
    "\ndot 向量点积。\n\n"
    "    C = dot(A, B) 返回向量 A 和 B 的标量点积。A 和 B 可以是任意方向（行或列）的向量，\n"
    "    但长度必须相同。A 和 B 为矩阵或 N 维数组时大小必须相同，dot 沿第一个长度不为 1 的维度计算点积。\n"
    "    对复数向量，dot(A, B) 为 sum(conj(A(i)).*B(i))。\n\n"
    "    C = dot(A, B, dim) 沿维度 dim 计算点积，dim 为正整数标量。\n\n"
    "示例：\n"
    "    dot([1 2 3], [4 5 6])\n";

}  // namespace zelv::internal
