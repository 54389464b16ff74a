// pageinv, pagesvd and pagenorm: one factorization or norm per page.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <complex>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/nonfinite.hpp"
#include "linalg/norms.hpp"
#include "linalg/pages.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace pages {

namespace {

// The shape for one number per page: 3x3x5 becomes 1x1x5, and the later dimensions are kept.
std::vector<long> with_unit_page(std::vector<long> dims) {
    dims[0] = dims[1] = 1;
    return dims;
}

// Both parts are tested, so a complex element counts as NaN when either part is. For real T the
// imaginary part is 0 and never decides.
template <class T> bool has_nan(const T* p, long n) {
    for (long i = 0; i < n; ++i)
        if (std::isnan(std::real(p[i])) || std::isnan(std::imag(p[i]))) return true;
    return false;
}

template <class T> bool has_nonfinite_elements(const T* p, long n) {
    for (long i = 0; i < n; ++i)
        if (!std::isfinite(std::real(p[i])) || !std::isfinite(std::imag(p[i]))) return true;
    return false;
}

template <class T> void fill_n(T* p, long n, T x) { std::fill(p, p + n, x); }

// Pages up to this order are inverted without LAPACK: the calls cost more than the work.
constexpr long small_order = 4;

// Cheaper than the modulus because it needs no square root; small_inverse uses it only to compare
// pivot candidates.
template <class T> real_t<T> abs1(const T& x) { return std::abs(std::real(x)) + std::abs(std::imag(x)); }

// a := inv(a) for an n x n page, n <= small_order: LU with partial pivoting (the first entry of
// largest |re| + |im| as pivot, as the unblocked LAPACK factorization picks it), then one
// solve per column of the identity. False, with a unchanged, when a pivot is exactly zero.
template <class T> bool small_inverse(T* a, long n) {
    // All elimination happens in this copy, which is why a survives a failed attempt. Element (i,
    // k) sits at i + k * n. The buffers have a fixed size, so n must not exceed small_order.
    T lu[small_order * small_order];
    long piv[small_order];
    std::copy(a, a + n * n, lu);
    for (long k = 0; k < n; ++k) {
        long p = k;
        for (long i = k + 1; i < n; ++i)
            if (abs1(lu[i + k * n]) > abs1(lu[p + k * n])) p = i;
        piv[k] = p;
        // Only an exact zero stops the factorization; a tiny pivot goes on and may give very large
        // entries.
        if (lu[p + k * n] == T(0)) return false;
        // Whole rows are exchanged, including the multipliers already stored to the left, so that
        // the recorded swaps can later be replayed on a right-hand side all at once.
        if (p != k)
            for (long j = 0; j < n; ++j) std::swap(lu[k + j * n], lu[p + j * n]);
        // The multipliers go below the diagonal and U stays on and above it; the unit diagonal of
        // L is implied. For [1 2; 3 4] the pivot is 3, the multiplier 1/3, and the last pivot
        // becomes 2 - 4/3 = 2/3.
        const T r = T(1) / lu[k + k * n];
        for (long i = k + 1; i < n; ++i) lu[i + k * n] *= r;
        for (long j = k + 1; j < n; ++j)
            for (long i = k + 1; i < n; ++i) lu[i + j * n] -= lu[i + k * n] * lu[k + j * n];
    }
    for (long j = 0; j < n; ++j) {
        T b[small_order] = {};
        b[j] = T(1);
        // The swaps are applied in the order they were made. In the example above, the first
        // identity column (1, 0) becomes (0, 1).
        for (long k = 0; k < n; ++k) std::swap(b[k], b[piv[k]]);
        // Forward substitution without a division, because L has a unit diagonal.
        for (long k = 0; k < n; ++k)
            for (long i = k + 1; i < n; ++i) b[i] -= lu[i + k * n] * b[k];
        // Back substitution from the last unknown up. In the example b[1] = 1 / (2/3) = 1.5 and
        // b[0] = (0 - 4 * 1.5) / 3 = -2, the first column of the inverse.
        for (long k = n - 1; k >= 0; --k) {
            b[k] /= lu[k + k * n];
            for (long i = 0; i < k; ++i) b[i] -= lu[i + k * n] * b[k];
        }
        std::copy(b, b + n, a + j * n);
    }
    return true;
}

// Each page is copied into the result and inverted there in place. Small pages go through
// small_inverse and larger ones through getrf and getri; both report an exactly singular page as a
// positive info, so the code after them is shared.
template <class T> void page_inverse(const za_obj& x, value_outputs& out) {
    using R = real_t<T>;
    const matrix<T> src = x.payload<matrix<T>>().contiguous();
    const std::vector<long>& dims = src.dim_vec();
    if (dims[0] != dims[1]) msg::arg_error("输入数组的每一页必须为方阵。");
    const long m = dims[0], size = m * m, count = product_from(dims, 2);
    auto* y = new matrix<T>(dims);
    *out[0] = za_obj(code_of<T>(), y);
    T* rc = nullptr;
    // The estimates are computed only when a second output is asked for, and a null rc stands for
    // their absence in the loop below.
    if (out.size() == 2) {
        auto* r = new matrix<T>(with_unit_page(dims));
        *out[1] = za_obj(code_of<T>(), r);
        rc = r->data();
    }
    T* py = y->data();
    // Kept at one entry or more, as is the leading dimension below, because LAPACK wants a leading
    // dimension of at least 1 even for an empty matrix.
    std::vector<int> pivots(static_cast<std::size_t>(std::max(1L, m)));
    const int order = lapack::to_int(m), ld = std::max(1, order);
    for (long p = 0; p < count; ++p) {
        T* page = py + p * size;
        std::copy(src.data() + p * size, src.data() + (p + 1) * size, page);
        // A 0x0 page has nothing to invert, and its estimate is set to infinity.
        if (m == 0) {
            if (rc) rc[p] = T(std::numeric_limits<R>::infinity());
            continue;
        }
        // A page holding NaN is not inverted: it and its estimate become NaN.
        if (has_nan(page, size)) {
            fill_n(page, size, nan_of<T>());
            if (rc) rc[p] = T(std::numeric_limits<R>::quiet_NaN());
            continue;
        }
        int info = 0;
        if (m <= small_order) {
            // The value 1 stands in for LAPACK's positive info, which reports an exactly zero
            // pivot.
            info = small_inverse(page, m) ? 0 : 1;
        } else {
            // getrf leaves the factors in page and the row swaps in pivots, and getri turns them
            // into the inverse, so it may run only after a factorization with info 0. A negative
            // info means a bad argument and raises an error.
            info = lapack::getrf<T>(order, order, page, ld, pivots.data());
            if (info < 0) msg::arg_error("LAPACKE_?getrf 调用失败。");
            if (info == 0) info = lapack::getri<T>(order, page, ld, pivots.data());
            if (info < 0) msg::arg_error("LAPACKE_?getri 调用失败。");
        }
        // A singular page does not stop the run: it is filled with infinity and the next pages are
        // still inverted.
        if (info > 0) fill_n(page, size, T(std::numeric_limits<R>::infinity()));
        // By now page holds the inverse, not the input. The condition number is the product of the
        // norms of a matrix and its inverse, so it is the same for either of them.
        if (rc) rc[p] = T(rcond_of(page_matrix(page, m, m)));
    }
}

// The k singular values of page p into S: a column, or the diagonal of the page.
template <class R> void store_values(R* s_page, const R* values, long k, long rows, bool vector_form) {
    // In the diagonal form a step of rows + 1 moves one column right and one row down: with 3 rows
    // the values land at 0, 4 and 8. Nothing else in the page is written.
    for (long i = 0; i < k; ++i) s_page[vector_form ? i : i * (rows + 1)] = values[i];
}

// Runs one decomposition per page, with shapes and buffers fixed before the loop. A single output
// receives S alone; with more, the outputs are U, S and, when asked for, V.
template <class T> void page_svd(const za_obj& x, value_outputs& out, bool econ, bool vector_form) {
    using R = real_t<T>;
    const matrix<T> src = x.payload<matrix<T>>().contiguous();
    const std::vector<long>& dims = src.dim_vec();
    const long m = dims[0], n = dims[1], k = std::min(m, n), count = product_from(dims, 2);
    const std::size_t nout = out.size();
    std::vector<long> ud = dims, vd = dims, sd = dims;
    // For 5x3 pages the full form has U 5x5, V' 3x3 and S 5x3; econ cuts U to 5x3 and S to 3x3.
    // Dimensions past the second stay those of X.
    ud[1] = econ ? k : m;
    vd[0] = econ ? k : n;  // the rows of V' as the routine gives it
    sd[0] = econ ? k : m;
    sd[1] = econ ? k : n;
    // Comes after the econ sizes because it replaces both of them: the vector form is k x 1 either
    // way.
    if (vector_form) sd[1] = 1, sd[0] = k;
    if (nout == 1) sd[0] = k;
    auto* s = new matrix<R>(sd);
    za_obj s_value(real_code_of<T>(), s);
    matrix<T>* u = nullptr;
    matrix<T>* vt = nullptr;
    za_obj vt_value;
    // V' gets its storage even with two outputs, because the routine produces U and V' together
    // under one job letter.
    if (nout >= 2) {
        u = new matrix<T>(ud);
        *out[0] = za_obj(code_of<T>(), u);
        vt = new matrix<T>(vd);
        vt_value = za_obj(code_of<T>(), vt);
    }
    // The gesdd job letters: 'N' for values only, 'S' for the leading k vectors and 'A' for full
    // square factors. They must agree with the sizes chosen above.
    const char job = nout == 1 ? 'N' : (econ ? 'S' : 'A');
    const long size = m * n, size_s = sd[0] * sd[1], size_u = ud[0] * ud[1], size_vt = vd[0] * vd[1];
    // gesdd overwrites its input, so each page is first copied into this one reusable buffer and
    // the source stays intact.
    matrix<T> work(m, n);
    std::vector<R> values(static_cast<std::size_t>(std::max(1L, k)));
    // Gives the routine a valid address for U and V' when only the values are wanted; the matching
    // leading dimensions are then 1.
    T placeholder(0);
    R* ps = s->data();
    T* pu = u ? u->data() : nullptr;
    T* pvt = vt ? vt->data() : nullptr;
    if (size > 0 && count > 0) {
        // Built once and called for every page, which works because all pages have the same m and
        // n.
        lapack::gesdd_batch<T> batch(job, lapack::to_int(m), lapack::to_int(n), u ? lapack::to_int(ud[0]) : 1,
                                     vt ? lapack::to_int(vd[0]) : 1);
        for (long p = 0; p < count; ++p) {
            const T* page = src.data() + p * size;
            T* up = u ? pu + p * size_u : &placeholder;
            T* vtp = vt ? pvt + p * size_vt : &placeholder;
            // Starts positive so that a page skipped for its non-finite elements falls into the
            // same NaN branch as one that did not converge.
            int info = 1;
            if (!has_nonfinite_elements(page, size)) {
                std::copy(page, page + size, work.data());
                info = batch(work.data(), values.data(), up, vtp);
                if (info < 0) msg::arg_error("LAPACKE_?gesdd 调用失败。");
            }
            // NaN or Inf in the page, or no convergence: the page's results are NaN.
            if (info > 0) {
                std::fill(values.begin(), values.end(), nan_of<R>());
                if (u) fill_n(up, size_u, nan_of<T>());
                if (vt) fill_n(vtp, size_vt, nan_of<T>());
            }
            store_values(ps + p * size_s, values.data(), k, sd[0], vector_form);
        }
    }
    if (nout == 1) {
        *out[0] = std::move(s_value);
        return;
    }
    *out[1] = std::move(s_value);
    // The routine delivers V', so V is its page-wise conjugate transpose; for real types this is a
    // plain transpose.
    if (nout == 3) *out[2] = page_transposed(vt_value, true);
}

[[noreturn]] void selector_error() {
    msg::arg_error("当第一个输入的页是矩阵时，第二个输入必须是 1、2、Inf 或 'fro'。当第一个输入的页是向量时，第二个输入必须是正实值标量、Inf 或 'fro'。");
}

// vector_pages picks the routine in page_norms: true treats the page as one run of elements, false
// as a matrix. It can be true for matrix pages as well, as the Frobenius choice shows.
struct norm_choice {
    norm_kind kind;
    double p;
    bool vector_pages;
};

// Turns the second argument of pagenorm into a norm_choice. It starts from the 2-norm, and both
// the numeric and the text branch either settle on a choice or raise the same selector error.
norm_choice read_selector(const za_obj& v, bool vector_pages) {
    norm_choice c{vector_pages ? p_norm : two_norm, 2.0, vector_pages};
    // The type codes from ZA_INT8 to ZA_SINGLE are read as a number; everything else is tried as
    // text.
    if (v.type() >= ZA_INT8 && v.type() <= ZA_SINGLE) {
        double p = 0;
        try {
            p = v.as_double();
        } catch (const std::exception&) {
            selector_error();
        }
        // NaN needs its own test because p < 0 is false for it. Negative infinity is refused here
        // too, so the isinf tests below see only the positive one.
        if (std::isnan(p) || p < 0) selector_error();
        if (vector_pages) {
            c.kind = std::isinf(p) ? inf_norm : p_norm;
            c.p = p;
        } else if (p == 1) {
            c.kind = one_norm;
        } else if (p == 2) {
            c.kind = two_norm;
        } else if (std::isinf(p)) {
            c.kind = inf_norm;
        } else {
            selector_error();
        }
        return c;
    }
    std::string text;
    try {
        text = v.as_string();
    } catch (const std::exception&) {
        selector_error();
    }
    if (text.empty()) return c;
    // The Frobenius norm is the 2-norm of all elements taken as one vector, so this sets
    // vector_pages even when the pages are matrices.
    if (text == "fro") return {p_norm, 2.0, true};
    if (text == "inf") return {inf_norm, 2.0, vector_pages};
    selector_error();
}

template <class T> za_obj page_norms(const za_obj& x, const norm_choice& c) {
    using R = real_t<T>;
    const matrix<T> src = x.payload<matrix<T>>().contiguous();
    const std::vector<long>& dims = src.dim_vec();
    // Norms are real, so a complex input gives a result of the matching real type.
    auto* result = new matrix<R>(with_unit_page(dims));
    za_obj holder(real_code_of<T>(), result);
    const long size = dims[0] * dims[1], count = product_from(dims, 2);
    if (size == 0) return holder;
    R* r = result->data();
    for (long p = 0; p < count; ++p) {
        const T* page = src.data() + p * size;
        // A page's elements are contiguous whether it is a row or a column, so one call with the
        // element count serves both.
        r[p] = c.vector_pages ? vector_norm<T>(page, size, c.kind, c.p)
                              : dense_matrix_norm<T>(page, dims[0], dims[1], c.kind);
    }
    return holder;
}

}  // namespace

}  // namespace pages

void builtin_pageinv(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 1, 2);
    const za_obj& x = *in[0];
    if (!is_floating_code(x.type())) msg::arg_error("无效的数据类型。输入参数类型只支持双精度或单精度类型。");
    with_floating_type(x.type(), [&]<class T>() { pages::page_inverse<T>(x, out); });
}

void builtin_pagesvd(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 3, 3);
    const za_obj& x = *in[0];
    if (!is_floating_code(x.type())) msg::arg_error("第一个输入必须为单精度值或双精度值。");
    bool econ = false, vector_form = false, matrix_form = false;
    // Options may come in any order after X. The texts are lowercased first and may be cut short,
    // so "E" selects econ.
    for (std::size_t i = 1; i < in.size(); ++i) {
        std::string text;
        try {
            text = in[i]->as_string();
        } catch (const std::invalid_argument&) {
            msg::arg_error("无效的选项。选项必须为：'econ'，'matrix'，或 'vector'。");
        }
        // The cast to unsigned char is required: tolower is undefined for a negative char other
        // than EOF, and bytes beyond ASCII may be negative.
        for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (pages::leading_part(text, "econ")) {
            if (econ) msg::arg_error("错误的选项组合。您只能指定一次 'econ' 选项。");
            econ = true;
            continue;
        }
        const bool is_matrix = pages::leading_part(text, "matrix");
        if (!is_matrix && !pages::leading_part(text, "vector")) msg::arg_error("无效的选项。选项必须为：'econ'，'matrix'，或 'vector'。");
        // Refuses a second form of either kind, so "matrix" given twice is an error just like
        // "matrix" with "vector".
        if (vector_form || matrix_form)
            msg::arg_error("错误的选项组合。您可以指定 'vector' 或 'matrix' 选项，但不能同时指定。");
        (is_matrix ? matrix_form : vector_form) = true;
    }
    // Without an explicit form, a lone S comes back as columns of values, while a call with more
    // outputs keeps the diagonal form.
    if (out.size() == 1 && !matrix_form) vector_form = true;
    with_floating_type(x.type(), [&]<class T>() { pages::page_svd<T>(x, out, econ, vector_form); });
}

void builtin_pagenorm(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 2, 1);
    const za_obj& x = *in[0];
    if (!is_floating_code(x.type())) msg::arg_error("参数 1 必须为浮点型数组。");
    const std::vector<long> dims = getDimVec(in[0]);
    // Only the first two dimensions decide, and they hold for all pages: 1x5x3 has three vector
    // pages of 5 elements. A 1x1 page counts as a vector.
    const bool vector_pages = dims[0] == 1 || dims[1] == 1;
    const pages::norm_choice c = in.size() == 2 ? pages::read_selector(*in[1], vector_pages)
                                                : pages::norm_choice{vector_pages ? p_norm : two_norm, 2.0, vector_pages};
    *out[0] = with_floating_type(x.type(), [&]<class T>() { return pages::page_norms<T>(x, c); });
}

const char* const pageinv_help =
    "\npageinv 按页矩阵求逆。\n\n"
    "    Y = pageinv(X) 计算 N 维数组 X 每一页的逆矩阵：Y(:,:,i) = inv(X(:,:,i))，维数大于 3 时同样按页计算。\n"
    "    [Y,RC] = pageinv(X) 同时返回 RC，RC(1,1,i) 是第 i 页的条件数倒数。\n\n"
    "    inv 在条件数倒数小于 eps 时发出警告，pageinv 对病态的输入不发出警告。\n\n"
    "示例：\n    X = hilb(3);\n    Y = pageinv(X)\n";
const char* const pagesvd_help =
    "\npagesvd 按页矩阵奇异值分解。\n\n"
    "    S = pagesvd(X) 返回 X 每一页的奇异值，每一页为按降序排列、长度为 min(m,n) 的列向量。\n"
    "    [U,S,V] = pagesvd(X) 对每一页分解 U(:,:,i) * S(:,:,i) * V(:,:,i)' = X(:,:,i)。S 与 X 大小相同，\n"
    "    每一页为对角线上是按降序排列的非负奇异值的对角矩阵；U 和 V 的每一页为正交矩阵。维数大于 3 时同样按页计算。\n"
    "    [___] = pagesvd(X,\"econ\") 对 m×n×p 的 X 进行精简分解：m > n 时只计算 U 的前 n 列，S 为 n×n×p；\n"
    "    m = n 时与不带该选项相同；m < n 时只计算 V 的前 m 列，S 为 m×m×p。\n"
    "    [___] = pagesvd(___,outputForm) 指定 S 的形式：\"vector\" 将每一页返回为列向量，\"matrix\" 返回为对角矩阵。\n\n"
    "示例：\n    X = [1 2 3;2 4 5];\n    [U,S,V] = pagesvd(X,\"econ\",\"vector\")\n";
const char* const pagenorm_help =
    "\npagenorm 按页向量或矩阵范数。\n\n"
    "    N = pagenorm(X) 返回 X 每一页的 2-范数：N(1,1,i) = norm(X(:,:,i))，第三个以后的维度保持不变。\n"
    "    N = pagenorm(X,p) 选择矩阵范数：p = 1（最大列绝对值和）、2（最大奇异值）或 Inf（最大行绝对值和）。\n"
    "    N = pagenorm(X,\"fro\") 返回每一页的 Frobenius 范数。\n"
    "    N = pagenorm(V) 对各页为向量的数组按方向计算向量范数：N(1,1,i) = norm(V(:,1,i)) 或 norm(V(1,:,i))。\n"
    "    N = pagenorm(V,p) 中 p 可以为任意正实数或 Inf。\n";

}  // namespace zelv::internal
