// zelv_splsolve and zelv_spusolve: L\B and U\B for a sparse triangular matrix and a dense or
// sparse B, every column of B solved.
#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "linear_algebra_package/lap_csc_solve.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"
#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

// single when either operand is, complex when either is.
template <class A, class B> struct working_type {
    // Precision and complexity are decided separately, so a real single matrix with a complex
    // double right-hand side works in complex single.
    static constexpr bool single = std::is_same_v<real_t<A>, float> || std::is_same_v<real_t<B>, float>;
    static constexpr bool complex = LAP::lap_is_complex<A>::value || LAP::lap_is_complex<B>::value;
    using real = std::conditional_t<single, float, double>;
    using type = std::conditional_t<complex, std::complex<real>, real>;
};

// The same mistake is reported through lap_runtime for the lower solve and lap_invalid for the
// upper one. Control does not come back, so callers need no return after it.
[[noreturn]] void size_mismatch(bool lower)
{
    if (lower) LAP::lap_runtime("L的列与B的行不相等！");
    LAP::lap_invalid("L的列数与B的行数不相等！");
}

// The triangle that the solve names, diagonal first (lower) or last (upper) in each column. A
// missing diagonal is stored as a zero; entries on the other side, and rows at or past limit,
// are left out.
template <class T, class S> LAP::CscMatrix<T> triangle(const sparse_matrix<S>& A, bool lower, long limit)
{
    const long cols = A.cols();
    const long* jc = A.jc();
    const long* jce = A.jce();
    const long* ir = A.ir();
    const S* pr = A.pr();
    // The limit matters only to the lower triangle; an upper entry has r < j and so already lies
    // below the column count.
    auto keep = [&](long r, long j) { return lower ? r > j && r < limit : r < j; };
    long count = 0;
    for (long j = 0; j < cols; ++j) {
        // One slot per column is reserved for the diagonal, stored or not. This count must use the
        // same keep test as the filling pass below, or the arrays would not match it.
        ++count;
        for (long k = jc[j]; k < jce[j]; ++k) count += keep(ir[k], j);
    }
    // A matrix wider than it is tall still gets a diagonal entry in each column: for 2 x 3, column
    // 2 needs row 2, so G has 3 rows.
    LAP::CscMatrix<T> G(std::max(A.rows(), cols), cols, count, 1);
    long q = 0;
    for (long j = 0; j < cols; ++j) {
        G.p[j] = q;
        // Repeated diagonal entries are summed into one, so the diagonal takes exactly the slot
        // counted for it.
        T d(0);
        for (long k = jc[j]; k < jce[j]; ++k)
            if (ir[k] == j) d += csc::to<T>(pr[k]);
        // For A = [2 5; 3 4], the lower form stores 2, 3 | 4 with p = 0 2 3, and the upper form
        // stores 2 | 5, 4 with p = 0 1 3.
        if (lower) {
            G.i[q] = j;
            G.x[q++] = d;
        }
        for (long k = jc[j]; k < jce[j]; ++k)
            if (keep(ir[k], j)) {
                G.i[q] = ir[k];
                G.x[q++] = csc::to<T>(pr[k]);
            }
        if (!lower) {
            G.i[q] = j;
            G.x[q++] = d;
        }
    }
    G.p[cols] = q;
    return G;
}

template <class T, class SA, class SB> za_obj solve_dense(const za_obj& a, const za_obj& b, bool lower)
{
    const auto& A = a.payload<sparse_matrix<SA>>();
    // A contiguous form is needed because the elements are copied below by one flat index.
    const matrix<SB> B = b.payload<matrix<SB>>().contiguous();
    const std::vector<long>& dims = B.dim_vec();
    const long rows = dims[0];
    long cols = 1;
    // Dimensions past the first are folded into columns: a 4 x 3 x 2 array is solved as 6 columns
    // of length 4, and the result is 4 x 6.
    for (std::size_t d = 1; d < dims.size(); ++d) cols *= dims[d];
    // B may have more rows than A needs but not fewer. G has max(rows, columns) of A as its row
    // count, so its row indices stay inside each column of X.
    if (rows < std::max(A.rows(), A.cols())) size_mismatch(lower);
    const LAP::CscMatrix<T> G = triangle<T>(A, lower, rows);
    auto* X = new matrix<T>(rows, cols, 0);
    za_obj result(csc::dense_code<T>(), X);
    const SB* src = B.data();
    T* dst = X->data();
    // X starts as B converted to the working type, since the solves overwrite their right-hand
    // side.
    for (long k = 0; k < rows * cols; ++k) dst[k] = csc::to<T>(src[k]);
    if (rows == 0) return result;  // nothing to solve, and no element array to hand over
    for (long c = 0; c < cols; ++c) {
        T* column = dst + c * rows;
        if (lower)
            G.lower_solve_inplace(column);
        else
            G.upper_solve_inplace(column);
    }
    return result;
}

template <class T, class SA, class SB> za_obj solve_sparse(const za_obj& a, const za_obj& b, bool lower)
{
    const auto& A = a.payload<sparse_matrix<SA>>();
    const auto& Bs = b.payload<sparse_matrix<SB>>();
    const long n = A.cols(), cols = Bs.cols();
    // Stricter than the dense case: the row count of B must equal the column count of A. Rows of a
    // taller A past n are dropped from the triangle by the limit n.
    if (Bs.rows() != n) size_mismatch(lower);
    LAP::CscMatrix<T> G = triangle<T>(A, lower, n);
    const LAP::CscMatrix<T> B = csc::to_csc<T>(Bs);
    // The workspaces are shared by all columns and have at least one element, so n = 0 still gives
    // usable pointers.
    std::vector<T> v(static_cast<std::size_t>(std::max(n, 1L)));
    std::vector<long> xi(static_cast<std::size_t>(std::max(2 * n, 1L)));
    std::vector<long> jc(static_cast<std::size_t>(cols + 1), 0);
    std::vector<long> ir;
    std::vector<T> pr;
    for (long k = 0; k < cols; ++k) {
        // The rows of the solution are left in xi[top] to xi[n-1], while v is indexed by row
        // number. Sorting xi therefore leaves each value with its row: rows 4, 1, 2 become 1, 2, 4
        // and read v[1], v[2], v[4].
        const long top = G.sparse_triangular_solve(B, k, xi.data(), v.data(), nullptr, lower ? 1 : 0);
        // The value model bisects the rows of a column: store them ascending.
        std::sort(xi.begin() + top, xi.begin() + n);
        for (long q = top; q < n; ++q) {
            ir.push_back(xi[q]);
            pr.push_back(v[xi[q]]);
        }
        // Running total of entries; a column with no solution rows repeats the previous start.
        jc[k + 1] = static_cast<long>(ir.size());
    }
    return za_obj(csc::sparse_code<T>(),
                  new sparse_matrix<T>(n, cols, jc[cols], ir.data(), jc.data(), pr.data()));
}

void solve_entry(value_inputs& in, value_outputs& out, bool lower)
{
    if (in.size() != 2 || out.size() != 1) msg::arg_error("请检查参数类型和个数！");
    const za_obj& a = *in[0];
    const za_obj& b = *in[1];
    if (!csc::is_sparse_floating(a.type())) msg::arg_error("参数类型不支持！");
    const bool sparse_b = csc::is_sparse_floating(b.type());
    if (!sparse_b && !csc::is_dense_floating(b.type())) msg::arg_error("参数类型不支持！");
    za_obj result;
    csc::with_floating_type(a.type(), [&]<class SA>() {
        csc::with_floating_type(b.type(), [&]<class SB>() {
            using T = typename working_type<SA, SB>::type;
            // Both calls are compiled for each pair of element types, and sparse_b picks one at
            // run time. SB is the element type of B in either storage form.
            result = sparse_b ? solve_sparse<T, SA, SB>(a, b, lower) : solve_dense<T, SA, SB>(a, b, lower);
        });
    });
    // The output is set only after the solve has finished, so an exception on the way leaves the
    // slot untouched.
    out[0] = std::make_shared<za_obj>(std::move(result));
}

}  // namespace

void builtin_splsolve(value_inputs& in, value_outputs& out) { solve_entry(in, out, true); }
void builtin_spusolve(value_inputs& in, value_outputs& out) { solve_entry(in, out, false); }

}  // namespace zelv::internal
