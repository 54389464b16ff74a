// gallery('compar', A, k), gallery('fiedler', c) and gallery('chow', n, alpha, delta).
#include <cmath>

#include <zelvara/zv_core/sparse.hpp>

#include "../message.hpp"
#include "gallery_support.hpp"

namespace zelv::internal {

namespace {

// For complex elements this is the modulus, so the matrices built from it are real.
template <class T> real_t<T> magnitude(const T& x) { return std::abs(x); }

// Keeps the diagonal as magnitudes and makes the rest negative. With k = 0 each off-diagonal
// element becomes minus its own magnitude; with k = 1 it becomes minus the largest off-diagonal
// magnitude of its row. A first row 1 -2 3 turns into 1 -2 -3 for k = 0 and 1 -3 -3 for k = 1.
template <class T> void compar_dense(const za_obj& a, value_outputs& out, long k) {
    using R = real_t<T>;
    const auto& m = a.payload<matrix<T>>();
    const long rows = m.rows(), cols = m.cols();
    auto* b = new matrix<R>(rows, cols);
    za_obj result(code_of_elem<R>, b);
    R* p = b->data();
    if (k == 0) {
        for (long j = 0; j < cols; ++j)
            for (long i = 0; i < rows; ++i) p[i + j * rows] = i == j ? magnitude(m(i, j)) : -magnitude(m(i, j));
    } else {
        // Row maxima of the off-diagonal magnitudes; a NaN never replaces the running maximum.
        std::vector<R> r(static_cast<std::size_t>(rows), R(0));
        for (long j = 0; j < cols; ++j)
            for (long i = 0; i < rows; ++i) {
                const R w = magnitude(m(i, j));
                if (i != j && w > r[static_cast<std::size_t>(i)]) r[static_cast<std::size_t>(i)] = w;
            }
        // Needs the finished maxima, hence a second pass: the first goes down columns, so a row's
        // maximum is known only at its end.
        for (long j = 0; j < cols; ++j)
            for (long i = 0; i < rows; ++i) p[i + j * rows] = i == j ? magnitude(m(i, j)) : -r[static_cast<std::size_t>(i)];
    }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

// Same rule as compar_dense, with a sparse real result. For k = 1 the rows fill up: one nonzero
// off the diagonal gives entries in every other off-diagonal column of that row, stored in the
// input or not.
template <class T> void compar_sparse(const za_obj& a, value_outputs& out, long k) {
    using R = real_t<T>;
    constexpr int code = std::is_same_v<R, float> ? ZA_SPARSE_SINGLE : ZA_SPARSE_DOUBLE;
    const auto& s = a.payload<sparse_matrix<T>>();
    const long rows = s.rows(), cols = s.cols();
    if (rows == 0 || cols == 0) {
        out[0] = std::make_shared<za_obj>(code, new sparse_matrix<R>(rows, cols, 0));
        return;
    }
    if (k == 0) {
        // The same stored pattern, explicit zeros included (off the diagonal they become -0).
        std::vector<long> ir, jc(static_cast<std::size_t>(cols) + 1, 0);
        std::vector<R> pr;
        ir.reserve(static_cast<std::size_t>(s.nnz()));
        pr.reserve(static_cast<std::size_t>(s.nnz()));
        for (long j = 0; j < cols; ++j) {
            for (long q = s.jc()[j]; q < s.jce()[j]; ++q) {
                const long i = s.ir()[q];
                ir.push_back(i);
                pr.push_back(i == j ? magnitude(s.pr()[q]) : -magnitude(s.pr()[q]));
            }
            // Column starts are counted anew from the entries copied so far, so the output is
            // packed even if the input has gaps between jce[j] and jc[j+1].
            jc[static_cast<std::size_t>(j) + 1] = static_cast<long>(ir.size());
        }
        out[0] = std::make_shared<za_obj>(
            code, new sparse_matrix<R>(rows, cols, static_cast<long>(ir.size()), ir.data(), jc.data(), pr.data()));
        return;
    }
    // The triplet bound (rows x cols) covers the row maxima too, so it is checked first.
    const long bound = checked_triplets<R>(rows, cols);
    std::vector<R> r(static_cast<std::size_t>(rows), R(0));
    std::vector<triplet<R>> entries;
    entries.reserve(static_cast<std::size_t>(bound));
    for (long j = 0; j < cols; ++j)
        for (long q = s.jc()[j]; q < s.jce()[j]; ++q) {
            const long i = s.ir()[q];
            const R w = magnitude(s.pr()[q]);
            if (i == j) {
                // Zero diagonal entries are left out, but a NaN compares unequal to zero and is
                // kept.
                if (w != R(0)) entries.push_back({w, j, j});
            } else if (w > r[static_cast<std::size_t>(i)]) {
                r[static_cast<std::size_t>(i)] = w;
            }
        }
    for (long i = 0; i < rows; ++i) {
        const R v = r[static_cast<std::size_t>(i)];
        // A row without nonzero off-diagonal values adds nothing, which keeps negative zeros out
        // of the result.
        if (v == R(0)) continue;
        for (long j = 0; j < cols; ++j)
            if (j != i) entries.push_back({-v, j, i});
    }
    out[0] = std::make_shared<za_obj>(code, new sparse_matrix<R>(entries, rows, cols));
}

// A one-element c is the order n: the row 1..n, empty for n <= 0.
template <class T> std::shared_ptr<const za_obj> fiedler_expand_scalar(const std::shared_ptr<const za_obj>& arg) {
    if (!gallery_array_scalar(*arg)) return arg;
    static const std::string message = msg::tr("输入数据为标量时，必须是正整数。");
    long n = 0;
    try {
        // Whatever exception the conversion raises is replaced by the message about positive
        // integers.
        n = arg->as_int();
    } catch (const std::exception&) {
        throw std::invalid_argument(message);
    }
    if (n <= 0) return std::make_shared<const za_obj>(arg->type(), new matrix<T>(0, 0));
    auto* row = new matrix<T>(1, n);
    auto v = std::make_shared<const za_obj>(arg->type(), row);
    // For n = 4 the row is 1 2 3 4, which makes the Fiedler matrix |i - j|.
    for (long k = 0; k < n; ++k) row->data()[k] = static_cast<T>(k + 1);
    return v;
}

// Element (i, j) is |c(i) - c(j)|, real for complex c as well. For c = [1 4 9] the values off the
// diagonal are 3, 8 and 5, each written twice by symmetry. The loops skip the diagonal and so rely
// on a new matrix starting out as zeros.
template <class T> void fiedler_build(const std::shared_ptr<const za_obj>& c, value_outputs& out) {
    using R = real_t<T>;
    const std::vector<T> v = dense_elements<T>(*fiedler_expand_scalar<T>(c));
    const long n = static_cast<long>(v.size());
    auto* a = new matrix<R>(n, n);
    za_obj result(code_of_elem<R>, a);
    R* p = a->data();
    for (long i = 0; i + 1 < n; ++i)
        for (long j = i + 1; j < n; ++j) {
            const R d = std::abs(v[static_cast<std::size_t>(j)] - v[static_cast<std::size_t>(i)]);
            p[j + i * n] = d;
            p[i + j * n] = d;
        }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

// Stays false for types that are not dense floating, since the lambda is then not run.
bool is_floating_scalar(const za_obj& v) {
    bool one = false;
    with_float_elem(v.type(), [&]<class T>() { one = v.payload<matrix<T>>().size() == 1; });
    return one;
}

// T must match the stored element type and v must hold an element; is_floating_scalar is checked
// beforehand.
template <class T> T scalar_of(const za_obj& v) { return v.payload<matrix<T>>()(0); }

// One diagonal part plus delta's part: a single part with a double delta is summed in double
// and rounded once, except for a complex single alpha, whose double delta is rounded first.
template <class P, class D> P add_part(P a, D d, bool delta_first) {
    // The order can change the result. With a = 1 and d = 2^-24 + 2^-50, rounding d first gives
    // 2^-24 and a tie that falls back to 1, while summing in double and rounding once gives 1 +
    // 2^-23.
    if constexpr (std::is_same_v<P, float> && std::is_same_v<D, double>)
        return delta_first ? a + static_cast<float>(d) : static_cast<float>(static_cast<double>(a) + d);
    else
        return a + static_cast<P>(d);
}

// Element (i, j) is alpha^(i-j+1) for i >= j - 1, and delta is then added on the diagonal. With n
// = 3, alpha = 2 and delta = 0 the rows are 2 1 0, then 4 2 1, then 8 4 2; delta = 5 makes the
// diagonal 7. Elements above the superdiagonal are not written and rely on a new matrix being
// zero.
template <class A, class D> void chow_build(long n, const za_obj& alpha_v, const za_obj& delta_v, value_outputs& out) {
    using R = combined_t<A, D>;
    const A alpha = scalar_of<A>(alpha_v);
    const D delta = scalar_of<D>(delta_v);
    auto* a = new matrix<R>(n, n);
    za_obj result(code_of_elem<R>, a);
    // pw[k] holds alpha^k. The highest power needed is n, in the lower left corner, hence n + 1
    // entries.
    std::vector<A> pw(static_cast<std::size_t>(n) + 1, A(0));
    pw[0] = A(1);
    // For a zero alpha the powers from 1 on keep their initial zeros, leaving ones on the
    // superdiagonal.
    if (alpha != A(0))
        for (long k = 1; k <= n; ++k) pw[static_cast<std::size_t>(k)] = alpha * pw[static_cast<std::size_t>(k) - 1];
    R* p = a->data();
    // Column 0 is handled apart because its loop would otherwise start at row -1.
    for (long i = 0; i < n; ++i) p[i] = to_elem<R>(pw[static_cast<std::size_t>(i) + 1]);
    for (long j = 1; j < n; ++j)
        for (long i = j - 1; i < n; ++i) p[i + j * n] = to_elem<R>(pw[static_cast<std::size_t>(i - j + 1)]);
    constexpr bool delta_first = std::is_same_v<A, std::complex<float>> && std::is_same_v<D, double>;
    for (long k = 0; k < n; ++k) {
        R& x = p[k + k * n];
        if constexpr (!is_cplx<R>) {
            x = add_part(x, delta, delta_first);
        } else if constexpr (!is_cplx<D>) {
            // A real delta changes the real part alone and leaves the imaginary part exactly as it
            // was.
            x.real(add_part(x.real(), delta, delta_first));
        } else {
            x = R(add_part(x.real(), delta.real(), delta_first), add_part(x.imag(), delta.imag(), delta_first));
        }
    }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

}  // namespace

void gallery_compar(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, 2);
    long k = 0;
    if (in.size() == 2) {
        k = gallery_int_or(*in[1], "输入的 k 需要是 0 或 1。");
        if (k != 0 && k != 1) msg::arg_error("输入的 k 需要是 0 或 1。");
    }
    const za_obj& a = *in[0];
    const int t = a.type();
    const bool dense = t >= ZA_DOUBLE && t <= ZA_COMPLEX_SINGLE;
    if (!dense && !(t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_COMPLEX_SINGLE)) msg::arg_error("输入的数据必须是浮点矩阵。");
    if (dense) {
        with_float_elem(t, [&]<class T>() {
            if (a.payload<matrix<T>>().ndims() != 2) msg::arg_error("输入的矩阵必须是二维。");
            compar_dense<T>(a, out, k);
        });
        return;
    }
    // Maps a sparse code to the dense code of the same element type, which requires both groups to
    // list their types in the same order.
    with_float_elem(t - ZA_SPARSE_DOUBLE + ZA_DOUBLE, [&]<class T>() { compar_sparse<T>(a, out, k); });
}

void gallery_fiedler(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, 1);
    if (!with_float_elem(in[0]->type(), [&]<class T>() { fiedler_build<T>(in[0], out); }))
        msg::arg_error("输入的数据必须是稠密浮点矩阵。");
}

void gallery_chow(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, 3);
    const long n = gallery_int_or(*in[0], "输入的 n 必须是正整数。");
    if (n < 1) msg::arg_error("输入的 n 必须是正整数。");
    // Defaults are alpha = 1 and delta = 0, both double.
    const za_obj alpha = in.size() > 1 ? *in[1] : za_obj(1.0);
    const za_obj delta = in.size() > 2 ? *in[2] : za_obj(0.0);
    if (!is_floating_scalar(alpha) || !is_floating_scalar(delta)) msg::arg_error("输入的 alpha 和 delta 必须是浮点标量。");
    // Called for its check alone: the size is tested before chow_build allocates n x n elements.
    checked_product(n, n);
    // Both types were tested above, so the two dispatches succeed and out is filled.
    with_float_elem(alpha.type(), [&]<class A>() {
        with_float_elem(delta.type(), [&]<class D>() { chow_build<A, D>(n, alpha, delta, out); });
    });
}

}  // namespace zelv::internal
