// cov and corrcoef of double and single data: every term formed on its own, in index order, in
// the data's own precision.
#include <cmath>
#include <limits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "covariance.hpp"
#include "reduce_common.hpp"

namespace zelv::internal {

namespace {

using reduce::code_of;

// Computes covariances and correlation coefficients of double or single data. The two entries
// check counts and types, then pick a kernel by precision and by how many variables arrive: the
// columns of one matrix, or two arrays paired element by element. Kernels settle empty and
// single-element input first, then take means and sum terms that are already divided by the
// normaliser. Results go into a new matrix in the output slot, stored column by column.
constexpr double epsilon = 2.220446049250313e-16;

[[noreturn]] void count_error() { math_msg::arg_error("输入或输出参数数目不对"); }
[[noreturn]] void type_error() { math_msg::arg_error("不支持这种类型的输入。"); }

// Relies on the order of the type codes. It only selects the message: a type that passes but is
// neither double nor single still ends in type_error.
bool is_numeric_code(int t) { return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING; }

template <class T> T nan_value() { return std::numeric_limits<T>::quiet_NaN(); }

// A new rows x cols result of T in the output slot, every element value.
template <class T> T* make_result(reduction_outputs& out, long rows, long cols, T value) {
    // The output slot owns the matrix, so the returned pointer is valid only while that slot keeps
    // it.
    auto* m = new matrix<T>(rows, cols);
    out[0] = std::make_shared<za_obj>(code_of<T>(), m);
    std::fill(m->data(), m->data() + m->size(), value);
    return m->data();
}

// The kernels index from data() with plain offsets, which needs contiguous storage; they keep the
// returned matrix in a local while using pointers into it.
template <class T> matrix<T> data_of(const za_obj& v) { return v.payload<matrix<T>>().contiguous(); }

// The mean of n elements at stride step, each divided by n before it is added.
template <class T> T mean_of(const T* x, long n, long step) {
    T m = 0;
    const T count = static_cast<T>(n);
    // Dividing first keeps the running sum near the size of the data: two singles of 3e38 add as
    // 1.5e38 + 1.5e38, where their plain sum would overflow. It also rounds differently from a sum
    // divided at the end.
    for (long k = 0; k < n; ++k) m += x[k * step] / count;
    return m;
}

// 1 for w = 0 (normalise by n - 1), 0 for w = 1 (by n).
template <class T> T shift_of(T x) {
    // The caller subtracts the result from the count: 5 observations give a divisor of 4 for w = 0
    // and 5 for w = 1. NaN fails both comparisons and reaches the error.
    if (std::fabs(x) < epsilon) return 1;
    if (std::fabs(x - T(1)) < epsilon) return 0;
    math_msg::arg_error("W 必须是标量 0 或 标量1.");
}

template <class T> void cov_one_input(const za_obj& a_value, const za_obj& w, reduction_outputs& out) {
    const matrix<T> a = data_of<T>(a_value);
    // Empty and scalar data are answered before w is examined, so a weight other than 0 or 1
    // raises no error for them.
    if (a.is_empty()) return void(make_result<T>(out, 1, 1, nan_value<T>()));
    if (a.is_scalar()) return void(make_result<T>(out, 1, 1, T(0)));
    const long m = a.rows(), p = a.cols();
    const T s = shift_of<T>(static_cast<T>(w.as_double()));
    const T* x = a.data();
    // A row or a column is one variable with n observations, n at least 2. For 1, 2, 3 the mean is
    // 2; w = 0 gives 1/2 + 0 + 1/2 = 1, and w = 1 gives 2/3.
    if (a.ndims() == 2 && (m == 1 || p == 1)) {
        const long n = a.size();
        const T d = static_cast<T>(n) - s;
        const T mu = mean_of(x, n, 1);
        T c = 0;
        for (long i = 0; i < n; ++i) c += ((x[i] - mu) * (x[i] - mu)) / d;
        return void(make_result<T>(out, 1, 1, c));
    }
    // The first page only; every entry its own pass over the rows.
    const T d = static_cast<T>(m) - s;
    // Columns are variables and rows are observations; each mean is taken once and reused for all
    // p entries that need it.
    matrix<T> means(1, p, 0);
    for (long k = 0; k < p; ++k) means.data()[k] = mean_of(x + k * m, m, 1);
    const T* mu = means.data();
    T* r = make_result<T>(out, p, p, T(0));
    for (long k = 0; k < p; ++k)
        for (long j = 0; j < p; ++j) {
            T c = 0;
            for (long l = 0; l < m; ++l) c += ((x[l + k * m] - mu[k]) * (x[l + j * m] - mu[j])) / d;
            // Row j, column k. Both halves of the matrix are computed, not mirrored, so the work
            // grows with p * p * m.
            r[j + k * p] = c;
        }
}

template <class T> void cov_two_inputs(const za_obj& a_value, const za_obj& b_value, const za_obj& w, reduction_outputs& out) {
    const matrix<T> a = data_of<T>(a_value), b = data_of<T>(b_value);
    if (a.is_empty() && b.is_empty()) return void(make_result<T>(out, 2, 2, nan_value<T>()));
    if (a.is_scalar() && b.is_scalar()) return void(make_result<T>(out, 2, 2, T(0)));
    double x = 0;
    try {
        x = w.as_double();
    } catch (const std::invalid_argument&) {
        math_msg::arg_error("参数 3 必须是数值标量");
    }
    // The weight is tested in double before it is narrowed: for single data 1 + 1e-9 is rejected,
    // where narrowing first would round it to 1.
    const T s = static_cast<T>(shift_of<double>(x));
    // Only the element counts have to match; a 1x4 and a 2x2 input pair up in storage order. One
    // empty input beside a non-empty one ends here.
    if (a.size() != b.size()) math_msg::arg_error("矩阵维数必须一致。");
    const long n = a.size();
    const T d = static_cast<T>(n) - s;
    const T* pa = a.data();
    const T* pb = b.data();
    const T ma = mean_of(pa, n, 1), mb = mean_of(pb, n, 1);
    // With 1, 2, 3 and 2, 4, 6 and w = 0, d is 2 and the sums come to aa = 1, ba = ab = 2 and bb =
    // 4.
    T aa = 0, ba = 0, ab = 0, bb = 0;
    for (long i = 0; i < n; ++i) {
        const T da = pa[i] - ma, db = pb[i] - mb;
        aa += (da * da) / d;
        ba += (db * da) / d;
        ab += (da * db) / d;
        bb += (db * db) / d;
    }
    T* r = make_result<T>(out, 2, 2, T(0));
    r[0] = aa;
    r[1] = ba;
    r[2] = ab;
    r[3] = bb;
}

// The mean and standard deviation of one variable, its deviations divided by n - 1 one by one.
template <class T> struct moments {
    T mean, sd;
};
// Needs n of at least 2 for a non-zero divisor. Constant data such as 2, 2 gives sd 0, and a
// coefficient using it becomes 0 / 0, a NaN.
template <class T> moments<T> moments_of(const T* x, long n) {
    const T mu = mean_of(x, n, 1);
    const T n1 = static_cast<T>(n - 1);
    T v = 0;
    for (long k = 0; k < n; ++k) {
        const T d = x[k] - mu;
        v += (d * d) / n1;
    }
    return {mu, std::sqrt(v)};
}

// The coefficient of two variables: each term in this order, nothing forced to 1 or clipped.
template <class T> T coefficient(const T* xi, moments<T> si, const T* xj, moments<T> sj, long n) {
    const T n1 = static_cast<T>(n - 1);
    T c = 0;
    for (long k = 0; k < n; ++k) {
        const T di = xi[k] - si.mean, dj = xj[k] - sj.mean;
        // For 1, 2, 3 (sd 1) and 2, 4, 6 (sd 2) the terms are 0.5, 0 and 0.5. Swapping the
        // variables changes the order of the divisions and may change the last bits.
        c += (((di / si.sd) * dj) / sj.sd) / n1;
    }
    return c;
}

template <class T> void corrcoef_columns(const za_obj& a_value, reduction_outputs& out) {
    const matrix<T> a = data_of<T>(a_value);
    if (a.size() <= 1) return void(make_result<T>(out, 1, 1, nan_value<T>()));
    // A vector is a single variable and gives 1 without its elements being read, even if they are
    // constant or NaN.
    if (a.ndims() == 2 && (a.rows() == 1 || a.cols() == 1)) return void(make_result<T>(out, 1, 1, T(1)));
    const long r = a.rows(), c = a.cols();
    const T* x = a.data();
    std::vector<moments<T>> st(static_cast<std::size_t>(c));
    for (long i = 0; i < c; ++i) st[i] = moments_of(x + i * r, r);
    T* res = make_result<T>(out, c, c, T(0));
    // All c * c entries are computed, the diagonal included, so a diagonal entry can miss 1 by
    // rounding.
    for (long i = 0; i < c; ++i)
        for (long j = 0; j < c; ++j) res[i + j * c] = coefficient(x + i * r, st[i], x + j * r, st[j], r);
}

template <class T> void corrcoef_pair(const za_obj& a_value, const za_obj& b_value, reduction_outputs& out) {
    const matrix<T> a = data_of<T>(a_value), b = data_of<T>(b_value);
    if (a.size() != b.size()) math_msg::arg_error("矩阵维数必须一致。");
    const long n = a.size();
    if (n == 0) return void(make_result<T>(out, 2, 2, nan_value<T>()));
    const T* pa = a.data();
    const T* pb = b.data();
    if (n == 1) {
        // An absolute test against the double epsilon, also for single data.
        const T diff = std::fabs(pa[0] - pb[0]);
        // One observation each gives a 1x1 result, not 2x2: 3 and 3 give NaN, 3 and 4 give 1.
        return void(make_result<T>(out, 1, 1, diff < static_cast<T>(epsilon) ? nan_value<T>() : T(1)));
    }
    const moments<T> sa = moments_of(pa, n), sb = moments_of(pb, n);
    const T n1 = static_cast<T>(n - 1);
    // ba divides db by its deviation first and ab divides da first, so the two may differ in the
    // last bits; each has its own sum.
    T aa = 0, ba = 0, ab = 0, bb = 0;
    for (long k = 0; k < n; ++k) {
        const T da = pa[k] - sa.mean, db = pb[k] - sb.mean;
        aa += (((da / sa.sd) * da) / sa.sd) / n1;
        ba += (((db / sb.sd) * da) / sa.sd) / n1;
        ab += (((da / sa.sd) * db) / sb.sd) / n1;
        bb += (((db / sb.sd) * db) / sb.sd) / n1;
    }
    T* r = make_result<T>(out, 2, 2, T(0));
    r[0] = aa;
    r[1] = ba;
    r[2] = ab;
    r[3] = bb;
}

}  // namespace

void builtin_cov(reduction_inputs& in, reduction_outputs& out) {
    if (in.empty() || in.size() > 3 || out.size() != 1) count_error();
    const za_obj& a = *in[0];
    const int t = a.type();
    if (in.size() == 1) {
        if (!is_numeric_code(t)) math_msg::arg_error("输入必须为数值类型。");
        const za_obj zero(0.0);
        if (t == ZA_DOUBLE) return cov_one_input<double>(a, zero, out);
        if (t == ZA_SINGLE) return cov_one_input<float>(a, zero, out);
        type_error();
    }
    const za_obj& b = *in[1];
    if (b.type() != t) math_msg::arg_error("参数 1 和 参数 2 类型必须一致。");
    if (!is_numeric_code(t)) math_msg::arg_error("输入必须为数值类型。");
    if (t != ZA_DOUBLE && t != ZA_SINGLE) type_error();
    const bool single = t == ZA_SINGLE;
    // A scalar second argument is the weight, not a second variable. The checks above have already
    // required it to share the type of a, which also makes this payload access valid; a weight
    // given third is not held to that.
    if (in.size() == 2 && b.payload<matrix_base>().is_scalar())
        return single ? cov_one_input<float>(a, b, out) : cov_one_input<double>(a, b, out);
    const za_obj zero(0.0);
    const za_obj& w = in.size() == 3 ? *in[2] : zero;
    return single ? cov_two_inputs<float>(a, b, w, out) : cov_two_inputs<double>(a, b, w, out);
}

void builtin_corrcoef(reduction_inputs& in, reduction_outputs& out) {
    if (out.size() != 1 || in.empty() || in.size() > 2) count_error();
    const int t = in[0]->type();
    if (in.size() == 2 && in[1]->type() != t) math_msg::arg_error("参数 1 和 参数 2 类型必须一致。");
    if (t != ZA_DOUBLE && t != ZA_SINGLE) type_error();
    // Unlike in cov, a second argument is always a second variable, even when scalar.
    if (in.size() == 1) return t == ZA_DOUBLE ? corrcoef_columns<double>(*in[0], out) : corrcoef_columns<float>(*in[0], out);
    return t == ZA_DOUBLE ? corrcoef_pair<double>(*in[0], *in[1], out) : corrcoef_pair<float>(*in[0], *in[1], out);
}

}  // namespace zelv::internal
