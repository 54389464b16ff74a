// norm: the vector, dense and sparse norm kernels and the selector that picks one.
#include "linalg/norms.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/lapack_norms.hpp"
#include "linalg/measures.hpp"
#include "linalg/svd.hpp"
#include "message.hpp"
#include "reductions/vecnorm.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

using vecnorm_rules::modulus;

template <class R> bool is_nan(R x) { return std::isnan(x); }
template <class R> bool is_nan(std::complex<R> x) { return std::isnan(x.real()) || std::isnan(x.imag()); }
template <class R> bool is_inf(R x) { return std::isinf(x); }
template <class R> bool is_inf(std::complex<R> x) { return std::isinf(x.real()) || std::isinf(x.imag()); }

enum class finiteness { finite, has_inf, has_nan };

// NaN wins over an infinite element wherever it stands.
template <class T> finiteness classify(const T* x, long n) {
    bool inf = false;
    for (long i = 0; i < n; ++i) {
        if (is_nan(x[i])) return finiteness::has_nan;
        inf = inf || is_inf(x[i]);
    }
    return inf ? finiteness::has_inf : finiteness::finite;
}

// The same over the stored values of a sparse matrix, column by column.
template <class T, class F> void for_each_stored(const sparse_matrix<T>& s, F&& f) {
    // Column j ends at jce[j], not at jc[j + 1], so the walk stays right when unused slots lie
    // between columns.
    const long* jc = s.jc();
    const long* jce = s.jce();
    const long* ir = s.ir();
    const T* pr = s.pr();
    for (long j = 0; j < s.cols(); ++j)
        for (long k = jc[j]; k < jce[j]; ++k) f(ir[k], j, pr[k]);
}

template <class R> R nan_value() { return std::numeric_limits<R>::quiet_NaN(); }
template <class R> R inf_value() { return std::numeric_limits<R>::infinity(); }

// sum(|x|^p)^(1/p) as m·(sum((|x|/m)^p))^(1/p) with m the largest magnitude for p > 0 and the
// smallest for p < 0: every term then lies in [0, 1] or [1, Inf) and the sum only overflows
// where a zero makes a negative-order norm 0.
template <class T> lapack::real_t<T> scaled_p_norm(const T* x, long n, double p, long zeros) {
    using R = lapack::real_t<T>;
    // 0^p is infinite for p < 0, and its 1/p-th power is 0, so one unstored position settles the
    // result.
    if (p < 0 && zeros > 0) return R(0);
    double m = p > 0 ? 0.0 : std::numeric_limits<double>::infinity();
    for (long i = 0; i < n; ++i) {
        const double a = static_cast<double>(modulus(x[i]));
        m = p > 0 ? std::max(m, a) : std::min(m, a);
    }
    // m is 0 when every element is 0 (p > 0) or when one is (p < 0). Both norms are 0, and leaving
    // here avoids dividing by m.
    if (n == 0 || m == 0) return R(0);
    // For [3 4] and p = 3, m is 4, the sum is 0.75^3 + 1 = 1.421875 and the result 4 * 1.1245 =
    // 4.498. For [2 4] and p = -1, m is 2, the sum 1 + 0.5 and the result 2 / 1.5 = 1.333.
    return static_cast<R>(m * std::pow(vecnorm_rules::scaled_power_sum(n, x, 1, m, p), 1.0 / p));
}

// The dims of a value held by reference.
std::vector<long> dims_of(const za_obj& v) { return getDimVec(std::shared_ptr<const za_obj>(std::shared_ptr<const za_obj>(), &v)); }

// Wider than what norm_impl computes: integer codes, for one, pass here and are refused only after
// the selector has been read, with another message.
bool is_norm_operand_code(int t) { return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || is_sparse_code(t); }

// p counts only when kind is p_norm. vector means that all elements are taken as one list, which
// 'fro' also asks for on a matrix.
struct selector {
    norm_kind kind;
    double p;
    bool vector;
};

// Turns the second argument into a kernel choice; vector says whether the operand is a row or a
// column, which decides the orders allowed.
selector read_selector(const za_obj& p, bool vector) {
    const char* const refused = "当输入为矩阵时，参数 2 必须为 1，2，inf，或 'fro'；当输入为向量时，参数 2 必须为实数，inf，-inf，或者 'fro'。";
    if (is_option_text(p)) {
        unsigned long index = 0;
        if (!strings_input_match_prefix(p.as_string(), {"inf", "-inf", "fro"}, index, false)) msg::arg_error(refused);
        if (index == 0) return {inf_norm, 2, vector};
        if (index == 1) {
            if (!vector) msg::arg_error(refused);
            return {neg_inf_norm, 2, vector};
        }
        // The Frobenius norm is the 2-norm of all elements, so a matrix is switched to the vector
        // path here: [1 2; 3 4] gives sqrt(30).
        return {p_norm, 2, true};
    }
    double q = 0;
    try {
        q = p.as_double();
    } catch (const std::invalid_argument&) {
        msg::arg_error(refused);
    }
    // NaN fails every comparison below, so for a vector it would otherwise pass as an ordinary
    // order p.
    if (std::isnan(q)) msg::arg_error(refused);
    if (vector) {
        // An infinite order becomes a kind of its own, so vector_norm takes the largest or
        // smallest magnitude instead of a power sum.
        if (std::isinf(q)) return {q > 0 ? inf_norm : neg_inf_norm, q, true};
        return {p_norm, q, true};
    }
    // A matrix has only these three numeric orders. Anything else, -Inf included, reaches the
    // final arg_error, which must not return because no value follows it.
    if (q == 1) return {one_norm, q, false};
    if (q == 2) return {two_norm, q, false};
    if (q == std::numeric_limits<double>::infinity()) return {inf_norm, q, false};
    msg::arg_error(refused);
}

// The largest singular value of a finite matrix value.
template <class T> lapack::real_t<T> largest_singular_value(const za_obj& v) {
    value_outputs s{std::make_shared<za_obj>()};
    singular_values(0, v, s, true);
    // Element 0 is read as the largest, which relies on descending order. Both callers rule out
    // empty and non-finite matrices first, so the element exists.
    return s[0]->payload<matrix<lapack::real_t<T>>>()[0];
}

template <class T> lapack::real_t<T> dense_norm(const za_obj& a, const selector& s) {
    const matrix<T> m = a.payload<matrix<T>>().contiguous();
    if (s.vector) return vector_norm<T>(m.data(), m.size(), s.kind, s.p);
    // The value itself goes to the singular value core, which makes the one copy LAPACK needs.
    if (s.kind == two_norm && m.size() > 0 && classify(m.data(), m.size()) == finiteness::finite)
        return largest_singular_value<T>(a);
    // An empty or non-finite matrix with two_norm comes here too and gets its 0, NaN or Inf before
    // any singular values are computed.
    return dense_matrix_norm<T>(m.data(), m.rows(), m.cols(), s.kind);
}

template <class T> lapack::real_t<T> sparse_norm(const za_obj& a, const selector& s) {
    const sparse_matrix<T>& m = a.payload<sparse_matrix<T>>();
    if (!s.vector) return sparse_matrix_norm<T>(m, s.kind);
    std::vector<T> stored;
    stored.reserve(static_cast<std::size_t>(m.nnz()));
    for_each_stored(m, [&](long, long, const T& v) { stored.push_back(v); });
    const long count = static_cast<long>(stored.size());
    // The unstored positions are passed as a count only: a 1 x 1000 row with 3 stored values gives
    // zeros = 997. They matter for neg_inf_norm and negative p, where a zero decides the result.
    return vector_norm<T>(stored.data(), count, s.kind, s.p, m.rows() * m.cols() - count);
}

}  // namespace

template <class T> lapack::real_t<T> vector_norm(const T* x, long n, norm_kind kind, double p, long zeros) {
    using R = lapack::real_t<T>;
    // Tested before the empty and NaN checks, so order 0 gives Inf even for those inputs.
    if (kind == p_norm && p == 0) return inf_value<R>();
    if (n + zeros <= 0) return R(0);
    const finiteness f = classify(x, n);
    if (f == finiteness::has_nan) return nan_value<R>();
    // The smallest magnitude can still be finite beside an infinite element: [Inf 2] gives 2 for
    // neg_inf_norm.
    if (f == finiteness::has_inf && kind != neg_inf_norm) return inf_value<R>();
    switch (kind) {
    case inf_norm: {
        R m = 0;
        for (long i = 0; i < n; ++i) m = std::max(m, static_cast<R>(modulus(x[i])));
        return m;
    }
    case neg_inf_norm: {
        if (zeros > 0) return R(0);
        R m = inf_value<R>();
        for (long i = 0; i < n; ++i) m = std::min(m, static_cast<R>(modulus(x[i])));
        return m;
    }
    case p_norm:
        // Reached by a sparse vector that stores nothing but has zeros > 0.
        if (n == 0) return R(0);
        if (p == 2) return lapack::nrm2(n, x, 1);
        if (p == 1) {
            // BLAS asum adds |re| + |im| for complex elements, so 3+4i would count as 7; the sum
            // of moduli counts it as 5.
            if constexpr (lapack::is_complex_v<T>) return lapack::modulus_sum(n, x);
            else return lapack::asum(n, x, 1);
        }
        return scaled_p_norm(x, n, p, zeros);
    default: return R(0);
    }
}

template <class T> lapack::real_t<T> dense_matrix_norm(const T* x, long rows, long cols, norm_kind kind) {
    using R = lapack::real_t<T>;
    const long count = rows * cols;
    if (count == 0) return R(0);
    const finiteness f = classify(x, count);
    if (f == finiteness::has_nan) return nan_value<R>();
    if (f == finiteness::has_inf) return inf_value<R>();
    switch (kind) {
    case two_norm: {
        matrix<T> c(rows, cols);
        std::copy(x, x + count, c.data());
        // The singular value core takes a value object, so the raw elements are copied into a
        // matrix that the temporary za_obj owns.
        return largest_singular_value<T>(za_obj(code_of<T>(), new matrix<T>(std::move(c))));
    }
    case one_norm: {
        R m = 0;
        // Columns are contiguous, so each sum is one call: [1 2; 3 4] gives 4 and 6, hence 6.
        for (long j = 0; j < cols; ++j) {
            const T* col = x + j * rows;
            R s;
            if constexpr (lapack::is_complex_v<T>) s = lapack::modulus_sum(rows, col);
            else s = lapack::asum(rows, col, 1);
            m = std::max(m, s);
        }
        return m;
    }
    case inf_norm: {
        // Row sums in one pass down the columns.
        std::vector<R> sums(static_cast<std::size_t>(rows), R(0));
        // Follows the storage order instead of striding along rows; [1 2; 3 4] ends with the sums
        // 3 and 7, hence 7.
        for (long j = 0; j < cols; ++j)
            for (long i = 0; i < rows; ++i) sums[static_cast<std::size_t>(i)] += modulus(x[i + j * rows]);
        R m = 0;
        for (R s : sums) m = std::max(m, s);
        return m;
    }
    default: return R(0);
    }
}

template <class T> lapack::real_t<T> sparse_matrix_norm(const sparse_matrix<T>& s, norm_kind kind) {
    using R = lapack::real_t<T>;
    bool nan = false, inf = false;
    for_each_stored(s, [&](long, long, const T& v) {
        nan = nan || is_nan(v);
        inf = inf || is_inf(v);
    });
    if (nan) return nan_value<R>();
    if (inf) return inf_value<R>();
    // One sum per row or per column. Those without a stored value keep their 0, which is their
    // true sum.
    std::vector<R> sums(static_cast<std::size_t>(kind == inf_norm ? s.rows() : s.cols()), R(0));
    switch (kind) {
    case one_norm: for_each_stored(s, [&](long, long j, const T& v) { sums[static_cast<std::size_t>(j)] += modulus(v); }); break;
    case inf_norm: for_each_stored(s, [&](long i, long, const T& v) { sums[static_cast<std::size_t>(i)] += modulus(v); }); break;
    case two_norm: throw std::runtime_error(msg::tr("暂未对稀疏矩阵实现求谱范数的算法。"));
    default: return R(0);
    }
    R m = 0;
    for (R x : sums) m = std::max(m, x);
    return m;
}

void norm_impl(const za_obj& a, const za_obj& p, za_obj& result) {
    const int t = a.type();
    if (!is_norm_operand_code(t)) msg::arg_error("参数 1 必须为数值矩阵。");
    const std::vector<long> dims = dims_of(a);
    const selector s = read_selector(p, dims[0] == 1 || dims[1] == 1);
    // p_norm runs over all elements as one list, so the number of dimensions does not matter to
    // it; the other kinds need exactly two.
    if (s.kind != p_norm && dims.size() != 2)
        msg::arg_error("对 N 维数组唯一可用的范数是 'fro'。您也可以使用 PAGENORM 来计算 N 维数组中每页的范数。");
    if (is_floating_code(t)) {
        result = with_floating_type(t, [&]<class T>() { return za_obj(dense_norm<T>(a, s)); });
        return;
    }
    // This guard must precede the dispatch: with_floating_type falls back to double for an unknown
    // code and would read the payload as the wrong type.
    if (t < ZA_SPARSE_DOUBLE || t > ZA_SPARSE_COMPLEX_SINGLE) msg::arg_error("输入必须为数值类型矩阵。");
    // The sparse floating codes run in the same order as the dense ones, so shifting by the
    // difference of their first codes gives the element type.
    result = with_floating_type(t - ZA_SPARSE_DOUBLE + ZA_DOUBLE, [&]<class T>() { return za_obj(sparse_norm<T>(a, s)); });
}

void builtin_norm(value_inputs& in, value_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    // The norm is built in a local object and moved out last, so a refused argument leaves the
    // output slot as it was.
    za_obj r;
    norm_impl(*in[0], in.size() == 2 ? *in[1] : za_obj(2.0), r);
    *out[0] = std::move(r);
}

#define ZV_NORM_KERNELS(T)                                                                     \
    template lapack::real_t<T> vector_norm<T>(const T*, long, norm_kind, double, long);       \
    template lapack::real_t<T> dense_matrix_norm<T>(const T*, long, long, norm_kind);         \
    template lapack::real_t<T> sparse_matrix_norm<T>(const sparse_matrix<T>&, norm_kind);
// The templates are defined only in this source and declared extern in the header, so another
// element type has to be added to both lists.
ZV_NORM_KERNELS(double)
ZV_NORM_KERNELS(float)
ZV_NORM_KERNELS(std::complex<double>)
ZV_NORM_KERNELS(std::complex<float>)
#undef ZV_NORM_KERNELS

const char* const norm_help =
    "\nnorm 计算向量和矩阵的范数。\n\n"
    "    n = norm(X) 返回 X 的 2-范数，与 norm(X, 2) 相同：向量的欧几里德长度，矩阵的最大奇异值。\n\n"
    "    n = norm(X, type) 返回 type 所选的范数。\n"
    "    X 为向量时：\n"
    "        实数 p    sum(abs(X).^p)^(1/p)\n"
    "        inf 或 'inf'      max(abs(X))\n"
    "        -inf 或 '-inf'    min(abs(X))\n"
    "    X 为矩阵时：\n"
    "        1        最大绝对列和\n"
    "        2        最大奇异值\n"
    "        inf 或 'inf'      最大绝对行和\n"
    "        'fro'    Frobenius 范数\n\n"
    "示例：\n"
    "    norm([3 4])\n"
    "    norm([1 2; 3 4], 1)\n";

}  // namespace zelv::internal
