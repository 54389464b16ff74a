// rref: Gauss-Jordan elimination with partial pivoting, element by element in the input's type.
#include <cmath>
#include <complex>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/echelon.hpp"
#include "linalg/measures.hpp"
#include "linalg/norms.hpp"
#include "linalg/rank_tolerance.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// One column-major page with leading dimension m.
template <class T> struct page {
    // Borrowed, not owned: the array behind x has to outlive the page. With m = 3, element (1, 2)
    // is x[7].
    T* x;
    long m, n;
    T& operator()(long i, long j) const { return x[i + j * m]; }
};

// The row from i down holding the largest magnitude of column j (the upper one on ties), or -1
// when that magnitude is not positive; a NaN at row i leaves the column without a pivot.
template <class T> long find_pivot(const page<T>& a, long i, long j) {
    long best = i;
    real_t<T> largest = std::abs(a(i, j));
    for (long r = i + 1; r < a.m; ++r) {
        const real_t<T> v = std::abs(a(r, j));
        // A NaN below row i fails this comparison and is passed over.
        if (v > largest) {
            largest = v;
            best = r;
        }
    }
    return largest > 0 ? best : -1;
}

// Clears column j in the rows above the pivot as well as below, which makes the result reduced.
// Row i must already be divided by its pivot.
template <class T> void eliminate(const page<T>& a, long i, long j) {
    for (long r = 0; r < a.m; ++r) {
        if (r == i) continue;
        // Copied first, because the loop below overwrites a(r, j) in its first step.
        T e = a(r, j);
        if (!(std::abs(e) > 0)) continue;
        e = e / a(i, j);
        for (long k = j; k < a.n; ++k) a(r, k) = a(r, k) - a(i, k) * e;
    }
}

// j advances on each pass, i only when a pivot is found. For [1 2; 2 4] the rows are swapped, the
// first becomes [1 2] and the second [0 0]; column 2 then has no pivot, leaving pivots = {1}.
template <class T> void reduce(const page<T>& a, double tol, std::vector<int>& pivots) {
    // The loop reads column 0 before it tests any bound.
    if (a.m < 1 || a.n < 1) return;
    long i = 0, j = 0;
    for (;;) {
        // Entries below the tolerance are noise, rows above the pivot row included.
        for (long r = 0; r < a.m; ++r)
            if (tol > std::abs(a(r, j))) a(r, j) = T(0);
        const long p = find_pivot(a, i, j);
        if (p != -1) {
            pivots.push_back(static_cast<int>(j + 1));
            if (p != i)
                for (long k = 0; k < a.n; ++k) std::swap(a(i, k), a(p, k));
            // Saved because the division overwrites a(i, j) first.
            const T pv = a(i, j);
            for (long k = j; k < a.n; ++k) a(i, k) = a(i, k) / pv;
            eliminate(a, i, j);
            ++i;
        }
        if (i >= a.m || j + 1 >= a.n) return;
        ++j;
    }
}

template <class T> std::vector<int> rref_typed(const za_obj& a, const za_obj& tol, za_obj& r) {
    const matrix<T>& src = a.payload<matrix<T>>();
    const long m = src.rows(), n = src.cols();
    double t;
    // A missing tolerance arrives as an empty value whose conversion throws; the handler then
    // computes the default. For [1 2; 3 4] the infinity norm is 7, giving 2 * eps * 7, about
    // 3.1e-15.
    try {
        t = tol.as_double();
    } catch (const std::exception&) {
        za_obj g;
        norm_impl(a, za_obj("inf", ZA_CHAR), g);
        t = rank_tolerance<real_t<T>>(m, n, g.as_double(), tolerance_unit::relative);
    }
    // c refers to the array inside r, so the elimination below writes the result straight into the
    // output.
    matrix<T>& c = fresh<T>(r, 0, 0);
    c = working_copy<T>(a);
    std::vector<int> pivots;
    reduce(page<T>{c.data(), m, n}, t, pivots);
    return pivots;
}

void check_rref_operand(const za_obj& a) {
    if (!is_floating_code(a.type())) msg::arg_error("错误使用 rref，数据类型无效。第一个参数必须为双精度值或单精度值。");
}

}  // namespace

void rref_impl(const za_obj& a, const za_obj& tol, za_obj& r) {
    check_rref_operand(a);
    with_floating_type(a.type(), [&]<class T>() { rref_typed<T>(a, tol, r); });
}

// The pivots become a row of 1-based column numbers, 1 x 0 when no column has a pivot.
void rref_with_pivots(const za_obj& a, const za_obj& tol, za_obj& r, za_obj& pivots) {
    check_rref_operand(a);
    const std::vector<int> p = with_floating_type(a.type(), [&]<class T>() { return rref_typed<T>(a, tol, r); });
    pivots = za_obj(p.data(), 1, static_cast<long>(p.size()));
}

void builtin_rref(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 2, 2);
    if (!is_matrix_code(in[0]->type())) msg::arg_error("输入参数 1 必须为矩阵");
    if (in.size() == 2 && (!is_matrix_code(in[1]->type()) || element_count(getDimVec(in[1])) != 1))
        msg::arg_error("请输入一个数值类型的容差");
    // The empty value is the signal for the default tolerance.
    const za_obj tol = in.size() == 2 ? *in[1] : za_obj();
    za_obj r;
    if (out.size() == 1) {
        rref_impl(*in[0], tol, r);
    } else {
        za_obj p;
        rref_with_pivots(*in[0], tol, r, p);
        *out[1] = std::move(p);
    }
    *out[0] = std::move(r);
}

const char* const rref_help =
    "\nrref 简化的行阶梯形矩阵（Gauss-Jordan 消元法）。\n"
    "    \n"
    "    R = rref(A) 使用 Gauss-Jordan 消元法和部分主元消元法返回简化行\n"
    "    阶梯形的 A。\n"
    "\n"
    "    R = rref(A,tol) 指定算法用于确定可忽略列的主元容差。默认容差\n"
    "    (max(size(A))*eps*norm(A,inf))\n"
    "\n"
    "    [R,p] = rref(A) 还返回非零主元列 p。\n";

}  // namespace zelv::internal
