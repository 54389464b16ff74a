// qr: Householder QR of a dense matrix, with column pivoting for three outputs.
#include "linalg/qr.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>

#include "array/triangular.hpp"
#include "linalg/decomp_support.hpp"
#include "linalg/decompositions.hpp"
#include "linalg/nonfinite.hpp"
#include "message.hpp"

namespace zelv {

using namespace internal::linalg;
namespace lapack = internal::lapack;

// Factors a dense A into Q*R with LAPACK, working in one array that changes meaning on the way.
// geqrf, or geqp3 when three outputs ask for pivoting, leaves R on and above the diagonal and the
// reflectors below it; R has to be copied out before orgqr turns the same array into Q. builtin_qr
// checks the input, reads the options, passes sparse values to sparse_qr and picks the element
// type for dense ones. Empty arrays and arrays with NaN never reach LAPACK.
template <class T> int lapack_geqrf(matrix<T>& a, T* tau) {
    return lapack::geqrf<T>(lapack::to_int(a.rows()), lapack::to_int(a.cols()), a.data(), leading_dim(a), tau);
}

// The reflector count k is taken before the resize, the column count after it. A 3 x 2 array for a
// full Q grows to 3 x 3 with k = 2; a 2 x 3 array shrinks to 2 x 2 with k = 2, dropping a column
// that holds no reflector.
template <class T> int lapack_orgqr(matrix<T>& a, const T* tau, bool econ) {
    const long m = a.rows(), n = a.cols(), k = std::min(m, n);
    if (!(econ && m > n)) a.conservative_resize(m, m);
    return lapack::orgqr<T>(lapack::to_int(m), lapack::to_int(a.cols()), lapack::to_int(k), a.data(), leading_dim(a),
                            tau);
}

template <class T> int lapack_geqp3(matrix<T>& a, T* tau, int* jpvt) {
    return lapack::geqp3<T>(lapack::to_int(a.rows()), lapack::to_int(a.cols()), a.data(), leading_dim(a), jpvt, tau);
}

// The template bodies live in this source while the header declares them extern, so another
// element type needs a line in both lists.
#define ZV_QR_INSTANCE(T)                                          \
    template int lapack_geqrf<T>(matrix<T>&, T*);                  \
    template int lapack_orgqr<T>(matrix<T>&, const T*, bool);      \
    template int lapack_geqp3<T>(matrix<T>&, T*, int*);
ZV_QR_INSTANCE(double)
ZV_QR_INSTANCE(float)
ZV_QR_INSTANCE(std::complex<double>)
ZV_QR_INSTANCE(std::complex<float>)
#undef ZV_QR_INSTANCE

}  // namespace zelv

namespace zelv::internal {

using namespace linalg;

namespace {

// econ and vector keep the caller's values unless an option changes them, so the caller has to
// initialise both.
void parse_options(const value_inputs& in, bool& econ, bool& vector) {
    if (in.size() < 2) return;
    const char* second = "参数 2 必须为 'matrix'、'vector'、'econ' 或 0。";
    if (is_option_text(*in[1])) {
        const std::string s = in[1]->as_string();
        if (s == "matrix") vector = false;
        else if (s == "vector") vector = true;
        else if (s == "econ") econ = true;
        else msg::arg_error(second);
        if (s == "econ" && in.size() == 3 && is_option_text(*in[2])) {
            const std::string t = in[2]->as_string();
            if (t == "matrix") vector = false;
            else if (t == "vector") vector = true;
            else msg::arg_error("参数 3 必须为 'matrix'、'vector'");
        }
        return;
    }
    // Starting from 1 makes a failed conversion end in the same error as a nonzero number.
    long x = 1;
    try {
        x = in[1]->as_int();
    } catch (const std::invalid_argument&) {
    }
    if (x != 0) msg::arg_error(second);
    // The number 0 stands for both options at once: for a 4 x 2 A, Q is 4 x 2, R is 2 x 2 and P is
    // a 1 x 2 row.
    econ = vector = true;
    if (in.size() == 3) msg::arg_error("选项 0 不能与其他选项组合使用。请改用 'econ'。");
}

void put(value_outputs& out, std::size_t i, za_obj v) { *out[i] = std::move(v); }

template <class T> za_obj wrap(matrix<T> m) { return za_obj(code_of<T>(), new matrix<T>(std::move(m))); }

// jpvt[j] is the 1-based column of A that ends up at position j. For {3, 1, 2} the row is [3 1 2],
// and the matrix has ones at the 0-based places (2,0), (0,1) and (1,2), so column 0 of A*P is
// column 2 of A. Only the ones are written; the rest relies on a new array being zero.
template <class P> za_obj permutation(const std::vector<int>& jpvt, long n, bool vector) {
    matrix<P> p = vector ? matrix<P>(1, n) : matrix<P>(n, n);
    for (long j = 0; j < n; ++j) {
        const int c = jpvt[static_cast<std::size_t>(j)];
        if (vector) p[j] = P(c);
        else p(c - 1, j) = P(1);
    }
    return wrap(std::move(p));
}

std::vector<int> identity_pivots(long n) {
    std::vector<int> jpvt(static_cast<std::size_t>(n));
    for (long j = 0; j < n; ++j) jpvt[static_cast<std::size_t>(j)] = static_cast<int>(j + 1);
    return jpvt;
}

// The shapes still multiply to m x n. For a 3 x 0 A the full Q is the 3 x 3 identity and R is 3 x
// 0; the economy form gives a 3 x 0 Q and a 0 x 0 R.
template <class T> void dense_qr_empty(const matrix<T>& a, value_outputs& out, bool econ, bool vector) {
    const long m = a.rows(), n = a.cols();
    // R takes the first slot when it is the sole output and otherwise the second, behind Q.
    put(out, out.size() == 1 ? 0 : 1, wrap(matrix<T>(econ ? 0 : m, n)));
    if (out.size() == 1) return;
    matrix<T> q(m, econ ? 0 : m);
    set_unit_diagonal(q);
    put(out, 0, wrap(std::move(q)));
    if (out.size() == 3) put(out, 2, permutation<T>(identity_pivots(n), n, vector));
}

// Q (m x m, or m x n for the economy size of a tall A) and R of the same shapes, all NaN.
template <class T> void nan_factors(const matrix<T>& a, value_outputs& out, bool econ, bool vector) {
    const long m = a.rows(), n = a.cols();
    // Only a tall array is cut: 5 x 3 gives a 5 x 3 Q and a 3 x 3 R, while 3 x 5 keeps its full
    // shapes.
    const bool cut = econ && m > n;
    matrix<T> r(cut ? n : m, n);
    fill(r, nan_of<T>());
    put(out, out.size() == 1 ? 0 : 1, wrap(std::move(r)));
    if (out.size() == 1) return;
    matrix<T> q(m, cut ? n : m);
    fill(q, nan_of<T>());
    put(out, 0, wrap(std::move(q)));
    // No pivoting has run here, so P is the identity order.
    if (out.size() == 3) put(out, 2, permutation<double>(identity_pivots(n), n, vector));
}

template <class T> void dense_qr(const za_obj& a, value_outputs& out, bool econ, bool vector) {
    const matrix<T>& src = a.payload<matrix<T>>();
    if (src.is_empty()) return dense_qr_empty(src, out, econ, vector);
    // A NaN reaches no reflector: both factors are NaN.
    if (has_nonfinite(src, true)) return nan_factors(src, out, econ, vector);
    const long m = src.rows(), n = src.cols();
    const bool pivoting = out.size() == 3;
    za_obj f = wrap(working_copy<T>(a));
    // fm refers to the array inside f, so what LAPACK writes through fm is what triu_impl reads
    // and what is returned as Q.
    matrix<T>& fm = f.payload<matrix<T>>();
    std::vector<T> tau(static_cast<std::size_t>(std::max(1L, std::min(m, n))), T(0));
    std::vector<int> jpvt(static_cast<std::size_t>(pivoting ? n : 0), 0);
    if (pivoting) {
        if (lapack_geqp3(fm, tau.data(), jpvt.data()) < 0) msg::arg_error("LAPACKE_?geqp3 info < 0, 输入参数错误！");
    } else if (lapack_geqrf(fm, tau.data()) < 0) {
        msg::arg_error("LAPACKE_?geqrf info < 0, 输入参数错误！");
    }
    za_obj r;
    // R must be taken now, because lapack_orgqr below overwrites f.
    triu_impl<T>(f, 0, r);
    // Rows from n on are zero in the upper triangle, so the cut loses nothing.
    if (econ && m > n) r.payload<matrix<T>>().conservative_resize(n, n);
    // With R alone the cost of forming Q is saved.
    if (out.size() == 1) return put(out, 0, std::move(r));
    if (lapack_orgqr(fm, tau.data(), econ) < 0)
        msg::arg_error(pivoting ? "LAPACKE_?orgpr info < 0, 输入参数错误！" : "LAPACKE_?orgqr info < 0, 输入参数错误！");
    put(out, 0, std::move(f));
    put(out, 1, std::move(r));
    if (pivoting) put(out, 2, permutation<double>(jpvt, n, vector));
}

}  // namespace

void builtin_qr(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 3, 3);
    const za_obj& a = *in[0];
    const int t = a.type();
    const bool sparse = t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_COMPLEX_SINGLE;
    if (!is_floating_code(t) && !sparse) msg::arg_error("输入矩阵必须是浮点数值矩阵。");
    if (getDimVec(in[0]).size() != 2) msg::arg_error("输入矩阵必须是二维数值矩阵。");
    bool econ = false, vector = false;
    parse_options(in, econ, vector);
    // Options are parsed first, so a bad one is reported for sparse input too. The number 0 also
    // sets econ and is therefore refused here.
    if (sparse) {
        if (econ) msg::arg_error("暂不支持 'econ' 这种用法。");
        return sparse_qr(a, out, vector);
    }
    with_floating_type(t, [&]<class T>() { dense_qr<T>(a, out, econ, vector); });
}

const char* const qr_help =
    "\nqr 计算 QR 分解。\n\n"
    "    R = qr(A) 返回 A = Q*R 的上三角矩阵 R。\n\n"
    "    [Q,R] = qr(A) 返回 m×n 上三角矩阵 R 和 m×m 正交矩阵 Q，使得 A = Q*R。\n\n"
    "    [Q,R,P] = qr(A) 还返回置换矩阵 P，使得 A*P = Q*R。\n\n"
    "    [___] = qr(A,\"econ\") 返回精简分解：m > n 时只计算 Q 的前 n 列和 R 的前 n 行；m <= n 时与完整分解相同。\n\n"
    "    [Q,R,P] = qr(___,outform) 指定置换的形式：'matrix'（默认）返回置换矩阵，使得 A*P = Q*R；"
    "'vector' 返回置换向量，使得 A(:,P) = Q*R。\n\n"
    "    [___] = qr(A,0) 等效于 qr(A,\"econ\",\"vector\")。不建议使用此语法，改用 \"econ\" 选项。\n";

}  // namespace zelv::internal
