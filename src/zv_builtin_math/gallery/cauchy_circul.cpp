// gallery('cauchy', x, y) and gallery('circul', v): 1/(x(i) + y(j)) and the circulant whose first
// row is v, dense for every array class and sparse for the sparse floating classes.
#include <zelvara/zv_core/sparse.hpp>

#include "../constructors/positional_format.hpp"
#include "../constructors/typed_result.hpp"
#include "../message.hpp"
#include "gallery_support.hpp"

namespace zelv::internal {

namespace {

// With real operands a zero sum gives an infinity instead of an error, as in ordinary
// floating-point division.
template <class R, class X, class Y> R cauchy_elem(const X& x, const Y& y) {
    // Parts are brought to R's precision before the sum; a real operand adds +0 to the imaginary part.
    const R d = to_elem<R>(x) + to_elem<R>(y);
    return R(1) / d;
}

// Builds the n x n matrix column by column, x running down the rows and y across the columns. For
// x = y = [1 2] the columns are [1/2 1/3] and [1/3 1/4].
template <class T1, class T2>
void cauchy_build(const std::shared_ptr<const za_obj>& x, const std::shared_ptr<const za_obj>& y, value_outputs& out) {
    using R = combined_t<T1, T2>;
    const auto xe = gallery_expand_scalar<T1>(x);
    const auto ye = gallery_expand_scalar<T2>(y);
    const std::vector<T1> xv = dense_elements<T1>(*xe);
    const std::vector<T2> yv = dense_elements<T2>(*ye);
    // Lengths are compared after the scalar expansion, so a scalar counts with its expanded
    // length.
    if (xv.size() != yv.size()) msg::arg_error("参数向量的长度必须相同。");
    const long n = static_cast<long>(xv.size());
    auto* a = new matrix<R>(n, n);
    za_obj result(code_of_elem<R>, a);
    R* p = a->data();
    for (long j = 0; j < n; ++j, p += n)
        for (long i = 0; i < n; ++i) p[i] = cauchy_elem<R>(xv[static_cast<std::size_t>(i)], yv[static_cast<std::size_t>(j)]);
    out[0] = std::make_shared<za_obj>(std::move(result));
}

// For v = [1 2 3] the rows are 1 2 3, then 3 1 2, then 2 3 1: each row is the one above moved
// right by one place.
template <class T> void circul_dense(const std::shared_ptr<const za_obj>& arg, value_outputs& out) {
    const auto v = gallery_expand_scalar<T>(arg);
    const std::vector<T> e = dense_elements<T>(*v);
    const long n = static_cast<long>(e.size());
    auto* a = new matrix<T>(n, n);
    za_obj result(arg->type(), a);
    T* p = a->data();
    // Column c reads v backwards from v(c), wrapping round to v(n-1).
    for (long c = 0; c < n; ++c, p += n) {
        for (long r = 0; r <= c; ++r) p[r] = e[static_cast<std::size_t>(c - r)];
        for (long r = c + 1; r < n; ++r) p[r] = e[static_cast<std::size_t>(n + c - r)];
    }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

// Each nonzero of v at linear position at yields n triplets, one per row k, in column (k + at) mod
// n. With n = 4 and at = 2 the columns are 2, 3, 0, 1. Triplets are ordered value, column, row.
template <class T> void circul_sparse(const std::shared_ptr<const za_obj>& arg, value_outputs& out) {
    const auto& s = arg->payload<sparse_matrix<T>>();
    const long rows = s.rows(), cols = s.cols();
    if (rows == 1 && cols == 1) {
        // A 1x1 sparse argument is the order n, read as a dense scalar.
        const T value = s.nnz() > 0 ? s.pr()[s.jc()[0]] : T(0);
        // The result is therefore dense, although the argument was sparse.
        circul_dense<T>(std::make_shared<const za_obj>(value), out);
        return;
    }
    const long n = checked_product(rows, cols);
    const long z = s.nnz();
    if (n == 0 || z == 0) {
        out[0] = std::make_shared<za_obj>(arg->type(), new sparse_matrix<T>(n, n, z));
        return;
    }
    std::vector<triplet<T>> entries;
    // The triplet count is checked before memory is reserved for it.
    entries.reserve(static_cast<std::size_t>(checked_triplets<T>(n, z)));
    for (long c = 0; c < cols; ++c)
        for (long j = s.jc()[c]; j < s.jce()[c]; ++j) {
            const T x = s.pr()[j];
            // Explicitly stored zeros are dropped here, as they would otherwise spread along a
            // whole wrapped diagonal.
            if (x == T(0)) continue;
            const long at = s.ir()[j] + c * rows;
            for (long k = 0; k < n; ++k) entries.push_back({x, (k + at) % n, k});
        }
    out[0] = std::make_shared<za_obj>(arg->type(), new sparse_matrix<T>(entries, n, n));
}

}  // namespace

void gallery_cauchy(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, 2);
    const std::shared_ptr<const za_obj>& x = in[0];
    // Without y the vector x serves twice, which makes the matrix symmetric.
    const std::shared_ptr<const za_obj>& y = in.size() > 1 ? in[1] : in[0];
    bool done = false;
    with_float_elem(x->type(), [&]<class T1>() {
        // done becomes true only when both types are dense floating; if x already fails, the inner
        // dispatch never runs.
        done = with_float_elem(y->type(), [&]<class T2>() { cauchy_build<T1, T2>(x, y, out); });
    });
    if (!done) msg::arg_error("输入的数据必须是稠密浮点矩阵。");
}

void gallery_circul(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, 1);
    const int t = in[0]->type();
    if (with_array_type(t, [&]<class T>() { circul_dense<T>(in[0], out); })) return;
    // The generic lambda is also instantiated for bool, so the if constexpr keeps
    // circul_sparse<bool> from being compiled, while the test on t keeps sparse logical from being
    // silently accepted.
    if (t != ZA_SPARSE_LOGICAL && with_sparse_type(t, [&]<class T>() {
            if constexpr (!std::is_same_v<T, bool>) circul_sparse<T>(in[0], out);
        }))
        return;
    throw std::invalid_argument(format_positional(msg::tr("不支持生成类型为 '%s' 的 circul 矩阵。"), type_str(t)));
}

}  // namespace zelv::internal
