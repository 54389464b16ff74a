// pinv and pagepinv: V·S⁻¹·Uᴴ over the singular values above a tolerance, for one matrix or
// for every page.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/measures.hpp"
#include "linalg/nonfinite.hpp"
#include "linalg/rank_tolerance.hpp"
#include "linalg/svd.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// Sparse types are tested first so that they get a message of their own.
void check_pinv_operand(const za_obj& a) {
    if (is_sparse_code(a.type())) msg::arg_error("不支持稀疏矩阵。");
    if (!is_floating_code(a.type())) msg::arg_error("第一个输入必须为单精度值或双精度值。");
}

// The n x m pseudo-inverse of a two-dimensional value a; tol void for the default tolerance.
// Non-finite elements give NaN everywhere.
template <class T> matrix<T> pinv_matrix(const za_obj& a, const za_obj& tol) {
    using R = real_t<T>;
    const matrix<T>& src = a.payload<matrix<T>>();
    const long m = src.rows(), n = src.cols();
    // Already has the transposed shape. It is returned untouched when a is empty or when no
    // singular value exceeds the tolerance.
    matrix<T> b(n, m);
    if (m == 0 || n == 0) return b;
    if (has_nonfinite(src)) {
        fill(b, T(std::numeric_limits<R>::quiet_NaN()));
        return b;
    }
    // A void tol is the callers' sign that no tolerance was given. The default has to wait for the
    // decomposition because it depends on the largest singular value.
    const bool given = tol.type() != ZA_VOID;
    double t = 0;
    if (given) {
        try {
            t = tol.as_double();
        } catch (const std::exception&) {
            msg::arg_error("第二个输入必须为实数标量容差。");
        }
    }
    // Receives U, S and V in that order. The references taken below point into these objects, so
    // usv must outlive them.
    value_outputs usv{std::make_shared<za_obj>(), std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    singular_values(1, a, usv, true);
    const matrix<T>& u = usv[0]->payload<matrix<T>>();
    const matrix<R>& s = usv[1]->payload<matrix<R>>();
    const matrix<T>& v = usv[2]->payload<matrix<T>>();
    // s[0] is the largest value, and it exists because empty matrices have already returned.
    if (!given) t = rank_tolerance<R>(m, n, s[0], tolerance_unit::spacing);
    // The values come in non-increasing order: those kept are the leading r.
    long r = 0;
    while (r < s.size() && static_cast<double>(s[r]) > t) ++r;
    // Values equal to the tolerance are dropped as well. With values 5, 2 and 0.1 and a tolerance
    // of 0.5, r is 2.
    if (r == 0) return b;
    // W holds the leading r columns of V, each divided by its singular value. Every divisor
    // exceeds the tolerance, and the dropped columns never take part.
    matrix<T> w(n, r);
    for (long j = 0; j < r; ++j)
        for (long i = 0; i < n; ++i) w(i, j) = v(i, j) / s[j];
    // B = W·U(:, 1:r)ᴴ in one product.
    lapack::gemm_bh<T>(lapack::to_int(n), lapack::to_int(m), lapack::to_int(r), w.data(), lapack::to_int(n), u.data(),
                       leading_dim(u), b.data(), lapack::to_int(n));
    return b;
}

// The per-page tolerances of a numeric tolerance value: one for all pages or one per page.
std::vector<double> page_tolerances(const std::shared_ptr<const za_obj>& tol, const std::vector<long>& dims) {
    const int t = tol->type();
    if (t < ZA_INT8 || t > ZA_SINGLE) msg::arg_error("容差必须为实数。");
    const std::vector<long> td = getDimVec(tol);
    if (element_count(td) != 1) {
        // The lengths are compared first because std::equal reads as many entries from dims as td
        // has after its second. For a 3x2x4 input the tolerances must be 1x1x4.
        const bool fits = td.size() == dims.size() && td[0] == 1 && td[1] == 1 &&
                          std::equal(td.begin() + 2, td.end(), dims.begin() + 2);
        if (!fits) {
            // Spells out the expected shape for the message, for example "[1 1 4]" for a 3x2x4
            // input.
            std::string size = "[1 1";
            for (std::size_t k = 2; k < dims.size(); ++k) size += " " + std::to_string(dims[k]);
            size += "]";
            msg::arg_error("第二个输入可以指定所有页面的标量公差，或者指定大小为 %s 的公差数组，为每个矩阵页面指定不同的公差。",
                           size.c_str());
        }
    }
    // The accepted types are all brought to double, so the caller handles one kind of list
    // whatever the tolerance's class.
    const std::shared_ptr<za_obj> d = matrix_numeric_cast<ZA_DOUBLE>(tol);
    const matrix<double> values = d->payload<matrix<double>>().contiguous();
    return std::vector<double>(values.data(), values.data() + values.size());
}

// Cuts out each page as a matrix of its own, runs pinv_matrix on it and copies the n x m result
// into page p. An empty tols leaves the choice of tolerance to each page.
template <class T> za_obj pagepinv_pages(const za_obj& a, const std::vector<double>& tols) {
    using R = real_t<T>;
    const matrix<T> src = a.payload<matrix<T>>().contiguous();
    std::vector<long> dims = src.dim_vec();
    const long m = dims[0], n = dims[1], size = m * n;
    std::swap(dims[0], dims[1]);
    matrix<T> b(dims);
    // The size test avoids a division by zero for empty pages. Otherwise b.size() / size is the
    // page count, since swapping the first two dimensions keeps the page size.
    const long pages = size == 0 ? 0 : b.size() / size;
    for (long p = 0; p < pages; ++p) {
        matrix<T> one(m, n);
        std::copy(src.data() + p * size, src.data() + (p + 1) * size, one.data());
        za_obj tol;
        // One tolerance serves all pages, otherwise page p takes entry p. It is rounded to the
        // precision of the data, and it stays void when none was given, so the default comes from
        // that page's own largest value.
        if (!tols.empty()) tol = za_obj(static_cast<R>(tols[tols.size() == 1 ? 0 : static_cast<std::size_t>(p)]));
        const matrix<T> r = pinv_matrix<T>(za_obj(code_of<T>(), new matrix<T>(std::move(one))), tol);
        std::copy(r.data(), r.data() + size, b.data() + p * size);
    }
    return za_obj(code_of<T>(), new matrix<T>(std::move(b)));
}

}  // namespace

void builtin_pinv(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 2, 1);
    const za_obj& a = *in[0];
    check_pinv_operand(a);
    if (getDimVec(in[0]).size() > 2) msg::arg_error("输入必须为二维。请使用 PAGEPINV 来计算 N 维数组中每页的 PINV。");
    // A default-constructed za_obj is how pinv_matrix learns that no tolerance was passed.
    const za_obj tol = in.size() == 2 ? *in[1] : za_obj();
    *out[0] = with_floating_type(a.type(), [&]<class T>() {
        return za_obj(code_of<T>(), new matrix<T>(pinv_matrix<T>(a, tol)));
    });
}

void builtin_pagepinv(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 2, 1);
    const za_obj& a = *in[0];
    check_pinv_operand(a);
    // An empty list means the default tolerance for each page. A given value is checked against
    // the dimensions of the input before any page is computed.
    const std::vector<double> tols = in.size() == 2 ? page_tolerances(in[1], getDimVec(in[0])) : std::vector<double>{};
    *out[0] = with_floating_type(a.type(), [&]<class T>() { return pagepinv_pages<T>(a, tols); });
}

const char* const pinv_help =
    "\npinv 矩阵的 Moore-Penrose 伪逆。\n\n"
    "    B = pinv(A) 返回 A 的 Moore-Penrose 伪逆。\n"
    "    B = pinv(A, tol) 指定容差：A 的小于等于 tol 的奇异值视为零。\n\n"
    "示例：\n"
    "    A = [1 2; 3 4; 5 6];\n"
    "    B = pinv(A)\n";

const char* const pagepinv_help =
    "\npagepinv 按页求 Moore-Penrose 伪逆。\n\n"
    "    B = pagepinv(A) 计算 N 维数组 A 每一页的 Moore-Penrose 伪逆：B(:,:,i) = pinv(A(:,:,i))，\n"
    "    维数大于 3 时同样按页计算。\n"
    "    B = pagepinv(A,tol) 指定一个或多个容差：标量对所有页面适用，大小为 [1 1 size(A,3) ...] 的数组\n"
    "    为每页指定各自的容差；页面的小于等于其容差的奇异值视为零。\n\n"
    "示例：\n"
    "    A = rand(3, 2, 4);\n"
    "    B = pagepinv(A)\n";

}  // namespace zelv::internal
