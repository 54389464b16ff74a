// eig: eigenvalues and eigenvectors of one matrix or of a pair.
#include "linalg/eigen.hpp"

#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/decompositions.hpp"
#include "linalg/nonfinite.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// Compares each entry on and above the diagonal with its mirror exactly, without a tolerance: [2
// 1; 1 2] passes, [1 2; 3 4] fails at 2 against 3. The diagonal is included because a Hermitian
// matrix needs real diagonal entries. The negated == also turns a NaN into false. Only the row
// count is read, so the matrix must be square.
template <class T> bool is_self_adjoint(const matrix<T>& a) {
    const long n = a.rows();
    for (long j = 0; j < n; ++j)
        for (long i = 0; i <= j; ++i) {
            if constexpr (is_complex_v<T>) {
                if (!(a(i, j) == std::conj(a(j, i)))) return false;
            } else {
                if (!(a(i, j) == a(j, i))) return false;
            }
        }
    return true;
}

// Names the driver for the warning in eig_hermitian, whose text already holds the LAPACKE_ prefix.
// The last branch stands for complex single.
template <class T> const char* self_adjoint_driver() {
    if constexpr (std::is_same_v<T, double>) return "dsyevd";
    else if constexpr (std::is_same_v<T, float>) return "ssyevd";
    else if constexpr (std::is_same_v<T, std::complex<double>>) return "zheevd";
    else return "cheevd";
}

// What a driver left: the eigenvalues in complex form and LAPACK's vector arrays. For real T a
// complex pair (j, j+1) has pair_im[j] != 0 and its vector as columns j (real) and j+1 (imaginary).
template <class T> struct eigen_system {
    using C = std::complex<real_t<T>>;
    std::vector<C> values;
    // Stays empty for complex T. In the generalized problem it holds the imaginary parts before
    // the division by beta, since all_real and complex_vectors only ask whether they are zero.
    std::vector<real_t<T>> pair_im;
    matrix<T> vl, vr;
    // False after a positive info; the vector outputs are then filled with NaN instead of LAPACK's
    // arrays.
    bool vectors_valid = true;

    // An empty pair_im would also count as real, so emit asks this for real T only. A NaN from
    // mark_unconverged fails the comparison and sends the results down the complex path.
    bool all_real() const {
        for (auto x : pair_im)
            if (!(x == 0)) return false;
        return true;
    }
};

// Unconverged or failed runs: the entries LAPACK did not compute become NaN.
template <class T> void mark_unconverged(eigen_system<T>& s, int info, long n) {
    using R = real_t<T>;
    const R nan = std::numeric_limits<R>::quiet_NaN();
    // A negative info means a refused argument or a failed allocation inside LAPACKE, not a
    // property of the matrix, so it is raised instead of marked.
    if (info < 0) msg::arg_error("内部错误，请反馈给开发人员。");
    if (info == 0) return;
    s.vectors_valid = false;
    // LAPACK counts from 1 and leaves the entries after info usable. With n = 4, info 2 marks
    // entries 0 and 1 and keeps 2 and 3, info 5 marks all four, and info 6 marks none: there only
    // the vectors failed.
    const long bad = info <= n ? info : (info == n + 1 ? n : 0);
    for (long j = 0; j < bad; ++j) {
        s.values[static_cast<std::size_t>(j)] = {nan, nan};
        if (!s.pair_im.empty()) s.pair_im[static_cast<std::size_t>(j)] = nan;
    }
}

// Only the diagonal is written, so the zeros around it depend on fresh handing back a cleared
// matrix.
template <class X> matrix<X>& diagonal_matrix(za_obj& d, const std::vector<X>& diag) {
    const long n = static_cast<long>(diag.size());
    matrix<X>& m = fresh<X>(d, n, n);
    for (long j = 0; j < n; ++j) m(j, j) = diag[static_cast<std::size_t>(j)];
    return m;
}

template <class X> void column(za_obj& e, const std::vector<X>& values) {
    matrix<X>& m = fresh<X>(e, static_cast<long>(values.size()), 1);
    for (long j = 0; j < m.rows(); ++j) m[j] = values[static_cast<std::size_t>(j)];
}

// Complex vectors from LAPACK's arrays; real pairs become conjugate columns. The walk stays
// inside the n columns even when a lone non-zero imaginary part stands last.
template <class T> void complex_vectors(za_obj& out, const eigen_system<T>& s, const matrix<T>& src, long n) {
    using C = std::complex<real_t<T>>;
    matrix<C>& m = fresh<C>(out, n, n);
    if (!s.vectors_valid) return fill(m, nan_of<C>());
    if constexpr (is_complex_v<T>) {
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < n; ++i) m(i, j) = src(i, j);
    } else {
        // With pair_im = {0, 2, -2}, column 0 is copied as real; at j = 1 the source columns 1 and
        // 2 are the real and imaginary parts from which both conjugate columns are built.
        for (long j = 0; j < n; ++j) {
            if (s.pair_im[static_cast<std::size_t>(j)] != 0 && j + 1 < n) {
                for (long i = 0; i < n; ++i) {
                    m(i, j) = C(src(i, j), src(i, j + 1));
                    m(i, j + 1) = C(src(i, j), -src(i, j + 1));
                }
                // Steps over the partner, whose own non-zero imaginary part would otherwise start
                // a second pair.
                ++j;
            } else {
                for (long i = 0; i < n; ++i) m(i, j) = C(src(i, j), 0);
            }
        }
    }
}

// Moves src into out, so the array in s is spent afterwards; emit hands over vr and vl at most
// once each.
template <class T> void real_vectors(za_obj& out, const eigen_system<T>& s, matrix<T>& src) {
    if (!s.vectors_valid) fill(src, nan_of<T>());
    out = za_obj(code_of<T>(), new matrix<T>(std::move(src)));
}

// Picks one element type for the whole result: for real T, a single non-zero imaginary part makes
// every output complex. jobvl counts only beside jobvr 'V'. Without right vectors just e is
// written; with them D carries the eigenvalues and e is left alone.
template <class T>
void emit(eigen_system<T>& s, long n, char jobvl, char jobvr, za_obj& e, za_obj& v, za_obj& d, za_obj& w) {
    using R = real_t<T>;
    if constexpr (!is_complex_v<T>) {
        if (s.all_real()) {
            std::vector<R> re(s.values.size());
            for (std::size_t j = 0; j < re.size(); ++j) re[j] = s.values[j].real();
            if (jobvr != 'V') return column(e, re);
            diagonal_matrix(d, re);
            real_vectors(v, s, s.vr);
            if (jobvl == 'V') real_vectors(w, s, s.vl);
            return;
        }
    }
    if (jobvr != 'V') return column(e, s.values);
    diagonal_matrix(d, s.values);
    complex_vectors(v, s, s.vr, n);
    if (jobvl == 'V') complex_vectors(w, s, s.vl, n);
}

// NaN results of T's type: e a NaN column, V and W NaN, D NaN on a zero background.
template <class T> void nonfinite_result(long n, char jobvl, char jobvr, za_obj& e, za_obj& v, za_obj& d, za_obj& w) {
    if (jobvr != 'V') return fill(fresh<T>(e, n, 1), nan_of<T>());
    fill(fresh<T>(v, n, n), nan_of<T>());
    diagonal_matrix(d, std::vector<T>(static_cast<std::size_t>(n), nan_of<T>()));
    if (jobvl == 'V') fill(fresh<T>(w, n, n), nan_of<T>());
}

// Solves the self-adjoint case on a copy of a, which the driver turns into the eigenvectors. The
// parameters run e, d, v, w here, unlike the e, v, d, w of the other functions, and all four share
// one type, so a swapped call would still compile.
template <class T> int eig_hermitian(const za_obj& a, char jobz, za_obj& e, za_obj& d, za_obj& v, za_obj& w) {
    using R = real_t<T>;
    matrix<T> m = working_copy<T>(a);
    const long n = m.rows();
    std::vector<R> values(static_cast<std::size_t>(n), R(0));
    int info = 0;
    if (n > 0) {
        if constexpr (is_complex_v<T>) info = lapack::heevd(jobz, lapack::to_int(n), m.data(), leading_dim(m), values.data());
        else info = lapack::syevd(jobz, lapack::to_int(n), m.data(), leading_dim(m), values.data());
    }
    // A non-zero info only prints a warning; the values and vectors are still handed out as the
    // driver left them.
    if (info != 0)
        write_to_cout_flush(msg::text("警告：LAPACKE_%s 返回非零值，结果可能不准确。\n", self_adjoint_driver<T>()));
    column(e, values);
    // The eigenvalues are real even for complex T: e keeps the real type, while D is widened to T
    // to match V.
    if (jobz == 'V') diagonal_matrix(d, std::vector<T>(values.begin(), values.end()));
    // Under jobz 'N' the driver has used m as working storage, so v and w then hold no
    // eigenvectors and must be ignored.
    v = za_obj(code_of<T>(), new matrix<T>(std::move(m)));
    // For a self-adjoint matrix the right eigenvectors also serve as the left ones.
    w = v;
    return info;
}

// A LAPACK vector array: n x n when asked for, else a 1 x 1 placeholder.
template <class T> matrix<T> vector_array(char job, long n) { return job == 'V' ? matrix<T>(n, n) : matrix<T>(1, 1); }

}  // namespace

template <class T>
int eig_standard(const za_obj& a, za_obj& e, za_obj& v, za_obj& d, za_obj& w, char jobvl, char jobvr) {
    using R = real_t<T>;
    const matrix<T>& src = a.payload<matrix<T>>();
    const long n = src.rows();
    // This test has to come before LAPACK: LAPACKE refuses a NaN input with a negative info, which
    // mark_unconverged would raise as an internal error.
    if (has_nonfinite(src)) {
        nonfinite_result<T>(n, jobvl, jobvr, e, v, d, w);
        return 0;
    }
    // jobvr alone drives this branch, because W is a copy of V.
    if (is_self_adjoint(src)) return eig_hermitian<T>(a, jobvr, e, d, v, w);
    matrix<T> m = working_copy<T>(a);
    eigen_system<T> s;
    // With job 'N' LAPACK does not fill the array but still demands a leading dimension of at
    // least 1, hence the placeholder.
    s.vl = vector_array<T>(jobvl, n);
    s.vr = vector_array<T>(jobvr, n);
    s.values.resize(static_cast<std::size_t>(n));
    const int order = lapack::to_int(n), ld = leading_dim(m);
    int info = 0;
    // For complex T the eigenvalues have T's own type, so the driver writes straight into values;
    // real T needs separate real and imaginary arrays that are joined afterwards.
    if constexpr (is_complex_v<T>) {
        if (n > 0)
            info = lapack::geev(jobvl, jobvr, order, m.data(), ld, s.values.data(), s.vl.data(), leading_dim(s.vl),
                                s.vr.data(), leading_dim(s.vr));
    } else {
        std::vector<R> wr(static_cast<std::size_t>(n), R(0));
        s.pair_im.assign(static_cast<std::size_t>(n), R(0));
        if (n > 0)
            info = lapack::geev(jobvl, jobvr, order, m.data(), ld, wr.data(), s.pair_im.data(), s.vl.data(),
                                leading_dim(s.vl), s.vr.data(), leading_dim(s.vr));
        for (long j = 0; j < n; ++j)
            s.values[static_cast<std::size_t>(j)] = {wr[static_cast<std::size_t>(j)], s.pair_im[static_cast<std::size_t>(j)]};
    }
    mark_unconverged(s, info, n);
    emit(s, n, jobvl, jobvr, e, v, d, w);
    return info;
}

// Uses the general driver for every finite pair, with no self-adjoint shortcut. The order comes
// from a alone, so b must already have the same size, which builtin_eig checks.
template <class T>
int eig_generalized(const za_obj& a, const za_obj& b, za_obj& e, za_obj& v, za_obj& d, za_obj& w, char jobvl,
                    char jobvr) {
    using R = real_t<T>;
    using C = std::complex<R>;
    const long n = a.payload<matrix<T>>().rows();
    if (has_nonfinite(a.payload<matrix<T>>()) || has_nonfinite(b.payload<matrix<T>>())) {
        nonfinite_result<T>(n, jobvl, jobvr, e, v, d, w);
        return 0;
    }
    // The driver overwrites both matrices, so both are copied.
    matrix<T> ma = working_copy<T>(a), mb = working_copy<T>(b);
    eigen_system<T> s;
    s.vl = vector_array<T>(jobvl, n);
    s.vr = vector_array<T>(jobvr, n);
    s.values.resize(static_cast<std::size_t>(n));
    const int order = lapack::to_int(n), lda = leading_dim(ma), ldb = leading_dim(mb);
    std::vector<T> beta(static_cast<std::size_t>(n), T(0));
    int info = 0;
    if constexpr (is_complex_v<T>) {
        std::vector<T> alpha(static_cast<std::size_t>(n), T(0));
        if (n > 0)
            info = lapack::ggev<T>(jobvl, jobvr, order, ma.data(), lda, mb.data(), ldb, alpha.data(), beta.data(),
                                   s.vl.data(), leading_dim(s.vl), s.vr.data(), leading_dim(s.vr));
        // Complex division with the infinity rules: a zero beta gives an infinite eigenvalue.
        for (std::size_t j = 0; j < alpha.size(); ++j) s.values[j] = alpha[j] / beta[j];
    } else {
        std::vector<R> alphar(static_cast<std::size_t>(n), R(0));
        s.pair_im.assign(static_cast<std::size_t>(n), R(0));
        if (n > 0)
            info = lapack::ggev(jobvl, jobvr, order, ma.data(), lda, mb.data(), ldb, alphar.data(), s.pair_im.data(),
                                beta.data(), s.vl.data(), leading_dim(s.vl), s.vr.data(), leading_dim(s.vr));
        for (std::size_t j = 0; j < alphar.size(); ++j) {
            // A zero imaginary part is not divided: with alphar = 3, im = 0 and beta = 0 the
            // result is (Inf, 0), where 0 / 0 would have put NaN into the imaginary part.
            const R im = s.pair_im[j];
            s.values[j] = C(alphar[j] / beta[j], im == 0 ? R(0) : im / beta[j]);
        }
    }
    mark_unconverged(s, info, n);
    emit(s, n, jobvl, jobvr, e, v, d, w);
    return info;
}

namespace {

// The larger code of the pair, except that single with complex double is complex single.
int working_type(int a, int b) {
    // Both orders are tested, so the result does not depend on which operand is the single one.
    if ((a == ZA_SINGLE && b == ZA_COMPLEX_DOUBLE) || (a == ZA_COMPLEX_DOUBLE && b == ZA_SINGLE)) return ZA_COMPLEX_SINGLE;
    return a > b ? a : b;
}

}  // namespace

void builtin_eig(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 2, 3);
    // Each input is checked by itself first, so the size comparison below can rely on two equal
    // dimensions.
    for (std::size_t k = 0; k < in.size(); ++k) {
        const za_obj& x = *in[k];
        if (!is_floating_code(x.type()))
            msg::arg_error("数据类型无效。输入参数 %d 必须为双精度或单精度矩阵", static_cast<int>(k + 1));
        const std::vector<long> dims = getDimVec(in[k]);
        if (dims.size() != 2) msg::arg_error("输入矩阵必须为二维。");
        if (dims[0] != dims[1]) msg::arg_error("输入矩阵必须为方阵。");
    }
    if (in.size() == 2 && getDimVec(in[0])[0] != getDimVec(in[1])[0])
        msg::arg_error("对于广义特征值问题，输入矩阵必须具有相同的大小。");
    // An empty matrix gives 0 x 0 double outputs whatever the input type, and LAPACK is never
    // reached.
    if (getDimVec(in[0])[0] == 0) {
        for (auto& o : out) *o = za_obj(ZA_DOUBLE, new matrix<double>(0, 0));
        return;
    }
    // One output means e, two mean V and D, three mean V, D and W. Slots that were not asked for
    // point at scratch objects, because eig_hermitian assigns e, v and w in every case.
    za_obj scratch[4];
    const std::size_t k = out.size();
    za_obj& e = k == 1 ? *out[0] : scratch[0];
    za_obj& v = k >= 2 ? *out[0] : scratch[1];
    za_obj& d = k >= 2 ? *out[1] : scratch[2];
    za_obj& w = k == 3 ? *out[2] : scratch[3];
    const char jobvl = k == 3 ? 'V' : 'N', jobvr = k >= 2 ? 'V' : 'N';
    if (in.size() == 1) {
        with_floating_type(in[0]->type(), [&]<class T>() { eig_standard<T>(*in[0], e, v, d, w, jobvl, jobvr); });
        return;
    }
    const int t = working_type(in[0]->type(), in[1]->type());
    // eig_generalized<T> reads both payloads as matrix<T>, so both inputs take the common type
    // first. The locals keep the converted values alive during the call.
    const value a = matrix_numeric_cast(in[0], t), b = matrix_numeric_cast(in[1], t);
    with_floating_type(t, [&]<class T>() { eig_generalized<T>(*a, *b, e, v, d, w, jobvl, jobvr); });
}

const char* const eig_help =
    "\neig 特征值和特征向量。\n\n    e = eig(A) 返回方阵 A 的特征值组成的列向量。\n\n"
    "    [V,D] = eig(A) 返回特征值的对角矩阵 D 和列为对应右特征向量的矩阵 V，使得 A*V = V*D。\n\n"
    "    [V,D,W] = eig(A) 还返回列为对应左特征向量的矩阵 W，使得 W'*A = D*W'。\n\n"
    "    e = eig(A,B) 返回方阵 A 和 B 的广义特征值组成的列向量。\n\n"
    "    [V,D] = eig(A,B) 返回广义特征值的对角矩阵 D 和列为对应右特征向量的矩阵 V，使得 A*V = B*V*D。\n\n"
    "    [V,D,W] = eig(A,B) 还返回列为对应左特征向量的矩阵 W，使得 W'*A = D*W'*B。\n\n示例：\n"
    "    A = [1 2; 3 4];\n    [V,D] = eig(A)\n";

// The template bodies exist only here, while eigen.hpp declares the same instances extern; a new
// element type needs a line in both places.
#define ZV_EIGEN_INSTANCE(T)                                                                             \
    template int eig_standard<T>(const za_obj&, za_obj&, za_obj&, za_obj&, za_obj&, char, char);        \
    template int eig_generalized<T>(const za_obj&, const za_obj&, za_obj&, za_obj&, za_obj&, za_obj&, char, \
                                    char);
ZV_EIGEN_INSTANCE(double)
ZV_EIGEN_INSTANCE(float)
ZV_EIGEN_INSTANCE(std::complex<double>)
ZV_EIGEN_INSTANCE(std::complex<float>)
#undef ZV_EIGEN_INSTANCE

}  // namespace zelv::internal
