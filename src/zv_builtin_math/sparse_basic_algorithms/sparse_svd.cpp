// zelv_svd: the largest singular values, and their singular vectors, of a sparse matrix, through
// SLEPc's cross-product solver.
#include <algorithm>
#include <complex>
#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"
#include "sparse_basic_algorithms/real_vectors.hpp"
#include "sparse_basic_algorithms/slepc_runtime.hpp"
#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

using cplx = std::complex<double>;

// Both solvers fill this and svd_impl turns it into outputs. Vectors are held as complex columns
// whatever the class of A, with triplet j at offset j * m in u and j * n in v. The default object,
// with count 0, stands for a solve that was skipped.
struct triplets {
    long m = 0;               // rows of A
    long n = 0;               // columns of A
    long count = 0;           // converged triplets kept
    std::vector<double> s;    // count
    std::vector<cplx> u;      // m x count
    std::vector<cplx> v;      // n x count
};

// The caller provides room for length entries, and length must match the size of x. The borrowed
// array is returned before leaving, so the same vector can take the next triplet.
void copy_vector(Vec x, cplx* to, long length)
{
    const PetscScalar* e = nullptr;
    slepc::check(VecGetArrayRead(x, &e));
    std::copy(e, e + length, to);
    slepc::check(VecRestoreArrayRead(x, &e));
}

template <class T> triplets solve(const sparse_matrix<T>& a, long k)
{
    // Must precede the handles: destruction runs in reverse order, so they are released before the
    // session ends.
    const slepc::session session;
    const slepc::mat_handle A = slepc::load_transposed(a.transpose());
    slepc::vec_handle right, left;
    // The right vector has one entry per column of A and the left one per row, which fits V and U
    // respectively.
    slepc::check(MatCreateVecs(A.get(), right.out(), left.out()));
    slepc::svd_handle svd;
    slepc::check(SVDCreate(slepc::world_comm(), svd.out()));
    // The null second matrix selects the ordinary decomposition; SLEPc uses that argument for
    // generalized problems.
    slepc::check(SVDSetOperators(svd.get(), A.get(), nullptr));
    slepc::check(SVDSetDimensions(svd.get(), static_cast<PetscInt>(k), PETSC_DEFAULT, PETSC_DEFAULT));
    slepc::check(SVDSetTolerances(svd.get(), 1e-14, 1000));
    slepc::check(SVDSetProblemType(svd.get(), SVD_STANDARD));
    // Finds the singular values through the eigenvalues of A'*A, which are their squares: an
    // eigenvalue of 9 gives a singular value of 3. Squaring costs relative accuracy in values that
    // are tiny next to the largest.
    slepc::check(SVDSetType(svd.get(), SVDCROSS));
    // Runs last among the settings, so entries in the PETSc options database take precedence over
    // the values above.
    slepc::check(SVDSetFromOptions(svd.get()));
    slepc::check(SVDSolve(svd.get()));
    PetscInt converged = 0;
    slepc::check(SVDGetConverged(svd.get(), &converged));
    triplets r;
    r.m = a.rows();
    r.n = a.cols();
    // Extra converged triplets are dropped and missing ones shorten the result, so count may be
    // below k.
    r.count = std::min<long>(k, converged);
    r.s.resize(static_cast<std::size_t>(r.count));
    r.u.resize(static_cast<std::size_t>(r.m * r.count));
    r.v.resize(static_cast<std::size_t>(r.n * r.count));
    for (long j = 0; j < r.count; ++j) {
        PetscReal sigma = 0;
        // SLEPc takes the left vector before the right one, the opposite of the order in
        // MatCreateVecs above.
        slepc::check(SVDGetSingularTriplet(svd.get(), static_cast<PetscInt>(j), &sigma, left.get(), right.get()));
        r.s[j] = sigma;
        copy_vector(left.get(), r.u.data() + j * r.m, r.m);
        copy_vector(right.get(), r.v.data() + j * r.n, r.n);
    }
    return r;
}

// A real A in real arithmetic; the triplets come back in the complex path's form.
template <class T> triplets solve_real(const sparse_matrix<T>& a, long k)
{
    const slepc::real::rows ra = slepc::real::rows_of_transposed(a.transpose());
    const zv_real_rows va = ra.view();
    triplets r;
    r.m = a.rows();
    r.n = a.cols();
    // Sized for k triplets, then cut to the count reported. For a 50 x 20 matrix with k = 4 and
    // count = 3, u has 200 entries, of which the first 150 are kept.
    std::vector<double> s(static_cast<std::size_t>(k)), u(static_cast<std::size_t>(r.m * k)), v(static_cast<std::size_t>(r.n * k));
    int count = 0;
    char message[512] = "";
    {
        // The inner block ends the session as soon as the call has been checked; the results are
        // already in the local buffers by then.
        const slepc::real::session session;
        slepc::real::check(session.svd(&va, static_cast<int>(k), &count, s.data(), u.data(), v.data(), message, sizeof message),
                           message);
    }
    r.count = count;
    r.s.assign(s.begin(), s.begin() + r.count);
    r.u.assign(u.begin(), u.begin() + r.m * r.count);
    r.v.assign(v.begin(), v.begin() + r.n * r.count);
    return r;
}

// Copies in flat column-major order and converts each element, which is where double results
// narrow to single. If either dimension is zero, from is never read, so the data pointer of an
// empty vector is acceptable.
template <class E, class S> void put(std::shared_ptr<za_obj>& slot, long rows, long cols, const S* from)
{
    auto* m = new matrix<E>(rows, cols, 0);
    slot = std::make_shared<za_obj>(csc::dense_code<E>(), m);
    for (long t = 0; t < rows * cols; ++t) m->data()[t] = static_cast<E>(from[t]);
}

template <class T> void svd_impl(const za_obj& a, long k, value_outputs& out)
{
    using R = std::conditional_t<std::is_same_v<T, float> || std::is_same_v<T, std::complex<float>>, float, double>;
    const auto& A = a.payload<sparse_matrix<T>>();
    // Single inputs give single results, computed in double.
    triplets r;
    // The solvers are skipped for k = 0 or a matrix with an empty dimension; r then stays at its
    // defaults.
    const bool solved = k > 0 && A.rows() > 0 && A.cols() > 0;
    if (solved) {
        // A matrix has at most min(rows, columns) singular values: for 100 x 7 and k = 10, 7 are
        // requested.
        const long wanted = std::min(k, std::min(A.rows(), A.cols()));
        // This has to be a compile-time choice, since the real path is meant for real element
        // types only. Whether the real build is present is known only at run time, and the complex
        // build serves as its fallback.
        if constexpr (!LAP::lap_is_complex<T>::value)
            r = slepc::real::available() ? solve_real(A, wanted) : solve(A, wanted);
        else
            r = solve(A, wanted);
    }
    // Without a solve every output is 0 x 0.
    const long rows_u = solved ? r.m : 0, rows_v = solved ? r.n : 0;
    // A solve in which nothing converged still gives a 0 x 1 column, which differs from the 0 x 0
    // of a skipped solve.
    put<R>(out[0], r.count, solved ? 1 : 0, r.s.data());
    if (out.size() < 2) return;
    if constexpr (LAP::lap_is_complex<T>::value) {
        put<std::complex<R>>(out[1], rows_u, r.count, r.u.data());
        if (out.size() > 2) put<std::complex<R>>(out[2], rows_v, r.count, r.v.data());
    } else {
        // U follows V through the same real combinations, so A*V = U*diag(s) holds for the real parts.
        std::vector<double> u(r.u.size()), v(r.v.size());
        // V is processed even when the caller wants only U, because the combinations applied to U
        // are derived from V. The empty braces pass no metric.
        real_vectors(r.s.data(), r.n, r.count, r.v.data(), v.data(), {}, r.m, r.u.data(), u.data());
        put<R>(out[1], rows_u, r.count, u.data());
        if (out.size() > 2) put<R>(out[2], rows_v, r.count, v.data());
    }
}

}  // namespace

void builtin_zelv_svd(value_inputs& in, value_outputs& out)
{
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 3) msg::core_arg_error("输出参数过多。");
    const za_obj& a = *in[0];
    if (!csc::is_sparse_floating(a.type())) msg::arg_error("输入必须为稀疏浮点类型矩阵。");
    const std::optional<long> k = in[1]->try_as_int();
    if (!k || *k < 0) msg::arg_error("要计算的奇异值个数必须为非负整数。");
    // The class of A fixes T here, and through it the precision and the real or complex form of
    // every output.
    csc::with_floating_type(a.type(), [&]<class T>() { svd_impl<T>(a, *k, out); });
}

}  // namespace zelv::internal
